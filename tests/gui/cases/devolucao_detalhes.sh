# The return order entry of order 8004 as the host's client history opens it on its title 9104
# (tests/gui/gui_historico.cpp), the title given two collection instructions, the order a returned
# item with discount and two commission entries of its agent: "&Devolução" opens "Detalhes da
# Devolução" with the order, the title and the instructions; the items and account tabs show
# their rows and the footer totals (credit 1.000,00 base and 30,00 commission, 6,00 taken back);
# "&Pedido" is off. "&Título Receber" opens the title locked ("&Grava" off); Esc closes it with the
# title as it was; "&Sair" closes the details and Esc the entry, and the program ends.
gui_demo
# The return of order 8004 as the return wizard leaves it: the title's collection instructions,
# the returned item with its discount, the agent's commission and its reversal.
gui_sql "INSERT INTO \"NOVRA_FIN.INSTRUCAO_COBRANCA\" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (9901, 'Abatimento por devolução');
INSERT INTO \"NOVRA_FIN.INSTRUCAO_TITULO\" (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA, USUARIO_CRIACAO)
VALUES (99011, 9104, 9901, '250,00', TRUNC(SYSDATE), 'FATURISTA');
INSERT INTO \"NOVRA_FIN.INSTRUCAO_TITULO\" (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA, USUARIO_CRIACAO)
VALUES (99012, 9104, 9901, '10,00', TRUNC(SYSDATE), 'FATURISTA');
UPDATE \"NOVRA_VEN.ITEM_PEDIDO\" SET DESCONTO = 5, QUANTIDADE_DEVOLVIDA = 2, TIPO_DEVOLUCAO = 'D' WHERE SEQUENCIAL_ITEM_PEDIDO = 80041;
INSERT INTO \"NOVRA_FIN.ESPECIE_COMISSAO\" (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (9901, 'Comissão', 'C');
INSERT INTO \"NOVRA_FIN.ESPECIE_COMISSAO\" (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (9902, 'Estorno', 'D');
INSERT INTO \"NOVRA_FIN.CONTA_CORRENTE_AGENTE\" (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO,
  TIPO_LIBERACAO, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) VALUES (99021, 21, 8004, 9901, 'L', TRUNC(SYSDATE), 'C-1', 1000, 3, 30);
INSERT INTO \"NOVRA_FIN.CONTA_CORRENTE_AGENTE\" (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO,
  TIPO_LIBERACAO, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) VALUES (99022, 21, 8004, 9902, 'D', TRUNC(SYSDATE), 'D-1', 200, 3, 6);" >/dev/null
titulo=$(gui_sql "SELECT * FROM \"NOVRA_FIN.TITULO_RECEBER\" WHERE SEQUENCIAL_TITULO_RECEBER = 9104;")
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
[ "$(gui_sql "SELECT * FROM \"NOVRA_FIN.TITULO_RECEBER\" WHERE SEQUENCIAL_TITULO_RECEBER = 9104;")" = "$titulo" ] || gui_fail "the locked title changed"

gui_click '^widget .* name=B_Sair window=F_AprovacaoTituloPagarDetalhe '
gui_gone '^window class=TF_AprovacaoTituloPagarDetalhe ' 20
gui_wait '^window class=TF_DevolucaoDigitacaoPedido .*active=1' 20
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "gui_historico ended with status $GUI_RC"
