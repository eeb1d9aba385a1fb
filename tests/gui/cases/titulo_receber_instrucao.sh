# The receivable title editor's instructions (tests/gui/gui_titulo_receber.cpp) on the demo: the
# open title 21541/1 (9104) opens with "&Altera"; its "Instruções" tab "Adiciona" opens "Detalhes
# Instrução", the demo's instruction 3 ("Pedido de baixa", no complement) typed and left fills its
# description and the complement ".", "&Gravar" stores it by the clerk and lists it; Esc closes
# the editor back to the list.
gui_demo
gui_titulo_receber_editor 21541/1

gui_click '^tab bar=PageControl1 index=[0-9]+ text=Instruções '
gui_wait '^widget .* name=b_add_instrucao window=F_Titulo_Receber_Novo_Detalhe ' 20
gui_click '^widget .* name=b_add_instrucao window=F_Titulo_Receber_Novo_Detalhe '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe_Instrucao .*title=Detalhes_Instrução .*active=1' 20
gui_fits TF_Titulo_Receber_Novo_Detalhe_Instrucao
gui_wait '^widget .* name=AdrockDBDateTimeEdit1 window=F_Titulo_Receber_Novo_Detalhe_Instrucao .*enabled=0' 10
gui_type DBEdit1 F_Titulo_Receber_Novo_Detalhe_Instrucao 3
gui_key Tab
gui_wait '^widget .* name=DBText3 window=F_Titulo_Receber_Novo_Detalhe_Instrucao .*text=Pedido_de_baixa' 10
gui_wait '^widget .* name=DBEdit2 window=F_Titulo_Receber_Novo_Detalhe_Instrucao .*enabled=0' 10
gui_click '^widget .* name=DBMemo1 window=F_Titulo_Receber_Novo_Detalhe_Instrucao '
xdotool type --delay 30 "Baixar no banco"
gui_click '^widget .* name=B_Grava window=F_Titulo_Receber_Novo_Detalhe_Instrucao '
gui_gone '^window class=TF_Titulo_Receber_Novo_Detalhe_Instrucao ' 20
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_wait '^cell grid=DBGrid2 row=0 col=4 text=Pedido_de_baixa ' 20
salvo=$(gui_sql "SELECT CODIGO_INSTRUCAO_COBRANCA || '|' || COMPLEMENTO || '|' || OBSERVACAO || '|' || USUARIO_CRIACAO FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9104;" | tr -d '\n')
[ "$salvo" = "3|.|Baixar no banco|FATURISTA" ] || gui_fail "the instruction was stored as '$salvo'"

gui_titulo_receber_sai
