-- The server's own copies of the NOVRA_FIN functions of PKG_PEDIDO_DIGITACAO.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- The client's trade name, or its company name when the company names clients that way.
CREATE OR REPLACE FUNCTION novra_fin.pkg_cliente$retorna_nome_cliente(p_codigo_cliente numeric, p_codigo_empresa numeric DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN coalesce(p.tipo_nome_cliente, 'F') = 'R' THEN c.razao_social ELSE coalesce(c.nome_fantazia, c.razao_social) END
    FROM novra_fin.cliente c LEFT JOIN novra_ven.parametros p ON p.codigo_empresa = p_codigo_empresa
   WHERE c.codigo_cliente = p_codigo_cliente
   LIMIT 1
$$;

-- A date moved past weekends and the holidays of the company (or of every company); bounded, as
-- a calendar never closes more than a year in a row.
CREATE OR REPLACE FUNCTION novra_fin.pkg_financeiro$vencimento_prorrogado(p_codigo_empresa numeric, p_data timestamp)
RETURNS timestamp(0) LANGUAGE plpgsql STABLE AS $$
DECLARE
  d date := p_data::date;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  FOR i IN 1..366 LOOP
    EXIT WHEN extract(isodow FROM d) < 6
          AND NOT EXISTS (SELECT 1 FROM novra_fin.feriado f WHERE f.data::date = d
                                                        AND (f.codigo_empresa IS NULL OR f.codigo_empresa = p_codigo_empresa));
    d := d + 1;
  END LOOP;
  RETURN d::timestamp(0);
END
$$;
