#!/usr/bin/env bash
# The host writes a picture of the open workspace on a fresh demo database, at its desktop size.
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
# As on a machine without a display: the host chooses its own offscreen screen.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$host" --settings "$dir/novra.ini" --screenshot "$dir/shot.png"
test -s "$dir/shot.png"
# A PNG file, as wide and high as the workspace maximised on that screen.
[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
width=$((16#$(dd if="$dir/shot.png" bs=1 skip=16 count=4 2>/dev/null | od -An -tx1 | tr -d ' \n')))
height=$((16#$(dd if="$dir/shot.png" bs=1 skip=20 count=4 2>/dev/null | od -An -tx1 | tr -d ' \n')))
[ "$width" -ge 1300 ] && [ "$height" -ge 700 ] || { echo "picture of ${width}x${height}"; exit 1; }
# Without a screenshot an offscreen host does not wait for a window nobody sees.
QT_QPA_PLATFORM=offscreen timeout 60 "$host" --settings "$dir/novra.ini" | grep -q "offscreen"
