#!/usr/bin/env bash
# The module library exports exactly the entry points the host calls.
set -euo pipefail
exports=$(nm -D --defined-only "$1" | awk '$2 == "T" {print $3}' | sort)
expected=$(printf '%s\n' DBSync LibExit executa_faturamento | sort)
if [ "$exports" != "$expected" ]; then
  echo "exports differ:"; diff <(echo "$expected") <(echo "$exports") || true
  exit 1
fi
