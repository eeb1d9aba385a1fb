# "&Gerar Romaneio" of the order list opens "Adiciona Pedido ao Romaneio" with the two closed
# orders of today that are on no load list. ">>" asks "Deseja gerar um novo romaneio? " (the
# user may change orders): No opens "Selecione o Romaneio", where an unknown number gives a box
# and the close box cancels; Yes makes a new load list with both orders; "&Enviar Expedição"
# releases it; "Sair" closes the form and then the list.
gui_demo
gui_sql "UPDATE \"NOVRA.CONFIG_NOVRA\" SET GERAR_ROMANEIO_PEDIDO = 1;"
gui_sql "UPDATE \"NOVRA_RH.FUNCIONARIO\" SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1, ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'FATURISTA';"
gui_sql "UPDATE \"NOVRA_VEN.CATEGORIA_PEDIDO\" SET CONSULTA_SIT_CLIENTE_SEFAZ = 0;"
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET UTILIZA_ORDEM_CARREGAMENTO = 0, FILTRO_DIGITACAO_PEDIDO = 'R';"
# The company ships by hand: billing's Romaneio tab takes today's two orders off load list 7005.
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1;"
gui_host
gui_romaneio_remove 7005 8007 8008
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "billing ended with status $GUI_RC"
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO IN (8007, 8008) AND SEQUENCIAL_ROMANEIO IS NULL;")" = 2 ] || gui_fail "today's orders are still on a load list"
antes=$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.ROMANEIO\";")
GUI_HOST=$GUI_PEDIDOS gui_host
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 30
gui_settle
gui_click '^widget .* name=B_Localiza window=F_DigitacaoPedido '
gui_wait '^grid name=view_Pedido rows=[1-9]' 30
gui_settle
gui_click '^widget .* name=btnGerarRomaneio '
gui_wait '^window class=TF_AdicionaPedidoRomaneio .*active=1' 30
gui_wait '^widget .* name=b_Adiciona_Todos window=F_AdicionaPedidoRomaneio ' 20

# No: the picker; an unknown number is refused, the close box cancels.
gui_click '^widget .* name=b_Adiciona_Todos window=F_AdicionaPedidoRomaneio '
gui_answer '&(No|Não)'
gui_wait '^window class=TF_DigitacaoPedidoSelecionaRomaneio .*active=1' 20
gui_click '^widget .* name=NumEdit1 window=F_DigitacaoPedidoSelecionaRomaneio '
gui_key ctrl+a 9 9 Return
gui_answer '&?OK'
gui_wait '^window class=TF_DigitacaoPedidoSelecionaRomaneio .*active=1' 20
gui_close_window '^window class=TF_DigitacaoPedidoSelecionaRomaneio '
gui_gone '^window class=TF_DigitacaoPedidoSelecionaRomaneio ' 20
gui_wait '^window class=TF_AdicionaPedidoRomaneio .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.ROMANEIO\";")" = "$antes" ] || gui_fail "a load list was made though the picker was cancelled"

# Yes: a new load list with both orders.
gui_click '^widget .* name=b_Adiciona_Todos window=F_AdicionaPedidoRomaneio '
gui_answer '&(Yes|Sim)'
gui_wait '^widget .* name=Label4 window=F_AdicionaPedidoRomaneio text=2 ' 20
novo=$(gui_sql "SELECT MAX(SEQUENCIAL_ROMANEIO) FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO IN (8007, 8008);")
[ -n "$novo" ] && [ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_ROMANEIO = $novo;")" = 2 ] || gui_fail "the orders are not on the new load list"
gui_wait '^widget .* name=b_enviar window=F_AdicionaPedidoRomaneio ' 20
gui_click '^widget .* name=b_enviar window=F_AdicionaPedidoRomaneio '
gui_wait '^window class=TF_AdicionaPedidoRomaneio .*active=1' 20
for i in $(seq 50); do
  [ "$(gui_sql "SELECT EXPEDIDO FROM \"NOVRA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO = $novo;")" = 1 ] && break
  sleep 0.2
done
[ "$(gui_sql "SELECT EXPEDIDO FROM \"NOVRA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO = $novo;")" = 1 ] || gui_fail "the load list was not released"

gui_click '^widget .* name=B_Sair window=F_AdicionaPedidoRomaneio '
gui_gone '^window class=TF_AdicionaPedidoRomaneio ' 20
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
gui_settle
gui_click '^widget .* name=B_Sair window=F_DigitacaoPedido '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the list ended with status $GUI_RC"
