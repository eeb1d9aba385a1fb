# The host's manual-invoice screen on the Tolvemarsa form (gui_nota_avulsa, its print queue a
# file), on the demo's stand-alone notes: 5101 ticked and printed through the printer's own set-up
# into a file, the file holding the note's number, the note marked printed; then 8301 ticked and
# the set-up cancelled: nothing printed, the note unmarked; the screen closed with Esc.
gui_demo
FILA=$GUI_DIR/fila.prn
ARQUIVO=$GUI_DIR/tolvemarsa.prn
situacao() { gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = $1;"; }
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA" --exportacao ex_impressao_nota_avulsa_tolvemarsa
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
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
[ -s "$ARQUIVO" ] || gui_fail "5101 did not reach the file chosen in the set-up"
grep -aq "005101" "$ARQUIVO" || gui_fail "the file does not hold the note's number"
[ "$(situacao 9221)" = I ] || gui_fail "5101 was not written back"

# The second run: the set-up cancelled, nothing printed or written.
gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
gui_settle
gui_click '^cell grid=DBGrid1 row=[0-9]* col=0 text=8301 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
tamanho=$(stat -c %s "$ARQUIVO")
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 20
[ "$(stat -c %s "$ARQUIVO")" = "$tamanho" ] || gui_fail "a cancelled set-up printed into the file"
[ ! -s "$FILA" ] || gui_fail "a cancelled set-up reached the print queue"
[ "$(situacao 9231)" = D ] || gui_fail "a cancelled set-up wrote 8301 back"

gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
