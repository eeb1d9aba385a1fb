-- The server's own copy of NOVRA_FIN.DESCRICAO_REPRESENTANTE of PKG_CHEQUE_PRE.cpp, for SQL run
-- on PostgreSQL. Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_fin.descricao_representante(p_codigo_representante numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT max(razao_social) FROM novra_fin.representante WHERE codigo_representante = p_codigo_representante
$$;
