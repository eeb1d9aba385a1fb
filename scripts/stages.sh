# Sourced by scripts/test, scripts/sanitize and .ci/run: the time of each stage of a run.
#   stage NAME COMMAND...   runs the command, records its time and outcome, returns its status
#   stages_report TITLE     prints the stages recorded so far
# With NOVRA_STAGE_LOG naming a file (.ci/run sets it), every stage goes there too, so that the
# outer run lists the inner scripts' stages at its end.
_stage_lines=()

stage() {
  local name=$1 start=$SECONDS rc=0 line
  shift
  "$@" || rc=$?
  local took=$((SECONDS - start))
  line=$(printf '%-18s %3dm%02ds  %s' "$name" $((took / 60)) $((took % 60)) "$([ "$rc" -eq 0 ] && echo ok || echo "failed ($rc)")")
  _stage_lines+=("$line")
  if [ -n "${NOVRA_STAGE_LOG:-}" ]; then
    echo "$line" >>"$NOVRA_STAGE_LOG"
  fi
  return "$rc"
}

stages_report() {
  echo "== $1: time of each stage ($(nproc) cores) =="
  printf '%s\n' "${_stage_lines[@]}"
}
