-- The IPI situation a CFOP brings to an imported item by default.
ALTER TABLE NOVRA_MAT.NATUREZA_OPERACAO ADD CST_PADRAO_IPI VARCHAR2(3);
-- The unit a purchase order item was bought in.
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD CODIGO_UNIDADE_MEDIDA VARCHAR2(6);
