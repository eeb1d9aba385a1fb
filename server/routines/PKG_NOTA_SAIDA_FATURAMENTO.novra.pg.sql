-- The server's own copies of NOVRA.POS and NOVRA.SO_CARACTER of PKG_NOTA_SAIDA_FATURAMENTO.cpp,
-- for SQL run on PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- novra.pos(text, character): where the character first occurs in the text (1-based; 0 when
-- absent or empty).
DROP FUNCTION IF EXISTS novra.pos(text, text);
CREATE FUNCTION novra.pos(p_texto text, p_procura text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_procura, '') = '' THEN 0 ELSE strpos(coalesce(p_texto, ''), p_procura) END
$$;

-- The text without its digits.
CREATE OR REPLACE FUNCTION novra.so_caracter(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(regexp_replace(p, '[0-9]', '', 'g'), '')
$$;
