# "Expedição Armazém" of "Detalhes Romaneio" (a load list shipped from a warehouse, its file
# imported without inconsistencies): "&Detalhes" opens "Detalhes Pedidos Remessa Armazenagem",
# which "&Sair" closes; opened again, Esc closes it; Esc closes the detail form.
gui_demo
gui_sql "UPDATE \"NOVRA_VEN.ROMANEIO\" SET LOCAL_EXPEDICAO = 'A', ARQUIVO_IMPORTADO = 'x';"
gui_sql "DELETE FROM \"NOVRA_VEN.ROMANEIO_DIVERGENCIA\";"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30

# The hand-loaded pending load list 7005, beside 7001, opened by a double click.
gui_romaneio_detail 7005
gui_wait '^tab bar=PageControl1 .* text=Expedição_Armazém ' 20
gui_settle 30  # the form has loaded its pages
gui_click '^tab bar=PageControl1 .* text=Expedição_Armazém '
gui_wait '^widget .* name=B_Detalhes ' 20

gui_click '^widget .* name=B_Detalhes '
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa .*active=1' 20
gui_wait '^grid name=viewLotes ' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento_Detalhe_Romaneio_Remessa '
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_click '^widget .* name=B_Detalhes '
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa .*active=1' 20
gui_wait '^grid name=viewLotes ' 20
gui_key Escape
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=(QMessageBox|TF_Faturamento_Detalhe_Romaneio) ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
kill -0 "$GUI_HOST_PID" || gui_fail "host died"

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
