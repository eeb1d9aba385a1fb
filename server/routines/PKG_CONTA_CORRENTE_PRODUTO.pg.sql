-- The server's own copy of QUANTIDADE_CONVERTIDA of PKG_CONTA_CORRENTE_PRODUTO.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_ven.pkg_conta_corrente_produto$quantidade_convertida(p_sequencial_produto numeric, p_quantidade numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_quantidade IS NULL THEN NULL
              WHEN p_sequencial_produto IS NULL OR NOT EXISTS (SELECT 1 FROM novra_ven.produto x WHERE x.sequencial_produto = p_sequencial_produto)
                THEN p_quantidade
              ELSE (SELECT round(p_quantidade * CASE WHEN coalesce(upper(trim(p.codigo_unidade_medida)), '') = ''
                                                          OR upper(trim(p.codigo_unidade_medida)) = coalesce(upper(trim(m.codigo_unidade_medida)), '')
                                                     THEN 1
                                                     WHEN coalesce(p.quantidade_caixa, 0) = 0 THEN 1
                                                     ELSE p.quantidade_caixa END, 4)
                      FROM novra_ven.produto p
                      LEFT JOIN novra_mat.material m ON m.codigo_material = p.codigo_material
                     WHERE p.sequencial_produto = p_sequencial_produto) END
$$;
