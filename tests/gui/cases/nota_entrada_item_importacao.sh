# The import data of an incoming item as the clerk reaches them on the demo: Química Pantanal's
# NF-e 81151 (note 8151, of the import category) found by its key and opened by a double click;
# "Modifica" on its caustic soda opens "Detalhes Item Entrada" with the tab "Importação"; on its
# page "Adição" "Adiciona" saves the item and opens "Adição" on a new addition; "&Grava" with nothing typed
# shows "O campo número adição deve ser informado!", closed with OK; Esc closes the dialog and
# Esc leaves the editor.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000811511815100155
gui_wait '^grid name=view_ItensEntrada rows=1 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle

GUI_STEP=importacao
gui_click '^tab bar=PageControl1 .* text=Importa'
gui_click '^tab bar=PageControlImportacao .* text=Adi'
gui_wait '^widget .* name=SpeedButton12 window=F_Nota_Entrada_Detalhe_Item_Novo .*enabled=1' 15
gui_click '^widget .* name=SpeedButton12 window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^window class=TF_NotaEntradaDetalheItemAdicao_Novo .*title=Adi.*active=1' 20
gui_settle
gui_fits TF_NotaEntradaDetalheItemAdicao_Novo

GUI_STEP=grava_vazia
gui_click '^widget .* name=B_Grava window=F_NotaEntradaDetalheItemAdicao_Novo '
gui_wait '^message text=O_campo_número_adição_deve_ser_informado!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_NotaEntradaDetalheItemAdicao_Novo .*active=1' 15

GUI_STEP=sai
gui_key Escape
gui_no_until_gone TF_NotaEntradaDetalheItemAdicao_Novo
gui_gone '^window class=TF_NotaEntradaDetalheItemAdicao_Novo ' 20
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
