# The MDF-e tab's commands with the demo's document manager running: load list 7007's manifest
# 313, closed by the billing and still in entry, is opened from billing's MDF-e tab as the one
# open; "Envia" gets it authorised; "Encerra" asks, Yes closes it at the service; Esc closes the
# workspace and Sair ends the host.
gui_demo
gui_edoc_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_wait '^tab bar=pgcPrincipal .* text=_?MDFe_? ' 20
gui_click '^tab bar=pgcPrincipal .* text=_?MDFe_? '
gui_wait '^widget .* name=cbSemMDFe ' 10
gui_click '^widget .* name=cbSemMDFe '
gui_click '^widget .* name=cbMDFeAbertos '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=grdMDFeDBTableView1 rows=1 checked=0 ' 30
gui_click '^widget .* name=SpeedButton11 '
gui_wait '^grid name=grdMDFeDBTableView1 rows=1 checked=1 ' 10
gui_click '^widget .* name=b_eDocMDFe '
for _ in 1 2 3 4 5; do
  if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then break; fi
  gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
  if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
    gui_gone '^window class=QMessageBox .*active=1' 10 || true
  fi
done
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_wait '^grid name=cxGridDBTVMDFe rows=1 checked=1 ' 10
[ -z "$(gui_sql "SELECT NUMERO_PROTOCOLO FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7007 AND NUMERO_MDFE = 313;")" ] || gui_fail "the manifest in entry has a protocol"
situacao() { gui_sql "SELECT SITUACAO_MDFE FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7007 AND NUMERO_MDFE = 313;"; }
espera() {
  for _ in $(seq 1 60); do
    if [ "$(situacao)" = "$1" ]; then return 0; fi
    sleep 0.5
  done
  gui_fail "the manifest is not in situation $1 but $(situacao)"
}
gui_click '^widget .* name=btnEnvia window=F_eDoc '
espera A
[ -n "$(gui_sql "SELECT NUMERO_PROTOCOLO FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7007 AND NUMERO_MDFE = 313;")" ] || gui_fail "the authorised manifest has no protocol"
gui_edoc_idle
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnEncerra window=F_eDoc '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(Yes|Sim|Sí) '
gui_gone '^window class=QMessageBox ' 10
espera E
gui_edoc_idle
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
