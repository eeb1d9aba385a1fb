# The host's manual-invoice screen on the Pelustra form (gui_nota_avulsa, its print queue a file)
# with the demo's stand-alone note 5101: ticked and printed with no dialog; the queue receives the
# raw job (the ESC/P sequences, the note's number, the client's name in Latin-1, CR LF lines) and
# the note is marked printed under its own number.
gui_demo
FILA=$GUI_DIR/pelustra.prn
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_impressao_nota_avulsa_pelustra
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[1-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=0 col=0 text=5101 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_settle
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait_file "$FILA" 0 "the job did not reach the print queue"
head -c 4 "$FILA" | od -An -tx1 | grep -q '1b 30 0d 0a' || gui_fail "the job does not open with ESC 0 and CR LF"
grep -aq "$(printf '\x1b\x12') *5101" "$FILA" || gui_fail "the note's number is not on its double-strike line"
grep -aq "Restaurante Beira Rio Ltda" "$FILA" || gui_fail "the client's name is not in the job"
[ "$(grep -ac $'\r$' "$FILA")" = 36 ] || gui_fail "the job is not one page of 36 lines"
[ ! -e Nota.txt ] || gui_fail "a file Nota.txt was written"
gui_wait_sql "SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;" "I/5101" "the printed note was not marked under its own number"
gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
