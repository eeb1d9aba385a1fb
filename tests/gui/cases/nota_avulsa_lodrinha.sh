# The host's manual-invoice screen on the new Lodrinha form (gui_nota_avulsa, its print queue a
# file) with the demo's stand-alone note 5101, the demo leaving the numbering to the forms: ticked
# and printed with no dialog; the note takes its company's next number, which the job prints on
# the header and the foot, and is marked printed with it, its title renumbered after it.
gui_demo
FILA=$GUI_DIR/lodrinha.prn
PROXIMA=$(( $(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;") + 1 ))
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_ImpressaoNotaAvulsaLodrinhaNovo
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[1-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=0 col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_settle
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait_file "$FILA" 0 "the note did not reach the print queue"
[ "$(grep -ac "$PROXIMA" "$FILA")" -ge 2 ] || gui_fail "the number $PROXIMA is not on the header and the foot"
grep -aq "CODIGO DO POSTO FISCAL: " "$FILA" || gui_fail "the fiscal-post line is missing"
gui_wait_sql "SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;" "I/$PROXIMA" "the printed note was not marked with its new number"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211;")" = "$PROXIMA-1" ] ||
  gui_fail "the note's title was not renumbered after it"
gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
