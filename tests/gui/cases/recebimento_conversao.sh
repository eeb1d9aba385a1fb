# The conversion of a receivable title from the receipt screen (tests/gui/gui_recebimento.cpp)
# over the demo's open title 9104 (21541/1, 18,450.00, client 1001, commitment 9851 of a revenue
# group) and its kind 34 "Conversão" (type V): 9104 gathered by "Chave", kind 34 "&Baixar" opens
# "Detalhes Recebimento" with the origin total; "&Adiciona" opens the new title's editor with
# that total proposed and the species "NPR"; "&Grava" lists the new title under "Destino";
# "&Cancela" closes the dialog leaving 9104 open and no new title; opened again, the same road
# and "&OK" settles 9104, which leaves the list, and "Títulos Liquidados" lists the new conversion
# beside the demo's, its origin title below it; Esc closes the screen and the program ends.
gui_demo
demo_novos=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE ORIGEM = 'D';")
GUI_HOST=$GUI_RECEBIMENTO gui_host
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 30

GUI_STEP=chave
gui_type Edit1 F_Recebimento_Titulo 9104
gui_key Tab
gui_wait '^grid name=DBGrid1 rows=1 .*first=9104$' 20

# The dialog opened on 9104, and its new title added and saved: done twice, before and after
# "&Cancela".
abre_conversao() {
  gui_click '^cell grid=DBGrid1 row=[0-9]+ col=1 text=9104 '
  gui_click '^widget .* name=b_baixar .* enabled=1'
  gui_wait '^window class=TF_Recebimento_Titulo_Conversao .*title=Detalhes_Recebimento.*active=1' 20
  gui_fits TF_Recebimento_Titulo_Conversao
  gui_wait '^widget .* name=Label_Total window=F_Recebimento_Titulo_Conversao .*text=18\.450,00 ' 10
  gui_wait '^grid name=DBGrid1 rows=1 ' 10
}
novo_titulo() {
  gui_click '^widget .* name=b_adiciona window=F_Recebimento_Titulo_Conversao '
  gui_wait '^window class=TF_Recebimento_Titulo_Conversao_Detalhe .*active=1' 20
  gui_fits TF_Recebimento_Titulo_Conversao_Detalhe
  gui_wait '^focus .* name=DBEdit_Local ' 10
  gui_wait '^widget .* name=DBEdit_Valor window=F_Recebimento_Titulo_Conversao_Detalhe .*text=18\.450,00 ' 10
  gui_wait '^widget .* name=DBEdit_Especie window=F_Recebimento_Titulo_Conversao_Detalhe .*text=NPR ' 10
  gui_wait '^widget .* name=Label_Empenho window=F_Recebimento_Titulo_Conversao_Detalhe .*text=Receita_de_Vendas ' 10
  gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Conversao_Detalhe '
  gui_gone '^window class=TF_Recebimento_Titulo_Conversao_Detalhe ' 20
  gui_wait '^grid name=DBGrid2 rows=1 ' 20
  gui_wait '^widget .* name=lbTotalTitulo window=F_Recebimento_Titulo_Conversao .*text=18\.450,00 ' 10
}

GUI_STEP=conversao
gui_type Edit3 F_Recebimento_Titulo 34
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=Conversão ' 10
abre_conversao

GUI_STEP=novo_titulo
novo_titulo

GUI_STEP=cancela
gui_click '^widget .* name=B_Cancela window=F_Recebimento_Titulo_Conversao '
gui_gone '^window class=TF_Recebimento_Titulo_Conversao ' 20
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=1 .*first=9104$' 20
abre_conversao
novo_titulo

GUI_STEP=ok
gui_click '^widget .* name=B_OK window=F_Recebimento_Titulo_Conversao '
gui_gone '^window class=TF_Recebimento_Titulo_Conversao ' 20
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=0 ' 20

GUI_STEP=liquidados
gui_click '^tab bar=PageControl1 .* text=T.tulos_Liquidados '
gui_wait '^grid name=DBGrid2 rows=2 ' 20
gui_click '^cell grid=DBGrid2 row=[0-9]+ col=5 text=18\.450,00 '
gui_wait '^cell grid=DBGrid3 row=0 col=1 text=21541/1 ' 10

GUI_STEP=sair
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "gui_recebimento ended with status $GUI_RC"
# What "&OK" wrote: one conversion of client 1001 with 9104 as its origin and one new title of
# 18,450.00 (origin "D", numbered by its key), and 9104 no longer open.
conversao=$(gui_sql "SELECT C.CODIGO_CLIENTE || '|' || O.SEQUENCIAL_TITULO_ORIGEM || '|' || T.VALOR || '|' || T.ORIGEM || '|' || CASE WHEN T.NUMERO_TITULO = TO_CHAR(T.SEQUENCIAL_TITULO_RECEBER) THEN 'N' ELSE T.NUMERO_TITULO END FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER C JOIN NOVRA_FIN.ITEM_CONVERSAO_RECEBER O ON O.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO AND O.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL JOIN NOVRA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO WHERE C.SEQUENCIAL_CONVERSAO <> 9001;")
[ "$conversao" = "1001|9104|18450|D|N" ] || gui_fail "the conversion was written as \"$conversao\""
# "&Cancela" left nothing: one new title more than the demo had.
novos=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE ORIGEM = 'D';")
[ "$novos" = "$((demo_novos + 1))" ] || gui_fail "new titles: $novos, the demo had $demo_novos"
aberto=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = 9104;")
[ "$aberto" = 0 ] || gui_fail "9104 is still open"
