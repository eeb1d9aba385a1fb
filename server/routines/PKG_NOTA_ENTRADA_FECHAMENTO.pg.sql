-- The server's own copy of NOVRA_FIS.PKG_MDE.FN_SITUACAO_CHAVE of PKG_NOTA_ENTRADA_FECHAMENTO.cpp,
-- for SQL run on PostgreSQL. Kept in step by tests/pg/ServerFunctionsTest.cpp.

-- "<kind>|<key>|<situation>" of the key's latest received-document row of the company and kind.
CREATE OR REPLACE FUNCTION novra_fis.pkg_mde$fn_situacao_chave(pn_cod_empresa text, pv_tipo_consulta text, pv_chave text)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT upper(trim(coalesce(pv_tipo_consulta, ''))) || '|' || trim(coalesce(pv_chave, '')) || '|' ||
         coalesce(nullif(trim((SELECT upper(m.situacao_nfe) FROM novra_fis.mde_consultaretorno m
                                WHERE m.chave = trim(pv_chave)
                                  AND m.codigo_empresa::text = trim(pn_cod_empresa)
                                  AND upper(coalesce(m.tipo_consulta, 'NFE')) = coalesce(nullif(upper(trim(pv_tipo_consulta)), ''), 'NFE')
                                ORDER BY m.id_mdeconsultaretorno DESC LIMIT 1)), ''), 'NAO ENCONTRADA')
$$;
CREATE OR REPLACE FUNCTION novra_fis.pkg_mde$fn_situacao_chave(pn_cod_empresa numeric, pv_tipo_consulta text, pv_chave text)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT novra_fis.pkg_mde$fn_situacao_chave(trim(to_char(pn_cod_empresa, 'FM99999999990')), pv_tipo_consulta, pv_chave)
$$;
