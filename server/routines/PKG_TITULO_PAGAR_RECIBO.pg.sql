-- The server's own copies of the functions of PKG_TITULO_PAGAR_RECIBO.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- 999.999.999-99, fewer digits zero-filled on the left, Null without a digit.
CREATE OR REPLACE FUNCTION novra.formata_cpf(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.left(d, length(d) - 8) || '.' || pg_catalog.substr(d, length(d) - 7, 3) || '.'
         || pg_catalog.substr(d, length(d) - 4, 3) || '-' || pg_catalog.right(d, 2)
    FROM (SELECT CASE WHEN length(x) < 11 THEN pg_catalog.lpad(x, 11, '0') ELSE x END AS d
            FROM (SELECT novra.so_numero(p) AS x) digits) filled
$$;
CREATE OR REPLACE FUNCTION novra.formata_cpf(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT novra.formata_cpf(ora.to_char(p))
$$;

-- helper: concatena. For one payee (the customer of a title owed to one, else its supplier),
-- a field of the titles selected under key 0 of NOVRA.CLAUSULA_IN in key order, joined.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$concatena(p_codigo_fornecedor numeric, p_campo text, p_separador text)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(x.v, p_separador ORDER BY x.k)
    FROM (SELECT t.sequencial_titulo_pagar AS k,
                 nullif(trim(CASE p_campo WHEN 'NUMERO' THEN t.numero_titulo::text
                                          WHEN 'EMISSAO' THEN ora.to_char(t.data_emissao, 'DD/MM/YYYY')
                                          WHEN 'VENCIMENTO' THEN ora.to_char(t.data_vencimento, 'DD/MM/YYYY')
                                          ELSE t.observacao::text END), '') AS v
            FROM novra_fin.titulo_pagar t
           WHERE t.sequencial_titulo_pagar IN (SELECT numero FROM novra.clausula_in WHERE chave = 0)
             AND coalesce(t.codigo_cliente, t.codigo_fornecedor) = p_codigo_fornecedor) x
   WHERE x.v IS NOT NULL
$$;
-- The date is taken and not used.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$concatena_numero_titulo(p_codigo_fornecedor numeric, p_data timestamp DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT novra_fin.pkg_titulo_pagar$concatena(p_codigo_fornecedor, 'NUMERO', ', ') $$;
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$concatena_data_emissao(p_codigo_fornecedor numeric, p_data timestamp DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT novra_fin.pkg_titulo_pagar$concatena(p_codigo_fornecedor, 'EMISSAO', ', ') $$;
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$concatena_data_vencimento(p_codigo_fornecedor numeric, p_data timestamp DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT novra_fin.pkg_titulo_pagar$concatena(p_codigo_fornecedor, 'VENCIMENTO', ', ') $$;
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_pagar$concatena_obs_titulo_recibo(p_codigo_fornecedor numeric, p_data timestamp DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT novra_fin.pkg_titulo_pagar$concatena(p_codigo_fornecedor, 'OBSERVACAO', ' / ') $$;
