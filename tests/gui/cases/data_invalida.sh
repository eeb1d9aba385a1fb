# A date field of the order detail: today's closed order 8007 reopened by "&Reabrir", its "Data
# Entrega" unticked: the field shows empty (never "30/12/1899"); ticked again, an impossible date
# (31/02/2026) is refused in Portuguese in the error box and stays as typed with the keyboard in
# the field, never turned into another date.
gui_demo
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1;"
gui_sql "UPDATE \"NOVRA_RH.FUNCIONARIO\" SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'FATURISTA';"
gui_host
gui_order_detail 8007
gui_wait '^widget .* name=B_FecharPedido window=F_DigitacaoPedidoDetalhe text=&Reabrir ' 10
gui_click '^widget .* name=B_FecharPedido window=F_DigitacaoPedidoDetalhe '
gui_wait '^widget .* name=B_FecharPedido window=F_DigitacaoPedidoDetalhe text=&Fechar ' 20
gui_wait '^widget .* name=CheckBox1 window=F_DigitacaoPedidoDetalhe .* enabled=1 checked=1' 10
gui_settle
gui_click_left '^widget .* name=CheckBox1 window=F_DigitacaoPedidoDetalhe '
gui_wait '^widget .* name=CheckBox1 window=F_DigitacaoPedidoDetalhe .* checked=0' 10
gui_wait '^widget .* name=AdrockDBDateTimeEdit1 window=F_DigitacaoPedidoDetalhe text=- '
gui_line '^widget .* 30/12/1899' >/dev/null && gui_fail "an empty date shows 30/12/1899"
gui_fits TF_DigitacaoPedidoDetalhe
gui_click_left '^widget .* name=CheckBox1 window=F_DigitacaoPedidoDetalhe '
gui_wait '^widget .* name=CheckBox1 window=F_DigitacaoPedidoDetalhe .* checked=1' 10
gui_type AdrockDBDateTimeEdit1 F_DigitacaoPedidoDetalhe 31/02/2026
gui_key Tab
gui_wait '^window class=TF_Erro .*active=1' 20
gui_wait "^widget .* name=Memo1 window=F_Erro text='31/02/2026'_não_é_uma_data_válida " 10
gui_fits TF_Erro
gui_click '^widget .* name=SpeedButton1 window=F_Erro '
gui_gone '^window class=TF_Erro ' 10
gui_wait '^window class=TF_DigitacaoPedidoDetalhe .*active=1' 20
gui_wait '^focus .* name=AdrockDBDateTimeEdit1 ' 10
gui_wait '^widget .* name=AdrockDBDateTimeEdit1 window=F_DigitacaoPedidoDetalhe text=31/02/2026 '
