# Typing items one after another in the demo's open order 8302, whose category keeps sales quotas:
# "&Adiciona" of the order detail opens the item editor on a new item with the "Estoque Vendas
# (Cota)" box in place of the commercial stock; the forequarter's code typed and left shows what is
# left of its quota of the order's day and region (50 allotted + 4 reallocated - 9 sold = 45 boxes,
# by its 20 kg 900 kg); its quantity and price typed, leaving the price saves the item and the
# editor begins the next one, its code empty. Esc closes the editor with the one item stored.
# Before that, the order's stored hindquarter item opened with "&Modifica": a new price typed and
# left saves the item and closes the editor.
sql1() { gui_sql "$1" | head -n1; }
itens() { sql1 "SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8302;"; }
ED=F_DigitacaoPedidoDetalheProduto
gui_demo
# The site's configuration and the day's quotas, which no screen of billing writes: the company
# ships by hand (billing's Expedição tab, where the order is opened), the order's category keeps quotas and the demo's agent may sell it, the forequarter weighs 20 kg, and its quota of the order's day for the
# order's region 1 (another region's and another day's beside it, which must not count).
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1;"
gui_sql "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2;"
gui_sql "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, PADRAO) VALUES (2, 21, 0);"
gui_sql "UPDATE NOVRA_VEN.PRODUTO SET PESO_LIQUIDO = 20 WHERE SEQUENCIAL_PRODUTO = 2;"
gui_sql "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES (8611, 1, TRUNC(SYSDATE) - 1);"
gui_sql "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES (8612, 1, TRUNC(SYSDATE));"
gui_sql "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (8621, 8611, 2);"
gui_sql "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (8622, 8612, 2);"
gui_sql "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (8631, 8621, 1, 50, 4, 9);"
gui_sql "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (8632, 8621, 3, 70, 0, 0);"
gui_sql "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (8633, 8622, 1, 80, 0, 0);"
antes=$(itens)
gui_host
gui_order_detail 8302

# The stored item: leaving its new price saves it and closes the editor.
gui_order_item_editor
gui_type DBEdit3 $ED 25,30
gui_key Tab
gui_gone "^window class=T$ED " 20
gui_wait '^window class=TF_DigitacaoPedidoDetalhe .*active=1' 20
[ "$(sql1 "SELECT VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 83021;")" = 25.3 ] || gui_fail "leaving the price did not save the stored item"
gui_settle

# A new item.
gui_click '^widget .* name=B_Adiciona window=F_DigitacaoPedidoDetalhe '
gui_wait "^window class=T$ED .*active=1" 30
gui_settle
gui_wait "^widget .* name=gbEstoqueDisponibilidade window=$ED " 20
gui_line "^widget .* name=gbEstoqueVirtual window=$ED " >/dev/null && gui_fail "the commercial stock box shows beside the quota box"

# The forequarter: its quota of the order's day and region.
gui_type Codigo_Produto $ED 102
gui_key Tab
gui_settle
gui_wait "^widget .* name=DBText16 window=$ED text=45,000 " 20
gui_wait "^widget .* name=DBText17 window=$ED text=900,000 " 20
[ "$(itens)" = "$antes" ] || gui_fail "choosing the product stored the item"

# Quantity and price typed: leaving the price saves the item and the next one begins.
gui_type DBEdit2 $ED 12
gui_type DBEdit3 $ED 22,40
gui_key Tab
gui_settle
[ "$(itens)" = $((antes + 1)) ] || gui_fail "leaving the price did not store the item"
got=$(sql1 "SELECT SEQUENCIAL_PRODUTO || '|' || QUANTIDADE || '|' || VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8302 AND SEQUENCIAL_ITEM_PEDIDO <> 83021;")
[ "$got" = "2|12|22.4" ] || gui_fail "the stored item is not the one typed: $got"
gui_wait "^window class=T$ED .*active=1" 20
gui_wait "^widget .* name=Codigo_Produto window=$ED text=- " 20

# Leaving the empty next item, and the order, stores nothing more.
gui_order_detail_sai
[ "$(itens)" = $((antes + 1)) ] || gui_fail "leaving the next item stored another"
