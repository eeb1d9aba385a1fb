# A start-up error is shown in a box, with the technical text behind the details button; OK ends
# the host with status 1.
gui_settings
rm -f "$GUI_DIR/novra.ini"
gui_host
gui_wait '^window class=QMessageBox .* active=1' 20
gui_wait '^widget class=QPushButton .* window=QMessageBox text=(Show_Details...|Mostrar_detalhes...|.*[Dd]etalhes.*) '
gui_key Return
gui_exit 15
[ "$GUI_RC" = 1 ] || gui_fail "host ended with status $GUI_RC"
grep -q "novra.ini" "$GUI_DIR/host.err" || gui_fail "the error is not on stderr too"
