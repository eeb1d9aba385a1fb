-- The server's own copy of NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO of PKG_NOTA_ENTRADA.cpp, for
-- SQL run on PostgreSQL: the session's flag, kept by the driver from the state the C++ procedure
-- writes. Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.pkg_nota_entrada$nota_suprimento() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN current_setting('novra.pkg_nota_entrada.nota_suprimento', true) = '1' THEN 1 ELSE 0 END
$$;
