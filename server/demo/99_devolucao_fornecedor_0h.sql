-- The returns road's payee: client 1001 (entity 1001) also supplies the plant, as supplier 6107,
-- so a return of its goods can become a payable title in its name. Order 8004's item carries the
-- price its note 9004 was billed at (18 x 1,025.00 = 18,450.00).
INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE, CIDADE, UF)
VALUES (6107, 'Açougue São Jorge Ltda', 'Açougue São Jorge', '04.252.011/0001-10', 'J', 'A', 1001, 'Palmas', 'TO');
UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 1025.00 WHERE SEQUENCIAL_ITEM_PEDIDO = 80041;
