# The slips of the demo's billed load list 7003 from its invoiced notes: "&Boleto" opens the slip
# form with the load list's open title selected; the first slip number is typed twice and
# "&Imprimir" prints it through the bank's layout to a file; the title takes the number and the
# printed mark; the form is closed with Esc, the notes with Esc and the workspace with Sair.
gui_demo
ARQUIVO=$GUI_DIR/boleto.prn
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_imprime_boleto '
gui_wait '^window class=TF_Nota_Faturada_Detalhe_Impressao .*active=1' 20
gui_click '^widget .* name=boleto_1 '
xdotool key ctrl+a
xdotool type --delay 20 "1000"
gui_click '^widget .* name=boleto_2 '
xdotool key ctrl+a
xdotool type --delay 20 "1000"
gui_click '^widget .* name=b_imprime '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada_Detalhe_Impressao .*active=1' 20
[ -s "$ARQUIVO" ] || gui_fail "the slip was not printed to the file"
grep -q "PROTESTAR APOS 03 DIAS DO VENCIMENTO" "$ARQUIVO" || gui_fail "the file does not hold the slip page"
[ "$(gui_sql "SELECT NUMERO_TITULO_BANCO || SITUACAO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9104;")" = 1000I ] \
  || gui_fail "the printed slip was not recorded in its title"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada_Detalhe_Impressao ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
