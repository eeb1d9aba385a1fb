# The receivable title editor's slips (tests/gui/gui_titulo_receber.cpp) on the demo: the open title
# 21541/2 (9110, on the account that registers its slips with the service, no receipts) opens with
# "&Altera"; its "Boleto" tab "Atualizar" opens "Impressão Boleto", "&Sair" closes it with no slip
# stored; "Complementar" on it (no slip, no receipts) shows its refusal, closed with OK; Esc closes
# the editor back to the list.
gui_demo
GUI_HOST=$GUI_TITULO_RECEBER gui_host
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 30
gui_click '^widget .* name=B_Pesquisa window=F_Titulo_Receber_Novo '
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=21541/2 ' 20
gui_click '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=21541/2 '
gui_click '^widget .* name=B_Altera window=F_Titulo_Receber_Novo '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_wait '^widget .* name=DBEdit1 window=F_Titulo_Receber_Novo_Detalhe text=21541/2 ' 10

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

gui_key Escape
gui_no_until_gone TF_Titulo_Receber_Novo_Detalhe
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "gui_titulo_receber ended with status $GUI_RC"
