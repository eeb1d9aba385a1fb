# The host's manual-invoice screen on the Vescadura form (gui_nota_avulsa, its print queue a file)
# with the demo's stand-alone notes, the module numbering the forms: 5101 (company 1) ticked and
# printed to a file through the printer's own set-up: stored under its company's next number, its
# title renumbered, the counter raised; then 8301 (company 4) with the set-up cancelled: nothing
# printed or written; Esc closes the screen.
gui_demo
FILA=$GUI_DIR/vescadura.prn
CONTADOR=$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;")
[ -n "$CONTADOR" ] || gui_fail "company 1 has no counter"
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_impressao_nota_avulsa_vescadura
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
gui_settle

gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$FILA"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait_file "$FILA" 0 "the note did not reach the file"
grep -aq "Costela bovina resfriada" "$FILA" || gui_fail "the item is not on the page"
PROXIMO=$((CONTADOR + 1))
gui_wait_sql "SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;" "I/$PROXIMO" "the printed note was not stored under the company's next number $PROXIMO"
[ "$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;")" = "$PROXIMO" ] ||
  gui_fail "the counter was not raised to the printed number"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211;")" = "$PROXIMO-1" ] ||
  gui_fail "the note's title was not renumbered after it"
grep -aq "$PROXIMO-1" "$FILA" || gui_fail "the title is not on the page as renumbered"
TAMANHO=$(stat -c %s "$FILA")

# The second run: the set-up cancelled.
gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=8301 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
[ "$(stat -c %s "$FILA")" = "$TAMANHO" ] || gui_fail "a cancelled set-up printed"
[ "$(gui_sql "SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9231;")" = "D/8301" ] ||
  gui_fail "a cancelled set-up wrote the note"
[ "$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4;")" = 8300 ] ||
  gui_fail "a cancelled set-up used a number"
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
