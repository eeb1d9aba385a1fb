-- The slip title of the demo (9110, on the account that registers its slips with the service)
-- carries what a billed title has, so the titles list shows it and its editor reaches the slip
-- actions; the demo user may delete collection instructions, and "Pedido de baixa" (3) is the
-- company's instruction that withdraws a title from the bank.
UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 9001, CODIGO_EMPENHO = 9851, USUARIO_CRIACAO = 'FATURISTA'
 WHERE SEQUENCIAL_TITULO_RECEBER = 9110;
UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = 'FATURISTA';
UPDATE NOVRA_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 3 WHERE CODIGO_EMPRESA = 1;
