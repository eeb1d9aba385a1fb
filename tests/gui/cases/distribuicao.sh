# The meat trader's distribution of pending load list 7001 (its order 8001's agent 21, of the
# demo's meat-trader commission type, registered as client 1001's own entity), pooled ("C") first
# by the invoice-generation screen's "Distribuir" (Ctrl+D on its grids, the company's parameter
# empty): then with the parameter at "A" (the demo's), "Dis&tribuir" opens "Distribuição";
# loading without a client shows a box; Esc asks whether to leave with goods left (Yes closes).
gui_demo
# The registry of agents (a master row) and the company's parameter.
gui_sql "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (21, 'Carnes Boa Praça', 1001, 8607);"
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = NULL WHERE CODIGO_EMPRESA = 1;"
GUI_STEP=conjunta
gui_host
gui_distribuir_conjunta 7001
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"

GUI_STEP=distribuicao
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A' WHERE CODIGO_EMPRESA = 1;"
gui_host
gui_distribuir 7001
gui_wait '^window class=TF_DistribuicaoMarchant .*active=1' 30
gui_click '^widget .* name=b_executa window=F_DistribuicaoMarchant '
gui_answer '&?OK'
gui_wait '^window class=TF_DistribuicaoMarchant .*active=1' 20
gui_key Escape
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DistribuicaoMarchant ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
