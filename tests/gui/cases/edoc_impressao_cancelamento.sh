# Cancelling printed invoices without NF-e on the eDoc workspace: the demo company set to print
# its own invoices, load list 7004's note printed on its form. "Integral" asks, "Cancelamento"
# takes the justification and the note is cancelled in the database; Esc closes the workspace.
gui_demo
# The company's setting, which no screen of billing sets.
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1;"
situacoes() { gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9006 AND SITUACAO = '$1';"; }
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Authorised load lists only (7004, 7007, 7008): the pending ones off; 7004 ticked.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 checked=0 ' 30
gui_settle
gui_romaneio_tick 7004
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

# "Integral", Yes, the justification, the note cancelled.
gui_click '^widget .* name=BtnCancelaIntegral window=F_eDoc '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(Yes|Sim|Sí) '
gui_gone '^window class=QMessageBox ' 10
gui_wait '^window class=TF_eDocCancelamento .*active=1' 15
gui_click '^widget .* name=MemoJustificativaCancelamento '
xdotool type --delay 20 "formulario impresso com erro"
gui_click '^widget .* name=SpeedButton3 window=F_eDocCancelamento '
gui_gone '^window class=TF_eDocCancelamento ' 15
ok=
for _ in $(seq 1 60); do
  if [ "$(situacoes C)" = 1 ]; then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || gui_fail "the printed note was not cancelled"
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
