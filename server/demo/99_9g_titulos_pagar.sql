-- Demo: payable titles of an incoming invoice. Supplier 8921, a lime quarry of Araguaína, sent
-- its NF-e 89211 (note 8921, open, 1,000.00, entered ninety days ago so the workspace's default
-- list does not show it; it is found by its key) under the category "Compra com adiantamento",
-- whose titles are duplicates. The firm paid the quarry an advance of 300.00 before (title 8921,
-- settled), which the invoice may take in part payment: the title then proposed is 700.00.
INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, CIDADE, UF, ATIVA)
VALUES (8921, 'Calcário Araguaína Ltda', 'Calcário Araguaína', '07.654.321/0002-30', 'Araguaína', 'TO', 1);
INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE, CIDADE, UF)
VALUES (8921, 'Calcário Araguaína Ltda', 'Calcário Araguaína', '07.654.321/0002-30', 'J', 'A', 8921, 'Araguaína', 'TO');
INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, SEQUENCIAL_ESPECIE_TITULO)
VALUES (8921, 'Compra com adiantamento', 1, 9001);

-- The emission date stays in the month its access key names (the key's check compares them);
-- the entry date follows the day the demo is made.
INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD,
                                    NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS,
                                    CHAVE_ACESSO_NFE, CONFERIDA, IMPORTADA, CODIGO_INDICE)
VALUES (8921, 1, 8921, 8921, 8055, 89211, '1', 'NFE', 'M', 'A', TO_DATE('28/09/2026', 'DD/MM/YYYY'), TRUNC(SYSDATE) - 90, 1000.00, 1000.00,
        '17260907654321000230550010000892111008921013', 'N', 0, 1);

INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO,
                                    NUMERO_TITULO, CODIGO_INDICE, ORIGEM, VALOR, VALOR_PAGO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL,
                                    DATA_BAIXA, USUARIO_CRIACAO, SITUACAO_APROVACAO, TIPO_DESCONTO)
VALUES (8921, 1, 1, 8921, 9001, 'ADT-8921', 1, 'A', 300.00, 300.00, TRUNC(SYSDATE) - 120, TRUNC(SYSDATE) - 110, TRUNC(SYSDATE) - 110,
        TRUNC(SYSDATE) - 110, 'FATURISTA', 'A', 'P');
