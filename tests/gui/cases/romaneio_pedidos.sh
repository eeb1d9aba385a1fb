# "Pe&didos" on the demo's load list 7002: "Detalhe do Romaneio" lists its orders and Esc closes it
# back on the workspace; "Pe&didos" with nothing ticked is refused in a box, closed by OK.
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbAptosFaturar '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=0 ' 30
gui_click '^widget .* name=b_Pedidos '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 15
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=1 ' 20
gui_click '^widget .* name=b_Pedidos '
gui_wait '^window class=TF_Faturamento_Detalhe .*active=1' 20
gui_wait '^grid name=grdPedidoDBTableView1 rows=2 ' 20
gui_key Escape
gui_gone '^window class=TF_Faturamento_Detalhe ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
