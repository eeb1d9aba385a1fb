-- The server's own copies of the functions of PDV_CUPOM_TX2.cpp that SQL calls, for PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- The digits of a text, as NOVRA.SO_NUMERO.
CREATE OR REPLACE FUNCTION novra_pdv.so_numero(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT novra.so_numero(p) $$;
CREATE OR REPLACE FUNCTION novra_pdv.so_numero(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT novra.so_numero(p) $$;

-- A value rounded half away from zero to the places asked (2 without; 0 to 10), with a point;
-- no minus sign on zero. A text is read with a point or a comma; one that is no number is Null.
-- A billionth of the last place is added away from zero first, as the embedded server's routine
-- does: a computed amount a hair below its half (0.0028270014999999997) rounds as the half it is.
-- One expression without FROM, so that the planner puts it in place in the calling statement
-- (a coupon's items call it some thirty times a row).
CREATE OR REPLACE FUNCTION novra_pdv.format_valor_nfce(p_valor numeric, p_casas numeric DEFAULT 2) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT round(p_valor + sign(p_valor) * 1e-9 / power(10::numeric, greatest(0, least(10, coalesce(round(p_casas), 2)))::int),
               greatest(0, least(10, coalesce(round(p_casas), 2)))::int)::text
$$;
CREATE OR REPLACE FUNCTION novra_pdv.format_valor_nfce(p_valor text, p_casas numeric DEFAULT 2) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v numeric;
BEGIN
  IF p_valor IS NULL OR btrim(p_valor) = '' THEN RETURN NULL; END IF;
  BEGIN
    v := pg_catalog.replace(btrim(p_valor), ',', '.')::numeric;
  EXCEPTION WHEN invalid_text_representation THEN
    RETURN NULL;
  END;
  RETURN novra_pdv.format_valor_nfce(v, p_casas);
END $$;

-- "YYYY-MM-DDTHH24:MI:SS" followed by the session's offset, "-03:00" (the document wants the
-- offset, not the zone's name): the one ALTER SESSION SET TIME_ZONE gave, else the machine's.
CREATE OR REPLACE FUNCTION novra_pdv.format_date_nfce(p timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT ora.to_char(p, 'YYYY-MM-DD') || 'T' || ora.to_char(p, 'HH24:MI:SS') || ora.ora_sessiontimezone()
$$;

-- The payment indicator of a coupon: 1 (on credit) with a store-credit or slip receipt, 0 (cash)
-- with receipts and none such, 2 (other) without receipts.
CREATE OR REPLACE FUNCTION novra_pdv.retorna_forma_pgto_nfce(p_id_cupom numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN count(*) = 0 THEN 2
              WHEN sum(CASE WHEN f.codigo_forma_pgto_sefaz IN ('05', '15') THEN 1 ELSE 0 END) > 0 THEN 1 ELSE 0 END
    FROM novra_pdv.cupom_recebimento r
    LEFT JOIN novra_pdv.forma_pagamento f ON f.id_forma_pagamento = r.id_forma_pagamento
   WHERE r.id_cupom = coalesce(p_id_cupom, 0)
$$;
