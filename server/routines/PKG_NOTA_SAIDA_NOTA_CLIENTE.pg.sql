-- The server's own copies of the functions of PKG_NOTA_SAIDA_NOTA_CLIENTE.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsVendasTest.cpp.

-- Past the highest note of the company's series and species and past its last form number; the
-- kind of note is taken and not read, as by the routine.
CREATE OR REPLACE FUNCTION novra_mat.gerar_numero_nfe(p_codigo_empresa numeric, p_tipo text DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT greatest(coalesce((SELECT max(n.nota_saida) FROM novra_mat.nota_saida n
                              JOIN novra_ven.parametros p ON p.codigo_empresa = n.codigo_empresa
                             WHERE n.codigo_empresa = e.e AND n.serie = p.serie AND n.especie = p.especie), 0),
                  coalesce((SELECT max(sequencia_nota) FROM novra_mat.nota_saida_sequencia WHERE codigo_empresa = e.e), 0)) + 1
    FROM (SELECT coalesce(p_codigo_empresa, 0) AS e) e
$$;

CREATE OR REPLACE FUNCTION novra_ven.quantidade_notas_romaneio(p_sequencial_romaneio numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric FROM novra_mat.nota_saida
   WHERE sequencial_romaneio = coalesce(p_sequencial_romaneio, 0) AND coalesce(situacao, ' ') <> 'C'
$$;
CREATE OR REPLACE FUNCTION novra_ven.quantidade_pedidos_romaneio(p_sequencial_romaneio numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric FROM novra_ven.pedido
   WHERE sequencial_romaneio = coalesce(p_sequencial_romaneio, 0) AND coalesce(situacao, ' ') <> 'C'
$$;
