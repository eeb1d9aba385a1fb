# Returns of the demo's invoiced order 8004 (client 1001, its open title 9104 "21541/1") through
# the wizard's finance and stock screens, each reached from the return screen and closed by
# "&Sair" or Esc. "Devolução": "&Instrução" opens "Instruções" with the partial default
# ("Conceder abatimento", code 1); "&Adiciona" asks "Detalhes Instrução", "&OK" makes the title
# pending, "&Confirmar" says "Operação confirmada !"; "&Sair", then "&Concluir" ends the wizard with
# the instruction stored and related to the return. "Retorno de Bonificação": after the
# bonus instruction ("Conceder desconto", code 6), "&Avançar >" leads to "&Título a Receber", which opens "Detalhes do Título a
# Receber" on a new title; "&Sair" closes it and "&Cancelar" undoes the return. "Refaturamento"
# with the manual export method (set on the demo before the host starts): the re-billing order
# keyed in and saved, "&Avançar >", "Exportação dos Produtos - Manual" opens on that order (the
# client's name, its one item), 12 typed as the shipped quantity stays in the row left, Esc closes
# it, and "&Cancelar" undoes the return. An integral "Devolução" on the
# return screen of tests/gui/gui_devolucao.cpp (which leads page 0 on to page 2, as no page of
# the wizard does): the integral instruction's "Instruções" proposes code 1, "&Sair"; "&Avançar >",
# "&Baixa Título" opens "Liquidação de Títulos" on client 1001's open titles (9104 among them),
# its companies, base date, criterion, client and month locked; "&Sair", and "&Cancelar".

# The return screen on 8004, the kind chosen, the reason typed and the returned order updated.
ate_pagina0() {
  if [ "${2:-}" = pagina2 ]; then GUI_HOST=$GUI_DEVOLUCAO gui_host --pedido 8004; else gui_host --devolucao 8004; fi
  gui_return_wizard "$1" "$([ "${2:-}" = pagina2 ] && echo Integral || echo Parcial)"
  gui_return_update
  gui_click '^widget .* name=SpeedButton2 '
}

# "Instruções" in return mode, proposing the kind's code over title 9104 alone, its search locked.
instrucoes() {
  gui_click '^widget .* name=B_Instrucao '
  gui_wait '^window class=TF_Instrucao_Titulo .*active=1' 30
  gui_wait "^widget .* name=Edit_Instrucao .*text=$1 " 20
  gui_wait "^widget .* name=Lb_Instrucao .*text=$2 " 20
  gui_wait '^widget .* name=B_Pesquisa .* enabled=0' 10
  gui_wait '^grid name=DBGrid1 rows=1 .*first=21541/1' 20
}

# The instruction closed, the wizard back with its forward button enabled.
sai_instrucoes() {
  gui_click '^widget .* name=B_Sair window=F_Instrucao_Titulo '
  gui_gone '^window class=TF_Instrucao_Titulo ' 20
  gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
  gui_wait '^widget .* name=SpeedButton3 .* enabled=1' 20
}

# The wizard cancelled: every step undone, the return screen back.
cancela() {
  gui_click "^widget .* name=$1 "
  gui_answer '&(Yes|Sim)'
  gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
  gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
  [ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_VEN.DEVOLUCAO_PEDIDO\";")" = 1 ] || gui_fail "a cancelled wizard left a return behind"
}

encerra() {
  kill -0 "$GUI_HOST_PID" || gui_fail "host died"
  gui_close_window '^window .* name=F_DevolucaoMercadoria '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
}

gui_demo
gui_sql "UPDATE \"NOVRA_VEN.PARAMETROS\" SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 1;"

# "Devolução": the instruction given and confirmed.
GUI_STEP=instrucao
ate_pagina0 Devolução
gui_wait '^widget .* name=B_Instrucao ' 20
instrucoes 1 Conceder_abatimento
gui_return_instruction_confirmed
gui_wait '^grid name=DBGrid2 rows=0 ' 10
gui_wait '^grid name=DBGrid1 rows=0 ' 10
sai_instrucoes
gui_click '^widget .* name=SpeedButton3 '
gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
relacionada=$(gui_sql "SELECT I.SEQUENCIAL_TITULO_RECEBER || '|' || I.CODIGO_INSTRUCAO_COBRANCA || '|' || D.SEQUENCIAL_PEDIDO FROM \"NOVRA_FIN.INSTRUCAO_TITULO\" I JOIN \"NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO\" R ON R.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER JOIN \"NOVRA_VEN.DEVOLUCAO_PEDIDO\" D ON D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO;")
[ "$relacionada" = "9104|1|8004" ] || gui_fail "the confirmed instruction was kept as \"$relacionada\""
encerra

# "Retorno de Bonificação": the receivable title editor on a new title.
GUI_STEP=titulo_receber
ate_pagina0 Retorno_de_Bonificação
gui_wait '^widget .* name=B_Instrucao ' 20
instrucoes 6 Conceder_desconto
sai_instrucoes
gui_click '^widget .* name=SpeedButton3 '
gui_wait '^widget .* name=B_TituloReceber ' 20
gui_click '^widget .* name=B_TituloReceber '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*title=Detalhes_do_T.tulo_a_Receber .*active=1' 30
gui_wait '^widget .* name=B_Sair window=F_Titulo_Receber_Novo_Detalhe ' 10
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo_Detalhe '
gui_gone '^window class=TF_Titulo_Receber_Novo_Detalhe ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_wait '^widget .* name=Avancar7 .* enabled=1' 20
cancela Cancelar7
encerra

# "Refaturamento" with the manual export of the shipped quantities.
GUI_STEP=exportacao_manual
gui_sql "UPDATE \"NOVRA.CONFIG_NOVRA\" SET CALCULO_FATURAMENTO = 'METODO_E';"
ate_pagina0 Refaturamento
gui_wait '^widget .* name=b_Pedido ' 20
gui_return_rebilling_order
gui_wait '^widget .* name=Avancar4 .* enabled=1' 20
gui_click '^widget .* name=Avancar4 '
gui_wait '^widget .* name=B_ExportacaoManual .* enabled=1' 20
gui_click '^widget .* name=B_ExportacaoManual '
gui_wait '^window class=TF_DevolucaoExportacaoProdutosManual .*title=Exporta.*o_dos_Produtos_Expedidos_-_Manual .*active=1' 30
gui_fits TF_DevolucaoExportacaoProdutosManual
gui_wait '^widget .* name=Label4 .*text=A.ougue_S.o_Jorge_Ltda ' 10
gui_wait '^grid name=DBGrid1 rows=1 ' 10
# The shipped quantity typed in its pale yellow column and the row left: stored at once.
gui_click '^cell grid=DBGrid1 row=0 col=2 '
xdotool type --delay 40 '12'
gui_key Return Down
gui_wait '^cell grid=DBGrid1 row=0 col=2 text=12,00 ' 10
gui_wait '^grid name=DBGrid1 rows=1 ' 10
gui_key Escape
gui_gone '^window class=TF_DevolucaoExportacaoProdutosManual ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
cancela Cancelar8
encerra

# An integral "Devolução": the integral instruction and the settlement of the client's titles.
GUI_STEP=baixa_titulo
gui_sql "UPDATE \"NOVRA.CONFIG_NOVRA\" SET CALCULO_FATURAMENTO = 'METODO_A';"
ate_pagina0 Devolução pagina2
gui_wait '^widget .* name=SpeedButton6 ' 20
gui_click '^widget .* name=SpeedButton6 '
gui_wait '^window class=TF_Instrucao_Titulo .*active=1' 30
gui_wait '^widget .* name=Edit_Instrucao .*text=1 ' 20
gui_wait '^widget .* name=B_Pesquisa .* enabled=0' 10
gui_click '^widget .* name=B_Sair window=F_Instrucao_Titulo '
gui_gone '^window class=TF_Instrucao_Titulo ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_wait '^widget .* name=Avancar2 .* enabled=1' 20
gui_click '^widget .* name=Avancar2 '
gui_wait '^widget .* name=B_BaixaTitulo ' 20
gui_click '^widget .* name=B_BaixaTitulo '
gui_wait '^window class=TF_Recebimento_Titulo .*title=Liquida.*o_de_T.tulos .*active=1' 30
gui_wait '^widget .* name=Edit2 window=F_Recebimento_Titulo .*text=1001 .* enabled=0' 20
gui_wait '^widget .* name=Label2 window=F_Recebimento_Titulo .*text=A.ougue_S.o_Jorge_Ltda ' 10
for travado in DBLookupComboBox_Local DBLookupComboBox_Empresa DataBase ComboBox_Criterio Edit_Mes b_cliente; do
  gui_wait "^widget .* name=$travado window=F_Recebimento_Titulo .* enabled=0" 10
done
gui_wait '^grid name=DBGrid1 rows=[1-9]' 20
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=9104 ' 10
gui_click '^widget .* name=B_Sair window=F_Recebimento_Titulo '
gui_gone '^window class=TF_Recebimento_Titulo ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_wait '^widget .* name=Avancar3 .* enabled=1' 20
cancela Cancelar3
encerra
