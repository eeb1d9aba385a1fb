-- The incoming-invoice list reads a company's notes of a period newest first (entry date, then
-- key, both descending): with the key after the date the index gives that order, so the server
-- walks it backwards and sorts nothing. The index of company and date alone is its prefix.
DROP INDEX NOVRA_MAT.IX_NOTA_ENTRADA_EMPRESA_DATA;
CREATE INDEX IX_NOTA_ENTRADA_EMPRESA_DATA ON NOVRA_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, DATA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA);
