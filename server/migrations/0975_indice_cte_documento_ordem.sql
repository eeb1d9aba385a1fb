-- The CT-e text reads a batch's documents in each CT-e's order of documents and counts the notes
-- and other documents of each: this index gives both in that order, the model read from it.
CREATE INDEX NOVRA_FIS.IX_CTE_DOCUMENTO_CTE_ORDEM ON NOVRA_FIS.CTE_DOCUMENTO (ID_CTE, ID_CTE_DOCUMENTO, MODELO);
