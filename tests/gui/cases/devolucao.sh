# The return screen for order 8001 of the demo: "Assistente" opens the return wizard on its
# reason page; an unknown reason shows a box and keeps "Avançar" off, an active one names itself
# and lets the wizard go on to its first step; "Cancelar" there asks first (No stays, Yes leaves
# the wizard with nothing written), and the return screen closes from its title bar.
gui_demo
antes=$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")
gui_host --devolucao 8001
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 30
gui_settle
gui_click '^widget .* name=B_Assistente '
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 30
gui_wait '^focus .* name=CurrencyEdit1 ' 20
gui_click '^widget .* name=CurrencyEdit1 '
gui_key 4 2 4 2 Return
gui_answer '&?OK'
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_click '^widget .* name=CurrencyEdit1 '
gui_key ctrl+a BackSpace 7 1 Return
gui_wait '^widget .* name=Label16 .*text=Avaria_no_transporte ' 20
gui_click '^widget .* name=Avancar6 '
gui_wait '^widget class=QWidget name=Pagina0 ' 20
gui_click '^widget .* name=Cancelar0 '
gui_answer '&(No|Não)'
gui_wait '^widget class=QWidget name=Pagina0 ' 20
gui_click '^widget .* name=Cancelar0 '
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
kill -0 "$GUI_HOST_PID" || gui_fail "host died"
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")" = "$antes" ] || gui_fail "a cancelled wizard left a return behind"
gui_close_window '^window .* name=F_DevolucaoMercadoria '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
