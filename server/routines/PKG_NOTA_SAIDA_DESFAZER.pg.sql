-- The server's own copy of NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES of PKG_NOTA_SAIDA_DESFAZER.cpp,
-- for SQL run on PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- The lots of an order item's boxes (of one material when named): "L1: 3 cx; L2: 1 cx". Lots in
-- byte order, as the embedded server sorts them.
CREATE OR REPLACE FUNCTION novra_ven.pkg_item_pedido_lote$volumes(p_sequencial_item_pedido numeric, p_codigo_material numeric DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(id_lote || ': ' || caixas || ' cx', '; ' ORDER BY id_lote COLLATE "C")
    FROM (SELECT l.id_lote, count(*) AS caixas FROM novra_ven.item_pedido_lote l
            LEFT JOIN novra_ven.produto p ON p.sequencial_produto = l.sequencial_produto
           WHERE l.sequencial_item_pedido = p_sequencial_item_pedido AND l.id_lote IS NOT NULL
             AND (p_codigo_material IS NULL OR p.codigo_material IS NULL OR p.codigo_material = p_codigo_material)
           GROUP BY l.id_lote) lotes
$$;
