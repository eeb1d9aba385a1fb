# The receivable title editor's notes (tests/gui/gui_titulo_receber.cpp) on the demo: the open title
# 21541/1 (9104) opens with "&Altera"; its "Comentários" tab "Adiciona" opens "Acompanhamento de
# Cobrança", a comment typed and "&Gravar" stores it by the clerk's user and lists it; Esc closes
# the editor back to the list.
gui_demo
gui_titulo_receber_editor 21541/1

gui_click '^tab bar=PageControl1 index=[0-9]+ text=Comentários '
# The page's buttons show once the tab has changed (slow on a loaded machine).
gui_wait '^widget .* name=b_add_adiciona window=F_Titulo_Receber_Novo_Detalhe ' 20
gui_click '^widget .* name=b_add_adiciona window=F_Titulo_Receber_Novo_Detalhe '
gui_wait '^window class=TF_Acompanhamento_Titulo_Receber .*title=Acompanhamento_de_Cobrança .*active=1' 20
gui_fits TF_Acompanhamento_Titulo_Receber
gui_wait '^widget .* name=DBEDATA_PROX_OCORRENCIA window=F_Acompanhamento_Titulo_Receber .*enabled=0' 10
gui_click '^widget .* name=DBRichEdit1 window=F_Acompanhamento_Titulo_Receber '
xdotool type --delay 30 "Ligou, paga sexta"
gui_click '^widget .* name=B_Grava window=F_Acompanhamento_Titulo_Receber '
gui_gone '^window class=TF_Acompanhamento_Titulo_Receber ' 20
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_wait '^cell grid=DBGrid4 row=0 col=1 text=Ligou,_paga_sexta ' 20
salvo=$(gui_sql "SELECT COMENTARIO || '|' || SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER;" | tr -d '\n')
[ "$salvo" = "Ligou, paga sexta|9104" ] || gui_fail "the comment was stored as '$salvo'"

gui_titulo_receber_sai
