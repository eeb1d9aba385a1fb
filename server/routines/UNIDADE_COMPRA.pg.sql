-- The server's own copies of the functions of UNIDADE_COMPRA.cpp, for SQL run on PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.f_unidade_compra(p_sequencial_nota_entrada numeric, p_codigo_material numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN $2 IS NULL THEN NULL ELSE coalesce(
           (SELECT nullif(i.codigo_unidade_medida::text, '') FROM novra_mat.item_entrada i
              JOIN novra_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
             WHERE i.codigo_material = $2 AND i.codigo_unidade_medida IS NOT NULL
               AND n.sequencial_nota_entrada <> $1
               AND n.codigo_fornecedor = (SELECT x.codigo_fornecedor FROM novra_mat.nota_entrada x WHERE x.sequencial_nota_entrada = $1)
             ORDER BY n.data_entrada DESC NULLS LAST, i.sequencial_item_entrada DESC
             LIMIT 1),
           (SELECT m.codigo_unidade_medida::text FROM novra_mat.material m WHERE m.codigo_material = $2 LIMIT 1)) END
$$;

CREATE OR REPLACE FUNCTION novra_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade text) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_material IS NULL THEN NULL
              WHEN (SELECT max(c.fator) FROM novra_mat.conversao_unidade c
                     WHERE c.codigo_material = p_codigo_material AND c.unidade_medida_conversao = p_unidade) IS NOT NULL
                THEN (SELECT max(c.fator) FROM novra_mat.conversao_unidade c
                       WHERE c.codigo_material = p_codigo_material AND c.unidade_medida_conversao = p_unidade)
              WHEN coalesce(p_unidade, '') = ''
                OR p_unidade = (SELECT m.codigo_unidade_medida FROM novra_mat.material m WHERE m.codigo_material = p_codigo_material LIMIT 1)
                THEN 1
              ELSE NULL END
$$;
