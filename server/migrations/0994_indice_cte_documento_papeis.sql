-- The CT-e text asks of each batch whether its CT-e carry documents other than NF-e (paper notes
-- and others), and most carry NF-e alone: indexed by CT-e over those documents only, the question
-- finds the batch's keys in a near-empty index instead of reading every document of the batch.
CREATE INDEX NOVRA_FIS.IX_CTE_DOCUMENTO_PAPEIS ON NOVRA_FIS.CTE_DOCUMENTO (ID_CTE) WHERE MODELO IN (0, 1, 4, 10, 99);
