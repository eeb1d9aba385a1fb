-- The server's own copy of NOVRA_PCP.NUMERO_CONTRATO of NUMERO_CONTRATO.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

CREATE OR REPLACE FUNCTION novra_pcp.numero_contrato(p_sequencial_nota_saida numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT c.numero_contrato FROM novra_mat.nota_saida n
    JOIN novra_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido
    JOIN novra_fin.contrato c ON c.id_contrato = p.id_contrato
   WHERE n.sequencial_nota_saida = p_sequencial_nota_saida
   LIMIT 1
$$;
