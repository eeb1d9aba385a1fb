# A click on a column header sorts the grid by it; a second click reverses. The demo's load lists
# past loading (the pending ones off): 7002, 7003, 7004, 7006, 7007 and 7008, whose plates
# RGA2C33, MXP9D12, OLK7E45, QKT4B21, SAB8G90 and NJX5F67 sort 7003, 7008, 7004, 7006, 7002, 7007.
gui_workspace
for box in cbPendentes cbAptosFaturar cbFaturados cbAutorizados; do
  gui_click "^widget .* name=$box "
done
gui_wait '^grid name=cxGrid1DBTableView1 rows=6 '
gui_click '^header grid=cxGrid1DBTableView1 col=1 '
gui_wait '^grid name=cxGrid1DBTableView1 rows=6 checked=0 sort=1:asc first=7002;7003;7004;7006;7007;7008$'
gui_click '^header grid=cxGrid1DBTableView1 col=1 '
gui_wait '^grid name=cxGrid1DBTableView1 rows=6 checked=0 sort=1:desc first=7008;7007;7006;7004;7003;7002$'
gui_click '^header grid=cxGrid1DBTableView1 col=5 '
gui_wait '^grid name=cxGrid1DBTableView1 rows=6 checked=0 sort=5:asc first=7003;7008;7004;7006;7002;7007$'
