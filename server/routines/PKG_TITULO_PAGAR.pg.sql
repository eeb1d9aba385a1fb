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

-- In the title's index (the third argument): its payments are stored in it.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$valor_liquidado(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL,
                                                                      p_codigo_indice numeric DEFAULT NULL)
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

-- An index's value on a day: its latest value row not after that day (PL/pgSQL: planned once
-- per session, as the lists ask it once per row).
CREATE OR REPLACE FUNCTION novra_fin.valor_indice(p_codigo_indice numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT max(v.valor) FROM novra_fin.indice_valor v
   WHERE p_codigo_indice IS NOT NULL AND v.codigo_indice = p_codigo_indice
     AND v.data = (SELECT max(x.data) FROM novra_fin.indice_valor x
                    WHERE x.codigo_indice = p_codigo_indice AND x.data < coalesce(p_data, ora.ora_sysdate())::date + 1));
END
$$;

-- Who a title is paid to: the name stored on it, else the favoured supplier, the supplier, the customer.
CREATE OR REPLACE FUNCTION novra_fin.descricao_titulo(p_sequencial_titulo_pagar numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(tp.razao_social_favorecido, fv.razao_social, f.razao_social, c.razao_social)
    FROM novra_fin.titulo_pagar tp
    LEFT JOIN novra_mat.fornecedor fv ON fv.codigo_fornecedor = tp.codigo_favorecido AND tp.codigo_favorecido > 0
    LEFT JOIN novra_mat.fornecedor f ON f.codigo_fornecedor = tp.codigo_fornecedor
    LEFT JOIN novra_fin.cliente c ON c.codigo_cliente = tp.codigo_cliente
   WHERE tp.sequencial_titulo_pagar = p_sequencial_titulo_pagar
   LIMIT 1
$$;

-- helper: partes. The additions and the discounts of a title on a day: a weekend due date
-- counts as the next Monday only when the day is that Monday; the fine counts once, the mora
-- per day late; with a rebate only one of the two discounts applies, the fixed one first. No
-- row when the title does not exist.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$partes(p_chave numeric, p_dia date)
RETURNS TABLE (acrescimos numeric, descontos numeric, abatimento numeric, valor numeric, taxa_boleto numeric, baixa date)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  t record;
  venc date;
  desconto numeric := 0;
  diario numeric := 0;
BEGIN
  SELECT coalesce(x.valor, 0) AS valor, coalesce(x.abatimento, 0) AS abatimento, coalesce(x.multa, 0) AS multa,
         coalesce(x.mora_diaria, 0) AS mora, coalesce(x.valor_juros, 0) AS juros, coalesce(x.desconto, 0) AS desconto,
         coalesce(x.desconto_diario, 0) AS desconto_diario, coalesce(x.taxa_boleto, 0) AS taxa_boleto,
         coalesce(x.tipo_desconto, 'P') AS tipo_desconto, x.data_vencimento_original::date AS original,
         x.data_desconto::date AS data_desconto, x.data_baixa::date AS baixa
    INTO t FROM novra_fin.titulo_pagar x WHERE x.sequencial_titulo_pagar = p_chave LIMIT 1;
  IF NOT FOUND THEN RETURN; END IF;
  venc := coalesce(t.original, p_dia);
  IF extract(isodow FROM p_dia) = 1 THEN
    IF extract(isodow FROM venc) = 6 THEN venc := venc + 2;
    ELSIF extract(isodow FROM venc) = 7 THEN venc := venc + 1;
    END IF;
  END IF;
  acrescimos := CASE WHEN p_dia > venc AND t.multa > 0 THEN t.multa ELSE 0 END
              + CASE WHEN p_dia > venc AND t.mora > 0 THEN (p_dia - venc) * t.mora ELSE 0 END
              + CASE WHEN t.juros > 0 THEN t.juros ELSE 0 END;
  IF t.data_desconto IS NOT NULL AND t.data_desconto >= p_dia AND t.desconto > 0 THEN
    desconto := CASE WHEN t.tipo_desconto <> 'V' THEN t.desconto / 100.0 * t.valor ELSE t.desconto END;
  END IF;
  IF t.original IS NOT NULL AND t.original > p_dia AND t.desconto_diario > 0 THEN
    diario := t.desconto_diario * (t.original - p_dia);
  END IF;
  descontos := CASE WHEN t.abatimento <= 0 THEN desconto + diario WHEN desconto > 0 THEN desconto ELSE diario END;
  abatimento := greatest(t.abatimento, 0);
  valor := t.valor;
  taxa_boleto := t.taxa_boleto;
  baixa := t.baixa;
  RETURN NEXT;
END
$$;

-- The open part with the additions, less the discounts that still apply, plus the slip fee;
-- nothing once settled.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$valor_atualizado(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p.baixa IS NOT NULL AND p.baixa <= d.dia THEN 0
              ELSE novra_fin.pkg_titulo_pagar$valor_aberto(p_sequencial_titulo_pagar, d.dia) + p.acrescimos - p.descontos + p.taxa_boleto END
    FROM (SELECT coalesce(p_data, ora.ora_sysdate())::date AS dia) d,
         LATERAL novra_fin.pkg_titulo_pagar$partes(p_sequencial_titulo_pagar, d.dia) p
$$;

-- helper: dia_do_titulo. The parts of the net value on the settlement day once settled, else on the day asked.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$dia_do_titulo(p_chave numeric, p_data timestamp)
RETURNS TABLE (acrescimos numeric, descontos numeric, abatimento numeric, valor numeric, taxa_boleto numeric)
LANGUAGE sql STABLE AS $$
  SELECT q.acrescimos, q.descontos, q.abatimento, q.valor, q.taxa_boleto
    FROM (SELECT coalesce(p_data, ora.ora_sysdate())::date AS dia) d,
         LATERAL novra_fin.pkg_titulo_pagar$partes(p_chave, d.dia) p,
         LATERAL novra_fin.pkg_titulo_pagar$partes(p_chave, coalesce(p.baixa, d.dia)) q
$$;

-- What the title is worth to pay: the value less the rebate, with the additions and discounts
-- of the day and the slip fee.
CREATE OR REPLACE FUNCTION novra_fin.valor_liquido_pagar(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT valor - abatimento + acrescimos - descontos + taxa_boleto
    FROM novra_fin.pkg_titulo_pagar$dia_do_titulo(p_sequencial_titulo_pagar, p_data)
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$acrescimos(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT acrescimos FROM novra_fin.pkg_titulo_pagar$dia_do_titulo(p_sequencial_titulo_pagar, p_data)
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$descontos(p_sequencial_titulo_pagar numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT descontos + abatimento FROM novra_fin.pkg_titulo_pagar$dia_do_titulo(p_sequencial_titulo_pagar, p_data)
$$;
