# The host's manual-invoice screen on the Quorvela form (gui_nota_avulsa, its print queue a file)
# with the demo's stand-alone notes, the module numbering the forms: 5101 (company 1) ticked,
# printed through the screen's print dialog and the preview's print button: stored under its
# company's next number, marked printed, the counter raised; then 8301 (company 4) previewed and
# the preview closed: nothing reaches the queue and nothing is written; the screen closed with
# "Sair".
gui_demo
FILA=$GUI_DIR/quorvela.prn
CONTADOR=$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;")
[ -n "$CONTADOR" ] || gui_fail "company 1 has no counter"
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_impressao_nota_avulsa_quorvela
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
gui_settle

# confirma: the screen's print dialog confirmed (no printer where the cases run: a file the form
# does not read), then the preview.
confirma() {
  gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
  gui_wait '^window class=TPrintSetupForm .*title=Imprimir.*active=1' 20
  gui_wait '^widget .* name=CK_Arquivo .*checked=' 20
  # The dialog keeps the file chosen the time before.
  gui_line '^widget .* name=CK_Arquivo .*checked=1' >/dev/null || gui_click '^widget .* name=CK_Arquivo '
  gui_click '^widget .* name=E_Arquivo '
  xdotool key ctrl+a
  xdotool type --delay 20 "$GUI_DIR/dialogo.prn"
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
  gui_wait '^window class=TReportPreviewForm .*active=1' 30
}

gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
confirma
gui_click '^widget .* name=B_Imprimir window=TReportPreviewForm'
gui_settle
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 20
gui_wait_file "$FILA" 0 "the note did not reach the print queue"
PROXIMO=$((CONTADOR + 1))
gui_wait_sql "SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;" "I/$PROXIMO" "the printed note was not stored under the company's next number $PROXIMO"
[ "$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;")" = "$PROXIMO" ] ||
  gui_fail "the counter was not raised to the printed number"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211;")" = "$PROXIMO-1" ] ||
  gui_fail "the note's title was not renumbered after it"
TAMANHO=$(stat -c %s "$FILA")

# The second note only looked at: the preview closed without printing.
gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=8301 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
confirma
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 20
[ "$(stat -c %s "$FILA")" = "$TAMANHO" ] || gui_fail "a preview closed unprinted reached the queue"
[ "$(gui_sql "SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9231;")" = "D/8301" ] ||
  gui_fail "a preview closed unprinted wrote the note"
[ "$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4;")" = 8300 ] ||
  gui_fail "a preview closed unprinted used a number"
gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
