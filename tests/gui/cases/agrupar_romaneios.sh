# "&Agrupar" on the demo's authorised load list 7008 (carried without an MDF-e of the company):
# the question is answered Yes, "Agrupar Romaneios" lists it, its own "&Agrupar" asks again and
# merges (one load list: its own master) and the screen closes back on the workspace; a second
# time "&Cancelar" closes it.
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# The authorised load lists only (7004, 7007, 7008); 7008 ticked.
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 checked=0 ' 30
gui_settle
gui_romaneio_tick 7008
gui_click '^widget .* name=b_Agrupar '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^window class=TF_Faturamento_Agrupar_Romaneios .*active=1' 20
gui_wait '^grid name=viewRomaneio rows=1 ' 20
gui_click '^widget .* name=B_Grava window=F_Faturamento_Agrupar_Romaneios '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_gone '^window class=TF_Faturamento_Agrupar_Romaneios ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7008;")" = 1 ] || gui_fail "load list 7008 lost by its own merge"
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 ' 20
gui_settle
gui_romaneio_tick 7008
gui_click '^widget .* name=b_Agrupar '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^window class=TF_Faturamento_Agrupar_Romaneios .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento_Agrupar_Romaneios '
gui_gone '^window class=TF_Faturamento_Agrupar_Romaneios ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
