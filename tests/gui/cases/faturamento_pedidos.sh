# Billing through the order consultation (configuration "P"): "&Faturar" on the demo's load list
# 7002 opens "Pedidos" with its two orders instead of billing; its own "&Faturar" asks, bills,
# ends with the OK box and closes the form back on the workspace.
gui_demo
gui_sql "UPDATE \"NOVRA.CONFIG_NOVRA\" SET FORMA_FATURAMENTO = 'P';"
# The registry's answer for Supermercado Central an hour ago (São Jorge's is the demo's own).
gui_sql "INSERT INTO \"NOVRA.CACHE_CADASTRO\" (CNPJ, UF, XML, DATA)
         SELECT '60.701.190/0001-04', 'TO', REPLACE(XML, '04252011000110', '60701190000104'), DATA
           FROM \"NOVRA.CACHE_CADASTRO\" WHERE CNPJ = '04.252.011/0001-10';"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbAptosFaturar '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=0 ' 30
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=1 ' 20
gui_click '^widget .* name=b_faturar '
gui_wait '^(window class=TF_Faturamento_Consulta_Pedidos .*active=1|modal title=Consulta_Cliente_Sefaz visible=1)' 30
if gui_line '^modal title=Consulta_Cliente_Sefaz visible=1' >/dev/null 2>&1; then
  gui_sync 30
  gui_settle 30  # the check has written its lines
  gui_key Escape
  gui_gone '^modal title=Consulta_Cliente_Sefaz ' 20
fi
gui_wait '^window class=TF_Faturamento_Consulta_Pedidos .*active=1' 30
gui_wait '^grid name=grdPedidosDBTableView1 rows=2 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_MAT.NOTA_SAIDA\" WHERE SEQUENCIAL_ROMANEIO = 7002;")" = 0 ] || gui_fail "billed before the consultation's button"
gui_click '^widget .* name=b_faturar window=F_Faturamento_Consulta_Pedidos '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_gone '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 60
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 20
gui_gone '^window class=TF_Faturamento_Consulta_Pedidos ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_MAT.NOTA_SAIDA\" WHERE SEQUENCIAL_ROMANEIO = 7002;")" = 2 ] || gui_fail "the notes of 7002 were not generated"
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
