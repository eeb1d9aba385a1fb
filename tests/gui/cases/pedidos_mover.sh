# The order list's "&Mover": today's order 8008 is on load list 7005, so a box refuses the move and
# nothing opens; once billing's Romaneio tab has taken it off the load list, "Mover Pedido" opens on
# the order with the other permitted company offered; "&Confirmar" asks first (No stays on the
# form), Esc closes it with the order as it was; a second time Yes moves the order to company 2 (a
# copy there, the original cancelled) and the form closes; "&Sair" closes the list.
abre_mover() {
  gui_click '^widget .* name=btnMover window=F_DigitacaoPedido '
  gui_wait '^window class=TF_DigitacaoPedidoMover .*active=1' 20
  gui_wait '^widget .* name=txtPedido window=F_DigitacaoPedidoMover text=4108 ' 20
}
situacao() { gui_sql "SELECT IFNULL(SITUACAO, '-') FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO = 8008;"; }
copias() { gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\" WHERE CODIGO_EMPRESA = 2;"; }
# Today's orders listed, 8008 (number 4108) made current.
lista() {
  GUI_HOST=$GUI_PEDIDOS gui_host
  gui_wait '^window class=TF_DigitacaoPedido .*active=1' 30
  gui_settle
  gui_click '^widget .* name=B_Localiza window=F_DigitacaoPedido '
  gui_wait '^cell grid=view_Pedido row=[0-9]+ col=[0-9]+ text=4108 ' 30
  gui_settle
  gui_click '^cell grid=view_Pedido row=[0-9]+ col=[0-9]+ text=4108 '
  gui_settle
}
gui_demo
# The company ships by hand: billing shows its Romaneio tab.
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1;"
antes=$(situacao)
copias_antes=$(copias)
lista

# On a load list: refused with a box.
gui_click '^widget .* name=btnMover window=F_DigitacaoPedido '
gui_answer '&?OK'
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
gui_line '^window class=TF_DigitacaoPedidoMover ' >/dev/null && gui_fail "the move form opened for an order on a load list"

gui_click '^widget .* name=B_Sair window=F_DigitacaoPedido '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the list ended with status $GUI_RC"

# Billing takes the order off its load list.
gui_host
gui_romaneio_remove 7005 8008
# The Romaneio tab with a load list called up still fits the screen.
gui_fits TF_Faturamento
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "billing ended with status $GUI_RC"
[ "$(gui_sql "SELECT IFNULL(SEQUENCIAL_ROMANEIO, '-') FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO = 8008;")" = - ] || gui_fail "order 8008 is still on a load list"

lista
abre_mover
gui_click '^widget .* name=B_Confirmar window=F_DigitacaoPedidoMover '
gui_answer '&(No|Não)'
gui_wait '^window class=TF_DigitacaoPedidoMover .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_DigitacaoPedidoMover ' 20
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
[ "$(situacao)" = "$antes" ] && [ "$(copias)" = "$copias_antes" ] || gui_fail "the order changed though the move was not confirmed"

abre_mover
gui_click '^widget .* name=B_Confirmar window=F_DigitacaoPedidoMover '
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DigitacaoPedidoMover ' 20
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
[ "$(situacao)" = C ] || gui_fail "the moved order is not cancelled in its company: $(situacao)"
[ "$(copias)" = $((copias_antes + 1)) ] || gui_fail "no copy of the order in company 2"

gui_settle
gui_click '^widget .* name=B_Sair window=F_DigitacaoPedido '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the list ended with status $GUI_RC"
