# The host's manual-invoice screen on the Brascorne form (gui_nota_avulsa, its print queue a
# file), on the demo's stand-alone note 5101: printed through the printer's own set-up with the
# preview left on, the preview offering no print button and closed, nothing queued or written;
# then through the set-up with the preview switched off into a file, the file holding the note's
# number and the note marked printed, its title under the note's number; the screen closed with Esc.
gui_demo
FILA=$GUI_DIR/fila.prn
ARQUIVO=$GUI_DIR/brascorne.prn
situacao() { gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = $1;"; }
[ "$(situacao 9221)" != I ] || gui_fail "the demo's note 5101 is already printed"
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_impressao_nota_avulsa_brascorne
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
gui_line '^widget .* name=CK_Preview .*checked=1' >/dev/null || gui_fail "the set-up does not offer the preview by default"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TReportPreviewForm .*active=1' 30
gui_wait '^widget .* name=B_Imprimir window=TReportPreviewForm .*enabled=0( |$)' 10
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 20
[ ! -s "$FILA" ] || gui_fail "the previewed note reached the print queue"
[ "$(situacao 9221)" != I ] || gui_fail "the previewed note was written back"

# The same note with the preview switched off, into a file.
gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
gui_click '^widget .* name=CK_Preview '
gui_wait '^widget .* name=CK_Preview .*checked=0' 10
gui_line '^widget .* name=CK_Arquivo .*checked=1' >/dev/null || gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
[ -s "$ARQUIVO" ] || gui_fail "5101 did not reach the file chosen in the set-up"
grep -aq "005101" "$ARQUIVO" || gui_fail "the file does not hold the note's number"
[ "$(situacao 9221)" = I ] || gui_fail "5101 was not written back"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 9221 AND T.NUMERO_TITULO NOT LIKE '5101%';")" = 0 ] ||
  gui_fail "the note's titles were not renumbered after it"

gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
