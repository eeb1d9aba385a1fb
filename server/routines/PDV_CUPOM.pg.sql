-- The server's own copies of the functions of PDV_CUPOM.cpp, for SQL run on PostgreSQL. Kept in
-- step with the C++ routines by tests/pg/ServerFunctionsVendasTest.cpp.

CREATE OR REPLACE FUNCTION novra_pdv.descricao_situacao(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE upper(btrim(p, E' \t\r\n'))
           WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento' WHEN 'A' THEN 'Autorizada'
           WHEN 'G' THEN 'Denegada' WHEN 'C' THEN 'Cancelada' WHEN 'B' THEN 'Não Transmitida'
         END
$$;

-- "DD/MM/YYYY HH24:MI:SS" read as a date; Null for a blank text.
CREATE OR REPLACE FUNCTION novra_pdv.format_date_pdv(p text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN t = '' THEN NULL ELSE ora.to_date(t, 'DD/MM/YYYY HH24:MI:SS') END
    FROM (SELECT btrim(p, E' \t\r\n') AS t) x
$$;
