# The entry category of "Importação de XML CTe 3.00 e NFe 4.00" on the fixture NF-e 4.00 of
# Embalagens Tocantins (nfe400_frigorifico.xml, its Id given the check digit 5 that its first 43
# digits call for). Before the automatic entry taxes start (01/01/2026 in the demo) the entry date
# and the category 8301 typed and left fill the grid from the category's learned mappings: the two
# learned product codes bring their materials and the CFOP 5101 enters as 1101; the third code,
# not learned, gets its material by F3 on its "Código" and the search, which fills its name, units
# and factor. Opened again with an entry date of 2026 the category's rules fill the rows (the
# company's state handed over, as the workspace's key-list caller does), and
# "Visualizar Regras de Impostos" opens the rules view modally over the form; closed by Esc, the form
# has the focus again and "&Sair" closes it. Before that, on the first opening, the supplier's open
# purchase order is added from its search and deleted again.
G=cxGrid1DBBandedTableView1
W=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo
gui_demo
sed 's/NFe35240112345678000195550010000012341123456780/NFe35240112345678000195550010000012341123456785/' \
  "$GUI_FIXTURES/nfe400_frigorifico.xml" >"$GUI_DIR/nfe400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_DIR/nfe400.xml" --especie NFE --empresa 1 --vezes 2 --uf-empresa TO
gui_wait "^window class=T$W .*active=1" 30

gui_type edt_Data "$W" 15122025
gui_type edt_CategoriaEntrada "$W" 8301
gui_key Tab
gui_wait "^widget .* name=lblCategoria window=$W text=Compra_de_carnes_por_XML " 20
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=000123 " 20
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=000456 " 20
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=000789 " 20
r=$(gui_row_of $G 0 000123)
[ "$(gui_cell $G "$r" 7)" = 13301 ] || gui_fail "the learned code 000123 shows material $(gui_cell $G "$r" 7)"
gui_line "^cell grid=$G row=$r col=[0-9]+ text=1101 " >/dev/null || gui_fail "the CFOP 5101 of 000123 did not enter as 1101"

# The unlearned code: F3 on its material "Código" and the search by name.
r=$(gui_row_of $G 0 000789)
[ "$(gui_cell $G "$r" 7)" = "-" ] || gui_fail "the unlearned code 000789 shows material $(gui_cell $G "$r" 7)"
# shellcheck disable=SC2046
gui_click_at $(gui_cell_xy $G "$r" 7)
gui_wait "^current grid=$G row=$r col=7 editing=0"
xdotool type --delay 40 1
gui_wait "^current grid=$G row=$r col=7 editing=1"
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
xdotool type --delay 40 Charque
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait "^window class=T$W .*active=1" 20
r=$(gui_row_of $G 0 000789)
gui_wait "^cell grid=$G row=$r col=7 text=13303 " 20
gui_wait "^cell grid=$G row=$r col=8 text=Charque_bovino " 20
gui_wait "^cell grid=$G row=$r col=[0-9]+ text=CX " 20
gui_wait "^cell grid=$G row=$r col=[0-9]+ text=5(,0+)? " 20

# The supplier's open order 2026/9913 of the demo: "Adiciona registro " offers it, Enter lists it;
# "Exclui registro " asks and "Sim" takes it off.
gui_click "^widget .* name=b_add_ordem window=$W "
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_wait "^cell grid=DBGrid1 row=0 col=0 text=2026/9913 " 20
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait "^window class=T$W .*active=1" 20
gui_wait "^cell grid=cxGridOrdemCompra row=0 col=1 text=9913 " 20
gui_click "^widget .* name=b_exclui_ordem window=$W "
gui_wait '^window class=QMessageBox .*active=1' 20
gui_line '^message text=Confirma_exclusão_do_registro_selecionado\?' >/dev/null || gui_fail "deleting the order did not ask"
gui_answer '&(Yes|Sim)'
gui_wait "^window class=T$W .*active=1" 20
gui_gone "^cell grid=cxGridOrdemCompra row=0 " 20
gui_click "^widget .* name=B_Sair window=$W "

# Opened again: an entry date under the automatic entry taxes.
gui_wait "^window class=T$W .*active=1" 30
gui_type edt_Data "$W" 05012026
gui_type edt_CategoriaEntrada "$W" 8301
gui_key Tab
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=000123 " 20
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
