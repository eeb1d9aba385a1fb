# The substitute slip of a receivable title (tests/gui/gui_titulo_receber.cpp) on the demo: the
# overdue title 21560-1/2 (9130, a stored slip, the withdrawal instruction, no receipts) opens with
# "&Altera"; its "Boleto" tab "Substituir" opens "Título a Receber Detalhe - Boleto Substituto"
# proposing 21560-3/2 (21560-2/2 is taken) and the open value once "Aberto" is chosen; "&Gravar"
# generates the new title, "&Desfazer" takes it back, "&Gravar" again keeps it; "&Sair" and Esc
# close back to the list. After the host: one new title 21560-3/2 of 5,000.00 due today, the
# destination of a conversion of 9130 made by the slip.
gui_demo
gui_titulo_receber_editor 21560-1/2 vencidos

gui_click '^tab bar=PageControl1 index=[0-9]+ text=Boleto '
gui_wait '^widget .* name=btnSubstituirBoleto window=F_Titulo_Receber_Novo_Detalhe .*enabled=1' 10
gui_click '^widget .* name=btnSubstituirBoleto window=F_Titulo_Receber_Novo_Detalhe '
D=F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar .*title=Título_a_Receber_Detalhe_-_Boleto_Substituto .*active=1' 20
gui_fits TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar
gui_wait "^widget .* name=edtTitulo window=$D text=21560-3/2 " 10
gui_wait "^widget .* name=B_Gravar window=$D text=&Gravar " 10
gui_wait "^widget .* name=b_detalhe window=$D .*enabled=0" 10
gui_click_left "^widget class=QRadioButton .* window=$D text=Aberto "
gui_wait "^widget class=QRadioButton .* window=$D text=Aberto .* checked=1" 10
gui_wait "^widget .* name=txtValor window=$D text=5.000,00 " 10

gui_click "^widget .* name=B_Gravar window=$D "
gui_wait '^message text=Conversão_realizada_com_sucesso!_Gerado_a_Chave_[0-9]+' 20
primeira=$(gui_line '^message text=' | sed -E 's/.*Chave_([0-9]+).*/\1/')
gui_answer '&?(OK|Ok)'
gui_wait "^widget .* name=B_Gravar window=$D text=&Desfazer " 10
gui_wait "^widget .* name=b_detalhe window=$D .*enabled=1" 10

gui_click "^widget .* name=B_Gravar window=$D "
gui_wait '^message text=Deseja_realmente_desfazer_a_Conversão_do_Título?' 20
gui_yes
gui_wait '^message text=Conversão_desfeita_com_sucesso!' 20
gui_answer '&?(OK|Ok)'
gui_wait "^widget .* name=B_Gravar window=$D text=&Gravar " 10
gui_wait "^widget .* name=b_imprime window=$D .*enabled=0" 10
n=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = $primeira;" | tr -d '\n ')
[ "$n" = 0 ] || gui_fail "the undone title $primeira is still stored"

gui_click "^widget .* name=B_Gravar window=$D "
gui_wait '^message text=Conversão_realizada_com_sucesso!_Gerado_a_Chave_[0-9]+' 20
novo=$(gui_line '^message text=' | sed -E 's/.*Chave_([0-9]+).*/\1/')
gui_answer '&?(OK|Ok)'
gui_wait "^widget .* name=B_Gravar window=$D text=&Desfazer " 10
gui_click "^widget .* name=B_Sair window=$D "
gui_gone '^window class=TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar ' 20
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20

gui_titulo_receber_sai

# The new title: the proposed number, the open value, today's date for the overdue origin, the
# origin's client, species and company.
titulo=$(gui_sql "SELECT NUMERO_TITULO || '|' || TO_CHAR(VALOR, 'FM99990.00') || '|' || CODIGO_CLIENTE || '|' || CODIGO_EMPRESA || '|' || ID_ESPECIE_COBRANCA
                    || '|' || DECODE(DATA_VENCIMENTO, TRUNC(SYSDATE), 'hoje', TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'))
                    FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = $novo;" | tr -d '\n')
[ "$titulo" = "21560-3/2|5000.00|1010|1|1|hoje" ] || gui_fail "the substitute title is $titulo"
n=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '21560-3/2';" | tr -d '\n ')
[ "$n" = 1 ] || gui_fail "$n titles 21560-3/2 are stored"
# One conversion made by the slip: 9130 its origin, the new title its destination.
conversao=$(gui_sql "SELECT COUNT(DISTINCT O.SEQUENCIAL_CONVERSAO) || '|' || COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER O
                       JOIN NOVRA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO
                      WHERE O.SEQUENCIAL_TITULO_ORIGEM = 9130 AND O.ORIGEM = 'B' AND D.SEQUENCIAL_TITULO_DESTINO = $novo AND D.ORIGEM = 'B';" | tr -d '\n ')
[ "$conversao" = "1|1" ] || gui_fail "the conversion of 9130 into $novo reads $conversao"
n=$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = 9130;" | tr -d '\n ')
[ "$n" = 1 ] || gui_fail "9130 is the origin of $n conversion items (the undone one stayed)"
