# "Desfazer Faturamento" on the eDoc workspace's load-list tab: the question answered No changes
# nothing; answered Yes, the billing of load list 7006's notes, still in entry, is undone and "Processamento
# Concluído!" is closed by OK; Esc closes the workspace, back on billing.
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
gui_wait '^widget .* name=btnDesfazer window=F_eDoc '
gui_click '^widget .* name=btnDesfazer window=F_eDoc '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
gui_gone '^window class=QMessageBox ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL IN (9301, 9302);")" = 2 ] || gui_fail "No changed the notes"
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnDesfazer window=F_eDoc '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 30
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL IN (9301, 9302);")" = 0 ] || gui_fail "the billing was not undone"
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
