#!/usr/bin/env bash
# A site's server through the host's own commands, on the throw-away PostgreSQL cluster: the
# database made, a workstation's login added (its password from a file or standard input, never
# printed) that loads the module, then removed and refused; the schema's version checked and a
# newer database refused; a copy dumped and restored into a new database that a workstation works
# on; TLS asked of a server that offers none refused.
set -euo pipefail
host=$1
[ -n "${NOVRA_PG_PORT:-}" ] || { echo "no PostgreSQL cluster (scripts/pg-cluster)"; exit 77; }
dir=$(mktemp -d)
db="novra_site_$$"
user="faturista_site_$$"
station="estacao_site_$$"
station2="estacao2_site_$$"
psql_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)/psql"
sql() { PGPASSWORD="$(cat "$NOVRA_PG_ADMIN_PASSWORD_FILE")" "$psql_bin" -h "$NOVRA_PG_HOST" -p "$NOVRA_PG_PORT" -U "$NOVRA_PG_ADMIN" -d "$1" -XqAtc "$2"; }
cleanup() {
  for d in "$db" "${db}_copia"; do sql postgres "DROP DATABASE IF EXISTS $d WITH (FORCE)" || true; done
  for r in "$user" "$station" "$station2"; do sql postgres "DROP ROLE IF EXISTS $r" >/dev/null 2>&1 || true; done
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "$1"; [ -f "$dir/out" ] && cat "$dir/out"; exit 1; }
secret() { head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16; }
# The application role is the cluster's: its password is the one the tests' databases give it.
role_password=$("$(dirname "$0")/cluster_role_password" NOVRA_USER)
settings() {  # FILE USER PASSWORD DATABASE [extra lines]
  cat > "$1" <<INI
[database]
role_password=$role_password
[connection]
driver=POSTGRES
server_name=$NOVRA_PG_HOST:$NOVRA_PG_PORT/$4
user_name=$2
password=$3
${5:-}
INI
  chmod 600 "$1"
}
admin=(--admin-user "$NOVRA_PG_ADMIN" --admin-password-file "$NOVRA_PG_ADMIN_PASSWORD_FILE")
user_password=$(secret)
settings "$dir/site.ini" "$user" "$user_password" "$db"
"$host" --settings "$dir/site.ini" --create-database "${admin[@]}" >"$dir/out" 2>&1 || fail "set-up failed"

# ---- a workstation's login ----
station_password="$(secret)-x.y"
printf '%s\n' "$station_password" > "$dir/station.pw"
chmod 600 "$dir/station.pw"
"$host" --settings "$dir/site.ini" --add-login "$station" --login-password-file "$dir/station.pw" "${admin[@]}" >"$dir/out" 2>&1 || fail "--add-login failed"
grep -q "Login $station criado" "$dir/out" || fail "no confirmation"
settings "$dir/station.ini" "$station" "$station_password" "$db"
"$host" --settings "$dir/station.ini" --check >"$dir/out" 2>&1 || fail "the new login does not load the module"
grep -q "sessão entregue" "$dir/out" || fail "module not handed the session"
# The same name again is refused, the login kept as it was.
if "$host" --settings "$dir/site.ini" --add-login "$station" --login-password-file "$dir/station.pw" "${admin[@]}" >"$dir/out" 2>&1; then fail "a second login of the name"; fi
grep -q "já existe" "$dir/out" || fail "expected the name refused"
# Its password from standard input, as a script hands it over.
station2_password=$(secret)
printf '%s\n' "$station2_password" | "$host" --settings "$dir/site.ini" --add-login "$station2" "${admin[@]}" >"$dir/out" 2>&1 || fail "--add-login from stdin failed"
settings "$dir/station2.ini" "$station2" "$station2_password" "$db"
"$host" --settings "$dir/station2.ini" --check | grep -q "sessão entregue" || fail "the second login does not work"
# The logins' rights are the application role's, by membership: they are no superuser, hold no password of the role.
[ "$(sql postgres "SELECT count(*) FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid JOIN pg_roles a ON a.oid = m.roleid
     WHERE a.rolname = 'novra_user' AND r.rolname IN ('$station', '$station2') AND NOT r.rolsuper AND NOT r.rolinherit")" = 2 ] || fail "logins not members"
[ "$(sql postgres "SELECT rolcanlogin FROM pg_roles WHERE rolname = 'novra_user'")" = f ] || fail "the application role logs in"
"$host" --settings "$dir/site.ini" --remove-login "$station" "${admin[@]}" >"$dir/out" 2>&1 || fail "--remove-login failed"
if "$host" --settings "$dir/station.ini" --check >"$dir/out" 2>&1; then fail "a removed login still works"; fi
grep -q "ORA-01017" "$dir/out" || fail "expected the login refused"
# The administrator is no workstation's login.
if "$host" --settings "$dir/site.ini" --remove-login "$NOVRA_PG_ADMIN" "${admin[@]}" >"$dir/out" 2>&1; then fail "the administrator removed"; fi
# No password was printed.
for pw in "$station_password" "$station2_password" "$(cat "$NOVRA_PG_ADMIN_PASSWORD_FILE")"; do
  if grep -rqF -- "$pw" "$dir"/out; then fail "a password printed"; fi
done

# ---- the schema's version ----
"$host" --settings "$dir/site.ini" --upgrade-database "${admin[@]}" >"$dir/out" 2>&1 || fail "--upgrade-database failed"
grep -q "nada a aplicar" "$dir/out" || fail "a new database is not at the program's version"
sql "$db" "INSERT INTO novra.migracao_esquema (versao, nome, aplicada_em) VALUES (9999, 'futura', now())"
if "$host" --settings "$dir/site.ini" --upgrade-database "${admin[@]}" >"$dir/out" 2>&1; then fail "a newer database upgraded"; fi
grep -q "mais nova" "$dir/out" || fail "expected the newer database refused"
if "$host" --settings "$dir/station2.ini" --check >"$dir/out" 2>&1; then fail "the host ran on a newer database"; fi
grep -q "mais nova" "$dir/out" || fail "expected the host to refuse the newer database"
sql "$db" "DELETE FROM novra.migracao_esquema WHERE versao = 9999"

# ---- a copy and its restore ----
sql "$db" "INSERT INTO novra_ven.romaneio (sequencial_romaneio) VALUES (660001)"
"$host" --settings "$dir/site.ini" --backup "$dir/planta.dump" "${admin[@]}" >"$dir/out" 2>&1 || fail "--backup failed"
[ "$(stat -c %a "$dir/planta.dump")" = 600 ] || fail "the copy is readable by others"
settings "$dir/copia.ini" "$user" "$user_password" "${db}_copia"
"$host" --settings "$dir/copia.ini" --restore "$dir/planta.dump" "${admin[@]}" >"$dir/out" 2>&1 || fail "--restore failed"
[ "$(sql "${db}_copia" "SELECT count(*) FROM novra_ven.romaneio WHERE sequencial_romaneio = 660001")" = 1 ] || fail "the restored copy lacks the row"
"$host" --settings "$dir/copia.ini" --check | grep -q "sessão entregue" || fail "the user does not work on the restored copy"
if "$host" --settings "$dir/copia.ini" --restore "$dir/planta.dump" "${admin[@]}" >"$dir/out" 2>&1; then fail "a restore over a database"; fi
grep -q "já existe" "$dir/out" || fail "expected the restore over a database refused"

# ---- TLS ----
settings "$dir/tls.ini" "$station2" "$station2_password" "$db" "ssl_mode=verify-full
ssl_ca_file=ca-da-planta.crt"
if "$host" --settings "$dir/tls.ini" --check >"$dir/out" 2>&1; then fail "TLS taken from a server that offers none"; fi
grep -q "ORA-29024" "$dir/out" || fail "expected the TLS refusal"
echo ok
