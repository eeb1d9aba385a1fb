-- The server's own copy of PKG_DEVOLUCAO_CLIENTE_ITEM.cpp, for SQL run on PostgreSQL. Kept in step
-- with the C++ routine by tests/pg/ServerFunctionsTest.cpp.

-- The batch numbers a returned item came back in, in the order recorded, joined by ', '; null
-- without any.
CREATE OR REPLACE FUNCTION novra_ven.pkg_devolucao_cliente_item$numero_lote(p_id_devolucao_cliente_item numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(trim(l.numero_lote), ', ' ORDER BY l.id_devolucao_cliente_item_lote)
    FROM novra_ven.devolucao_cliente_item_lote l
   WHERE l.id_devolucao_cliente_item = p_id_devolucao_cliente_item
     AND nullif(trim(l.numero_lote), '') IS NOT NULL
$$;
