-- Demo: the plant's reasons for cancelling an order (its own start at 2: the order screens keep 1
-- out of the user's list) and for taking goods back from a client.
INSERT INTO NOVRA_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (2, 'Desistência do cliente');
INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (71, 'Avaria no transporte', 1);
