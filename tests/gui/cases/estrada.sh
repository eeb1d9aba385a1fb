# The billing clerk's road on a fresh demo with its document manager, by keys and clicks alone:
# 7005 is closed in "Detalhes Romaneio" (each item's shipped count and weight typed on "Pedidos
# Sem Leitor", the weighing linked by F3, the seal typed); 7002 and 7005 are billed one after the
# other and listed as billed; "Envia" on the eDoc workspace authorises their four new notes;
# "Preview" shows the DANFE of one (its number and key read from the PDF); the slips of 7005 are printed to a file from its invoiced
# notes; one note is cancelled and an unused number range voided; Esc and Sair end the host well.
# Every state is read from the screen. GUI_STEP names the step a failure's screenshot shows.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
# No desktop viewer answers for a PDF: the module's own preview shows it.
export XDG_DATA_HOME=$GUI_DIR/xdg XDG_DATA_DIRS=$GUI_DIR/xdg XDG_CONFIG_HOME=$GUI_DIR/xdg XDG_CONFIG_DIRS=$GUI_DIR/xdg
mkdir -p "$GUI_DIR/xdg"
# The host's temporary files (the DANFE it fetched among them) stay in the case's folder.
export TMPDIR=$GUI_DIR/tmp
mkdir -p "$TMPDIR"
ED=TcxGridDBTableView  # the eDoc workspace's load-list grid, named by its class

# On the eDoc workspace, its first note alone ticked.
so_a_primeira() {
  gui_click '^widget .* name=b_DesmarcarTodos window=F_eDoc '
  gui_wait "^grid name=$ED rows=4 checked=0 " 10
  gui_click_cell $ED 0 0
  gui_wait "^grid name=$ED rows=4 checked=1 " 10
}

gui_demo
gui_edoc_simulator
GUI_DEMO_READY=1 gui_workspace
gui_fits TF_Faturamento

# 1. 7005, pending, closed in its detail.
GUI_STEP=1-fechamento
gui_close_7005

# 2. 7002 and 7005 billed, one after the other, from "Aptos a Faturar".
GUI_STEP=2-faturamento
gui_states cbPendentes cbAptosFaturar
gui_wait "^grid name=$GUI_WS rows=2 " 20
for romaneio in 7002 7005; do
  gui_bill $romaneio
done
gui_states cbAptosFaturar cbFaturados
gui_fits TF_Faturamento
gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=7002 " 20
gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=7005 " 20

# 3. "eDoc" on 7002 and 7005: "Envia" authorises their four new notes.
GUI_STEP=3-envio
gui_tick 7002
gui_tick 7005
gui_wait "^grid name=$GUI_WS rows=[0-9]+ checked=2 " 10
gui_click '^widget .* name=b_eDoc '
gui_edoc_wait
gui_fits TF_eDoc
gui_wait "^grid name=$ED rows=4 " 20
for r in 0 1 2 3; do
  case "$(gui_cell $ED $r 1)" in 7002 | 7005) ;; *) gui_fail "row $r of the eDoc grid is load list $(gui_cell $ED $r 1)" ;; esac
  [ "$(gui_cell $ED $r 6)" != Autorizada ] || gui_fail "a new note is authorised before it was sent"
done
# The numbers of 7005's notes, for its slips.
notas7005=
for r in 0 1 2 3; do [ "$(gui_cell $ED $r 1)" = 7005 ] && notas7005="$notas7005 $(gui_cell $ED $r 5)"; done
[ "$(wc -w <<<"$notas7005")" = 2 ] || gui_fail "7005 has not two new notes: $notas7005"
ultimo=$(for r in 0 1 2 3; do gui_cell $ED $r 5; done | sort -n | tail -n1)
gui_click '^widget .* name=btnEnvia window=F_eDoc '
# The flow ends with the grid read again: all four authorised.
deadline=$((SECONDS + 90))
until [ "$(grep -cE "^cell grid=$ED row=[0-3] col=6 text=Autorizada " "$GUI_PROBE" 2>/dev/null)" = 4 ] && ! gui_line '^cursor (3|16)$' >/dev/null; do
  [ $SECONDS -lt $deadline ] || gui_fail "the new notes were not all authorised"
  gui_ok_box
  sleep 0.2
done
gui_settle 30
gui_wait '^window class=TF_eDoc .*active=1' 10

# 4. The DANFE of the first note in the module's preview.
GUI_STEP=4-preview
so_a_primeira
gui_click '^widget .* name=btnPreview window=F_eDoc '
gui_ok_until '^window class=TF_Preview .*active=1' 60
gui_fits TF_Preview
# The page shown is the note's DANFE: its number, series and key, read from the PDF's text.
numero=$(gui_cell $ED 0 5)
chave=$(gui_sql "SELECT CHAVE_ACESSO FROM NOVRA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = 1 AND SERIE = '1' AND NUMERO_DOCUMENTO = $numero")
danfe=$(find "$TMPDIR" -name '*.pdf' -exec pdftotext {} - \; 2>/dev/null)
grep -q "Nº $numero Série 1" <<<"$danfe" || gui_fail "the DANFE does not show note $numero: $danfe"
[ -n "$chave" ] && grep -q "$chave" <<<"$danfe" || gui_fail "the DANFE does not show the key $chave"
gui_wait '^widget .* name=B_Sair window=F_Preview ' 10
gui_click '^widget .* name=B_Sair window=F_Preview '
gui_gone '^window class=TF_Preview ' 20
gui_ok_until '^window class=TF_eDoc .*active=1' 30
gui_key Escape
gui_gone '^window class=TF_eDoc ' 20
gui_billing_ready

# 5. The slips of 7005 from its invoiced notes, printed to a file.
GUI_STEP=5-boleto
ARQUIVO=$GUI_DIR/boletos.prn
gui_states cbAutorizados
gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=7005 " 20
read -r x y < <(gui_cell_xy $GUI_WS "$(gui_row_of $GUI_WS 1 7005)" 1)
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
gui_ok_until '^window class=TF_Nota_Faturada_Detalhe_Impressao .*active=1' 60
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
gui_billing_ready

# 6. One note cancelled on the eDoc workspace.
GUI_STEP=6-cancelamento
gui_settle
checked=$(gui_line "^grid name=$GUI_WS " | sed -E 's/.* checked=([0-9]+) .*/\1/')
if [ "$checked" != 2 ]; then
  for romaneio in 7002 7005; do gui_tick $romaneio; done
fi
gui_wait "^grid name=$GUI_WS rows=[0-9]+ checked=2 " 10
gui_click '^widget .* name=b_eDoc '
gui_edoc_wait
gui_wait "^grid name=$ED rows=4 " 20
gui_settle
cancelada=$(gui_cell $ED 0 5)
so_a_primeira
gui_click '^widget .* name=btnCancela window=F_eDoc '
gui_yes
gui_wait '^window class=TF_eDocCancelamento .*active=1' 15
gui_fits TF_eDocCancelamento
gui_click '^widget .* name=MemoJustificativaCancelamento '
xdotool type --delay 20 "Cliente desistiu da compra antes da entrega"
gui_click '^widget .* name=SpeedButton3 window=F_eDocCancelamento '
gui_gone '^window class=TF_eDocCancelamento ' 30
deadline=$((SECONDS + 60))
until gui_line "^cell grid=$ED row=[0-3] col=5 text=$cancelada " >/dev/null &&
  [ "$(gui_cell $ED "$(gui_row_of $ED 5 "$cancelada")" 6)" = Cancelada ] && ! gui_line '^cursor (3|16)$' >/dev/null; do
  [ $SECONDS -lt $deadline ] || gui_fail "note $cancelada was not cancelled"
  gui_ok_box
  sleep 0.2
done
[ "$(grep -cE "^cell grid=$ED row=[0-3] col=6 text=Autorizada " "$GUI_PROBE")" = 3 ] || gui_fail "the other notes are no longer authorised"
gui_settle 30

# 7. An unused range of numbers voided.
GUI_STEP=7-inutilizacao
GUI_BOXES=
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
gui_yes
# The service's answer comes in a box.
gui_wait '^window class=QMessageBox .*active=1' 60
gui_ok_box
gui_wait "^window class=T$I .*active=1" 20
[[ "$GUI_BOXES" == *Inutilização_de_número_homologado* ]] || gui_fail "the range was not voided: $GUI_BOXES"
gui_settle 30
gui_click "^widget .* name=B_Sair window=$I "
gui_gone "^window class=T$I " 10

# 8. Esc, Sair, status 0.
GUI_STEP=8-saida
gui_edoc_leave_billing
! grep -q "commitData called with an editor" "$GUI_DIR/host.err" || gui_fail "a grid committed an editor it did not hold"
