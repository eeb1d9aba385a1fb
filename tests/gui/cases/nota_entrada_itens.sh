# The incoming invoice's category and items as the clerk reaches them from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: "&Novo", the freight category 8003 typed shows
# the destination state, then the category 8002 lays the detail out with its "Invoices" tab,
# without "Rateio de Frete" and without the state, left by Esc and No. Supplier 8001's
# NF-e 55012 (note 8001, imported from its XML) opened by a double click: its five items listed
# in "I&tens" under the grid's product and tax bands, the salt opened on its two purchase-order
# lines and closed again, found by "Código" (a code with a letter empties the search) and by the start of the
# "Descrição"; "Selecionar Todos" marks the five and "Exclui" answered No keeps them; three of the
# five marked draw the warning that an imported note's items go all together, closed by OK.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=categoria
gui_click '^widget .* name=B_Novo window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_wait '^tab bar=PageControl1 index=[0-9]+ text=Rateio_de_Frete ' 10
gui_gone '^widget .* name=cmbUFDestino window=F_Nota_Entrada_Detalhe_Novo ' 10
# The demo's freight category 8003: the destination state with the states' list.
gui_type DBEdit28 F_Nota_Entrada_Detalhe_Novo '8003'
gui_key Tab
gui_wait '^widget .* name=DBTextCategoria window=F_Nota_Entrada_Detalhe_Novo text=Frete_de_compra ' 15
gui_wait '^widget .* name=lblUFDestino window=F_Nota_Entrada_Detalhe_Novo text=UF_Destino ' 10
gui_wait '^widget .* name=cmbUFDestino window=F_Nota_Entrada_Detalhe_Novo ' 10
gui_gone '^tab bar=PageControl1 index=[0-9]+ text=Rateio_de_Frete ' 10
gui_fits TF_Nota_Entrada_Detalhe_Novo
gui_type DBEdit28 F_Nota_Entrada_Detalhe_Novo '8002'
gui_key Tab
gui_wait '^widget .* name=DBTextCategoria window=F_Nota_Entrada_Detalhe_Novo text=Importação_com_invoices ' 15
gui_wait '^tab bar=PageControl1 index=[0-9]+ text=Invoices ' 10
gui_gone '^tab bar=PageControl1 index=[0-9]+ text=Rateio_de_Frete ' 10
gui_gone '^widget .* name=cmbUFDestino window=F_Nota_Entrada_Detalhe_Novo ' 10
gui_key Escape
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

# Note 8001 by its key, opened by a double click: its items in "I&tens".
GUI_STEP=itens
gui_nota_entrada_abre 17261206543210000102550010000550121800100016
gui_fits TF_Nota_Entrada_Detalhe_Novo
gui_wait '^grid name=view_ItensEntrada rows=5 checked=0 sort=-1:[a-z]+ first=9101;9102;9103;9104;9105' 15

# The grid's bands, and under the salt (9101) the two lines of the note's order 2026/8801 of it,
# opened and closed by the mark at the row's left.
GUI_STEP=bandas
for b in 0:Produto 1:ICMS 2:ST 3:IPI 4:DIFAL 5:PIS 6:COFINS; do
  gui_wait "^band grid=view_ItensEntrada index=${b%%:*} caption=${b#*:} visible=1" 10
done
gui_wait '^header grid=view_ItensEntrada col=[0-9]+ caption=Custo_Médio ' 10
gui_wait '^cell grid=view_ItensEntrada row=0 col=1 text=9101 ' 10
read -r mx my < <(gui_cell_xy view_ItensEntrada 0 0)
gui_click_at $((mx - 15)) "$my"
gui_wait '^detail grid=view_ItensEntrada level=view_ItensOrdemCompra row=0 rows=2 lines=2026/8801;880101;9101;Sal_grosso_para_salga;3\.000,0000;0,0000;KG;0,90;30,00;0,00;0,00;0,00;2\.700,00\|2026/8801;880102;9101;' 15
gui_click_at $((mx - 15)) "$my"
gui_gone '^detail grid=view_ItensEntrada ' 10

# The search: by code, a code with a letter, then by the start of the description.
GUI_STEP=pesquisa
gui_type edtPesq F_Nota_Entrada_Detalhe_Novo '9104'
gui_wait '^current grid=view_ItensEntrada row=3 ' 10
gui_type edtPesq F_Nota_Entrada_Detalhe_Novo '12a'
gui_wait '^widget .* name=edtPesq window=F_Nota_Entrada_Detalhe_Novo text=- ' 10
gui_click '^widget .* name=cbCampoPesq window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^popup ' 10
gui_key Down Return
gui_gone '^popup ' 10
gui_wait '^widget .* name=cbCampoPesq window=F_Nota_Entrada_Detalhe_Novo text=Descrição ' 10
gui_type edtPesq F_Nota_Entrada_Detalhe_Novo 'sulf'
gui_wait '^current grid=view_ItensEntrada row=2 ' 10

# "Selecionar Todos" and "Exclui" answered No: the five stay.
GUI_STEP=exclui_nao
gui_click '^widget .* name=b_MarcarTodos window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^grid name=view_ItensEntrada rows=5 checked=5 ' 10
gui_click '^widget .* name=b_exclui_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message text=Deseja_excluir_todos_os_registros_selecionados\?' 15
gui_answer '&(No|Não)'
gui_wait '^grid name=view_ItensEntrada rows=5 ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8001;")" = 5 ] || gui_fail "No deleted items"

# Three of the five marked on the imported note: the warning, closed by OK, and nothing deleted.
GUI_STEP=tres_de_cinco
gui_click '^widget .* name=b_DesmarcarTodos window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^grid name=view_ItensEntrada rows=5 checked=0 ' 10
# The check box sits in the mark cell right after the open/close mark, just past its centre.
for r in 0 1 2; do
  read -r x y < <(gui_cell_xy view_ItensEntrada "$r" 0)
  gui_click_at $((x + 3)) "$y"
  gui_wait "^grid name=view_ItensEntrada rows=5 checked=$((r + 1)) " 10
done
gui_click '^widget .* name=b_exclui_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message text=Atenção!_+Selecione_Todos_os_itens_para_realizar_a_exclusão\._+Não_é_permitido_excluir_itens_individuais' 15
gui_answer '&?(OK|Ok)'
gui_wait '^grid name=view_ItensEntrada rows=5 ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8001;")" = 5 ] || gui_fail "part of an imported note's items went"

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
