-- Demo: the cost distribution of an incoming invoice. Supplier 8931, a refrigeration service of
-- Gurupi, sent its NF-e 89311 of 15/10/2026 (the month its key carries; note 8931, open, 850.00,
-- entered seventy days ago so the workspace's default list does not show it; it is found by its
-- key) for the upkeep of the cold rooms. Its commitment 9931 "Manutenção de Câmaras Frias" names
-- ledger account 3.1.2.05 and reaches the demo clerk through cost object 9932 "Câmaras Frias" in
-- company 1. The distribution shows once the plant's cost system starts on or before the entry
-- ("Data_Sistema_Custo_NE"); the demo leaves it unset, as its other invoices are closed and paid
-- without a distribution.

INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, CIDADE, UF, ATIVA)
VALUES (8931, 'Refrigeração Gurupi Ltda', 'Refrigeração Gurupi', '07.654.321/0003-11', 'Gurupi', 'TO', 1);
INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE, CIDADE, UF)
VALUES (8931, 'Refrigeração Gurupi Ltda', 'Refrigeração Gurupi', '07.654.321/0003-11', 'J', 'A', 8931, 'Gurupi', 'TO');
INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, SEQUENCIAL_ESPECIE_TITULO)
VALUES (8931, 'Serviços de manutenção', 1, 9001);

INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (9931, 'Manutenção Industrial', 'D');
INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, CLASSIFICACAO, ATIVA)
VALUES (9933, '3.1.2.05', 'Manutenção de Instalações', 1, '3.1.2.05', 1);
INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO, CODIGO_CONTA_CONTABIL)
VALUES (9931, 'Manutenção de Câmaras Frias', 1, 1, 9931, 9933);
INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9932, 'Câmaras Frias', 1);
INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (9931, 1, 9932);
INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (9932, 1);

INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD,
                                    NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS,
                                    CHAVE_ACESSO_NFE, CONFERIDA, IMPORTADA, CODIGO_INDICE)
VALUES (8931, 1, 8931, 8931, 8055, 89311, '1', 'NFE', 'M', 'A', TO_DATE('15/10/2026', 'DD/MM/YYYY'), TRUNC(SYSDATE) - 70, 850.00, 850.00,
        '17261007654321000311550010000893111008931017', 'N', 0, 1);
