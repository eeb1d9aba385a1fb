# The returns clerk's road on a fresh demo, keys and clicks only: the invoiced order 8004 (client
# 1001, its open title 9104 "21541/1") returned by "Instruções" on the return screen: the wizard
# opens on its instruction page, "&Instrução" opens "Instruções" with no default, code 1 typed
# shows "Conceder abatimento" over 9104 alone, "&Adiciona" and "Detalhes Instrução" "&OK" list it,
# "&Confirmar" says "Operação confirmada !", "&Sair", and "&Concluir" ends the wizard with the
# return recorded and the instruction related to it. Then "Devolução Rejeitada": after its reason
# "&Avançar>" leads nowhere, "&Cancelar" (no question on the reason page) leaves nothing more written.
# Last "Devolução com Título a Pagar": after the reason and the update, "&Avançar >" opens the
# payable title editor on supplier 6107 (client 1001's own entity) for the goods' 18,450.00; the
# clerk types its number and species and saves, and the button, now "&Concluir", ends the wizard
# with the title linked to the return. Then "Bonificação": after the reason and the update,
# "&Avançar >" leads to the instruction page, whose "&Instrução" opens "Instruções" with the
# company's bonus instruction 6 "Conceder desconto" proposed over 9104; it is added and confirmed,
# and "&Concluir" ends the wizard with the return of type B and the instruction related to it.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
devolucoes() { gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO;"; }
# The wizard gone and the return screen back, with $1 returns more than the demo had.
fechado() {
  gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
  gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
  [ "$(devolucoes)" = $((antes + $1)) ] || gui_fail "$2"
}
encerra() {
  kill -0 "$GUI_HOST_PID" || gui_fail "host died"
  gui_close_window '^window .* name=F_DevolucaoMercadoria '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
}

gui_demo
antes=$(devolucoes)

GUI_STEP=instrucoes
gui_host --devolucao 8004
gui_return_by_instructions 21541/1
fechado 1 "the concluded return was not recorded once"
relacionada=$(gui_sql "SELECT I.SEQUENCIAL_TITULO_RECEBER || '|' || I.CODIGO_INSTRUCAO_COBRANCA || '|' || D.SEQUENCIAL_PEDIDO FROM NOVRA_FIN.INSTRUCAO_TITULO I JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO R ON R.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO D ON D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO;")
[ "$relacionada" = "9104|1|8004" ] || gui_fail "the confirmed instruction was kept as \"$relacionada\""
encerra

GUI_STEP=rejeitada
gui_host --devolucao 8004
gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 30
gui_settle
gui_click_left '^widget .* window=F_DevolucaoMercadoria text=Devolução_Rejeitada '
gui_click '^widget .* name=B_Assistente '
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 30
gui_wait '^focus .* name=CurrencyEdit1 ' 20
gui_key 7 1 Return
gui_wait '^widget .* name=Label16 .*text=Avaria_no_transporte ' 20
gui_click '^widget .* name=Avancar6 .* enabled=1'
gui_settle
gui_wait '^widget .* name=Avancar6 .* enabled=1' 10
gui_click '^widget .* name=Cancelar6 '
fechado 1 "the rejected return left a return behind"
encerra

GUI_STEP=titulo_pagar
gui_host --devolucao 8004
gui_return_wizard Devolução_com_Título_a_Pagar
gui_return_update
gui_click '^widget .* name=SpeedButton2 '
gui_wait '^window class=TF_Titulo_Pagar_Detalhe .*active=1' 30
gui_type DBEdit1 F_Titulo_Pagar_Detalhe DEV-8004
gui_key Tab
gui_type DBEdit15 F_Titulo_Pagar_Detalhe DUP
gui_key Tab
gui_click '^widget .* name=B_Grava window=F_Titulo_Pagar_Detalhe '
gui_gone '^window class=TF_Titulo_Pagar_Detalhe ' 20
gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
gui_wait '^widget .* name=SpeedButton2 .*text=&Concluir .*enabled=1' 20
gui_click '^widget .* name=SpeedButton2 '
fechado 2 "the concluded return was not recorded once"
pago=$(gui_sql "SELECT T.CODIGO_FORNECEDOR || '|' || T.NUMERO_TITULO || '|' || T.VALOR || '|' || D.TIPO_DEVOLUCAO FROM NOVRA_FIN.TITULO_PAGAR T JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR P ON P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO D ON D.ID_DEVOLUCAO_PEDIDO = P.ID_DEVOLUCAO_PEDIDO;")
case "$pago" in 6107\|DEV-8004\|18450*\|D) ;; *) gui_fail "the payable title was kept as \"$pago\"" ;; esac
encerra

GUI_STEP=bonificacao
gui_host --devolucao 8004
gui_return_wizard Bonificação
gui_return_update
gui_return_instructions_after_update 21541/1 Conceder_desconto
gui_return_instruction_left
gui_wait '^widget .* name=SpeedButton3 .*text=&Concluir .*enabled=1' 20
gui_click '^widget .* name=SpeedButton3 '
fechado 3 "the concluded bonus return was not recorded once"
bonus=$(gui_sql "SELECT D.TIPO_DEVOLUCAO || '|' || I.SEQUENCIAL_TITULO_RECEBER || '|' || I.CODIGO_INSTRUCAO_COBRANCA FROM NOVRA_VEN.DEVOLUCAO_PEDIDO D JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO R ON R.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO JOIN NOVRA_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_INSTRUCAO_RECEBER = R.SEQUENCIAL_INSTRUCAO_RECEBER WHERE I.CODIGO_INSTRUCAO_COBRANCA = 6;")
[ "$bonus" = "B|9104|6" ] || gui_fail "the bonus return's instruction was kept as \"$bonus\""
encerra
