# Printing without NF-e on the eDoc workspace: the demo company set to print its own invoices,
# load list 7006's notes in entry. The printing panel replaces the service panel; "Imprime" asks
# the first form's number in "Formulário de Confirmação", another number is refused in a box
# closed by OK, Esc closes the dialog and nothing is printed; Esc closes the workspace.
gui_demo
# The company's setting, which no screen of billing sets.
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1;"
situacoes() { gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9301, 9302) AND SITUACAO = '$1';"; }
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003, 7006): the pending ones off; 7006 ticked.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=0 ' 30
gui_settle
gui_romaneio_tick 7006
gui_click '^widget .* name=b_eDoc '
for _ in 1 2 3 4 5; do
  if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then break; fi
  gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
  if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
    gui_gone '^window class=QMessageBox .*active=1' 10 || true
  fi
done
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_wait '^widget .* name=btnImprimeNota window=F_eDoc '
gui_line '^widget .* name=pnlServico ' >/dev/null 2>&1 && gui_fail "the service panel is shown for a company without NF-e"
gui_click '^widget .* name=b_SelecionarTodos window=F_eDoc '
gui_wait '^grid name=TcxGridDBTableView rows=([1-9][0-9]*) checked=\1 ' 10

# "Imprime": the number of the first form (21544) is asked; 21543 is refused; Esc leaves.
gui_click '^widget .* name=btnImprimeNota window=F_eDoc '
gui_wait '^window class=TF_eDocValidaNumeroNota .*active=1' 15
gui_click '^widget .* name=Edit1 window=F_eDocValidaNumeroNota '
xdotool type --delay 30 "21543"
gui_click '^widget .* name=SpeedButton2 window=F_eDocValidaNumeroNota '
gui_wait '^window class=QMessageBox .*active=1' 10
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10
gui_wait '^window class=TF_eDocValidaNumeroNota .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDocValidaNumeroNota ' 10
gui_wait '^window class=TF_eDoc .*active=1' 10
[ "$(situacoes D)" = 2 ] || gui_fail "a cancelled number dialog changed the notes"

gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
