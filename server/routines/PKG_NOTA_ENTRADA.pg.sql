-- The server's own copy of NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO of PKG_NOTA_ENTRADA.cpp, for
-- SQL run on PostgreSQL: the session's flag, kept by the driver from the state the C++ procedure
-- writes. Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.pkg_nota_entrada$nota_suprimento() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN current_setting('novra.pkg_nota_entrada.nota_suprimento', true) = '1' THEN 1 ELSE 0 END
$$;

-- The server's own copy of NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA of
-- PKG_NOTA_ENTRADA_RECEPCAO.cpp: per material of the invoice's items, what the invoice says against
-- the lines of novra_mat.v_recepcao_fisica_nota, the differences and how to clear them.
CREATE OR REPLACE FUNCTION novra_mat.pkg_nota_entrada$ppl_divergencia_nota(p_sequencial_nota_entrada numeric)
RETURNS TABLE (codigo_material numeric, descricao_material text, unidade_entrada text, tolerancia numeric, qtde_nota numeric,
               peso_nota numeric, qtde_recepcao numeric, peso_recepcao numeric, qtde_refaturamento numeric, peso_refaturamento numeric,
               ajuste_entrada numeric, ajuste_entrada_pc numeric, ajuste_saida numeric, ajuste_saida_pc numeric, quantidade_saida numeric,
               peso_saida numeric, qtde_nf_complemento numeric, peso_nf_complemento numeric, qtde_nf_devolucao numeric,
               peso_nf_devolucao numeric, diferenca_qtde numeric, diferenca_peso numeric, diferenca_ajuste_manual numeric,
               como_resolver text)
LANGUAGE sql STABLE AS $$
  WITH nota AS (
    SELECT m.codigo_material, max(m.descricao)::text descricao, max(upper(coalesce(i.unidade_entrada, i.codigo_unidade_medida)))::text unidade,
           max(coalesce(m.tolerancia_recepcao, 0)) tolerancia,
           sum(CASE WHEN upper(coalesce(i.unidade_entrada, i.codigo_unidade_medida)) = 'KG' THEN coalesce(i.quantidade_auxiliar, 0)
                    ELSE coalesce(i.quantidade, 0) END) qtde,
           sum(CASE WHEN upper(coalesce(i.unidade_entrada, i.codigo_unidade_medida)) = 'KG' THEN coalesce(i.quantidade, 0) ELSE 0 END) peso
      FROM novra_mat.item_entrada i JOIN novra_mat.material m ON m.codigo_material = i.codigo_material
     WHERE i.sequencial_nota_entrada = p_sequencial_nota_entrada
     GROUP BY m.codigo_material
  ), fonte AS (
    SELECT f.codigo_material_pai,
           sum(CASE WHEN f.origem = 'RECEPCAO' THEN f.quantidade ELSE 0 END) q_rec, sum(CASE WHEN f.origem = 'RECEPCAO' THEN f.peso ELSE 0 END) p_rec,
           sum(CASE WHEN f.origem = 'REFATURAMENTO' THEN f.quantidade ELSE 0 END) q_ref, sum(CASE WHEN f.origem = 'REFATURAMENTO' THEN f.peso ELSE 0 END) p_ref,
           sum(CASE WHEN f.origem = 'SAIDA' THEN f.quantidade ELSE 0 END) q_sai, sum(CASE WHEN f.origem = 'SAIDA' THEN f.peso ELSE 0 END) p_sai,
           sum(CASE WHEN f.origem = 'COMPLEMENTO' THEN f.quantidade ELSE 0 END) q_com, sum(CASE WHEN f.origem = 'COMPLEMENTO' THEN f.peso ELSE 0 END) p_com,
           sum(CASE WHEN f.origem = 'DEVOLUCAO' THEN f.quantidade ELSE 0 END) q_dev, sum(CASE WHEN f.origem = 'DEVOLUCAO' THEN f.peso ELSE 0 END) p_dev,
           sum(CASE WHEN f.origem = 'AJUSTE_E' THEN f.quantidade ELSE 0 END) q_aje, sum(CASE WHEN f.origem = 'AJUSTE_E' THEN f.peso ELSE 0 END) p_aje,
           sum(CASE WHEN f.origem = 'AJUSTE_S' THEN f.quantidade ELSE 0 END) q_ajs, sum(CASE WHEN f.origem = 'AJUSTE_S' THEN f.peso ELSE 0 END) p_ajs
      FROM novra_mat.v_recepcao_fisica_nota f
     WHERE f.sequencial_nota_entrada = p_sequencial_nota_entrada
     GROUP BY f.codigo_material_pai
  ), linha AS (
    SELECT n.*, coalesce(f.q_rec, 0) q_rec, coalesce(f.p_rec, 0) p_rec, coalesce(f.q_ref, 0) q_ref, coalesce(f.p_ref, 0) p_ref,
           coalesce(f.q_sai, 0) q_sai, coalesce(f.p_sai, 0) p_sai, coalesce(f.q_com, 0) q_com, coalesce(f.p_com, 0) p_com,
           coalesce(f.q_dev, 0) q_dev, coalesce(f.p_dev, 0) p_dev, coalesce(f.q_aje, 0) q_aje, coalesce(f.p_aje, 0) p_aje,
           coalesce(f.q_ajs, 0) q_ajs, coalesce(f.p_ajs, 0) p_ajs
      FROM nota n LEFT JOIN fonte f ON f.codigo_material_pai = n.codigo_material
  ), diferenca AS (
    SELECT l.*, round(l.qtde + l.q_com - l.q_dev - l.q_rec - l.q_ref - l.q_sai - l.q_aje + l.q_ajs, 4) dif_q,
           round(l.peso + l.p_com - l.p_dev - l.p_rec - l.p_ref - l.p_sai - l.p_aje + l.p_ajs, 4) dif_p
      FROM linha l
  ), medida AS (
    SELECT d.*, CASE WHEN d.unidade = 'KG' THEN d.dif_p ELSE d.dif_q END dif,
           greatest(0, round(abs(CASE WHEN d.unidade = 'KG' THEN d.dif_p ELSE d.dif_q END)
                             - abs(CASE WHEN d.unidade = 'KG' THEN d.peso ELSE d.qtde END) * d.tolerancia / 100, 4)) manual
      FROM diferenca d
  )
  SELECT m.codigo_material, m.descricao, m.unidade, m.tolerancia, m.qtde, m.peso, m.q_rec, m.p_rec, m.q_ref, m.p_ref,
         m.p_aje, m.q_aje, m.p_ajs, m.q_ajs, m.q_sai, m.p_sai, m.q_com, m.p_com, m.q_dev, m.p_dev, m.dif_q, m.dif_p, m.manual,
         CASE WHEN m.dif = 0 THEN 'Sem divergência.'
              WHEN m.manual = 0 THEN 'Diferença dentro da tolerância do material.'
              ELSE CASE WHEN m.dif > 0 THEN 'Recebido a menos que a nota: lançar ajuste de saída ou emitir nota de devolução de '
                        ELSE 'Recebido a mais que a nota: solicitar nota complementar ou lançar ajuste de entrada de ' END
                   || CASE WHEN m.unidade = 'KG' THEN replace(to_char(abs(m.dif), 'FM9999999999990.000'), '.', ',') || ' Kg'
                           ELSE replace(to_char(abs(m.dif), 'FM9999999999990.00'), '.', ',') || ' Pç' END || '.' END
    FROM medida m
   ORDER BY m.codigo_material
$$;
