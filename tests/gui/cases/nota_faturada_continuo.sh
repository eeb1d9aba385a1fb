# The invoiced notes of the demo's billed load list 7003 printed through the Masquedo
# continuous-form export: both notes ticked, the first (printed before) reprinted to a file
# without a write-back, the set-up of the second cancelled (nothing more printed or written);
# the form is closed with Esc and the workspace with Sair.
gui_demo
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_masquedo_continuo';"
ARQUIVO=$GUI_DIR/continuo.prn
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
# First note: to a file.
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
# Second note, once the first is on file: a cancelled set-up ends the run silently.
for _ in $(seq 100); do [ -s "$ARQUIVO" ] && break; sleep 0.2; done
gui_sync  # a picture taken after the first set-up closed
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ -s "$ARQUIVO" ] || gui_fail "the note was not printed to the file"
grep -q "Pedido No. - " "$ARQUIVO" || gui_fail "the file does not hold the invoice page"
# The first note was printed before: a reprint keeps its number; the second was not printed.
[ "$(gui_sql "SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9004;")" = I21541 ] || gui_fail "the reprint was written back"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9005;")" = G ] || gui_fail "the cancelled note was written back"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
