# Manual shipping: order 8301 of the demo, approved and shipped in boxes, is called up on the
# Expedição tab; "&Editar Pedido" opens it in the order detail over the order list, its item opens
# in the item editor and Esc closes each, back on the workspace with the order's items called up
# again.
gui_demo
# The company's way of shipping, which no screen of billing sets.
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1;"
gui_host
gui_order_detail 8301
# The order's item in its own editor, closed by Esc back on the detail.
gui_order_item_editor
gui_key Escape
# Leaving an item in edit asks whether to save it: "Não" leaves it as it was.
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&N(ã|a)o ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&N(ã|a)o '
gui_gone '^window class=TF_DigitacaoPedidoDetalheProduto ' 20
gui_wait '^window class=TF_DigitacaoPedidoDetalhe .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_DigitacaoPedidoDetalhe ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_wait '^grid name=viewPedidoExpedicao rows=1 ' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
