# The meat trader's distribution of pending load list 7001 (pooled, "C") with the company's
# parameter at "M": "Dis&tribuir" opens the split by weight; loading without a client shows a
# box; Esc asks whether to leave with goods left (Yes closes).
gui_demo
gui_sql "UPDATE \"NOVRA_VEN.ROMANEIO\" SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 7001;"
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET DISTRIBUICAO_MARCHANT = 'M' WHERE CODIGO_EMPRESA = 1;"
gui_sql "INSERT INTO \"NOVRA_MAT.NOTA_SAIDA\" (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (86001, 7001, 8001, 1, 'G');"
gui_sql "INSERT INTO \"NOVRA_VEN.ITEM_SAIDA_PRODUTO\" (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE) VALUES (86001, 86001, 1);"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# 7001 made the current load list of the pending ones.
gui_wait '^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=7001 ' 30
gui_settle
gui_click '^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=7001 '
gui_settle
gui_wait '^widget .* name=b_distribuir ' 20
gui_click '^widget .* name=b_distribuir '
gui_wait '^window class=TF_DistribuicaoMarchantPeso .*active=1' 30
gui_click '^widget .* name=b_executa window=F_DistribuicaoMarchantPeso '
gui_answer '&?OK'
gui_wait '^window class=TF_DistribuicaoMarchantPeso .*active=1' 20
gui_key Escape
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_DistribuicaoMarchantPeso ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
