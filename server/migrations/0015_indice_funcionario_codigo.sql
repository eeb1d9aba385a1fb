-- Lists join a note's clerk by code, which had no index: SQLite built a temporary one on every
-- read of the incoming-invoice list, and PostgreSQL scanned the employees.
CREATE INDEX IX_FUNCIONARIO_CODIGO ON NOVRA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO);
