# The workspace fits a 1366 x 768 screen and opens on it, also without a window manager.
gui_workspace
line=$(gui_line '^window class=TF_Faturamento ')
value() { echo "$line" | sed -E "s/.* $1=(-?[0-9]+).*/\\1/"; }
[ "$(value minw)" -le 1366 ] && [ "$(value minh)" -le 768 ] || gui_fail "needs at least $(value minw) x $(value minh)"
[ "$(value left)" -ge 0 ] && [ "$(value top)" -ge 0 ] && [ "$(value right)" -le 1366 ] && [ "$(value bottom)" -le 768 ] \
  || gui_fail "window off screen: $line"
