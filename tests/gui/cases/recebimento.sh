# The receipt screen in its ordinary mode (tests/gui/gui_recebimento.cpp) over the demo's open
# titles 9104 (21541/1) and 9110 (21541/2), 18,450.00 each, of client 1001, its settlement
# kinds 31 "A Vista" (D), 32 "Depósito" (B, account 12345, history 60) and 33 of a type receipts
# do not take, and today's conversion 9001 (server/demo/99_15b_conversao.sql) of 9120 and 9121
# into the promissory note 9122: 9104 gathered by "Chave"; kind 33 refused with "Tipo de baixa
# inválida !", the box closed; kind 31 "&Baixar" opens "Detalhes Recebimento Título", "&Grava"
# settles the title, which leaves the list and is listed on "Títulos Liquidados" beside the
# conversion; its row chosen, "C&ancelar" asks "Deseja Realmente Cancelar a Baixa ?", Yes
# reopens it; the conversion's row left, "Imp&rime" previews its promissory note, closed; 9110
# gathered too, kind 32 "&Baixar" opens "Recebimento Título", "&OK" deposits 9110, the title
# clicked; kind 35 "&Baixar" on 9104, a cheque saved and "&Cancela" keeping nothing of it; again
# "&Baixar" opens "Detalhes Recebimento", "Adiciona" opens "Detalhe
# Recebimento Cheque" with the net total proposed, "&Grava" saves the cheque typed with 100.00,
# "&OK" refuses the totals in a box, closed; the cheque changed to 18,450.00 and "&OK" settles
# 9104 by it; Esc closes the screen and the program ends.
gui_demo
GUI_HOST=$GUI_RECEBIMENTO gui_host
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 30
gui_fits TF_Recebimento_Titulo

GUI_STEP=chave
gui_type Edit1 F_Recebimento_Titulo 9104
gui_key Tab
gui_wait '^grid name=DBGrid1 rows=1 .*first=9104$' 20

GUI_STEP=tipo_recusado
gui_type Edit3 F_Recebimento_Titulo 33
gui_key Tab
gui_wait '^message text=Tipo_de_baixa_inválida_!' 10
# The box's text shows before it has the keyboard on a busy display; OK once it is active.
gui_wait '^window class=QMessageBox .*active=1' 10
gui_ok_box
gui_wait '^widget .* name=b_baixar .* enabled=0' 10
gui_wait '^focus .* name=Edit3 ' 10

GUI_STEP=a_vista
gui_key ctrl+a BackSpace
xdotool type --delay 30 31
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=A_Vista ' 10
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Banco_Detalhe .*title=Detalhes_Recebimento_T.tulo.*active=1' 20
gui_fits TF_Recebimento_Titulo_Banco_Detalhe
gui_wait '^widget .* name=DBEdit1 .* text=18450,00 ' 10
gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Banco_Detalhe '
gui_gone '^window class=TF_Recebimento_Titulo_Banco_Detalhe ' 20
gui_wait '^grid name=DBGrid1 rows=0 ' 20

GUI_STEP=liquidados
gui_click '^tab bar=PageControl1 .* text=T.tulos_Liquidados '
gui_wait '^grid name=DBGrid2 rows=2 ' 20
gui_wait '^cell grid=DBGrid2 row=[0-9]+ col=2 text=CONV\. ' 10
gui_click '^cell grid=DBGrid2 row=[0-9]+ col=2 text=T_I_T '
gui_wait '^cell grid=DBGrid3 row=0 col=1 text=21541/1 ' 10
gui_click '^widget .* name=b_cancelar .* enabled=1'
gui_wait '^message text=Deseja_Realmente_Cancelar_a_Baixa_?' 10
gui_yes
gui_wait '^grid name=DBGrid2 rows=1 ' 20

GUI_STEP=nota_promissoria
# The conversion's row: its origin titles below it, and its note printed.
gui_wait '^cell grid=DBGrid2 row=0 col=2 text=CONV\. ' 10
gui_wait '^grid name=DBGrid3 rows=2 ' 10
gui_click '^widget .* name=b_imprime .* enabled=1'
gui_wait '^window class=TF_Preview .*active=1' 30
gui_wait '^widget .* name=L_Status window=F_Preview text=P.gina_1_de_1 ' 20
gui_click '^widget .* name=B_Sair window=F_Preview '
gui_gone '^window class=TF_Preview ' 20
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 20

GUI_STEP=deposito
gui_click '^tab bar=PageControl1 .* text=T.tulos_em_Aberto '
gui_wait '^grid name=DBGrid1 rows=1 .*first=9104$' 20
gui_type Edit1 F_Recebimento_Titulo 9110
gui_key Tab
gui_wait '^grid name=DBGrid1 rows=2 ' 20
gui_type Edit3 F_Recebimento_Titulo 32
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=Depósito ' 10
gui_click '^cell grid=DBGrid1 row=[0-9]+ col=1 text=9110 '
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Banco .*title=Recebimento_T.tulo.*active=1' 20
gui_fits TF_Recebimento_Titulo_Banco
gui_wait '^widget .* name=Edit3 window=F_Recebimento_Titulo_Banco .*text=12345 ' 10
gui_wait '^widget .* name=Label13 .* text=Recebimento_de_Títulos ' 10
gui_click '^widget .* name=B_OK window=F_Recebimento_Titulo_Banco '
gui_gone '^window class=TF_Recebimento_Titulo_Banco ' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 20

GUI_STEP=cheque_cancela
# 9104 by the kind 35 "Cheque Pré-Datado": a cheque saved in the editor, then "&Cancela" closes
# the dialog and keeps nothing of it (checked at the end: cheque 999 never stored).
gui_type Edit3 F_Recebimento_Titulo 35
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=Cheque_Pré-Datado ' 10
gui_click '^cell grid=DBGrid1 row=[0-9]+ col=1 text=9104 '
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Cheque .*title=Detalhes_Recebimento.*active=1' 20
gui_click '^widget .* name=b_adiciona window=F_Recebimento_Titulo_Cheque .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Cheque_Detalhe .*active=1' 20
gui_type DBEdit1 F_Recebimento_Titulo_Cheque_Detalhe 237
gui_type DBEdit3 F_Recebimento_Titulo_Cheque_Detalhe 999
gui_type DBEdit9 F_Recebimento_Titulo_Cheque_Detalhe 100,00
gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Cheque_Detalhe '
gui_gone '^window class=TF_Recebimento_Titulo_Cheque_Detalhe ' 20
gui_wait '^grid name=DBGrid2 rows=1 ' 20
gui_click '^widget .* name=B_Cancela window=F_Recebimento_Titulo_Cheque '
gui_gone '^window class=TF_Recebimento_Titulo_Cheque ' 20
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 20

GUI_STEP=cheque
# 9104 again: one cheque of the proposed net total, "&OK".
gui_click '^cell grid=DBGrid1 row=[0-9]+ col=1 text=9104 '
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Cheque .*title=Detalhes_Recebimento.*active=1' 20
gui_fits TF_Recebimento_Titulo_Cheque
gui_wait '^widget .* name=Edit3 window=F_Recebimento_Titulo_Cheque .*text=12345 ' 10
gui_click '^widget .* name=b_adiciona window=F_Recebimento_Titulo_Cheque .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Cheque_Detalhe .*title=Detalhe_Recebimento_Cheque.*active=1' 20
gui_fits TF_Recebimento_Titulo_Cheque_Detalhe
gui_wait '^widget .* name=DBEdit9 window=F_Recebimento_Titulo_Cheque_Detalhe .*text=[0-9]' 10
gui_type DBEdit1 F_Recebimento_Titulo_Cheque_Detalhe 237
gui_type DBEdit3 F_Recebimento_Titulo_Cheque_Detalhe 123
gui_type DBEdit9 F_Recebimento_Titulo_Cheque_Detalhe 100,00
gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Cheque_Detalhe '
gui_gone '^window class=TF_Recebimento_Titulo_Cheque_Detalhe ' 20
gui_wait '^grid name=DBGrid2 rows=1 ' 20

GUI_STEP=cheque_totais
# A cheque of 100.00 for a title of 18,450.00: "&OK" refuses the totals, the box closed leaves
# the dialog open; the cheque changed to the title's total passes.
gui_click '^widget .* name=B_OK window=F_Recebimento_Titulo_Cheque '
gui_wait '^message text=Valores_do\(s\)_Recebimento\(s\)_e_do\(s\)_Cheque\(s\)_não_podem_ser_diferentes_!' 10
gui_wait '^window class=QMessageBox .*active=1' 10
gui_ok_box
gui_wait '^window class=TF_Recebimento_Titulo_Cheque .*active=1' 10
gui_click '^cell grid=DBGrid2 row=0 col=0 text=237 '
gui_click '^widget .* name=b_modifica_cheque window=F_Recebimento_Titulo_Cheque .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Cheque_Detalhe .*active=1' 20
gui_type DBEdit9 F_Recebimento_Titulo_Cheque_Detalhe 18450,00
gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Cheque_Detalhe '
gui_gone '^window class=TF_Recebimento_Titulo_Cheque_Detalhe ' 20
gui_wait '^widget .* name=lbTotalCheque window=F_Recebimento_Titulo_Cheque .*text=18\.450,00 ' 10
gui_click '^widget .* name=B_OK window=F_Recebimento_Titulo_Cheque '
gui_gone '^window class=TF_Recebimento_Titulo_Cheque ' 20
gui_wait '^grid name=DBGrid1 rows=0 ' 20

GUI_STEP=sair
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "gui_recebimento ended with status $GUI_RC"
# What the steps left: 9104 open again with nothing received, 9110 deposited in one movement.
baixas=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA <> 34;")
[ "$baixas" = 0 ] || gui_fail "the cancelled receipt was left: $baixas"
conversao=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = 9001;")
[ "$conversao" = 3 ] || gui_fail "the printed conversion changed: $conversao items"
movimento=$(gui_sql "SELECT M.VALOR || '|' || M.DOCUMENTO || '|' || R.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.MOVIMENTO_BANCARIO M JOIN NOVRA_FIN.RECEBIMENTO_TITULO R ON R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO;")
[ "$movimento" = "18450|21541/2|9110" ] || gui_fail "the deposit was written as \"$movimento\""
cheque=$(gui_sql "SELECT R.SEQUENCIAL_TITULO_RECEBER || '|' || C.NUMERO_CHEQUE || '|' || C.CODIGO_BANCO FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE R JOIN NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE JOIN NOVRA_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE;")
[ "$cheque" = "9104|123|237" ] || gui_fail "the cheque settlement was written as \"$cheque\""
cancelado=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.CHEQUE_PRE WHERE NUMERO_CHEQUE = 999;")
[ "$cancelado" = 0 ] || gui_fail "the cancelled cheque was kept"
