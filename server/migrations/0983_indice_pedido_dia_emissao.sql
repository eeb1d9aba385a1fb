-- The load-list candidates (and other lists of a company's orders between two days) filter on the
-- day of issue, TRUNC(DATA_EMISSAO). Indexed by that day, the server knows how many orders each day
-- holds: without it PostgreSQL guessed a handful of rows for any range of days and joined every
-- client to every order in nested loops.
CREATE INDEX NOVRA_VEN.IX_PEDIDO_EMPRESA_DIA_EMISSAO ON NOVRA_VEN.PEDIDO (CODIGO_EMPRESA, TRUNC(DATA_EMISSAO));
