# Billing's "&Multi CTe" on the demo's second company with its transport-management system on
# loopback: load list 7201 of yesterday, never sent, is sent by "Envia" one NF-e at a time (the log
# ends with the last note added, the button reads "Reenvia" and the load waits for its NF-e);
# "Cancela" asks for the reason: a short one shows its box, which is closed, and "&Sair" leaves
# the workspace as it was; a reason of 20 characters or more cancels the load, which then shows
# the situation the TMS reports and can be sent again.
gui_demo
gui_tms_simulator
gui_host
gui_multicte_billing 7201
gui_romaneio_tick 7201
gui_click '^widget .* name=b_MultiCTe window=F_Faturamento '
gui_wait '^window class=TF_MultiCTe .*active=1' 20
gui_wait '^grid name=cxGridNotasFiscaisView rows=51 ' 15
gui_wait '^widget .* name=btnEnviarNFe window=F_MultiCTe text=Envia .* enabled=1'
gui_settle

GUI_STEP=envia
gui_click '^widget .* name=btnEnviarNFe window=F_MultiCTe '
gui_wait '^widget .* name=btnEnviarNFe window=F_MultiCTe text=Reenvia .* enabled=1' 120
gui_wait '^widget .* name=reLog window=F_MultiCTe text=NFe:_40051_adicionada_a_carga_com_sucesso! ' 15
gui_wait '^widget .* name=lblSituacaoCarga window=F_MultiCTe text=Aguardando_NFe '
gui_wait '^widget .* name=btnCancelaNFe window=F_MultiCTe .* enabled=1'
gui_settle

GUI_STEP=motivo_curto
gui_click '^widget .* name=btnCancelaNFe window=F_MultiCTe '
gui_wait '^window class=TF_MultiCTeMotivoCancelamento .*active=1' 15
gui_wait '^window class=TF_MultiCTeMotivoCancelamento .*title=Motivo_Cancelamento_Carga_MultiCTe ' 5
gui_fits TF_MultiCTeMotivoCancelamento
gui_type edtMotivo F_MultiCTeMotivoCancelamento "Motivo curto"
gui_click '^widget .* name=B_Confirmar window=F_MultiCTeMotivoCancelamento '
gui_wait '^message text=O_Motivo_cancelamento_da_Carga_MultiCTe_deverá_possir_ao_menos_20_caracteres\.$' 15
gui_answer 'OK'
gui_wait '^window class=TF_MultiCTeMotivoCancelamento .*active=1' 10
gui_click '^widget .* name=B_Sair window=F_MultiCTeMotivoCancelamento '
gui_gone '^window class=TF_MultiCTeMotivoCancelamento ' 15
gui_wait '^window class=TF_MultiCTe .*active=1' 10
gui_wait '^widget .* name=lblSituacaoCarga window=F_MultiCTe text=Aguardando_NFe '
gui_wait '^widget .* name=btnCancelaNFe window=F_MultiCTe .* enabled=1' 15
gui_settle

GUI_STEP=cancela
gui_multicte_cancel "Carga montada com o veiculo errado"
gui_wait '^widget .* name=reLog window=F_MultiCTe text=Consulta_do_Cancelamento_de_Carga_realizada_com_sucesso! ' 15
gui_wait '^window class=TF_MultiCTe .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_MultiCTe '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
