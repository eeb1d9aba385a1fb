-- The server's own copies of the NF-e text functions of NFE_TEXTO.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsNFeTextoTest.cpp.

-- The invoice's key: the one its NF-e carries, else company, issue date, series (1 without one),
-- number, normal emission and the internal number as numeric code.
CREATE OR REPLACE FUNCTION novra_mat.chave_acesso_nfe(p_nota numeric, p_tipo text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_empresa numeric;
  v_data timestamp;
  v_serie text;
  v_numero text;
  v_guardada text;
  v_cnpj text;
  v_uf numeric;
  v_municipio text;
BEGIN
  IF p_nota IS NULL THEN RETURN NULL; END IF;
  IF upper(btrim(coalesce(p_tipo, ''))) = 'S' THEN
    SELECT n.codigo_empresa, n.data_emissao, n.serie, n.nota_saida::text, nf.chave_acesso
      INTO v_empresa, v_data, v_serie, v_numero, v_guardada
      FROM novra_mat.nota_saida n LEFT JOIN novra_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal
     WHERE n.sequencial_nota_saida = p_nota;
  ELSE
    SELECT n.codigo_empresa, n.data_emissao, n.serie, n.nota_entrada::text, nf.chave_acesso
      INTO v_empresa, v_data, v_serie, v_numero, v_guardada
      FROM novra_mat.nota_entrada n LEFT JOIN novra_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal
     WHERE n.sequencial_nota_entrada = p_nota;
  END IF;
  IF NOT FOUND THEN RETURN NULL; END IF;
  v_guardada := regexp_replace(coalesce(v_guardada, ''), '[^0-9]', '', 'g');
  IF length(v_guardada) = 44 THEN RETURN v_guardada; END IF;
  SELECT coalesce(e.cnpj, e.cgc), es.codigo_regiao_uf, e.codigo_municipio_ibge::text INTO v_cnpj, v_uf, v_municipio
    FROM novra_fis.empresa e LEFT JOIN novra_mat.estado es ON es.uf = e.uf
   WHERE e.codigo_empresa = v_empresa;
  IF v_uf IS NULL THEN
    v_uf := nullif(pg_catalog.substr(coalesce(v_municipio, ''), 1, 2), '')::numeric;
  END IF;
  v_serie := regexp_replace(coalesce(v_serie, ''), '[^0-9]', '', 'g');
  IF v_serie = '' THEN v_serie := '1'; END IF;
  v_numero := regexp_replace(coalesce(v_numero, ''), '[^0-9]', '', 'g');
  IF v_numero = '' THEN RETURN NULL; END IF;
  RETURN novra_nfe.chave_acesso(coalesce(v_uf, 0), v_data, v_cnpj, 55, v_serie, v_numero::numeric, 1, p_nota);
END $$;

CREATE OR REPLACE FUNCTION novra.codigo_uf_ibge(p_uf text) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT codigo_regiao_uf FROM novra_mat.estado WHERE uf = upper(btrim(p_uf))
$$;

-- The descriptions of the operation natures of the invoice's items, each once, in code order.
CREATE OR REPLACE FUNCTION novra_ven.concatena_cfop_saida(p_nota numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(string_agg(no.descricao, ' / ' ORDER BY no.codigo_natureza_operacao), '')
    FROM novra_mat.natureza_operacao no
   WHERE no.tipo_natureza = 'S' AND coalesce(no.descricao, '') <> ''
     AND no.codigo_natureza_operacao IN (
         SELECT coalesce(i.codigo_natureza_operacao, n.codigo_natureza_operacao)
           FROM novra_mat.nota_saida n LEFT JOIN novra_ven.item_saida_produto i ON i.sequencial_nota_saida = n.sequencial_nota_saida
          WHERE n.sequencial_nota_saida = p_nota)
$$;

CREATE OR REPLACE FUNCTION novra_mat.concatena_cfop_entrada(p_nota numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(string_agg(no.descricao, ' / ' ORDER BY no.codigo_natureza_operacao), '')
    FROM novra_mat.natureza_operacao no
   WHERE no.tipo_natureza = 'E' AND coalesce(no.descricao, '') <> ''
     AND no.codigo_natureza_operacao IN (
         SELECT i.codigo_natureza_operacao FROM novra_mat.item_entrada i WHERE i.sequencial_nota_entrada = p_nota
         UNION SELECT t.codigo_natureza_operacao FROM novra_mat.tributacao_entrada t WHERE t.sequencial_nota_entrada = p_nota)
$$;

-- The registration's digits completed to its state's length; "ISENTO" for a legal person or
-- producer without digits.
CREATE OR REPLACE FUNCTION novra.completar_ie(p_ie text, p_uf text, p_tipo text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  texto text := upper(btrim(coalesce(p_ie, '')));
  tipo text := upper(btrim(coalesce(p_tipo, '')));
  d text := regexp_replace(upper(btrim(coalesce(p_ie, ''))), '[^0-9]', '', 'g');
  largura int;
BEGIN
  IF d = '' THEN
    RETURN CASE WHEN tipo IN ('J', 'P') THEN 'ISENTO' ELSE NULL END;
  END IF;
  largura := CASE upper(btrim(coalesce(p_uf, '')))
    WHEN 'AC' THEN 13 WHEN 'AL' THEN 9 WHEN 'AP' THEN 9 WHEN 'AM' THEN 9 WHEN 'BA' THEN 8 WHEN 'CE' THEN 9
    WHEN 'DF' THEN 13 WHEN 'ES' THEN 9 WHEN 'GO' THEN 9 WHEN 'MA' THEN 9 WHEN 'MT' THEN 11 WHEN 'MS' THEN 9
    WHEN 'MG' THEN 13 WHEN 'PA' THEN 9 WHEN 'PB' THEN 9 WHEN 'PR' THEN 10 WHEN 'PE' THEN 9 WHEN 'PI' THEN 9
    WHEN 'RJ' THEN 8 WHEN 'RN' THEN 9 WHEN 'RS' THEN 10 WHEN 'RO' THEN 14 WHEN 'RR' THEN 9 WHEN 'SC' THEN 9
    WHEN 'SP' THEN 12 WHEN 'SE' THEN 9 WHEN 'TO' THEN 9 ELSE 0 END;
  IF length(d) < largura THEN d := lpad(d, largura, '0'); END IF;
  IF tipo = 'P' AND pg_catalog.substr(texto, 1, 1) = 'P' THEN d := 'P' || d; END IF;
  RETURN d;
END $$;

CREATE OR REPLACE FUNCTION novra_fis.base_icms(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(base_calculo), 0) FROM novra_fis.tributacao_saida
   WHERE sequencial_nota_saida = p_nota AND tipo_imposto = 1 AND tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION novra_fis.valor_icms(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(imposto_debitado), 0) FROM novra_fis.tributacao_saida
   WHERE sequencial_nota_saida = p_nota AND tipo_imposto = 1 AND tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION novra_fis.base_icms_substituicao(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(base_icms_substituicao), 0) FROM novra_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION novra_fis.valor_icms_substituicao(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(valor_icms_substituicao), 0) FROM novra_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

-- The entry invoice's ICMS: its taxed ICMS tax lines; the substitution its items carry.
CREATE OR REPLACE FUNCTION novra_mat.f_base_icms(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(base_calculo), 0) FROM novra_mat.tributacao_entrada
   WHERE sequencial_nota_entrada = p_nota AND codigo_tipo_imposto = 1 AND codigo_tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION novra_mat.f_valor_icms(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(imposto_creditado), 0) FROM novra_mat.tributacao_entrada
   WHERE sequencial_nota_entrada = p_nota AND codigo_tipo_imposto = 1 AND codigo_tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION novra_fis.base_icms_substituicao_entr(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(base_calculo_icms_st), 0) FROM novra_mat.item_entrada WHERE sequencial_nota_entrada = p_nota
$$;

CREATE OR REPLACE FUNCTION novra_fis.valor_icms_substituicao_entr(p_nota numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(valor_icms_st), 0) FROM novra_mat.item_entrada WHERE sequencial_nota_entrada = p_nota
$$;
