# The invoiced notes of the demo's billed load list 7003 through the Vantrelo export, whose billing
# types have no printer port: "Nota Fiscal" warns that the billing type has no port, OK closes the
# warning with nothing printed and nothing written; Esc closes the form and Sair the workspace.
gui_demo
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_vantrelo';"
ANTES=$(gui_sql "SELECT SITUACAO || NOTA_SAIDA || SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9004, 9005) ORDER BY SEQUENCIAL_NOTA_SAIDA;")
IMPRESSAS="SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA IN (9004, 9005) AND P.DATA_IMPRESSAO_NOTA IS NOT NULL;"
DATAS=$(gui_sql "$IMPRESSAS")
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
gui_wait '^window class=QMessageBox .*active=1' 20
gui_wait '^message text=Não_há_cadastro_de_porta_para_impressão_para_o_tipo_de_faturamento.'
gui_answer '&?(OK|Ok)'
gui_gone '^window class=QMessageBox ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "SELECT SITUACAO || NOTA_SAIDA || SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9004, 9005) ORDER BY SEQUENCIAL_NOTA_SAIDA;")" = "$ANTES" ] || gui_fail "a note was written back"
[ "$(gui_sql "$IMPRESSAS")" = "$DATAS" ] || gui_fail "an order's print date was stamped"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
