# The order list's "&Cancela" on today's open order 8007: Yes to "Deseja cancelar o pedido
# selecionado ?" opens "Motivo Cancelamento Pedido"; "&Confirmar" without a reason gives a box and
# keeps the form; Esc closes it and the order stays as it was. A second time a reason is chosen and
# "&Confirmar" cancels the order with that reason and closes the form; "&Sair" closes the list.
abre_cancelamento() {
  gui_click '^widget .* name=btnCancela window=F_DigitacaoPedido '
  gui_answer '&(Yes|Sim)'
  gui_wait '^window class=TF_DigitacaoPedidoCancelamento .*active=1' 20
  gui_wait '^widget .* name=btnConfirmar window=F_DigitacaoPedidoCancelamento ' 20
}
situacao() { gui_sql "SELECT IFNULL(SITUACAO, '-') || ':' || IFNULL(SEQUENCIAL_MOTIVO_CANCELAMENTO, 0) FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO = 8007;"; }
gui_demo
antes=$(situacao)
GUI_HOST=$GUI_PEDIDOS gui_host
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 30
gui_settle
gui_click '^widget .* name=B_Localiza window=F_DigitacaoPedido '
# Today's orders listed, 8007 (number 4107) made current.
gui_wait '^cell grid=view_Pedido row=[0-9]+ col=[0-9]+ text=4107 ' 30
gui_settle
gui_click '^cell grid=view_Pedido row=[0-9]+ col=[0-9]+ text=4107 '
gui_settle

abre_cancelamento
gui_click '^widget .* name=btnConfirmar window=F_DigitacaoPedidoCancelamento '
gui_answer '&?OK'
gui_wait '^window class=TF_DigitacaoPedidoCancelamento .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_DigitacaoPedidoCancelamento ' 20
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
[ "$(situacao)" = "$antes" ] || gui_fail "the order changed though the reason form was left"

abre_cancelamento
gui_click '^widget .* name=cmbMotivo window=F_DigitacaoPedidoCancelamento '
gui_wait '^popup ' 10
gui_key Down Return
gui_gone '^popup ' 10
gui_click '^widget .* name=btnConfirmar window=F_DigitacaoPedidoCancelamento '
gui_gone '^window class=TF_DigitacaoPedidoCancelamento ' 20
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
[ "$(situacao)" = "C:2" ] || gui_fail "the order was not cancelled with its reason: $(situacao)"

gui_settle
gui_click '^widget .* name=B_Sair window=F_DigitacaoPedido '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the list ended with status $GUI_RC"
