# The NFS-e tab from its caller, on the demo's two service invoices and its document manager:
# "novra_host --nfse 9201,9202" opens the eDoc workspace on the tab with both listed and ticked;
# 9202 alone ticked, "Resolve" finds it unknown to the service and brings it back to entry; both
# ticked, "Envia" posts the RPS batch (the key dialog of each RPS left) and the service
# authorises both; 9201 current, "Cancela" asks, the justification is typed and the city hall
# cancels it; Esc closes the workspace and the host ends well.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
G=DBTVNFSe
situacao() { gui_sql "SELECT SITUACAO FROM \"NOVRA_NFE.NOTA_FISCAL\" WHERE ID_NOTA_FISCAL = $1;"; }
espera_situacao() {
  local _
  for _ in $(seq 1 60); do
    [ "$(situacao "$1")" = "$2" ] && return 0
    sleep 0.5
  done
  gui_fail "note $1 is in situation $(situacao "$1"), not $2"
}
row_of() { gui_line "^cell grid=$G row=[0-9]+ col=4 text=$1 " | sed -E 's/.* row=([0-9]+) .*/\1/'; }
click_cell() {
  # shellcheck disable=SC2046
  gui_click_at $(gui_cell_xy "$G" "$1" "$2")
}

gui_demo
gui_edoc_simulator
gui_host --nfse 9201,9202
gui_edoc_wait 30
gui_fits TF_eDoc
gui_wait "^grid name=$G rows=2 checked=2 " 20
gui_wait "^cell grid=$G row=[0-9]+ col=4 text=301 " 10
gui_wait "^cell grid=$G row=[0-9]+ col=4 text=302 " 10

# 1. 9202 alone: "Resolve" asks the service by integration id and by RPS, finds neither.
GUI_STEP=1-resolve
click_cell "$(row_of 301)" 0
gui_wait "^grid name=$G rows=2 checked=1 " 10
gui_click '^widget .* name=btnResolve window=F_eDoc '
espera_situacao 9202 D
[ "$(situacao 9201)" = D ] || gui_fail "9201 changed on the resolve of 9202"
gui_wait "^grid name=$G rows=2 checked=2 " 20
sleep 1  # the flow ends (buttons enabled again) right after the last line

# 2. Both: "Envia"; each RPS answered brings the key dialog, left by "Sair"; both authorised.
GUI_STEP=2-envia
gui_wait '^widget .* name=btnEnvia window=F_eDoc ' 10
gui_click '^widget .* name=btnEnvia window=F_eDoc '
# Each dialog names the RPS its line answers: left once per RPS, both named.
vistos=
for _ in $(seq 1 120); do
  if gui_line '^window class=TF_eDocSetaChaveNFSe .*active=1' >/dev/null 2>&1; then
    rps=$(gui_line '^widget .* name=edNFSe window=F_eDocSetaChaveNFSe ' | sed -E 's/.* text=([^ ]*) .*/\1/')
    if [ -n "$rps" ] && [[ " $vistos " != *" $rps "* ]]; then
      vistos="$vistos $rps"
      gui_click '^widget .* name=B_Sair window=F_eDocSetaChaveNFSe '
    fi
  fi
  [ "$(situacao 9201)$(situacao 9202)" = AA ] && break
  sleep 0.5
done
[ "$(echo "$vistos" | tr ' ' '\n' | sort -n | xargs)" = "301 302" ] || gui_fail "the key dialogs named RPS '$vistos', not 301 and 302"
espera_situacao 9201 A
espera_situacao 9202 A
[ -n "$(gui_sql "SELECT NUMERO_PROTOCOLO FROM \"NOVRA_NFE.NOTA_FISCAL\" WHERE ID_NOTA_FISCAL = 9201;")" ] || gui_fail "9201 has no protocol"
sleep 2

# 3. 9201 current: "Cancela", Yes, the justification, OK; the city hall cancels it.
GUI_STEP=3-cancela
gui_wait '^window class=TF_eDoc .*active=1' 10
click_cell "$(row_of 301)" 4
gui_wait "^current grid=$G row=$(row_of 301) " 10
gui_click '^widget .* name=btnCancela window=F_eDoc '
gui_wait '^window class=QMessageBox .*active=1' 15
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(Yes|Sim|Sí) '
gui_gone '^window class=QMessageBox ' 10
gui_wait '^window class=TF_eDocCancelamento .*active=1' 15
gui_click '^widget .* name=MemoJustificativaCancelamento '
xdotool type --delay 20 "Servico faturado em duplicidade para o tomador"
gui_click '^widget .* name=SpeedButton3 window=F_eDocCancelamento '
gui_gone '^window class=TF_eDocCancelamento ' 15
espera_situacao 9201 C
[ "$(situacao 9202)" = A ] || gui_fail "9202 changed on the cancellation of 9201"
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO\" WHERE ID_NOTA_FISCAL = 9201;")" = 1 ] || gui_fail "no cancellation record of 9201"
sleep 2

GUI_STEP=fim
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape  # the host's call returns with the workspace closed, and the host ends
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
