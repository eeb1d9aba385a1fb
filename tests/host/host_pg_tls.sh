#!/usr/bin/env bash
# A site's server as the site guide sets it up, on a cluster of its own: a server certificate of
# the site's CA, only hostssl lines in pg_hba.conf, and an administrator's login that is no
# superuser. With ssl_mode=verify-full against that CA the host makes the database, adds a login
# that loads the module, copies and restores the database and removes the login; another CA, or
# no TLS, is refused.
set -euo pipefail
host=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v openssl >/dev/null || { echo "no openssl"; exit 77; }
ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1 || { echo "no PostgreSQL server programs"; exit 77; }
dir=$(mktemp -d)
chmod 755 "$dir"
cleanup() { "$root/scripts/pg-cluster" stop "$dir/cluster" >/dev/null 2>&1 || true; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "$1"; [ -f "$dir/out" ] && cat "$dir/out"; exit 1; }
env_lines="$("$root/scripts/pg-cluster" start "$dir/cluster")"
while IFS='=' read -r name value; do export "$name=$value"; done <<<"$env_lines"
data="$dir/cluster/data"
psql_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)/psql"
sql() { PGPASSWORD="$(cat "$NOVRA_PG_ADMIN_PASSWORD_FILE")" "$psql_bin" -h 127.0.0.1 -p "$NOVRA_PG_PORT" -U "$NOVRA_PG_ADMIN" -d postgres -XqAtc "$1"; }

# The site's CA, the server's certificate for its address, and a CA of nobody's.
ossl() { openssl "$@" >/dev/null 2>&1; }
ossl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=CA da planta" -keyout "$dir/ca.key" -out "$dir/ca.crt"
ossl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=CA alheia" -keyout "$dir/other.key" -out "$dir/other.crt"
ossl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$data/server.key" -out "$dir/server.csr"
printf 'subjectAltName=IP:127.0.0.1\n' > "$dir/san.ext"
ossl x509 -req -in "$dir/server.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" -CAcreateserial -days 2 -extfile "$dir/san.ext" -out "$data/server.crt"
chmod 600 "$data/server.key"
chown --reference="$data" "$data/server.key" "$data/server.crt"
# The server's settings a site changes: TLS on, and only TLS connections with scram-sha-256.
sql "ALTER SYSTEM SET ssl = on"
printf 'local all all scram-sha-256\nhostssl all all 127.0.0.1/32 scram-sha-256\n' > "$data/pg_hba.conf"
sql "SELECT pg_reload_conf()" >/dev/null
sleep 1

settings() {  # FILE USER PASSWORD CA
  cat > "$1" <<INI
[database]
role_password=Papel-da-planta-tls
[connection]
driver=POSTGRES
server_name=127.0.0.1:$NOVRA_PG_PORT/novra_tls
user_name=$2
password=$3
ssl_mode=verify-full
ssl_ca_file=$4
INI
  chmod 600 "$1"
}
# The site's administrator: databases and roles, and ending a removed login's sessions.
head -c 18 /dev/urandom | base64 | tr -d '/+=' > "$dir/admin.pw"
chmod 600 "$dir/admin.pw"
sql "CREATE ROLE novra_site_admin LOGIN CREATEDB CREATEROLE PASSWORD '$(cat "$dir/admin.pw")'"
sql "GRANT pg_signal_backend TO novra_site_admin"
admin=(--admin-user novra_site_admin --admin-password-file "$dir/admin.pw")
settings "$dir/site.ini" faturista Senha-do-faturista "$dir/ca.crt"
"$host" --settings "$dir/site.ini" --create-database "${admin[@]}" >"$dir/out" 2>&1 || fail "set-up over TLS failed"
printf 'Senha-da-estacao\n' | "$host" --settings "$dir/site.ini" --add-login estacao "${admin[@]}" >"$dir/out" 2>&1 || fail "--add-login over TLS failed"
settings "$dir/station.ini" estacao Senha-da-estacao ca.crt  # relative: the settings file's folder
"$host" --settings "$dir/station.ini" --check >"$dir/out" 2>&1 || fail "the login does not work over TLS"
grep -q "sessão entregue" "$dir/out" || fail "module not handed the session"
"$host" --settings "$dir/site.ini" --backup "$dir/copia.dump" "${admin[@]}" >"$dir/out" 2>&1 || fail "pg_dump over TLS failed"
sed 's#/novra_tls$#/novra_tls_copia#' "$dir/site.ini" > "$dir/copia.ini"
"$host" --settings "$dir/copia.ini" --restore "$dir/copia.dump" "${admin[@]}" >"$dir/out" 2>&1 || fail "pg_restore over TLS failed"
sed 's#/novra_tls$#/novra_tls_copia#' "$dir/station.ini" > "$dir/station-copia.ini"
"$host" --settings "$dir/station-copia.ini" --check | grep -q "sessão entregue" || fail "the login does not work on the restored copy"
"$host" --settings "$dir/site.ini" --remove-login estacao "${admin[@]}" >"$dir/out" 2>&1 || fail "--remove-login failed"
if "$host" --settings "$dir/station.ini" --check >"$dir/out" 2>&1; then fail "a removed login still works"; fi
grep -q "ORA-01017" "$dir/out" || fail "expected the removed login refused"
# Another CA's signature is refused; so is a plain connection by the server's pg_hba.conf.
settings "$dir/other.ini" faturista Senha-do-faturista "$dir/other.crt"
if "$host" --settings "$dir/other.ini" --check >"$dir/out" 2>&1; then fail "a server of another CA taken"; fi
grep -q "ORA-29024" "$dir/out" || fail "expected the certificate refused"
sed -i 's/^ssl_mode=.*/ssl_mode=disable/' "$dir/other.ini"
if "$host" --settings "$dir/other.ini" --check >"$dir/out" 2>&1; then fail "a plain connection taken"; fi
grep -q "pg_hba.conf" "$dir/out" || fail "expected the server to refuse a plain connection"
echo ok
