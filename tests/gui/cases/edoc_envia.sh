# "Envia" on the eDoc workspace with the demo's document manager running: the notes of the demo's
# load list 7006, billed and still in entry, are authorised; "Envia" again is refused in a box (nothing in entry), closed by OK;
# Esc closes the workspace, back on billing.
gui_demo
gui_edoc_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003, 7006): the pending ones off; 7006 ticked.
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
ok=
for _ in $(seq 1 60); do
  if [ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9301, 9302) AND SITUACAO = 'A' AND PROTOCOLO_AUTORIZACAO IS NOT NULL;")" = 2 ]; then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || gui_fail "the notes were not authorised"
gui_edoc_idle
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnEnvia window=F_eDoc '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
