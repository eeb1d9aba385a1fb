# The credit-bureau tab of a receivable title (tests/gui/gui_titulo_receber.cpp) on the demo: the
# overdue title 21570/1 (9140) opens with "&Altera"; its "Serasa/PEFIN" tab lists both titles of
# the communication's item (21570/1 and 21570/2) and the item's slip PEFIN-21570 of 1.250,00;
# "Visualiza" makes the item's slip (the account's homologation warning first) and shows it in the
# preview, closed with "&Sair"; Esc closes the editor back to the list. After the host: the slip
# stored in the item, the title it was made on gone again and the item's link to it cleared.
gui_demo
gui_titulo_receber_editor 21570/1 vencidos

gui_click '^tab bar=PageControl1 index=[0-9]+ text=Serasa/PEFIN '
gui_wait '^cell grid=grdOrigemSerasa row=0 col=4 text=21570/1 ' 20
gui_wait '^cell grid=grdOrigemSerasa row=1 col=4 text=21570/2 ' 10
gui_wait '^cell grid=grdBoletoSerasa row=0 col=1 text=PEFIN-21570 ' 10
gui_wait '^cell grid=grdBoletoSerasa row=0 col=5 text=1.250,00 ' 10
gui_wait '^widget .* name=btnVisualizaBoletoSerasa window=F_Titulo_Receber_Novo_Detalhe .*enabled=1' 10
gui_click '^widget .* name=btnVisualizaBoletoSerasa window=F_Titulo_Receber_Novo_Detalhe '
# The demo's account is still in homologation: the engine says so before the slip.
gui_ok_until '^window class=TF_Preview .*active=1' 60
case "$GUI_BOXES" in
  "|ATENÇÃO!_Conta_Corrente_em_Homologação!") ;;
  *) gui_fail "before the preview: $GUI_BOXES" ;;
esac
gui_wait '^widget .* name=B_Sair window=F_Preview ' 10
gui_click '^widget .* name=B_Sair window=F_Preview '
gui_gone '^window class=TF_Preview ' 20
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_wait '^cell grid=grdBoletoSerasa row=0 col=1 text=PEFIN-21570 ' 10

gui_titulo_receber_sai

item=$(gui_sql "SELECT NVL(TO_CHAR(SEQUENCIAL_TITULO_GERADO), '-') || '|' || CASE WHEN BOLETO_IMPRESSO IS NULL THEN 'sem' ELSE 'com' END
                  FROM NOVRA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 9001;" | tr -d '\n ')
[ "$item" = "-|com" ] || gui_fail "the item after its slip reads $item (link|document)"
n=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'PEFIN-21570';" | tr -d '\n ')
[ "$n" = 0 ] || gui_fail "the title the slip was made on stayed ($n)"
n=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (9140, 9141);" | tr -d '\n ')
[ "$n" = 2 ] || gui_fail "the item's own titles are $n"
