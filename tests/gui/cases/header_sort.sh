# A click on a column header sorts the grid by it; a second click reverses.
# Without the hand-loaded load list 7005, so the pending list holds 7001 alone.
gui_workspace_sql "DELETE FROM \"NOVRA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO = 7005;"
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
