# The billing clerk's road on a fresh demo with its document manager, by keys and clicks alone:
# 7005 is closed in "Detalhes Romaneio" (each item's shipped count and weight typed on "Pedidos
# Sem Leitor", the weighing linked by F3, the seal typed); 7002 and 7005 are billed one after the
# other and listed as billed; "Envia" on the eDoc workspace authorises their four new notes;
# "Preview" shows the DANFE of one; the slips of 7005 are printed to a file from its invoiced
# notes; one note is cancelled and an unused number range voided; Esc and Sair end the host well.
# Every state is read from the screen. GUI_STEP names the step a failure's screenshot shows.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
# No desktop viewer answers for a PDF: the module's own preview shows it.
export XDG_DATA_HOME=$GUI_DIR/xdg XDG_DATA_DIRS=$GUI_DIR/xdg XDG_CONFIG_HOME=$GUI_DIR/xdg XDG_CONFIG_DIRS=$GUI_DIR/xdg
mkdir -p "$GUI_DIR/xdg"
WS=cxGrid1DBTableView1
ED=TcxGridDBTableView  # the eDoc workspace's load-list grid, named by its class

calmo() { gui_settle "${1:-15}"; }
# On the eDoc workspace, its first note alone ticked.
so_a_primeira() {
  gui_click '^widget .* name=b_DesmarcarTodos window=F_eDoc '
  gui_wait "^grid name=$ED rows=4 checked=0 " 10
  click_cell $ED 0 0
  gui_wait "^grid name=$ED rows=4 checked=1 " 10
}
# Yes to the question shown (the next box may follow at once).
sim() {
  gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
  gui_gone '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
}
gui_workspace_ready() { gui_wait '^window class=TF_Faturamento .*active=1' 20; }
# The row of grid $1 whose column $2 reads $3 (among the rows the probe shows).
row_of() { gui_line "^cell grid=$1 row=[0-9]+ col=$2 text=$3 " | sed -E 's/.* row=([0-9]+) .*/\1/'; }
cell() { gui_line "^cell grid=$1 row=$2 col=$3 " | sed -E 's/.* text=([^ ]*) .*/\1/'; }
click_cell() {
  # shellcheck disable=SC2046
  gui_click_at $(gui_cell_xy "$1" "$2" "$3")
}
# The workspace listing the load lists of the state boxes given (each box clicked to flip it).
lista() {
  local box
  for box in "$@"; do gui_click "^widget .* name=$box "; done
  gui_click '^widget .* name=B_Localiza '
  calmo 30
}
# Ticks the workspace's load list $1 (one more ticked than before).
marca() {
  gui_wait "^cell grid=$WS row=[0-9]+ col=1 text=$1 " 20
  local r antes
  r=$(row_of $WS 1 "$1")
  antes=$(gui_line "^grid name=$WS " | sed -E 's/.* checked=([0-9]+) .*/\1/')
  click_cell $WS "$r" 0
  gui_wait "^grid name=$WS rows=[0-9]+ checked=$((antes + 1)) " 10
}
# A box with OK alone is closed, its text told (and kept in CAIXAS); a question fails the case.
CAIXAS=
fecha_caixa() {
  gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1 || return 0
  gui_wait '^message text=' 5
  local texto
  texto=$(gui_line '^message text=' | sed 's/^message text=//')
  gui_line '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim|No|Não) ' >/dev/null && gui_fail "unexpected question: $texto"
  echo "box: $texto" >&2
  CAIXAS="$CAIXAS|$texto"
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
  gui_gone '^window class=QMessageBox .*active=1' 10
}
# Closes by OK the boxes that come until a probe line matches $1.
ok_ate() {
  local deadline=$((SECONDS + ${2:-60}))
  while [ $SECONDS -lt $deadline ]; do
    gui_line "$1" >/dev/null && return 0
    fecha_caixa
    sleep 0.1
  done
  gui_fail "timed out waiting for /$1/"
}

gui_demo
gui_edoc_simulator
GUI_DEMO_READY=1 gui_workspace
gui_fits TF_Faturamento

# 1. 7005, pending, closed in its detail.
GUI_STEP=1-fechamento
gui_wait "^cell grid=$WS row=[0-9]+ col=1 text=7005 " 30
read -r x y < <(gui_cell_xy $WS "$(row_of $WS 1 7005)" 1)
xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1
D=F_Faturamento_Detalhe_Romaneio
G=grdFamiliaGrupoDBTableView1
gui_wait "^window class=T$D .*active=1" 30
gui_wait "^cell grid=$G row=2 " 30
calmo
gui_fits T$D
# A number as shown, without the zeros of its decimal places.
numero() { sed -E 's/(,[0-9]*[1-9])0+$/\1/; s/,0*$//'; }
# Count and weight of each item (the load's gross weight that of the truck's weighing), found by its description: a click on its count, Tab to the
# weight, Enter; the next click leaves the row, which posts it.
ITENS=("Traseiro 20 500" "Dianteiro 12 474,8" "Costela 12 240")
for item in "${ITENS[@]}"; do
  read -r produto conta peso <<<"$item"
  r=$(row_of $G 2 "${produto}_[^ ]*")
  [ -n "$r" ] || gui_fail "no item $produto on the grid"
  click_cell $G "$r" 5
  gui_wait "^current grid=$G row=$r col=5 editing=0" 20
  xdotool type --delay 40 "$conta"
  gui_wait "^current grid=$G row=$r col=5 editing=1"
  gui_key Tab
  gui_wait "^current grid=$G row=$r col=6 editing=0" 20
  xdotool type --delay 40 "$peso"
  gui_wait "^current grid=$G row=$r col=6 editing=1"
  gui_key Return
  gui_wait "^current grid=$G .*editing=0" 20
  calmo
  fecha_caixa
  [ -z "$CAIXAS" ] || gui_fail "item $produto refused: $CAIXAS"
  gui_line '^window class=TF_Erro ' >/dev/null && gui_fail "item $produto refused: $(gui_line '^widget .* name=Memo1 ')"
done
for item in "${ITENS[@]}"; do
  read -r produto conta peso <<<"$item"
  r=$(row_of $G 2 "${produto}_[^ ]*")
  [ "$(cell $G "$r" 5 | numero)" = "$conta" ] || gui_fail "$produto shows count $(cell $G "$r" 5)"
  [ "$(cell $G "$r" 6 | numero)" = "$peso" ] || gui_fail "$produto shows weight $(cell $G "$r" 6)"
done
# The seal typed in "Lacre"; Tab on to "Pesagem", whose F3 finds the truck's weighing.
gui_type DBEdit6 $D LAC-004515
for _ in $(seq 12); do
  antes=$(gui_line '^focus ')
  [[ "$antes" == *" name=DBEdit13 "* ]] && break
  gui_key Tab
  # The next key once the focus has moved.
  deadline=$((SECONDS + 10))
  while [ "$(gui_line '^focus ')" = "$antes" ]; do
    [ $SECONDS -lt $deadline ] || gui_fail "Tab left the focus on $antes"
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
calmo
fecha_caixa
[ -z "$CAIXAS" ] || gui_fail "the weighing was refused: $CAIXAS"
gui_click "^widget .* name=btnEncerrar window=$D "
sim
ok_ate "^window class=T$D .*active=1" 60
calmo 30
gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "closing left a box: $(gui_line '^message text=')"
gui_key Escape
gui_no_until_gone T$D
gui_gone "^window class=T$D " 20
gui_workspace_ready

# 2. 7002 and 7005 billed, one after the other, from "Aptos a Faturar".
GUI_STEP=2-faturamento
lista cbPendentes cbAptosFaturar
gui_wait "^grid name=$WS rows=2 " 20
for romaneio in 7002 7005; do
  marca $romaneio
  gui_click '^widget .* name=b_faturar '
  gui_wait '^(window class=QMessageBox .*active=1|modal title=Consulta_Cliente_Sefaz visible=1)' 30
  if gui_line '^modal title=Consulta_Cliente_Sefaz visible=1' >/dev/null 2>&1; then
    calmo 30
    gui_key Escape
    gui_gone '^modal title=Consulta_Cliente_Sefaz ' 20
  fi
  gui_wait '^window class=QMessageBox .*active=1' 30
  gui_wait '^message text=' 5
  gui_line '^message text=Confirma' >/dev/null || gui_fail "billing $romaneio: $(gui_line '^message text=')"
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
  gui_gone '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 30
  gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 90
  gui_line '^message text=Processamento_Conclu' >/dev/null || gui_fail "billing $romaneio ended with: $(gui_line '^message text=')"
  gui_answer '&?(OK|Ok)'
  gui_workspace_ready
  calmo 30
  [ -z "$(row_of $WS 1 $romaneio)" ] || gui_fail "$romaneio is still listed as ready to bill"
done
lista cbAptosFaturar cbFaturados
gui_fits TF_Faturamento
gui_wait "^cell grid=$WS row=[0-9]+ col=1 text=7002 " 20
gui_wait "^cell grid=$WS row=[0-9]+ col=1 text=7005 " 20

# 3. "eDoc" on 7002 and 7005: "Envia" authorises their four new notes.
GUI_STEP=3-envio
marca 7002
marca 7005
gui_wait "^grid name=$WS rows=[0-9]+ checked=2 " 10
gui_click '^widget .* name=b_eDoc '
gui_edoc_wait
gui_fits TF_eDoc
gui_wait "^grid name=$ED rows=4 " 20
for r in 0 1 2 3; do
  case "$(cell $ED $r 1)" in 7002 | 7005) ;; *) gui_fail "row $r of the eDoc grid is load list $(cell $ED $r 1)" ;; esac
  [ "$(cell $ED $r 6)" != Autorizada ] || gui_fail "a new note is authorised before it was sent"
done
# The numbers of 7005's notes, for its slips.
notas7005=
for r in 0 1 2 3; do [ "$(cell $ED $r 1)" = 7005 ] && notas7005="$notas7005 $(cell $ED $r 5)"; done
[ "$(wc -w <<<"$notas7005")" = 2 ] || gui_fail "7005 has not two new notes: $notas7005"
ultimo=$(for r in 0 1 2 3; do cell $ED $r 5; done | sort -n | tail -n1)
gui_click '^widget .* name=btnEnvia window=F_eDoc '
# The flow ends with the grid read again: all four authorised.
deadline=$((SECONDS + 90))
until [ "$(grep -cE "^cell grid=$ED row=[0-3] col=6 text=Autorizada " "$GUI_PROBE" 2>/dev/null)" = 4 ] && ! gui_line '^cursor (3|16)$' >/dev/null; do
  [ $SECONDS -lt $deadline ] || gui_fail "the new notes were not all authorised"
  fecha_caixa
  sleep 0.2
done
calmo 30
gui_wait '^window class=TF_eDoc .*active=1' 10

# 4. The DANFE of the first note in the module's preview.
GUI_STEP=4-preview
so_a_primeira
gui_click '^widget .* name=btnPreview window=F_eDoc '
ok_ate '^window class=TF_Preview .*active=1' 60
gui_fits TF_Preview
gui_wait '^widget .* name=B_Sair window=F_Preview ' 10
gui_click '^widget .* name=B_Sair window=F_Preview '
gui_gone '^window class=TF_Preview ' 20
ok_ate '^window class=TF_eDoc .*active=1' 30
gui_key Escape
gui_gone '^window class=TF_eDoc ' 20
gui_workspace_ready

# 5. The slips of 7005 from its invoiced notes, printed to a file.
GUI_STEP=5-boleto
ARQUIVO=$GUI_DIR/boletos.prn
lista cbAutorizados
gui_wait "^cell grid=$WS row=[0-9]+ col=1 text=7005 " 20
read -r x y < <(gui_cell_xy $WS "$(row_of $WS 1 7005)" 1)
gui_click_at "$x" "$y"
xdotool mousemove "$x" "$y" click 3
gui_wait '^popup class=TPopupMenu' 10
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_fits TF_Nota_Faturada
gui_click '^widget .* name=b_imprime_boleto '
gui_wait '^window class=TF_Nota_Faturada_Detalhe_Impressao .*active=1' 20
gui_fits TF_Nota_Faturada_Detalhe_Impressao
for campo in boleto_1 boleto_2; do
  gui_click "^widget .* name=$campo "
  xdotool key ctrl+a
  xdotool type --delay 20 5001
done
gui_click '^widget .* name=b_imprime '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
ok_ate '^window class=TF_Nota_Faturada_Detalhe_Impressao .*active=1' 60
[ -s "$ARQUIVO" ] || gui_fail "the slips were not printed to the file"
for nota in $notas7005; do
  grep -qa -- "$nota" "$ARQUIVO" || gui_fail "the slip of note $nota is not in the file"
done
grep -qa "PROTESTAR APOS 03 DIAS DO VENCIMENTO" "$ARQUIVO" || gui_fail "the file does not hold the slip page"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada_Detalhe_Impressao ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_workspace_ready

# 6. One note cancelled on the eDoc workspace.
GUI_STEP=6-cancelamento
calmo
checked=$(gui_line "^grid name=$WS " | sed -E 's/.* checked=([0-9]+) .*/\1/')
if [ "$checked" != 2 ]; then
  for romaneio in 7002 7005; do marca $romaneio; done
fi
gui_wait "^grid name=$WS rows=[0-9]+ checked=2 " 10
gui_click '^widget .* name=b_eDoc '
gui_edoc_wait
gui_wait "^grid name=$ED rows=4 " 20
calmo
cancelada=$(cell $ED 0 5)
so_a_primeira
gui_click '^widget .* name=btnCancela window=F_eDoc '
sim
gui_wait '^window class=TF_eDocCancelamento .*active=1' 15
gui_fits TF_eDocCancelamento
gui_click '^widget .* name=MemoJustificativaCancelamento '
xdotool type --delay 20 "Cliente desistiu da compra antes da entrega"
gui_click '^widget .* name=SpeedButton3 window=F_eDocCancelamento '
gui_gone '^window class=TF_eDocCancelamento ' 30
deadline=$((SECONDS + 60))
until gui_line "^cell grid=$ED row=[0-3] col=5 text=$cancelada " >/dev/null &&
  [ "$(cell $ED "$(row_of $ED 5 "$cancelada")" 6)" = Cancelada ] && ! gui_line '^cursor (3|16)$' >/dev/null; do
  [ $SECONDS -lt $deadline ] || gui_fail "note $cancelada was not cancelled"
  fecha_caixa
  sleep 0.2
done
[ "$(grep -cE "^cell grid=$ED row=[0-3] col=6 text=Autorizada " "$GUI_PROBE")" = 3 ] || gui_fail "the other notes are no longer authorised"
calmo 30

# 7. An unused range of numbers voided.
GUI_STEP=7-inutilizacao
CAIXAS=
I=F_Inutilizacao_eDoc
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnInutiliza window=F_eDoc '
gui_wait "^window class=T$I .*active=1" 15
gui_fits T$I
gui_type DBEdit1 $I 1
gui_type DBEdit2 $I $((ultimo + 10))
gui_type DBEdit3 $I $((ultimo + 15))
gui_type DBEdit4 $I "Numeracao pulada por falha do sistema"
gui_click "^widget .* name=B_Grava window=$I "
sim
# The service's answer comes in a box.
gui_wait '^window class=QMessageBox .*active=1' 60
fecha_caixa
gui_wait "^window class=T$I .*active=1" 20
[[ "$CAIXAS" == *Inutilização_de_número_homologado* ]] || gui_fail "the range was not voided: $CAIXAS"
calmo 30
gui_click "^widget .* name=B_Sair window=$I "
gui_gone "^window class=T$I " 10

# 8. Esc, Sair, status 0.
GUI_STEP=8-saida
gui_edoc_leave_billing
! grep -q "commitData called with an editor" "$GUI_DIR/host.err" || gui_fail "a grid committed an editor it did not hold"
