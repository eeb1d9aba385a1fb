# "Excel" of the eDoc workspace's load-list tab: the listed notes written to the spreadsheet the
# file dialog names, the box closed, then Esc back to the billing workspace.
close_boxes() {  # OK on every box the opening shows, until the eDoc window has the focus
  for _ in 1 2 3 4 5; do
    if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then return 0; fi
    gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
    if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
      gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
      gui_gone '^window class=QMessageBox .*active=1' 10 || true
    fi
  done
  gui_wait '^window class=TF_eDoc .*active=1' 10
}
ARQUIVO=$GUI_DIR/romaneio.xlsx
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed and authorised load lists only (7003, 7004): the pending ones off.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=[1-9][0-9]* checked=0 ' 30
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=([1-9][0-9]*) checked=\1 '
gui_click '^widget .* name=b_eDoc '
close_boxes
gui_wait '^widget .* name=btnExportaRomaneioExcel window=F_eDoc '
ROWS=$(gui_line '^grid name=TcxGridDBTableView rows=' | sed -E 's/.* rows=([0-9]+) .*/\1/')
[ "${ROWS:-0}" -gt 0 ] || gui_fail "the load-list tab lists no notes"

gui_click '^widget .* name=btnExportaRomaneioExcel window=F_eDoc '
gui_wait '^window class=QFileDialog .*active=1' 20
gui_wait '^focus .* window=QFileDialog'
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_key Return
gui_wait '^window class=QMessageBox .*title=Informação .*active=1' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=(QMessageBox|QFileDialog) '
gui_wait '^window class=TF_eDoc .*active=1'
[ -s "$ARQUIVO" ] || gui_fail "no spreadsheet was written"
# One title row and one row per listed note.
LINHAS=$(unzip -p "$ARQUIVO" xl/worksheets/sheet1.xml | grep -o '<row ' | wc -l)
[ "$LINHAS" = $((ROWS + 1)) ] || gui_fail "the spreadsheet has $LINHAS rows for $ROWS notes"

gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
