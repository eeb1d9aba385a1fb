-- The server's own copy of NOVRA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA of PKG_NOTA_FISCAL.cpp,
-- for SQL run on PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- The typeable line of the note's first slip by due date (undated last).
CREATE OR REPLACE FUNCTION novra_nfe.pkg_nota_fiscal$linha_digitavel_nota(p_id_nota_fiscal numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT t.linha_digitavel FROM novra_mat.nota_saida ns
    JOIN novra_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = ns.sequencial_nota_saida
    JOIN novra_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
   WHERE ns.id_nota_fiscal = p_id_nota_fiscal AND t.linha_digitavel IS NOT NULL
   ORDER BY t.data_vencimento NULLS LAST, t.sequencial_titulo_receber NULLS LAST
   LIMIT 1
$$;
