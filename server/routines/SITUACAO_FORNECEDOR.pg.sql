-- The server's own copy of NOVRA_MAT.SITUACAO_FORNECEDOR of SITUACAO_FORNECEDOR.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- "B" while a block is in force on the server's clock, else the registered situation.
CREATE OR REPLACE FUNCTION novra_mat.situacao_fornecedor(p_codigo_fornecedor numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_fornecedor IS NULL THEN NULL
              WHEN EXISTS (SELECT 1 FROM novra_mat.bloqueio_fornecedor b, (SELECT ora.ora_sysdate() AS h) agora
                            WHERE b.codigo_fornecedor = p_codigo_fornecedor AND b.data_bloqueio <= agora.h
                              AND (b.data_desbloqueio IS NULL OR b.data_desbloqueio > agora.h)) THEN 'B'
              ELSE (SELECT situacao FROM novra_mat.fornecedor WHERE codigo_fornecedor = p_codigo_fornecedor LIMIT 1) END
$$;
