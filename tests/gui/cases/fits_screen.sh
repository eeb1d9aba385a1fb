# The workspace fits a 1366 x 768 screen and opens on it, also without a window manager.
gui_workspace
line=$(gui_line '^window class=TF_Faturamento ')
value() { echo "$line" | sed -E "s/.* $1=(-?[0-9]+).*/\\1/"; }
[ "$(value minw)" -le 1366 ] && [ "$(value minh)" -le 768 ] || gui_fail "needs at least $(value minw) x $(value minh)"
[ "$(value left)" -ge 0 ] && [ "$(value top)" -ge 0 ] && [ "$(value right)" -le 1366 ] && [ "$(value bottom)" -le 768 ] \
  || gui_fail "window off screen: $line"
# The dashboard, the first thing a clerk reads, and the load-list grid show their texts whole
# ("Processamento", "Contingências", who opened the day), and so does the MDFe page's grid.
gui_wait '^widget class=TDBText name=DBTXT_Processamento ' 30
gui_settle
gui_whole TF_Faturamento
gui_click '^tab bar=pgcPrincipal .* text=_?MDFe_? '
gui_wait '^grid name=grdMDFeDBTableView1 ' 30
gui_settle
gui_whole TF_Faturamento
