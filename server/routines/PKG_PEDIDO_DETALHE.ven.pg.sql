-- The server's own copies of the sales functions of PKG_PEDIDO_DETALHE.cpp (stock for sale, a
-- product's weight per unit, an order's weight, a condition's due dates), for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsVendasTest.cpp.

-- helper: disponivel. A material's movements up to the day (exits taken back), less what open
-- orders of the company still ship of it by the shipping day; units or weight.
CREATE OR REPLACE FUNCTION novra_mat.pkg_saldo_estoque$disponivel(p_empresa numeric, p_almoxarifado numeric, p_material numeric,
                                                                  p_data timestamp, p_data_embarque timestamp, p_peso boolean)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (SELECT coalesce(sum(CASE WHEN m.operacao = 'S' THEN -1 ELSE 1 END
                              * coalesce(CASE WHEN p_peso THEN m.peso ELSE m.quantidade END, 0)), 0)
            FROM novra_mat.movimento_estoque m
           WHERE m.id_material = p_material AND (coalesce(p_almoxarifado, 0) = 0 OR m.codigo_almoxarifado = p_almoxarifado)
             AND (m.data_movimento IS NULL OR date_trunc('day', m.data_movimento) <= date_trunc('day', p_data)))
       - (SELECT coalesce(sum(CASE WHEN p_peso THEN
                                     CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.quantidade, 0)
                                          ELSE coalesce(i.quantidade, 0) * coalesce(pr.peso_liquido, 0) END
                                   ELSE
                                     CASE WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 0)
                                          ELSE coalesce(i.quantidade, 0) / nullif(pr.peso_liquido, 0) END
                                   END), 0)
            FROM novra_ven.item_pedido i
            JOIN novra_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
            JOIN novra_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
           WHERE pr.id_material = p_material AND (p_empresa IS NULL OR p.codigo_empresa = p_empresa) AND coalesce(i.expedido, 0) = 0
             AND coalesce(p.situacao, ' ') NOT IN ('C', 'F') AND coalesce(i.rotulo, ' ') <> 'CANCELADO'
             AND date_trunc('day', coalesce(p.data_embarque, p.data_entrega, p.data_emissao))
                 <= date_trunc('day', coalesce(p_data_embarque, p_data)))
$$;
CREATE OR REPLACE FUNCTION novra_mat.pkg_saldo_estoque$qtde_disponivel(p_empresa numeric, p_almoxarifado numeric, p_material numeric,
                                                                       p_data timestamp, p_data_embarque timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT novra_mat.pkg_saldo_estoque$disponivel(p_empresa, p_almoxarifado, p_material, p_data, p_data_embarque, false)
$$;
CREATE OR REPLACE FUNCTION novra_mat.pkg_saldo_estoque$peso_disponivel(p_empresa numeric, p_almoxarifado numeric, p_material numeric,
                                                                       p_data timestamp, p_data_embarque timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT novra_mat.pkg_saldo_estoque$disponivel(p_empresa, p_almoxarifado, p_material, p_data, p_data_embarque, true)
$$;

-- The stock for sale of a material code as one row (none for an unknown material): for the
-- company's orders, or for every company's.
CREATE OR REPLACE FUNCTION novra_mat.pkg_saldo_estoque$ppl_saldo_disponivel(p_empresa numeric, p_almoxarifado numeric, p_codigo_material numeric,
                                                                            p_data timestamp, p_data_embarque timestamp DEFAULT NULL)
RETURNS TABLE (qtde_disponivel_producao numeric, peso_disponivel_producao numeric) LANGUAGE sql STABLE AS $$
  SELECT novra_mat.pkg_saldo_estoque$disponivel(p_empresa, p_almoxarifado, m.id_material, p_data, p_data_embarque, false),
         novra_mat.pkg_saldo_estoque$disponivel(p_empresa, p_almoxarifado, m.id_material, p_data, p_data_embarque, true)
    FROM (SELECT min(id_material) id_material FROM novra_mat.material WHERE codigo_material = p_codigo_material) m
   WHERE m.id_material IS NOT NULL
$$;
CREATE OR REPLACE FUNCTION novra_mat.pkg_saldo_estoque$ppl_saldo_comercial_disponivel(p_almoxarifado numeric, p_codigo_material numeric,
                                                                                      p_data timestamp, p_data_embarque timestamp DEFAULT NULL)
RETURNS TABLE (quantidade_disponivel numeric, peso_disponivel numeric) LANGUAGE sql STABLE AS $$
  SELECT s.qtde_disponivel_producao, s.peso_disponivel_producao
    FROM novra_mat.pkg_saldo_estoque$ppl_saldo_disponivel(NULL, p_almoxarifado, p_codigo_material, p_data, p_data_embarque) s
$$;

-- What is left of a product's sales quota of the company's day for a region: allocated and
-- reallocated less sold; the sector and the FIFO campaign do not split it.
CREATE OR REPLACE FUNCTION novra_ven.pkg_disponibilidade_produto$estoque_disponivel_cota(p_codigo_empresa numeric, p_sequencial_produto numeric,
    p_sequencial_regiao_venda numeric, p_sequencial_setor_venda numeric, p_data timestamp, p_id_campanha_fifo numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(coalesce(d.quantidade_inicial, 0) + coalesce(d.quantidade_realocada, 0) - coalesce(d.vendido, 0)), 0)
    FROM novra_ven.disponibilidade_venda dv
    JOIN novra_ven.disponibilidade_produto dp ON dp.id_disponibilidade_venda = dv.id_disponibilidade_venda
    JOIN novra_ven.disponibilidade_regiao d ON d.id_disponibilidade_produto = dp.id_disponibilidade_produto
   WHERE dv.codigo_empresa = p_codigo_empresa AND dp.sequencial_produto = p_sequencial_produto
     AND d.sequencial_regiao_venda = p_sequencial_regiao_venda AND date_trunc('day', dv.data) = date_trunc('day', p_data)
$$;

-- Weight per unit of the product's stock entries (every warehouse when none is named) up to the
-- moment given; the second argument is taken and not read, as by the routine.
CREATE OR REPLACE FUNCTION novra_ven.pkg_item_pedido$peso_medio(p_sequencial_produto numeric, p_codigo_empresa numeric DEFAULT NULL,
                                                                p_data timestamp DEFAULT NULL, p_almoxarifado numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT sum(coalesce(m.peso, 0)) / nullif(sum(coalesce(m.quantidade, 0)), 0)
    FROM novra_mat.movimento_estoque m JOIN novra_ven.produto pr ON pr.id_material = m.id_material
   WHERE pr.sequencial_produto = p_sequencial_produto AND coalesce(m.operacao, 'E') <> 'S'
     AND (coalesce(p_almoxarifado, 0) = 0 OR m.codigo_almoxarifado = p_almoxarifado)
     AND (m.data_movimento IS NULL OR m.data_movimento <= p_data)
$$;

-- Weight items by their quantity, kilogram products by quantity times weight, the others per
-- package; cancelled items left out.
CREATE OR REPLACE FUNCTION novra_ven.calcula_peso_itens_pedido(p_sequencial_pedido numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.quantidade, 0)
                           WHEN coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'
                             THEN coalesce(i.quantidade, 0) * coalesce(pr.peso_liquido, 0)
                           ELSE coalesce(i.quantidade, 0) * coalesce(pr.peso_liquido, 0) / nullif(pr.quantidade_embalagem, 0) END), 0)
    FROM novra_ven.item_pedido i JOIN novra_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = p_sequencial_pedido AND coalesce(i.rotulo, ' ') <> 'CANCELADO'
$$;

-- The instalments' due dates from the day (today without one), "DD/MM/YYYY - DD/MM/YYYY". The
-- company the credit panel passes as a third argument does not change them.
CREATE OR REPLACE FUNCTION novra_ven.pkg_pedido$vencimento_titulos(p_data timestamp, p_sequencial_condicao_pagamento numeric,
    p_codigo_empresa numeric DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(ora.to_char((coalesce(date_trunc('day', p_data), date_trunc('day', ora.ora_sysdate()))
                                 + quantidade_dias * interval '1 day')::timestamp, 'DD/MM/YYYY'),
                    ' - ' ORDER BY parcela, quantidade_dias)
    FROM novra_ven.parcela_condicao WHERE sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
$$;
