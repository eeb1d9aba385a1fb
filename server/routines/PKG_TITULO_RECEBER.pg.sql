-- The server's own copies of the functions of PKG_TITULO_RECEBER.cpp, for SQL run on PostgreSQL.
-- The amounts a list asks once per title are PL/pgSQL: their statements are planned once per
-- session, where a SQL function calling another is planned again at every call.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- helper: liquidado. The gross amounts of the receipts up to the day; one without a date counts
-- on every day.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$liquidado(p_chave numeric, p_dia date)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT coalesce(sum(valor_bruto), 0) FROM novra_fin.v_recebimento_titulo_receber
   WHERE sequencial_titulo_receber = p_chave
     AND (data IS NULL OR data::date <= p_dia));
END
$$;

-- helper: partes. The open part of a title on a day (nothing once settled or cancelled) with the
-- fine once and the interest per day late: "METODO_C" keeps the fine as an amount and the daily
-- interest as a percentage, any other method the other way round. No row for a missing title.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$partes(p_chave numeric, p_dia date)
RETURNS TABLE (aberto numeric, multa numeric, mora numeric, sem_baixa numeric, cancelamento date, baixa date)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT b.aberto,
         CASE WHEN b.aberto <= 0 OR b.venc IS NULL OR p_dia <= b.venc OR b.multa <= 0 THEN 0
              WHEN b.metodo_multa = 'METODO_C' THEN round(b.multa, 2)
              ELSE round(b.aberto * b.multa / 100.0, 2) END,
         CASE WHEN b.aberto <= 0 OR b.venc IS NULL OR p_dia <= b.venc OR b.mora <= 0 THEN 0
              WHEN b.metodo_mora = 'METODO_C' THEN round(b.aberto * b.mora / 100.0 * (p_dia - b.venc), 2)
              ELSE round(b.mora * (p_dia - b.venc), 2) END,
         b.sem_baixa, b.cancelamento, b.baixa
    FROM (SELECT CASE WHEN (a.baixa IS NOT NULL AND a.baixa <= p_dia) OR (a.cancelamento IS NOT NULL AND a.cancelamento <= p_dia) THEN 0
                      ELSE a.sem_baixa END AS aberto, a.*
            FROM (SELECT greatest(0, coalesce(t.valor, 0) - greatest(coalesce(t.abatimento, 0), 0)
                                     - novra_fin.pkg_titulo_receber$liquidado(t.sequencial_titulo_receber, p_dia)) AS sem_baixa,
                         t.data_vencimento::date AS venc, t.data_baixa::date AS baixa, t.data_cancelamento::date AS cancelamento,
                         coalesce(t.multa, 0) AS multa, coalesce(t.mora_diaria, 0) AS mora,
                         (SELECT max(upper(trim(c.calculo_multa))) FROM novra.config_novra c) AS metodo_multa,
                         (SELECT max(upper(trim(c.calculo_mora))) FROM novra.config_novra c) AS metodo_mora
                    FROM novra_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_chave LIMIT 1) a) b;
END
$$;

-- The index asked for is the title's own: its receipts are kept in it.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_liquidado(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL,
                                                                        p_codigo_indice numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT novra_fin.pkg_titulo_receber$liquidado(t.sequencial_titulo_receber, coalesce(p_data, ora.ora_sysdate())::date)
    FROM novra_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber LIMIT 1);
END
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_aberto(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT p.aberto FROM novra_fin.pkg_titulo_receber$partes(p_sequencial_titulo_receber, coalesce(p_data, ora.ora_sysdate())::date) p);
END
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_multa(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT p.multa FROM novra_fin.pkg_titulo_receber$partes(p_sequencial_titulo_receber, coalesce(p_data, ora.ora_sysdate())::date) p);
END
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_mora(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT p.mora FROM novra_fin.pkg_titulo_receber$partes(p_sequencial_titulo_receber, coalesce(p_data, ora.ora_sysdate())::date) p);
END
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_atualizado(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT round(p.aberto + p.multa + p.mora, 2)
    FROM novra_fin.pkg_titulo_receber$partes(p_sequencial_titulo_receber, coalesce(p_data, ora.ora_sysdate())::date) p);
END
$$;

-- What was open on the day the title was cancelled; nothing before that day or for a title
-- settled first.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_cancelado(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT CASE WHEN p.cancelamento IS NULL OR p.cancelamento > coalesce(p_data, ora.ora_sysdate())::date
                   OR (p.baixa IS NOT NULL AND p.baixa <= p.cancelamento) THEN 0
              ELSE (SELECT c.sem_baixa FROM novra_fin.pkg_titulo_receber$partes(p_sequencial_titulo_receber, p.cancelamento) c) END
    FROM (SELECT t.data_cancelamento::date AS cancelamento, t.data_baixa::date AS baixa FROM novra_fin.titulo_receber t
           WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber LIMIT 1) p);
END
$$;

-- The profit-and-loss amount in the national currency: its index's value on the day (1 when the
-- index has none yet).
CREATE OR REPLACE FUNCTION novra_fin.valor_titulo_lucro_perda(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
  SELECT CASE WHEN coalesce(t.valor_lucro_perda, 0) = 0 THEN 0
              ELSE round(t.valor_lucro_perda * coalesce(novra_fin.valor_indice(t.codigo_indice_lucro_perda, coalesce(p_data, ora.ora_sysdate())), 1), 2) END
    FROM novra_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber LIMIT 1);
END
$$;

-- The title's place among the titles of its invoice by due date (then key), three digits.
CREATE OR REPLACE FUNCTION novra_fin.parcela(p_sequencial_titulo_receber numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN length(n) < 3 THEN pg_catalog.lpad(n, 3, '0') ELSE n END
    FROM (SELECT greatest(1, count(*))::text AS n
            FROM novra_fin.relacionamento_titulo_receber r
            JOIN novra_fin.relacionamento_titulo_receber o ON o.sequencial_nota_saida = r.sequencial_nota_saida
            JOIN novra_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
            JOIN novra_fin.titulo_receber x ON x.sequencial_titulo_receber = o.sequencial_titulo_receber
           WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber
             AND (x.data_vencimento < t.data_vencimento
                  OR (x.data_vencimento = t.data_vencimento AND x.sequencial_titulo_receber <= t.sequencial_titulo_receber))) c
$$;

-- The cedent code's digits (the bank is taken and not used).
CREATE OR REPLACE FUNCTION novra_fin.pkg_remessa$formata_codigo_cedente(p_codigo_banco numeric, p_codigo_cedente text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT novra.so_numero(p_codigo_cedente) $$;
CREATE OR REPLACE FUNCTION novra_fin.pkg_remessa$formata_codigo_cedente(p_codigo_banco numeric, p_codigo_cedente numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT novra.so_numero(p_codigo_cedente) $$;

CREATE OR REPLACE FUNCTION novra.retira_espacos(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.replace(p, ' ', ''), '')
$$;

-- The accounting transaction the title's settlements of a settlement type were posted under
-- (the latest when there were several).
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$codigo_transacao(p_sequencial_titulo_receber numeric, p_tipo text)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT max(t.codigo_transacao)
    FROM novra_fin.transacao_baixas_efetuadas e
    JOIN novra_fin.transacao_tipo_baixa t ON t.id_transacao_tipo_baixa = e.id_transacao_tipo_baixa
   WHERE e.sequencial_titulo_receber = p_sequencial_titulo_receber AND t.tipo = p_tipo
$$;

-- 1 when the title has the instruction that withdraws it from the bank (the sales parameters'
-- codigo_instrucao_cancelamento of the title's company), else 0.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$possui_retirada_banco(p_sequencial_titulo_receber numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM novra_fin.titulo_receber t
             JOIN novra_ven.parametros p ON p.codigo_empresa = t.codigo_empresa
             JOIN novra_fin.instrucao_titulo i ON i.sequencial_titulo_receber = t.sequencial_titulo_receber
                                              AND i.codigo_instrucao_cobranca = p.codigo_instrucao_cancelamento
            WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber) THEN 1 ELSE 0 END
$$;
