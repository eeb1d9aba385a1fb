-- The server's own copies of NOVRA.POS and NOVRA.SO_CARACTER of PKG_NOTA_SAIDA_FATURAMENTO.cpp,
-- for SQL run on PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- Position of the first occurrence of a text in another (1-based; 0 when absent or empty).
CREATE OR REPLACE FUNCTION novra.pos(p_procura text, p_texto text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_procura IS NULL THEN 0 ELSE strpos(coalesce(p_texto, ''), p_procura) END
$$;

-- The text without its digits.
CREATE OR REPLACE FUNCTION novra.so_caracter(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(regexp_replace(p, '[0-9]', '', 'g'), '')
$$;
