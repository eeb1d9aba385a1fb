-- The server's own copies of the DIFAL base and value of PKG_ITEM_ENTRADA_DIFAL.cpp, for SQL run
-- on PostgreSQL. Kept in step by tests/pg/ServerFunctionsItemEntradaTest.cpp.

CREATE OR REPLACE FUNCTION novra_mat.pkg_item_entrada$calcula_base_dif_aliquota(
  p_forma_calculo_difal text, p_valor_mercadoria numeric, p_diferencial_aliquota numeric, p_aliquota_estado_origem numeric,
  p_aliquota_icms_interno numeric, p_libera_base_dif_aliquota numeric, p_base_diferencial_aliquota numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_libera_base_dif_aliquota, 0) = 1 THEN coalesce(p_base_diferencial_aliquota, 0)
              WHEN upper(trim(coalesce(p_forma_calculo_difal, ''))) <> 'D' THEN round(coalesce(p_valor_mercadoria, 0), 2)
              WHEN coalesce(p_aliquota_icms_interno, 0) >= 100 THEN 0
              ELSE round((coalesce(p_valor_mercadoria, 0) - coalesce(p_valor_mercadoria, 0) * coalesce(p_aliquota_estado_origem, 0) / 100)
                         / (1 - coalesce(p_aliquota_icms_interno, 0) / 100), 2) END
$$;

CREATE OR REPLACE FUNCTION novra_mat.pkg_item_entrada$calcula_valor_dif_aliquota(
  p_forma_calculo_difal text, p_valor_mercadoria numeric, p_base_diferencial_aliquota numeric, p_diferencial_aliquota numeric,
  p_aliquota_icms_interno numeric, p_aliquota_estado_origem numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN upper(trim(coalesce(p_forma_calculo_difal, ''))) <> 'D'
              THEN round(coalesce(p_base_diferencial_aliquota, 0) * coalesce(p_diferencial_aliquota, 0) / 100, 2)
              ELSE round(coalesce(p_base_diferencial_aliquota, 0) * coalesce(p_aliquota_icms_interno, 0) / 100
                         - coalesce(p_valor_mercadoria, 0) * coalesce(p_aliquota_estado_origem, 0) / 100, 2) END
$$;
