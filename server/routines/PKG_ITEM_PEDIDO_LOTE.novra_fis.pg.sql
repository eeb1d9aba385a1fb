-- The server's own copy of NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE of PKG_ITEM_PEDIDO_LOTE.cpp,
-- for SQL run on PostgreSQL. Kept in step with the C++ routine by tests/pg/ServerFunctionsTest.cpp.

-- A CT-e order's value less what its CT-e consumed (cancelled ones give their share back); 0
-- for an order without a value.
CREATE OR REPLACE FUNCTION novra_fis.pkg_cte_pedido$saldo_pedido_cte(p_id_cte_pedido numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN v.valor IS NULL THEN 0
              ELSE round(v.valor - (SELECT coalesce(sum(coalesce(c.valor_total, 0)), 0) FROM novra_fis.conhecimento_transporte c
                                     WHERE c.id_cte_pedido = p_id_cte_pedido AND coalesce(c.situacao, ' ') <> 'C'), 2) END
    FROM (SELECT (SELECT valor_pedido FROM novra_fis.cte_pedido WHERE id_cte_pedido = p_id_cte_pedido LIMIT 1) AS valor) v
$$;
