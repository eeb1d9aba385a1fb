#!/usr/bin/env bash
# A plant's database set up on the throw-away PostgreSQL cluster by the host's --create-demo, then
# the host logging in to it; a second set-up and a wrong administrator password refused.
set -euo pipefail
host=$1
[ -n "${NOVRA_PG_PORT:-}" ] || { echo "no PostgreSQL cluster (scripts/pg-cluster)"; exit 77; }
dir=$(mktemp -d)
db="novra_host_$$"
user="faturista_host_$$"
psql_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)/psql"
admin_sql() { PGPASSWORD="$(cat "$NOVRA_PG_ADMIN_PASSWORD_FILE")" "$psql_bin" -h "$NOVRA_PG_HOST" -p "$NOVRA_PG_PORT" -U "$NOVRA_PG_ADMIN" -d postgres -XqAtc "$1"; }
role_was_there=$(admin_sql "SELECT count(*) FROM pg_roles WHERE rolname = 'novra_user'")
cleanup() {
  admin_sql "DROP DATABASE IF EXISTS $db WITH (FORCE)" || true
  admin_sql "DROP ROLE IF EXISTS $user" || true
  [ "$role_was_there" != 0 ] || admin_sql "DROP ROLE IF EXISTS novra_user" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
secret() { head -c 24 /dev/urandom | base64 | tr -dc 'A-Z0-9' | head -c 16; }
user_password=$(secret)
# The application role is the whole cluster's: the tests that make it give it one password.
role_password=$("$(dirname "$0")/cluster_role_password" NOVRA_USER)
cat > "$dir/novra.ini" <<INI
[database]
role_password=$role_password
[connection]
driver=POSTGRES
server_name=$NOVRA_PG_HOST:$NOVRA_PG_PORT/$db
user_name=$user
password=$user_password
INI
admin=(--admin-user "$NOVRA_PG_ADMIN" --admin-password-file "$NOVRA_PG_ADMIN_PASSWORD_FILE")
"$host" --settings "$dir/novra.ini" --create-demo "${admin[@]}" >"$dir/out" 2>&1 || { cat "$dir/out"; exit 1; }
grep -q "criado" "$dir/out"
# The administrator's password is written nowhere the host prints.
if grep -qF "$(cat "$NOVRA_PG_ADMIN_PASSWORD_FILE")" "$dir/out"; then echo "admin password printed"; exit 1; fi
"$host" --settings "$dir/novra.ini" --check | grep -q "sessão entregue"

# A second run finds the schemas and leaves them alone.
if "$host" --settings "$dir/novra.ini" --create-database "${admin[@]}" 2>"$dir/err"; then echo "second set-up accepted"; exit 1; fi
grep -q "já tem as tabelas" "$dir/err" || { echo "expected refusal, got: $(cat "$dir/err")"; exit 1; }
"$host" --settings "$dir/novra.ini" --check | grep -q "sessão entregue"

# With --replace the database is set up anew and the old one kept under another name.
db_sql() { PGPASSWORD="$(cat "$NOVRA_PG_ADMIN_PASSWORD_FILE")" "$psql_bin" -h "$NOVRA_PG_HOST" -p "$NOVRA_PG_PORT" -U "$NOVRA_PG_ADMIN" -d "$1" -XqAtc "$2"; }
db_sql "$db" "CREATE TABLE novra.marca_antiga (x int)"
"$host" --settings "$dir/novra.ini" --create-database --replace "${admin[@]}" >"$dir/out" 2>&1 || { cat "$dir/out"; exit 1; }
kept=$(admin_sql "SELECT datname FROM pg_database WHERE datname LIKE '${db}_anterior_%'")
[ -n "$kept" ] || { echo "the replaced database was not kept"; exit 1; }
[ "$(db_sql "$kept" "SELECT count(*) FROM pg_tables WHERE tablename = 'marca_antiga'")" = 1 ] || { echo "the kept database is not the old one"; exit 1; }
[ "$(db_sql "$db" "SELECT count(*) FROM pg_tables WHERE tablename = 'marca_antiga'")" = 0 ] || { echo "the old database was not replaced"; exit 1; }
"$host" --settings "$dir/novra.ini" --check | grep -q "sessão entregue"
admin_sql "DROP DATABASE IF EXISTS $kept WITH (FORCE)"

# A wrong administrator password (here from the environment, no file given) is refused by the
# server, and no database is made.
sed -i "s|/$db\$|/${db}_b|" "$dir/novra.ini"
if NOVRA_ADMIN_PASSWORD=wrong "$host" --settings "$dir/novra.ini" --create-database --admin-user "$NOVRA_PG_ADMIN" 2>"$dir/err"; then
  echo "wrong admin password accepted"; exit 1
fi
grep -q "administrator login .*ORA-01017" "$dir/err" || { echo "expected admin refusal, got: $(cat "$dir/err")"; exit 1; }
[ "$(admin_sql "SELECT count(*) FROM pg_database WHERE datname = '${db}_b'")" = 0 ] || { echo "database made"; exit 1; }
