# The host's return-invoice screen "Devoluções Notas Saída" of the demo's Vescadura company printing
# through the Vescadura form: the returns 92141 and 92142 ticked and printed to a file through the
# form's set-up dialog, each return's job in it in entry-note order with the address of its own
# note's property, the batches after their product and the referenced notes as a row; each numbered
# from company 7's counter, and the product movements the batches of 92141 came back on carrying
# its number (the movement of no batch untouched). Printed again: the same numbers, nothing
# written. "Sair" closes it. The firm's registration and collection-point texts are settings of
# the installation.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
G=DBGrid1
ARQUIVO=$GUI_DIR/vescadura.prn
FILA=$GUI_DIR/fila.prn
REGISTRO="REG. MAPA TO-000457"
marca() { gui_sql "SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM NOVRA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = $1;"; }
contador() { gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 7;"; }
documentos() {
  gui_sql "SELECT SEQUENCIAL_CONTA_CORRENTE || '=' || NVL(TO_CHAR(DOCUMENTO), '-') FROM NOVRA_VEN.CONTA_CORRENTE_PRODUTO
            WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 921410 AND 921413 ORDER BY SEQUENCIAL_CONTA_CORRENTE;" | tr '\n' ' '
}
# The byte offset of the first occurrence of a text in the printed file (empty: none).
onde() { grep -a -b -o -F -- "$1" "$ARQUIVO" | head -n1 | cut -d: -f1; }
imprime_em_arquivo() {
  gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
  gui_wait '^window class=TPrintSetupForm .*active=1' 20
  # No printer where the cases run: the set-up dialog's file.
  gui_click '^widget .* name=CK_Arquivo '
  gui_click '^widget .* name=E_Arquivo '
  xdotool key ctrl+a
  xdotool type --delay 20 "$ARQUIVO"
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
  gui_gone '^window class=TPrintSetupForm ' 20
  gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 20
}
gui_demo
cat >>"$GUI_DIR/novra.ini" <<INI
[vescadura]
inscricao=$REGISTRO
coleta_embalagens="RUA DAS EMBALAGENS VAZIAS, 1500 - DISTRITO INDUSTRIAL - GURUPI/TO - AGENDAR PELO TELEFONE (63) 3312-0000"
INI
ANTES=$(contador)
[ -n "$ANTES" ] || gui_fail "the demo's company 7 has no form counter"
PRIMEIRO=$((ANTES + 1))
SEGUNDO=$((ANTES + 2))
[ "$(documentos)" = "921410=- 921411=- 921412=- 921413=- " ] || gui_fail "the demo's movements read $(documentos)"
GUI_HOST=$GUI_DEVOLUCAO_NOTA_SAIDA gui_host --exportacao ex_impressao_nota_devolucao_vescadura --spool "$FILA"
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 30
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=92141 " 20
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=92142 " 20
gui_settle

# 1. Both returns ticked and printed to the file, each numbered and its batches marked.
GUI_STEP=1-imprime
for id in 92141 92142; do
  gui_click_cell "$G" "$(gui_row_of "$G" 0 "$id")" 1
  gui_click '^widget .* name=B_Marcar window=F_Devolucao_Nota_Saida '
done
gui_wait '^widget .* name=L_Marcadas window=F_Devolucao_Nota_Saida text=Marcadas:_2 ' 10
imprime_em_arquivo
for _ in $(seq 1 40); do [ -s "$ARQUIVO" ] && [ "$(marca 92142)" = "I/$SEGUNDO" ] && break; sleep 0.25; done
[ -s "$ARQUIVO" ] || gui_fail "the returns were not printed to the file"
[ -e "$FILA" ] && gui_fail "a job went to the print queue, not to the file of the set-up"
[ "$(grep -a -o -F "Declaramos que o(s) produto(s)" "$ARQUIVO" | wc -l)" = 2 ] || gui_fail "the file does not hold the last sheet of both returns"
# Entry note 4141 first: its property, its number on line 61, then the second return's.
LAGOA=$(onde "Fazenda Lagoa Azul-Rodovia TO-255 km 40")
N1=$(onde "0$PRIMEIRO")
SITIO=$(onde "Sitio Boa Esperanca-Estrada Vicinal 7")
N2=$(onde "0$SEGUNDO")
[ -n "$LAGOA" ] && [ -n "$N1" ] && [ -n "$SITIO" ] && [ -n "$N2" ] || gui_fail "the file lacks a property or a number ($LAGOA $N1 $SITIO $N2)"
[ "$LAGOA" -lt "$N1" ] && [ "$N1" -lt "$SITIO" ] && [ "$SITIO" -lt "$N2" ] || gui_fail "the returns are not each with its own property in entry-note order"
for texto in "HERBICIDA ATRAZINA 500 SC/Protecao de c" "PRODUTO PERIGOSO ONU 2763" "Lotes: AT2610-15, AT2611-" \
  "Lotes: AZ2609-30" "BASE DE CALCULO DO ICMS REDUZIDA" "DEVOLUCAO REFERENTE NF(s): 1241" "DEVOLUCAO REFERENTE NF(s): 1242" "$REGISTRO" "RUA DAS EMBALAGENS VAZIAS"; do
  [ -n "$(onde "$texto")" ] || gui_fail "the file does not hold \"$texto\""
done
[ "$(marca 92141)" = "I/$PRIMEIRO" ] || gui_fail "return 92141 reads $(marca 92141), not I/$PRIMEIRO"
[ "$(marca 92142)" = "I/$SEGUNDO" ] || gui_fail "return 92142 reads $(marca 92142), not I/$SEGUNDO"
[ "$(contador)" = "$SEGUNDO" ] || gui_fail "the counter reads $(contador), not $SEGUNDO"
ESPERADO="921410=- 921411=$PRIMEIRO 921412=$PRIMEIRO 921413=$PRIMEIRO "
[ "$(documentos)" = "$ESPERADO" ] || gui_fail "the movements read $(documentos), not $ESPERADO"

# 2. Printed again: the numbers of the first print, nothing written.
GUI_STEP=2-reimprime
rm -f "$ARQUIVO"
imprime_em_arquivo
for _ in $(seq 1 40); do [ "$(grep -a -o -F "Declaramos que o(s) produto(s)" "$ARQUIVO" 2>/dev/null | wc -l)" = 2 ] && break; sleep 0.25; done
[ "$(grep -a -o -F "Declaramos que o(s) produto(s)" "$ARQUIVO" | wc -l)" = 2 ] || gui_fail "the reprint did not print both returns"
[ -n "$(onde "0$PRIMEIRO")" ] && [ -n "$(onde "0$SEGUNDO")" ] || gui_fail "the reprint does not show the numbers of the first print"
[ "$(marca 92141)$(marca 92142)" = "I/${PRIMEIRO}I/$SEGUNDO" ] || gui_fail "the reprint wrote $(marca 92141) $(marca 92142)"
[ "$(contador)" = "$SEGUNDO" ] || gui_fail "the reprint took a number: the counter reads $(contador)"
[ "$(documentos)" = "$ESPERADO" ] || gui_fail "the reprint marked the movements $(documentos)"
[ -e "$FILA" ] && gui_fail "the reprint went to the print queue"

# 3. "Sair" closes the screen and the program ends well.
GUI_STEP=3-sair
gui_click '^widget .* name=B_Sair window=F_Devolucao_Nota_Saida '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
