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
-- Oracle's column catalogue, read from the live schema (names in upper case, as Oracle keeps them).
CREATE OR REPLACE VIEW ora.all_tab_columns AS
  SELECT upper(n.nspname)::varchar AS owner, upper(c.relname)::varchar AS table_name, upper(a.attname)::varchar AS column_name
    FROM pg_catalog.pg_attribute a
    JOIN pg_catalog.pg_class c ON c.oid = a.attrelid
    JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
   WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'm', 'p', 'f');
GRANT SELECT ON ora.all_tab_columns TO PUBLIC;
-- Oracle's user catalogue: the server's roles that log in (names in upper case).
CREATE OR REPLACE VIEW ora.all_users AS
  SELECT upper(r.rolname)::varchar AS username, r.oid::bigint::numeric AS user_id
    FROM pg_catalog.pg_roles r
   WHERE r.rolcanlogin;
GRANT SELECT ON ora.all_users TO PUBLIC;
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

-- The server clock, with the offset a test may set for its session: the wall clock of the moved
-- instant (a move across a daylight-saving change reads the zone's hour then), its whole seconds.
CREATE OR REPLACE FUNCTION ora.ora_sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT date_trunc('second', (statement_timestamp() + coalesce(nullif(current_setting('novra.clock_offset', true), ''), '0')::bigint * interval '1 second')::timestamp)::timestamp(0)
$$;
CREATE OR REPLACE FUNCTION ora.ora_user() RETURNS varchar LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text)::varchar $$;
CREATE OR REPLACE FUNCTION ora.ora_uid() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT oid::text::numeric FROM pg_catalog.pg_roles WHERE rolname = session_user
$$;
-- The zone ALTER SESSION SET TIME_ZONE gave, else the machine's offset as Oracle shows it ("-03:00").
CREATE OR REPLACE FUNCTION ora.ora_sessiontimezone() RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('novra.time_zone', true), ''), pg_catalog.to_char(now(), 'TZH:TZM'))::varchar $$;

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
-- Of two values (the common call), one expression the planner writes into the statement.
CREATE OR REPLACE FUNCTION ora.ora_greatest(a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL ELSE GREATEST(a, b) END $$;
CREATE OR REPLACE FUNCTION ora.ora_least(a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL ELSE LEAST(a, b) END $$;

-- SUBSTR: position 0 is 1, a negative one counts from the end, a length below 1 gives Null.
CREATE OR REPLACE FUNCTION ora.substr(s text, p numeric, l numeric DEFAULT NULL) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n int := length(s);
  start numeric := trunc(p);  -- any number: past the text's ends it gives Null
BEGIN
  IF s IS NULL OR p IS NULL THEN RETURN NULL; END IF;
  IF start = 0 THEN start := 1; END IF;
  IF start < 0 THEN start := n + start + 1; IF start < 1 THEN RETURN NULL; END IF; END IF;
  IF start > n THEN RETURN NULL; END IF;
  IF l IS NULL THEN RETURN nullif(pg_catalog.substr(s, start::int), ''); END IF;
  IF trunc(l) < 1 THEN RETURN NULL; END IF;
  RETURN nullif(pg_catalog.substr(s, start::int, LEAST(trunc(l), n)::int), '');
END $$;
CREATE OR REPLACE FUNCTION ora.substr(s text, p integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(s, p::numeric, NULL::numeric) $$;
CREATE OR REPLACE FUNCTION ora.substr(s text, p integer, l integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(s, p::numeric, l::numeric) $$;
-- An argument without a type (a Null literal, a bind sent as Null) takes the numeric category's
-- preferred type: these forms make the call resolve instead of being ambiguous.
CREATE OR REPLACE FUNCTION ora.substr(s text, p double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(s, p::numeric, NULL::numeric) $$;
CREATE OR REPLACE FUNCTION ora.substr(s text, p double precision, l double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.substr(s, p::numeric, l::numeric) $$;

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
-- A Null sought text leaves the text as it is; a Null replacement removes what is sought. The
-- text is named once (an empty sought text replaces nothing), so the planner writes the function
-- into the statement whatever the text is (a TO_CHAR, a concatenation).
CREATE OR REPLACE FUNCTION ora.replace(s text, f text, r text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.replace(s, coalesce(f, ''), coalesce(r, '')), CASE WHEN f IS NULL THEN NULL ELSE '' END) $$;

-- Dates.
-- TRUNC of a date names its argument once: the planner writes a function into the calling
-- statement only when an argument that is more than a column (SYSDATE, a sum) is used once, and a
-- call per row costs ten times the truncation. The format is a constant, folded at planning.
CREATE OR REPLACE FUNCTION ora.trunc_unit(f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE upper(f)
    WHEN 'YYYY' THEN 'year' WHEN 'YEAR' THEN 'year' WHEN 'Y' THEN 'year' WHEN 'YY' THEN 'year'
    WHEN 'Q' THEN 'quarter'
    WHEN 'MM' THEN 'month' WHEN 'MON' THEN 'month' WHEN 'MONTH' THEN 'month'
    WHEN 'IW' THEN 'week' WHEN 'D' THEN 'week' WHEN 'DAY' THEN 'week'
    WHEN 'HH' THEN 'hour' WHEN 'HH24' THEN 'hour'
    WHEN 'MI' THEN 'minute'
    ELSE 'day' END $$;
-- 'D' and 'DAY' start the week on Sunday: the ISO week (from Monday) of the next day, less a day.
CREATE OR REPLACE FUNCTION ora.trunc_shift(f text) RETURNS interval LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN upper(f) IN ('D', 'DAY') THEN interval '1 day' ELSE interval '0' END $$;
CREATE OR REPLACE FUNCTION ora.trunc(d timestamp, f text DEFAULT 'DD') RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (date_trunc(ora.trunc_unit(f), d OPERATOR(pg_catalog.+) ora.trunc_shift(f)) OPERATOR(pg_catalog.-) ora.trunc_shift(f))::timestamp(0) $$;
-- (OPERATOR() binds looser than + and -: the parentheses keep the order meant.)
CREATE OR REPLACE FUNCTION ora.last_day(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (((date_trunc('month', d) + interval '1 month') OPERATOR(pg_catalog.-) interval '1 day') + (d OPERATOR(pg_catalog.-) date_trunc('day', d)))::timestamp(0) $$;
-- Oracle's dates lie in the years 1 to 9999 (ORA-01841 past them).
CREATE OR REPLACE FUNCTION ora.date_in_range(d timestamp) RETURNS timestamp(0) LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF d < timestamp '0001-01-01' OR d >= timestamp '10000-01-01' THEN
    RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  RETURN d;
END $$;
CREATE OR REPLACE FUNCTION ora.add_months(d timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.date_in_range(CASE
    WHEN abs(extract(year FROM d) + trunc(n) / 12) > 10000 THEN timestamp '10000-01-01'
    WHEN date_trunc('day', d) = date_trunc('day', ora.last_day(d))
    THEN ora.last_day(d + trunc(n)::int * interval '1 month')
    ELSE (d + trunc(n)::int * interval '1 month')::timestamp(0) END) $$;
CREATE OR REPLACE FUNCTION ora.months_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN extract(day FROM a) = extract(day FROM b)
      OR (date_trunc('day', a) = date_trunc('day', ora.last_day(a)) AND date_trunc('day', b) = date_trunc('day', ora.last_day(b)))
    THEN ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
    ELSE ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
          + (extract(day FROM a) - extract(day FROM b)) / 31.0
          + (extract(epoch FROM (a OPERATOR(pg_catalog.-) date_trunc('day', a))) - extract(epoch FROM (b OPERATOR(pg_catalog.-) date_trunc('day', b)))) / (86400 * 31.0))::numeric
  END $$;

-- TO_DATE with Oracle's format models (fm, quoted text and the usual elements read alike). Read
-- in UTC: a DATE has no zone, so an hour the local clocks skip is kept as written.
CREATE OR REPLACE FUNCTION ora.to_date(s text, f text) RETURNS timestamp(0) LANGUAGE sql STABLE SET timezone = 'UTC' AS $$
  SELECT CASE WHEN s IS NULL THEN NULL ELSE ora.date_in_range(to_timestamp(s, replace(replace(f, 'fm', ''), 'FM', ''))::timestamp(0)) END $$;
CREATE OR REPLACE FUNCTION ora.to_date(s text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT ora.to_date(s, coalesce(nullif(current_setting('novra.nls_date_format', true), ''), 'DD-MON-RR')) $$;
CREATE OR REPLACE FUNCTION ora.to_date(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$ SELECT d::timestamp(0) $$;
-- A number is a date as the embedded server keeps dates: days since 30/12/1899.
CREATE OR REPLACE FUNCTION ora.to_date(v numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.date_in_range(CASE WHEN v < -693594 OR v >= 2958466 THEN timestamp '10000-01-01'
                                ELSE timestamp '1899-12-30' + v * interval '1 day' END) $$;

-- The session's NLS settings (ALTER SESSION, or the module's own) as the built-ins read them.
-- A text of a number with NLS_NUMERIC_CHARACTERS' decimal sign; a '.' is then no number, as on Oracle.
CREATE OR REPLACE FUNCTION ora.nls_number(s text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  d text := pg_catalog.substr(coalesce(nullif(current_setting('novra.nls_numeric_characters', true), ''), '.,'), 1, 1);
  t text := trim(s);
BEGIN
  IF t IS NULL THEN RETURN NULL; END IF;
  IF d <> '.' THEN
    IF strpos(t, '.') > 0 THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
    t := pg_catalog.replace(t, d, '.');
  END IF;
  IF t LIKE '%-' THEN t := '-' || pg_catalog.substr(t, 1, length(t) - 1); END IF;
  RETURN t::numeric;
END $$;
-- G and D of a number model print the session's group and decimal signs.
CREATE OR REPLACE FUNCTION ora.nls_separators(r text, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN upper(f) ~ '[GD]' AND f !~ '[.,]'
    THEN translate(r, '.,', pg_catalog.substr(coalesce(nullif(current_setting('novra.nls_numeric_characters', true), ''), '.,') || '.,', 1, 2))
    ELSE r END $$;
-- A month or day name of NLS_DATE_LANGUAGE Portuguese in the case of its element (MONTH upper,
-- Month capitalised, month lower), MONTH and DAY padded outside fill mode.
CREATE OR REPLACE FUNCTION ora.date_name(el text, d timestamp, fill boolean) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  months text[] := ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO','SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'];
  days text[] := ARRAY['DOMINGO','SEGUNDA-FEIRA','TERÇA-FEIRA','QUARTA-FEIRA','QUINTA-FEIRA','SEXTA-FEIRA','SÁBADO'];
  name text;
BEGIN
  name := CASE upper(el)
    WHEN 'MONTH' THEN months[extract(month FROM d)::int]
    WHEN 'MON' THEN pg_catalog.substr(months[extract(month FROM d)::int], 1, 3)
    WHEN 'DAY' THEN days[extract(dow FROM d)::int + 1]
    ELSE pg_catalog.substr(days[extract(dow FROM d)::int + 1], 1, 3) END;
  IF pg_catalog.substr(el, 2, 1) ~ '[A-Z]' THEN name := upper(name);
  ELSIF pg_catalog.substr(el, 1, 1) ~ '[A-Z]' THEN name := pg_catalog.substr(name, 1, 1) || lower(pg_catalog.substr(name, 2));
  ELSE name := lower(name);
  END IF;
  IF NOT fill AND upper(el) = 'MONTH' THEN name := rpad(name, 9); END IF;
  IF NOT fill AND upper(el) = 'DAY' THEN name := rpad(name, 13); END IF;
  RETURN name;
END $$;

-- TO_CHAR of a date: Oracle's "fm" switches fill mode for the rest of the model, PostgreSQL's
-- FM prefixes one element; the model is rewritten element by element.
DROP FUNCTION IF EXISTS ora.date_model(text);  -- the form without the date, of earlier set-ups
-- Given the date, month and day names follow NLS_DATE_LANGUAGE: Portuguese ones go into the model
-- as quoted text, English ones are the server's own.
CREATE OR REPLACE FUNCTION ora.date_model(f text, d timestamp DEFAULT NULL) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  lang text := upper(coalesce(current_setting('novra.nls_date_language', true), ''));
  pt boolean := d IS NOT NULL AND (strpos(lang, 'BRAZIL') > 0 OR strpos(lang, 'PORTUG') > 0);
  out text := '';
  i int := 1;
  n int := length(f);
  fill boolean := false;
  q int;
  el text;
  elements text[] := ARRAY['YYYY','HH24','HH12','MONTH','Month','month','YYY','DDD','MON','Mon','mon','DAY','Day','day',
                           'RRRR','rrrr','YY','RR','rr','MM','DD','HH','MI','SS','DY','Dy','dy','AM','PM','Q','D','J','Y','WW','IW','W'];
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
    IF el IS NOT NULL AND pg_catalog.substr(f, i, length(el)) = el AND pt AND upper(el) IN ('MONTH', 'MON', 'DAY', 'DY') THEN
      out := out || '"' || ora.date_name(el, d, fill) || '"';
      i := i + length(el);
    ELSIF el IS NOT NULL AND pg_catalog.substr(f, i, length(el)) = el THEN
      out := out || CASE WHEN fill THEN 'FM' ELSE '' END || CASE upper(el) WHEN 'RR' THEN 'YY' WHEN 'RRRR' THEN 'YYYY' ELSE el END;
      i := i + length(el);
    ELSE
      out := out || pg_catalog.substr(f, i, 1);
      i := i + 1;
    END IF;
  END LOOP;
  RETURN out;
END $$;
-- A model without month or day names reads the same for every date and language: as a
-- constant of the statement (the model is one), it is made once when the statement is planned.
CREATE OR REPLACE FUNCTION ora.date_model_names(f text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT upper(f) ~ '(MON|DAY|DY)' $$;
CREATE OR REPLACE FUNCTION ora.date_model_plain(f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.date_model(f, NULL) $$;
CREATE OR REPLACE FUNCTION ora.to_char(d timestamp, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(pg_catalog.to_char(d, CASE WHEN ora.date_model_names(f) THEN ora.date_model(f, d) ELSE ora.date_model_plain(f) END), '') $$;
CREATE OR REPLACE FUNCTION ora.to_char(d timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT ora.to_char(d, coalesce(nullif(current_setting('novra.nls_date_format', true), ''), 'DD-MON-RR')) $$;

-- A NUMBER holds less than 1e126 (ORA-01426 past it). The check is a domain: a value cast to it
-- is checked inside the expression, without a call, and a function naming its argument once
-- through it is written into the calling statement whatever the argument (a sum, a subquery),
-- where one naming it twice is called per row. The constraint's name is the error the session
-- reports.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace
                  WHERE n.nspname = 'ora' AND t.typname = 'number_range') THEN
    CREATE DOMAIN ora.number_range AS numeric CONSTRAINT "ORA-01426: numeric overflow" CHECK (pg_catalog.abs(VALUE) < 1e126);
  END IF;
END $$;
-- PostgreSQL drops a decimal point (or D) that ends the model, which Oracle keeps, FM or not.
-- The text is named once, so a subquery's stays inlined.
CREATE OR REPLACE FUNCTION ora.number_final_point(r text, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT r || CASE WHEN f LIKE '%.' OR upper(f) LIKE '%D' THEN '.' ELSE '' END $$;
-- TO_CHAR of a number: a value too wide for the model prints as '#' over the whole width. Both
-- are one expression without a FROM naming the value once, so the planner writes them into the
-- calling statement (the model's tests folded once) instead of calling a function per row.
CREATE OR REPLACE FUNCTION ora.number_model_text(r text, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT regexp_replace(translate(ora.number_final_point(r, f), '.,', CASE WHEN upper(f) ~ '[GD]' AND f !~ '[.,]'
                          THEN pg_catalog.substr(coalesce(nullif(current_setting('novra.nls_numeric_characters', true), ''), '.,') || '.,', 1, 2)
                          ELSE '.,' END),
                        '^.*#.*$', repeat('#', length(replace(replace(f, 'FM', ''), 'fm', '')) + 2)) $$;
CREATE OR REPLACE FUNCTION ora.to_char(v numeric, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT ora.number_model_text(pg_catalog.to_char(v::ora.number_range, f), f) $$;
-- With an NLS parameter of its own, the call's NLS_NUMERIC_CHARACTERS (decimal character, then
-- group separator) stands for the session's.
CREATE OR REPLACE FUNCTION ora.to_char(v numeric, f text, nls text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN c IS NULL OR r LIKE '%#%' OR NOT (upper(f) ~ '[GD]' AND f !~ '[.,]') THEN ora.to_char(v, f)
              ELSE translate(r, '.,', c) END
  FROM (SELECT ora.number_final_point(pg_catalog.to_char(v::ora.number_range, f), f) AS r,
               substring(nls from '(?i)NLS_NUMERIC_CHARACTERS\s*=\s*''(..)''') AS c) x $$;
CREATE OR REPLACE FUNCTION ora.to_char(v integer, f text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT ora.to_char(v::numeric, f) $$;
CREATE OR REPLACE FUNCTION ora.to_char(v bigint, f text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT ora.to_char(v::numeric, f) $$;
CREATE OR REPLACE FUNCTION ora.to_char(v double precision, f text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT ora.to_char(v::numeric, f) $$;
-- Without a model a number prints as Oracle prints it: no trailing zeros, no leading zero.
-- TO_CHAR itself writes the session's decimal character (NLS_NUMERIC_CHARACTERS); the implicit
-- conversions (||, text functions given numbers) write a point, as the embedded server does.
-- A numeric's text holds no blank and never ends in its point: the leading nought goes by plain
-- replaces after a blank put first (a pattern cost several times as much a value).
CREATE OR REPLACE FUNCTION ora.number_text(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.substr(pg_catalog.replace(pg_catalog.replace(' ' || trim_scale(v)::text, ' 0.', ' .'), ' -0.', ' -.'), 2) $$;
CREATE OR REPLACE FUNCTION ora.to_char(v numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT translate(ora.number_text(v), '.',
    pg_catalog.substr(coalesce(nullif(current_setting('novra.nls_numeric_characters', true), ''), '.,'), 1, 1)) $$;
CREATE OR REPLACE FUNCTION ora.to_char(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION ora.to_number(s text) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT ora.nls_number(s) $$;
CREATE OR REPLACE FUNCTION ora.to_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- LPAD/RPAD take a number as Oracle does (its text), and give Null for the empty result.
-- A length is truncated, and a text in SQL holds at most 4000 characters.
CREATE OR REPLACE FUNCTION ora.text_length(n numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT GREATEST(LEAST(pg_catalog.trunc(n), 4000), 0)::integer $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.lpad(s, ora.text_length(n), f), '') $$;
CREATE OR REPLACE FUNCTION ora.lpad(v numeric, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.lpad(ora.number_text(v), n, f) $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.rpad(s, ora.text_length(n), f), '') $$;
CREATE OR REPLACE FUNCTION ora.rpad(v numeric, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.rpad(ora.number_text(v), n, f) $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.lpad(s, n::numeric, ' ') $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, n integer, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.lpad(s, n::numeric, f) $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.rpad(s, n::numeric, ' ') $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n integer, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.rpad(s, n::numeric, f) $$;
CREATE OR REPLACE FUNCTION ora.lpad(v numeric, n numeric, f numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.lpad(ora.number_text(v), n, ora.number_text(f)) $$;
CREATE OR REPLACE FUNCTION ora.rpad(v numeric, n numeric, f numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.rpad(ora.number_text(v), n, ora.number_text(f)) $$;

-- Numbers to a count of digits that is itself any number (Oracle truncates it; past the
-- precision of a number the value is as it stands), and texts of numbers.
-- Both are one expression the planner writes into the statement (a strict function holding a
-- CASE, or one naming its value twice, is called per row instead): a Null value or count of
-- digits is a Null result all the same, and the value's range is checked by its domain.
CREATE OR REPLACE FUNCTION ora.trunc(v numeric, n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE CALLED ON NULL INPUT AS $$
  SELECT pg_catalog.trunc(v::ora.number_range,
                          (CASE WHEN n > 1000 THEN 1000 WHEN n < -1000 THEN -1000 ELSE pg_catalog.trunc(n) END)::integer) $$;
CREATE OR REPLACE FUNCTION ora.round(v numeric, n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.round(v::ora.number_range,
                          (CASE WHEN n > 1000 THEN 1000 WHEN n < -1000 THEN -1000 ELSE pg_catalog.trunc(n) END)::integer) $$;
-- Whole places too (the server's own forms would win for them).
CREATE OR REPLACE FUNCTION ora.trunc(v numeric, n integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT ora.trunc(v, n::numeric) $$;
CREATE OR REPLACE FUNCTION ora.round(v numeric, n integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT ora.round(v, n::numeric) $$;
CREATE OR REPLACE FUNCTION ora.substr(v numeric, p numeric, l numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.substr(ora.number_text(v), p, l) $$;

-- COUNT(DISTINCT x) OVER (...), which the server has no window form of: the values of the window
-- are gathered and counted once each (Nulls not counted).
CREATE OR REPLACE FUNCTION ora.count_distinct_final(a anycompatiblearray) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT count(DISTINCT v)::numeric FROM unnest(a) v $$;
CREATE OR REPLACE AGGREGATE ora.ora_count_distinct(anycompatible) (
  SFUNC = array_append, STYPE = anycompatiblearray, FINALFUNC = ora.count_distinct_final, INITCOND = '{}');

-- Text functions given numbers work on the numbers' texts, as Oracle converts them.
CREATE OR REPLACE FUNCTION ora.replace(v numeric, f numeric, r numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.replace(ora.number_text(v), ora.number_text(f), ora.number_text(r)) $$;
CREATE OR REPLACE FUNCTION ora.upper(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.number_text(v) $$;
CREATE OR REPLACE FUNCTION ora.lower(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.number_text(v) $$;
CREATE OR REPLACE FUNCTION ora.instr(v numeric, sub numeric, p numeric DEFAULT 1, occ numeric DEFAULT 1) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.instr(ora.number_text(v), ora.number_text(sub), p, occ) $$;

-- TRIM(x) takes off blanks only, as Oracle's; the empty text is Null.
CREATE OR REPLACE FUNCTION ora.ora_trim(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.btrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION ora.ora_trim(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.number_text(v) $$;

-- An operand of || as Oracle writes it: numbers without trailing zeros (100.50 is "100.5"),
-- texts and dates as the server's own.
CREATE OR REPLACE FUNCTION ora.concat_text(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION ora.concat_text(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.number_text(v) $$;
CREATE OR REPLACE FUNCTION ora.concat_text(v double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.number_text(v::numeric) $$;
CREATE OR REPLACE FUNCTION ora.concat_text(v timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v::text $$;
CREATE OR REPLACE FUNCTION ora.concat_text(v timestamptz) RETURNS text LANGUAGE sql STABLE AS $$ SELECT v::text $$;
CREATE OR REPLACE FUNCTION ora.concat_text(v bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v::text $$;
CREATE OR REPLACE FUNCTION ora.concat_text(v integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v::text $$;

-- SYS_CONTEXT without its schema, as Oracle's built-in is called (the function is sys's).
CREATE OR REPLACE FUNCTION ora.sys_context(p_namespace text, p_parameter text) RETURNS varchar LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN sys.sys_context(p_namespace, p_parameter);
END $$;

-- A text compared with a number is read as a number, as Oracle converts it (ORA-01722 when it
-- is none); a number matched with LIKE is its text. Only text's forms: a VARCHAR column reaches
-- them by its implicit cast, and one compared with a quoted literal still takes text = text.
-- The text is read with the session's decimal character, as TO_NUMBER reads it.
CREATE OR REPLACE FUNCTION ora.text_as_number(s text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN ora.nls_number(s);
EXCEPTION WHEN invalid_text_representation THEN
  RAISE EXCEPTION 'ORA-01722: invalid number';
END $$;
DO $$
DECLARE
  op text;
  name text;
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['text'] LOOP
    FOREACH op IN ARRAY ARRAY['=', '<>', '<', '<=', '>', '>='] LOOP
      name := CASE op WHEN '=' THEN 'eq' WHEN '<>' THEN 'ne' WHEN '<' THEN 'lt' WHEN '<=' THEN 'le' WHEN '>' THEN 'gt' ELSE 'ge' END;
      EXECUTE format('CREATE OR REPLACE FUNCTION ora.text_number_%s(a %s, b numeric) RETURNS boolean LANGUAGE sql STABLE AS '
                     '$f$ SELECT ora.text_as_number(a) OPERATOR(pg_catalog.%s) b $f$', name, t, op);
      EXECUTE format('CREATE OR REPLACE FUNCTION ora.number_text_%s(a numeric, b %s) RETURNS boolean LANGUAGE sql STABLE AS '
                     '$f$ SELECT a OPERATOR(pg_catalog.%s) ora.text_as_number(b) $f$', name, t, op);
      IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                     WHERE n.nspname = 'ora' AND o.oprname = op AND o.oprleft = t::regtype AND o.oprright = 'numeric'::regtype) THEN
        EXECUTE format('CREATE OPERATOR ora.%s (LEFTARG = %s, RIGHTARG = numeric, FUNCTION = ora.text_number_%s)', op, t, name);
        EXECUTE format('CREATE OPERATOR ora.%s (LEFTARG = numeric, RIGHTARG = %s, FUNCTION = ora.number_text_%s)', op, t, name);
      END IF;
    END LOOP;
  END LOOP;
END $$;
CREATE OR REPLACE FUNCTION ora.number_like(v numeric, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.number_text(v) OPERATOR(pg_catalog.~~) p $$;
CREATE OR REPLACE FUNCTION ora.number_not_like(v numeric, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT ora.number_text(v) OPERATOR(pg_catalog.!~~) p $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace WHERE n.nspname = 'ora' AND o.oprname = '~~') THEN
    CREATE OPERATOR ora.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = ora.number_like);
    CREATE OPERATOR ora.!~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = ora.number_not_like);
  END IF;
END $$;
-- Arithmetic on a text and a number reads the text as a number, as Oracle converts it.
DO $$
DECLARE
  op text;
  name text;
BEGIN
  FOREACH op IN ARRAY ARRAY['+', '-', '*'] LOOP
    name := CASE op WHEN '+' THEN 'plus' WHEN '-' THEN 'minus' ELSE 'times' END;
    EXECUTE format('CREATE OR REPLACE FUNCTION ora.text_number_%s(a text, b numeric) RETURNS numeric LANGUAGE sql STABLE AS '
                   '$f$ SELECT ora.text_as_number(a) OPERATOR(pg_catalog.%s) b $f$', name, op);
    EXECUTE format('CREATE OR REPLACE FUNCTION ora.number_text_%s(a numeric, b text) RETURNS numeric LANGUAGE sql STABLE AS '
                   '$f$ SELECT a OPERATOR(pg_catalog.%s) ora.text_as_number(b) $f$', name, op);
    IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                   WHERE n.nspname = 'ora' AND o.oprname = op AND o.oprleft = 'text'::regtype AND o.oprright = 'numeric'::regtype) THEN
      EXECUTE format('CREATE OPERATOR ora.%s (LEFTARG = text, RIGHTARG = numeric, FUNCTION = ora.text_number_%s)', op, name);
      EXECUTE format('CREATE OPERATOR ora.%s (LEFTARG = numeric, RIGHTARG = text, FUNCTION = ora.number_text_%s)', op, name);
    END IF;
  END LOOP;
END $$;
