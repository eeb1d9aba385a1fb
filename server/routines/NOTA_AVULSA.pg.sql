-- PostgreSQL twins of server/routines/NOTA_AVULSA.cpp.
CREATE OR REPLACE FUNCTION novra_ven.codigo_natureza(p_nota numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(ns.cfop, ns.codigo_natureza_operacao::text,
         (SELECT trim_scale(min(t.codigo_natureza_operacao))::text FROM novra_fis.tributacao_saida t
           WHERE t.sequencial_nota_saida = ns.sequencial_nota_saida))
    FROM novra_mat.nota_saida ns WHERE ns.sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION novra_ven.descricao_natureza(p_nota numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT min(no.descricao) FROM novra_mat.natureza_operacao no
   WHERE no.tipo_natureza = 'S' AND no.codigo_natureza_operacao::text = novra_ven.codigo_natureza(p_nota)
$$;

CREATE OR REPLACE FUNCTION novra_fis.aliquota_icms(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(aliquota), 0) FROM novra_fis.tributacao_saida
   WHERE sequencial_nota_saida = p_nota AND tipo_imposto = 1 AND tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION novra_fis.valor_ipi(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(imposto_debitado), 0) FROM novra_fis.tributacao_saida
   WHERE sequencial_nota_saida = p_nota AND tipo_imposto = 2 AND tipo_tributacao = 1
$$;
