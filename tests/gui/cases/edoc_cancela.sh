# "Cancela" on the eDoc workspace with the demo's document manager running: the notes of load list
# 7006, still in entry, are sent first (so the service holds them authorised); "Cancela" asks, opens "Cancelamento",
# Esc closes it and the notes stay authorised; again, a short justification is refused in a box
# closed by OK, a full one cancels both notes at the service; Esc closes the workspace.
gui_demo
gui_edoc_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003, 7006): the pending ones off; 7006, whose notes are in entry, ticked.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=0 ' 30
gui_settle
gui_romaneio_tick 7006
gui_click '^widget .* name=b_eDoc '
for _ in 1 2 3 4 5; do
  if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then break; fi
  gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
  if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
    gui_gone '^window class=QMessageBox .*active=1' 10 || true
  fi
done
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_wait '^widget .* name=btnEnvia window=F_eDoc '
gui_click '^widget .* name=btnEnvia window=F_eDoc '
autorizadas() { gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9301, 9302) AND SITUACAO = '$1';"; }
ok=
for _ in $(seq 1 60); do
  if [ "$(autorizadas A)" = 2 ]; then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || gui_fail "the notes were not authorised"
gui_edoc_idle

# "Cancela", Yes, the dialog; Esc leaves it and nothing changes.
abre_cancelamento() {
  gui_wait '^window class=TF_eDoc .*active=1' 10
  gui_click '^widget .* name=btnCancela window=F_eDoc '
  gui_wait '^window class=QMessageBox .*active=1' 15
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(Yes|Sim|Sí) '
  gui_gone '^window class=QMessageBox ' 10
  gui_wait '^window class=TF_eDocCancelamento .*active=1' 15
}
abre_cancelamento
gui_key Escape
gui_gone '^window class=TF_eDocCancelamento ' 10
gui_wait '^window class=TF_eDoc .*active=1' 10
[ "$(autorizadas A)" = 2 ] || gui_fail "leaving the dialog changed the notes"

abre_cancelamento
gui_click '^widget .* name=MemoJustificativaCancelamento '
xdotool type --delay 30 "curta"
gui_click '^widget .* name=SpeedButton3 window=F_eDocCancelamento '
gui_wait '^window class=QMessageBox .*active=1' 10
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10
gui_wait '^window class=TF_eDocCancelamento .*active=1' 10
gui_click '^widget .* name=MemoJustificativaCancelamento '
xdotool type --delay 20 " demais: cliente desistiu da compra"
gui_click '^widget .* name=SpeedButton3 window=F_eDocCancelamento '
gui_gone '^window class=TF_eDocCancelamento ' 15
ok=
for _ in $(seq 1 60); do
  if [ "$(autorizadas C)" = 2 ]; then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || gui_fail "the notes were not cancelled"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO WHERE ID_NOTA_FISCAL IN (9301, 9302) AND JUSTIFICATIVA = 'curta demais: cliente desistiu da compra';")" = 2 ] ||
  gui_fail "the cancellation records do not hold the justification"
gui_edoc_idle
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
