-- The IPI an imported item's rate gives is kept as computed, not to the cent.
ALTER TABLE NOVRA_MAT.ITEM_ENTRADA MODIFY VALOR_IPI_NFE NUMBER(18,6);
