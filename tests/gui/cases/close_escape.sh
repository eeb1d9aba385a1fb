# Esc on the workspace closes it and ends the host with status 0.
gui_workspace
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
