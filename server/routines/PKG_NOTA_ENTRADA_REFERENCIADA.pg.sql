-- The server's own copy of PKG_NOTA_ENTRADA_REFERENCIADA.cpp, for SQL run on PostgreSQL. Kept in
-- step with the C++ routine by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.pkg_nota_entrada$verificanotareferenciada(p_sequencial_nota_entrada numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN EXISTS (SELECT 1 FROM novra_mat.nota_entrada_documentos d
                          JOIN novra_mat.nota_entrada_custo c ON c.sequencial_nota_entrada = d.nota_entrada_relacionada
                         WHERE d.sequencial_nota_entrada = p_sequencial_nota_entrada) THEN 1
           WHEN EXISTS (SELECT 1 FROM novra_mat.item_entrada i
                          JOIN novra_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
                          JOIN novra_mat.material m ON m.codigo_material = i.codigo_material
                          JOIN novra_mat.grupo_conta_contabil g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
                               AND g.codigo_empresa = n.codigo_empresa
                         WHERE i.sequencial_nota_entrada = p_sequencial_nota_entrada AND g.conta_despesa_estoque IS NOT NULL) THEN 2
           ELSE 0
         END
$$;
