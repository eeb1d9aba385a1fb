-- The server's own copies of the sales functions of PKG_PEDIDO_DIGITACAO.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsVendasTest.cpp.

-- A quantity weighed by the product's mix factor in the price table (1 without one); 0 without
-- a quantity.
CREATE OR REPLACE FUNCTION novra_ven.pkg_item_preco$calcula_fator(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric, p_quantidade numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_quantidade IS NULL THEN 0
              ELSE p_quantidade * coalesce((SELECT max(fator) FROM novra_ven.item_tabela_preco
                                             WHERE sequencial_tabela_preco = p_sequencial_tabela_preco
                                               AND sequencial_produto = p_sequencial_produto), 1) END
$$;

-- The order's items priced below the table with no release of the client's product at that price
-- or lower in force on the issue day (today without one). Only order, table, company, client and
-- issue day are read, as by the routine.
CREATE OR REPLACE FUNCTION novra_ven.pkg_item_pedido$aguardando_liberacao_preco(
    p_sequencial_pedido numeric, p_sequencial_tabela_preco numeric, p_codigo_empresa numeric, p_codigo_cliente numeric,
    p_sequencial_condicao_pagamento numeric DEFAULT NULL, p_data_emissao timestamp DEFAULT NULL, p_codigo_regiao numeric DEFAULT NULL,
    p_codigo_representante numeric DEFAULT NULL, p_id_especie_cobranca numeric DEFAULT NULL, p_id_secao_comercial numeric DEFAULT NULL,
    p_quantidade_prevista numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric FROM novra_ven.item_pedido it
    JOIN novra_ven.item_tabela_preco itp ON itp.sequencial_tabela_preco = p_sequencial_tabela_preco
                                        AND itp.sequencial_produto = it.sequencial_produto
   WHERE it.sequencial_pedido = p_sequencial_pedido AND coalesce(it.valor_unitario, 0) < coalesce(itp.valor_unitario, 0)
     AND NOT EXISTS (SELECT 1 FROM novra_ven.liberacao_preco l
                      WHERE l.codigo_cliente = p_codigo_cliente AND l.codigo_empresa = p_codigo_empresa
                        AND l.sequencial_produto = it.sequencial_produto AND l.preco_liberado <= coalesce(it.valor_unitario, 0)
                        AND novra_ven.pkg_tabela_preco$liberacao_vigente(l.data_vencimento, l.data_vencimento_final, p_data_emissao))
$$;
