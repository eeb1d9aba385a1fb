# The item editor of an incoming invoice as the clerk reaches it from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: Química Pantanal's NF-e 81101 (note 8101, open, a
# category moving stock) found by its key and opened by a double click; in "I&tens" "Adiciona"
# opens "Detalhes Item Entrada" on a new item: 4 at 12.50 give the goods value 50,00, a discount
# of 80 above it draws its warning (closed by OK) and becomes 0; "&Sair" asks "Dados alterados.
# Deseja gravar o registro?", answered Não, and nothing is stored. "Modifica" on the stored caustic
# soda opens it again on its values, and Esc closes it.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000811011800100012
gui_wait '^grid name=view_ItensEntrada rows=2 ' 15

GUI_STEP=adiciona
gui_click '^widget .* name=b_add_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*title=Detalhes_Item_Entrada.*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_Novo
gui_type DBEdit13 F_Nota_Entrada_Detalhe_Item_Novo '4'
gui_type DBEdit3 F_Nota_Entrada_Detalhe_Item_Novo '12,5'
gui_key Tab
gui_wait '^widget .* name=DBEdit14 window=F_Nota_Entrada_Detalhe_Item_Novo text=50(,00)? ' 15
gui_type DBEdit17 F_Nota_Entrada_Detalhe_Item_Novo '80'
gui_key Tab
gui_wait '^message text=O_Valor_do_Desconto_não_pode_ser_maior_que_o_Total_de_Produtos/Serviços\.' 15
gui_answer '&?(OK|Ok)'
gui_wait '^widget .* name=DBEdit17 window=F_Nota_Entrada_Detalhe_Item_Novo text=0(,00)? ' 15
gui_wait '^widget .* name=DBEdit14 window=F_Nota_Entrada_Detalhe_Item_Novo text=50(,00)? ' 10
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_answer '&(No|Não)'
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_ItensEntrada rows=2 ' 15
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8101;")" = 2 ] || gui_fail "the discarded item was stored"

GUI_STEP=modifica
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle
gui_wait '^widget .* name=DBEdit1 window=F_Nota_Entrada_Detalhe_Item_Novo text=9111 ' 10
gui_wait '^widget .* name=DBEdit14 window=F_Nota_Entrada_Detalhe_Item_Novo text=950(,00)? ' 10
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
