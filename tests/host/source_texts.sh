#!/usr/bin/env bash
# Texts in the sources that reach a clerk wrong:
# - the sources are UTF-8, so a Latin-1 literal with an accented letter holds its UTF-8 bytes read
#   as Latin-1 and a comparison with it never matches what a screen or the database gives (a
#   caption, a situation, a printer's name): such literals are written with QStringLiteral;
# - a value that is no number or date is told in Portuguese by MensagemValorInvalido, never in the
#   conversion's English ("'x' is not a valid integer value").
set -euo pipefail
root=${1:?source folder}
status=0
report() {
  if [ -n "$2" ]; then
    echo "$1:" >&2
    echo "$2" >&2
    status=1
  fi
}
report "Latin-1 literals with letters outside ASCII" "$(grep -rnP '(QLatin1(String|StringView|Char)|fromLatin1)\s*\(\s*"[^"]*[^\x00-\x7F]' \
  "$root/src" "$root/platform" "$root/server" "$root/services" --include='*.cpp' --include='*.h' || true)"
report "Conversion errors in English" "$(grep -rnE "is not a valid (integer|floating point|date|time)" \
  "$root/src" "$root/platform" "$root/server" "$root/services" --include='*.cpp' --include='*.h' || true)"
exit $status
