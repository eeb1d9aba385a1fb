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
