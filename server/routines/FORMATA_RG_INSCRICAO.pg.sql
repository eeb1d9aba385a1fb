-- The server's own copy of FORMATA_RG_INSCRICAO.cpp, for SQL run on PostgreSQL: "ISENTO" without
-- a registration or when it says so, a São Paulo registration of twelve digits as
-- ###.###.###.###, any other as stored, trimmed. Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra.formata_rg_inscricao(p_inscricao text, p_tipo text DEFAULT NULL, p_uf text DEFAULT NULL)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN i IS NULL OR upper(i) LIKE 'ISENT%' THEN 'ISENTO'
              WHEN upper(trim(p_uf)) = 'SP' AND length(d) = 12 AND length(d) = length(i)
                THEN pg_catalog.substr(d, 1, 3) || '.' || pg_catalog.substr(d, 4, 3) || '.' || pg_catalog.substr(d, 7, 3) || '.' || pg_catalog.substr(d, 10, 3)
              ELSE i END
    FROM (SELECT nullif(trim(p_inscricao), '') AS i, regexp_replace(trim(p_inscricao), '[^0-9]', '', 'g') AS d) x
$$;
