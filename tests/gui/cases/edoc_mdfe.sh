# The billing workspace's MDF-e tab: load list 7004 with its closed MDF-e is found and ticked,
# "e&Doc" opens the eDoc workspace on its MDF-e tab with the manifest listed, the page's "Encerra"
# and "Exporta XML" shown and its "Inserir Condutor" kept hidden; Esc closes it, back on billing,
# and Sair ends the host.
gui_demo
gui_edoc_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_wait '^tab bar=pgcPrincipal .* text=_?MDFe_? ' 20
gui_click '^tab bar=pgcPrincipal .* text=_?MDFe_? '
gui_wait '^widget .* name=cbSemMDFe ' 10
gui_click '^widget .* name=cbSemMDFe '
gui_click '^widget .* name=cbMDFeEmitidos '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=grdMDFeDBTableView1 rows=1 checked=0 ' 30
gui_click '^widget .* name=SpeedButton11 '
gui_wait '^grid name=grdMDFeDBTableView1 rows=1 checked=1 ' 10
gui_click '^widget .* name=b_eDocMDFe '
for _ in 1 2 3 4 5; do
  if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then break; fi
  gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
  if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
    gui_gone '^window class=QMessageBox .*active=1' 10 || true
  fi
done
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_wait '^grid name=cxGridDBTVMDFe rows=1 checked=1 ' 10
gui_line '^tab bar=PageControl1 .* text=MDFe ' >/dev/null || gui_fail "the MDF-e tab is not shown"
gui_wait '^widget .* name=btnEncerra window=F_eDoc ' 10
gui_line '^widget .* name=btnExportaXml window=F_eDoc ' >/dev/null || gui_fail "the MDF-e page shows no Exporta XML"
gui_line '^widget .* name=btnInserirCondutor ' >/dev/null && gui_fail "the MDF-e page shows Inserir Condutor"
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
