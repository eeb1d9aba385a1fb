-- The server's own copies of NOVRA.EXTENSO_ESPANHOL and NOVRA.EXTENSO_INGLES of
-- EXTENSO_IDIOMAS.cpp, for SQL run on PostgreSQL. Kept in step with the C++ routines by
-- tests/pg/ServerFunctionsTest.cpp.

-- helper: palavras. A whole number in words.
CREATE OR REPLACE FUNCTION novra.extenso_espanhol$palavras(n bigint) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  u text[] := ARRAY['CERO', 'UNO', 'DOS', 'TRES', 'CUATRO', 'CINCO', 'SEIS', 'SIETE', 'OCHO', 'NUEVE', 'DIEZ', 'ONCE', 'DOCE', 'TRECE',
                    'CATORCE', 'QUINCE', 'DIECISEIS', 'DIECISIETE', 'DIECIOCHO', 'DIECINUEVE', 'VEINTE', 'VEINTIUNO', 'VEINTIDOS',
                    'VEINTITRES', 'VEINTICUATRO', 'VEINTICINCO', 'VEINTISEIS', 'VEINTISIETE', 'VEINTIOCHO', 'VEINTINUEVE'];
  d text[] := ARRAY['', '', 'TREINTA', 'CUARENTA', 'CINCUENTA', 'SESENTA', 'SETENTA', 'OCHENTA', 'NOVENTA'];
  c text[] := ARRAY['CIENTO', 'DOSCIENTOS', 'TRESCIENTOS', 'CUATROCIENTOS', 'QUINIENTOS', 'SEISCIENTOS', 'SETECIENTOS',
                    'OCHOCIENTOS', 'NOVECIENTOS'];
  m bigint;
BEGIN
  IF n < 30 THEN RETURN u[n + 1]; END IF;
  IF n < 100 THEN RETURN d[n / 10] || CASE WHEN n % 10 <> 0 THEN ' Y ' || u[n % 10 + 1] ELSE '' END; END IF;
  IF n = 100 THEN RETURN 'CIEN'; END IF;
  IF n < 1000 THEN RETURN c[n / 100] || CASE WHEN n % 100 <> 0 THEN ' ' || novra.extenso_espanhol$palavras(n % 100) ELSE '' END; END IF;
  IF n < 1000000 THEN
    m := n / 1000;
    RETURN CASE WHEN m = 1 THEN 'MIL' ELSE novra.extenso_espanhol$palavras(m) || ' MIL' END
        || CASE WHEN n % 1000 <> 0 THEN ' ' || novra.extenso_espanhol$palavras(n % 1000) ELSE '' END;
  END IF;
  m := n / 1000000;
  RETURN CASE WHEN m = 1 THEN 'UN MILLON' ELSE novra.extenso_espanhol$palavras(m) || ' MILLONES' END
      || CASE WHEN n % 1000000 <> 0 THEN ' ' || novra.extenso_espanhol$palavras(n % 1000000) ELSE '' END;
END
$$;

-- helper: palavras.
CREATE OR REPLACE FUNCTION novra.extenso_ingles$palavras(n bigint) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  u text[] := ARRAY['ZERO', 'ONE', 'TWO', 'THREE', 'FOUR', 'FIVE', 'SIX', 'SEVEN', 'EIGHT', 'NINE', 'TEN', 'ELEVEN', 'TWELVE', 'THIRTEEN',
                    'FOURTEEN', 'FIFTEEN', 'SIXTEEN', 'SEVENTEEN', 'EIGHTEEN', 'NINETEEN'];
  d text[] := ARRAY['', 'TWENTY', 'THIRTY', 'FORTY', 'FIFTY', 'SIXTY', 'SEVENTY', 'EIGHTY', 'NINETY'];
BEGIN
  IF n < 20 THEN RETURN u[n + 1]; END IF;
  IF n < 100 THEN RETURN d[n / 10] || CASE WHEN n % 10 <> 0 THEN '-' || u[n % 10 + 1] ELSE '' END; END IF;
  IF n < 1000 THEN
    RETURN u[n / 100 + 1] || ' HUNDRED' || CASE WHEN n % 100 <> 0 THEN ' AND ' || novra.extenso_ingles$palavras(n % 100) ELSE '' END;
  END IF;
  IF n < 1000000 THEN
    RETURN novra.extenso_ingles$palavras(n / 1000) || ' THOUSAND'
        || CASE WHEN n % 1000 <> 0 THEN ' ' || novra.extenso_ingles$palavras(n % 1000) ELSE '' END;
  END IF;
  RETURN novra.extenso_ingles$palavras(n / 1000000) || ' MILLION'
      || CASE WHEN n % 1000000 <> 0 THEN ' ' || novra.extenso_ingles$palavras(n % 1000000) ELSE '' END;
END
$$;

-- helper: texto. The amount in words with the index's currency words (singular or plural) and
-- the cents as "NN/100". The cents are rounded from the binary value, as the routine does.
CREATE OR REPLACE FUNCTION novra.extenso_espanhol$texto(p_valor numeric, p_codigo_indice numeric, p_espanhol boolean)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  centavos bigint;
  inteiro bigint;
  singular text;
  plural text;
  moeda text;
  texto text;
BEGIN
  IF p_valor IS NULL THEN RETURN NULL; END IF;
  centavos := trunc(abs(p_valor)::float8 * 100 + 0.5)::bigint;
  inteiro := centavos / 100;
  IF p_espanhol THEN
    SELECT trim(moeda_singular_espanhol), trim(moeda_plural_espanhol) INTO singular, plural
      FROM novra_fin.indice WHERE codigo_indice = p_codigo_indice LIMIT 1;
    texto := novra.extenso_espanhol$palavras(inteiro);
    IF inteiro % 10 = 1 AND inteiro % 100 <> 11 AND coalesce(singular, '') <> '' THEN
      texto := pg_catalog.left(texto, -1);  -- "UN" before the currency
    END IF;
  ELSE
    SELECT trim(moeda_singular_ingles), trim(moeda_plural_ingles) INTO singular, plural
      FROM novra_fin.indice WHERE codigo_indice = p_codigo_indice LIMIT 1;
    texto := novra.extenso_ingles$palavras(inteiro);
  END IF;
  moeda := CASE WHEN inteiro = 1 THEN singular ELSE plural END;
  IF coalesce(moeda, '') <> '' THEN texto := texto || ' ' || moeda; END IF;
  RETURN texto || CASE WHEN p_espanhol THEN ' CON ' ELSE ' AND ' END || pg_catalog.lpad((centavos % 100)::text, 2, '0') || '/100';
END
$$;

CREATE OR REPLACE FUNCTION novra.extenso_espanhol(p_valor numeric, p_codigo_indice numeric DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT novra.extenso_espanhol$texto(p_valor, p_codigo_indice, true) $$;
CREATE OR REPLACE FUNCTION novra.extenso_ingles(p_valor numeric, p_codigo_indice numeric DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT novra.extenso_espanhol$texto(p_valor, p_codigo_indice, false) $$;
