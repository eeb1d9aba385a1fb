# The social-security withholding of an incoming service item as the clerk reaches it on the demo:
# Química Pantanal's NF-e 81150 (note 8150, open) found by its key and opened by a double click;
# "Modifica" on its cleaning service opens "Detalhes Item Entrada"; on "Previdência" the link
# "Detalhes" of the principal withholding saves the item and opens "Valores não retidos por
# Processos Administrativos/Judiciais"; "Adiciona" opens the process picker, cancelled with Esc
# (no row is left); "&Sair" closes the dialog and Esc leaves the editor.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000811501815000153
gui_wait '^grid name=view_ItensEntrada rows=1 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle

GUI_STEP=previdencia
gui_click '^tab bar=PageControl4 .* text=Previd'
gui_wait '^widget .* name=lblPrevProcessoPrincipal window=F_Nota_Entrada_Detalhe_Item_Novo .*enabled=1' 15
gui_click '^widget .* name=lblPrevProcessoPrincipal window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Processos .*title=Valores_não_retidos_por_Processos_Administrativos/Judiciais.*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_Processos

GUI_STEP=adiciona
gui_click '^widget .* name=b_add_obj_custo_empenho window=F_Nota_Entrada_Detalhe_Item_Processos '
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
gui_settle
gui_key Escape
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Processos .*active=1' 15
gui_wait '^grid name=grdProcessosItemEntradaDBTableView1 rows=0 ' 15

GUI_STEP=sai
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Item_Processos '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Processos ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 15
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
