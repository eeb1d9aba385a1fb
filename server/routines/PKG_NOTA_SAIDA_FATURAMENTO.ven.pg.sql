-- The server's own copy of NOVRA_VEN.CONCATENA_ROMANEIO of PKG_NOTA_SAIDA_FATURAMENTO.cpp, for SQL
-- run on PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- The load lists of one weighing, in order, "12, 15".
CREATE OR REPLACE FUNCTION novra_ven.concatena_romaneio(p_id_pesagem numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(ora.to_char(sequencial_romaneio), ', ' ORDER BY sequencial_romaneio)
    FROM novra_ven.romaneio WHERE id_pesagem = p_id_pesagem
$$;
