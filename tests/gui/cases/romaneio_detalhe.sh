# "Detalhes Romaneio": opened by a double click on a load list of the workspace, "&Fechar
# Romaneio" asks first (No closes the box and changes nothing), Esc closes the form; opened again
# by "Fec&hamento" on the ticked load list and closed by "&Sair", each time back on the workspace.
no_question() { gui_no_until_gone TF_Faturamento_Detalhe_Romaneio; }  # a "Dados alterados" question on leaving is answered No
back_on_workspace() {
  gui_gone '^window class=(QMessageBox|TF_Faturamento_Detalhe_Romaneio) ' 20
  gui_wait '^window class=TF_Faturamento .*active=1'
  kill -0 "$GUI_HOST_PID" || gui_fail "host died"
}
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30

# The hand-loaded pending load list 7005, beside 7001, opened by a double click.
gui_romaneio_detail 7005
gui_wait '^widget .* name=btnEncerrar window=F_Faturamento_Detalhe_Romaneio text=&Fechar_Romaneio '
gui_wait '^widget .* name=TabPedidoSemLeitor '
gui_click '^widget .* name=btnEncerrar '
gui_wait '^window class=QMessageBox .*active=1'
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
gui_gone '^window class=QMessageBox '
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1'
gui_key Escape
no_question
back_on_workspace

gui_romaneio_tick 7005
gui_click '^widget .* name=b_fechamento '
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 30
gui_wait '^widget .* name=B_Sair window=F_Faturamento_Detalhe_Romaneio '
gui_click '^widget .* name=B_Sair window=F_Faturamento_Detalhe_Romaneio '
no_question
back_on_workspace

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
