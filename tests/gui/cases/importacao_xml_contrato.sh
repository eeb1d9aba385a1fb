# The expense contract of "Importação de XML CTe 3.00 e NFe 4.00". The XML intake opens the form on
# the carrier Frio Sul's CT-e 4.00 (tests/bindings/fixtures/cte400_normal.xml with the issuer's
# CNPJ 11.444.777/0001-61 in its emit and Id, the Id given the check digit 3 that its first 43
# digits call for); its two open advances are declined. The entry date and the demo's category
# 8311, which asks for the expense contract, typed and left show "Contrato Despesas"; the
# instalment search with no contract shows its warning, closed with OK. The contract search then
# offers Frio Sul's contract 13111 and its instalment search the contract's two open instalments:
# the May one, listed first, chosen with OK fills its number, value and due date. "&Sair" closes the form.
W=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo
gui_demo
sed -e 's/35240311222333000144570010000987651009876540/35240311444777000161570010000987651009876543/g' \
  -e '45s/<CNPJ>11222333000144<\/CNPJ>/<CNPJ>11444777000161<\/CNPJ>/' \
  "$GUI_FIXTURES/cte400_normal.xml" >"$GUI_DIR/cte400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_DIR/cte400.xml" --especie CTE --empresa 1 --vezes 1
gui_wait '^window class=QMessageBox .*active=1' 30
gui_line '^message text=Foram_localizados_adiantamentos' >/dev/null || gui_fail "the carrier's two advances were not offered"
gui_answer '&(No|Não)'
gui_wait "^window class=T$W .*active=1" 30

gui_type edt_Data "$W" 20032024
gui_type edt_CategoriaEntrada "$W" 8311
gui_key Tab
gui_wait "^widget .* name=lblCategoria window=$W text=Frete_com_contrato_de_despesa " 20
gui_wait "^widget .* name=btnParcela window=$W " 20
gui_click "^widget .* name=btnParcela window=$W "
gui_wait '^window class=QMessageBox .*active=1' 20
gui_line '^message text=É_necessário_informar_o_contrato_antes_de_pesquisar_a_parcela!' >/dev/null ||
  gui_fail "the instalment search without contract gave no warning"
gui_answer 'OK'
gui_wait "^window class=T$W .*active=1" 20

gui_click "^widget .* name=btnContrato window=$W "
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal5 '
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait "^widget .* name=txtContrato window=$W text=Transporte_refrigerado_2024 " 20
gui_click "^widget .* name=btnParcela window=$W "
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal5 '
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait "^widget .* name=edtParcela window=$W text=FS-2024/05 " 20
gui_wait "^widget .* name=txtValor window=$W text=2.001,10 " 20
gui_wait "^widget .* name=edtDataVencimento window=$W text=15/05/2024 " 20
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
