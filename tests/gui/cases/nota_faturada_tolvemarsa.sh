# The invoiced notes of the demo's billed load list 7003 through the Tolvemarsa export, note 9005
# with the demo's trade bill of its order: a first run with the preview chosen in each note's set-up (the
# previews closed) writes nothing; a second run previews the printed note 9004 and prints 9005 to
# a file, which holds its new number, and 9005 is written back with its bill renamed; Esc closes
# the form and Sair the workspace.
gui_demo
ARQUIVO=$GUI_DIR/tolvemarsa.prn
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_tolvemarsa';"
ESTADO="SELECT (SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9004) || '/' || (SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9005) || '/' || (SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92401) || '/' || (SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1) || '/' || (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8005 AND DATA_IMPRESSAO_NOTA IS NOT NULL) FROM DUAL;"
ANTES=$(gui_sql "$ESTADO")
PROXIMA=$(( $(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;") + 1 ))
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
# First run: each note's set-up with the preview chosen once (it stays chosen), its preview closed.
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Preview '
for _ in 1 2; do
  gui_wait '^window class=TPrintSetupForm .*active=1' 20
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
  gui_gone '^window class=TPrintSetupForm ' 20
  gui_wait '^window class=TReportPreviewForm .*active=1' 30
  gui_click '^widget .* name=B_Fechar window=TReportPreviewForm'
  gui_gone '^window class=TReportPreviewForm ' 20
done
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "$ESTADO")" = "$ANTES" ] || gui_fail "a previewed note, its bill or the counter was written"
# Second run: 9004 (printed before) previewed, 9005 to the file.
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TReportPreviewForm .*active=1' 30
gui_click '^widget .* name=B_Fechar window=TReportPreviewForm'
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Preview '
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ -s "$ARQUIVO" ] || gui_fail "the note was not printed to the file"
grep -aq "0$PROXIMA" "$ARQUIVO" || gui_fail "the file does not hold the note's number 0$PROXIMA"
grep -aq "Pedido No. - " "$ARQUIVO" || gui_fail "the file does not hold the Tolvemarsa page"
[ "$(gui_sql "SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9005;")" = "I$PROXIMA" ] || gui_fail "the printed note was not written back as $PROXIMA"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92401;")" = "$PROXIMA-1" ] || gui_fail "the note's bill was not renamed"
[ "$(gui_sql "SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9004;")" = "I21541" ] || gui_fail "the printed note 9004 changed"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
