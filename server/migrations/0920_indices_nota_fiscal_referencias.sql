-- The NF-e text reads each note's references, its entry row (an entry note's observations) and
-- its items' indirect-export rows by the note's or the item's key: an index seek each, where
-- those tables were read whole for every note of a batch.
CREATE INDEX IX_NOTA_FISCAL_REFERENCIA_NOTA ON NOVRA_NFE.NOTA_FISCAL_REFERENCIA (ID_NOTA_FISCAL);
CREATE INDEX IX_NOTA_ENTRADA_NOTA_FISCAL ON NOVRA_MAT.NOTA_ENTRADA (ID_NOTA_FISCAL);
CREATE INDEX IX_ITEM_NOTA_EXPORT_IND_ITEM ON NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA (ID_ITEM_NOTA);
