# The order list's "&Mover": today's order 8008 is on load list 7005, so a box refuses the move and
# nothing opens; once off the load list, "Mover Pedido" opens on the order with the other permitted
# company offered; "&Confirmar" asks first (No stays on the form), Esc closes it with the order as it
# was; a second time Yes moves the order to company 2 (a copy there, the original cancelled) and the
# form closes; "&Sair" closes the list.
abre_mover() {
  gui_click '^widget .* name=btnMover window=F_DigitacaoPedido '
  gui_wait '^window class=TF_DigitacaoPedidoMover .*active=1' 20
  gui_wait '^widget .* name=txtPedido window=F_DigitacaoPedidoMover text=4108 ' 20
}
situacao() { gui_sql "SELECT IFNULL(SITUACAO, '-') FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO = 8008;"; }
copias() { gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\" WHERE CODIGO_EMPRESA = 2;"; }
gui_demo
# Only order 8008 is of today.
gui_sql "UPDATE \"NOVRA_VEN.PEDIDO\" SET DATA_EMISSAO = (SELECT DATA_EMISSAO FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO = 8001)
         WHERE SEQUENCIAL_PEDIDO <> 8008 AND DATA_EMISSAO = (SELECT DATA_EMISSAO FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO = 8008);"
antes=$(situacao)
copias_antes=$(copias)
GUI_HOST=$GUI_PEDIDOS gui_host
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 30
gui_settle
gui_click '^widget .* name=B_Localiza window=F_DigitacaoPedido '
gui_wait '^grid name=view_Pedido rows=1 ' 30
gui_settle

# On a load list: refused with a box.
gui_click '^widget .* name=btnMover window=F_DigitacaoPedido '
gui_answer '&?OK'
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
gui_line '^window class=TF_DigitacaoPedidoMover ' >/dev/null && gui_fail "the move form opened for an order on a load list"

gui_sql "UPDATE \"NOVRA_VEN.PEDIDO\" SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 8008;"
gui_click '^widget .* name=B_Localiza window=F_DigitacaoPedido '
gui_wait '^grid name=view_Pedido rows=1 ' 30
gui_settle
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
