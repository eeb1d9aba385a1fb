# The item grid of "Importação de XML CTe 3.00 e NFe 4.00" on Transfrio's CT-e 4.00 (the fixture of
# importacao_xml, its Id given its check digit), with one item row written as the DE-PARA lookup
# writes it: in the material "Código" a typed key opens the cell, F3 opens the material search,
# "Frete" and Enter find the demo's freight material alone, which completes the row (its name,
# unit and warehouse). A "% Redução" typed without an ICMS situation is refused with its box and
# the ICMS "PARA" cell becomes current; "&Sair" closes the form.
G=cxGrid1DBBandedTableView1
W=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo
gui_demo
sed 's/CTe35240311222333000144570010000987651009876540/CTe35240311222333000144570010000987651009876546/' \
  "$GUI_FIXTURES/cte400_normal.xml" >"$GUI_DIR/cte400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_DIR/cte400.xml" --especie CTE --empresa 1 --item
gui_wait '^window class=QMessageBox .*active=1' 30
gui_answer '&(No|Não)'
gui_wait "^window class=T$W .*active=1" 30
gui_wait "^cell grid=$G row=0 col=0 text=FRT " 20

# Column 7: the material "Código" (after the seven of "Itens").
# shellcheck disable=SC2046
gui_click_at $(gui_cell_xy $G 0 7)
gui_wait "^current grid=$G row=0 col=7 editing=0"
xdotool type --delay 40 1
gui_wait "^current grid=$G row=0 col=7 editing=1"
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
xdotool type --delay 40 Frete
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait "^window class=T$W .*active=1" 20
gui_wait "^cell grid=$G row=0 col=7 text=13201 " 20
gui_wait "^cell grid=$G row=0 col=8 text=Frete_sobre_compras " 20
gui_wait "^cell grid=$G row=0 col=10 text=UN " 20
gui_wait "^cell grid=$G row=0 col=17 text=19 " 20

# Column 24: "% Redução" of the ICMS band, with no ICMS situation in the row, reached by the
# arrow keys (the grid scrolls to it).
gui_key --repeat 17 Right
gui_wait "^current grid=$G row=0 col=24 editing=0"
xdotool type --delay 40 5
gui_wait "^current grid=$G row=0 col=24 editing=1"
gui_key Return
gui_wait '^window class=QMessageBox .*active=1' 20
gui_line '^message text=Para_informar_uma_%_Redução_é_necessário_informar_o_ICMS' >/dev/null ||
  gui_fail "the reduction without an ICMS situation was not refused with its message"
gui_answer '&?(OK|Ok)'
gui_wait "^current grid=$G row=0 col=22 " 20
gui_wait "^window class=T$W .*active=1" 20
[ "$(gui_cell $G 0 24)" = "-" ] || [ -z "$(gui_cell $G 0 24)" ] || gui_fail "the refused reduction shows $(gui_cell $G 0 24)"
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
