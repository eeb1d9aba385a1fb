# The receivable title editor from the titles list (tests/gui/gui_titulo_receber.cpp) on the demo:
# "&Novo" opens the editor on a new title; F3 in the client opens the client search and Esc (from its
# rows) closes it; client 1001, number GP-1, commitment 9851, value 500 and a due date typed; "G&erar Parcelas"
# saves it and opens "Gerar Parcelas Contas Receber"; two instalments every 30 days from the first
# due date (the title itself may be moved to a working day), "&OK" asks
# "Confirma a criação das parcelas?", Yes, "Parcelas geradas com sucesso !" closed, the dialog
# closed with its exit button; GP-2 and GP-3 are stored 30 and 60 days later; closing the editor
# brings the list back on its default search (open titles, no search text). Then the settled demo
# title 21530/1 (9120, received by the conversion) opens with "&Altera" and its "Histórico
# Recebimento" tab shows its one invoice receipt, by the kind "Conversão".
gui_demo
VENCE=$(date -d '+20 days' +%d/%m/%Y)
VENCE2=$(date -d '+50 days' +%d/%m/%Y)
VENCE3=$(date -d '+80 days' +%d/%m/%Y)
GUI_HOST=$GUI_TITULO_RECEBER gui_host
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 30
gui_fits TF_Titulo_Receber_Novo

# A new title; the client search by F3, closed by Esc.
gui_click '^widget .* name=B_Novo window=F_Titulo_Receber_Novo '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_fits TF_Titulo_Receber_Novo_Detalhe
gui_click '^widget .* name=DBEdit2 window=F_Titulo_Receber_Novo_Detalhe '
gui_wait '^focus .* name=DBEdit2 ' 10
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
# The word search has the focus; Esc cancels from the list of rows.
gui_click '^widget .* name=DBGrid1 window=F_PesquisaGlobal '
gui_wait '^focus .* window=F_PesquisaGlobal' 10
gui_key Escape
gui_gone '^window class=TF_PesquisaGlobal .*active=1' 20
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20

gui_type DBEdit2 F_Titulo_Receber_Novo_Detalhe 1001
gui_key Tab
gui_type DBEdit1 F_Titulo_Receber_Novo_Detalhe GP-1
gui_type DBEdit3 F_Titulo_Receber_Novo_Detalhe 9851
gui_key Tab
gui_type DBEdit4 F_Titulo_Receber_Novo_Detalhe 500
gui_key Tab
gui_type AdrockDBDateTimeEdit2 F_Titulo_Receber_Novo_Detalhe "$VENCE"
gui_key Tab
gui_wait '^widget .* name=AdrockDBDateTimeEdit3 window=F_Titulo_Receber_Novo_Detalhe .*enabled=0' 10

# Two instalments every 30 days.
gui_click '^widget .* name=b_parcela window=F_Titulo_Receber_Novo_Detalhe '
gui_wait '^window class=TF_GerarParcelasContasReceber .*title=Gerar_Parcelas_Contas_Receber .*active=1' 20
gui_wait '^widget .* name=Edit2 window=F_GerarParcelasContasReceber text=30 ' 10
gui_type Edit1 F_GerarParcelasContasReceber 2
gui_click '^widget .* name=B_OK window=F_GerarParcelasContasReceber '
gui_wait '^message text=Confirma_a_criação_das_parcelas\?' 20
gui_wait '^window class=QMessageBox .*active=1' 10
# The answer's box is followed at once by the next one.
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^message text=Parcelas_geradas_com_sucesso_!' 20
gui_wait '^window class=QMessageBox .*active=1' 10
gui_ok_box
gui_wait '^window class=TF_GerarParcelasContasReceber .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_GerarParcelasContasReceber '
gui_gone '^window class=TF_GerarParcelasContasReceber ' 20
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
serie=$(gui_sql "SELECT NUMERO_TITULO || '|' || TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') || '|' || VALOR || '|' || CODIGO_CLIENTE FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'GP-%' ORDER BY NUMERO_TITULO;" | tr '\n' ' ')
[ "$serie" = "GP-1|$VENCE|500|1001 GP-2|$VENCE2|500|1001 GP-3|$VENCE3|500|1001 " ] || gui_fail "the series was stored as '$serie'"

# Closing the editor: the list on its default search, the new titles among the open ones.
gui_key Escape
gui_no_until_gone TF_Titulo_Receber_Novo_Detalhe
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
gui_wait '^widget .* name=Word_Search window=F_Titulo_Receber_Novo text=- ' 10
gui_wait '^widget .* name=CheckBox1 window=F_Titulo_Receber_Novo .* checked=1' 10
gui_wait '^widget .* name=CheckBox2 window=F_Titulo_Receber_Novo .* checked=0' 10
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=GP-3 ' 20
gui_line '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=21530/1 ' >/dev/null && gui_fail "the default search lists a settled title"

# The settled demo title and its receipt history (the boxes clicked on their text: the list is wide).
gui_click_left '^widget .* name=CheckBox2 window=F_Titulo_Receber_Novo '
gui_wait '^widget .* name=CheckBox2 window=F_Titulo_Receber_Novo .* checked=1' 10
gui_click_left '^widget .* name=CheckBox1 window=F_Titulo_Receber_Novo '
gui_wait '^widget .* name=CheckBox1 window=F_Titulo_Receber_Novo .* checked=0' 10
gui_click '^widget .* name=B_Pesquisa window=F_Titulo_Receber_Novo '
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=21530/1 ' 20
gui_click '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=21530/1 '
gui_click '^widget .* name=B_Altera window=F_Titulo_Receber_Novo '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_wait '^widget .* name=DBEdit1 window=F_Titulo_Receber_Novo_Detalhe text=21530/1 ' 10
gui_click "^tab bar=PageControl1 index=[0-9]+ text=Histórico_Recebimento "
gui_wait '^cell grid=DBGrid1 row=0 col=4 text=FAT ' 20
gui_wait '^cell grid=DBGrid1 row=0 col=3 text=Conversão ' 10
gui_wait '^cell grid=DBGrid1 row=0 col=5 text=21530/1 ' 10
gui_line '^cell grid=DBGrid1 row=1 col=4 text=[A-Z]{3} ' >/dev/null && gui_fail "the history shows more than the title's receipt"
gui_key Escape
gui_no_until_gone TF_Titulo_Receber_Novo_Detalhe
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "gui_titulo_receber ended with status $GUI_RC"
