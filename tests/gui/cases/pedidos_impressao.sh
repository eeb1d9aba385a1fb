# The order list's "&Imprime" on today's orders opens "Impressão de Pedidos": "Venda (Matricial)"
# with "Contínuo" is refused with a box that closes and the page format goes back to two per page;
# "&Visualiza" shows the preview (closed with its "&Sair"); "&Sair" closes the form, a second opening is
# closed from its title bar, and the list closes with "&Sair".
gui_demo
GUI_HOST=$GUI_PEDIDOS gui_host
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 30
gui_settle
gui_click '^widget .* name=B_Localiza window=F_DigitacaoPedido '
gui_wait '^grid name=view_Pedido rows=[1-9]' 30
gui_settle
for fechar in sair janela; do
  gui_click '^widget .* name=B_Print window=F_DigitacaoPedido '
  gui_wait '^window class=TF_DigitacaoPedidoParametroRelatorio .*active=1' 20
  gui_wait '^widget .* name=B_Visualiza window=F_DigitacaoPedidoParametroRelatorio ' 20
  if [ "$fechar" = sair ]; then
    gui_click_left '^widget class=QRadioButton .* window=F_DigitacaoPedidoParametroRelatorio text=Venda_\(Matricial\) '
    gui_click_left '^widget class=QRadioButton .* window=F_DigitacaoPedidoParametroRelatorio text=Cont'
    gui_wait '^window class=QMessageBox .*active=1' 20
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
    gui_gone '^window class=QMessageBox ' 20
    gui_wait '^window class=TF_DigitacaoPedidoParametroRelatorio .*active=1' 20
    gui_click_left '^widget class=QRadioButton .* window=F_DigitacaoPedidoParametroRelatorio text=Venda '
    gui_click '^widget .* name=B_Visualiza window=F_DigitacaoPedidoParametroRelatorio '
    gui_wait '^window class=TF_Preview .*active=1' 30
    gui_wait '^widget .* name=B_Sair window=F_Preview ' 20
    gui_click '^widget .* name=B_Sair window=F_Preview '
    gui_gone '^window class=TF_Preview ' 20
    gui_wait '^window class=TF_DigitacaoPedidoParametroRelatorio .*active=1' 20
    gui_click '^widget .* name=B_Sair window=F_DigitacaoPedidoParametroRelatorio '
  else
    gui_close_window '^window class=TF_DigitacaoPedidoParametroRelatorio '
  fi
  gui_gone '^window class=TF_DigitacaoPedidoParametroRelatorio ' 20
  gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
done
gui_settle
gui_click '^widget .* name=B_Sair window=F_DigitacaoPedido '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the list ended with status $GUI_RC"
