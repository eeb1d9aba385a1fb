# The NF-e text of the demo's load list 7002, billed from the workspace's "Aptos a Faturar", for an
# emitter that imports files: the company's emitter set to type 2 with its exchange folder, and
# the hindquarter (product 1) in an ICMS group taxing category 1's sales within Tocantins at 12%.
# The run gives order 8002's note (client 1002, the hindquarter among its items) its ICMS line,
# 12% of the hindquarter's base, and order 8003's note (only product 3, of no group) none. Both
# notes ticked and printed: " Nota Fiscal Eletrônica" shows while "Arquivo ... gerado com
# sucesso!" is answered, the file is in the folder with 8002's note's text; "Atenção" lists the
# other, "Dica >>" shows the hint and "OK" closes it; the paper prints are cancelled and the
# workspace left with Sair.
gui_demo
PASTA=$GUI_DIR/nfe
mkdir -p "$PASTA"
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = '$PASTA' WHERE CODIGO_EMPRESA = 1;"
# The tax rules (master rows) and the registry's answer for Supermercado Central an hour ago.
gui_sql "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA)
         VALUES (2179, 2171, 1, 17, '000', 12);
         UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 2171 WHERE SEQUENCIAL_PRODUTO = 1;
         INSERT INTO NOVRA.CACHE_CADASTRO (CNPJ, UF, XML, DATA)
         SELECT '60.701.190/0001-04', 'TO', REPLACE(XML, '04252011000110', '60701190000104'), DATA
           FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = '04.252.011/0001-10';" >/dev/null
GUI_DEMO_READY=1 gui_workspace
gui_states cbPendentes cbAptosFaturar
gui_bill 7002
nota() { gui_sql "SELECT $1 FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002 AND SEQUENCIAL_PEDIDO = $2;"; }
TRIBUTADA=$(nota SEQUENCIAL_NOTA_SAIDA 8002)
NUMERO=$(nota NOTA_SAIDA 8002)
linhas=$(gui_sql "SELECT SEQUENCIAL_NOTA_SAIDA || '|' || TIPO_IMPOSTO || '|' || TIPO_TRIBUTACAO || '|' || ALIQUOTA || '|' || BASE_CALCULO || '|' || IMPOSTO_DEBITADO FROM NOVRA_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA IN (SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002);")
IFS='|' read -r chave tipo tributacao aliquota base imposto <<<"$linhas"
[ "$(echo "$linhas" | wc -l)|$chave|$tipo|$tributacao|$aliquota" = "1|$TRIBUTADA|1|1|12" ] || gui_fail "the billed notes' tax lines read $linhas"
[ "$(python3 -c "print(round(float('$base') * 12 / 100, 2) == float('$imposto'))")" = True ] || gui_fail "the ICMS $imposto is not 12% of $base"
gui_states cbAptosFaturar cbFaturados
gui_wait "^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=1 text=7002 " 20
gui_romaneio_menu 7002
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
# The file written: the generator's window under the box that names the file.
gui_wait "^message text=Arquivo_NFe_$NUMERO-${NUMERO}_FATURISTA_[0-9]{14}\\(Romaneio_7002\\)\\.txt_gerado_com_sucesso!" 30
gui_line '^window class=TF_NFe .*title=_Nota_Fiscal_Eletrônica ' >/dev/null || gui_fail "the NF-e window is not shown"
gui_click '^widget class=QPushButton .* window=QMessageBox text=OK '
gui_gone '^window class=QMessageBox ' 20
ls "$PASTA"/NFe_$NUMERO-${NUMERO}_FATURISTA_*"(Romaneio_7002).txt" >/dev/null 2>&1 || gui_fail "no NF-e file in the folder"
arquivo=$(ls "$PASTA"/NFe_$NUMERO-${NUMERO}_*.txt | head -1)
head -c 15 "$arquivo" | grep -q '^NOTA FISCAL|1|' || gui_fail "the file does not start with its count"
tr '\r' '\n' < "$arquivo" | grep -q '^Z|.*|Romaneio: 7002\. ' || gui_fail "the file does not hold the note's load list"
[ "$(tr -dc '\n' < "$arquivo" | wc -c)" = 0 ] || gui_fail "the file has a line feed"
# The note left out.
gui_wait '^window class=TF_NFe_Msg .*title=Atenção .*active=1' 20
gui_line '^widget .* name=Memo_Dica ' >/dev/null && gui_fail "the hint shows before Dica"
gui_click '^widget .* name=BitBtn_Dica .*text=Dica_>> '
gui_wait '^widget .* name=Memo_Dica .*text=Possivelmente_as_notas' 10
gui_wait '^widget .* name=BitBtn_Dica .*text=Dica_<< ' 10
gui_click '^widget .* name=BitBtn_Ok '
gui_gone '^window class=TF_NFe_Msg ' 20
gui_gone '^window class=TF_NFe ' 20
# The paper prints of the homologation run, cancelled: one setup per note, or none after the first.
for _ in 1 2 3; do
  gui_wait '^window class=(TPrintSetupForm|TF_Nota_Faturada) .*active=1' 20
  gui_line '^window class=TPrintSetupForm .*active=1' >/dev/null || break
  gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
  gui_gone '^window class=TPrintSetupForm ' 20
  sleep 1
done
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_line '^window class=TPrintSetupForm ' >/dev/null && gui_fail "a print setup is still open"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = $TRIBUTADA;")" = 1 ] || gui_fail "the note's text is not logged"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
