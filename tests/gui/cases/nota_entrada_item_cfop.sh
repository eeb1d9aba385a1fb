# The CFOP of an incoming item as the clerk meets it (tests/gui/gui_nota_entrada.cpp) on the demo:
# Química Pantanal's NF-e 81101 (note 8101, a supplier of the company's own state, Tocantins)
# found by its key and opened by a double click; "Modifica" on the stored caustic soda opens
# "Detalhes Item Entrada", and CFOP 2102 (a purchase from another state, with its credit base and
# kind) typed and left with Tab draws "Não pode utilizar este CFOP, pois não é de Dentro do
# Estado!", closed by OK with the focus back on the CFOP; Esc leaves the item unstored.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000811011800100012
gui_wait '^grid name=view_ItensEntrada rows=2 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle
gui_wait '^widget .* name=DBEdit18 window=F_Nota_Entrada_Detalhe_Item_Novo text=1102 ' 10

GUI_STEP=cfop
gui_type DBEdit18 F_Nota_Entrada_Detalhe_Item_Novo '2102'
gui_key Tab
gui_wait '^message text=Não_pode_utilizar_este_CFOP,_pois_não_é_de_Dentro_do_Estado!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 15
gui_wait '^focus .* name=DBEdit18 ' 10

GUI_STEP=sai
gui_key Escape
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_answer '&(No|Não)'
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
[ "$(gui_sql "SELECT CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 810101;")" = 1102 ] \
  || gui_fail "the refused CFOP was stored"
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
