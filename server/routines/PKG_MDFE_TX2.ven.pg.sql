-- The server's own copy of NOVRA_NFE.CHAVE_ACESSO_CONTINGENCIA of PKG_MDFE_TX2.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- The 36-digit segment of a note printed in security-form contingency: state, emission form,
-- issuer CNPJ, value in cents, own and substituted ICMS flags, day of issue, module-11 digit.
CREATE OR REPLACE FUNCTION novra_nfe.chave_acesso_contingencia(p_id_nota_fiscal numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  n record;
  chave text;
  seg text;
  soma int := 0;
  peso int := 2;
  c text;
  resto int;
BEGIN
  SELECT chave_acesso, forma_emissao, valor_total, valor_icms, ora.to_char(data_emissao, 'DD') AS dia INTO n
    FROM novra_nfe.nota_fiscal WHERE id_nota_fiscal = p_id_nota_fiscal LIMIT 1;
  IF NOT FOUND THEN RETURN NULL; END IF;
  chave := btrim(coalesce(n.chave_acesso, ''), E' \t\r\n');
  IF length(chave) <> 44 OR n.dia IS NULL THEN RETURN NULL; END IF;
  seg := pg_catalog.substr(chave, 1, 2) || coalesce(round(n.forma_emissao), 0)::bigint::text || pg_catalog.substr(chave, 7, 14)
         || pg_catalog.lpad(round(coalesce(n.valor_total, 0) * 100)::bigint::text, 14, '0')
         || CASE WHEN coalesce(n.valor_icms, 0) > 0 THEN '1' ELSE '2' END
         || '2'  -- the note keeps no substituted ICMS of its own
         || n.dia;
  FOR i IN REVERSE length(seg)..1 LOOP
    c := pg_catalog.substr(seg, i, 1);
    soma := soma + CASE WHEN c ~ '^[0-9]$' THEN c::int ELSE -1 END * peso;
    peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
  END LOOP;
  resto := soma % 11;
  RETURN seg || CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
END $$;
