# The "Transporte" tab of "Detalhes Romaneio" (its carrier issues MDF-e automatically): "Inclui
# Vale Pedagio" opens the toll-voucher dialog, whose empty save is refused with a box and which
# Esc closes; on "Pagamento Frete" the add button opens the payment dialog, whose empty save is
# refused with a box, whose component dialog opens from its page and closes with Esc, whose
# instalment dialog (paid "a Prazo") refuses an empty instalment and closes with Esc, and which
# "Sair" closes; Esc closes the detail form back on the workspace.
# A refusal box closed with OK, back on the dialog of class $1.
refused() {
  gui_wait '^window class=QMessageBox .*active=1' 20
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
  gui_gone '^window class=QMessageBox ' 20
  gui_wait "^window class=$1 .*active=1" 20
}
gui_demo
gui_sql "UPDATE \"NOVRA_VEN.TRANSPORTADORA\" SET MDFE_GERAR = 1, GERA_MDFE_AUTOMATICO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 1;"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30

# The hand-loaded pending load list 7005, beside 7001, opened by a double click.
gui_romaneio_detail 7005
gui_wait '^tab bar=PageControl1 .* text=Transporte ' 20
gui_settle 30  # the form has loaded its pages
gui_click '^tab bar=PageControl1 .* text=Transporte '
gui_wait '^widget .* name=btnInserirValePedagio ' 20

# Toll voucher.
gui_click '^widget .* name=btnInserirValePedagio '
gui_wait '^window class=TF_Faturamento_Detalhe_RomaneioValePedagio .*active=1' 20
gui_click '^widget .* name=B_Grava window=F_Faturamento_Detalhe_RomaneioValePedagio '
refused TF_Faturamento_Detalhe_RomaneioValePedagio
gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_RomaneioValePedagio
gui_gone '^window class=TF_Faturamento_Detalhe_RomaneioValePedagio ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

# Freight payment, with its component dialog.
gui_click '^tab bar=pgcTransporteFrete .* text=Pagamento_Frete '
gui_wait '^widget .* name=B_AddPagFrete ' 20
gui_click '^widget .* name=B_AddPagFrete '
gui_wait '^window class=TF_Faturamento_Detalhe_RomaneioPagamentoFrete .*active=1' 20
gui_click '^widget .* name=B_Grava window=F_Faturamento_Detalhe_RomaneioPagamentoFrete '
refused TF_Faturamento_Detalhe_RomaneioPagamentoFrete
gui_click '^widget .* name=B_AddComp window=F_Faturamento_Detalhe_RomaneioPagamentoFrete '
gui_wait '^window class=TF_Faturamento_Detalhe_RomaneioCompPagFrete .*active=1' 20
gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_RomaneioCompPagFrete
gui_gone '^window class=TF_Faturamento_Detalhe_RomaneioCompPagFrete ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_RomaneioPagamentoFrete .*active=1' 20
# Paid in instalments: the instalment page appears; its dialog refuses an empty instalment and
# Esc closes it.
gui_click '^widget .* name=cmbTipoPagamento '
gui_wait '^popup '
gui_key Down Down Return
gui_gone '^popup '
gui_wait '^tab bar=pgcDetalhes .* text=Informações_do_Pagamento_a_Prazo ' 20
gui_click '^tab bar=pgcDetalhes .* text=Informações_do_Pagamento_a_Prazo '
gui_wait '^widget .* name=B_AddParcela ' 20
gui_click '^widget .* name=B_AddParcela '
gui_wait '^window class=TF_Faturamento_Detalhe_RomaneioInfoPagPrazo .*active=1' 20
gui_click '^widget .* name=B_Grava window=F_Faturamento_Detalhe_RomaneioInfoPagPrazo '
refused TF_Faturamento_Detalhe_RomaneioInfoPagPrazo
gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_RomaneioInfoPagPrazo
gui_gone '^window class=TF_Faturamento_Detalhe_RomaneioInfoPagPrazo ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_RomaneioPagamentoFrete .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento_Detalhe_RomaneioPagamentoFrete '
gui_no_until_gone TF_Faturamento_Detalhe_RomaneioPagamentoFrete
gui_gone '^window class=TF_Faturamento_Detalhe_RomaneioPagamentoFrete ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=(QMessageBox|TF_Faturamento_Detalhe_Romaneio) ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
kill -0 "$GUI_HOST_PID" || gui_fail "host died"

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
