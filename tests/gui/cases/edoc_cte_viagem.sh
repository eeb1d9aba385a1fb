# The trip tab of the eDoc workspace opened from billing on load list 7003, whose notes travel
# under the authorised CT-e 1501 of trip 9601: the "Viagem" tab is offered with the CT-e; ticked,
# "Documentos" opens "Impressão de Documentos", "Visualiza" previews the service contract (a
# report model) and the trip's fuel orders, each preview closed by Sair, then "Processo
# Concluído!"; Sair closes the dialog. "Inutiliza" opens the CT-e voiding form with the company's
# own emitter filled; a range voided at the document manager is stored with its protocol and
# listed; Esc closes the form, Esc the workspace, Sair the host.
gui_demo
gui_edoc_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003, 7006): the pending ones off; 7003 ticked.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=0 ' 30
gui_settle
gui_romaneio_tick 7003
gui_click '^widget .* name=b_eDoc '
gui_edoc_wait

# The trip tab of the load list, with its one CT-e (authorised, so not ticked).
gui_wait '^tab bar=PageControl1 .* text=Viagem ' 10
gui_click '^tab bar=PageControl1 .* text=Viagem '
gui_wait '^grid name=[A-Za-z]* rows=1 checked=0 .*first=9601' 20
gui_wait '^widget .* name=btnDocumentos window=F_eDoc ' 10
gui_line '^widget .* name=btnComprovantes window=F_eDoc ' >/dev/null 2>&1 && gui_fail "the trip tab shows Comprovantes"
# "Selecionar Todos" ticks the load-list tab's notes; the CT-e is ticked in its own grid.
read -r hx hy < <(gui_xy '^header grid=TcxGridDBTableView col=0 ')
xdotool mousemove "$hx" $((hy + 24)) click 1
gui_wait '^grid name=[A-Za-z]* rows=1 checked=1 ' 10

# "Documentos": the contract and the fuel orders previewed.
gui_click '^widget .* name=btnDocumentos window=F_eDoc '
gui_wait '^window class=TF_eDocImpressaoDocumentos .*active=1' 20
gui_wait '^widget .* name=B_Visualiza window=F_eDocImpressaoDocumentos ' 10
gui_click '^widget .* name=B_Visualiza window=F_eDocImpressaoDocumentos '
# Each preview is its own X window: one closed is told from the next by its id.
fechadas=
for _ in 1 2 3 4; do
  janela=
  for _ in $(seq 1 120); do
    gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1 && break
    for id in $(xdotool search --onlyvisible --name '^Visualização$' 2>/dev/null); do
      case " $fechadas " in *" $id "*) ;; *) janela=$id ;; esac
    done
    [ -n "$janela" ] && break
    sleep 0.25
  done
  [ -n "$janela" ] || break
  gui_wait '^window class=TF_Preview .*active=1' 10
  gui_wait '^widget .* name=B_Sair window=F_Preview ' 10
  gui_click '^widget .* name=B_Sair window=F_Preview '
  for _ in $(seq 1 60); do
    xdotool search --onlyvisible --name '^Visualização$' 2>/dev/null | grep -qx "$janela" || break
    sleep 0.25
  done
  fechadas="$fechadas $janela"
done
[ "$(wc -w <<<"$fechadas")" = 2 ] || gui_fail "expected the contract and the fuel orders previewed, saw:$fechadas"
gui_wait '^window class=QMessageBox .*title=\.::_Aviso_::\. .*active=1' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10
gui_wait '^window class=TF_eDocImpressaoDocumentos .*active=1' 10
gui_click '^widget .* name=B_Sair window=F_eDocImpressaoDocumentos '
gui_gone '^window class=TF_eDocImpressaoDocumentos ' 10
gui_wait '^window class=TF_eDoc .*active=1' 15

# "Inutiliza" on the trip tab: the CT-e voiding form, the company's emitter filled.
gui_click '^widget .* name=btnInutiliza window=F_eDoc '
gui_wait '^window class=TF_Inutilizacao_CTe .*active=1' 15
gui_wait '^widget .* name=lblEmitente window=F_Inutilizacao_CTe text=Frigorífico_Boi_Dourado_Ltda ' 10
gui_click '^widget .* name=DBEdit1 window=F_Inutilizacao_CTe '
xdotool type --delay 30 "1"
gui_click '^widget .* name=DBEdit2 window=F_Inutilizacao_CTe '
xdotool type --delay 30 "1502"
gui_click '^widget .* name=DBEdit3 window=F_Inutilizacao_CTe '
xdotool type --delay 30 "1504"
gui_click '^widget .* name=DBEdit4 window=F_Inutilizacao_CTe '
xdotool type --delay 20 "numeracao pulada por falha no sistema"
gui_click '^widget .* name=B_Grava window=F_Inutilizacao_CTe '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(Yes|Sim|Sí) '
# The question is followed by the answer of the document manager, a box with OK alone.
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 30
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIS.CTE_INUTILIZACAO WHERE NUMERO_INICIAL = 1502 AND NUMERO_FINAL = 1504 AND SERIE = '1' AND ID_ENTIDADE_EMIT = 1101 AND CODIGO_EMPRESA = 1 AND NUMERO_PROTOCOLO LIKE '8%';")" = 1 ] ||
  gui_fail "the voided range was not stored with its protocol"
# The voided range listed in the form.
gui_wait '^grid name=TcxGridDBTableView rows=1 .*first=1502$' 10
gui_wait '^window class=TF_Inutilizacao_CTe .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_Inutilizacao_CTe ' 10

gui_edoc_leave_billing
