-- The server's own copy of NOVRA_VEN.PESO_BRUTO_PRODUTO of PKG_ITEM_PEDIDO_LOTE.cpp, for SQL run on
-- PostgreSQL. Kept in step by tests/pg/ServerFunctionsVendasTest.cpp.

-- Net weight plus the boxes' packaging and the pieces' own wrapping, to the gram.
CREATE OR REPLACE FUNCTION novra_ven.peso_bruto_produto(p_sequencial_produto numeric, p_peso numeric, p_pecas numeric, p_caixas numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(p_peso, 0) + coalesce(p_caixas, 0) * (e.peso + i.peso) + coalesce(p_pecas, 0) * i.peso, 3)
    FROM (SELECT coalesce(max(em.peso), 0) AS peso FROM novra_ven.produto p
            JOIN novra_ven.embalagem em ON em.sequencial_embalagem = p.sequencial_embalagem
           WHERE p.sequencial_produto = p_sequencial_produto) e,
         (SELECT coalesce(max(coalesce(embalagem_individual, 0) * coalesce(quantidade_embalagem, 0) + coalesce(tara_producao, 0)), 0) AS peso
            FROM novra_ven.produto WHERE sequencial_produto = p_sequencial_produto) i
$$;
