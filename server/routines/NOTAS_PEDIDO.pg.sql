-- The server's own copy of NOVRA_VEN.NOTAS_PEDIDO of NOTAS_PEDIDO.cpp, for SQL run on PostgreSQL.

CREATE OR REPLACE FUNCTION novra_ven.notas_pedido(p_sequencial_pedido numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(nota_saida::bigint::text, ', ' ORDER BY nota_saida)
    FROM novra_mat.nota_saida
   WHERE sequencial_pedido = p_sequencial_pedido AND nota_saida IS NOT NULL AND coalesce(situacao, ' ') <> 'C'
$$;
