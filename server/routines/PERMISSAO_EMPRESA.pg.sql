-- The server's own copies of the functions of PERMISSAO_EMPRESA.cpp, for SQL run on PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra.so_numero(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(regexp_replace(p, '[^0-9]', '', 'g'), '')
$$;
CREATE OR REPLACE FUNCTION novra.so_numero(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT novra.so_numero(ora.to_char(p))
$$;

CREATE OR REPLACE FUNCTION novra.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_empresa IS NULL THEN 0
              WHEN EXISTS (SELECT 1 FROM novra.usuario_empresa
                            WHERE username = ora.ora_user() AND codigo_empresa IN (0, p_codigo_empresa)) THEN 1
              ELSE 0 END
$$;
