# The demo's farm-supply store (company 2) hands its trips to Trafegus: "Monitoramento" on its
# authorised load list 7101 opens the workspace, "Envia" registers the truck, the driver, the
# assistant and the carrier at the provider, inserts the trip ("Viagem enviado com sucesso!") and
# makes it effective ("Viagem Efetivada com sucesso!"); Esc closes the workspace and billing is
# active again.
gui_demo
sed -i 's/^\[connection\]$/[connection]\ndefault_company=2/' "$GUI_DIR/novra.ini"
gui_monitoramento_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# The authorised load lists only: the store's 7101.
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=0 ' 30
gui_settle
gui_romaneio_tick 7101
gui_wait '^widget .* name=b_Monitoramento .* enabled=1' 10
gui_click '^widget .* name=b_Monitoramento '
gui_wait '^window class=TF_IntegracaoMonitoramentoViagens .*active=1' 20
gui_fits TF_IntegracaoMonitoramentoViagens
gui_wait '^widget .* name=txtRomaneio window=F_IntegracaoMonitoramentoViagens text=7101 ' 10
gui_wait '^widget .* name=txtPlaca window=F_IntegracaoMonitoramentoViagens text=QKA3F19 ' 10

gui_click '^widget .* name=btn_Envia window=F_IntegracaoMonitoramentoViagens '
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Viagem_Efetivada_com_sucesso! ' 30
gui_wait '^widget .* name=btn_Envia window=F_IntegracaoMonitoramentoViagens .* enabled=1' 10
# The insertion's green line came before the effective one: its row, and the trip's state.
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'InserirViagem Romaneio: 7101 INCLUSÃO' AND SITUACAO = 'Integração Concluida';")" = 1 ] \
  || gui_fail "the trip was not inserted"
[ "$(gui_sql "SELECT STATUS_MONITORAMENTO || ':' || NVL(ID_VIAGEM_TRAFEGUS, '-') FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7101;")" != "2:-" ] \
  && [ "$(gui_sql "SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7101;")" = 2 ] \
  || gui_fail "the load list's monitoring state did not follow the trip"

gui_key Escape
gui_gone '^window class=TF_IntegracaoMonitoramentoViagens ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
