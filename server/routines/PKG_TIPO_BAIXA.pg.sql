-- The server's own copies of the functions of PKG_TIPO_BAIXA.cpp, for SQL run on PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra_fin.pkg_tipo_baixa$permissao_usuario(p_codigo_tipo_baixa numeric, p_usuario text)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_tipo_baixa IS NULL OR p_usuario IS NULL THEN 0
              WHEN NOT EXISTS (SELECT 1 FROM novra_fin.tipo_baixa WHERE codigo_tipo_baixa = p_codigo_tipo_baixa) THEN 0
              WHEN NOT EXISTS (SELECT 1 FROM novra_fin.tipo_baixa_usuario WHERE codigo_tipo_baixa = p_codigo_tipo_baixa) THEN 1
              WHEN EXISTS (SELECT 1 FROM novra_fin.tipo_baixa_usuario
                            WHERE codigo_tipo_baixa = p_codigo_tipo_baixa AND usuario = upper(trim(p_usuario))) THEN 1
              ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_tipo_baixa$permissao_conta_corrente(p_codigo_tipo_baixa numeric, p_sequencial_conta_corrente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_tipo_baixa IS NULL OR p_sequencial_conta_corrente IS NULL THEN 0
              WHEN NOT EXISTS (SELECT 1 FROM novra_fin.tipo_baixa WHERE codigo_tipo_baixa = p_codigo_tipo_baixa) THEN 0
              WHEN NOT EXISTS (SELECT 1 FROM novra_fin.tipo_baixa_conta_corrente WHERE codigo_tipo_baixa = p_codigo_tipo_baixa) THEN 1
              WHEN EXISTS (SELECT 1 FROM novra_fin.tipo_baixa_conta_corrente
                            WHERE codigo_tipo_baixa = p_codigo_tipo_baixa AND sequencial_conta_corrente = p_sequencial_conta_corrente) THEN 1
              ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION novra_fin.descricao_titulo_receber(p_sequencial_titulo_receber numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT max(c.razao_social) FROM novra_fin.titulo_receber t
    JOIN novra_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
   WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
