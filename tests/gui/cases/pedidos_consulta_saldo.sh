# The order list's "Estoque" opens the stock balance "Consulta Saldo" over the list; "&Sair"
# closes it and the list stays; a second opening is closed with Esc.
gui_demo
GUI_HOST=$GUI_PEDIDOS gui_host
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 30
gui_settle
for fechar in sair esc; do
  gui_click '^widget .* name=B_Pesquisa_Principal window=F_DigitacaoPedido '
  gui_wait '^window class=TF_DigitacaoPedidoConsultaSaldo .*active=1' 30
  gui_wait '^widget .* name=B_Sair window=F_DigitacaoPedidoConsultaSaldo ' 20
  if [ "$fechar" = sair ]; then
    gui_click '^widget .* name=B_Sair window=F_DigitacaoPedidoConsultaSaldo '
  else
    gui_key Escape
  fi
  gui_gone '^window class=TF_DigitacaoPedidoConsultaSaldo ' 20
  gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
done
gui_close_window '^window class=TF_DigitacaoPedido '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the order list ended with status $GUI_RC"
