# The host's manual-invoice screen on the Masquedo main form (gui_nota_avulsa, its print queue a
# file) with the demo's stand-alone notes 5101 (company 1) and 8301 (company 4): 8301 ticked and
# printed, the printer's own set-up confirmed; it prints on the form of its company, the Velquira
# plant form with its inspection line, and is written back; 5101 stays as it was.
gui_demo
FILA=$GUI_DIR/masquedo.prn
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_impressao_nota_avulsa_masquedo
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=1 col=0 text=8301 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
# No printer where the cases run: the printer's set-up writes the job to a file.
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$FILA"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait_file "$FILA" 0 "the note did not reach the printer"
grep -aq "MERCADORIA PRODUZIDA POR Frigorifico Velqui" "$FILA" || gui_fail "the company-4 note is not on the Velquira form"
gui_wait_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9231;" "I" "the printed note was not written back"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;")" = D ] || gui_fail "a note not ticked was written back"
gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
