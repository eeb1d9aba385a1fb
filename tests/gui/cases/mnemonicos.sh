# Alt plus a caption's underlined letter acts on that control and types nothing: on the workspace
# Alt+F presses "&Faturar" (nothing ticked: it says so); on "Detalhes Romaneio", with a seal typed
# in "Lacre" and the focus still there, Alt+F presses "&Fechar Romaneio" (its question answered
# No) and Alt+S "&Sair", the seal's text as typed all along.
# The hand-loaded pending load list 7005, beside 7001.
gui_workspace
gui_romaneio_detail 7005
gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
gui_key alt+f
gui_wait '^window class=QMessageBox .*active=1' 15
gui_wait '^message text=Não_foi_selecionado_um_romaneio'
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Faturamento .*active=1'

gui_romaneio_detail 7005
gui_type DBEdit6 F_Faturamento_Detalhe_Romaneio L77
gui_wait '^widget .* name=DBEdit6 window=F_Faturamento_Detalhe_Romaneio text=L77 '
gui_key alt+f
gui_wait '^window class=QMessageBox .*active=1' 15
gui_wait '^message text=Deseja_fechar_o_Romaneio?'
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1'
gui_wait '^widget .* name=DBEdit6 window=F_Faturamento_Detalhe_Romaneio text=L77 '
gui_line '^widget .* name=btnEncerrar .* text=&Fechar_Romaneio ' >/dev/null || gui_fail "the load list was closed"
gui_key alt+s
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
