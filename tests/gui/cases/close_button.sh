# The window manager's close button ends the host with status 0.
gui_workspace
gui_settle
gui_close_window '^window class=TF_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
