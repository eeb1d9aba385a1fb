-- The demo company's receipt accounts: a late title's fine and interest go to addition 1 on
-- "Juros e multas recebidos", an early one's discount to discount 1 on "Descontos concedidos";
-- the clerk may change both amounts and accounts.
INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (7741, '3.1.4.01', 'Juros e multas recebidos', 1);
INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (7742, '3.1.5.02', 'Descontos concedidos', 1);
UPDATE NOVRA_FIN.PARAMETROS
   SET REC_ACRESCIMO1 = 7741, REC_ACRESCIMO1_MULTA = 1, REC_ACRESCIMO1_MORA = 1, REC_ACRESCIMO1_PERMITE_VALOR = 1, REC_ACRESCIMO1_PERMITE_CONTA = 1,
       REC_DESCONTO1 = 7742, REC_DESCONTO1_DESCONTO_ATE = 1, REC_DESCONTO1_PERMITE_VALOR = 1, REC_DESCONTO1_PERMITE_CONTA = 1
 WHERE CODIGO_EMPRESA = 1;
