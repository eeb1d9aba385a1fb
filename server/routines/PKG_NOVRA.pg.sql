-- The server's own copies of the functions of PKG_NOVRA.cpp, for SQL run on PostgreSQL. The
-- package state is the session's settings "novra.<name>", kept by the driver from the state the
-- C++ routines write. Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra.pkg_novra$get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('novra.pkg_novra.empresa', true), '')::numeric
$$;

-- helper: direito. The most specific row wins: the current screen's, then the user's row for
-- every screen.
CREATE OR REPLACE FUNCTION novra.pkg_novra$direito(p_coluna text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_tela text := coalesce(nullif(current_setting('novra.pkg_novra.tela', true), ''), '*');
  v numeric;
BEGIN
  EXECUTE format('SELECT %I FROM novra.permissao_tela WHERE username = ora.ora_user() AND form IN ($1, ''*'') '
                 'ORDER BY CASE WHEN form = ''*'' THEN 1 ELSE 0 END LIMIT 1', p_coluna)
     INTO v USING v_tela;
  RETURN v;
END
$$;
CREATE OR REPLACE FUNCTION novra.pkg_novra$get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT novra.pkg_novra$direito('no_insert') $$;
CREATE OR REPLACE FUNCTION novra.pkg_novra$get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT novra.pkg_novra$direito('no_update') $$;
CREATE OR REPLACE FUNCTION novra.pkg_novra$get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT novra.pkg_novra$direito('no_delete') $$;
