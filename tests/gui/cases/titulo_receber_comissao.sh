# The demo's order 8006 (client 1003) billed in note 21543 with its open title 9106 "21543/1",
# on which its agent 21 (commission type 8607 "Marchand") has a credited commission (8611) and
# one a return of the order takes back (8612) (server/demo/99_comissao_titulo_s33ucom.sql).
# The returns clerk returns 8006 by "Instruções": the wizard's "&Instrução" lists 21543/1 alone,
# code 1 typed shows "Conceder abatimento", the title added and confirmed, "&Concluir". Then the
# receivable titles list keeps its "&Reabertura" hidden (only "E&xportar" of its own buttons
# shows), and 21543/1 opened with "&Altera": its "Comissão" tab lists the two entries with the
# agent's commission type and its description, and for the entry taken back the instruction the
# return gave the title, code and description; the credited entry shows none.
gui_demo

GUI_STEP=devolucao
gui_host --devolucao 8006
gui_return_by_instructions 21543/1
gui_return_screen_closed

GUI_STEP=comissao
gui_titulo_receber_editor 21543/1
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
[ "$(linha 1)" = "8607|Marchand|1|Conceder_abatimento|" ] || gui_fail "the entry taken back reads $(linha 1)"
gui_titulo_receber_sai
