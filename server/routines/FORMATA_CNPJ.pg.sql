-- The server's own copy of FORMATA_CNPJ.cpp, for SQL run on PostgreSQL: 99.999.999/9999-99,
-- fewer digits zero-filled on the left, Null without a digit. Kept in step with the C++ routine
-- by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra.formata_cnpj(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.substr(d, 1, 2) || '.' || pg_catalog.substr(d, 3, 3) || '.' || pg_catalog.substr(d, 6, 3) || '/'
         || pg_catalog.substr(d, 9, length(d) - 10) || '-' || pg_catalog.right(d, 2)
    FROM (SELECT CASE WHEN length(x) < 14 THEN pg_catalog.lpad(x, 14, '0') ELSE x END AS d
            FROM (SELECT nullif(regexp_replace(p, '[^0-9]', '', 'g'), '') AS x) digits) filled
$$;
CREATE OR REPLACE FUNCTION novra.formata_cnpj(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT novra.formata_cnpj(ora.to_char(p))
$$;
