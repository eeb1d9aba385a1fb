# The cost distribution of an incoming item as the clerk reaches it (tests/gui/gui_nota_entrada.cpp)
# on the demo: Química Pantanal's NF-e 81311 (note 8131) found by its key and opened by a double
# click; "Modifica" on its lubricating oil, applied directly, opens "Detalhes Item Entrada" on its
# "Distribuição Financeira"; "Adiciona" opens "Detalhes da Distribuição Financeira" on a line of
# the 100,00 left, and 100,01 saved with "&Grava" draws "Valor maior que saldo a ser
# Distribuído!!!", closed by OK; "&Sair" leaves the line unsaved. "Despesa" opens "Distribuição
# Financiera de Despesa" on the supplier's two trip expenses; "Selecionar Todos" and "&Grava" write
# them as the item's two lines, listed on the page. Esc closes the item editor.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000813111800100010
gui_wait '^grid name=view_ItensEntrada rows=1 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle

GUI_STEP=linha
gui_click '^widget .* name=b_add_obj_custo_empenho window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo
gui_wait '^widget .* name=DBEdit3 window=F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo text=100(,00)? ' 15
gui_type DBEdit3 F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo '100,01'
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo '
gui_wait '^message text=Valor_maior_que_saldo_a_ser_Distribuído!!!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo .*active=1' 15
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo '
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_answer '&(No|Não)'
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 813101;")" = 0 ] \
  || gui_fail "the refused line was stored"

GUI_STEP=despesa
gui_click '^widget .* name=btnDespesa window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Despesa_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_Despesa_Novo
gui_wait '^grid name=grdClientesDBBandedTableView1 rows=2 ' 15
gui_click '^widget .* name=btnMarcarTodosImportar window=F_Nota_Entrada_Detalhe_Item_Despesa_Novo '
gui_wait '^widget .* name=lblTotal window=F_Nota_Entrada_Detalhe_Item_Despesa_Novo text=100,00 ' 15
gui_click '^widget .* name=btnGravar window=F_Nota_Entrada_Detalhe_Item_Despesa_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Despesa_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_wait '^grid name=cxGridDistribuicaoDBTableView1 rows=2 ' 15
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL AND ID_CTE_VIAGEM = 8131;")" = 2 ] \
  || gui_fail "the expenses were not linked to their lines"

GUI_STEP=sai
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
