# The demo's load list 7007 through Pathfind's whole release: "Monitoramento" opens the workspace
# on it, "Cancela" (Yes) reverts its release, "Envia" confirms the loading and asks for the release
# (the highlight line telling to use "Resolve"), "Resolve" finds it done ("Processo de Liberação de
# Viagem Concluído"); Esc closes the workspace and billing is active again.
gui_demo
gui_monitoramento_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 checked=0 ' 30
gui_settle
gui_romaneio_tick 7007
gui_wait '^widget .* name=b_Monitoramento .* enabled=1' 10
gui_click '^widget .* name=b_Monitoramento '
gui_wait '^window class=TF_IntegracaoMonitoramentoViagens .*active=1' 20
gui_wait '^widget .* name=txtRomaneio window=F_IntegracaoMonitoramentoViagens text=7007 ' 10

gui_click '^widget .* name=btnCancela window=F_IntegracaoMonitoramentoViagens '
gui_answer '&(Yes|Sim)'
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Liberação_de_Viagem_Cancelada ' 30
gui_wait '^widget .* name=btn_Envia window=F_IntegracaoMonitoramentoViagens .* enabled=1' 10

gui_click '^widget .* name=btn_Envia window=F_IntegracaoMonitoramentoViagens '
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Liberação_de_Viagem_enviada,_utilize_o_botão_Resolve_para_verificar_se_a_Viagem_foi_Liberada_pelo_sistema_de_monitoramento ' 30
gui_wait '^widget .* name=btnCorrige window=F_IntegracaoMonitoramentoViagens .* enabled=1' 10
[ "$(gui_sql "SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7007;")" = 2 ] \
  || gui_fail "the load list's monitoring state did not follow the release request"

gui_click '^widget .* name=btnCorrige window=F_IntegracaoMonitoramentoViagens '
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Processo_de_Liberação_de_Viagem_Concluído ' 30
gui_wait '^widget .* name=btnCorrige window=F_IntegracaoMonitoramentoViagens .* enabled=1' 10
[ "$(gui_sql "SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7007;")" = 3 ] \
  || gui_fail "the load list's monitoring state did not follow the release"

gui_key Escape
gui_gone '^window class=TF_IntegracaoMonitoramentoViagens ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
