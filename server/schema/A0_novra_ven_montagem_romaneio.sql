-- Load-list assembly from the order list: the cost object a category's orders are charged to
-- (a load list takes the one of its first order), the routing-service state of an order's
-- integration, the reversed loading order of a company, and the right to change a load list
-- already handed to the routing service.
ALTER TABLE NOVRA_VEN.CATEGORIA_PEDIDO ADD CODIGO_OBJETO_CUSTO NUMBER(10);
ALTER TABLE NOVRA_VEN.ROMANEIO ADD CODIGO_OBJETO_CUSTO NUMBER(10);
-- 'P' pending (also when empty), 'E' sent, 'R' routed.
ALTER TABLE NOVRA_VEN.PEDIDO_INTEGRACAO ADD SITUACAO_INTEGRACAO VARCHAR2(1);
ALTER TABLE NOVRA_VEN.PARAMETROS ADD UTILIZA_ORDEM_ENTREGA NUMBER(1) DEFAULT 0;
ALTER TABLE NOVRA_RH.FUNCIONARIO ADD PERMITE_ALTERAR_ROM_INTEGRADO NUMBER(1) DEFAULT 0;
ALTER TABLE NOVRA_FIN.LOCAL_ENTREGA ADD NUMERO VARCHAR2(10);
-- The Marchant count of the candidate orders goes from the representatives to their orders.
CREATE INDEX IX_PEDIDO_REPRESENTANTE ON NOVRA_VEN.PEDIDO (CODIGO_REPRESENTANTE);
