-- Manual shipping and load-list building: the cost object a new load list takes from its first
-- order's category, and the company switch that reverses the loading order on save.
ALTER TABLE NOVRA_VEN.ROMANEIO ADD CODIGO_OBJETO_CUSTO NUMBER(10);
ALTER TABLE NOVRA_VEN.CATEGORIA_PEDIDO ADD CODIGO_OBJETO_CUSTO NUMBER(10);
ALTER TABLE NOVRA_VEN.PARAMETROS ADD UTILIZA_ORDEM_ENTREGA NUMBER(1);
