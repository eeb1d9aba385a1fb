-- The receivable titles list and the routines it calls per title: the open titles (no settlement
-- day) by due day, as the list's boxes ask for them; a title's links to its notes; an index's
-- value on a day, the latest one not after it.
CREATE INDEX IX_TITULO_RECEBER_BAIXA_VENC ON NOVRA_FIN.TITULO_RECEBER (DATA_BAIXA, DATA_VENCIMENTO);
CREATE INDEX IX_RELACIONAMENTO_TITULO_TITULO ON NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);
CREATE INDEX IX_INDICE_VALOR_DATA ON NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA);
