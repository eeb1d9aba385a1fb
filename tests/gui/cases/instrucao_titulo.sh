# The collection-instruction screen in its standalone mode (tests/gui/gui_instrucao.cpp) over the
# demo's catalogue and open titles 9104 (21541/1), 9106 (21543/1), 9110 (21541/2), the
# promissory note 9122 (9122) and client 1010's 9130, 9131, 9140, 9141 (21560-1/2, 21560-2/2,
# 21570/1, 21570/2) and the Lajeado quarry's 33801, 33802 (RES-3371/1, RES-3371/2) of company 1:
# an unknown code is refused with "Instrução cobrança inválida !"; "Pedido de baixa" (no
# complement) typed, "&Pesquisar" lists the ten titles, clicks on the
# "Numero" and "Chave" headers sort them; "&Adiciona" asks "Detalhes Instrução", "&OK" moves the
# first title to the pending list; "&Confirmar" stores it and says "Operação confirmada !";
# "&Sair" closes the screen and the program ends.
gui_demo
GUI_HOST=$GUI_INSTRUCAO gui_host
gui_wait '^window class=TF_Instrucao_Titulo .*active=1' 30
gui_fits TF_Instrucao_Titulo
gui_wait '^grid name=DBGrid1 rows=10 ' 20

# An unknown instruction.
gui_type Edit_Instrucao F_Instrucao_Titulo 77
gui_key Tab
gui_wait '^message text=Instrução_cobrança_inválida_!' 10
gui_wait '^window class=QMessageBox .*active=1' 10
gui_ok_box
gui_wait '^focus .* name=Edit_Instrucao ' 10

# "Pedido de baixa": no complement.
gui_key ctrl+a BackSpace
xdotool type --delay 30 3
gui_key Tab
gui_wait '^widget .* name=Lb_Instrucao .* text=Pedido_de_baixa ' 10
gui_click '^widget .* name=B_Pesquisa '
gui_wait '^grid name=DBGrid1 rows=10 ' 20
# By number, then by key: two orders, whichever the servers' own.
gui_click '^header grid=DBGrid1 col=[0-9]+ caption=Numero '
gui_wait '^grid name=DBGrid1 rows=10 .*first=21541/1;21541/2;21543/1;21560-1/2;21560-2/2;21570/1;21570/2;9122$' 20
gui_click '^header grid=DBGrid1 col=[0-9]+ caption=Chave '
gui_wait '^grid name=DBGrid1 rows=10 .*first=21541/1;21543/1;21541/2;9122;21560-1/2;21560-2/2;21570/1;21570/2$' 20
gui_click "^cell grid=DBGrid1 row=0 col=0 "
gui_click '^widget .* name=b_adiciona .* enabled=1'
gui_wait '^window class=TF_Instrucao_Titulo_Detalhe .*title=Detalhes_Instru.*active=1' 20
gui_wait '^widget .* name=DBEdit1 .* enabled=0' 10
gui_type DBMemo1 F_Instrucao_Titulo_Detalhe 'baixa pedida'
gui_click '^widget .* name=B_OK window=F_Instrucao_Titulo_Detalhe '
gui_gone '^window class=TF_Instrucao_Titulo_Detalhe ' 20
gui_wait '^grid name=DBGrid2 rows=1 ' 10
# The list is searched again without the pending title.
gui_wait '^grid name=DBGrid1 rows=9 .*first=[^ ]*$' 10
gui_line '^grid name=DBGrid1 rows=9 .*first=.*21541/1' >/dev/null && gui_fail "the pending title is still listed"
gui_wait '^widget .* name=Label6 .* text=18450,00 ' 10

gui_click '^widget .* name=b_confirmar .* enabled=1'
gui_wait '^message text=Operação_confirmada_!' 20
gui_wait '^window class=QMessageBox .*active=1' 10
gui_ok_box
gui_wait '^grid name=DBGrid2 rows=0 ' 10
gravada=$(gui_sql "SELECT SEQUENCIAL_TITULO_RECEBER || '|' || CODIGO_INSTRUCAO_COBRANCA || '|' || COMPLEMENTO || '|' || OBSERVACAO FROM NOVRA_FIN.INSTRUCAO_TITULO
                 WHERE SEQUENCIAL_INSTRUCAO_RECEBER <> 9130;")
[ "$gravada" = "9104|3|.|baixa pedida" ] || gui_fail "the confirmed instruction was stored as \"$gravada\""

gui_click '^widget .* name=B_Sair window=F_Instrucao_Titulo '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "gui_instrucao ended with status $GUI_RC"
