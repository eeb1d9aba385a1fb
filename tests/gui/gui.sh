#!/usr/bin/env bash
# Driver of the GUI tests: the real host on a fresh demo database under its own Xvfb (no window
# manager), typed at and clicked through the X server with xdotool, watched through the host's
# probe file (NOVRA_GUI_PROBE, see host/GuiProbe.h). Every wait is bounded.
# The demo database is an embedded file, or with NOVRA_TEST_BACKEND=pg (and the variables of
# scripts/pg-cluster start) a database of its own on the test cluster, dropped when the case ends.
#
# Adding a step for a new screen: write tests/gui/cases/<name>.sh (it is picked up by CMake as
# the test gui.<name>), source nothing, and use these functions; the case runs with `set -e`,
# the environment below, and everything it started is ended when it leaves:
#   gui_settings            writes $GUI_DIR/novra.ini (fresh credentials, database demo.db, or on
#                           PostgreSQL the case's database of the cluster)
#   gui_demo                gui_settings + creates the demo database
#   gui_company N           the next host's session starts on company N
#   gui_host [ARGS]         starts the host (on $GUI_DIR/novra.ini) in the background
#   gui_workspace           gui_demo + gui_host + waits for the billing workspace with the focus
#   gui_workspace_sql SQL   the same, with SQL run on the demo database before the host starts
#   gui_settle [S]          waits until the program is idle (no wait cursor, the picture unchanged)
#   gui_wait RE [S]         waits (S seconds, default 15) for a probe line matching the regex RE
#   gui_gone RE [S]         waits until no probe line matches RE
#   gui_line RE             prints the first probe line matching RE
#   gui_click RE            clicks the centre of the widget/header/window of the first line matching RE
#   gui_click_arrow RE      clicks the drop-down arrow at the right end of the widget of that line
#   gui_click_left RE       clicks near the left end of that widget (a radio button or check box
#                           takes a click on its circle or caption only)
#   gui_key KEY...          types keys (xdotool names: Return, Escape, F9, alt+s, ...)
#   gui_close_window RE     the window manager's close button on the window whose line matches RE
#   gui_exit [S]            waits for the host to end and sets GUI_RC to its exit status (fails on a timeout)
#   gui_sql SQL             runs one statement of the module's SQL (tables SCHEMA.NAME) on the demo
#                           database over the host's session (gui_sql.cpp): rows one a line, values
#                           joined by "|"; a write is committed
#   gui_edoc_simulator      starts the demo company's document manager on loopback (after gui_demo)
#   gui_monitoramento_simulator  starts the demo's trip-monitoring provider on loopback (before gui_host)
#   gui_tms_simulator       starts the demo's transport-management system on loopback (before gui_host)
#   gui_multicte_billing N  on the host's billing workspace: the demo's second company, yesterday's
#                           authorised load lists listed, N among them
#   gui_multicte_no_window  fails when a window or box other than the "Multi CTe" workspace showed
#   gui_multicte_cancel R   "Cancela" of the "Multi CTe" workspace with the reason R confirmed, until
#                           the load reads "Cancelada" and the send button "Reenvia"
#   gui_multicte_leave      "&Sair" of the "Multi CTe" workspace and of billing, the host ends with status 0
#   gui_edoc_from_billing BOX...  billing's load lists of the named state boxes, all ticked, to "&eDoc"
#   gui_edoc_leave_billing  Esc on the eDoc workspace, Sair on billing, the host ends with status 0
#   gui_edoc_wait [S]       waits for the eDoc workspace, closing by OK the boxes before it
#   gui_no_until_gone CLASS answers No to a question box that comes before the window of class CLASS
#                           is gone (a "Dados alterados" question on leaving a form)
#   gui_answer RE           waits for a message box and clicks its button whose text matches RE
#   gui_type NAME WINDOW TEXT  replaces the text of field NAME of WINDOW by TEXT (the focus stays)
#   gui_return_field NAME TEXT  the same in the return's order entry, then Tab, answering Yes to the
#                           "another order of today" box; fails when the entry refuses the value
#   gui_return_wizard [KIND [EXTENT]]  on the return screen just started: the kind's and extent's
#                           radio buttons (their captions, "_" for a space) clicked unless they are
#                           the defaults, "&Assistente", the demo's reason 71 typed and "&Avançar>"
#                           to the update page
#   gui_return_update       the wizard's "&Atualiza Pedido Devolvido" answered Yes, its
#                           "Processamento Concluído!" closed, back on the wizard
#   gui_return_rebilling_order  on the wizard's page 4 of a return of the demo's 8004: "&Gerar Pedido",
#                           the re-billing order keyed in (region 1, agent 2101, client 1001,
#                           category 1, table 720, condition 28D, species 1), its item priced
#                           24,90 in the grid and "&Grava"; back on the wizard
#   gui_notas_faturadas_sai  Esc on the invoiced notes, Sair on billing, the host ends with status 0
#   gui_order_detail N      billing's Expedição tab: order N called up, "&Editar Pedido" opens its detail
#   gui_order_item_editor   from the order detail, its item in the item editor (an opening box closed by OK)
#   gui_fits CLASS          fails unless the window of class CLASS fits 1366 x 768: its frame on
#                           screen (with no window manager, the frame the platform keeps room
#                           for: vcl/WindowFrame.h) and no minimum size above the screen's
#   gui_whole CLASS         fails when the window of class CLASS shows a text cut (a "cut" line)
#   gui_detail_7005         the workspace on a fresh demo listing 7005 alone (with GUI_DEMO_READY
#                           set, on the demo made by the case), whose "Detalhes Romaneio" a
#                           double click opens; returns with the form active
#   gui_cell_xy GRID ROW COL  the centre of a cell of a grid view
#   gui_anexo_arquivo WINDOW PATH  an attachment editor's file chosen by F3 in the open-file dialog
#   gui_sync [S]            waits until the program has handled all the input sent before (a Shift
#                           press, which no screen acts on, goes after it and the probe counts it)
#   gui_all_selected GRID [S]  waits until every row of the grid GRID is picked (and it has rows)
#   gui_edoc_idle [S]       waits until the eDoc workspace's operation has ended: its buttons
#                           enabled again and the program settled
#   gui_station NAME        from here on the functions drive host NAME, with an X server and probe
#                           of its own (gui_host starts it); call it before the first host starts
#   gui_release RE NAME...  clicks at one moment, on each station named, its widget matching RE
#   gui_fail MESSAGE        ends the case as failed, with the last probe picture and a screenshot
#                           under $GUI_ARTIFACTS (build/tests/gui/gui-artifacts), named after the
#                           case and $GUI_STEP when the case sets it
# Probe lines (also "input keys=N", the key presses handed to the windows so far, "cell grid= row= col= text= x= y=" for the first rows of a grid view, and
# "current grid= row= col= editing=0|1", "selected grid= rows=" for a grid whose rows are picked, and "message text=" for a message box): "window class= name= title= modal= active= x= y= left= top= right= bottom= minw= minh=", "form name= active=",
# "focus class= name= window=", "modal title= visible=", "popup class=", "cursor N", "widget class= name= window= text= x= y= w= enabled=0|1" (and "checked=0|1" for a check box or radio button),
# "grid name= rows= checked= sort=COL:asc|desc first=V;V;..", "header grid= col= caption= x= y=", "tab bar= index= text= x= y=",
# "cut window=CLASS text=" for a caption or grid title the window shows cut (vcl/WholeTexts.h), "log name= window= line=N text=" for each of the newest 300 lines of a read-only log pane, and "logcolor name= window= line=N color=#rrggbb" with the colour
# each of them is written in.
set -euo pipefail

GUI_HOST=${GUI_HOST:?path of novra_host}
GUI_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
GUI_WM_CLOSE=${GUI_WM_CLOSE:-}
GUI_DIR=$(mktemp -d)
GUI_PROBE=$GUI_DIR/probe.txt
export XDG_RUNTIME_DIR=$GUI_DIR
GUI_HOST_PID=
GUI_XVFB_PID=
GUI_EDOC_PID=
GUI_MONITORAMENTO_PID=
GUI_TMS_PID=
GUI_PG_DB=
# Folders a case makes outside GUI_DIR (a path short enough for a narrow edit), removed with it.
GUI_TEMPS=()

# The cluster's administrator, for the case's own database only (made by the host's set-up).
gui_pg_admin() {
  local bin
  bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
  PGPASSWORD="$(cat "$NOVRA_PG_ADMIN_PASSWORD_FILE")" "$bin/psql" -h "$NOVRA_PG_HOST" -p "$NOVRA_PG_PORT" -U "$NOVRA_PG_ADMIN" -d postgres -XqAtc "$1"
}

# The stations other than the one driven: their hosts, X servers, displays and probes by name.
declare -A GUI_ST_HOST=() GUI_ST_XVFB=() GUI_ST_DISPLAY=() GUI_ST_PROBE=()
GUI_STATION=

gui_cleanup() {
  local pid
  [ -n "$GUI_HOST_PID" ] && kill "$GUI_HOST_PID" 2>/dev/null || true
  for pid in "${GUI_ST_HOST[@]}"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  [ -n "$GUI_EDOC_PID" ] && kill "$GUI_EDOC_PID" 2>/dev/null || true
  [ -n "$GUI_MONITORAMENTO_PID" ] && kill "$GUI_MONITORAMENTO_PID" 2>/dev/null || true
  [ -n "$GUI_TMS_PID" ] && kill "$GUI_TMS_PID" 2>/dev/null || true
  [ -n "$GUI_XVFB_PID" ] && kill "$GUI_XVFB_PID" 2>/dev/null || true
  for pid in "${GUI_ST_XVFB[@]}"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "$GUI_PG_DB" ]; then gui_pg_admin "DROP DATABASE IF EXISTS $GUI_PG_DB WITH (FORCE)" >/dev/null 2>&1 || true; fi
  rm -rf "$GUI_DIR" "${GUI_TEMPS[@]}"
}
trap gui_cleanup EXIT

# The screen as it was, kept under the build tree (GUI_ARTIFACTS) for CI: an X window dump, and a
# PNG of it where convert reads one.
gui_screenshot() {
  [ -n "${DISPLAY:-}" ] && command -v xwd >/dev/null || return 0
  local dir=${GUI_ARTIFACTS:-$PWD/gui-artifacts} name
  name=$(basename "${case_file:-gui}" .sh)${GUI_STEP:+-$GUI_STEP}${GUI_STATION:+-$GUI_STATION}
  mkdir -p "$dir" || return 0
  timeout 20 xwd -root -silent -out "$dir/$name.xwd" 2>/dev/null || return 0
  if command -v convert >/dev/null && timeout 30 convert "xwd:$dir/$name.xwd" "$dir/$name.png" 2>/dev/null; then
    rm -f "$dir/$name.xwd"
    echo "screenshot: $dir/$name.png" >&2
  else
    echo "screenshot: $dir/$name.xwd" >&2
  fi
}

# The files of the host driven: its output and errors.
gui_host_file() { echo "$GUI_DIR/host${GUI_STATION:+-$GUI_STATION}.$1"; }

gui_fail() {
  echo "FAIL: $*${GUI_STEP:+ (step $GUI_STEP)}${GUI_STATION:+ (station $GUI_STATION)}" >&2
  gui_screenshot
  [ -f "$GUI_PROBE" ] && { echo "--- last probe picture ---" >&2; cat "$GUI_PROBE" >&2; }
  [ -f "$(gui_host_file err)" ] && { echo "--- host stderr ---" >&2; tail -n 30 "$(gui_host_file err)" >&2; }
  if [ -f "$GUI_PROBE" ]; then
    echo "--- probe picture written $(($(date +%s) - $(stat -c %Y "$GUI_PROBE"))) s ago ---" >&2
  fi
  # Where a host that no longer answers is stuck.
  if [ -n "$GUI_HOST_PID" ] && kill -0 "$GUI_HOST_PID" 2>/dev/null && command -v gdb >/dev/null; then
    timeout 30 gdb -p "$GUI_HOST_PID" -batch -ex "thread apply all bt 25" 2>/dev/null | grep -E '^(#|Thread)' | head -n 80 >&2 || true
  fi
  exit 1
}

# An X server of our own on a free display; -displayfd tells which one once it is ready.
gui_xvfb() {
  local file=$GUI_DIR/display${GUI_STATION:+-$GUI_STATION} i
  Xvfb -displayfd 8 -screen 0 1366x768x24 -nolisten tcp -noreset 8>"$file" 2>"$file.err" &
  GUI_XVFB_PID=$!
  for i in $(seq 100); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  [ -s "$file" ] || gui_fail "Xvfb did not start: $(cat "$file.err")"
  export DISPLAY=":$(head -n1 "$file")"
}

# The settings of an installation: the connection, and the secret that marks the approved keys of
# its slips.
gui_settings() {
  local secret
  secret() { head -c 24 /dev/urandom | base64 | tr -dc 'A-Z0-9' | head -c 16; }
  if [ "${NOVRA_TEST_BACKEND:-}" = pg ]; then
    [ -n "${NOVRA_PG_PORT:-}" ] || gui_fail "NOVRA_TEST_BACKEND=pg without a cluster (scripts/pg-cluster start)"
    GUI_PG_DB=${GUI_PG_DB:-novra_gui_$$_$RANDOM}
    # The demo's user and the application role are the cluster's, shared with every test that
    # makes them: their passwords are the ones the test support derives for them.
    local roles=$GUI_SCRIPTS/../host/cluster_role_password
    cat > "$GUI_DIR/novra.ini" <<INI
[database]
role_password=$("$roles" NOVRA_USER)
[connection]
driver=POSTGRES
server_name=$NOVRA_PG_HOST:$NOVRA_PG_PORT/$GUI_PG_DB
user_name=FATURISTA
password=$("$roles" FATURISTA)
language=${GUI_LANGUAGE:-1}
[seguranca]
chave_homologacao_boleto=$(secret)
INI
    chmod 600 "$GUI_DIR/novra.ini"
    return
  fi
  cat > "$GUI_DIR/novra.ini" <<INI
[database]
role_password=$(secret)
[connection]
server_name=demo.db
user_name=FATURISTA
password=$(secret)
language=${GUI_LANGUAGE:-1}
[seguranca]
chave_homologacao_boleto=$(secret)
INI
  chmod 600 "$GUI_DIR/novra.ini"
}

# Building the demo takes seconds (the schema's hundreds of statements), so the run builds it once
# per host program and day, and each case starts on a copy of its files, with the settings it was made with.
gui_demo() {
  local cache=${GUI_DEMO_CACHE:-} key
  if [ "${NOVRA_TEST_BACKEND:-}" = pg ]; then
    # A server database is made in seconds by the host's set-up, one for each case.
    gui_settings
    QT_QPA_PLATFORM=offscreen "$GUI_HOST" --settings "$GUI_DIR/novra.ini" --create-demo \
      --admin-user "$NOVRA_PG_ADMIN" --admin-password-file "$NOVRA_PG_ADMIN_PASSWORD_FILE" >"$GUI_DIR/demo.out" 2>&1 ||
      gui_fail "the demo database was not made: $(cat "$GUI_DIR/demo.out")"
    return
  fi
  if [ -z "$cache" ]; then
    gui_settings
    QT_QPA_PLATFORM=offscreen "$GUI_HOST" --settings "$GUI_DIR/novra.ini" --create-demo >/dev/null
    return
  fi
  # The demo's dates are relative to the day it was made: a copy made before midnight would show
  # yesterday's load lists as today's.
  key=$(stat -L -c '%d-%i-%s-%Y' "$GUI_HOST")-${GUI_LANGUAGE:-1}-$(date +%F)
  mkdir -p "$cache"
  (
    flock 9
    if [ ! -f "$cache/$key/ready" ]; then
      rm -rf "$cache"/*/
      mkdir -p "$cache/$key"
      GUI_DIR="$cache/$key" gui_settings
      QT_QPA_PLATFORM=offscreen "$GUI_HOST" --settings "$cache/$key/novra.ini" --create-demo >/dev/null
      touch "$cache/$key/ready"
    fi
  ) 9>"$cache/lock"
  cp -p "$cache/$key"/novra.ini "$cache/$key"/demo.db* "$GUI_DIR/"
}

# The company the next host's session starts on, as the ERP's login gives it ("connection/
# default_company" of the case's settings; the demo's own is company 1).
gui_company() {
  local ini="$GUI_DIR/novra.ini"
  sed -i '/^default_company=/d' "$ini"
  sed -i "s/^\[connection\]\$/[connection]\ndefault_company=$1/" "$ini"
}

gui_host() {
  [ -n "${DISPLAY:-}" ] || gui_xvfb
  rm -f "$GUI_PROBE"
  env -u QT_QPA_PLATFORM NOVRA_GUI_PROBE="$GUI_PROBE" XDG_RUNTIME_DIR="$GUI_DIR" \
    "$GUI_HOST" --settings "$GUI_DIR/novra.ini" "$@" >"$(gui_host_file out)" 2>"$(gui_host_file err)" &
  GUI_HOST_PID=$!
}

gui_line() { grep -E -m1 -- "$1" "$GUI_PROBE" 2>/dev/null; }

gui_wait() {
  local re=$1 deadline=$((SECONDS + ${2:-15}))
  while [ $SECONDS -lt $deadline ]; do
    gui_line "$re" >/dev/null && return 0
    if [ -n "$GUI_HOST_PID" ] && ! kill -0 "$GUI_HOST_PID" 2>/dev/null; then
      gui_fail "host ended while waiting for /$re/"
    fi
    sleep 0.1
  done
  gui_fail "timed out waiting for /$re/"
}

gui_gone() {
  local re=$1 deadline=$((SECONDS + ${2:-15}))
  while [ $SECONDS -lt $deadline ]; do
    # The picture must be a fresh one: the probe rewrites it ten times a second.
    if [ -f "$GUI_PROBE" ] && ! gui_line "$re" >/dev/null; then
      return 0
    fi
    if [ -n "$GUI_HOST_PID" ] && ! kill -0 "$GUI_HOST_PID" 2>/dev/null; then
      gui_fail "host ended while waiting for /$re/ to go"
    fi
    sleep 0.1
  done
  gui_fail "timed out waiting for /$re/ to go"
}

gui_xy() {
  local line
  line=$(gui_line "$1") || gui_fail "nothing matches /$1/"
  echo "$line" | sed -E 's/.* x=(-?[0-9]+) y=(-?[0-9]+).*/\1 \2/'
}

# Two clicks on one spot are two clicks, not a double click: a person waits between them.
GUI_LAST_CLICK=
GUI_LAST_CLICK_AT=0
gui_click_at() {
  local now
  now=$(date +%s%N)
  if [ "$GUI_LAST_CLICK" = "$1 $2" ] && [ $((now - GUI_LAST_CLICK_AT)) -lt 800000000 ]; then
    sleep 0.8
  fi
  xdotool mousemove "$1" "$2" click 1
  GUI_LAST_CLICK="$1 $2"
  GUI_LAST_CLICK_AT=$(date +%s%N)
}

gui_click() {
  local xy
  xy=$(gui_xy "$1")
  # shellcheck disable=SC2086
  gui_click_at $xy
}

# The drop-down arrow at the right end of a combo or date edit.
gui_click_arrow() {
  local line x y w
  line=$(gui_line "$1") || gui_fail "nothing matches /$1/"
  x=$(echo "$line" | sed -E 's/.* x=(-?[0-9]+) .*/\1/')
  y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
  w=$(echo "$line" | sed -E 's/.* w=([0-9]+).*/\1/')
  gui_click_at $((x + w / 2 - 8)) "$y"
}

gui_click_left() {
  local line x y w
  line=$(gui_line "$1") || gui_fail "nothing matches /$1/"
  x=$(echo "$line" | sed -E 's/.* x=(-?[0-9]+) .*/\1/')
  y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
  w=$(echo "$line" | sed -E 's/.* w=([0-9]+).*/\1/')
  gui_click_at $((x - w / 2 + 8)) "$y"
}

gui_key() { xdotool key --delay 30 "$@"; }

# From the billing workspace (the host started), the load lists in the states whose boxes are
# named (cbFaturados, cbAutorizados, ...) found, all ticked and handed to "&eDoc"; the boxes that
# come before the eDoc workspace are closed by OK; returns with the workspace active.
gui_edoc_from_billing() {
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  local box
  for box in "$@"; do gui_click "^widget .* name=$box "; done
  gui_click '^widget .* name=B_Localiza '
  gui_wait '^grid name=cxGrid1DBTableView1 rows=[1-9][0-9]* checked=0 ' 30
  gui_click '^widget .* name=b_SelecionarTodos '
  gui_wait '^grid name=cxGrid1DBTableView1 rows=([1-9][0-9]*) checked=\1 '
  gui_click '^widget .* name=b_eDoc '
  gui_edoc_wait
}

# Esc closes the eDoc workspace, back on billing Sair ends the host, which must end well.
gui_edoc_leave_billing() {
  gui_wait '^window class=TF_eDoc .*active=1' 10
  gui_key Escape
  gui_gone '^window class=TF_eDoc '
  gui_wait '^window class=TF_Faturamento .*active=1'
  gui_click '^widget .* name=B_Sair window=F_Faturamento '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
}

# Waits (S seconds for each window, default 20) for the eDoc workspace to have the focus, closing
# by OK the boxes that come before it.
gui_edoc_wait() {
  local i
  for i in 1 2 3 4 5; do
    if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then break; fi
    gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' "${1:-20}"
    if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
      gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
      gui_gone '^window class=QMessageBox .*active=1' 10 || true
    fi
  done
  gui_wait '^window class=TF_eDoc .*active=1' 10
}

gui_answer() {
  gui_wait '^window class=QMessageBox .*active=1' 20
  gui_click "^widget class=QPushButton .* window=QMessageBox text=$1 "
  gui_gone '^window class=QMessageBox ' 20
}

gui_type() {
  # A field on a page just brought forward shows in the picture a moment after the click.
  gui_wait "^widget .* name=$1 window=$2 " 10
  gui_click "^widget .* name=$1 window=$2 "
  gui_wait "^focus .* name=$1 " 10
  gui_key ctrl+a BackSpace
  xdotool type --delay 30 "$3"
}

gui_return_field() {
  gui_type "$1" F_DevolucaoDigitacaoPedido "$2"
  gui_key Tab
  # The Tab's outcome: the focus off the field, on the next one or on a box its check shows; a
  # box is looked at once it has the keyboard (a picture can show it before that).
  local deadline=$((SECONDS + 10))
  until gui_line "^focus .* window=(F_DevolucaoDigitacaoPedido|QMessageBox)" | grep -qv " name=$1 "; do
    [ $SECONDS -lt $deadline ] || gui_fail "the focus stayed on $1"
    sleep 0.1
  done
  if gui_line '^window class=QMessageBox ' >/dev/null; then
    gui_wait '^window class=QMessageBox .*active=1' 10
  fi
  # The client of another order of today: Yes goes on.
  if gui_line '^window class=QMessageBox .*title=Confirma.*active=1' >/dev/null; then
    gui_answer '&(Yes|Sim)'
  fi
  gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "the entry refused $1 = $2"
  gui_wait "^focus .* window=F_DevolucaoDigitacaoPedido" 10
}

gui_return_wizard() {
  gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 30
  gui_settle
  [ "${1:-Devolução}" = Devolução ] || gui_click_left "^widget .* window=F_DevolucaoMercadoria text=$1 "
  [ "${2:-Parcial}" = Parcial ] || gui_click_left "^widget .* window=F_DevolucaoMercadoria text=$2 "
  gui_click '^widget .* name=B_Assistente '
  gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 30
  gui_wait '^focus .* name=CurrencyEdit1 ' 20
  gui_key 7 1 Return
  gui_wait '^widget .* name=Label16 .*text=Avaria_no_transporte ' 20
  gui_click '^widget .* name=Avancar6 '
  gui_wait '^widget .* name=B_GerarPedido ' 20
}

# On "Instruções" of a return's one title: the row added, "Detalhes Instrução" accepted by
# "&OK", "&Confirmar" and its box "Operação confirmada !" closed.
gui_return_instruction_confirmed() {
  gui_click "^cell grid=DBGrid1 row=0 col=0 "
  gui_click '^widget .* name=b_adiciona .* enabled=1'
  gui_wait '^window class=TF_Instrucao_Titulo_Detalhe .*title=Detalhes_Instru.*active=1' 20
  gui_click '^widget .* name=B_OK window=F_Instrucao_Titulo_Detalhe '
  gui_gone '^window class=TF_Instrucao_Titulo_Detalhe ' 20
  gui_wait '^grid name=DBGrid2 rows=1 ' 10
  gui_click '^widget .* name=b_confirmar .* enabled=1'
  gui_wait '^message text=Operação_confirmada_!' 20
  gui_wait '^window class=QMessageBox .*active=1' 10
  gui_ok_box
}

gui_return_update() {
  gui_click '^widget .* name=B_GerarPedido '
  gui_wait '^window class=QMessageBox .*title=Confirma.*active=1' 20
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
  gui_wait '^window class=QMessageBox .*title=Informa.*active=1' 20
  gui_answer '&?OK'
  gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
}

gui_return_rebilling_order() {
  gui_click '^widget .* name=b_Pedido '
  gui_wait '^window class=TF_DevolucaoDigitacaoPedido .*active=1' 30
  gui_wait "^widget .* name=DBEdit7 window=F_DevolucaoDigitacaoPedido " 20
  gui_return_field DBEdit7 1
  gui_return_field DBEdit1 2101
  gui_return_field DBEdit4 1001
  gui_return_field DBEdit3 1
  gui_return_field DBEdit5 720
  gui_return_field DBEdit6 28D
  gui_return_field DBEdit11 1
  gui_click '^widget .* name=b_adiciona window=F_DevolucaoDigitacaoPedido '
  # Saving the header asks once more about the client's other order of today.
  gui_wait '^(focus class=TDBGrid name=DBGrid1 |window class=QMessageBox .*active=1)' 20
  if gui_line '^window class=QMessageBox .*title=Confirma.*active=1' >/dev/null; then
    gui_answer '&(Yes|Sim)'
  fi
  gui_wait '^focus class=TDBGrid name=DBGrid1 ' 20
  gui_key Tab Tab
  xdotool type --delay 40 '24,90'
  gui_key Return Down
  gui_click '^widget .* name=B_Grava window=F_DevolucaoDigitacaoPedido '
  gui_gone '^window class=TF_DevolucaoDigitacaoPedido ' 20
  gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "saving the order asked about a zero price: the typed price did not reach the item"
  gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
}

gui_order_detail() {
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  gui_click '^widget .* name=edtPedidoExpedicao '
  gui_wait '^focus class=TEdit name=edtPedidoExpedicao ' 10
  local digits
  digits=$(sed 's/./& /g' <<<"$1")
  # shellcheck disable=SC2086  # one key a digit
  gui_key $digits Return
  gui_wait '^grid name=viewPedidoExpedicao rows=1 ' 20
  gui_click '^widget .* name=btnEditarPedido '
  gui_wait '^window class=TF_DigitacaoPedidoDetalhe .*active=1' 30
  gui_settle 30  # the detail has loaded its pages
}

gui_order_item_editor() {
  gui_click '^widget .* name=B_Altera window=F_DigitacaoPedidoDetalhe '
  gui_wait '^window class=TF_DigitacaoPedidoDetalheProduto ' 30
  # The editor may warn about the demo item's data on opening: its box is closed by OK.
  gui_settle 30
  if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
    gui_answer '&?(OK|Ok)'
  fi
  gui_wait '^window class=TF_DigitacaoPedidoDetalheProduto .*active=1' 20
}

# From the order item editor: Esc closes it and then the order detail (No to keeping changes),
# "Sair" the billing workspace, and the program ends well.
gui_order_detail_sai() {
  gui_key Escape
  gui_no_until_gone TF_DigitacaoPedidoDetalheProduto
  gui_gone '^window class=TF_DigitacaoPedidoDetalheProduto ' 20
  gui_wait '^window class=TF_DigitacaoPedidoDetalhe .*active=1' 20
  gui_key Escape
  gui_no_until_gone TF_DigitacaoPedidoDetalhe
  gui_gone '^window class=TF_DigitacaoPedidoDetalhe ' 20
  gui_wait '^window class=TF_Faturamento .*active=1' 20
  gui_click '^widget .* name=B_Sair window=F_Faturamento '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
}

gui_no_until_gone() {
  local deadline=$((SECONDS + 20))
  while [ $SECONDS -lt $deadline ]; do
    if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
      gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
      return 0
    fi
    gui_line "^window class=$1 " >/dev/null 2>&1 || return 0
    sleep 0.1
  done
}

gui_close_window() {
  local title ids id
  title=$(gui_line "$1" | sed -E 's/.* title=([^ ]*).*/\1/' | tr '_' ' ')
  ids=$(xdotool search --onlyvisible --name "^${title}\$")
  [ -n "$ids" ] || gui_fail "no X window named '$title'"
  # Each request is handled by the X server before the tool leaves, so one is enough: the case's
  # next wait fails if the window does not close.
  for id in $ids; do "$GUI_WM_CLOSE" "$id" || gui_fail "the close request to window $id failed"; done
}

gui_fits() {
  local line
  line=$(gui_line "^window class=$1 ") || gui_fail "no window of class $1"
  value() { echo "$line" | sed -E "s/.* $1=(-?[0-9]+).*/\\1/"; }
  [ "$(value minw)" -le 1366 ] && [ "$(value minh)" -le 768 ] || gui_fail "$1 needs at least $(value minw) x $(value minh)"
  [ "$(value left)" -ge 0 ] && [ "$(value top)" -ge 0 ] && [ "$(value right)" -le 1366 ] && [ "$(value bottom)" -le 768 ] \
    || gui_fail "$1 is off screen: $line"
}

gui_whole() {
  local line
  ! line=$(gui_line "^cut window=$1 ") || gui_fail "$1 shows a text cut: $line"
}

gui_detail_7005() {
  if [ -z "${GUI_DEMO_READY:-}" ]; then
    gui_demo
    # Only the hand-loaded pending load list is listed.
    gui_sql "DELETE FROM \"NOVRA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO = 7001;"
  fi
  gui_host
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  gui_wait '^grid name=cxGrid1DBTableView1 rows=1 ' 30
  gui_settle
  local hx hy
  read -r hx hy < <(gui_xy '^header grid=cxGrid1DBTableView1 col=1 ')
  xdotool mousemove "$hx" $((hy + 24)) click --repeat 2 --delay 60 1
  gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 30
  gui_wait '^cell grid=grdFamiliaGrupoDBTableView1 row=2 ' 30
}

gui_cell_xy() { gui_xy "^cell grid=$1 row=$2 col=$3 "; }

gui_sync() {
  local before deadline=$((SECONDS + ${1:-30}))
  before=$(gui_line '^input keys=' | sed -E 's/.*keys=([0-9]+).*/\1/') || gui_fail "the probe counts no keys"
  xdotool key shift
  while [ $SECONDS -lt $deadline ]; do
    [ "$(gui_line '^input keys=' | sed -E 's/.*keys=([0-9]+).*/\1/')" -gt "$before" ] 2>/dev/null && return 0
    if [ -n "$GUI_HOST_PID" ] && ! kill -0 "$GUI_HOST_PID" 2>/dev/null; then
      gui_fail "host ended while its input was handled"
    fi
    sleep 0.1
  done
  gui_fail "the program did not handle its input"
}

gui_all_selected() {
  local rows picked deadline=$((SECONDS + ${2:-15}))
  while [ $SECONDS -lt $deadline ]; do
    rows=$(gui_line "^grid name=$1 " | sed -E 's/.* rows=([0-9]+) .*/\1/') || true
    picked=$(gui_line "^selected grid=$1 " | sed -E 's/.* rows=([0-9]+).*/\1/') || true
    [ -n "$rows" ] && [ "$rows" != 0 ] && [ "$rows" = "$picked" ] && return 0
    sleep 0.1
  done
  gui_fail "not every row of $1 was picked"
}

gui_edoc_idle() {
  gui_wait '^widget .* name=btnEnvia window=F_eDoc .* enabled=1( |$)' "${1:-60}"
  gui_settle "${1:-60}"
}

# Waits until the program is idle: no wait cursor and two pictures in a row alike, the second one
# written after the first (a program busy in one piece of work writes none, and its last picture
# would look settled).
gui_settle() {
  local deadline=$((SECONDS + ${1:-15})) last= last_at=
  while [ $SECONDS -lt $deadline ]; do
    local now at
    at=$(stat -c %y "$GUI_PROBE" 2>/dev/null || true)
    now=$(cat "$GUI_PROBE" 2>/dev/null || true)
    if [ -n "$now" ] && [ "$now" = "$last" ] && [ "$at" != "$last_at" ] && grep -q '^cursor -1$' <<<"$now"; then
      return 0
    fi
    last=$now
    last_at=$at
    sleep 0.25
  done
  gui_fail "the program did not settle"
}

# ---- several hosts at once ----
gui_station() {
  if [ -n "$GUI_STATION" ]; then
    GUI_ST_HOST[$GUI_STATION]=$GUI_HOST_PID
    GUI_ST_XVFB[$GUI_STATION]=$GUI_XVFB_PID
    GUI_ST_DISPLAY[$GUI_STATION]=${DISPLAY:-}
    GUI_ST_PROBE[$GUI_STATION]=$GUI_PROBE
  elif [ -n "$GUI_HOST_PID" ]; then
    gui_fail "gui_station comes before the first host starts"
  fi
  GUI_STATION=$1
  if [ -n "${GUI_ST_PROBE[$1]+set}" ]; then
    GUI_HOST_PID=${GUI_ST_HOST[$1]}
    GUI_XVFB_PID=${GUI_ST_XVFB[$1]}
    GUI_PROBE=${GUI_ST_PROBE[$1]}
    if [ -n "${GUI_ST_DISPLAY[$1]}" ]; then export DISPLAY=${GUI_ST_DISPLAY[$1]}; else unset DISPLAY; fi
    # Its pids are held as the driven host's now; the table keeps the others'.
    GUI_ST_HOST[$1]=
    GUI_ST_XVFB[$1]=
  else
    GUI_HOST_PID=
    GUI_XVFB_PID=
    GUI_PROBE=$GUI_DIR/probe-$1.txt
    unset DISPLAY
  fi
  GUI_LAST_CLICK=
}

gui_release() {
  local re=$1 name back=$GUI_STATION xy pids=() targets=()
  shift
  # Each pointer on its widget first, then every click at once.
  for name in "$@"; do
    gui_station "$name"
    xy=$(gui_xy "$re")
    # shellcheck disable=SC2086
    xdotool mousemove $xy
    targets+=("$DISPLAY")
  done
  gui_station "$back"
  for name in "${targets[@]}"; do
    DISPLAY=$name xdotool click 1 &
    pids+=($!)
  done
  wait "${pids[@]}"
}

# ---- the billing clerk's road, for the cases that walk it ----
GUI_WS=cxGrid1DBTableView1  # billing's load-list grid

gui_billing_ready() { gui_wait '^window class=TF_Faturamento .*active=1' 20; }
# The row of grid $1 whose column $2 reads $3 (a regex; among the rows the probe shows).
gui_row_of() { gui_line "^cell grid=$1 row=[0-9]+ col=$2 text=$3 " | sed -E 's/.* row=([0-9]+) .*/\1/'; }
gui_cell() { gui_line "^cell grid=$1 row=$2 col=$3 " | sed -E 's/.* text=([^ ]*) .*/\1/'; }
gui_click_cell() {
  # shellcheck disable=SC2046
  gui_click_at $(gui_cell_xy "$1" "$2" "$3")
}
# Billing listing the load lists of the state boxes given (each box clicked to flip it).
gui_states() {
  local box
  for box in "$@"; do gui_click "^widget .* name=$box "; done
  gui_click '^widget .* name=B_Localiza '
  gui_settle 30
}
# Ticks billing's load list $1 (one more ticked than before).
gui_tick() {
  gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=$1 " 20
  local r before
  r=$(gui_row_of $GUI_WS 1 "$1")
  before=$(gui_line "^grid name=$GUI_WS " | sed -E 's/.* checked=([0-9]+) .*/\1/')
  gui_click_cell $GUI_WS "$r" 0
  gui_wait "^grid name=$GUI_WS rows=[0-9]+ checked=$((before + 1)) " 10
}
# Yes to the question shown (the next box may follow at once).
gui_yes() {
  gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
  gui_gone '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
}
# A box with OK alone is closed, its text told (and kept in GUI_BOXES); a question fails the case.
GUI_BOXES=
gui_ok_box() {
  gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1 || return 0
  gui_wait '^message text=' 5
  local text
  text=$(gui_line '^message text=' | sed 's/^message text=//')
  gui_line '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim|No|Não) ' >/dev/null && gui_fail "unexpected question: $text"
  echo "box: $text" >&2
  GUI_BOXES="$GUI_BOXES|$text"
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
  gui_gone '^window class=QMessageBox .*active=1' 10
}
# Closes by OK the boxes that come until a probe line matches $1 (S seconds, default 60).
gui_ok_until() {
  local deadline=$((SECONDS + ${2:-60}))
  while [ $SECONDS -lt $deadline ]; do
    gui_line "$1" >/dev/null && return 0
    gui_ok_box
    sleep 0.1
  done
  gui_fail "timed out waiting for /$1/"
}

# From billing, the demo's pending load list 7005 closed in its "Detalhes Romaneio": each item's
# shipped count and weight typed on "Pedidos Sem Leitor" (the load's gross weight that of the
# truck's weighing), the seal typed, the weighing linked by F3, "Fechar Romaneio"; back on billing.
gui_close_7005() {
  local D=F_Faturamento_Detalhe_Romaneio G=grdFamiliaGrupoDBTableView1 x y r item produto conta peso before deadline
  gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=7005 " 30
  read -r x y < <(gui_cell_xy $GUI_WS "$(gui_row_of $GUI_WS 1 7005)" 1)
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1
  gui_wait "^window class=T$D .*active=1" 30
  gui_wait "^cell grid=$G row=2 " 30
  gui_settle
  gui_fits T$D
  # A number as shown, without the zeros of its decimal places.
  shown() { sed -E 's/(,[0-9]*[1-9])0+$/\1/; s/,0*$//'; }
  # Each item found by its description: a click on its count, Tab to the weight, Enter; the next
  # click leaves the row, which posts it.
  local items=("Traseiro 20 500" "Dianteiro 12 474,8" "Costela 12 240")
  GUI_BOXES=
  for item in "${items[@]}"; do
    read -r produto conta peso <<<"$item"
    r=$(gui_row_of $G 2 "${produto}_[^ ]*")
    [ -n "$r" ] || gui_fail "no item $produto on the grid"
    gui_click_cell $G "$r" 5
    gui_wait "^current grid=$G row=$r col=5 editing=0" 20
    xdotool type --delay 40 "$conta"
    gui_wait "^current grid=$G row=$r col=5 editing=1"
    gui_key Tab
    gui_wait "^current grid=$G row=$r col=6 editing=0" 20
    xdotool type --delay 40 "$peso"
    gui_wait "^current grid=$G row=$r col=6 editing=1"
    gui_key Return
    gui_wait "^current grid=$G .*editing=0" 20
    gui_settle
    gui_ok_box
    [ -z "$GUI_BOXES" ] || gui_fail "item $produto refused: $GUI_BOXES"
    gui_line '^window class=TF_Erro ' >/dev/null && gui_fail "item $produto refused: $(gui_line '^widget .* name=Memo1 ')"
  done
  for item in "${items[@]}"; do
    read -r produto conta peso <<<"$item"
    r=$(gui_row_of $G 2 "${produto}_[^ ]*")
    [ "$(gui_cell $G "$r" 5 | shown)" = "$conta" ] || gui_fail "$produto shows count $(gui_cell $G "$r" 5)"
    [ "$(gui_cell $G "$r" 6 | shown)" = "$peso" ] || gui_fail "$produto shows weight $(gui_cell $G "$r" 6)"
  done
  # The seal typed in "Lacre"; Tab on to "Pesagem", whose F3 finds the truck's weighing.
  gui_type DBEdit6 $D LAC-004515
  for _ in $(seq 12); do
    before=$(gui_line '^focus ')
    [[ "$before" == *" name=DBEdit13 "* ]] && break
    gui_key Tab
    # The next key once the focus has moved.
    deadline=$((SECONDS + 10))
    while [ "$(gui_line '^focus ')" = "$before" ]; do
      [ $SECONDS -lt $deadline ] || gui_fail "Tab left the focus on $before"
      sleep 0.1
    done
  done
  gui_wait '^focus .* name=DBEdit13 ' 10
  gui_wait "^widget .* name=DBEdit6 window=$D text=LAC-004515 " 10
  gui_key F3
  gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
  gui_wait '^grid name=.* rows=1 .*first=' 20
  gui_key Return
  gui_gone '^window class=TF_PesquisaGlobal5 ' 20
  gui_wait "^window class=T$D .*active=1" 20
  gui_wait "^widget .* name=DBEdit13 window=$D text=3001 " 10
  gui_settle
  gui_ok_box
  [ -z "$GUI_BOXES" ] || gui_fail "the weighing was refused: $GUI_BOXES"
  gui_click "^widget .* name=btnEncerrar window=$D "
  gui_yes
  gui_ok_until "^window class=T$D .*active=1" 60
  gui_settle 30
  gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "closing left a box: $(gui_line '^message text=')"
  gui_key Escape
  gui_no_until_gone T$D
  gui_gone "^window class=T$D " 20
  gui_billing_ready
}

# Billing's load list $1 ticked and "&Faturar" pressed, the client's registry consultation closed
# when it shows: returns with "Confirma ..." asked (its Yes not yet pressed).
gui_bill_ask() {
  gui_tick "$1"
  gui_click '^widget .* name=b_faturar '
  gui_wait '^(window class=QMessageBox .*active=1|modal title=Consulta_Cliente_Sefaz visible=1)' 30
  if gui_line '^modal title=Consulta_Cliente_Sefaz visible=1' >/dev/null 2>&1; then
    gui_settle 30
    gui_key Escape
    gui_gone '^modal title=Consulta_Cliente_Sefaz ' 20
  fi
  gui_wait '^window class=QMessageBox .*active=1' 30
  gui_wait '^message text=' 5
  gui_line '^message text=Confirma' >/dev/null || gui_fail "billing $1: $(gui_line '^message text=')"
  gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 10
}

# After Yes to billing load list $1: "Processamento Concluído!" closed by OK, and the list no
# longer listed as ready to bill.
gui_bill_done() {
  gui_gone '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
  gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 90
  gui_line '^message text=Processamento_Conclu' >/dev/null || gui_fail "billing $1 ended with: $(gui_line '^message text=')"
  gui_answer '&?(OK|Ok)'
  gui_billing_ready
  gui_settle 30
  [ -z "$(gui_row_of $GUI_WS 1 "$1")" ] || gui_fail "$1 is still listed as ready to bill"
}

# Bills load list $1 from the workspace: ticked, "&Faturar", Yes, and its end told.
gui_bill() {
  gui_bill_ask "$1"
  gui_yes
  gui_bill_done "$1"
}

gui_workspace() {
  [ -n "${GUI_DEMO_READY:-}" ] || gui_demo
  gui_host "$@"
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  gui_wait '^focus .* window=F_Faturamento' 10
  gui_settle
}

# gui_workspace on a demo database changed first by SQL.
gui_workspace_sql() {
  local sql=$1
  shift
  gui_demo
  gui_sql "$sql"
  GUI_DEMO_READY=1 gui_workspace "$@"
}

gui_exit() {
  local deadline=$((SECONDS + ${1:-15}))
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$GUI_HOST_PID" 2>/dev/null; then
      set +e
      wait "$GUI_HOST_PID"
      GUI_RC=$?
      set -e
      GUI_HOST_PID=
      return 0
    fi
    sleep 0.1
  done
  gui_fail "host still running after ${1:-15} s"
}

# The host's session waits for a lock another session holds (the host's write) within its bound.
gui_sql() { "${GUI_SQL:?path of gui_sql}" --settings "$GUI_DIR/novra.ini" "$1"; }

# In "Exportar XML", the note whose access key is $1 (its 44 digits) ticked: its row found by the
# key as the list shows it, in the workspace's key mask.
gui_exporta_xml_marca() {
  local k=$1 c=${1:6:14} mascara
  mascara="${k:0:2}-${k:2:4}-${c:0:2}.${c:2:3}.${c:5:3}/${c:8:4}-${c:12:2}-${k:20:2}-${k:22:3}-${k:25:9}-${k:34:9}-${k:43:1}"
  gui_wait "^cell grid=view_NotasEntrada row=[0-9]+ col=14 text=$mascara " 20
  gui_settle
  gui_click_cell view_NotasEntrada "$(gui_row_of view_NotasEntrada 14 "$mascara")" 0
  gui_wait '^grid name=view_NotasEntrada rows=[0-9]+ checked=1 ' 10
}

# The receivable titles list's host (tests/gui/gui_titulo_receber.cpp) started on the demo, its
# search run (with "Vencidos" ticked too when the second argument is "vencidos") and the title
# numbered $1 opened with "&Altera"; returns with the editor active.
gui_titulo_receber_editor() {
  GUI_HOST=$GUI_TITULO_RECEBER gui_host
  gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 30
  if [ "${2:-}" = vencidos ]; then
    gui_click_left '^widget .* name=CheckBox3 window=F_Titulo_Receber_Novo '
    gui_wait '^widget .* name=CheckBox3 window=F_Titulo_Receber_Novo .* checked=1' 10
  fi
  gui_click '^widget .* name=B_Pesquisa window=F_Titulo_Receber_Novo '
  gui_wait "^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=$1 " 20
  gui_click "^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=$1 "
  gui_click '^widget .* name=B_Altera window=F_Titulo_Receber_Novo '
  gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
  gui_wait "^widget .* name=DBEdit1 window=F_Titulo_Receber_Novo_Detalhe text=$1 " 10
}

# Esc closes the editor (No to keeping changes), "&Sair" the list, and the host ends cleanly.
gui_titulo_receber_sai() {
  gui_key Escape
  gui_no_until_gone TF_Titulo_Receber_Novo_Detalhe
  gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
  gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "gui_titulo_receber ended with status $GUI_RC"
}

# The demo company's document manager on loopback (after gui_demo), ended with the case.
gui_edoc_simulator() {
  NOVRA_EDOC_SIMULATOR=${GUI_EDOC_SIMULATOR:?path of novra_edoc_simulator} \
    "$GUI_SCRIPTS/../../scripts/edoc-simulator" start "$GUI_DIR/novra.ini" "$GUI_DIR/edoc.port" "$GUI_DIR/demo.edoc" || gui_fail "document manager did not start"
  GUI_EDOC_PID=$(cat "$GUI_DIR/edoc.port.pid")
}

# The demo's trip-monitoring provider (Pathfind) on loopback (after gui_demo, before gui_host, as
# it lets the demo's settings send the console's token to it), ended with the case.
gui_monitoramento_simulator() {
  NOVRA_MONITORAMENTO_SIMULATOR=${GUI_MONITORAMENTO_SIMULATOR:?path of novra_monitoramento_simulator} \
    "$GUI_SCRIPTS/../../scripts/monitoramento-simulator" start "$GUI_DIR/novra.ini" "$GUI_DIR/monitoramento.port" "$GUI_DIR/demo.monitoramento" \
    || gui_fail "trip-monitoring provider did not start"
  GUI_MONITORAMENTO_PID=$(cat "$GUI_DIR/monitoramento.port.pid")
}

# The demo's transport-management system on loopback (after gui_demo, before gui_host, as it lets
# the demo's settings reach it without TLS), ended with the case.
gui_tms_simulator() {
  NOVRA_TMS_SIMULATOR=${GUI_TMS_SIMULATOR:?path of novra_tms_simulator} \
    "$GUI_SCRIPTS/../../scripts/tms-simulator" start "$GUI_DIR/novra.ini" "$GUI_DIR/tms.port" "$GUI_DIR/demo.tms" \
    || gui_fail "transport-management system did not start"
  GUI_TMS_PID=$(cat "$GUI_DIR/tms.port.pid")
}

# gui_multicte_billing N: billing's "&Multi CTe" is on the demo's second company: it is chosen, the
# state boxes left on yesterday's authorised load lists, and N waited for in the list.
gui_multicte_billing() {
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  gui_click '^widget .* name=combo_empresas '
  gui_wait '^popup class=QComboBoxPrivateContainer' 10
  xdotool type --delay 30 "( 02"
  gui_key Return
  gui_gone '^popup class=QComboBoxPrivateContainer' 10
  gui_wait '^widget .* name=combo_empresas .* text=\(_02\)_Agropecu' 10
  gui_wait '^widget .* name=b_MultiCTe window=F_Faturamento ' 15
  gui_click '^widget .* name=cbPendentes '
  gui_click '^widget .* name=cbAutorizados '
  gui_click '^widget .* name=ComboPeriodo '
  gui_wait '^popup class=QComboBoxPrivateContainer' 10
  xdotool type --delay 30 "Ontem"
  gui_key Return
  gui_gone '^popup class=QComboBoxPrivateContainer' 10
  gui_wait '^widget .* name=ComboPeriodo .* text=Ontem ' 10
  gui_click '^widget .* name=B_Localiza window=F_Faturamento '
  gui_wait "^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=$1 " 30
  gui_settle
}

gui_multicte_cancel() {
  gui_click '^widget .* name=btnCancelaNFe window=F_MultiCTe '
  gui_wait '^window class=TF_MultiCTeMotivoCancelamento .*active=1' 15
  gui_type edtMotivo F_MultiCTeMotivoCancelamento "$1"
  gui_click '^widget .* name=B_Confirmar window=F_MultiCTeMotivoCancelamento '
  gui_gone '^window class=TF_MultiCTeMotivoCancelamento ' 15
  gui_wait '^widget .* name=lblSituacaoCarga window=F_MultiCTe text=Cancelada ' 30
  gui_wait '^widget .* name=btnEnviarNFe window=F_MultiCTe text=Reenvia .* enabled=1' 15
}

gui_multicte_leave() {
  gui_click '^widget .* name=B_Sair window=F_MultiCTe '
  gui_gone '^window class=TF_MultiCTe '
  gui_wait '^window class=TF_Faturamento .*active=1'
  gui_click '^widget .* name=B_Sair window=F_Faturamento '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
}

# An unattended CT-e import shows nothing: no incoming-invoice or import form, no box.
gui_multicte_no_window() {
  if grep -E '^(window class=TF_Nota_Entrada|message |modal title=)' "$GUI_PROBE" | grep -qv '^modal title=Multi_CTe '; then
    gui_fail "a window or box showed during the import"
  fi
}

# gui_romaneio_remove N ORDER...: on billing's Romaneio tab (the company's manual shipping on), load
# list N picked in its list, the named orders (SEQUENCIAL_PEDIDO) ticked and taken off it by "<<";
# returns on the tab.
gui_romaneio_remove() {
  local romaneio=$1 pedido row antes
  shift
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  gui_click '^tab bar=pgcPrincipal .* text=_?Romaneio_? '
  gui_wait '^widget .* name=ComboRomaneio .* enabled=1' 10
  gui_settle
  gui_click '^widget .* name=ComboRomaneio '
  gui_wait '^popup class=QComboBoxPrivateContainer' 10
  xdotool type --delay 30 "$romaneio"
  gui_key Return
  gui_gone '^popup class=QComboBoxPrivateContainer' 10
  gui_wait "^widget .* name=edtRomaneio .* text=$romaneio " 10
  gui_wait '^grid name=viewRomaneio rows=[1-9]' 10
  gui_settle
  antes=$(gui_line '^grid name=viewRomaneio ' | sed -E 's/.* rows=([0-9]+) .*/\1/')
  for pedido in "$@"; do
    row=$(gui_line "^cell grid=viewRomaneio row=[0-9]+ col=1 text=$pedido " | sed -E 's/.* row=([0-9]+) .*/\1/') \
      || gui_fail "order $pedido is not on load list $romaneio"
    # shellcheck disable=SC2046
    gui_click_at $(gui_cell_xy viewRomaneio "$row" 0)
  done
  gui_wait "^grid name=viewRomaneio rows=$antes checked=$# " 10
  gui_click '^widget .* name=btnRemover window=F_Faturamento '
  gui_wait "^grid name=viewRomaneio rows=$((antes - $#)) " 10
  gui_settle
}

# gui_romaneio_detail N: on the billing workspace, a double click on the row of load list N in
# its list opens "Detalhes Romaneio"; returns with the form active and its pages loaded.
gui_romaneio_detail() {
  local re="^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=$1 " xy
  gui_wait "$re" 30
  gui_settle
  xy=$(gui_xy "$re")
  # shellcheck disable=SC2086
  xdotool mousemove $xy click --repeat 2 --delay 60 1
  gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 30
  gui_settle 30
}

# gui_romaneio_tick N: on the billing workspace, load list N ticked on its row's check box.
gui_romaneio_tick() {
  local row
  row=$(gui_line "^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=$1 " | sed -E 's/.* row=([0-9]+) .*/\1/') \
    || gui_fail "load list $1 is not listed"
  # shellcheck disable=SC2046
  gui_click_at $(gui_cell_xy cxGrid1DBTableView1 "$row" 0)
  gui_wait '^grid name=cxGrid1DBTableView1 rows=[0-9]+ checked=1 ' 10
}

# gui_romaneio_menu N: on the billing workspace, load list N made current by a click on its row
# and the grid's context menu opened on it.
gui_romaneio_menu() {
  local row xy
  row=$(gui_line "^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=1 text=$1 " | sed -E 's/.* row=([0-9]+) .*/\1/') \
    || gui_fail "load list $1 is not listed"
  xy=$(gui_cell_xy cxGrid1DBTableView1 "$row" 1)
  # shellcheck disable=SC2086
  xdotool mousemove $xy click 1
  gui_wait "^current grid=cxGrid1DBTableView1 row=$row " 10
  # shellcheck disable=SC2086
  xdotool mousemove $xy click 3
  gui_wait '^popup class=TPopupMenu' 10
}

# The invoiced-notes form of a billed load list, from the billing workspace: only the billed
# load lists listed (the demo's 7003 and 7006, or $2 of them), the list's menu, its notes.
gui_notas_faturadas() {
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  gui_click '^widget .* name=cbPendentes '
  gui_click '^widget .* name=cbFaturados '
  gui_wait "^grid name=cxGrid1DBTableView1 rows=${2:-2} " 30
  gui_settle
  gui_romaneio_menu "$1"
  gui_key Down Return
  gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
}

# A fresh demo's load list $1 billed from the workspace's "Aptos a Faturar" (its notes generated,
# not yet printed, so they may still be changed), the host ended; then manual billing set and the
# clerk given the right to change outgoing notes, for a host started next.
gui_bill_for_editing() {
  gui_demo
  gui_edoc_simulator
  GUI_DEMO_READY=1 gui_workspace
  gui_states cbPendentes cbAptosFaturar
  gui_bill "$1"
  gui_click '^widget .* name=B_Sair window=F_Faturamento '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "the billing host ended with status $GUI_RC"
  gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET FORMA_FATURAMENTO = 'P', CONTROLA_FORMULARIO = 1, FATURAMENTO_MANUAL = 1;"
  gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1;"
}

# On the invoiced-notes form, the note of client $1 made current; NOTA is its number.
gui_nota_do_cliente() {
  local linha
  linha=$(gui_row_of DBGrid1 3 "$1")
  [ -n "$linha" ] || gui_fail "the load list has no note of client $1"
  NOTA=$(gui_cell DBGrid1 "$linha" 2)
  gui_click_cell DBGrid1 "$linha" 0
  gui_wait "^current grid=DBGrid1 row=$linha " 10
}

# gui_notas_faturadas_sai: on the invoiced-notes form, Esc closes it, "Sair" the billing
# workspace, and the program ends well.
gui_notas_faturadas_sai() {
  gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
  gui_key Escape
  gui_gone '^window class=TF_Nota_Faturada ' 20
  gui_wait '^window class=TF_Faturamento .*active=1' 20
  gui_click '^widget .* name=B_Sair window=F_Faturamento '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
}

# gui_nota_entrada_emitente: on a new note of "Detalhes Nota Entrada", company 1, the demo's
# supplier 8001 typed by code (its name shown) and its category 8001, each left with Tab.
gui_nota_entrada_emitente() {
  gui_type DBEdit5 F_Nota_Entrada_Detalhe_Novo '1'
  gui_key Tab
  gui_type DBEdit1 F_Nota_Entrada_Detalhe_Novo '8001'
  gui_key Tab
  gui_wait '^widget .* name=DBText1 window=F_Nota_Entrada_Detalhe_Novo .*text=Curtume_Vale_do_Tocantins_Ltda' 15
  gui_type DBEdit28 F_Nota_Entrada_Detalhe_Novo '8001'
  gui_key Tab
  # The category lays the screen out for itself (the window may widen): clicks wait for it.
  gui_settle
}

# gui_nota_entrada_chave KEY [NUMBER]: in the workspace "Notas Entrada", the note of an access key
# typed into the search by "Chave de Acesso", listed alone with its number.
gui_nota_entrada_chave() {
  gui_click '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo '
  gui_wait '^popup ' 10
  gui_key Down Return
  gui_gone '^popup ' 10
  gui_wait '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo text=Chave_de_Acesso ' 10
  gui_wait '^focus .* name=Word_Search ' 10
  xdotool type --delay 20 "$1"
  gui_key Return
  gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
  if [ -n "${2:-}" ]; then
    gui_wait "^cell grid=view_NotasEntrada row=0 col=[0-9]+ text=$2 " 20
  fi
}

# gui_nota_entrada_abre KEY [NUMBER]: the note of an access key found as gui_nota_entrada_chave
# finds it and opened in "Detalhes Nota Entrada" by a double click on its row.
gui_nota_entrada_abre() {
  gui_nota_entrada_chave "$@"
  gui_settle
  read -r x y < <(gui_cell_xy view_NotasEntrada 0 1)
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1
  gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
  gui_settle
}

# gui_nota_entrada_item_abre KEY: the incoming-invoice workspace on the demo, the note of that
# access key opened, "Modifica" on its first item: "Detalhes Item Entrada" active.
gui_nota_entrada_item_abre() {
  gui_demo
  GUI_HOST=$GUI_NOTA_ENTRADA gui_host
  gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
  gui_settle
  gui_nota_entrada_abre "$1"
  gui_wait '^grid name=view_ItensEntrada rows=[1-9]' 15
  gui_wait '^current grid=view_ItensEntrada row=0 ' 10
  gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
  gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
  gui_settle
}

# gui_nota_entrada_sai: from the incoming-invoice detail, "&Sair" (No to a question before it
# goes), "&Sair" on the workspace, and the program ends well.
gui_nota_entrada_sai() {
  gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
  gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
  gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
  gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
  gui_exit 20
  [ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
}

# gui_anexo_arquivo WINDOW PATH: in an attachment editor (form name WINDOW) whose file field has
# the focus, F3 opens the open-file dialog, PATH is typed and Return chooses it; back on the editor
# with the file's name in its field.
gui_anexo_arquivo() {
  gui_key F3
  gui_wait '^window class=QFileDialog .*active=1' 20
  gui_wait '^focus .* window=QFileDialog' 10
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  gui_key Return
  gui_gone '^window class=QFileDialog ' 20
  gui_wait "^window class=T$1 .*active=1" 10
  gui_wait "^widget .* name=edtArquivo window=$1 text=$(basename "$2" | sed 's/[.]/\\./g') " 10
}

# The print dialog open with no printer where the cases run: the job goes to file $1, then OK.
gui_imprime_em_arquivo() {
  gui_wait '^window class=TPrintSetupForm .*active=1' 20
  gui_click '^widget .* name=CK_Arquivo '
  gui_click '^widget .* name=E_Arquivo '
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
}

# A print job reaches its file after the click returns, later under load: wait for file $1 to
# grow past $2 bytes and stand still for a poll, else fail with $3.
gui_wait_file() {
  local antes=-1 agora
  for _ in $(seq 1 80); do
    agora=$(stat -c %s "$1" 2>/dev/null || echo 0)
    [ "$agora" -gt "$2" ] && [ "$agora" = "$antes" ] && return 0
    antes=$agora
    sleep 0.25
  done
  gui_fail "$3"
}

# The write-back follows the job: wait for query $1 to answer $2, else fail with $3.
gui_wait_sql() {
  for _ in $(seq 1 80); do [ "$(gui_sql "$1")" = "$2" ] && return 0; sleep 0.25; done
  gui_fail "$3 (answer: $(gui_sql "$1"))"
}

# gui_billed_tick N: billing's billed load lists listed (the pending box off, the billed one on),
# N ticked alone.
gui_billed_tick() {
  gui_click '^widget .* name=cbPendentes '
  gui_click '^widget .* name=cbFaturados '
  gui_click '^widget .* name=B_Localiza '
  gui_wait '^grid name=cxGrid1DBTableView1 rows=2 checked=0 ' 30
  gui_settle
  gui_romaneio_tick "$1"
}

# gui_distribuir N: on billing, load list N of the listed ones made current, "Dis&tribuir" pressed.
gui_distribuir() {
  gui_wait '^window class=TF_Faturamento .*active=1' 30
  gui_wait "^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=$1 " 30
  gui_settle
  gui_click "^cell grid=cxGrid1DBTableView1 row=[0-9]+ col=[0-9]+ text=$1 "
  gui_settle
  gui_wait '^widget .* name=b_distribuir ' 20
  gui_click '^widget .* name=b_distribuir '
}

# gui_distribuir_conjunta N: a meat trader's load list N pooled ("C") by the invoice-generation
# screen's "Distribuir" (Ctrl+D on its grids), which "Dis&tribuir" opens while the company's
# distribution parameter is empty; Esc and Yes leave it, back on billing.
gui_distribuir_conjunta() {
  gui_distribuir "$1"
  gui_wait '^window class=TF_Gera_Nota_Saida .*active=1' 30
  gui_settle
  gui_click '^widget .* name=DBGrid1 window=F_Gera_Nota_Saida '
  gui_key ctrl+d
  gui_sync
  gui_settle
  [ "$(gui_sql "SELECT DISTRIBUIR FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = $1;")" = C ] || gui_fail "\"Distribuir\" did not pool load list $1"
  gui_wait '^window class=TF_Gera_Nota_Saida .*active=1' 20
  gui_key Escape
  gui_answer '&(Yes|Sim)'
  gui_gone '^window class=TF_Gera_Nota_Saida ' 20
  gui_wait '^window class=TF_Faturamento .*active=1' 20
}

# gui_return_instruction_left: "Instruções" of a return on its one title, the row added and
# confirmed (gui_return_instruction_confirmed), "&Sair", back on the wizard.
gui_return_instruction_left() {
  gui_return_instruction_confirmed
  gui_click '^widget .* name=B_Sair window=F_Instrucao_Titulo '
  gui_gone '^window class=TF_Instrucao_Titulo ' 20
  gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 20
}

# gui_return_instructions_after_update TITLE TEXT: on the wizard after the returned order's update,
# "&Avançar >" to the instruction page and its "&Instrução": "Instruções" lists TITLE alone and
# proposes the kind's instruction, shown as TEXT.
gui_return_instructions_after_update() {
  gui_click '^widget .* name=SpeedButton2 '
  gui_wait '^widget .* name=B_Instrucao .*enabled=1' 20
  gui_click '^widget .* name=B_Instrucao '
  gui_wait '^window class=TF_Instrucao_Titulo .*active=1' 30
  gui_wait "^grid name=DBGrid1 rows=1 .*first=$1" 20
  gui_wait "^widget .* name=Lb_Instrucao .*text=$2 " 20
}

# gui_return_by_instructions TITLE: on the return screen just started, a return by "Instruções":
# the wizard's "&Instrução" lists TITLE alone, code 1 typed shows "Conceder abatimento", the row
# added and confirmed, "&Sair", and "&Concluir" ends the wizard.
gui_return_by_instructions() {
  gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 30
  gui_settle
  gui_click_left '^widget .* window=F_DevolucaoMercadoria text=Instruções '
  gui_click '^widget .* name=B_Assistente '
  gui_wait '^window class=TF_DevolucaoMercadoriaAssistente .*active=1' 30
  gui_fits TF_DevolucaoMercadoriaAssistente
  gui_click '^widget .* name=B_Instrucao5 '
  gui_wait '^window class=TF_Instrucao_Titulo .*active=1' 30
  gui_wait "^grid name=DBGrid1 rows=1 .*first=$1" 20
  gui_type Edit_Instrucao F_Instrucao_Titulo 1
  gui_key Tab
  gui_wait '^widget .* name=Lb_Instrucao .*text=Conceder_abatimento ' 20
  gui_return_instruction_left
  gui_click '^widget .* name=Avancar5 .* enabled=1'
}

# The wizard concluded, the return screen closed from its title bar and the host ended.
gui_return_screen_closed() {
  gui_gone '^window class=TF_DevolucaoMercadoriaAssistente ' 20
  gui_wait '^window .* name=F_DevolucaoMercadoria .*active=1' 20
  kill -0 "$GUI_HOST_PID" || gui_fail "host died"
  gui_close_window '^window .* name=F_DevolucaoMercadoria '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "the return screen ended with status $GUI_RC"
}

# The import form of the project's nfe400_frigorifico.xml (tests/gui/gui_importacao_xml) made
# ready to save: the entry date $1 (DDMMYYYY) typed, the category 8301 filling the grid from the
# demo's learned mappings, and the third code given its material by F3 and the search.
gui_import_nfe400_ready() {
  local g=cxGrid1DBBandedTableView1 w=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo r
  gui_wait "^window class=T$w .*active=1" 30
  gui_type edt_Data "$w" "$1"
  # The date edit's mask: the digits typed alone stand between its separators.
  gui_wait "^widget .* name=edt_Data window=$w text=${1:0:2}/${1:2:2}/${1:4:4} " 10
  gui_type edt_CategoriaEntrada "$w" 8301
  gui_key Tab
  gui_wait "^cell grid=$g row=[0-9]+ col=0 text=000123 " 20
  gui_wait "^cell grid=$g row=[0-9]+ col=0 text=000789 " 20
  r=$(gui_row_of $g 0 000789)
  # shellcheck disable=SC2046
  gui_click_at $(gui_cell_xy $g "$r" 7)
  gui_wait "^current grid=$g row=$r col=7 editing=0"
  xdotool type --delay 40 1
  gui_wait "^current grid=$g row=$r col=7 editing=1"
  gui_key F3
  gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
  xdotool type --delay 40 Charque
  gui_key Return
  gui_gone '^window class=TF_PesquisaGlobal5 ' 20
  gui_wait "^window class=T$w .*active=1" 20
  r=$(gui_row_of $g 0 000789)
  gui_wait "^cell grid=$g row=$r col=7 text=13303 " 20
}

# "&Grava" of that import form: the closing's warnings on the demo's supplier (its state) are the
# clerk's to read, each OK, up to the box reporting document $1 imported, which OK closes.
gui_import_save() {
  gui_click "^widget .* name=B_Grava window=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo "
  for _ in $(seq 1 15); do
    gui_wait '^window class=QMessageBox .*active=1' 60
    gui_line "^message text=Documento_$1_-_" >/dev/null && break
    gui_line '^window class=QMessageBox .*title=Aviso ' >/dev/null || gui_fail "the save stopped: $(gui_line '^message text=')"
    gui_click '^widget class=QPushButton .* window=QMessageBox text=OK '
    sleep 0.5
  done
  gui_line "^message text=Documento_$1_-_Dados_Importados_com_sucesso\." >/dev/null ||
    gui_fail "the import was not reported: $(gui_line "^message text=")"
  gui_answer 'OK'
}

# The case itself.
case_file=${1:?case script}
# shellcheck source=/dev/null
source "$case_file"
echo "PASS: $(basename "$case_file" .sh)"
