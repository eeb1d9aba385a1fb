# The host's return-invoice screen "Devoluções Notas Saída" printing through the Vantrelo form (its
# print queue a file): the demo's return 92101 ticked and printed, the screen's print dialog
# confirmed, no set-up dialog (the page in the queue, the return written back); a second print with
# the print dialog cancelled prints and writes nothing; "Sair" closes it.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
G=DBGrid1
FILA=$GUI_DIR/vantrelo.prn
marca() { gui_sql "SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM NOVRA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = $1;"; }
gui_demo
GUI_HOST=$GUI_DEVOLUCAO_NOTA_SAIDA gui_host --exportacao ex_impressao_nota_devolucao_vantrelo --spool "$FILA"
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 30
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=92101 " 20
gui_settle

# 1. The return ticked and printed once the print dialog is confirmed.
GUI_STEP=1-imprime
gui_click_cell "$G" "$(gui_row_of "$G" 0 92101)" 1
gui_click '^widget .* name=B_Marcar window=F_Devolucao_Nota_Saida '
gui_wait '^widget .* name=L_Marcadas window=F_Devolucao_Nota_Saida text=Marcadas:_1 ' 10
gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
# No printer where the cases run: the dialog offers a file, which the form does not read.
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$GUI_DIR/dialogo.prn"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 20
for _ in $(seq 1 40); do [ -s "$FILA" ] && [ "$(marca 92101)" = I/4101 ] && break; sleep 0.25; done
[ -s "$FILA" ] || gui_fail "the return did not reach the print queue"
grep -q "004101" "$FILA" || gui_fail "the queue does not hold the page of entry note 4101"
grep -q "ACEM BOVINO RESFRIADO" "$FILA" || gui_fail "the queue does not hold the returned product"
[ "$(marca 92101)" = I/4101 ] || gui_fail "return 92101 reads $(marca 92101)"

# 2. The print dialog cancelled: nothing printed, nothing written.
GUI_STEP=2-cancela
TAMANHO=$(stat -c %s "$FILA")
gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 20
sleep 1
[ "$(stat -c %s "$FILA")" = "$TAMANHO" ] || gui_fail "a cancelled print dialog printed"
[ "$(marca 92101)" = I/4101 ] || gui_fail "a cancelled print dialog wrote $(marca 92101)"

# 3. "Sair" closes the screen and the program ends well.
GUI_STEP=3-sair
gui_click '^widget .* name=B_Sair window=F_Devolucao_Nota_Saida '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
