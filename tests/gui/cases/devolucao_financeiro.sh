# The return of order 8001 of the demo as "Devolução", partial, through its finance step: the
# reason, "A&tualiza Pedido Devolvido" (Yes, then "Processamento Concluído!" closed), "&Avançar >"
# to the instruction page; "&Instrução" opens "Instruções" with the company's default for a
# partial return ("Conceder abatimento", code 1) proposed and its searches locked; "&Sair" closes
# it and "&Concluir" ends the wizard, the return recorded once. Then a "Devolução com Título a
# Pagar": after the update, "&Avançar >" opens the payable title editor on a new title; "&Sair"
# (No to keeping the typed title) leaves page 0 ready for another try, and "&Cancelar" undoes the
# return.
gui_demo
antes=$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")
gui_host --devolucao 8001
gui_return_wizard
gui_return_update
gui_click '^widget .* name=SpeedButton2 '
gui_wait '^widget .* name=B_Instrucao ' 20

# The instruction dialog in return mode.
gui_click '^widget .* name=B_Instrucao '
gui_wait '^window class=TF_Instrucao_Titulo .*active=1' 30
gui_wait '^widget .* name=Edit_Instrucao .*text=1 ' 20
gui_wait '^widget .* name=Lb_Instrucao .*text=Conceder_abatimento ' 20
gui_wait '^widget .* name=B_Pesquisa .* enabled=0' 10
gui_click '^widget .* name=B_Sair window=F_Instrucao_Titulo '
gui_gone '^window class=TF_Instrucao_Titulo ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_wait '^widget .* name=SpeedButton3 .* enabled=1' 20
gui_click '^widget .* name=SpeedButton3 '
gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
kill -0 "$GUI_HOST_PID" || gui_fail "host died"
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")" = "$((antes + 1))" ] || gui_fail "the concluded return was not recorded once"
gui_close_window '^window .* name=F_DevolucaoMercadoria '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"

# A return with a payable title, cancelled.
gui_host --devolucao 8001
gui_return_wizard Devolução_com_Título_a_Pagar
gui_return_update
gui_click '^widget .* name=SpeedButton2 '
gui_wait '^window class=TF_Titulo_Pagar_Detalhe .*active=1' 30
gui_click '^widget .* name=B_Sair window=F_Titulo_Pagar_Detalhe '
gui_no_until_gone TF_Titulo_Pagar_Detalhe
gui_gone '^window class=TF_Titulo_Pagar_Detalhe ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_wait '^widget .* name=Cancelar0 .* enabled=1' 20
gui_click '^widget .* name=Cancelar0 '
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")" = "$((antes + 1))" ] || gui_fail "a cancelled wizard left a return behind"
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR\";")" = 0 ] || gui_fail "an unsaved payable title was linked"
gui_close_window '^window .* name=F_DevolucaoMercadoria '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
