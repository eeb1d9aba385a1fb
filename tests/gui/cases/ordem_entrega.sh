# "&Ordem Entrega" of a company of line "AGRI": "Impressão" asks the load-list range without the
# slip controls; OK with no range is refused in a box closed by OK, and Esc closes the dialog back
# on the workspace.
gui_demo
gui_sql "UPDATE \"NOVRA_FIS.EMPRESA\" SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1;"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=b_ordem_entrega '
gui_wait '^window class=TF_Faturamento_Impressao_Parametros .*active=1' 20
gui_line '^widget .* name=boleto_1 ' >/dev/null 2>&1 && gui_fail "slip fields shown for the delivery order"
gui_click '^widget .* name=B_OK window=F_Faturamento_Impressao_Parametros '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 15
gui_wait '^window class=TF_Faturamento_Impressao_Parametros .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Faturamento_Impressao_Parametros ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
