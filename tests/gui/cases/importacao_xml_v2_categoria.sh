# The entry category of "Importação de XML CTe 2.00 e NFe 3.10" on Embalagens Tocantins' NF-e 3.10
# (nfe310_frigorifico.xml, its key given the check digit 0 that its first 43 digits call for).
# Before the automatic entry taxes start (01/01/2026 in the demo) the entry date and the category
# 8301 typed and left fill the grid, one row per item, from the category's learned mappings: the
# state's CFOP 5101 enters as 1101. Opened again with an
# entry date of 2026 the category's rules fill the rows and "Visualizar Regras de Impostos" opens
# the rules view over the form; Esc closes it and "&Sair" closes the form.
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
gui_wait "^widget .* name=lblCategoria window=$W text=Compra_de_carnes_por_XML " 20
# One row per item, in the document's order; the grid shows its tax columns.
gui_wait "^grid name=$G rows=3 .* first=CARNE_BOVINA_DESOSSADA_CONGELADA_-_CONTR;MIUDOS_BOVINOS_CONGELADOS_-_FIGADO;CHARQUE_BOVINO_5KG" 20
gui_wait "^cell grid=$G row=0 col=[0-9]+ text=5101 " 20
gui_line "^cell grid=$G row=0 col=[0-9]+ text=1101 " >/dev/null || gui_fail "the CFOP 5101 did not enter as 1101"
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
gui_settle
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Item_RegrasImposto ' 20
gui_wait "^window class=T$W .*active=1" 20
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
