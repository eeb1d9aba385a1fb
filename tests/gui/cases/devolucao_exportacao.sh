# The return of the demo's invoiced order 8004 (shipped in three weighed boxes) as "Refaturamento"
# through its re-billing order to the box transfer: the return recorded, the order keyed in
# (companies keyed by sales region), its item's unit price typed into the item grid and the row
# left with Down, so the order saves without the zero-price question; "Exportação dos Produtos
# Expedidos" opens the transfer with the invoiced returned order as origin and the new one as
# destination. ">>" moves the three boxes of 8004 to the new order (No first moves nothing), "<"
# brings the selected one back, "&Sair" closes the form, and the wizard's "&Cancelar" undoes it
# all: boxes, transfer records and the order.
# Types a product code on one side of the transfer and leaves the field.
produto() {
  gui_click "^widget .* name=$1 window=F_ExportacaoProdutosExpedidos "
  gui_wait "^focus .* name=$1 " 10
  gui_key ctrl+a BackSpace
  xdotool type --delay 30 "$2"
  gui_key Tab
  gui_gone "^focus .* name=$1 " 10
  gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "the transfer refused product $2 in $1"
  return 0
}
caixas() { gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.ITEM_PEDIDO_LOTE\" L JOIN \"NOVRA_VEN.ITEM_PEDIDO\" I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = $1;"; }
controles() { gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.CONTROLE_ETIQUETA\" WHERE SEQUENCIAL_PEDIDO_ORIGEM = 8004;"; }
gui_demo
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 1;"
pedidos=$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\";")
existentes=$(gui_sql "SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO) FROM \"NOVRA_VEN.PEDIDO\";")
gui_host --devolucao 8004
gui_return_wizard Refaturamento
gui_return_update
gui_click '^widget .* name=SpeedButton2 '
gui_wait '^widget .* name=b_Pedido ' 20

# The re-billing order, its returned item priced in the grid.
# The wizard's work is one open transaction: the order and the moves show on the screens, and
# only what the cancelled wizard leaves is read from the database.
gui_return_rebilling_order
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_click '^widget .* name=Avancar4 '
gui_wait '^widget .* name=B_Exportacao ' 20

# The transfer: both orders preset, the products chosen on each side.
gui_click '^widget .* name=B_Exportacao '
gui_wait '^window class=TF_ExportacaoProdutosExpedidos .*active=1' 30
gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "the transfer refused the invoiced returned order"
gui_wait '^widget .* name=lblPedidoOrigem .*text=Açougue' 20
gui_wait '^widget .* name=lblPedidoDestino .*text=Açougue' 20
produto Edt_ItemOrigem 101
gui_wait '^grid name=cxGridOrigemDBTableView1 rows=3 ' 20
produto Edt_ItemDestino 101
gui_wait '^grid name=cxGridDestinoDBTableView1 rows=0 ' 20
gui_click '^widget .* name=btnOrigemDestinoTodos '
gui_answer '&(No|Não)'
gui_wait '^grid name=cxGridOrigemDBTableView1 rows=3 ' 20
gui_wait '^grid name=cxGridDestinoDBTableView1 rows=0 ' 20
gui_click '^widget .* name=btnOrigemDestinoTodos '
gui_answer '&(Yes|Sim)'
gui_wait '^grid name=cxGridDestinoDBTableView1 rows=3 ' 20
gui_wait '^grid name=cxGridOrigemDBTableView1 rows=0 ' 20
# The first row of the destination list, just under its header.
read -r hx hy < <(gui_xy '^header grid=cxGridDestinoDBTableView1 col=0 ')
gui_click_at "$hx" $((hy + 21))
gui_click '^widget .* name=btnDestinoOrigem '
gui_answer '&(Yes|Sim)'
gui_wait '^grid name=cxGridOrigemDBTableView1 rows=1 ' 20
gui_wait '^grid name=cxGridDestinoDBTableView1 rows=2 ' 20
gui_click '^widget .* name=B_Sair window=F_ExportacaoProdutosExpedidos '
gui_gone '^window class=TF_ExportacaoProdutosExpedidos ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_click '^widget .* name=Cancelar8 '
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
[ "$(caixas 8004)" = 3 ] || gui_fail "the cancelled wizard left boxes on the new order"
[ "$(controles)" = 0 ] || gui_fail "the cancelled wizard left transfer records"
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\";")" = "$pedidos" ] || gui_fail "the cancelled wizard left its order"
gui_close_window '^window .* name=F_DevolucaoMercadoria '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
