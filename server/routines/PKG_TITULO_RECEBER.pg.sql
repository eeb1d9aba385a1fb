-- The server's own copies of the functions of PKG_TITULO_RECEBER.cpp, for SQL run on PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- The value still open, nothing once settled; the date is taken and not used.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_aberto(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN t.data_baixa IS NULL THEN coalesce(t.valor, 0) ELSE 0 END
    FROM novra_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber
   LIMIT 1
$$;

-- The open value plus the fine and the daily interest of the days late on the date (today
-- without one), in cents.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_atualizado(p_sequencial_titulo_receber numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(CASE WHEN a.v > 0 AND a.venc IS NOT NULL AND a.base > a.venc
                    THEN a.v + a.v * a.multa / 100.0 + a.mora * (a.base - a.venc) ELSE a.v END, 2)
    FROM (SELECT CASE WHEN t.data_baixa IS NULL THEN coalesce(t.valor, 0) ELSE 0 END AS v, t.data_vencimento::date AS venc,
                 coalesce(p_data, ora.ora_sysdate())::date AS base, coalesce(t.multa, 0) AS multa, coalesce(t.mora_diaria, 0) AS mora
            FROM novra_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber LIMIT 1) a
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
