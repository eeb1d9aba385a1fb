# The asset data of an incoming item as the clerk reaches them from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: Química Pantanal's NF-e 81198 (note 8198, open, of
# the fixed-asset category), found by its key and opened by a double click; "Modifica" on its two
# milking machines opens "Detalhes Item Entrada", whose "Patrimônio" shows "Série e Placa
# (Registro)" with the two units and their asset codes. On "Localização", "Exclui" of the
# distribution row asks "Deseja excluir registro?", answered Não: the row stays. "&Sair" then
# closes the editor with nothing to ask (the two units are spread over "Ordenha").
local_rows() { gui_sql "SELECT COUNT(*) FROM NOVRA_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 819801;"; }
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000811981800100010
gui_wait '^grid name=view_ItensEntrada rows=1 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_Novo

GUI_STEP=serie
gui_click '^tab bar=PageControl1 .* text=Patrim.nio '
gui_wait '^grid name=DBGridSeriePlaca rows=2 ' 15
gui_wait '^cell grid=DBGridSeriePlaca row=0 col=1 text=1001 ' 10
gui_wait '^cell grid=DBGridSeriePlaca row=1 col=2 text=ORD-2020-0002 ' 10

GUI_STEP=localizacao
gui_click '^tab bar=PageControlPatrimonio .* text=Localiza.*o '
gui_wait '^grid name=DBGridLocalizacao rows=1 ' 15
gui_wait '^cell grid=DBGridLocalizacao row=0 col=1 text=Ordenha ' 10
gui_click '^widget .* name=b_ExcluiHistorico window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^message text=Deseja_excluir_registro\?' 20
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
[ "$(local_rows)" = 1 ] || gui_fail "the distribution row went: $(local_rows)"
gui_wait '^grid name=DBGridLocalizacao rows=1 ' 10

GUI_STEP=fecha
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20

GUI_STEP=sair
gui_nota_entrada_sai
