-- The server's own copy of SYS_CONTEXT.cpp, for SQL run on PostgreSQL. The machine and the
-- account are the client's: its session puts them in its settings when it connects.
-- Kept in step with the C++ routine by tests/pg/ServerFunctionsTest.cpp.

CREATE SCHEMA IF NOT EXISTS sys;
GRANT USAGE ON SCHEMA sys TO PUBLIC;

CREATE OR REPLACE FUNCTION sys.sys_context(p_namespace text, p_parameter text) RETURNS varchar LANGUAGE plpgsql STABLE AS $$
DECLARE
  parametro text := upper(btrim(p_parameter));
BEGIN
  IF upper(btrim(p_namespace)) IS DISTINCT FROM 'USERENV' THEN
    RETURN NULL;  -- an application context nobody set
  END IF;
  IF parametro IN ('SERVER_HOST', 'HOST') THEN
    RETURN nullif(current_setting('novra.client_host', true), '');
  ELSIF parametro = 'DB_NAME' THEN
    RETURN current_database();
  ELSIF parametro = 'OS_USER' THEN
    RETURN nullif(current_setting('novra.client_os_user', true), '');
  ELSIF parametro IN ('SESSION_USER', 'CURRENT_USER') THEN
    RETURN ora.ora_user();
  END IF;
  RAISE EXCEPTION 'ORA-02003: invalid USERENV parameter';
END
$$;
