-- The receivable titles list and the routines it calls per title: a title's links to its notes;
-- an index's value on a day, the latest one not after it. (The list reads the titles in the
-- table's own order, which its grid shows: an index on its state boxes' columns would change it.)
CREATE INDEX IX_RELACIONAMENTO_TITULO_TITULO ON NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);
CREATE INDEX IX_INDICE_VALOR_DATA ON NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA);
