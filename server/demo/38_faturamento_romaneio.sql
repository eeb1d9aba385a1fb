-- Demo: billing load list 7002 from the workspace. Its payment condition pays in 28 days, the
-- boleto species collects through the Itaú account and the series continues after the billed
-- notes. Ticking 7002 and pressing "&Faturar" (once the registry has answered for its clients)
-- generates its two notes, their titles and the MDF-e record of the company's own truck.
INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL)
VALUES (38001, 1, 1, 28, 100);
INSERT INTO NOVRA_FIN.CONTA_CORRENTE_ESPECIE (ID_CONTA_CORRENTE_ESPECIE, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE)
VALUES (38001, 1, 1, 1);
INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 21543);
UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '1', ESPECIE = 'NFE' WHERE SEQUENCIAL_CATEGORIA_PEDIDO IN (1, 2) AND SERIE IS NULL;

-- The truck-weighing tolerances of the plant (kg above and below the shipped gross weight) and the
-- average weights of a hook and a pallet.
UPDATE NOVRA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 150, PESO_MINIMO_BALANCAO = 150, PESO_MEDIO_GANCHO = 1.2, PESO_MEDIO_PALLET = 25
 WHERE CODIGO_EMPRESA = 1 AND PESO_MAXIMO_BALANCAO IS NULL;
