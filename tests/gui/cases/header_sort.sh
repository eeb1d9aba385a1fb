# A click on a column header sorts the grid by it; a second click reverses.
gui_workspace
for box in cbAptosFaturar cbFaturados cbAutorizados; do
  gui_click "^widget .* name=$box "
done
gui_wait '^grid name=cxGrid1DBTableView1 rows=4 '
gui_click '^header grid=cxGrid1DBTableView1 col=1 '
gui_wait '^grid name=cxGrid1DBTableView1 rows=4 checked=0 sort=1:asc first=7001;7002;7003;7004$'
gui_click '^header grid=cxGrid1DBTableView1 col=1 '
gui_wait '^grid name=cxGrid1DBTableView1 rows=4 checked=0 sort=1:desc first=7004;7003;7002;7001$'
gui_click '^header grid=cxGrid1DBTableView1 col=5 '
gui_wait '^grid name=cxGrid1DBTableView1 rows=4 checked=0 sort=5:asc first=7003;7004;7001;7002$'
