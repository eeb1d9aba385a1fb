# Keys typed in a message box act in the box: Enter presses its default button, F9 and Esc do not
# reach the workspace behind it.
# The pending list holds the demo's 7001 and 7005.
gui_workspace
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=2 '

gui_click '^widget .* name=btn_Fechar '
gui_wait '^window class=QMessageBox .* active=1'
# F9 would search again (clearing the ticks) or open a second box.
gui_key F9
gui_sync
[ "$(grep -c '^window class=QMessageBox' "$GUI_PROBE")" = 1 ] || gui_fail "F9 in a box opened another box"
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=2 '
# Esc answers No and leaves the workspace open.
gui_key Escape
gui_gone '^window class=QMessageBox'
gui_wait '^window class=TF_Faturamento .*active=1'
gui_wait '^widget .* name=DBTXT_Fechamento .* text=- '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=2 '

# Enter presses the default button (Sim): the day closes.
gui_click '^widget .* name=btn_Fechar '
gui_wait '^window class=QMessageBox .* active=1'
gui_key Return
gui_gone '^window class=QMessageBox'
gui_wait '^widget .* name=DBTXT_Fechamento .* text=[^-]'
gui_wait '^window class=TF_Faturamento .*active=1'
kill -0 "$GUI_HOST_PID" || gui_fail "host died"
