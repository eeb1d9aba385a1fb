-- The server's own copies of the return-invoice functions of NOTA_DEVOLUCAO.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsNotaDevolucaoTest.cpp.

-- The note's operation: that of its ICMS line of the largest base (lowest code on a tie), else the
-- lowest of its items'.
CREATE OR REPLACE FUNCTION novra_mat.f_natureza_operacao(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT min(t.codigo_natureza_operacao) FROM novra_mat.tributacao_entrada t
      WHERE t.sequencial_nota_entrada = p_nota AND t.codigo_tipo_imposto = 1
        AND coalesce(t.base_calculo, 0) = (SELECT max(coalesce(x.base_calculo, 0)) FROM novra_mat.tributacao_entrada x
                                            WHERE x.sequencial_nota_entrada = p_nota AND x.codigo_tipo_imposto = 1)),
    (SELECT min(i.codigo_natureza_operacao) FROM novra_mat.item_entrada i WHERE i.sequencial_nota_entrada = p_nota))
$$;

-- The return operation: the lowest operation of the note's tax lines and items registered as an
-- entry operation.
CREATE OR REPLACE FUNCTION novra_mat.natureza_devolucao(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT min(no.codigo_natureza_operacao) FROM novra_mat.natureza_operacao no
   WHERE no.tipo_natureza = 'E' AND no.codigo_natureza_operacao IN (
         SELECT t.codigo_natureza_operacao FROM novra_mat.tributacao_entrada t WHERE t.sequencial_nota_entrada = p_nota
         UNION SELECT i.codigo_natureza_operacao FROM novra_mat.item_entrada i WHERE i.sequencial_nota_entrada = p_nota)
$$;

-- The rate of the note's ICMS line of the largest base; 0 without.
CREATE OR REPLACE FUNCTION novra_mat.f_aliquota_icms(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT max(coalesce(t.aliquota, 0)) FROM novra_mat.tributacao_entrada t
      WHERE t.sequencial_nota_entrada = p_nota AND t.codigo_tipo_imposto = 1
        AND coalesce(t.base_calculo, 0) = (SELECT max(coalesce(x.base_calculo, 0)) FROM novra_mat.tributacao_entrada x
                                            WHERE x.sequencial_nota_entrada = p_nota AND x.codigo_tipo_imposto = 1)), 0)
$$;

-- The IPI credited on the note's IPI lines (tax type 2); 0 without.
CREATE OR REPLACE FUNCTION novra_mat.f_valor_ipi(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(imposto_creditado), 0) FROM novra_mat.tributacao_entrada
   WHERE sequencial_nota_entrada = p_nota AND codigo_tipo_imposto = 2
$$;
