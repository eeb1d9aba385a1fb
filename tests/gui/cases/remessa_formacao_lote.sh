# "Remessa Formação Lote" of "Detalhes Romaneio" (the load list's orders marked for export
# batches): on its tab "Inclui Remessa Formação Lote" opens the dialog, whose "&Ok"
# without a batch note is refused with a box, "&Cancelar" closes it; opened again, Esc closes it;
# Esc closes the detail form back on the workspace.
refused() {
  gui_wait '^window class=QMessageBox .*active=1' 20
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
  gui_gone '^window class=QMessageBox ' 20
  gui_wait '^window class=TF_FaturamentoRemessaFormacaoLote .*active=1' 20
}
gui_demo
gui_sql "UPDATE \"NOVRA_VEN.CATEGORIA_PEDIDO\" SET VENDA_EXPORTACAO_LOTE = 1;"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30

# The hand-loaded pending load list 7005, beside 7001, opened by a double click.
gui_romaneio_detail 7005
gui_wait '^tab bar=PageControl1 .* text=Remessa_Formação_Lote ' 20
gui_settle 30  # the form has loaded its pages
gui_click '^tab bar=PageControl1 .* text=Remessa_Formação_Lote '
gui_wait '^widget .* name=btnIncluiRemessaFormacaoLote ' 20

gui_click '^widget .* name=btnIncluiRemessaFormacaoLote '
gui_wait '^window class=TF_FaturamentoRemessaFormacaoLote .*active=1' 20
gui_wait '^widget .* name=btnOk window=F_FaturamentoRemessaFormacaoLote ' 20
gui_click '^widget .* name=btnOk window=F_FaturamentoRemessaFormacaoLote '
refused
gui_click '^widget .* name=btnCancelar window=F_FaturamentoRemessaFormacaoLote '
gui_gone '^window class=TF_FaturamentoRemessaFormacaoLote ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_click '^widget .* name=btnIncluiRemessaFormacaoLote '
gui_wait '^window class=TF_FaturamentoRemessaFormacaoLote .*active=1' 20
gui_wait '^widget .* name=edtPedido window=F_FaturamentoRemessaFormacaoLote ' 20
gui_key Escape
gui_gone '^window class=TF_FaturamentoRemessaFormacaoLote ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=(QMessageBox|TF_Faturamento_Detalhe_Romaneio) ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
kill -0 "$GUI_HOST_PID" || gui_fail "host died"

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
