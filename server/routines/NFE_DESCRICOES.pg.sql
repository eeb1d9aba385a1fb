-- The server's own copies of the functions of NFE_DESCRICOES.cpp, for SQL run on PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- Of kind "NE" the situations of an incoming invoice; otherwise an NF-e's.
DROP FUNCTION IF EXISTS novra_nfe.descricao_situacao(text);
CREATE OR REPLACE FUNCTION novra_nfe.descricao_situacao(p text, p_tipo text DEFAULT NULL) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN upper(trim(p_tipo)) = 'NE' THEN
           CASE upper(trim(p))
             WHEN 'A' THEN 'ABERTA' WHEN 'D' THEN 'DIVERGÊNCIAS' WHEN 'V' THEN 'ADVERTÊNCIAS' WHEN 'O' THEN 'AG. ANÁLISE'
             WHEN 'L' THEN 'ANALISADO' WHEN 'F' THEN 'FECHADA' WHEN 'C' THEN 'CANCELADA' WHEN 'R' THEN 'DENEGADA'
           END
         ELSE
           CASE upper(trim(p))
             WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento' WHEN 'A' THEN 'Autorizada'
             WHEN 'G' THEN 'Denegada' WHEN 'C' THEN 'Cancelada' WHEN 'I' THEN 'Inutilizada' WHEN 'R' THEN 'Rejeitada'
           END
         END
$$;

CREATE OR REPLACE FUNCTION novra_nfe.descricao_forma_emissao(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE trunc(p)
           WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência FS' WHEN 3 THEN 'Contingência SCAN'
           WHEN 4 THEN 'Contingência DPEC' WHEN 5 THEN 'Contingência FS-DA' WHEN 6 THEN 'Contingência SVC-AN'
           WHEN 7 THEN 'Contingência SVC-RS' WHEN 9 THEN 'Contingência off-line NFC-e'
         END
$$;
