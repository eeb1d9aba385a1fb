-- The server's own copies of QUANTIDADE_CONVERTIDA and CUSTO_MEDIO of PKG_CONTA_CORRENTE_ESTOQUE.cpp,
-- for SQL run on PostgreSQL. Kept in step by tests/pg/ServerFunctionsItemEntradaTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.pkg_conta_corrente_estoque$quantidade_convertida(p_codigo_material numeric, p_quantidade numeric, p_unidade text)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_material IS NULL OR e.unidade IS NULL THEN 0
              WHEN upper(trim(coalesce(p_unidade, ''))) = '' OR upper(trim(coalesce(p_unidade, ''))) = upper(trim(e.unidade)) THEN coalesce(p_quantidade, 0)
              ELSE coalesce(round(coalesce(p_quantidade, 0) * (SELECT max(c.fator) FROM novra_mat.conversao_unidade c
                                                              WHERE c.codigo_material = p_codigo_material
                                                                AND upper(trim(c.unidade_medida_conversao)) = upper(trim(p_unidade))), 4), 0) END
    FROM (SELECT max(coalesce(m.codigo_unidade_medida, ' ')) AS unidade FROM novra_mat.material m WHERE m.codigo_material = p_codigo_material) e
$$;

CREATE OR REPLACE FUNCTION novra_mat.custo_medio(p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN coalesce(sum(i.quantidade), 0) <= 0 THEN 0
              ELSE round(sum(coalesce(i.valor_total, 0)) / sum(i.quantidade), 6) END
    FROM novra_mat.item_entrada i
    JOIN novra_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
   WHERE i.codigo_material = p_codigo_material AND n.codigo_empresa = p_codigo_empresa AND i.quantidade > 0
     AND n.data_entrada::date <= p_data::date AND coalesce(n.situacao, 'A') NOT IN ('C', 'R')
$$;
