-- The server's own copies of NOVRA_VEN.PKG_CONDICAO_DESCONTO of PKG_CONDICAO_DESCONTO.cpp, for SQL
-- run on PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsVendasTest.cpp.

-- helper: melhor_condicao. The key of the agreement that fits the company, agent, client, species and
-- condition and names the most of them; the lowest key on a tie.
CREATE OR REPLACE FUNCTION novra_ven.pkg_condicao_desconto$melhor_condicao(p_codigo_empresa numeric, p_codigo_representante numeric,
    p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT d.id_condicao_desconto FROM novra_ven.condicao_desconto d
   WHERE (d.codigo_empresa IS NULL OR d.codigo_empresa = p_codigo_empresa)
     AND (d.codigo_representante IS NULL OR d.codigo_representante = p_codigo_representante)
     AND (d.codigo_cliente IS NULL OR d.codigo_cliente = p_codigo_cliente)
     AND (d.id_especie_cobranca IS NULL OR d.id_especie_cobranca = p_id_especie_cobranca)
     AND (d.sequencial_condicao_pagamento IS NULL OR d.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
   ORDER BY (CASE WHEN d.codigo_representante IS NULL THEN 0 ELSE 1 END + CASE WHEN d.codigo_cliente IS NULL THEN 0 ELSE 1 END
           + CASE WHEN d.id_especie_cobranca IS NULL THEN 0 ELSE 1 END
           + CASE WHEN d.sequencial_condicao_pagamento IS NULL THEN 0 ELSE 1 END) DESC, d.id_condicao_desconto
   LIMIT 1
$$;

-- Each rate of the best agreement; 0 without one or with the column empty.
CREATE OR REPLACE FUNCTION novra_ven.pkg_condicao_desconto$desconto_promocional(p_codigo_empresa numeric, p_codigo_representante numeric,
    p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT desconto_promocional FROM novra_ven.condicao_desconto
                    WHERE id_condicao_desconto = novra_ven.pkg_condicao_desconto$melhor_condicao($1, $2, $3, $4, $5)), 0)
$$;
CREATE OR REPLACE FUNCTION novra_ven.pkg_condicao_desconto$desconto_promocional_ate(p_codigo_empresa numeric, p_codigo_representante numeric,
    p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT desconto_promocional_ate FROM novra_ven.condicao_desconto
                    WHERE id_condicao_desconto = novra_ven.pkg_condicao_desconto$melhor_condicao($1, $2, $3, $4, $5)), 0)
$$;
CREATE OR REPLACE FUNCTION novra_ven.pkg_condicao_desconto$desconto_especial(p_codigo_empresa numeric, p_codigo_representante numeric,
    p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT desconto_especial FROM novra_ven.condicao_desconto
                    WHERE id_condicao_desconto = novra_ven.pkg_condicao_desconto$melhor_condicao($1, $2, $3, $4, $5)), 0)
$$;
CREATE OR REPLACE FUNCTION novra_ven.pkg_condicao_desconto$desconto_especial_ate(p_codigo_empresa numeric, p_codigo_representante numeric,
    p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT desconto_especial_ate FROM novra_ven.condicao_desconto
                    WHERE id_condicao_desconto = novra_ven.pkg_condicao_desconto$melhor_condicao($1, $2, $3, $4, $5)), 0)
$$;
CREATE OR REPLACE FUNCTION novra_ven.pkg_condicao_desconto$desconto_financeiro(p_codigo_empresa numeric, p_codigo_representante numeric,
    p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT desconto_financeiro FROM novra_ven.condicao_desconto
                    WHERE id_condicao_desconto = novra_ven.pkg_condicao_desconto$melhor_condicao($1, $2, $3, $4, $5)), 0)
$$;
CREATE OR REPLACE FUNCTION novra_ven.pkg_condicao_desconto$desconto_financeiro_ate(p_codigo_empresa numeric, p_codigo_representante numeric,
    p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT desconto_financeiro_ate FROM novra_ven.condicao_desconto
                    WHERE id_condicao_desconto = novra_ven.pkg_condicao_desconto$melhor_condicao($1, $2, $3, $4, $5)), 0)
$$;
