# The trip tab's "Observações" of the eDoc workspace opened from billing on the authorised load
# list 7008, whose note travels under CT-e 1511 of trip 9602, still in entry: the CT-e ticked, the
# dialog shows the CT-e's own general observations, text typed at their end is saved by Grava into
# that CT-e (the note of the load list keeps its own), and opening the dialog again reads it back;
# Sair closes it, Esc the workspace, Sair the host.
gui_demo
gui_edoc_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# The authorised load lists only (7004, 7007, 7008); 7008 ticked.
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 checked=0 ' 30
gui_settle
gui_romaneio_tick 7008
gui_click '^widget .* name=b_eDoc '
gui_edoc_wait

# The trip tab of the load list, with its one CT-e, ticked.
gui_wait '^tab bar=PageControl1 .* text=Viagem ' 10
gui_click '^tab bar=PageControl1 .* text=Viagem '
gui_wait '^grid name=[A-Za-z]* rows=1 checked=[01] .*first=9602' 20
gui_wait '^widget .* name=btnObservacoesViagem window=F_eDoc ' 10
if ! gui_line '^grid name=[A-Za-z]* rows=1 checked=1 .*first=9602' >/dev/null 2>&1; then
  read -r hx hy < <(gui_xy '^header grid=TcxGridDBTableView col=0 ')
  xdotool mousemove "$hx" $((hy + 24)) click 1
  gui_wait '^grid name=[A-Za-z]* rows=1 checked=1 .*first=9602' 10
fi

# "Observações": the CT-e's own text, added to at its end and saved.
gui_click '^widget .* name=btnObservacoesViagem window=F_eDoc '
gui_wait '^window class=TF_eDocObservacao .*active=1' 15
gui_fits TF_eDocObservacao
gui_wait '^widget .* name=DBMemo1 window=F_eDocObservacao text=Carga_refrigerada ' 10
gui_click '^widget .* name=DBMemo1 window=F_eDocObservacao '
gui_key ctrl+End
xdotool type --delay 30 " - descarregar na doca 3"
gui_wait '^widget .* name=DBMemo1 window=F_eDocObservacao text=Carga_refrigerada_-_descarregar_na_doca_3 ' 10
gui_click '^widget .* name=B_Grava window=F_eDocObservacao '
gui_gone '^window class=TF_eDocObservacao ' 15
gui_line '^window class=QMessageBox ' >/dev/null 2>&1 && gui_fail "saving the observations showed a message box"
[ "$(gui_sql "SELECT OBSERVACOES_GERAIS FROM NOVRA_FIS.CTE WHERE ID_CTE = 9502;")" = "Carga refrigerada - descarregar na doca 3" ] ||
  gui_fail "the CT-e's observations were not saved"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE OBSERVACOES_CORPO LIKE '%doca 3%';")" = 0 ] ||
  gui_fail "the CT-e's observations were written into a note"

# Opened again, the dialog reads the CT-e's saved text; Sair closes it.
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnObservacoesViagem window=F_eDoc '
gui_wait '^window class=TF_eDocObservacao .*active=1' 15
gui_wait '^widget .* name=DBMemo1 window=F_eDocObservacao text=Carga_refrigerada_-_descarregar_na_doca_3 ' 10
gui_click '^widget .* name=B_Sair window=F_eDocObservacao '
gui_gone '^window class=TF_eDocObservacao ' 15

gui_edoc_leave_billing
