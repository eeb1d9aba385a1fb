# The host's manual-invoice screen on the Marvesto form (gui_nota_avulsa, its print queue a file)
# with the demo's stand-alone note 5101: ticked and printed, the host's print dialog and then the
# printer's own set-up confirmed; the service row without product code prints among the items, the
# foot line is on the page, and the note is written back with its title renumbered.
gui_demo
FILA=$GUI_DIR/marvesto.prn
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_impressao_nota_avulsa_marvesto
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[1-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
# The host's print dialog: no printer where the cases run, a file the form does not read.
gui_wait '^window class=TPrintSetupForm .*title=Imprimir.*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$GUI_DIR/dialogo.prn"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
# Then the printer's own set-up, which writes the job to the queue's file.
gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$FILA"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait_file "$FILA" 0 "the note did not reach the printer"
grep -aq "Desossa e embalagem" "$FILA" || gui_fail "the row without product code is not among the items"
grep -aq "Valor Total: " "$FILA" || gui_fail "the foot line is not on the page"
gui_wait_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;" "I" "the printed note was not written back"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211;")" = 5101-1 ] ||
  gui_fail "the note's title was not renumbered after it"
gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
