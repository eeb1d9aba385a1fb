# The receivable titles list keeps its "&Reabertura" hidden (only "E&xportar" of its own buttons
# shows). The demo's title 21541/1 opened with "&Altera": its "Comissão" tab lists the agent's two
# entries of order 4301 with the agent's commission type and its description, and for the entry a
# return of that order took back ("D"), the instruction that return gave the title, code and
# description; the credited entry ("C") shows none.
gui_demo
# What no screen of billing writes: the agent's commission type, the instruction and the return's
# bulletin, the instruction the return gave the title, and the agent's two entries on the title.
gui_sql "INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (8607, 'Marchand', 'R');"
gui_sql "UPDATE NOVRA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 8607 WHERE CODIGO_REPRESENTANTE = 21;"
gui_sql "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (8663, 'Abatimento por devolução');"
gui_sql "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (8601, 8301);"
gui_sql "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_BOLETIM_OCORRENCIA_DEV) VALUES (8602, 9104, 8663, 8601);"
gui_sql "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_TITULO_RECEBER, TIPO_LIBERACAO, VALOR) VALUES (8611, 21, 8301, 9104, 'C', 25);"
gui_sql "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_TITULO_RECEBER, TIPO_LIBERACAO, VALOR) VALUES (8612, 21, 8301, 9104, 'D', 5);"
gui_titulo_receber_editor 21541/1
gui_wait '^widget .* name=b_exportar window=F_Titulo_Receber_Novo ' 10
gui_line '^widget .* name=b_reabertura ' >/dev/null && gui_fail "the reopening button shows on the list"
gui_click '^tab bar=PageControl1 .* text=Comiss.o '
gui_wait '^grid name=grdComissao rows=2 ' 20
gui_settle
# The entries in their order; then the grid scrolled to its last columns.
[ "$(gui_cell grdComissao 0 0)|$(gui_cell grdComissao 1 0)" = "8611|8612" ] || gui_fail "the entries are not listed in their order"
gui_click_cell grdComissao 0 0
gui_key End
col() { gui_line "^header grid=grdComissao col=[0-9]+ caption=$1 " | sed -E 's/.* col=([0-9]+) .*/\1/'; }
for titulo in Tipo_Comissão Descrição_Tipo_Comissão Cód._Instrução Descrição_Instrução; do
  gui_wait "^header grid=grdComissao col=[0-9]+ caption=$titulo " 10
done
linha() {
  local r=$1 out='' c
  for c in Tipo_Comissão Descrição_Tipo_Comissão Cód._Instrução Descrição_Instrução; do
    out+="$(gui_cell grdComissao "$r" "$(col "$c")")|"
  done
  echo "$out"
}
[ "$(linha 0)" = "8607|Marchand|-|-|" ] || gui_fail "the credited entry reads $(linha 0)"
[ "$(linha 1)" = "8607|Marchand|8663|Abatimento_por_devolução|" ] || gui_fail "the entry taken back reads $(linha 1)"
gui_titulo_receber_sai
