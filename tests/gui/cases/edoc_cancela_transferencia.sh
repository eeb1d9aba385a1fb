# "Cancela" on the demo's authorised note 9004, whose order 8004 shipped its boxes by label
# reading, with the demo's document manager running: "Novo Faturamento", the demo's open order
# 8090 of the same client typed as the destination, "Transferir Expedição" opens
# "Exportação de Produtos Expedidos" with the boxes already moved and the form locked; its "&Sair",
# then "Transferência Concluída" closed; the dialog's "&Sair" brings the boxes back to the note's
# order and the note stays authorised.
gui_demo
caixas() { gui_sql "SELECT NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = $1 ORDER BY NUMERO_CAIXA" | paste -sd,; }
situacao() { gui_sql "SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = $1"; }
[ "$(caixas 80041)" = "70000001,70000002,70000003" ] || gui_fail "the demo's order 8004 does not hold its three boxes: $(caixas 80041)"
gui_edoc_simulator
gui_host
# The invoiced load list 7003 alone; on the eDoc workspace its authorised note 9004 (number 21541,
# order 8004, whose boxes were read by label) alone ticked.
gui_edoc_from_billing cbPendentes cbFaturados
ED=TcxGridDBTableView
gui_wait "^cell grid=$ED row=[0-9]+ col=5 text=21541 " 20
gui_settle
gui_click '^widget .* name=b_DesmarcarTodos window=F_eDoc '
gui_wait "^grid name=$ED rows=[0-9]+ checked=0 " 10
gui_click_cell $ED "$(gui_row_of $ED 5 21541)" 0
gui_wait "^grid name=$ED rows=[0-9]+ checked=1 " 10
[ "$(gui_cell $ED "$(gui_row_of $ED 5 21541)" 6)" = Autorizada ] || gui_fail "note 21541 is not shown authorised"

gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnCancela window=F_eDoc '
gui_answer '&?(Yes|Sim|Sí)'
gui_wait '^window class=TF_eDocCancelamento .*active=1' 15
gui_click '^widget .* name=rdbNovoFaturamento window=F_eDocCancelamento '
gui_wait '^widget .* name=btnTranferenciaExpedicao window=F_eDocCancelamento ' 10
gui_type edtPedidoDestino F_eDocCancelamento 8090
gui_click '^widget .* name=btnTranferenciaExpedicao window=F_eDocCancelamento '

# The transfer form: every box already on the destination, its fields closed to the user.
gui_wait '^window class=TF_ExportacaoProdutosExpedidos .*active=1' 20
[ "$(caixas 80901)" = "70000001,70000002,70000003" ] || gui_fail "the boxes were not moved on opening: $(caixas 80901)"
gui_click '^widget .* name=Edt_ItemOrigem window=F_ExportacaoProdutosExpedidos '
sleep 0.5
gui_line '^focus .* name=Edt_ItemOrigem ' >/dev/null && gui_fail "the transfer form is not locked"
gui_click '^widget .* name=B_Sair window=F_ExportacaoProdutosExpedidos '
gui_gone '^window class=TF_ExportacaoProdutosExpedidos ' 10
gui_wait '^window class=QMessageBox .*active=1' 10
gui_line '^message text=Transferência_Concluída' >/dev/null || gui_fail "no \"Transferência Concluída\""
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10

# "&Sair" of the dialog: the boxes come back, nothing is cancelled.
gui_wait '^window class=TF_eDocCancelamento .*active=1' 10
gui_click '^widget .* name=B_Sair window=F_eDocCancelamento '
gui_gone '^window class=TF_eDocCancelamento ' 15
[ "$(caixas 80041)" = "70000001,70000002,70000003" ] || gui_fail "the boxes did not come back: $(caixas 80041)"
[ -z "$(caixas 80901)" ] || gui_fail "boxes left on the destination: $(caixas 80901)"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA")" = 0 ] || gui_fail "the transfer records were not cancelled"
[ "$(situacao 9004)" = A ] || gui_fail "leaving the dialog changed note 9004: $(situacao 9004)"
gui_edoc_leave_billing
