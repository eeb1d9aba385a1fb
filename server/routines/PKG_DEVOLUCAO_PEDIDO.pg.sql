-- The server's own copy of NOVRA_MAT.COMPOSICAO_VIRTUAL of PKG_DEVOLUCAO_PEDIDO.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.composicao_virtual(p_codigo_material numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_material IS NOT NULL
               AND coalesce((SELECT max(composicao_virtual) FROM novra_mat.material WHERE codigo_material = p_codigo_material), 0) = 1
              THEN 1 ELSE 0 END
$$;
