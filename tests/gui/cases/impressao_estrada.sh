# The print roads on the real screens, on forms that number their notes (the demo numbers with
# controla_formulario 0): the demo's return 92101 on the host's return screen through the Quorvela
# return form (its print queue a file): its preview closed unprinted writes nothing and queues
# nothing; printed from the preview it is 'I' under company 1's next number and the counter is that
# number; printed again it keeps the number. The demo's stand-alone note 5101 the same way on the
# host's manual-invoice screen and the Quorvela stand-alone form, its title renumbered with it.
# Then load list 7002 billed from the workspace and its
# two notes printed from "Detalhes" on the Lintaspe form the configuration names, each after its
# set-up dialog: previewed and closed, nothing is written; printed to a file, each note is 'I'
# under the next number, its titles renumbered after it and the counter the last number.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
G=DBGrid1
FILA=$GUI_DIR/quorvela.prn
marca() { gui_sql "SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM NOVRA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 92101;"; }
contador() { gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;"; }
gui_demo
gui_edoc_simulator
ANTES=$(contador)
[ -n "$ANTES" ] || gui_fail "company 1 has no counter"
INICIAL=$(marca)
case "$INICIAL" in I/*) gui_fail "return 92101 starts printed" ;; esac

# The screen's print dialog confirmed (a file the form does not read: no printer where the cases
# run), then the form's preview.
confirma() {
  gui_wait '^window class=TPrintSetupForm .*active=1' 20
  gui_wait '^widget .* name=CK_Arquivo .*checked=' 20
  gui_line '^widget .* name=CK_Arquivo .*checked=1' >/dev/null || gui_click '^widget .* name=CK_Arquivo '
  gui_click '^widget .* name=E_Arquivo '
  xdotool key ctrl+a
  xdotool type --delay 20 "$GUI_DIR/dialogo.prn"
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
  gui_wait '^window class=TReportPreviewForm .*active=1' 30
}
# The preview closed (after its print button, or not), back on the screen whose line matches $1.
sai_da_previa() {
  gui_settle
  gui_key Escape
  gui_gone '^window class=TReportPreviewForm ' 20
  gui_wait "$1" 20
}
# "Sair" on the screen named $1; the program ends well.
sai_da_tela() {
  gui_click "^widget .* name=B_Sair window=$1 "
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "$1 ended with status $GUI_RC"
}
# The return ticked and printed.
imprime_devolucao() {
  gui_click_cell "$G" "$(gui_row_of "$G" 0 92101)" 1
  gui_click '^widget .* name=B_Marcar window=F_Devolucao_Nota_Saida '
  gui_wait '^widget .* name=L_Marcadas window=F_Devolucao_Nota_Saida text=Marcadas:_1 ' 10
  gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
  confirma
}
TELA_DEVOLUCAO='^window class=TForm name=F_Devolucao_Nota_Saida .*active=1'

GUI_HOST=$GUI_DEVOLUCAO_NOTA_SAIDA gui_host --exportacao ex_impressao_nota_devolucao_quorvela --spool "$FILA"
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 30
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=92101 " 20
gui_settle

# 1. Looked at in the preview and closed.
GUI_STEP=1-previa
imprime_devolucao
sai_da_previa "$TELA_DEVOLUCAO"
sleep 1
[ ! -s "$FILA" ] || gui_fail "a preview closed unprinted reached the queue"
[ "$(marca)" = "$INICIAL" ] || gui_fail "a preview closed unprinted wrote $(marca)"
[ "$(contador)" = "$ANTES" ] || gui_fail "a preview closed unprinted took a number"

# 2. Printed from the preview's print button: once, under the next number.
GUI_STEP=2-imprime
PROXIMO=$((ANTES + 1))
gui_click '^widget .* name=B_Marcar window=F_Devolucao_Nota_Saida '
gui_wait '^widget .* name=L_Marcadas window=F_Devolucao_Nota_Saida text=Marcadas:_0 ' 10
imprime_devolucao
gui_click '^widget .* name=B_Imprimir window=TReportPreviewForm'
sai_da_previa "$TELA_DEVOLUCAO"
gui_wait_file "$FILA" 0 "the return did not reach the print queue"
grep -q "$PROXIMO" "$FILA" || gui_fail "the queue does not hold the number $PROXIMO"
[ "$(marca)" = "I/$PROXIMO" ] || gui_fail "return 92101 reads $(marca), not I/$PROXIMO"
[ "$(contador)" = "$PROXIMO" ] || gui_fail "the counter reads $(contador), not $PROXIMO"

# 3. Printed again: the same number, nothing taken.
GUI_STEP=3-reimprime
TAMANHO=$(stat -c %s "$FILA")
gui_click '^widget .* name=B_Marcar window=F_Devolucao_Nota_Saida '
gui_wait '^widget .* name=L_Marcadas window=F_Devolucao_Nota_Saida text=Marcadas:_0 ' 10
imprime_devolucao
gui_click '^widget .* name=B_Imprimir window=TReportPreviewForm'
sai_da_previa "$TELA_DEVOLUCAO"
gui_wait_file "$FILA" "$TAMANHO" "the reprint did not reach the queue"
[ "$(marca)" = "I/$PROXIMO" ] || gui_fail "the reprint wrote $(marca)"
[ "$(contador)" = "$PROXIMO" ] || gui_fail "the reprint took a number"
sai_da_tela F_Devolucao_Nota_Saida

# 4. The demo's stand-alone note 5101 (key 9221, title 92211 "77-1") on the host's manual-invoice
# screen through the Quorvela stand-alone form, its print queue a file: looked at and closed,
# printed from the preview, printed again.
GUI_STEP=4-avulsa
AVULSA="SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || (SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;"
FILA_AVULSA=$GUI_DIR/avulsa.prn
TELA_AVULSA='^window class=TF_Nota_Avulsa .*active=1'
# The note listed under number $1 ticked and printed.
imprime_avulsa() {
  gui_wait "^cell grid=DBGrid1 row=[0-9]* col=0 text=$1 " 20
  gui_click "^cell grid=DBGrid1 row=[0-9]* col=0 text=$1 "
  gui_wait '^selected grid=DBGrid1 .*rows=1' 20
  gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
  confirma
}
[ "$(gui_sql "$AVULSA")" = "D/5101/77-1" ] || gui_fail "5101 starts as $(gui_sql "$AVULSA")"
AVULSA_ANTES=$(contador)
GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$FILA_AVULSA" --exportacao ex_impressao_nota_avulsa_quorvela
gui_wait "$TELA_AVULSA" 30
gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
gui_settle
imprime_avulsa 5101
sai_da_previa "$TELA_AVULSA"
sleep 1
[ ! -s "$FILA_AVULSA" ] || gui_fail "the stand-alone note's preview closed unprinted reached the queue"
[ "$(gui_sql "$AVULSA")" = "D/5101/77-1" ] || gui_fail "a preview closed unprinted wrote $(gui_sql "$AVULSA")"
[ "$(contador)" = "$AVULSA_ANTES" ] || gui_fail "a preview closed unprinted took a number"
NUMERO=$((AVULSA_ANTES + 1))
imprime_avulsa 5101
gui_click '^widget .* name=B_Imprimir window=TReportPreviewForm'
sai_da_previa "$TELA_AVULSA"
gui_wait_file "$FILA_AVULSA" 0 "the stand-alone note did not reach the queue"
[ "$(gui_sql "$AVULSA")" = "I/$NUMERO/$NUMERO-1" ] || gui_fail "5101 printed reads $(gui_sql "$AVULSA"), not I/$NUMERO/$NUMERO-1"
[ "$(contador)" = "$NUMERO" ] || gui_fail "the counter reads $(contador), not $NUMERO"
TAMANHO=$(stat -c %s "$FILA_AVULSA")
imprime_avulsa "$NUMERO"
gui_click '^widget .* name=B_Imprimir window=TReportPreviewForm'
sai_da_previa "$TELA_AVULSA"
gui_wait_file "$FILA_AVULSA" "$TAMANHO" "the stand-alone reprint did not reach the queue"
[ "$(gui_sql "$AVULSA")" = "I/$NUMERO/$NUMERO-1" ] || gui_fail "the stand-alone reprint wrote $(gui_sql "$AVULSA")"
[ "$(contador)" = "$NUMERO" ] || gui_fail "the stand-alone reprint took a number"
sai_da_tela F_Nota_Avulsa

# 5. 7002 billed from "Aptos a Faturar" and its notes printed from "Detalhes" on the Lintaspe form,
# each after its set-up dialog.
GUI_STEP=5-faturamento
NOTAS="SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002 ORDER BY NOTA_SAIDA;"
TITULOS="SELECT T.NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 7002 ORDER BY T.SEQUENCIAL_TITULO_RECEBER;"
POR_NOTA="SELECT N.NOTA_SAIDA || '>' || T.NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 7002;"
ARQUIVO=$GUI_DIR/lintaspe.prn
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_lintaspe';"
GUI_DEMO_READY=1 gui_workspace
gui_states cbPendentes cbAptosFaturar
gui_bill 7002
FATURADAS=$(gui_sql "$NOTAS")
[ "$(echo "$FATURADAS" | wc -l)" = 2 ] || gui_fail "7002 has not its two notes after billing: $FATURADAS"
DUPLICATAS=$(gui_sql "$TITULOS")
CONTADOR=$(contador)
gui_states cbAptosFaturar cbFaturados
gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=7002 " 20
gui_romaneio_menu 7002
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20

# 6. Each note's set-up with the preview chosen (it stays chosen), its preview closed: nothing.
GUI_STEP=6-previa
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Preview '
for _ in 1 2; do
  gui_wait '^window class=TPrintSetupForm .*active=1' 20
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
  gui_gone '^window class=TPrintSetupForm ' 20
  gui_wait '^window class=TReportPreviewForm .*active=1' 30
  gui_click '^widget .* name=B_Fechar window=TReportPreviewForm'
  gui_gone '^window class=TReportPreviewForm ' 20
done
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "$NOTAS")" = "$FATURADAS" ] || gui_fail "a previewed note was written: $(gui_sql "$NOTAS")"
[ "$(gui_sql "$TITULOS")" = "$DUPLICATAS" ] || gui_fail "a previewed note's title was renumbered"
[ "$(contador)" = "$CONTADOR" ] || gui_fail "a previewed note took a number"

# 7. Printed to a file, the preview unticked: each note under the company's next number, its
# titles after it, the counter the last number. Each note's set-up is answered alike: no preview, a
# file (the second note's job follows the first in it or replaces it; the later number is read).
GUI_STEP=7-imprime
para_arquivo() {
  gui_wait '^window class=TPrintSetupForm .*active=1' 20
  gui_wait '^widget .* name=CK_Arquivo .*checked=' 20
  gui_settle
  gui_line '^widget .* name=CK_Preview .*checked=0' >/dev/null || gui_click '^widget .* name=CK_Preview '
  gui_line '^widget .* name=CK_Arquivo .*checked=1' >/dev/null || gui_click '^widget .* name=CK_Arquivo '
  gui_click '^widget .* name=E_Arquivo '
  xdotool key ctrl+a
  xdotool type --delay 20 "$ARQUIVO"
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
}
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
para_arquivo
for _ in $(seq 1 80); do [ -s "$ARQUIVO" ] && break; sleep 0.25; done
[ -s "$ARQUIVO" ] || gui_fail "the first note was not printed to the file"
gui_settle
para_arquivo
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
PRIMEIRO=$((CONTADOR + 1))
SEGUNDO=$((CONTADOR + 2))
[ -s "$ARQUIVO" ] || gui_fail "the notes were not printed to the file"
grep -aq "0$SEGUNDO" "$ARQUIVO" || gui_fail "the file does not hold the number 0$SEGUNDO"
[ "$(gui_sql "$NOTAS" | tr '\n' ' ')" = "I/$PRIMEIRO I/$SEGUNDO " ] || gui_fail "the notes read $(gui_sql "$NOTAS" | tr '\n' ' ')"
[ "$(contador)" = "$SEGUNDO" ] || gui_fail "the counter reads $(contador), not $SEGUNDO"
gui_sql "$POR_NOTA" | while IFS='>' read -r nota titulo; do
  [ "${titulo%%-*}" = "$nota" ] || gui_fail "title $titulo is not under its note $nota"
done
gui_notas_faturadas_sai
