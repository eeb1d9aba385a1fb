# The receivable title editor's slips (tests/gui/gui_titulo_receber.cpp) on the demo: the open title
# 21541/2 (9110, on the account that registers its slips with the service, no receipts) opens with
# "&Altera"; its "Boleto" tab "Atualizar" opens "Impressão Boleto", "&Sair" closes it with no slip
# stored; "Complementar" on it (no slip, no receipts) shows its refusal, closed with OK; Esc closes
# the editor back to the list.
gui_demo
gui_titulo_receber_editor 21541/2

gui_click '^tab bar=PageControl1 index=[0-9]+ text=Boleto '
gui_wait '^widget .* name=btnNovoBoleto window=F_Titulo_Receber_Novo_Detalhe .*enabled=1' 10
gui_click '^widget .* name=btnNovoBoleto window=F_Titulo_Receber_Novo_Detalhe '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe_Boleto .*title=Impressão_Boleto .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo_Detalhe_Boleto '
gui_gone '^window class=TF_Titulo_Receber_Novo_Detalhe_Boleto ' 20
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
n=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9110;" | tr -d '\n ')
[ "$n" = 0 ] || gui_fail "closing the slip dialog stored $n slips"
gui_click '^widget .* name=btnComplementar window=F_Titulo_Receber_Novo_Detalhe '
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20

gui_titulo_receber_sai
