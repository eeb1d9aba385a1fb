# Keys typed in an open drop-down or calendar act there: F9 does not search, Esc closes only the
# pop-up.
# The pending list holds the demo's 7001 and 7005.
gui_workspace
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=2 '

gui_click '^widget .* name=ComboPeriodo '
gui_wait '^popup '
gui_key F9
gui_sync
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=2 '
gui_key Escape
gui_gone '^popup '
gui_sync
gui_wait '^window class=TF_Faturamento .*active=1'

# The calendar of the billing day.
gui_click_arrow '^widget .* name=AdrockDateTimeEdit3_new '
gui_wait '^popup '
gui_key Escape
gui_gone '^popup '
gui_sync
gui_wait '^window class=TF_Faturamento .*active=1'
kill -0 "$GUI_HOST_PID" || gui_fail "host died"
