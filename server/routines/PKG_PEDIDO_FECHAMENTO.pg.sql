-- The server's own copies of the functions of PKG_PEDIDO_FECHAMENTO.cpp that SQL calls, for
-- PostgreSQL (the procedures stay C++ routines). Kept in step by
-- tests/pg/ServerFunctionsVendasTest.cpp.

-- The first reason the order cannot be closed; Null when it can.
CREATE OR REPLACE FUNCTION novra_ven.pkg_pedido$validar_pedido(p_sequencial_pedido numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  p record;
  i record;
  v_numero text;
  v_itens boolean := false;
BEGIN
  SELECT situacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
         sequencial_condicao_pagamento, id_especie_cobranca, numero_pedido
    INTO p FROM novra_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido LIMIT 1;
  IF NOT FOUND THEN RETURN 'Pedido não encontrado.'; END IF;
  v_numero := coalesce(ora.to_char(p.numero_pedido), '');
  IF p.situacao = 'C' THEN RETURN format('O pedido %s está cancelado e não pode ser fechado.', v_numero); END IF;
  IF p.situacao = 'F' THEN RETURN format('O pedido %s já foi faturado.', v_numero); END IF;
  IF coalesce(p.codigo_cliente, 0) = 0 THEN RETURN format('Pedido %s incompleto: informe o cliente.', v_numero); END IF;
  IF coalesce(p.codigo_representante, 0) = 0 THEN RETURN format('Pedido %s incompleto: informe o agente.', v_numero); END IF;
  IF coalesce(p.sequencial_categoria_pedido, 0) = 0 THEN RETURN format('Pedido %s incompleto: informe a categoria.', v_numero); END IF;
  IF coalesce(p.sequencial_tabela_preco, 0) = 0 THEN RETURN format('Pedido %s incompleto: informe a tabela de preço.', v_numero); END IF;
  IF coalesce(p.sequencial_condicao_pagamento, 0) = 0 THEN
    RETURN format('Pedido %s incompleto: informe a condição de pagamento.', v_numero);
  END IF;
  IF coalesce(p.id_especie_cobranca, 0) = 0 THEN RETURN format('Pedido %s incompleto: informe a espécie de cobrança.', v_numero); END IF;
  FOR i IN SELECT pr.codigo_produto, coalesce(it.quantidade, 0) AS quantidade, coalesce(it.valor_unitario, 0) AS valor
             FROM novra_ven.item_pedido it JOIN novra_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto
            WHERE it.sequencial_pedido = p_sequencial_pedido AND coalesce(it.rotulo, ' ') <> 'CANCELADO'
            ORDER BY it.sequencial_item_pedido LOOP
    v_itens := true;
    IF i.quantidade <= 0 OR i.valor <= 0 THEN
      RETURN format('O produto %s do pedido %s está com quantidade ou valor unitário zerado.', coalesce(ora.to_char(i.codigo_produto), ''), v_numero);
    END IF;
  END LOOP;
  IF NOT v_itens THEN RETURN format('O pedido %s não possui itens.', v_numero); END IF;
  RETURN NULL;
END $$;

-- The items' value (unit items of a kilogram product by their average weight, each line to the
-- cent) plus the order's pre-authorisation share, to the cent.
CREATE OR REPLACE FUNCTION novra_ven.pkg_pedido$busca_valor_pre_autorizacao(p_sequencial_pedido numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round((SELECT coalesce(sum(round(CASE WHEN it.tipo_unidade_medida = 'U' AND coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'
                                              THEN coalesce(it.quantidade, 0) * coalesce(it.peso_medio_estoque, pr.peso_liquido, 0)
                                              ELSE coalesce(it.quantidade, 0) END * coalesce(it.valor_unitario, 0), 2)), 0)
                  FROM novra_ven.item_pedido it JOIN novra_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto
                 WHERE it.sequencial_pedido = p_sequencial_pedido AND coalesce(it.rotulo, ' ') <> 'CANCELADO')
               * (1 + coalesce((SELECT coalesce(perc_pre_autorizacao, 0) FROM novra_ven.pedido
                                 WHERE sequencial_pedido = p_sequencial_pedido LIMIT 1), 0) / 100.0), 2)
$$;
