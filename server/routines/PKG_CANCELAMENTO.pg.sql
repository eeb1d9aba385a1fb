-- The server's own copies of the functions of PKG_CANCELAMENTO.cpp, for SQL run on PostgreSQL.
-- Kept in step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- The user the session's packages record (SET_USUARIO), else the session's own.
CREATE OR REPLACE FUNCTION novra.pkg_novra$get_usuario() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('novra.pkg_novra.usuario', true), ''), ora.ora_user())
$$;

-- What the receipts of a title add up to (their net amounts); a reversed receipt is removed.
CREATE OR REPLACE FUNCTION novra_fin.pkg_titulo_receber$valor_recebido_todos(p_sequencial_titulo_receber numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(valor_liquido), 0) FROM novra_fin.v_recebimento_titulo_receber
   WHERE sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

CREATE OR REPLACE FUNCTION novra_fis.pkg_mdfe$descricao_situacao(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE upper(trim(p))
           WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento' WHEN 'A' THEN 'Autorizado'
           WHEN 'G' THEN 'Denegado' WHEN 'C' THEN 'Cancelado' WHEN 'E' THEN 'Encerrado'
         END
$$;
