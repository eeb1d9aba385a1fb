# The return of order 8001 of the demo as "Refaturamento" up to its re-billing order: the return
# recorded (below), "&Gerar Pedido" opens the order entry; the agent and the client are keyed in, and the
# client's other order of today brings "Já existe pedido para este Cliente nesta mesma data!" once:
# Yes closes it for good and the entry goes on. Esc leaves the unsaved order, back on the wizard,
# whose "&Cancelar" leaves nothing behind.
gui_demo
devolucoes=$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")
novos=$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\";")
gui_host --devolucao 8001
gui_return_wizard Refaturamento
# "A&tualiza Pedido Devolvido": No writes nothing; Yes records the return, and its
# "Processamento Concluído!" box (a second box, right after the question) closes with OK; the
# button is off then (a second press asks nothing).
gui_click '^widget .* name=B_GerarPedido '
gui_answer '&(No|Não)'
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_return_update
gui_wait '^widget .* name=B_GerarPedido .* enabled=0( |$)' 10
gui_click '^widget .* name=B_GerarPedido '
gui_sync
gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "the return could be recorded twice"
gui_click '^widget .* name=SpeedButton2 '
gui_wait '^widget .* name=b_Pedido ' 20

# The re-billing order.
gui_click '^widget .* name=b_Pedido '
gui_wait '^window class=TF_DevolucaoDigitacaoPedido .*active=1' 30
gui_wait "^widget .* name=DBEdit7 window=F_DevolucaoDigitacaoPedido " 20
gui_return_field DBEdit7 1
gui_return_field DBEdit1 2101
gui_return_field DBEdit4 1001
# Leaving the order unsaved: nothing of it stays, back on the wizard's order page.
gui_key Escape
gui_no_until_gone TF_DevolucaoDigitacaoPedido
gui_gone '^window class=TF_DevolucaoDigitacaoPedido ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_wait '^widget .* name=b_Pedido ' 20
gui_click '^widget .* name=Cancelar4 '
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\";")" = "$novos" ] || gui_fail "the unsaved re-billing order stayed"
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")" = "$devolucoes" ] || gui_fail "a cancelled wizard left a return behind"
gui_close_window '^window .* name=F_DevolucaoMercadoria '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
