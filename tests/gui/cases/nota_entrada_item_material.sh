# The item editor's material entry as the clerk reaches it from the workspace on the demo:
# Química Pantanal's NF-e 81103 (note 8103, open, entered after the automatic entry taxes began)
# found by its key and opened by a double click; in "I&tens" "Adiciona" opens "Detalhes Item
# Entrada" on a new item. An unknown code typed and left is refused ("Código Informado não é um
# material cadastrado!", closed with OK). F3 on "Código Produto" opens the material search; the
# search for "alcalino" lists the blocked detergent in red (white while its row is the focused
# grid's selection); chosen, it is told blocked and entered
# with its description, unit and warehouse, and the entry rules give CFOP 1102, locked; leaving the
# code enters it again (told once more). The ICMS
# value's release box ticked opens the value light yellow and writable, unticked grey and locked
# again. "&Sair" asks to save, answered Não, and nothing is stored.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17260207654321000159550010000811031800100038
gui_wait '^grid name=view_ItensEntrada rows=0 ' 15

GUI_STEP=adiciona
gui_click '^widget .* name=b_add_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*title=Detalhes_Item_Entrada.*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_Novo

GUI_STEP=desconhecido
gui_type DBEdit1 F_Nota_Entrada_Detalhe_Item_Novo '99999'
gui_key Tab
gui_wait '^message text=Código_Informado_não_é_um_material_cadastrado!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^focus .* name=DBEdit1 ' 10

GUI_STEP=pesquisa
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal2 .*active=1' 20
gui_settle
gui_wait '^focus .* name=Word_Search ' 10
xdotool type --delay 30 'alcalino'
gui_key Return
gui_wait '^grid name=DBGrid1 rows=1 ' 20
# The selected row of the focused grid is drawn white; with the focus back in the search box the
# blocked material shows red.
gui_click '^widget .* name=Word_Search window=F_PesquisaGlobal2 '
gui_wait '^focus .* name=Word_Search ' 10
gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=Bloqueado .* fg=#ff0000' 10
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal2 '
gui_gone '^window class=TF_PesquisaGlobal2 ' 20
gui_wait '^message text=Código_informado_pertence_a_um_material_Bloqueado,_verifique!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^widget .* name=DBEdit1 window=F_Nota_Entrada_Detalhe_Item_Novo text=9113 ' 10
gui_wait '^widget .* name=DBEdit2 window=F_Nota_Entrada_Detalhe_Item_Novo text=Detergente_alcalino ' 10
gui_wait '^widget .* name=DBTextUnidadeEntrada window=F_Nota_Entrada_Detalhe_Item_Novo text=Quilograma ' 10
gui_wait '^widget .* name=DBTextAlmoxarifado window=F_Nota_Entrada_Detalhe_Item_Novo text=Almoxarifado_Central ' 10
# The entry rules fill and lock the CFOP.
gui_wait '^widget .* name=DBEdit18 window=F_Nota_Entrada_Detalhe_Item_Novo text=1102 .* enabled=0' 10
gui_wait '^widget .* name=btnVisualizaRegrasImpostos window=F_Nota_Entrada_Detalhe_Item_Novo ' 10

GUI_STEP=liberacao
# Leaving the code of the changed item enters the material again: told blocked once more.
gui_key Tab
gui_wait '^message text=Código_informado_pertence_a_um_material_Bloqueado,_verifique!' 15
gui_answer '&?(OK|Ok)'
gui_settle
gui_click '^widget .* name=chkLiberadoICMS window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^widget .* name=chkLiberadoICMS window=F_Nota_Entrada_Detalhe_Item_Novo .* checked=1' 10
gui_wait '^widget .* name=edValorICMS window=F_Nota_Entrada_Detalhe_Item_Novo .* readonly=0 bg=#ffffae' 10
gui_click '^widget .* name=chkLiberadoICMS window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^widget .* name=chkLiberadoICMS window=F_Nota_Entrada_Detalhe_Item_Novo .* checked=0' 10
gui_wait '^widget .* name=edValorICMS window=F_Nota_Entrada_Detalhe_Item_Novo .* readonly=1 bg=#f0f0f0' 10

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_answer '&(No|Não)'
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8103;")" = 0 ] || gui_fail "the discarded item was stored"
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
