-- The server's own copy of NOVRA.EXTENSO of src/module/Extenso.cpp (the amount in Brazilian
-- Portuguese words), for SQL run on PostgreSQL. Kept in step with the C++ routine by
-- tests/pg/ServerFunctionsTest.cpp over the cases of tests/support/ExtensoCasos.h.

-- helper: centenas. A number below a thousand in words ("cento e um").
CREATE OR REPLACE FUNCTION novra.extenso$centenas(n int) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  unidades text[] := ARRAY['um', 'dois', 'três', 'quatro', 'cinco', 'seis', 'sete', 'oito', 'nove', 'dez', 'onze', 'doze',
                           'treze', 'quatorze', 'quinze', 'dezesseis', 'dezessete', 'dezoito', 'dezenove'];
  dezenas text[] := ARRAY['', 'vinte', 'trinta', 'quarenta', 'cinquenta', 'sessenta', 'setenta', 'oitenta', 'noventa'];
  cents text[] := ARRAY['cento', 'duzentos', 'trezentos', 'quatrocentos', 'quinhentos', 'seiscentos', 'setecentos',
                        'oitocentos', 'novecentos'];
  partes text[] := ARRAY[]::text[];
  resto int := n % 100;
BEGIN
  IF n = 100 THEN RETURN 'cem'; END IF;
  IF n >= 100 THEN partes := partes || cents[n / 100]; END IF;
  IF resto >= 20 THEN
    partes := partes || dezenas[resto / 10];
    IF resto % 10 <> 0 THEN partes := partes || unidades[resto % 10]; END IF;
  ELSIF resto > 0 THEN
    partes := partes || unidades[resto];
  END IF;
  RETURN array_to_string(partes, ' e ');
END
$$;

-- helper: numero. A whole number in words, classes set apart by commas and an "e" before the
-- last class below a hundred or a round hundred ("mil e vinte", "mil, duzentos e um").
CREATE OR REPLACE FUNCTION novra.extenso$numero(p_numero bigint) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  singular text[] := ARRAY['mil', 'milhão', 'bilhão', 'trilhão', 'quatrilhão', 'quintilhão'];
  plural text[] := ARRAY['mil', 'milhões', 'bilhões', 'trilhões', 'quatrilhões', 'quintilhões'];
  valores int[] := ARRAY[]::int[];
  escalas int[] := ARRAY[]::int[];
  numero bigint := p_numero;
  escala int := 0;
  texto text := '';
  g int;
  classe text;
BEGIN
  IF numero = 0 THEN RETURN 'zero'; END IF;
  IF numero < 0 THEN RETURN 'menos ' || novra.extenso$numero(-numero); END IF;
  WHILE numero > 0 LOOP
    IF numero % 1000 <> 0 THEN
      valores := (numero % 1000)::int || valores;
      escalas := escala || escalas;
    END IF;
    numero := numero / 1000;
    escala := escala + 1;
  END LOOP;
  FOR i IN 1 .. coalesce(array_length(valores, 1), 0) LOOP
    g := valores[i];
    IF i > 1 THEN
      texto := texto || CASE WHEN i = array_length(valores, 1) AND (g < 100 OR g % 100 = 0) THEN ' e ' ELSE ', ' END;
    END IF;
    IF escalas[i] = 0 THEN
      classe := novra.extenso$centenas(g);
    ELSIF escalas[i] = 1 THEN
      classe := CASE WHEN g = 1 THEN 'mil' ELSE novra.extenso$centenas(g) || ' mil' END;
    ELSE
      classe := novra.extenso$centenas(g) || ' ' || CASE WHEN g = 1 THEN singular[escalas[i]] ELSE plural[escalas[i]] END;
    END IF;
    texto := texto || classe;
  END LOOP;
  RETURN texto;
END
$$;

-- The amount in words, rounded to the cent (a half cent to the even cent), in reais and centavos.
CREATE OR REPLACE FUNCTION novra.extenso(p_valor numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  absoluto numeric;
  escalado numeric;
  inteiro bigint;
  centavos bigint;
  sinal text := '';
  texto text := '';
  parte text;
BEGIN
  IF p_valor IS NULL THEN RETURN NULL; END IF;
  IF abs(p_valor) >= 9e15 THEN RETURN NULL; END IF;
  absoluto := abs(p_valor);
  escalado := absoluto * 100;
  -- Ties to the even cent.
  IF escalado - floor(escalado) = 0.5 THEN
    escalado := CASE WHEN floor(escalado) % 2 = 0 THEN floor(escalado) ELSE floor(escalado) + 1 END;
  ELSE
    escalado := round(escalado);
  END IF;
  inteiro := (escalado / 100)::bigint;
  IF inteiro * 100 > escalado THEN inteiro := inteiro - 1; END IF;
  centavos := (escalado - inteiro * 100)::bigint;
  IF p_valor < 0 AND (inteiro > 0 OR centavos > 0) THEN sinal := 'menos '; END IF;
  IF inteiro = 0 AND centavos = 0 THEN RETURN 'zero reais'; END IF;
  IF inteiro > 0 THEN
    texto := novra.extenso$numero(inteiro);
    -- "um milhão de reais", but "um milhão e cem mil reais".
    IF inteiro % 1000000 = 0 THEN
      texto := texto || ' de ' || CASE WHEN inteiro = 1 THEN 'real' ELSE 'reais' END;
    ELSE
      texto := texto || ' ' || CASE WHEN inteiro = 1 THEN 'real' ELSE 'reais' END;
    END IF;
  END IF;
  IF centavos > 0 THEN
    parte := novra.extenso$numero(centavos) || ' ' || CASE WHEN centavos = 1 THEN 'centavo' ELSE 'centavos' END;
    texto := CASE WHEN texto = '' THEN parte ELSE texto || ' e ' || parte END;
  END IF;
  RETURN sinal || texto;
END
$$;
