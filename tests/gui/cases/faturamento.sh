# "&Faturar" on the demo's load list 7002 ("Apto a Faturar"): the customer check shows its
# result (both clients answered from the registry's cache, Central's added here) and is closed with Esc, the billing is
# confirmed, its two notes, titles and MDF-e record are generated, the success box is closed by
# OK, and the workspace lists 7002 as billed.
gui_demo
# The registry's answer for Supermercado Central an hour ago (São Jorge's is the demo's own).
gui_sql "INSERT INTO NOVRA.CACHE_CADASTRO (CNPJ, UF, XML, DATA)
         SELECT '60.701.190/0001-04', 'TO', REPLACE(XML, '04252011000110', '60701190000104'), DATA
           FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = '04.252.011/0001-10';"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbAptosFaturar '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=0 ' 30
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=1 ' 20
gui_click '^widget .* name=b_faturar '
# The customer check's window, then the confirmation.
gui_wait '^(window class=QMessageBox .*active=1|modal title=Consulta_Cliente_Sefaz visible=1)' 30
if gui_line '^modal title=Consulta_Cliente_Sefaz visible=1' >/dev/null 2>&1; then
  gui_sync 30
  gui_settle 30  # the check has written its lines
  gui_key Escape
  gui_gone '^modal title=Consulta_Cliente_Sefaz ' 20
fi
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
# The billing runs; its end is the box with OK only.
gui_gone '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 60
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002;")" = 2 ] || gui_fail "the notes of 7002 were not generated"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 7002 AND SITUACAO = 'F';")" = 2 ] || gui_fail "the orders are not billed"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7002;")" = 1 ] || gui_fail "no MDF-e record"
gui_wait '^window class=TF_Faturamento .*active=1' 20
# Billed: gone from "Aptos a Faturar", listed under "Faturados" beside the demo's 7003 and 7006.
gui_wait '^grid name=cxGrid1DBTableView1 rows=0 ' 20
gui_click '^widget .* name=cbFaturados '
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 ' 20
gui_wait '^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=7002 ' 10
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
