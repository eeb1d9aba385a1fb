-- The server's own copy of NOVRA_MAT.GERAR_NUMERO_CTE of GERAR_NUMERO_CTE.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.gerar_numero_cte(p_codigo_empresa numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_empresa IS NULL THEN NULL ELSE
         greatest((SELECT coalesce(max(f.numero_ctrc), 0) FROM novra_pec.frete_ctrc f
                     LEFT JOIN novra_ven.parametros p ON p.codigo_empresa = f.codigo_empresa
                    WHERE f.codigo_empresa = p_codigo_empresa AND coalesce(f.serie, ' ') = coalesce(p.serie_cte, ' ')),
                  (SELECT coalesce(max(c.numero_cte), 0) FROM novra_fis.cte c
                     LEFT JOIN novra_ven.parametros p ON p.codigo_empresa = c.codigo_empresa
                    WHERE c.codigo_empresa = p_codigo_empresa AND coalesce(c.serie, ' ') = coalesce(p.serie_cte, ' '))) + 1 END
$$;
