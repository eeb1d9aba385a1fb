# The XML intake's earlier form "Importação de XML" on supplier 9001's NF-e 2.00
# (tests/bindings/fixtures/nfe200_frigorifico.xml): the header shows the number and the issue date
# the 2.00 layout gives as dEmi (its edit closed); the entry date and the category 8301 typed and
# left fill "Itens Nota", one row per item; the tab "Itens Compra" opens on the listed orders'
# items (none listed: empty); "&Sair" closes the form. Opened again, Esc closes it.
W=F_Nota_Entrada_DE_PARA_Produtos
G=cxGrid1DBBandedTableView1
gui_demo
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --v1 --xml "$GUI_FIXTURES/nfe200_frigorifico.xml" --especie NFE --empresa 1 --vezes 2
gui_wait "^window class=T$W .*active=1" 30
gui_wait "^widget .* name=L_Documento window=$W text=2345 " 20
gui_wait "^widget .* name=edt_DataEmi window=$W text=14/03/2012 .*enabled=0" 20
gui_type edt_Data "$W" 15122025
gui_type edt_CategoriaEntrada "$W" 8301
gui_key Tab
gui_wait "^widget .* name=lblCategoria window=$W text=Compra_de_carnes_por_XML " 20
gui_wait "^grid name=$G rows=3 " 20
gui_click "^tab bar=pgcItens .* text=Itens_Compra "
gui_wait "^grid name=grdItensCompra rows=0 " 20
gui_click "^widget .* name=B_Sair window=$W "
# The form closed: the intake opens it again.
gui_wait "^window class=T$W .*active=1" 30
gui_key Escape
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
