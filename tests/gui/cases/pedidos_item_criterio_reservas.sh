# The item editor of the demo's order 8301 (a unit item of 40), opened from the order detail of the
# Expedição tab, on its "Critério Expedição" tab: "Inclui Itens Pedido" opens a shipping
# criterion, whose 50 units above the item's 40 bring a box, and 10 save it; the criterion opened
# again with "Altera Itens Pedido" closes with Esc. The box reservation lists the six boxes in
# stock, the search keeps those of pallet 1901, which "Selecionar Todos" and "&Reservar" reserve;
# the pallet reservation then offers only pallet 1902, whose "&Reservar" asks first (No stays),
# and opened once more it offers nothing and closes with Esc.
sql1() { gui_sql "$1" | head -n1; }
gui_demo
# The site's configuration: the company's way of shipping, the product's registered weights and
# the clerk's right to see shipping criteria, which no screen of billing sets.
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1;"
gui_sql "UPDATE NOVRA_VEN.PRODUTO SET PESO_LIQUIDO = 25, PESO_BRUTO = 25.4 WHERE SEQUENCIAL_PRODUTO = 1;"
gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = 'FATURISTA';"
gui_host
gui_order_detail 8301
gui_order_item_editor
gui_click '^tab .* text=Crit.rio_Expedi'
gui_wait '^widget .* name=B_Adiciona window=F_DigitacaoPedidoDetalheProduto ' 20

# A shipping criterion.
gui_click '^widget .* name=B_Adiciona window=F_DigitacaoPedidoDetalheProduto '
gui_wait '^window class=TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao .*active=1' 20
gui_type DBEdit4 F_DigitacaoPedidoDetalheProdutoCriterioExpedicao 50
gui_click '^widget .* name=B_Grava window=F_DigitacaoPedidoDetalheProdutoCriterioExpedicao '
gui_wait '^window class=QMessageBox .*active=1' 20
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao .*active=1' 20
gui_type DBEdit4 F_DigitacaoPedidoDetalheProdutoCriterioExpedicao 10
gui_click '^widget .* name=B_Grava window=F_DigitacaoPedidoDetalheProdutoCriterioExpedicao '
gui_gone '^window class=TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao ' 20
[ "$(sql1 "SELECT QUANTIDADE FROM NOVRA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 83011;")" = 10 ] || gui_fail "the criterion was not saved"
gui_click '^widget .* name=B_Altera window=F_DigitacaoPedidoDetalheProduto '
gui_wait '^window class=TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao .*active=1' 20
gui_key Escape
gui_no_until_gone TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao
gui_gone '^window class=TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao ' 20
gui_wait '^window class=TF_DigitacaoPedidoDetalheProduto .*active=1' 20

# The boxes of pallet 1901.
gui_click '^widget .* name=btnReservaCaixa '
gui_wait '^window class=TF_DigitacaoPedidoDetalheReservaCaixa .*active=1' 20
gui_wait '^grid name=view_Selecao rows=6 ' 20
gui_type Word_Search F_DigitacaoPedidoDetalheReservaCaixa 1901
gui_key Return
gui_wait '^grid name=view_Selecao rows=3 ' 20
gui_click '^widget .* name=b_SelecionarTodos window=F_DigitacaoPedidoDetalheReservaCaixa '
gui_wait '^grid name=view_Selecao rows=3 checked=3 ' 20
gui_click '^widget .* name=B_Grava window=F_DigitacaoPedidoDetalheReservaCaixa '
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DigitacaoPedidoDetalheReservaCaixa ' 20
[ "$(sql1 "SELECT COUNT(*) FROM NOVRA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = 83011;")" = 3 ] || gui_fail "the boxes were not reserved"
gui_wait '^widget .* name=lblFaltamValor .*text=37 ' 20

# The pallet left.
gui_click '^widget .* name=btnReservaPallet '
gui_wait '^window class=TF_DigitacaoPedidoDetalheReservaPallet .*active=1' 20
gui_wait '^grid name=view_Selecao rows=1 .*first=1902' 20
gui_click '^widget .* name=b_SelecionarTodos window=F_DigitacaoPedidoDetalheReservaPallet '
gui_wait '^grid name=view_Selecao rows=1 checked=1 ' 20
gui_click '^widget .* name=B_Grava window=F_DigitacaoPedidoDetalheReservaPallet '
gui_answer '&(No|Não)'
gui_wait '^window class=TF_DigitacaoPedidoDetalheReservaPallet .*active=1' 20
[ "$(sql1 "SELECT COUNT(*) FROM NOVRA_VEN.ITEM_RESERVA_PALLET;")" = 0 ] || gui_fail "a pallet was reserved though No was answered"
gui_click '^widget .* name=B_Grava window=F_DigitacaoPedidoDetalheReservaPallet '
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DigitacaoPedidoDetalheReservaPallet ' 20
[ "$(sql1 "SELECT ID_PALLET || ':' || QUANTIDADE_RESERVADA FROM NOVRA_VEN.ITEM_RESERVA_PALLET WHERE SEQUENCIAL_ITEM_PEDIDO = 83011;")" = 1902:3 ] \
  || gui_fail "pallet 1902 was not reserved with its three boxes"
gui_wait '^widget .* name=lblFaltamValor .*text=34 ' 20
gui_click '^widget .* name=btnReservaPallet '
gui_wait '^window class=TF_DigitacaoPedidoDetalheReservaPallet .*active=1' 20
gui_wait '^grid name=view_Selecao rows=0 ' 20
gui_key Escape
gui_gone '^window class=TF_DigitacaoPedidoDetalheReservaPallet ' 20
gui_wait '^window class=TF_DigitacaoPedidoDetalheProduto .*active=1' 20

# Leaving the item and the order as they were.
gui_order_detail_sai
