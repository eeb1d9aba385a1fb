-- Oracle's built-ins that the module's SQL calls, for PostgreSQL. They live in schema ora, which
-- each session puts first on its search path (before pg_catalog): where a name and argument types
-- match a built-in of PostgreSQL, Oracle's meaning wins. Created once per database, by the owner.
CREATE SCHEMA IF NOT EXISTS ora;

CREATE TABLE IF NOT EXISTS ora.dual (dummy varchar(1));
INSERT INTO ora.dual SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM ora.dual);

-- Per-session tables: the rows of each session are told apart by its backend.
CREATE TABLE IF NOT EXISTS ora.session_tables (name text PRIMARY KEY);
GRANT USAGE ON SCHEMA ora TO PUBLIC;
GRANT SELECT ON ora.dual, ora.session_tables TO PUBLIC;
-- A backend number can come back after a session ended without cleaning up: a new session drops
-- the rows left under its number (its own only, whatever its rights on the tables).
CREATE OR REPLACE FUNCTION ora.clear_session_rows() RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog AS $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT name FROM ora.session_tables LOOP
    EXECUTE format('DELETE FROM ora_session.%I WHERE ora_session = pg_backend_pid()', t);
  END LOOP;
END $$;

-- The server clock, with the offset a test may set for its session.
CREATE OR REPLACE FUNCTION ora.ora_sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT (localtimestamp + coalesce(nullif(current_setting('novra.clock_offset', true), ''), '0')::bigint * interval '1 second')::timestamp(0)
$$;
CREATE OR REPLACE FUNCTION ora.ora_user() RETURNS varchar LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text)::varchar $$;
CREATE OR REPLACE FUNCTION ora.ora_uid() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT oid::text::numeric FROM pg_catalog.pg_roles WHERE rolname = session_user
$$;
CREATE OR REPLACE FUNCTION ora.ora_sessiontimezone() RETURNS varchar LANGUAGE sql STABLE AS $$ SELECT current_setting('TimeZone')::varchar $$;

-- Oracle's date arithmetic: a number is days; two dates differ by days.
CREATE OR REPLACE FUNCTION ora.date_plus(d timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (d + n * interval '1 day')::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.date_plus_r(n numeric, d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (d + n * interval '1 day')::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.date_minus(d timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (d OPERATOR(pg_catalog.-) n * interval '1 day')::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.date_diff(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT extract(epoch FROM (a OPERATOR(pg_catalog.-) b)) / 86400 $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace WHERE n.nspname = 'ora' AND o.oprname = '+') THEN
    CREATE OPERATOR ora.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = ora.date_plus);
    CREATE OPERATOR ora.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = ora.date_plus_r);
    CREATE OPERATOR ora.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = ora.date_minus);
    CREATE OPERATOR ora.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = ora.date_diff);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION ora.nvl(a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(a, b) $$;
CREATE OR REPLACE FUNCTION ora.nvl2(a anyelement, b anycompatible, c anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NOT NULL THEN b ELSE c END $$;
CREATE OR REPLACE FUNCTION ora.ora_greatest(VARIADIC a anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(a, NULL) IS NOT NULL THEN NULL ELSE (SELECT max(x) FROM unnest(a) x) END $$;
CREATE OR REPLACE FUNCTION ora.ora_least(VARIADIC a anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(a, NULL) IS NOT NULL THEN NULL ELSE (SELECT min(x) FROM unnest(a) x) END $$;

-- SUBSTR: position 0 is 1, a negative one counts from the end, a length below 1 gives Null.
CREATE OR REPLACE FUNCTION ora.substr(s text, p numeric, l numeric DEFAULT NULL) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n int := length(s);
  start int := trunc(p);
BEGIN
  IF s IS NULL OR p IS NULL THEN RETURN NULL; END IF;
  IF start = 0 THEN start := 1; END IF;
  IF start < 0 THEN start := n + start + 1; IF start < 1 THEN RETURN NULL; END IF; END IF;
  IF l IS NULL THEN RETURN nullif(pg_catalog.substr(s, start), ''); END IF;
  IF trunc(l) < 1 THEN RETURN NULL; END IF;
  RETURN nullif(pg_catalog.substr(s, start, trunc(l)::int), '');
END $$;
CREATE OR REPLACE FUNCTION ora.substr(s text, p integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(s, p::numeric, NULL::numeric) $$;
CREATE OR REPLACE FUNCTION ora.substr(s text, p integer, l integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(s, p::numeric, l::numeric) $$;

-- INSTR(text, sought, position, occurrence), a negative position searching backwards.
CREATE OR REPLACE FUNCTION ora.instr(s text, sub text, p numeric DEFAULT 1, occ numeric DEFAULT 1) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n int := length(s);
  m int := length(sub);
  i int;
  found int := 0;
BEGIN
  IF s IS NULL OR sub IS NULL OR p IS NULL OR occ IS NULL THEN RETURN NULL; END IF;
  IF p = 0 OR occ < 1 THEN RETURN 0; END IF;
  IF p > 0 THEN
    i := p;
    WHILE i + m - 1 <= n LOOP
      IF pg_catalog.substr(s, i, m) = sub THEN found := found + 1; IF found = occ THEN RETURN i; END IF; END IF;
      i := i + 1;
    END LOOP;
  ELSE
    i := n + p + 1;
    IF i + m - 1 > n THEN i := n - m + 1; END IF;
    WHILE i >= 1 LOOP
      IF pg_catalog.substr(s, i, m) = sub THEN found := found + 1; IF found = occ THEN RETURN i; END IF; END IF;
      i := i - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION ora.replace(s text, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.replace(s, f, ''), '') $$;

-- Dates.
CREATE OR REPLACE FUNCTION ora.trunc(d timestamp, f text DEFAULT 'DD') RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE upper(f)
    WHEN 'YYYY' THEN date_trunc('year', d) WHEN 'YEAR' THEN date_trunc('year', d) WHEN 'Y' THEN date_trunc('year', d) WHEN 'YY' THEN date_trunc('year', d)
    WHEN 'Q' THEN date_trunc('quarter', d)
    WHEN 'MM' THEN date_trunc('month', d) WHEN 'MON' THEN date_trunc('month', d) WHEN 'MONTH' THEN date_trunc('month', d)
    WHEN 'IW' THEN date_trunc('week', d)
    WHEN 'D' THEN date_trunc('day', d) OPERATOR(pg_catalog.-) extract(dow FROM d)::int * interval '1 day'
    WHEN 'DAY' THEN date_trunc('day', d) OPERATOR(pg_catalog.-) extract(dow FROM d)::int * interval '1 day'
    WHEN 'HH' THEN date_trunc('hour', d) WHEN 'HH24' THEN date_trunc('hour', d)
    WHEN 'MI' THEN date_trunc('minute', d)
    ELSE date_trunc('day', d) END::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.last_day(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (date_trunc('month', d) + interval '1 month' OPERATOR(pg_catalog.-) interval '1 day' + (d OPERATOR(pg_catalog.-) date_trunc('day', d)))::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.add_months(d timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN date_trunc('day', d) = date_trunc('day', ora.last_day(d))
    THEN ora.last_day(d + trunc(n)::int * interval '1 month')
    ELSE (d + trunc(n)::int * interval '1 month')::timestamp(0) END $$;
CREATE OR REPLACE FUNCTION ora.months_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN extract(day FROM a) = extract(day FROM b)
      OR (date_trunc('day', a) = date_trunc('day', ora.last_day(a)) AND date_trunc('day', b) = date_trunc('day', ora.last_day(b)))
    THEN ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
    ELSE ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
          + (extract(day FROM a) - extract(day FROM b)) / 31.0
          + (extract(epoch FROM (a OPERATOR(pg_catalog.-) date_trunc('day', a))) - extract(epoch FROM (b OPERATOR(pg_catalog.-) date_trunc('day', b)))) / (86400 * 31.0))::numeric
  END $$;

-- TO_DATE with Oracle's format models (fm, quoted text and the usual elements read alike).
CREATE OR REPLACE FUNCTION ora.to_date(s text, f text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN s IS NULL THEN NULL ELSE to_timestamp(s, replace(replace(f, 'fm', ''), 'FM', ''))::timestamp(0) END $$;
CREATE OR REPLACE FUNCTION ora.to_date(s text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT ora.to_date(s, coalesce(nullif(current_setting('novra.nls_date_format', true), ''), 'DD-MON-RR')) $$;
CREATE OR REPLACE FUNCTION ora.to_date(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$ SELECT d::timestamp(0) $$;

-- TO_CHAR of a date: Oracle's "fm" switches fill mode for the rest of the model, PostgreSQL's
-- FM prefixes one element; the model is rewritten element by element.
CREATE OR REPLACE FUNCTION ora.date_model(f text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  out text := '';
  i int := 1;
  n int := length(f);
  fill boolean := false;
  q int;
  el text;
  elements text[] := ARRAY['YYYY','HH24','HH12','MONTH','Month','month','YYY','DDD','MON','Mon','mon','DAY','Day','day',
                           'RRRR','YY','RR','MM','DD','HH','MI','SS','DY','Dy','dy','AM','PM','Q','D','J','Y','WW','IW','W'];
BEGIN
  WHILE i <= n LOOP
    IF upper(pg_catalog.substr(f, i, 2)) = 'FM' THEN fill := NOT fill; i := i + 2; CONTINUE; END IF;
    IF pg_catalog.substr(f, i, 1) = '"' THEN
      q := strpos(pg_catalog.substr(f, i + 1), '"');
      IF q = 0 THEN out := out || pg_catalog.substr(f, i); EXIT; END IF;
      out := out || pg_catalog.substr(f, i, q + 1);
      i := i + q + 1;
      CONTINUE;
    END IF;
    el := NULL;
    FOREACH el IN ARRAY elements LOOP
      EXIT WHEN pg_catalog.substr(f, i, length(el)) = el;
    END LOOP;
    IF el IS NOT NULL AND pg_catalog.substr(f, i, length(el)) = el THEN
      out := out || CASE WHEN fill THEN 'FM' ELSE '' END || CASE WHEN el = 'RR' THEN 'YY' WHEN el = 'RRRR' THEN 'YYYY' ELSE el END;
      i := i + length(el);
    ELSE
      out := out || pg_catalog.substr(f, i, 1);
      i := i + 1;
    END IF;
  END LOOP;
  RETURN out;
END $$;
CREATE OR REPLACE FUNCTION ora.to_char(d timestamp, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(pg_catalog.to_char(d, ora.date_model(f)), '') $$;
CREATE OR REPLACE FUNCTION ora.to_char(d timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT ora.to_char(d, coalesce(nullif(current_setting('novra.nls_date_format', true), ''), 'DD-MON-RR')) $$;

-- TO_CHAR of a number: a value too wide for the model prints as '#' over the whole width.
CREATE OR REPLACE FUNCTION ora.to_char(v numeric, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN r LIKE '%#%' THEN repeat('#', length(replace(replace(f, 'FM', ''), 'fm', '')) + 2) ELSE r END
  FROM (SELECT pg_catalog.to_char(v, f) AS r) x $$;
CREATE OR REPLACE FUNCTION ora.to_char(v integer, f text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT ora.to_char(v::numeric, f) $$;
CREATE OR REPLACE FUNCTION ora.to_char(v bigint, f text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT ora.to_char(v::numeric, f) $$;
CREATE OR REPLACE FUNCTION ora.to_char(v double precision, f text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT ora.to_char(v::numeric, f) $$;
-- Without a model a number prints as Oracle prints it: no trailing zeros, no leading zero.
CREATE OR REPLACE FUNCTION ora.to_char(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(regexp_replace(trim_scale(v)::text, '^(-?)0\.', '\1.'), '\.$', '') $$;
CREATE OR REPLACE FUNCTION ora.to_char(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION ora.to_number(s text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT trim(s)::numeric $$;
CREATE OR REPLACE FUNCTION ora.to_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- LPAD/RPAD take a number as Oracle does (its text), and give Null for the empty result.
CREATE OR REPLACE FUNCTION ora.lpad(s text, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.lpad(s, n::integer, f), '') $$;
CREATE OR REPLACE FUNCTION ora.lpad(v numeric, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.lpad(ora.to_char(v), n, f) $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.rpad(s, n::integer, f), '') $$;
CREATE OR REPLACE FUNCTION ora.rpad(v numeric, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.rpad(ora.to_char(v), n, f) $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.lpad(s, n::numeric, ' ') $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, n integer, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.lpad(s, n::numeric, f) $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.rpad(s, n::numeric, ' ') $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n integer, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.rpad(s, n::numeric, f) $$;

-- Numbers to a count of digits that is itself any number (Oracle truncates it; past the
-- precision of a number the value is as it stands), and texts of numbers.
CREATE OR REPLACE FUNCTION ora.trunc(v numeric, n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.trunc(v, GREATEST(LEAST(pg_catalog.trunc(n), 1000), -1000)::integer) $$;
CREATE OR REPLACE FUNCTION ora.round(v numeric, n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.round(v, GREATEST(LEAST(pg_catalog.trunc(n), 1000), -1000)::integer) $$;
CREATE OR REPLACE FUNCTION ora.substr(v numeric, p numeric, l numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.substr(ora.to_char(v), p, l) $$;
