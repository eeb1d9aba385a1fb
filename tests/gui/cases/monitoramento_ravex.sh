# The demo's Palmas branch (company 3) hands its billed trips to Ravex: "Monitoramento" on its
# authorised load list 7801 opens the workspace without "Resolve", "Envia" sends the billed trip,
# its delivery, its invoice and the invoice's items ("Notas Fiscal Concluída") with every id stored,
# "Cancela" (Yes) cancels the trip and clears them; Esc closes the workspace and billing is active
# again.
gui_demo
sed -i 's/^\[connection\]$/[connection]\ndefault_company=3/' "$GUI_DIR/novra.ini"
gui_monitoramento_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# The authorised load lists only: the branch's 7801.
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=cbPendentes '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=0 ' 30
gui_settle
gui_romaneio_tick 7801
gui_wait '^widget .* name=b_Monitoramento .* enabled=1' 10
gui_click '^widget .* name=b_Monitoramento '
gui_wait '^window class=TF_IntegracaoMonitoramentoViagens .*active=1' 20
gui_fits TF_IntegracaoMonitoramentoViagens
gui_wait '^widget .* name=txtRomaneio window=F_IntegracaoMonitoramentoViagens text=7801 ' 10
gui_wait '^widget .* name=txtPlaca window=F_IntegracaoMonitoramentoViagens text=RHX2B47 ' 10

gui_click '^widget .* name=btn_Envia window=F_IntegracaoMonitoramentoViagens '
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Notas_Fiscal_Concluída ' 30
gui_wait '^widget .* name=btn_Envia window=F_IntegracaoMonitoramentoViagens .* enabled=1' 10
[ "$(gui_sql "SELECT CASE WHEN R.ID_VIAGEM_MONITORAMENTO IS NOT NULL AND P.ID_ENTREGA_MONITORAMENTO IS NOT NULL AND N.ID_INTEGRACAO_MONITORAMENTO IS NOT NULL THEN 'sim' ELSE 'nao' END FROM NOVRA_VEN.ROMANEIO R JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO JOIN NOVRA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = 9881 WHERE R.SEQUENCIAL_ROMANEIO = 7801;")" = sim ] \
  || gui_fail "the ids Ravex returned were not stored"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 9881 AND ID_INTEGRACAO_MONITORAMENTO IS NOT NULL;")" = 2 ] \
  || gui_fail "the items' ids were not stored"

gui_click '^widget .* name=btnCancela window=F_IntegracaoMonitoramentoViagens '
gui_answer '&(Yes|Sim)'
gui_wait '^widget .* name=memoRetorno window=F_IntegracaoMonitoramentoViagens text=Viagem_Faturada_cancelada_com_sucesso ' 30
gui_wait '^widget .* name=btn_Envia window=F_IntegracaoMonitoramentoViagens .* enabled=1' 10
[ "$(gui_sql "SELECT NVL(ID_VIAGEM_MONITORAMENTO, '-') FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7801;")" = - ] \
  && [ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 9881 AND ID_INTEGRACAO_MONITORAMENTO IS NOT NULL;")" = 0 ] \
  || gui_fail "the cancellation left ids behind"

gui_key Escape
gui_gone '^window class=TF_IntegracaoMonitoramentoViagens ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
