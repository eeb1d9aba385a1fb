-- The server's own copies of the amounts of a payable title of PKG_TITULO_PAGAR.cpp, for SQL run
-- on PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- helper: soma_pagamentos. Payments up to the day, reversals taken back: the paid column or the
-- settled one.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$soma_pagamentos(p_chave numeric, p_dia date, p_liquidado boolean)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(CASE WHEN coalesce(estorno, 0) = 0 THEN 1 ELSE -1 END
                      * CASE WHEN p_liquidado THEN coalesce(valor_liquidado, valor_bruto, 0) ELSE coalesce(valor_bruto, 0) END), 0)
    FROM novra_fin.pagamento_titulo
   WHERE sequencial_titulo_pagar = p_chave AND (data_pagamento IS NULL OR data_pagamento::date <= p_dia)
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$valor_pago(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT novra_fin.pkg_titulo_pagar$soma_pagamentos(t.sequencial_titulo_pagar, coalesce(p_data, ora.ora_sysdate())::date, false)
    FROM novra_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$valor_liquidado(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT novra_fin.pkg_titulo_pagar$soma_pagamentos(t.sequencial_titulo_pagar, coalesce(p_data, ora.ora_sysdate())::date, true)
    FROM novra_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

-- Value less rebate less the settled part; nothing once settled.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$valor_aberto(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN t.data_baixa IS NOT NULL AND t.data_baixa::date <= d.dia THEN 0
              ELSE greatest(0, coalesce(t.valor, 0) - greatest(coalesce(t.abatimento, 0), 0)
                               - novra_fin.pkg_titulo_pagar$soma_pagamentos(t.sequencial_titulo_pagar, d.dia, true)) END
    FROM novra_fin.titulo_pagar t, (SELECT coalesce(p_data, ora.ora_sysdate())::date AS dia) d
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;
