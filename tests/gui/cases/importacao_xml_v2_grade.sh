# The item grid of "Importação de XML CTe 2.00 e NFe 3.10" on Embalagens Tocantins' NF-e 3.10
# (nfe310_frigorifico.xml, its key given the check digit 0 that its first 43 digits call for, its
# CFOPs the state's since the supplier is of the company's state).
# Before the automatic entry taxes start the entry date and the category 8301 typed and left fill
# the grid from the learned mappings; the third item's product code is not learned, so in its
# material "Código" a typed key opens the cell, F3 opens the material search once, "Charque" and
# Enter find the demo's jerked beef alone, and the row takes its name, units and factor. Opened
# again under the automatic entry taxes, "Visualizar Regras de Impostos" opens "Regras de
# Impostos de Entrada", Esc closes it and "&Sair" closes the form.
G=cxGrid1DBBandedTableView1
W=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo
gui_demo
chave=50160312345678000195550010000045671456789010
# The supplier is of the company's state (TO): its items carry the state's CFOPs 5101 and 5403.
sed -e "s/NFe50160312345678000195550010000045671456789012/NFe$chave/" -e 's/<CFOP>6101</<CFOP>5101</' -e 's/<CFOP>6403</<CFOP>5403</' \
  "$GUI_FIXTURES/nfe310_frigorifico.xml" >"$GUI_DIR/nfe310.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --v2 --xml "$GUI_DIR/nfe310.xml" --especie NFE --empresa 1 --vezes 2 --uf-empresa TO
gui_wait "^window class=T$W .*active=1" 30

gui_type edt_Data "$W" 15122025
gui_type edt_CategoriaEntrada "$W" 8301
gui_key Tab
gui_wait "^grid name=$G rows=3 " 20
gui_wait "^cell grid=$G row=0 col=[0-9]+ text=1101 " 20

# From the third row's supplier CFOP (column 17) to its material "Código" (column 7, after the
# seven of "Itens") by the arrow keys; a typed key opens the cell.
# shellcheck disable=SC2046
gui_click_at $(gui_cell_xy $G 2 17)
gui_wait "^current grid=$G row=2 col=17 editing=0"
gui_key --repeat 10 Left
gui_wait "^current grid=$G row=2 col=7 editing=0"
[ -z "$(gui_cell $G 2 7)" ] || [ "$(gui_cell $G 2 7)" = "-" ] || gui_fail "the third item has a material before it is picked: $(gui_cell $G 2 7)"
gui_wait "^cell grid=$G row=0 col=8 text=Contrafil" 20
xdotool type --delay 40 1
gui_wait "^current grid=$G row=2 col=7 editing=1"
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
xdotool type --delay 40 Charque
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait "^window class=T$W .*active=1" 20
gui_settle
gui_line '^window class=TF_PesquisaGlobal5 ' >/dev/null && gui_fail "one F3 opened a second search"
gui_wait "^cell grid=$G row=2 col=7 text=13303 " 20
gui_wait "^cell grid=$G row=2 col=8 text=Charque_bovino " 20
# The supplier's PCT is none of the material's units: the main unit on both sides, its factor 1.
gui_wait "^cell grid=$G row=2 col=9 text=KG " 20
gui_wait "^cell grid=$G row=2 col=12 text=KG " 20
gui_wait "^cell grid=$G row=2 col=11 text=1(,0+)? " 20
gui_click "^widget .* name=B_Sair window=$W "

# Opened again: an entry date under the automatic entry taxes.
gui_wait "^window class=T$W .*active=1" 30
gui_type edt_Data "$W" 05012026
gui_type edt_CategoriaEntrada "$W" 8301
gui_key Tab
gui_wait "^grid name=$G rows=3 " 20
gui_wait "^widget .* name=btnVisualizaRegrasImpostos window=$W .*enabled=1" 20
gui_click "^widget .* name=btnVisualizaRegrasImpostos window=$W "
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto .*active=1' 20
gui_line '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto .*title=Regras_de_Impostos_de_Entrada' >/dev/null ||
  gui_fail "the rules view is not titled Regras de Impostos de Entrada"
gui_settle
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto ' 20
gui_wait "^window class=T$W .*active=1" 20
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
