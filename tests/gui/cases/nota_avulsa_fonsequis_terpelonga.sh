# The host's manual-invoice screen on the Fonsequis Terpelonga form (gui_nota_avulsa, its print
# queue a file) with the demo's stand-alone note 5101: ticked and printed, the printer's own
# set-up confirmed; the page holds the amount in words and the company's producer line, and the
# note is written back with its title renumbered.
gui_demo
FILA=$GUI_DIR/terpelonga.prn
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_ImpressaoNotaAvulsaFonsequisTerpelonga
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[1-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
# Only the printer's own set-up, which writes the job to the queue's file.
gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$FILA"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
[ -s "$FILA" ] || gui_fail "the note did not reach the printer"
grep -aq "MIL, TREZENTOS E CINQUENTA REAIS" "$FILA" || gui_fail "the amount in words is not on the page"
grep -aq "MERCADORIA PRODUZIDA POR " "$FILA" || gui_fail "the producer line is not on the page"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;")" = I ] || gui_fail "the printed note was not written back"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211;")" = 5101-1 ] ||
  gui_fail "the note's title was not renumbered after it"
gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
