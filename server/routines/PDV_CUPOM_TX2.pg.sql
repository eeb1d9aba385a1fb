-- The server's own copies of the functions of PDV_CUPOM_TX2.cpp that SQL calls, for PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- The digits of a text, as NOVRA.SO_NUMERO.
CREATE OR REPLACE FUNCTION novra_pdv.so_numero(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT novra.so_numero(p) $$;
CREATE OR REPLACE FUNCTION novra_pdv.so_numero(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT novra.so_numero(p) $$;
