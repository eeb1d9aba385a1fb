# The receivable titles list (tests/gui/gui_titulo_receber.cpp) on the demo opens wide, inside
# 1366 x 768 with its title bar: "Pesquisa" lists the open titles, and their key, number, client,
# favoured, city, due date and value show side by side without scrolling, their titles whole.
# "&Sair" closes it and the host ends cleanly.
gui_demo
GUI_HOST=$GUI_TITULO_RECEBER gui_host
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 30
gui_settle
gui_fits TF_Titulo_Receber_Novo
gui_click '^widget .* name=B_Pesquisa window=F_Titulo_Receber_Novo '
gui_wait '^cell grid=DBGrid1 row=0 col=3 text=21541/1 ' 20
gui_settle
for titulo in Chave Número Cliente Favorecido Cidade Vencimento Valor; do
  gui_wait "^header grid=DBGrid1 col=[0-9]+ caption=$titulo " 10
done
gui_whole TF_Titulo_Receber_Novo
gui_fits TF_Titulo_Receber_Novo
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
