# With the company's loading order on, "&Gerar Romaneio" opens the loading-order form ("-"):
# ">>" puts both closed orders of today on a new load list (no question for a user who may not
# change orders), the up button moves the second one first, Esc does not close the form while
# the load list shows orders, "<<" empties it (the load list goes), and Esc then closes it.
gui_demo
gui_sql "UPDATE \"NOVRA.CONFIG_NOVRA\" SET GERAR_ROMANEIO_PEDIDO = 1;"
gui_sql "UPDATE \"NOVRA_RH.FUNCIONARIO\" SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1, ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'FATURISTA';"
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET UTILIZA_ORDEM_CARREGAMENTO = 1, FILTRO_DIGITACAO_PEDIDO = 'R';"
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
gui_wait '^window class=TF_AdicionaPedidoRomaneioCarregamento .*active=1' 30
gui_wait '^widget .* name=b_Adiciona_Todos window=F_AdicionaPedidoRomaneioCarregamento ' 20
gui_click '^widget .* name=b_Adiciona_Todos window=F_AdicionaPedidoRomaneioCarregamento '
gui_wait '^widget .* name=Label4 window=F_AdicionaPedidoRomaneioCarregamento text=2 ' 20
ordem() { gui_sql "SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO || ':' || ORDEM_CARREGAMENTO) FROM (SELECT * FROM \"NOVRA_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO IN (8007, 8008) ORDER BY 1);"; }
[ "$(ordem)" = "8007:1,8008:2" ] || gui_fail "loading order after >>: $(ordem)"
# The last order added is current: up moves it one place earlier.
gui_click '^widget .* name=b_Sobe window=F_AdicionaPedidoRomaneioCarregamento '
for i in $(seq 50); do [ "$(ordem)" = "8007:2,8008:1" ] && break; sleep 0.2; done
[ "$(ordem)" = "8007:2,8008:1" ] || gui_fail "loading order after the move: $(ordem)"
# Orders on the load list: Esc leaves the form open.
gui_key Escape
gui_sync
gui_wait '^window class=TF_AdicionaPedidoRomaneioCarregamento .*active=1' 10
gui_click '^widget .* name=b_Remove_Todos window=F_AdicionaPedidoRomaneioCarregamento '
gui_wait '^widget .* name=Label4 window=F_AdicionaPedidoRomaneioCarregamento text=0 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.ROMANEIO\";")" = "$antes" ] || gui_fail "the emptied load list is still there"
gui_key Escape
gui_gone '^window class=TF_AdicionaPedidoRomaneioCarregamento ' 20
gui_wait '^window class=TF_DigitacaoPedido .*active=1' 20
gui_settle
gui_click '^widget .* name=B_Sair window=F_DigitacaoPedido '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the list ended with status $GUI_RC"
