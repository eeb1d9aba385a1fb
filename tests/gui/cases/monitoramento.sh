# "Monitoramento" on the demo's authorised load list 7007, whose Pathfind release is done: the
# workspace "Integração Monitoramento de Viagens" opens on it, "Cancela" confirmed with Yes reverts
# the release at the provider ("Liberação de Viagem Cancelada"), a second "Cancela" is refused by
# the state in red, Esc closes the workspace and billing is active again.
gui_demo
gui_monitoramento_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# The authorised load lists only (7004, 7007, 7008); 7007 ticked.
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 checked=0 ' 30
gui_settle
gui_romaneio_tick 7007
gui_wait '^widget .* name=b_Monitoramento .* enabled=1' 10
gui_click '^widget .* name=b_Monitoramento '
gui_wait '^window class=TF_IntegracaoMonitoramentoViagens .*active=1' 20
gui_fits TF_IntegracaoMonitoramentoViagens
gui_wait '^widget .* name=txtRomaneio window=F_IntegracaoMonitoramentoViagens text=7007 ' 10

gui_click '^widget .* name=btnCancela window=F_IntegracaoMonitoramentoViagens '
gui_answer '&(Yes|Sim)'
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Liberação_de_Viagem_Cancelada ' 30
gui_wait '^widget .* name=btnCancela window=F_IntegracaoMonitoramentoViagens .* enabled=1' 10
[ "$(gui_sql "SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7007;")" = 0 ] \
  || gui_fail "the load list's monitoring state did not follow the reversal"

# Reverted already: the state refuses a second cancellation.
gui_click '^widget .* name=btnCancela window=F_IntegracaoMonitoramentoViagens '
gui_answer '&(Yes|Sim)'
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Atenção_viagem_não_liberada! ' 20

gui_key Escape
gui_gone '^window class=TF_IntegracaoMonitoramentoViagens ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
