-- The server's own copy of DESCRICAO_EQUIPAMENTO.cpp, for SQL run on PostgreSQL: the vehicle's
-- description (its own, else its model's), then its plate; Null for an unknown vehicle. Kept in
-- step with the C++ routine by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_fro.descricao_equipamento(p_codigo_equipamento numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN x.placa IS NULL THEN x.descricao
              WHEN x.descricao IS NULL THEN x.placa
              ELSE x.descricao || ' - ' || x.placa END
    FROM (SELECT nullif(btrim(coalesce(nullif(e.descricao, ''), m.descricao)), '') AS descricao,
                 nullif(btrim(e.numero_placa), '') AS placa
            FROM novra_fro.equipamento e
            LEFT JOIN novra_fro.modelo m ON m.codigo_modelo = e.codigo_modelo
           WHERE e.codigo_equipamento = p_codigo_equipamento) x
$$;
