-- The server's own copy of NOVRA_MAT.CNPJ of CNPJ.cpp, for SQL run on PostgreSQL. Kept in step by
-- tests/pg/ServerFunctionsVendasTest.cpp.

-- "S" when the check digits are right. Letters count in the first twelve places (code minus 48);
-- anything but letters and digits is left out.
CREATE OR REPLACE FUNCTION novra_mat.cnpj(p text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d text := regexp_replace(upper(coalesce(p, '')), '[^0-9A-Z]', '', 'g');
  w int[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
  s1 int := 0;
  s2 int := 0;
  r int;
BEGIN
  IF length(d) <> 14 OR d = repeat(pg_catalog.substr(d, 1, 1), 14) OR pg_catalog.substr(d, 13, 2) !~ '^[0-9][0-9]$' THEN
    RETURN 'N';
  END IF;
  FOR i IN 1..13 LOOP
    IF i <= 12 THEN s1 := s1 + (ascii(pg_catalog.substr(d, i, 1)) - 48) * w[i + 1]; END IF;
    s2 := s2 + (ascii(pg_catalog.substr(d, i, 1)) - 48) * w[i];
  END LOOP;
  r := s1 % 11;
  IF (CASE WHEN r < 2 THEN 0 ELSE 11 - r END) <> pg_catalog.substr(d, 13, 1)::int THEN RETURN 'N'; END IF;
  r := s2 % 11;
  RETURN CASE WHEN (CASE WHEN r < 2 THEN 0 ELSE 11 - r END) = pg_catalog.substr(d, 14, 1)::int THEN 'S' ELSE 'N' END;
END $$;
CREATE OR REPLACE FUNCTION novra_mat.cnpj(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT novra_mat.cnpj(ora.to_char(p)) $$;
