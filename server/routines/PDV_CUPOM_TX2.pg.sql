-- The server's own copies of the functions of PDV_CUPOM_TX2.cpp that SQL calls, for PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_pdv.so_numero(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(regexp_replace(p, '[^0-9]', '', 'g'), '')
$$;
CREATE OR REPLACE FUNCTION novra_pdv.so_numero(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT novra_pdv.so_numero(ora.to_char(p))
$$;
