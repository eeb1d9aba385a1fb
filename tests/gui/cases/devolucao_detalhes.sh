# The return order entry of order 8004 as the host's client history opens it on its title 9104
# (tests/gui/gui_historico.cpp), after the returns clerk returned the order twice through the
# wizard, each time its one item of 18 whole, as the host's return screen lists it: first by
# "Instruções" (code 1 typed over the title, confirmed; concluding records the return with no
# reason), then by "Devolução" (reason 71, the order updated, the partial default instruction
# "Conceder abatimento" given the title and confirmed). The
# order was sold with a discount of 5 on its item, and its agent 21 has two commission entries
# (the commission module's: 3% credited on a base of 1.000,00, and 6,00 taken back).
# "&Devolução" opens "Detalhes da Devolução" with the order, the title and its two instructions;
# the items tab shows the discounted item returned (18 + 18 = 36,00 back, discount 5,00, the
# last return's reason "Avaria no transporte", type "Devolução"), the account tab the two entries and the footer totals (credit
# 1.000,00 base and 30,00 commission, 6,00 taken back); "&Pedido" is off. "&Título Receber"
# opens the title locked ("&Grava" off); Esc closes it with the title as it was; "&Sair" closes
# the details and Esc the entry, and the program ends.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
gui_demo
# The order as sold (its item's sale discount, which no screen of the module lets a clerk type: the
# order item editor's discount field is hidden) and the commission module's entries of its agent.
gui_sql "UPDATE NOVRA_VEN.ITEM_PEDIDO SET DESCONTO = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 80041;
INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO,
  TIPO_LIBERACAO, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) VALUES (99021, 21, 8004, 8621, 'L', TRUNC(SYSDATE), 'C-1', 1000, 3, 30);
INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO,
  TIPO_LIBERACAO, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) VALUES (99022, 21, 8004, 8622, 'D', TRUNC(SYSDATE), 'D-1', 200, 3, 6);" >/dev/null

GUI_STEP=instrucoes
gui_host --devolucao 8004
gui_return_by_instructions 21541/1
gui_return_screen_closed

GUI_STEP=devolucao
gui_host --devolucao 8004
gui_return_wizard
gui_return_update
gui_return_instructions_after_update 21541/1 Conceder_abatimento
gui_return_instruction_left
gui_wait '^widget .* name=SpeedButton3 .*text=&Concluir .*enabled=1' 20
gui_click '^widget .* name=SpeedButton3 '
gui_return_screen_closed

[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9104;")" = 2 ] || gui_fail "the two returns did not give the title two instructions"

GUI_STEP=detalhes
titulo=$(gui_sql "SELECT * FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9104;")
GUI_HOST=$GUI_HISTORICO gui_host --pedido 8004 --titulo 9104
gui_wait '^window class=TF_DevolucaoDigitacaoPedido .*active=1' 30
gui_wait '^widget .* name=b_devolucao .* enabled=1' 20
gui_click '^widget .* name=b_devolucao '
gui_wait '^window class=TF_AprovacaoTituloPagarDetalhe .*title=Detalhes_da_Devolu.*active=1' 30
gui_fits TF_AprovacaoTituloPagarDetalhe
gui_wait '^widget .* name=lbPedido .* text=8004 ' 10
gui_wait '^widget .* name=lbTitulo .* text=21541/1 ' 10
gui_wait '^grid name=grdInstrucoes rows=2 ' 10
gui_wait '^widget .* name=b_imprime .* enabled=0( |$)' 10
gui_click '^tab bar=PageControl1 .* text=Itens_Devolvidos '
gui_wait '^grid name=grdItens rows=1 ' 10
gui_settle
col() { gui_line "^header grid=grdItens col=[0-9]+ caption=$1 " | sed -E 's/.* col=([0-9]+) .*/\1/'; }
item=
for coluna in Qtde_Devolvida Desconto Motivo Tipo; do
  gui_wait "^header grid=grdItens col=[0-9]+ caption=$coluna " 10
  item+="$(gui_cell grdItens 0 "$(col "$coluna")")|"
done
# Twice the whole 18, the item's discount as sold, the last return's reason and kind.
[ "$item" = "36,00|5,00|Avaria_no_transporte|Devolução|" ] || gui_fail "the returned item reads $item"
gui_click '^tab bar=PageControl1 .* text=Conta_Corrente '
gui_wait '^grid name=grdContaCorrente rows=2 ' 10
gui_wait '^widget .* name=lbTotalValorBase .* text=1\.000,00 ' 10
gui_wait '^widget .* name=lbComissao .* text=30,00 ' 10
gui_wait '^widget .* name=lbExtornoComissao .* text=6,00 ' 10

# The title, locked; Esc closes it asking nothing and writing nothing.
gui_click '^widget .* name=b_detalhe '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 30
gui_wait '^widget .* name=B_Grava .* enabled=0( |$)' 10
gui_wait '^widget .* name=B_Sair window=F_Titulo_Receber_Novo_Detalhe .* enabled=1' 10
gui_key Escape
gui_gone '^window class=TF_Titulo_Receber_Novo_Detalhe ' 20
gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "closing the locked title asked something"
gui_wait '^window class=TF_AprovacaoTituloPagarDetalhe .*active=1' 20
[ "$(gui_sql "SELECT * FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9104;")" = "$titulo" ] || gui_fail "the locked title changed"

gui_click '^widget .* name=B_Sair window=F_AprovacaoTituloPagarDetalhe '
gui_gone '^window class=TF_AprovacaoTituloPagarDetalhe ' 20
gui_wait '^window class=TF_DevolucaoDigitacaoPedido .*active=1' 20
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "gui_historico ended with status $GUI_RC"
