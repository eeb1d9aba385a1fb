# The payables and the purchase orders of "Importação de XML CTe 2.00 e NFe 3.10". On Transfrio's
# CT-e 2.00 (tests/bindings/fixtures/cte200_normal.xml; the demo's carrier 13101) the entry date
# and the category 8301 typed and left give the bill's three titles (its fat and one without value
# per dup after it); "Inclui Titulo" adds a fourth and "Exclui Titulo" takes it away again; "&Sair" closes the form. On the NF-e 3.10 of
# Embalagens Tocantins the order search of "Ordem Compra" opens and Esc closes it, the memo as
# it was; "&Sair" closes the form.
W=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo
gui_demo
cp "$GUI_FIXTURES/cte200_normal.xml" "$GUI_DIR/cte200.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --v2 --xml "$GUI_DIR/cte200.xml" --especie CTE --empresa 1 --vezes 1
gui_wait "^window class=T$W .*active=1" 30
gui_wait "^grid name=cxGrid2 rows=3 " 20
gui_type edt_Data "$W" 20052013
gui_type edt_CategoriaEntrada "$W" 8301
gui_key Tab
gui_wait "^widget .* name=lblCategoria window=$W text=Compra_de_carnes_por_XML " 20
# The category gave the titles again: the bill's three.
gui_wait "^grid name=cxGrid2 rows=3 " 20
gui_wait "^widget .* name=sbInserirTitulo window=$W .*enabled=1" 20
gui_click "^widget .* name=sbInserirTitulo window=$W "
gui_wait "^grid name=cxGrid2 rows=4 " 20
gui_click "^widget .* name=sbExcluirTitulo window=$W "
gui_wait "^grid name=cxGrid2 rows=3 " 20
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"

chave=50160312345678000195550010000045671456789010
sed "s/NFe50160312345678000195550010000045671456789012/NFe$chave/" "$GUI_FIXTURES/nfe310_frigorifico.xml" >"$GUI_DIR/nfe310.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --v2 --xml "$GUI_DIR/nfe310.xml" --especie NFE --empresa 1 --vezes 1
gui_wait "^window class=T$W .*active=1" 30
gui_type edt_Data "$W" 15122025
gui_wait "^widget .* name=B_OrdemCompra window=$W .*enabled=1" 20
gui_click "^widget .* name=B_OrdemCompra window=$W "
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_settle
gui_key Escape
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait "^window class=T$W .*active=1" 20
gui_line "^widget .* name=Memo_OrdemCompra window=$W text=- " >/dev/null || gui_fail "the memo changed when the search was left"
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
