-- The server's own copy of PKG_COMPROVANTE_RETENCAO_IVA.cpp, for SQL run on PostgreSQL.

-- The numbers of the payable titles a VAT-withholding receipt covers, in the order they were made.
CREATE OR REPLACE FUNCTION novra_fis.pkg_comprovante_retencao_iva$retorna_titulos_comprovante(p_id_relacionamento_retencao_iva numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(trim(numero_titulo), ', ' ORDER BY sequencial_titulo_pagar)
    FROM novra_fin.titulo_pagar
   WHERE id_relacionamento_retencao_iva = p_id_relacionamento_retencao_iva AND nullif(trim(numero_titulo), '') IS NOT NULL
$$;
