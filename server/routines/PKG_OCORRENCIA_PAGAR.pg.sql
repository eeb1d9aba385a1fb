-- The server's own copy of NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO of
-- PKG_OCORRENCIA_PAGAR.cpp, for SQL run on PostgreSQL. Kept in step by tests/pg/ServerFunctionsTest.cpp.

-- 1 when the session's user may use an occurrence type: the type names no users, or names this one.
CREATE OR REPLACE FUNCTION novra_fin.pkg_ocorrencia_pagar$permissao_usuario(p_id_ocorrencia_pagar numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM novra_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = p_id_ocorrencia_pagar) THEN 0
              WHEN NOT EXISTS (SELECT 1 FROM novra_fin.ocorrencia_pagar_usuario WHERE id_ocorrencia_pagar = p_id_ocorrencia_pagar) THEN 1
              WHEN EXISTS (SELECT 1 FROM novra_fin.ocorrencia_pagar_usuario WHERE id_ocorrencia_pagar = p_id_ocorrencia_pagar
                                                                         AND upper(usuario) = upper(ora.ora_user())) THEN 1
              ELSE 0 END
$$;
