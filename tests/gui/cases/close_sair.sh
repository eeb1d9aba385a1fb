# "Sair" closes the workspace, ends the module session and the host, with status 0.
gui_workspace
gui_click '^widget .* name=B_Sair '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
