# "Cancela" on a note whose order shipped boxes by label reading, with the demo's document
# manager running: "Novo Faturamento", a destination order typed, "Transferir Expedição" opens
# "Exportação de Produtos Expedidos" with the boxes already moved and the form locked; its "&Sair",
# then "Transferência Concluída" closed; the dialog's "&Sair" brings the boxes back to the note's
# order and the notes stay authorised.
gui_demo
gui_sql "DELETE FROM \"NOVRA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO IN (7001, 7002, 7005);"
gui_sql "UPDATE \"NOVRA_NFE.NOTA_FISCAL\" SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (9004, 9005);"
# Note 9004's order 8004 shipped the demo's three weighed boxes of its item by label reading.
gui_sql "UPDATE \"NOVRA_VEN.ITEM_PEDIDO\" SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 80041;"
# The destination: an approved order of an older load list not shipped, with the same product.
gui_sql "INSERT INTO \"NOVRA_VEN.ROMANEIO\" (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, EXPEDIDO) VALUES (7090, 1, date('now', '-30 days'), 0);"
gui_sql "INSERT INTO \"NOVRA_VEN.PEDIDO\" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO)
         VALUES (8090, 4190, 7090, 1, 1001, date('now'), 'A');"
gui_sql "INSERT INTO \"NOVRA_VEN.ITEM_PEDIDO\" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (80901, 8090, 1, 18);"
caixas() { gui_sql "SELECT GROUP_CONCAT(NUMERO_CAIXA) FROM (SELECT NUMERO_CAIXA FROM \"NOVRA_VEN.ITEM_PEDIDO_LOTE\" WHERE SEQUENCIAL_ITEM_PEDIDO = $1 ORDER BY NUMERO_CAIXA);"; }
gui_edoc_simulator
gui_host
gui_edoc_from_billing cbFaturados cbAutorizados
gui_wait '^widget .* name=btnEnvia window=F_eDoc '
gui_click '^widget .* name=btnEnvia window=F_eDoc '
autorizadas() { gui_sql "SELECT COUNT(*) FROM \"NOVRA_NFE.NOTA_FISCAL\" WHERE ID_NOTA_FISCAL IN (9004, 9005) AND SITUACAO = '$1';"; }
ok=
for _ in $(seq 1 60); do
  if [ "$(autorizadas A)" = 2 ]; then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || gui_fail "the notes were not authorised"
sleep 2  # the flow ends (buttons enabled again) right after the last note is stored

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
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.CONTROLE_ETIQUETA\";")" = 0 ] || gui_fail "the transfer records were not cancelled"
[ "$(autorizadas A)" = 2 ] || gui_fail "leaving the dialog changed the notes"
gui_edoc_leave_billing
