-- The server's own copy of NOVRA.PKG_RPL.REPLICATION_MODE of PKG_RPL.cpp, for SQL run on
-- PostgreSQL: the session's flag, kept by the driver from the state the C++ procedures write.
-- Kept in step by tests/pg/ServerFunctionsTest.cpp.

CREATE OR REPLACE FUNCTION novra.pkg_rpl$replication_mode() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN current_setting('novra.pkg_rpl.replication_mode', true) = 'true' THEN 1 ELSE 0 END
$$;
