-- Export batches: an export order's item tied to the batch-formation NF-e it leaves from, with the
-- exported quantity and the export registration (RE); natures of operation and order categories
-- that mark batch formation.
ALTER TABLE NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO ADD SEQUENCIAL_NOTA_SAIDA NUMBER(10);
CREATE SEQUENCE NOVRA_VEN.SQ_ITEM_PEDIDO_EXPEDIR START WITH 1 INCREMENT BY 1;
ALTER TABLE NOVRA_MAT.NATUREZA_OPERACAO ADD REMESSA_FORMACAO_LOTE NUMBER(1);
ALTER TABLE NOVRA_VEN.CATEGORIA_PEDIDO ADD VENDA_EXPORTACAO_LOTE NUMBER(1);
