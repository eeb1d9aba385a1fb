-- The server's own copies of the credit figures of a client of PKG_CLIENTE_CREDITO.cpp, for SQL
-- run on PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_fin.pkg_cliente$limite_credito(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(limite_credito), 0) FROM novra_fin.cliente WHERE codigo_cliente = p_codigo_cliente
$$;

-- The client's open receivable titles.
CREATE OR REPLACE FUNCTION novra_fin.pkg_cliente$valor_debito(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(sum(coalesce(t.valor, 0)), 0), 2) FROM novra_fin.titulo_receber t
   WHERE t.codigo_cliente = p_codigo_cliente AND t.data_baixa IS NULL
$$;

-- Orders not yet billed nor cancelled: a shipped item by what was shipped, one still to ship by
-- what was ordered. The company and the order are taken and not used, as by the routine.
CREATE OR REPLACE FUNCTION novra_fin.pkg_cliente$pedidos_pendentes(p_codigo_cliente numeric, p_codigo_empresa numeric DEFAULT NULL,
                                                                   p_sequencial_pedido numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(sum(round(
           CASE WHEN coalesce(i.expedido, 0) = 1 THEN
                  CASE WHEN i.tipo_unidade_medida = 'U' AND pr.codigo_unidade_medida = 'KG'
                         THEN CASE WHEN coalesce(i.quantidade_peso, 0) = 0 THEN coalesce(i.quantidade, 0) * coalesce(pr.peso_liquido, 0) ELSE i.quantidade_peso END
                       WHEN i.tipo_unidade_medida = 'U'
                         THEN CASE WHEN coalesce(i.quantidade_expedido, 0) = 0 THEN coalesce(i.quantidade, 0) ELSE i.quantidade_expedido END
                       ELSE CASE WHEN coalesce(i.quantidade_peso, 0) = 0 THEN coalesce(i.quantidade, 0) ELSE i.quantidade_peso END END
                ELSE CASE WHEN i.tipo_unidade_medida = 'U' AND pr.codigo_unidade_medida = 'KG'
                            THEN coalesce(i.quantidade, 0) * coalesce(pr.peso_liquido, 0) ELSE coalesce(i.quantidade, 0) END END
           * coalesce(i.valor_unitario, 0), 2)), 0), 2)
    FROM novra_ven.pedido p
    JOIN novra_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
    JOIN novra_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   WHERE p.codigo_cliente = p_codigo_cliente AND coalesce(p.situacao, ' ') NOT IN ('C', 'F') AND p.data_faturamento IS NULL
$$;
