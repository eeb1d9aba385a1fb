-- The server's own copies of PKG_ADIANTAMENTO_FORNECEDOR.cpp, for SQL run on PostgreSQL. Kept in
-- step with the C++ routines by tests/pg/ServerFunctionsAdiantamentoTest.cpp.

-- The refunds asked of the supplier on an advance: its tied receivable titles; 0 when none.
CREATE OR REPLACE FUNCTION novra_fin.pkg_adiantamento_fornecedor$valor_ressarcimento(p_id_adiantamento_fornecedor numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(coalesce(tr.valor, 0)), 0)
    FROM novra_fin.adiantamento_resarcimento ar
    JOIN novra_fin.titulo_receber tr ON tr.sequencial_titulo_receber = ar.sequencial_titulo_receber
   WHERE ar.id_adiantamento_fornecedor = p_id_adiantamento_fornecedor
$$;

-- What of an advance title has paid other titles; null when it paid none.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$valorcompensacaoadiantamento(p_sequencial_titulo_pagar numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT sum(coalesce(valor_pago, 0)) FROM novra_fin.pagamento_tit_com_adiantamento
   WHERE sequencial_titulo_adiantamento = p_sequencial_titulo_pagar
$$;
