# The host's return-invoice screen "Devoluções Notas Saída" printing through the Lodrinha form (its
# print queue a file): the demo's return 92101 ticked and printed without any dialog, numbered with
# its company's next form number and written back with it; printed again, the same number and the
# company's counter untouched; "Sair" closes it.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
G=DBGrid1
FILA=$GUI_DIR/lodrinha.prn
marca() { gui_sql "SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM NOVRA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = $1;"; }
contador() { gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;"; }
gui_demo
ANTES=$(contador)
[ -n "$ANTES" ] || gui_fail "the demo's company 1 has no form counter"
NUMERO=$((ANTES + 1))
GUI_HOST=$GUI_DEVOLUCAO_NOTA_SAIDA gui_host --exportacao ex_impressao_nota_devolucao_lodrinha --spool "$FILA"
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 30
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=92101 " 20
gui_settle

# 1. The return ticked and printed: its number is the company's next one.
GUI_STEP=1-imprime
gui_click_cell "$G" "$(gui_row_of "$G" 0 92101)" 1
gui_click '^widget .* name=B_Marcar window=F_Devolucao_Nota_Saida '
gui_wait '^widget .* name=L_Marcadas window=F_Devolucao_Nota_Saida text=Marcadas:_1 ' 10
gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
for _ in $(seq 1 40); do [ -s "$FILA" ] && [ "$(marca 92101)" = "I/$NUMERO" ] && break; sleep 0.25; done
[ -s "$FILA" ] || gui_fail "the return did not reach the print queue"
grep -q "CODIGO DO POSTO FISCAL" "$FILA" || gui_fail "the queue does not hold the Lodrinha page"
grep -q "ACEM BOVINO RESFRIADO" "$FILA" || gui_fail "the queue does not hold the returned product"
[ "$(marca 92101)" = "I/$NUMERO" ] || gui_fail "return 92101 reads $(marca 92101), not I/$NUMERO"
[ "$(contador)" = "$NUMERO" ] || gui_fail "the counter reads $(contador), not $NUMERO"

# 2. Printed again: the same number, nothing taken.
GUI_STEP=2-reimprime
TAMANHO=$(stat -c %s "$FILA")
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
for _ in $(seq 1 40); do [ "$(stat -c %s "$FILA")" -gt "$TAMANHO" ] && break; sleep 0.25; done
[ "$(stat -c %s "$FILA")" -gt "$TAMANHO" ] || gui_fail "the reprint did not reach the print queue"
[ "$(marca 92101)" = "I/$NUMERO" ] || gui_fail "the reprint wrote $(marca 92101)"
[ "$(contador)" = "$NUMERO" ] || gui_fail "the reprint took a number: the counter reads $(contador)"

# 3. "Sair" closes the screen and the program ends well.
GUI_STEP=3-sair
gui_click '^widget .* name=B_Sair window=F_Devolucao_Nota_Saida '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
