-- The server's own copies of NOVRA_VEN.PKG_TABELA_PRECO of PKG_TABELA_PRECO.cpp, for SQL run on
-- PostgreSQL. Every price takes the same arguments: table, product, company, client, payment
-- condition, date, then (p_demais, as many as the caller gives) the line, region, agent, species,
-- section, weight, expected quantity, item and FIFO campaign; only the campaign is read, by
-- PPL_TABELA_PRECO. A price that does not apply is 0. Kept in step with the C++ routines by
-- tests/pg/ServerFunctionsVendasTest.cpp.

-- helper: linha. The product's row in the table: for a "CO" table the condition's row only;
-- otherwise the condition's row, then one without condition, then any other.
CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$linha(p_tabela numeric, p_produto numeric, p_condicao numeric)
RETURNS TABLE (valor_unitario numeric, preco_minimo numeric, preco_promocao numeric, data_inicio_promocao timestamp,
               data_fim_promocao timestamp) LANGUAGE sql STABLE AS $$
  SELECT ip.valor_unitario, ip.preco_minimo, ip.preco_promocao, ip.data_inicio_promocao, ip.data_fim_promocao FROM novra_ven.item_preco ip JOIN novra_ven.tabela_preco t ON t.sequencial_tabela_preco = ip.sequencial_tabela_preco
   WHERE ip.sequencial_tabela_preco = p_tabela AND ip.sequencial_produto = p_produto
     AND (coalesce(t.tipo_preco, ' ') <> 'CO' OR ip.sequencial_condicao_pagamento = p_condicao)
   ORDER BY CASE WHEN ip.sequencial_condicao_pagamento = p_condicao THEN 0
                 WHEN ip.sequencial_condicao_pagamento IS NULL THEN 1 ELSE 2 END,
            ip.sequencial_condicao_pagamento
   LIMIT 1
$$;

CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$preco_tabela(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
    p_codigo_empresa numeric DEFAULT NULL, p_codigo_cliente numeric DEFAULT NULL, p_sequencial_condicao_pagamento numeric DEFAULT NULL,
    p_data timestamp DEFAULT NULL, VARIADIC p_demais numeric[] DEFAULT '{}')
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT coalesce(l.valor_unitario, 0)
                     FROM novra_ven.pkg_tabela_preco$linha(p_sequencial_tabela_preco, p_sequencial_produto, p_sequencial_condicao_pagamento) l), 0)
$$;

CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$preco_minimo(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
    p_codigo_empresa numeric DEFAULT NULL, p_codigo_cliente numeric DEFAULT NULL, p_sequencial_condicao_pagamento numeric DEFAULT NULL,
    p_data timestamp DEFAULT NULL, VARIADIC p_demais numeric[] DEFAULT '{}')
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT coalesce(l.preco_minimo, 0)
                     FROM novra_ven.pkg_tabela_preco$linha(p_sequencial_tabela_preco, p_sequencial_produto, p_sequencial_condicao_pagamento) l), 0)
$$;

-- The row's promotional price while the day (today without one) is inside its promotion.
CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$preco_promocao(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
    p_codigo_empresa numeric DEFAULT NULL, p_codigo_cliente numeric DEFAULT NULL, p_sequencial_condicao_pagamento numeric DEFAULT NULL,
    p_data timestamp DEFAULT NULL, VARIADIC p_demais numeric[] DEFAULT '{}')
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT CASE WHEN (l.data_inicio_promocao IS NULL OR date_trunc('day', l.data_inicio_promocao) <= d.dia)
                                AND (l.data_fim_promocao IS NULL OR date_trunc('day', l.data_fim_promocao) >= d.dia)
                               THEN coalesce(l.preco_promocao, 0) ELSE 0 END
                     FROM novra_ven.pkg_tabela_preco$linha(p_sequencial_tabela_preco, p_sequencial_produto, p_sequencial_condicao_pagamento) l,
                          (SELECT date_trunc('day', coalesce(p_data, ora.ora_sysdate())) AS dia) d), 0)
$$;

-- helper: liberacao. The client's release of the product (the company's or any company's) in
-- force on the day, the latest begun first.
CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$liberacao(p_produto numeric, p_empresa numeric, p_cliente numeric, p_data timestamp)
RETURNS TABLE (preco_liberado numeric, peso_minimo_liberacao numeric) LANGUAGE sql STABLE AS $$
  SELECT l.preco_liberado, l.peso_minimo_liberacao FROM novra_ven.liberacao_preco l
   WHERE l.codigo_cliente = p_cliente AND l.sequencial_produto = p_produto AND (l.codigo_empresa IS NULL OR l.codigo_empresa = p_empresa)
     AND novra_ven.pkg_tabela_preco$liberacao_vigente(l.data_vencimento, l.data_vencimento_final, p_data)
   ORDER BY l.data_vencimento DESC, l.id_liberacao_preco DESC NULLS FIRST
   LIMIT 1
$$;

CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$preco_liberado(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
    p_codigo_empresa numeric DEFAULT NULL, p_codigo_cliente numeric DEFAULT NULL, p_sequencial_condicao_pagamento numeric DEFAULT NULL,
    p_data timestamp DEFAULT NULL, VARIADIC p_demais numeric[] DEFAULT '{}')
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT l.preco_liberado
                     FROM novra_ven.pkg_tabela_preco$liberacao(p_sequencial_produto, p_codigo_empresa, p_codigo_cliente, p_data) l), 0)
$$;

-- The client's agreement for the product in force on the day, the latest begun first.
CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$preco_acordo(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
    p_codigo_empresa numeric DEFAULT NULL, p_codigo_cliente numeric DEFAULT NULL, p_sequencial_condicao_pagamento numeric DEFAULT NULL,
    p_data timestamp DEFAULT NULL, VARIADIC p_demais numeric[] DEFAULT '{}')
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT a.preco FROM novra_ven.acordo_comercial_preco a,
                          (SELECT date_trunc('day', coalesce(p_data, ora.ora_sysdate())) AS dia) d
                    WHERE a.codigo_cliente = p_codigo_cliente AND a.sequencial_produto = p_sequencial_produto
                      AND (a.data_inicial IS NULL OR date_trunc('day', a.data_inicial) <= d.dia)
                      AND (a.data_final IS NULL OR date_trunc('day', a.data_final) >= d.dia)
                    ORDER BY a.data_inicial DESC NULLS FIRST
                    LIMIT 1), 0)
$$;

-- Every price in one row, with what the item rules need besides: whether the product sells under
-- the table, the FIFO campaign's price, the floor (the row's minimum, else the table price,
-- lowered by a release), the ceiling and the base table's price. A promotion in force is the
-- table price.
CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$ppl_tabela_preco(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
    p_codigo_empresa numeric DEFAULT NULL, p_codigo_cliente numeric DEFAULT NULL, p_sequencial_condicao_pagamento numeric DEFAULT NULL,
    p_data timestamp DEFAULT NULL, VARIADIC p_demais numeric[] DEFAULT '{}')
RETURNS TABLE (venda_liberada numeric, preco_fifo numeric, preco_tabela numeric, preco_promocao numeric, preco_liberado numeric,
               preco_acordo numeric, preco_minimo numeric, preco_minimo_tabela numeric, preco_maximo numeric,
               peso_minimo_negociado numeric, tabela_preco_base numeric, sequencial_produto_base numeric, numero_tabela_base numeric,
               preco_base numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_tabela_linha numeric := novra_ven.pkg_tabela_preco$preco_tabela(p_sequencial_tabela_preco, p_sequencial_produto, p_codigo_empresa,
                                                                     p_codigo_cliente, p_sequencial_condicao_pagamento, p_data);
  v_minimo_linha numeric := novra_ven.pkg_tabela_preco$preco_minimo(p_sequencial_tabela_preco, p_sequencial_produto, p_codigo_empresa,
                                                                     p_codigo_cliente, p_sequencial_condicao_pagamento, p_data);
  v_teto numeric;
  v_dia timestamp := date_trunc('day', coalesce(p_data, ora.ora_sysdate()));
BEGIN
  venda_liberada := CASE WHEN EXISTS (
      SELECT 1 FROM novra_ven.item_preco ip JOIN novra_ven.tabela_preco t ON t.sequencial_tabela_preco = ip.sequencial_tabela_preco
       WHERE ip.sequencial_tabela_preco = p_sequencial_tabela_preco AND ip.sequencial_produto = p_sequencial_produto
         AND (coalesce(t.tipo_preco, ' ') <> 'CO' OR ip.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
         AND coalesce(t.cancelado, 0) = 0) THEN 1 ELSE 0 END;
  preco_promocao := novra_ven.pkg_tabela_preco$preco_promocao(p_sequencial_tabela_preco, p_sequencial_produto, p_codigo_empresa,
                                                              p_codigo_cliente, p_sequencial_condicao_pagamento, p_data);
  preco_tabela := CASE WHEN preco_promocao > 0 THEN preco_promocao ELSE v_tabela_linha END;
  SELECT coalesce(l.preco_liberado, 0), coalesce(l.peso_minimo_liberacao, 0) INTO preco_liberado, peso_minimo_negociado
    FROM novra_ven.pkg_tabela_preco$liberacao(p_sequencial_produto, p_codigo_empresa, p_codigo_cliente, p_data) l;
  preco_liberado := coalesce(preco_liberado, 0);
  peso_minimo_negociado := coalesce(peso_minimo_negociado, 0);
  preco_acordo := novra_ven.pkg_tabela_preco$preco_acordo(p_sequencial_tabela_preco, p_sequencial_produto, p_codigo_empresa,
                                                          p_codigo_cliente, p_sequencial_condicao_pagamento, p_data);
  preco_minimo_tabela := CASE WHEN v_minimo_linha > 0 THEN v_minimo_linha ELSE preco_tabela END;
  -- A release lowers the floor; it never raises it.
  preco_minimo := CASE WHEN preco_liberado > 0 THEN least(preco_liberado, preco_minimo_tabela) ELSE preco_minimo_tabela END;
  SELECT max(ip.preco_maximo) INTO v_teto FROM novra_ven.item_preco ip
   WHERE ip.sequencial_tabela_preco = p_sequencial_tabela_preco AND ip.sequencial_produto = p_sequencial_produto;
  -- The greatest NUMBER(15,4): a product without a ceiling of its own.
  preco_maximo := CASE WHEN v_teto IS NULL OR v_teto <= 0 THEN 99999999999.9999 ELSE v_teto END;
  preco_fifo := 0;
  IF coalesce(p_demais[9], 0) > 0 THEN
    SELECT coalesce(max(cp.preco), 0) INTO preco_fifo FROM novra_ven.campanha_fifo_produto cp
      JOIN novra_ven.campanha_fifo c ON c.id_campanha_fifo = cp.id_campanha_fifo
     WHERE cp.id_campanha_fifo = p_demais[9] AND cp.sequencial_produto = p_sequencial_produto
       AND (c.data_vigencia_inicial IS NULL OR date_trunc('day', c.data_vigencia_inicial) <= v_dia)
       AND (c.data_vigencia_final IS NULL OR date_trunc('day', c.data_vigencia_final) >= v_dia);
  END IF;
  -- The base table the table is priced over, and the product's price there.
  SELECT b.sequencial_tabela_preco, b.numero_tabela,
         (SELECT max(ip.sequencial_produto) FROM novra_ven.item_preco ip
           WHERE ip.sequencial_tabela_preco = b.sequencial_tabela_preco AND ip.sequencial_produto = p_sequencial_produto),
         coalesce((SELECT max(ip.valor_unitario) FROM novra_ven.item_preco ip
                    WHERE ip.sequencial_tabela_preco = b.sequencial_tabela_preco AND ip.sequencial_produto = p_sequencial_produto), 0)
    INTO tabela_preco_base, numero_tabela_base, sequencial_produto_base, preco_base
    FROM novra_ven.tabela_preco t JOIN novra_ven.tabela_preco b ON b.sequencial_tabela_preco = t.sequencial_tabela_preco_base
   WHERE t.sequencial_tabela_preco = p_sequencial_tabela_preco
   LIMIT 1;
  IF NOT FOUND THEN
    tabela_preco_base := 0;
    numero_tabela_base := 0;
    sequencial_produto_base := NULL;
    preco_base := 0;
  END IF;
  RETURN NEXT;
END $$;

-- (table, product, line, condition, client, region): the row's own price for the condition.
CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$valor_unitario_tabela(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
    p_sequencial_linha numeric DEFAULT NULL, p_sequencial_condicao_pagamento numeric DEFAULT NULL, p_codigo_cliente numeric DEFAULT NULL,
    p_sequencial_regiao_venda numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT novra_ven.pkg_tabela_preco$preco_tabela(p_sequencial_tabela_preco, p_sequencial_produto, NULL, p_codigo_cliente,
                                                 p_sequencial_condicao_pagamento)
$$;
