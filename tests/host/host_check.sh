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
