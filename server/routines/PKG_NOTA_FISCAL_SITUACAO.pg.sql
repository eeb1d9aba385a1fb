-- The server's own copy of NOVRA_PDV.DATAVIGENCIANOTATECNICA of PKG_NOTA_FISCAL_SITUACAO.cpp, for
-- SQL run on PostgreSQL (the note situation procedures stay C++ routines). Kept in step by
-- tests/pg/ServerFunctionsVendasTest.cpp.

-- The company's own date first, then the one for every company; the environment by its first
-- letter. PL/pgSQL so that its statement is planned once per session: a SQL function of more than
-- one expression is planned again at each statement that calls it, and a coupon's text calls it
-- three times.
CREATE OR REPLACE FUNCTION novra_pdv.datavigencianotatecnica(p_codtecnico text, p_empresa numeric, p_modelo_documento text,
                                                             p_versao numeric, p_ambiente text)
RETURNS timestamp(0) LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT data_vigencia FROM novra_pdv.nota_tecnica_vigencia
           WHERE codigo_nota_tecnica = p_codtecnico AND versao = coalesce(p_versao, 0) AND modelo_documento = p_modelo_documento
             AND upper(ambiente) = upper(pg_catalog.left(p_ambiente, 1))
             AND (codigo_empresa = coalesce(p_empresa, 0) OR codigo_empresa IS NULL)
           ORDER BY CASE WHEN codigo_empresa IS NULL THEN 1 ELSE 0 END, data_vigencia NULLS LAST
           LIMIT 1);
END
$$;
CREATE OR REPLACE FUNCTION novra_pdv.datavigencianotatecnica(p_codtecnico text, p_empresa numeric, p_modelo_documento text,
                                                             p_versao numeric, p_ambiente numeric)
RETURNS timestamp(0) LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN novra_pdv.datavigencianotatecnica(p_codtecnico, p_empresa, p_modelo_documento, p_versao, ora.to_char(p_ambiente));
END
$$;
