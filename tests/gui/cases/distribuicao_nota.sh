# Pending load list 7001 of a meat trader (its order 8001's agent 21, of the demo's meat-trader
# commission type, registered as client 1001's own entity) with the company's distribution
# parameter empty: "Dis&tribuir" opens "Gera Nota Fiscal", whose grids' "Distribuir" (Ctrl+D)
# pools the load list ("C"); Esc and Yes leave it. Opened again the pooled load list ticks "Utiliza
# Pauta" for good; "Gerar Nota" without a client shows a box; client 1001 typed back, "Gerar Nota"
# makes the load list's note for order 8001 and client 1001 ("Gerada") and opens its product,
# closed empty (nothing of 7001 is shipped yet). Esc asks "Deseja Sair?" (No stays, the note kept;
# Yes closes), and leaving drops the note that was left without items.
gui_demo
# The registry of agents (a master row) and the company's parameter.
gui_sql "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (21, 'Carnes Boa Praça', 1001, 8607);"
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = NULL WHERE CODIGO_EMPRESA = 1;"
gui_host
sair() {
  gui_key Escape
  gui_answer '&(Yes|Sim)'
  gui_gone '^window class=TF_Gera_Nota_Saida ' 20
  gui_wait '^window class=TF_Faturamento .*active=1' 20
}

GUI_STEP=conjunta
gui_distribuir_conjunta 7001

GUI_STEP=nota
gui_distribuir 7001
gui_wait '^window class=TF_Gera_Nota_Saida .*active=1' 30
gui_settle
gui_wait '^widget .* name=CheckBox1 window=F_Gera_Nota_Saida .*enabled=0 checked=1' 10
gui_click '^widget .* name=Edit2 window=F_Gera_Nota_Saida '
gui_key ctrl+a BackSpace
gui_click '^widget .* name=b_executa window=F_Gera_Nota_Saida '
gui_answer '&?OK'
gui_wait '^window class=TF_Gera_Nota_Saida .*active=1' 20
gui_click '^widget .* name=Edit2 window=F_Gera_Nota_Saida '
xdotool type --delay 40 1001
gui_key Tab
gui_settle
gui_click '^widget .* name=b_executa window=F_Gera_Nota_Saida '
gui_wait '^window class=TF_Gera_Nota_Saida_Produto .*active=1' 30
gui_wait '^focus .* name=DBEdit1 ' 10
notas() { gui_sql "SELECT COUNT(*) || '|' || MIN(SEQUENCIAL_PEDIDO) || '|' || MIN(CODIGO_CLIENTE) || '|' || MIN(SITUACAO) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001;"; }
[ "$(notas)" = "1|8001|1001|G" ] || gui_fail "\"Gerar Nota\" made $(notas)"
# Nothing of 7001 is shipped yet, so nothing is left to distribute: the product is closed empty.
gui_key Escape
gui_no_until_gone TF_Gera_Nota_Saida_Produto
gui_gone '^window class=TF_Gera_Nota_Saida_Produto ' 20
gui_wait '^window class=TF_Gera_Nota_Saida .*active=1' 20
gui_key Escape
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Gera_Nota_Saida .*active=1' 20
[ "$(notas)" = "1|8001|1001|G" ] || gui_fail "staying lost the note: $(notas)"
sair
kill -0 "$GUI_HOST_PID" || gui_fail "host died"
[ "$(notas)" = "0|||" ] || gui_fail "the note left without items stayed: $(notas)"

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
