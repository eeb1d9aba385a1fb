-- The return flow's default collection instructions of the demo company: a partial or integral
-- return proposes "Conceder abatimento", a bonus return "Conceder desconto".
UPDATE NOVRA_FIN.PARAMETROS
   SET CODIGO_INSTRUCAO_PARCIAL = 1, CODIGO_INSTRUCAO_INTEGRAL = 1, CODIGO_BONIFICACAO = 6, CLASSIFICACAO_SEM_ENVIO = 1,
       DEVOLUCAO_OUTRA_VENDA_S_ENVIO = 1
 WHERE CODIGO_EMPRESA = 1;
