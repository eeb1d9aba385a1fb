#!/usr/bin/env bash
# The sources are UTF-8: a Latin-1 literal with an accented letter holds its UTF-8 bytes read as
# Latin-1, so a comparison with it never matches what a screen or the database gives (a caption,
# a situation, a printer's name). Such literals are written with QStringLiteral.
set -euo pipefail
root=${1:?source folder}
found=$(grep -rnP '(QLatin1(String|StringView|Char)|fromLatin1)\s*\(\s*"[^"]*[^\x00-\x7F]' \
  "$root/src" "$root/platform" "$root/server" "$root/services" --include='*.cpp' --include='*.h' || true)
if [ -n "$found" ]; then
  echo "Latin-1 literals with letters outside ASCII:" >&2
  echo "$found" >&2
  exit 1
fi
