# "&eDoc" of the billing workspace: refused without a ticked load list, then opened on the demo's
# billed load list 7006 (no document manager runs, so it opens with its warning), closed by Esc
# and by "&Sair", each time with the workspace active again.
back_on_workspace() {
  gui_gone '^window class=(QMessageBox|TF_eDoc) '
  gui_wait '^window class=TF_Faturamento .*active=1'
  kill -0 "$GUI_HOST_PID" || gui_fail "host died"
}
close_boxes() {  # OK on every box the opening shows, until the eDoc window has the focus
  for _ in 1 2 3 4 5; do
    if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then return 0; fi
    gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
    if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
      gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
      gui_gone '^window class=QMessageBox .*active=1' 10 || true
    fi
  done
  gui_wait '^window class=TF_eDoc .*active=1' 10
}
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003, 7006): the pending ones off. 7006's notes are still in entry, so
# that their observations may be changed.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=0 ' 30
gui_settle

gui_click '^widget .* name=b_eDoc '
gui_wait '^window class=QMessageBox .*active=1'
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
back_on_workspace

for closer in Escape B_Sair; do
  gui_romaneio_tick 7006
  gui_click '^widget .* name=b_eDoc '
  close_boxes
  gui_wait '^window class=TF_eDoc .*title=Gerenciador_e-Doc'
  if [ "$closer" = Escape ]; then
    # "Observações" over every ticked note: closed by Esc, then "&Grava" asks first (No).
    gui_wait '^widget .* name=b_SelecionarTodos window=F_eDoc '
    gui_click '^widget .* name=b_SelecionarTodos window=F_eDoc '
    gui_wait '^grid name=TcxGridDBTableView rows=2 checked=2 '
    gui_click '^widget .* name=btnObservacoesRomaneio '
    gui_wait '^window class=TF_eDocObservacao .*active=1'
    gui_key Escape
    gui_gone '^window class=TF_eDocObservacao '
    gui_wait '^window class=TF_eDoc .*active=1'
    gui_click '^widget .* name=btnObservacoesRomaneio '
    gui_wait '^window class=TF_eDocObservacao .*active=1'
    gui_wait '^widget .* name=B_Grava window=[^ ]*Observacao[^ ]* '
    gui_click '^widget .* name=B_Grava window=[^ ]*Observacao[^ ]* '
    gui_wait '^window class=QMessageBox .*title=Atenção .*active=1'
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
    gui_gone '^window class=(QMessageBox|TF_eDocObservacao) '
    gui_wait '^window class=TF_eDoc .*active=1'
  fi
  if [ "$closer" = Escape ]; then gui_key Escape; else gui_wait '^widget .* name=B_Sair window=F_eDoc '; gui_click '^widget .* name=B_Sair window=F_eDoc '; fi
  back_on_workspace
  gui_click '^widget .* name=b_DesmarcarTodos '
  gui_wait '^grid name=cxGrid1DBTableView1 rows=[1-9][0-9]* checked=0 '
done

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
