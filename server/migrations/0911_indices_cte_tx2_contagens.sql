-- The CT-e text counts each CT-e's rows of every group before it reads them: the complements and
-- toll vouchers, which had no index of their CT-e, are sought by it instead of read whole for
-- every CT-e.
CREATE INDEX NOVRA_FIS.IX_CTE_COMPLEMENTO_CTE ON NOVRA_FIS.CTE_COMPLEMENTO (ID_CTE);
CREATE INDEX NOVRA_FIS.IX_CTE_VALE_PEDAGIO_CTE ON NOVRA_FIS.CTE_VALE_PEDAGIO (ID_CTE);
