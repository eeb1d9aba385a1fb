-- The server's own copy of NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA of
-- PKG_PEDIDO_DETALHE.cpp, for SQL run on PostgreSQL. Kept in step with the C++ routine by
-- tests/pg/ServerFunctionsTest.cpp.

-- 1 when a charge species may be used with a payment condition: it lists the condition, or it
-- is limited to no condition.
CREATE OR REPLACE FUNCTION novra_fin.pkg_especie_cobranca$especie_cobranca_permitida(p_id_especie_cobranca numeric,
                                                                                    p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM novra_fin.especie_cobranca WHERE id_especie_cobranca = p_id_especie_cobranca) THEN 0
              WHEN NOT EXISTS (SELECT 1 FROM novra_fin.especie_cobranca_condicao WHERE id_especie_cobranca = p_id_especie_cobranca) THEN 1
              WHEN EXISTS (SELECT 1 FROM novra_fin.especie_cobranca_condicao WHERE id_especie_cobranca = p_id_especie_cobranca
                                                                         AND sequencial_condicao_pagamento = p_sequencial_condicao_pagamento) THEN 1
              ELSE 0 END
$$;
