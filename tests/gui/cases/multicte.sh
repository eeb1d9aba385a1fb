# Billing's "&Multi CTe" on the demo's second company (its multi-CT-e integration on): its load
# list 7201 of yesterday, authorised with 51 NF-e, ticked, opens the "Multi CTe" workspace never sent ("Envia",
# "Aguardando Envio", "Resolve" and "Cancela" off); "&Localiza" reads it again; "Selecionar Todos"
# asks for the first 50 (No ticks all 51, Yes the first 50); Esc closes it, back on billing, and
# a second opening leaves by "&Sair".
open_multicte() {
  gui_romaneio_tick 7201
  gui_click '^widget .* name=b_MultiCTe window=F_Faturamento '
  gui_wait '^window class=TF_MultiCTe .*active=1' 20
  gui_wait '^grid name=cxGridNotasFiscaisView rows=51 checked=0 ' 15
  gui_settle
}
gui_demo
gui_host
gui_multicte_billing 7201
open_multicte
gui_wait '^widget .* name=lblRomaneio window=F_MultiCTe text=7201 '
gui_wait '^widget .* name=lblSituacaoCarga window=F_MultiCTe text=Aguardando_Envio '
gui_wait '^widget .* name=lblMDFeSituacao window=F_MultiCTe text=Não_Emitido '
gui_wait '^widget .* name=btnEnviarNFe window=F_MultiCTe text=Envia .* enabled=1'
gui_wait '^widget .* name=btnResolveNFe window=F_MultiCTe .* enabled=0'
gui_wait '^widget .* name=btnCancelaNFe window=F_MultiCTe .* enabled=0'
gui_fits TF_MultiCTe
gui_click '^widget .* name=B_Localiza window=F_MultiCTe '
gui_settle
gui_wait '^grid name=cxGridNotasFiscaisView rows=51 checked=0 ' 10
# More than 50 notes: the question; No ticks them all, Yes the first 50 (all are authorised).
gui_click '^widget .* name=b_SelecionarTodos window=F_MultiCTe '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_answer '&?(No|Não)'
gui_wait '^grid name=cxGridNotasFiscaisView rows=51 checked=51 ' 15
gui_click '^widget .* name=b_SelecionarTodos window=F_MultiCTe '
gui_answer '&?(Yes|Sim)'
gui_wait '^grid name=cxGridNotasFiscaisView rows=51 checked=50 ' 15
gui_wait '^window class=TF_MultiCTe .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_MultiCTe '
gui_wait '^window class=TF_Faturamento .*active=1'
# Opened again, left by "&Sair".
gui_click '^widget .* name=B_Localiza window=F_Faturamento '
gui_wait '^grid name=cxGrid1DBTableView1 rows=[0-9]+ checked=0 ' 15
gui_settle
open_multicte
gui_multicte_leave
