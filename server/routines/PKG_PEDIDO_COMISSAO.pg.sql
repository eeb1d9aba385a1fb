-- The server's own copy of NOVRA_VEN.PKG_PEDIDO.COMISSAO of PKG_PEDIDO_COMISSAO.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- The agent's commission on the product in the item's price table, else the order's.
CREATE OR REPLACE FUNCTION novra_ven.pkg_pedido$comissao(p_sequencial_pedido numeric, p_sequencial_produto numeric,
                                                         p_sequencial_tabela_preco numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT max(ip.comissao) FROM novra_ven.pedido p
    JOIN novra_ven.item_preco ip ON ip.sequencial_tabela_preco = coalesce(p_sequencial_tabela_preco, p.sequencial_tabela_preco)
   WHERE p.sequencial_pedido = p_sequencial_pedido AND ip.sequencial_produto = p_sequencial_produto
$$;
