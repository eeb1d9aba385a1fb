-- The server's own copy of NOVRA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO of
-- PKG_NOTA_SAIDA_DATA_FATURAMENTO.cpp, for SQL run on PostgreSQL (the procedures that open and
-- close the day stay C++ routines). Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- Under day control the company's open day; otherwise, or while no day is open, the server's date.
CREATE OR REPLACE FUNCTION novra_ven.pkg_nota_saida$data_faturamento(p_codigo_empresa numeric) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT date_trunc('day', CASE WHEN coalesce((SELECT coalesce(ativar_controle_dt_faturamento, 0) FROM novra_ven.parametros
                                                WHERE codigo_empresa = e.e LIMIT 1), 0) = 1
                                THEN coalesce((SELECT max(data_faturamento) FROM novra_fis.controle_data_faturamento
                                                WHERE codigo_empresa = e.e AND situacao = 'A'), ora.ora_sysdate())
                                ELSE ora.ora_sysdate() END)::timestamp(0)
    FROM (SELECT coalesce(p_codigo_empresa, 0) AS e) e
$$;
