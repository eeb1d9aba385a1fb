# The host's manual-invoice screen with the demo's stand-alone note 5101 (gui_nota_avulsa, on the
# Zelmor form, its print queue a file): the note ticked; a print with the dialog cancelled prints
# and writes nothing; printed again with the dialog confirmed and the preview printed from its
# print button (the note marked printed, its title renumbered); the screen closed with "Sair".
gui_demo
FILA=$GUI_DIR/avulsa.prn
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA"
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[1-9]' 30
gui_settle
# First a print whose dialog is cancelled: nothing reaches the queue, nothing is written.
gui_click '^cell grid=DBGrid1 row=0 col=0 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 20
[ ! -s "$FILA" ] || gui_fail "a cancelled dialog printed"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;")" = D ] || gui_fail "a cancelled dialog wrote the note back"
# Then the note printed: still ticked, "Imprimir" again, the dialog confirmed.
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
# No printer where the cases run: the host's dialog offers a file, which the form does not read.
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$GUI_DIR/dialogo.prn"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_wait '^window class=TReportPreviewForm .*active=1' 30
gui_click '^widget .* name=B_Imprimir window=TReportPreviewForm'
gui_settle
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 20
gui_wait_file "$FILA" 0 "the note did not reach the print queue"
gui_wait_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;" "I" "the printed note was not written back"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211;")" = 5101-1 ] ||
  gui_fail "the note's title was not renumbered after it"
gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
