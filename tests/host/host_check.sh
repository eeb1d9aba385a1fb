#!/usr/bin/env bash
# Builds a demo database with credentials made for this run, then has the host load the module,
# hand it the session and unload it.
set -euo pipefail
host=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
secret() { head -c 24 /dev/urandom | base64 | tr -dc 'A-Z0-9' | head -c 16; }
cat > "$dir/novra.ini" <<INI
[database]
role_password=$(secret)
[connection]
server_name=demo.db
user_name=FATURISTA
password=$(secret)
INI
"$host" --settings "$dir/novra.ini" --create-demo
"$host" --settings "$dir/novra.ini" --check | grep -q "sessão entregue"
"$host" --settings "$dir/novra.ini"
# The database's files are the owner's only.
for f in demo.db demo.db.aut demo.db.seq; do
  [ "$(stat -c %a "$dir/$f")" = 600 ] || { echo "$f is $(stat -c %a "$dir/$f"), not 600"; exit 1; }
done

# An existing database is never replaced without --replace; with it, the old files are kept.
before=$(cat "$dir"/demo.db "$dir"/demo.db.aut "$dir"/demo.db.seq | sha256sum)
for option in --create-demo --create-database; do
  if "$host" --settings "$dir/novra.ini" $option >/dev/null 2>"$dir/err"; then echo "$option replaced an existing database"; exit 1; fi
  grep -q "^novra_host: O banco de dados já existe e não foi alterado" "$dir/err" || { echo "expected the Portuguese refusal, got: $(cat "$dir/err")"; exit 1; }
  grep -q "exists" "$dir/err" || { echo "expected exists, got: $(cat "$dir/err")"; exit 1; }
done
[ "$(cat "$dir"/demo.db "$dir"/demo.db.aut "$dir"/demo.db.seq | sha256sum)" = "$before" ] || { echo "the refused run changed the database"; exit 1; }
"$host" --settings "$dir/novra.ini" --create-database --replace | grep -q "anterior"
kept=$(ls "$dir" | grep -c '^demo\.db\.anterior-[0-9-]*\(\.aut\|\.seq\)\?$')
[ "$kept" -eq 3 ] || { echo "expected the 3 old files kept, found: $(ls "$dir")"; exit 1; }
[ "$(cat "$dir"/demo.db.anterior-*[0-9] "$dir"/demo.db.anterior-*.aut "$dir"/demo.db.anterior-*.seq | sha256sum)" = "$before" ] || { echo "the kept files differ"; exit 1; }
"$host" --settings "$dir/novra.ini" --check | grep -q "sessão entregue"

# A backup taken with --backup, restored in another folder, opens and works.
"$host" --settings "$dir/novra.ini" --backup "$dir/copia/demo.db" 2>"$dir/err" && { echo "backup into a missing folder accepted"; exit 1; }
mkdir "$dir/copia"
"$host" --settings "$dir/novra.ini" --backup "$dir/copia/demo.db" | grep -q "Cópia"
for f in demo.db demo.db.aut demo.db.seq; do [ "$(stat -c %a "$dir/copia/$f")" = 600 ] || { echo "copy $f not 600"; exit 1; }; done
if "$host" --settings "$dir/novra.ini" --backup "$dir/copia/demo.db" 2>"$dir/err"; then echo "backup over a copy accepted"; exit 1; fi
sed 's#^server_name=.*#server_name=copia/demo.db#' "$dir/novra.ini" > "$dir/copia.ini"
"$host" --settings "$dir/copia.ini" --check | grep -q "sessão entregue"
# The schema's version: a new database is at the program's, so an upgrade applies nothing.
"$host" --settings "$dir/copia.ini" --upgrade-database | grep -q "nada a aplicar"

# Without a role password, the set-up makes one and writes it into the settings, comments kept.
fresh=$dir/fresh
mkdir "$fresh"
printf '[database]\n; the role password\nrole_password=\n[connection]\nserver_name=novo.db\nuser_name=FATURISTA\npassword=%s\n' "$(secret)" > "$fresh/novra.ini"
"$host" --settings "$fresh/novra.ini" --create-database | grep -q "Senha do perfil"
grep -q '^role_password=[A-Z0-9]\{29\}$' "$fresh/novra.ini" || { echo "no role password written: $(cat "$fresh/novra.ini")"; exit 1; }
grep -q '^; the role password$' "$fresh/novra.ini" || { echo "the settings' comments were lost"; exit 1; }
"$host" --settings "$fresh/novra.ini" --check | grep -q "sessão entregue"
# A wrong password is refused by the server's login check.
sed -i 's/^password=.*/password=wrong/' "$dir/novra.ini"
if "$host" --settings "$dir/novra.ini" --check 2>"$dir/err"; then echo "wrong password accepted"; exit 1; fi
grep -q "ORA-01017" "$dir/err"

# Start-up errors: each refused with exit status 1 and said plainly on stderr.
expect_error() {  # message-pattern host-arguments...
  local pattern=$1
  shift
  if "$host" "$@" >/dev/null 2>"$dir/err"; then echo "accepted: $*"; exit 1; fi
  grep -q "$pattern" "$dir/err" || { echo "expected /$pattern/, got: $(cat "$dir/err")"; exit 1; }
}
expect_error "settings file .*missing.ini not found" --settings "$dir/missing.ini" --check
sed -i 's/^password=.*/password=x/' "$dir/novra.ini"
sed -i 's/^server_name=.*/server_name=gone.db/' "$dir/novra.ini"
expect_error "database .*gone.db not found" --settings "$dir/novra.ini" --check
# --create-demo before the user is filled in: refused, and no database left behind.
sed -i 's/^user_name=.*/user_name=/' "$dir/novra.ini"
expect_error "user_name or connection/password is not set" --settings "$dir/novra.ini" --create-demo
[ ! -e "$dir/gone.db" ] || { echo "a partial database was left"; exit 1; }

# A read-only database is refused at start (as an ordinary user: root may write anyway).
ro=$dir/ro
mkdir "$ro"
cp "$dir"/demo.db* "$ro/"
printf '[connection]\nserver_name=demo.db\nuser_name=FATURISTA\npassword=x\n' > "$ro/novra.ini"
chmod 444 "$ro"/demo.db*
chmod 644 "$ro/novra.ini"
chmod 555 "$ro"
chmod 711 "$dir"
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if "${as_user[@]}" "$host" --settings "$ro/novra.ini" --check >/dev/null 2>"$dir/err"; then echo "read-only database accepted"; exit 1; fi
grep -q "read-only" "$dir/err" || { echo "expected read-only, got: $(cat "$dir/err")"; exit 1; }
chmod 755 "$ro"
