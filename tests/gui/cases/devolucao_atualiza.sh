# The return screen for order 8001 of the demo, kind "Refaturamento": the wizard's reason page
# goes on to "&Atualiza Pedido Devolvido"; No to its question writes nothing, Yes records the
# return and its "Processamento Concluído!" box (a second box, right after the question) closes
# with OK, back on the wizard with the button off. Cancelling the wizard then leaves no return.
answer() {
  gui_wait '^window class=QMessageBox .*active=1' 20
  gui_click "^widget class=QPushButton .* window=QMessageBox text=$1 "
  gui_gone '^window class=QMessageBox ' 20
}
# A radio button takes a click on its circle or caption only, at its left end.
marca() {
  local line x y w
  line=$(gui_line "$1") || gui_fail "nothing matches /$1/"
  x=$(echo "$line" | sed -E 's/.* x=(-?[0-9]+) .*/\1/')
  y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
  w=$(echo "$line" | sed -E 's/.* w=([0-9]+).*/\1/')
  gui_click_at $((x - w / 2 + 8)) "$y"
}
gui_demo
gui_sql "INSERT INTO \"NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA\" (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (99071, 'Avaria no transporte', 1);"
antes=$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")
gui_host --devolucao 8001
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 30
gui_settle
marca '^widget .* window=F_DevolucaoMercadoria text=Refaturamento '
gui_click '^widget .* name=B_Assistente '
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 30
gui_wait '^focus .* name=CurrencyEdit1 ' 20
gui_key 9 9 0 7 1 Return
gui_wait '^widget .* name=Label16 .*text=Avaria_no_transporte ' 20
gui_click '^widget .* name=Avancar6 '
gui_wait '^widget .* name=B_GerarPedido ' 20

# No: nothing is written and the button stays on.
gui_click '^widget .* name=B_GerarPedido '
answer '&(No|Não)'
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")" = "$antes" ] || gui_fail "No recorded a return"

# Yes: the return is recorded and the box that says so closes, and the
# button is off then (a second press asks nothing).
gui_click '^widget .* name=B_GerarPedido '
gui_wait '^window class=QMessageBox .*title=Confirma.*active=1' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^window class=QMessageBox .*title=Informa.*active=1' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
gui_gone '^window class=QMessageBox ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_click '^widget .* name=B_GerarPedido '
sleep 1
gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "the return could be recorded twice"

gui_click '^widget .* name=Cancelar0 '
answer '&(Yes|Sim)'
gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")" = "$antes" ] || gui_fail "a cancelled wizard left a return behind"
gui_close_window '^window .* name=F_DevolucaoMercadoria '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
