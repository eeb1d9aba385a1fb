-- What the return-invoice forms with continuation sheets read beyond the one-sheet forms: the
-- product's IPI rate (company-6 chemical form), the order item's billing description and the
-- operation's reverse operation (the items of the Brascorne and Dunkarvo forms).
ALTER TABLE NOVRA_VEN.PRODUTO ADD ALIQUOTA_IPI NUMBER(7,4);
ALTER TABLE NOVRA_VEN.ITEM_PEDIDO ADD DESCRICAO_FATURAMENTO VARCHAR2(100);
ALTER TABLE NOVRA_MAT.NATUREZA_OPERACAO ADD CODIGO_NATUREZA_REVERSA NUMBER(6,1);
