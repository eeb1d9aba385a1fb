-- The server's own copy of NOVRA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO of
-- PKG_ORDEM_COMPRA.cpp, for SQL run on PostgreSQL. Kept in step by
-- tests/pg/ServerFunctionsOrdemCompraTest.cpp.

-- The order's payment days in their sequence joined by "/"; Null without any.
CREATE OR REPLACE FUNCTION novra_mat.pkg_ordem_compra$concatena_forma_pagamento(p_numero_ordem_compra numeric, p_ano_ordem_compra numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(trunc(f.dias)::bigint::text, '/' ORDER BY f.sequencia)
    FROM novra_mat.ordem_compra_forma_pagamento f
   WHERE f.numero_ordem_compra = p_numero_ordem_compra AND f.ano_ordem_compra = p_ano_ordem_compra
$$;
