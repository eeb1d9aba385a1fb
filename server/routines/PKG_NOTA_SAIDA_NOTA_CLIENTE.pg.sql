-- The server's own copies of the functions of PKG_NOTA_SAIDA_NOTA_CLIENTE.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsVendasTest.cpp.

-- The next number of the company's series and species of a kind of note: past its outgoing notes
-- and own-issued entries of that series and species; outgoing notes also past the last form number.
CREATE OR REPLACE FUNCTION novra_mat.gerar_numero_nfe(p_codigo_empresa numeric, p_tipo text DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  WITH k AS (
    SELECT coalesce(p_codigo_empresa, 0) AS e,
           coalesce(upper(trim(p_tipo)), 'NS') AS tipo
  ), s AS (
    SELECT p.codigo_empresa,
           CASE k.tipo WHEN 'NE' THEN p.serie_materia_prima WHEN 'DS' THEN p.serie_devolucao_saida
                       WHEN 'NEP' THEN p.serie_nfe_ent_produtor_rural ELSE p.serie END AS serie,
           CASE k.tipo WHEN 'NE' THEN p.especie_materia_prima WHEN 'DS' THEN p.especie_devolucao_saida
                       WHEN 'NEP' THEN p.especie_nfe_ent_produtor_rural ELSE p.especie END AS especie
      FROM novra_ven.parametros p, k
     WHERE p.codigo_empresa = k.e
  )
  SELECT greatest(coalesce((SELECT max(n.nota_saida) FROM novra_mat.nota_saida n JOIN s ON s.codigo_empresa = n.codigo_empresa
                             WHERE n.serie = s.serie AND n.especie = s.especie), 0),
                  coalesce((SELECT max(n.nota_entrada) FROM novra_mat.nota_entrada n JOIN s ON s.codigo_empresa = n.codigo_empresa
                             WHERE n.origem = 'D' AND n.serie = s.serie AND n.especie = s.especie), 0),
                  CASE WHEN k.tipo IN ('NE', 'DS', 'NEP') THEN 0
                       ELSE coalesce((SELECT max(sequencia_nota) FROM novra_mat.nota_saida_sequencia WHERE codigo_empresa = k.e), 0) END) + 1
    FROM k
$$;

CREATE OR REPLACE FUNCTION novra_ven.quantidade_notas_romaneio(p_sequencial_romaneio numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric FROM novra_mat.nota_saida
   WHERE sequencial_romaneio = coalesce(p_sequencial_romaneio, 0) AND coalesce(situacao, ' ') <> 'C'
$$;
CREATE OR REPLACE FUNCTION novra_ven.quantidade_pedidos_romaneio(p_sequencial_romaneio numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric FROM novra_ven.pedido
   WHERE sequencial_romaneio = coalesce(p_sequencial_romaneio, 0) AND coalesce(situacao, ' ') <> 'C'
$$;
