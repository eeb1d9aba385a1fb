-- The server's own copy of NOVRA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA of PKG_CONDICAO_DESCONTO.cpp,
-- for SQL run on PostgreSQL. Kept in step with the C++ routine by tests/pg/ServerFunctionsTest.cpp.

-- A delivery place as a combo shows it: its registration (else its key), name and address.
CREATE OR REPLACE FUNCTION novra_fin.pkg_cliente$retorna_local_entrega(p_sequencial_local_entrega numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT concat(coalesce(l.numero_matricula::text, ora.to_char(l.sequencial_local_entrega)), ' - ', l.razao_social, ' - ', l.endereco)
    FROM novra_fin.local_entrega l WHERE l.sequencial_local_entrega = p_sequencial_local_entrega
   LIMIT 1
$$;
