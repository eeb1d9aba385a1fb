# The entry tax rules applied to an incoming item as the clerk views them on the demo: Agroindustrial
# Cerrado's NF-e 81102 (note 8102, entered after the automatic entry taxes began) found by its key
# and opened by a double click; "Modifica" on its wheat opens "Detalhes Item Entrada" with
# "Visualizar Regras de Impostos" shown; it opens "Regras de Impostos de Entrada" over the editor,
# "&Sair" closes it, opened again Esc closes it, and Esc leaves the editor with nothing changed.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 52260208765432000103550010000811021810200014
gui_wait '^grid name=view_ItensEntrada rows=1 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle

GUI_STEP=regras
gui_wait '^widget .* name=btnVisualizaRegrasImpostos window=F_Nota_Entrada_Detalhe_Item_Novo .*enabled=1' 15
# The editor fits the screen with its button inside it (a long CFOP description once pushed it out),
# and the CFOP's long description shows whole, not cut against "Código NCM".
gui_fits TF_Nota_Entrada_Detalhe_Item_Novo
gui_whole TF_Nota_Entrada_Detalhe_Item_Novo
botao=$(gui_line '^widget .* name=btnVisualizaRegrasImpostos window=F_Nota_Entrada_Detalhe_Item_Novo ')
borda=$(gui_line '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' | sed -E 's/.* right=(-?[0-9]+).*/\1/')
centro=$(echo "$botao" | sed -E 's/.* x=(-?[0-9]+) .*/\1/')
largura=$(echo "$botao" | sed -E 's/.* w=([0-9]+) .*/\1/')
[ $((centro + largura / 2)) -le "$borda" ] || gui_fail "the rules button ends past the editor's right edge: $botao"
gui_click '^widget .* name=btnVisualizaRegrasImpostos window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto .*title=Regras_de_Impostos_de_Entrada.*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_RegrasImposto
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Item_RegrasImposto '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 15

GUI_STEP=de_novo
gui_click '^widget .* name=btnVisualizaRegrasImpostos window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto .*active=1' 20
gui_settle
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 15

GUI_STEP=sai
gui_key Escape
gui_no_until_gone TF_Nota_Entrada_Detalhe_Item_Novo
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
