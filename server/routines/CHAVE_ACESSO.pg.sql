-- The server's own copy of NOVRA_NFE.CHAVE_ACESSO of CHAVE_ACESSO.cpp, for SQL run on PostgreSQL.
-- Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- The 44-digit access key: state, YYMM, CNPJ, model, series, number, emission type, numeric code
-- (moved on by one when it equals the number) and the modulo-11 digit (weights 2 to 9 from the
-- right; remainder 0 or 1 gives 0; a letter of the CNPJ counts its code minus 48). Null when a part
-- does not fit its width.
CREATE OR REPLACE FUNCTION novra_nfe.chave_acesso(p_cuf numeric, p_data timestamp, p_cnpj text, p_modelo numeric, p_serie text,
                                                  p_numero numeric, p_tipo_emissao numeric, p_codigo numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  cnpj text := regexp_replace(upper(coalesce(p_cnpj, '')), '[^0-9A-Z]', '', 'g');
  serie numeric;
  codigo numeric;
  chave text;
  soma int := 0;
  peso int := 2;
  resto int;
BEGIN
  IF p_cuf IS NULL OR p_data IS NULL OR p_modelo IS NULL OR p_serie IS NULL OR p_numero IS NULL OR p_tipo_emissao IS NULL
     OR p_codigo IS NULL OR btrim(p_serie) !~ '^[0-9]+$' THEN
    RETURN NULL;
  END IF;
  serie := btrim(p_serie)::numeric;
  codigo := mod(round(p_codigo), 100000000);
  IF codigo < 0 THEN codigo := codigo + 100000000; END IF;
  IF codigo = round(p_numero) THEN codigo := mod(codigo + 1, 100000000); END IF;
  IF p_cuf < 11 OR p_cuf > 99 OR length(cnpj) <> 14 OR p_modelo < 1 OR p_modelo > 99 OR serie > 999 OR round(p_numero) < 1
     OR round(p_numero) > 999999999 OR p_tipo_emissao < 1 OR p_tipo_emissao > 9 THEN
    RETURN NULL;
  END IF;
  chave := lpad(trunc(p_cuf)::text, 2, '0') || to_char(p_data, 'YYMM') || cnpj || lpad(trunc(p_modelo)::text, 2, '0')
        || lpad(serie::int::text, 3, '0') || lpad(round(p_numero)::bigint::text, 9, '0') || trunc(p_tipo_emissao)::int::text
        || lpad(codigo::bigint::text, 8, '0');
  FOR i IN REVERSE 43..1 LOOP
    soma := soma + (ascii(pg_catalog.substr(chave, i, 1)) - 48) * peso;
    peso := CASE WHEN peso >= 9 THEN 2 ELSE peso + 1 END;
  END LOOP;
  resto := soma % 11;
  RETURN chave || CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END::text;
END $$;
