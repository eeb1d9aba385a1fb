-- The server's own copies of the functions of PKG_CUSTO_TITULO_PAGAR.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_fis.pkg_conta_contabil$possui_filhos(p_codigo_conta_contabil numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM novra_fis.conta_contabil WHERE codigo_conta_pai = p_codigo_conta_contabil) THEN 1 ELSE 0 END
$$;

-- The ledger account of a commitment with a cost object in a company: the link's own account
-- when it names one, otherwise the commitment's code when that is an account number.
CREATE OR REPLACE FUNCTION novra_fin.procura_conta_empenho(p_codigo_empenho numeric, p_codigo_empresa numeric, p_codigo_objeto_custo numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT max(conta) FROM novra_ger.empenho_conta
                    WHERE codigo_empenho = p_codigo_empenho AND codigo_empresa = p_codigo_empresa
                      AND codigo_objeto_custo = coalesce(p_codigo_objeto_custo, 0)),
                  (SELECT max(conta) FROM novra_fis.conta_contabil WHERE conta = ora.to_char(p_codigo_empenho)))
$$;
