-- The receivable side of the demo: a revenue commitment, and the collection species giving
-- billed titles the title species "DUP" and that commitment, so the titles list shows them.
INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (9850, 'Receitas Operacionais', 'R');
INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (9851, 'Receita de Vendas', 1, 1, 9850);
UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 9001, CODIGO_EMPENHO = 9851;
-- The demo's own billed titles carry what the billing run gives its titles.
UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 9001, CODIGO_EMPENHO = 9851, USUARIO_CRIACAO = 'FATURISTA'
 WHERE SEQUENCIAL_TITULO_RECEBER IN (9104, 9106);
