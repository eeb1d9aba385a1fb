-- The server's own copies of the NOVRA_FIS functions of PKG_MDFE_TX2.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_fis.pkg_mdfe$descricao_forma_emissao(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p IS NULL THEN NULL WHEN round(p) = 1 THEN 'Normal' ELSE 'Contingência' END
$$;

CREATE OR REPLACE FUNCTION novra_fis.pkg_mdfe$descricao_tipo_emitente(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE round(p)
           WHEN 1 THEN 'Prestador de serviço de transporte' WHEN 2 THEN 'Transportador de Carga Própria'
           WHEN 3 THEN 'Prestador de serviço de transporte com CT-e globalizado'
         END
$$;
