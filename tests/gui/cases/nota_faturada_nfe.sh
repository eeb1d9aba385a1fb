# The NF-e text of the demo's billed load list 7003 for an emitter that imports files: the company's
# emitter set to type 2 with its exchange folder, note 21541 given its ICMS tax line, note 21542
# left without one. Both notes ticked and printed: " Nota Fiscal Eletrônica" shows while
# "Arquivo ... gerado com sucesso!" is answered, the file is in the folder with 21541's text;
# "Atenção" lists 21542, "Dica >>" shows the hint and "OK" closes it; the paper prints are
# cancelled and the workspace left with Sair.
gui_demo
PASTA=$GUI_DIR/nfe
mkdir -p "$PASTA"
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = '$PASTA' WHERE CODIGO_EMPRESA = 1;"
gui_sql "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (990041, 9004, 5101, 1, 1, 100, 12, 12);"
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
# The file written: the generator's window under the box that names the file.
gui_wait '^message text=Arquivo_NFe_21541-21541_FATURISTA_[0-9]{14}\(Romaneio_7003\)\.txt_gerado_com_sucesso!' 30
gui_line '^window class=TF_NFe .*title=_Nota_Fiscal_Eletrônica ' >/dev/null || gui_fail "the NF-e window is not shown"
gui_click '^widget class=QPushButton .* window=QMessageBox text=OK '
gui_gone '^window class=QMessageBox ' 20
ls "$PASTA"/NFe_21541-21541_FATURISTA_*"(Romaneio_7003).txt" >/dev/null 2>&1 || gui_fail "no NF-e file in the folder"
arquivo=$(ls "$PASTA"/NFe_21541-21541_*.txt | head -1)
head -c 15 "$arquivo" | grep -q '^NOTA FISCAL|1|' || gui_fail "the file does not start with its count"
tr '\r' '\n' < "$arquivo" | grep -q '^Z|.*|Romaneio: 7003\. ' || gui_fail "the file does not hold the note's load list"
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
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 9004;")" = 1 ] || gui_fail "the note's text is not logged"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
