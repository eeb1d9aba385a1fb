# The batches of an incoming item as the clerk reaches them from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: Química Pantanal's NF-e 81197 (note 8197, open),
# found by its key and opened by a double click; "Modifica" on its 100 doses of vaccine opens
# "Detalhes Item Entrada", whose "Lote Validade" lists the one batch of a flask of 50 doses.
# "Adiciona" opens the product search, which offers only the flask beside the dose product;
# cancelled. Esc on the editor with batches of 50 against 100 shows "Quantidade da Nota divergente
# da Quantidade do Lote!", closed by OK, and the editor stays. Two flasks typed in "Qtde" and Tab
# store the batch; "&Sair" then closes the editor.
lote() { gui_sql "SELECT $1 FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 819701;"; }
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000811971800100013
gui_wait '^grid name=view_ItensEntrada rows=1 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Item_Novo

GUI_STEP=lotes
gui_click '^tab bar=PageControl1 .* text=Lote_Validade '
gui_wait '^grid name=DBGrid2 rows=1 ' 15
gui_wait '^cell grid=DBGrid2 row=0 col=1 text=919702 ' 10
gui_click '^widget .* name=b_AdicionaLote window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 15
gui_click '^widget .* name=B_Cancela window=F_PesquisaGlobal '
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20

GUI_STEP=divergente
gui_key Escape
gui_wait '^message text=Quantidade_da_Nota_divergente_da_Quantidade_do_Lote!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20

GUI_STEP=corrige
# shellcheck disable=SC2046
gui_click_at $(gui_cell_xy DBGrid2 0 4)
gui_wait '^current grid=DBGrid2 row=0 col=4 ' 10
xdotool type --delay 40 2
gui_key Tab
gui_wait '^current grid=DBGrid2 row=0 col=5 ' 15
for _ in $(seq 1 50); do [ "$(lote QUANTIDADE)" = 2 ] || [ "$(lote QUANTIDADE)" = 2.0 ] && break; sleep 0.2; done
{ [ "$(lote QUANTIDADE)" = 2 ] || [ "$(lote QUANTIDADE)" = 2.0 ]; } || gui_fail "the two flasks were not stored: $(lote QUANTIDADE)"
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Item_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
