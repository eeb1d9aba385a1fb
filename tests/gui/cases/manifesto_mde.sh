# The received documents of the incoming-invoice workspace (tests/gui/gui_nota_entrada.cpp): the
# "Importação XML" tab lists company 1's documents of today from the demo; the pending NF-e 77701
# ticked, "Manifestação" opens "Manifestação do Destinatário", "Envia" sends the acknowledgement
# under the wait cursor, writes its result lines and its answer is in the key's history; the MDe button of the acknowledged NF-e 77702 opens
# "Histórico de Manifestação do Destinatário", closed by "&Sair".
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
PENDENTE=35261211222333000181550010000777011000777014
MANIFESTADA=35261211222333000181550010000777021000777020

GUI_STEP=aba
gui_click '^tab bar=pgPrincipal .* text=Importa.*XML '
gui_wait "^cell grid=view_ImportacaoXml row=[0-9]+ col=2 text=$PENDENTE " 30
gui_wait "^cell grid=view_ImportacaoXml row=[0-9]+ col=2 text=$MANIFESTADA " 5

GUI_STEP=marca
r=$(gui_row_of view_ImportacaoXml 2 "$PENDENTE")
gui_click_cell view_ImportacaoXml "$r" 0
gui_wait '^grid name=view_ImportacaoXml rows=[0-9]+ checked=1 ' 10

GUI_STEP=manifesta
gui_click '^widget .* name=b_mde window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Notas_Destinadas_Mde .*active=1' 20
gui_settle
# The events handled under the hourglass so far: the sending must add to them.
ocupado=$(gui_line '^busy events=' | sed -E 's/.*=([0-9]+)$/\1/')
gui_click '^widget .* name=SpeedButton2 window=F_Notas_Destinadas_Mde '
gui_gone '^window class=TF_Notas_Destinadas_Mde ' 30
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
# The result lines of the key: sent, authorised, and the next step after an acknowledgement.
gui_wait "^log name=redtResultado window=F_Nota_Entrada_Novo line=[0-9]+ text=Chave:_$PENDENTE\$" 20
gui_wait '^log name=redtResultado window=F_Nota_Entrada_Novo line=[0-9]+ text=Enviando_MDe_a_Sefaz\.\.\.$' 5
gui_wait '^log name=redtResultado window=F_Nota_Entrada_Novo line=[0-9]+ text=Operação_executada_com_sucesso!$' 5
gui_wait '^log name=redtResultado window=F_Nota_Entrada_Novo line=[0-9]+ text=O_próximo_passo_é_o_Download_XML' 5
gui_settle
agora=$(gui_line '^busy events=' | sed -E 's/.*=([0-9]+)$/\1/')
[ "$agora" -gt "$ocupado" ] || gui_fail "the keys were sent without the wait cursor"
gui_line '^cursor -1$' >/dev/null || gui_fail "the wait cursor stayed after the sending"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '$PENDENTE' AND EVENTO = '2' AND WEBSERVICE_RETORNO LIKE 'AUTORIZADA%';")" = 1 ] \
  || gui_fail "the acknowledgement of $PENDENTE was not recorded as authorised"

GUI_STEP=historico
r=$(gui_row_of view_ImportacaoXml 2 "$MANIFESTADA")
# The MDe cell's button sits at its right edge, just left of the "XML" column's narrow cells.
y=$(gui_cell_xy view_ImportacaoXml "$r" 10 | awk '{print $2}')
x=$(gui_line '^header grid=view_ImportacaoXml col=11 ' | sed -E 's/.* x=([0-9]+) .*/\1/')
gui_click_at $((x - 29)) "$y"
gui_wait '^window class=TF_HistoricoManifesto .*active=1' 20
gui_settle
gui_click '^widget .* name=B_Sair window=F_HistoricoManifesto '
gui_gone '^window class=TF_HistoricoManifesto ' 20

GUI_STEP=sair
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
