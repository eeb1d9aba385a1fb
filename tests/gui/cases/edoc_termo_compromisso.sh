# "Termo Compromisso" on the eDoc workspace's load-list tab: the demo company's commitment term is
# an office model; with load list 7003's notes ticked the document form (never shown) asks the
# printer in the print dialog, "Cancela" closes it and nothing prints; back on the workspace, Esc
# closes it and Sair ends the host.
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003): the pending ones off.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=[1-9][0-9]* checked=0 ' 30
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=([1-9][0-9]*) checked=\1 '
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
gui_wait '^widget .* name=btnTermoCompromisso window=F_eDoc '
gui_click '^widget .* name=b_SelecionarTodos window=F_eDoc '
gui_wait '^grid name=TcxGridDBTableView rows=([1-9]) checked=\1 '

gui_click '^widget .* name=btnTermoCompromisso window=F_eDoc '
gui_wait '^window class=(TPrintSetupForm|QMessageBox) .*active=1' 30
if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
  # Without LibreOffice: the missing-suite box, closed by OK.
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
  gui_gone '^window class=QMessageBox ' 10
else
  gui_wait '^widget .* name=B_Cancela ' 10
  gui_click '^widget .* name=B_Cancela '
  gui_gone '^window class=TPrintSetupForm ' 10
fi
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_line '^window class=TF_ImprimeDocumento ' >/dev/null 2>&1 && gui_fail "the document form was shown"
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
