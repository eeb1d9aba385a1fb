# Every window the demo's road opens fits 1366 x 768 with its frame on screen: the workspace,
# "Detalhes Romaneio" (also after each of its tabs was opened, its size unchanged), its question
# box centred on it, the orders of a load list ("Detalhe do Romaneio"), the eDoc workspace, "Impressão Comprovantes"
# and the voiding form.
centro() { gui_line "^window class=$1 " | sed -E 's/.* x=(-?[0-9]+) y=(-?[0-9]+).*/\1 \2/'; }
geometria() { gui_line "^window class=$1 " | sed -E 's/.* left=(-?[0-9]+) top=(-?[0-9]+) right=(-?[0-9]+) bottom=(-?[0-9]+).*/\1 \2 \3 \4/'; }

gui_demo
gui_edoc_simulator
# The hand-loaded pending load list 7005, beside 7001.
GUI_DEMO_READY=1 gui_workspace
gui_romaneio_detail 7005
# On opening its freight modality box shows the load list's own (1, the receiver's account).
gui_wait '^widget .* name=dblkModalidadeFrete window=F_Faturamento_Detalhe_Romaneio text=1_-_Contratação_do_Frete_por_conta_do_Destinatário_\(FOB\) '
gui_fits TF_Faturamento
gui_fits TF_Faturamento_Detalhe_Romaneio
antes=$(geometria TF_Faturamento_Detalhe_Romaneio)
for bar in PageControl1; do
  while read -r index; do
    gui_click "^tab bar=$bar index=$index "
    gui_wait "^window class=TF_Faturamento_Detalhe_Romaneio .*active=1"
    gui_settle  # the page is laid out
    [ "$(geometria TF_Faturamento_Detalhe_Romaneio)" = "$antes" ] || gui_fail "the window changed size on tab $bar/$index: $(geometria TF_Faturamento_Detalhe_Romaneio) (was $antes)"
    gui_fits TF_Faturamento_Detalhe_Romaneio
  done < <(grep -E "^tab bar=$bar " "$GUI_PROBE" | sed -E 's/.* index=([0-9]+) .*/\1/')
done
gui_click '^widget .* name=btnEncerrar '
gui_wait '^window class=QMessageBox .*active=1'
read -r bx by < <(centro QMessageBox)
read -r fx fy < <(centro TF_Faturamento_Detalhe_Romaneio)
[ $((bx - fx)) -ge -3 ] && [ $((bx - fx)) -le 3 ] && [ $((by - fy)) -ge -3 ] && [ $((by - fy)) -le 3 ] \
  || gui_fail "the question box is not centred on the form: $bx,$by against $fx,$fy"
gui_answer '&(No|Não)'
gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio ' 20
gui_wait '^window class=TF_Faturamento .*active=1'

# The orders of the ticked load list.
gui_romaneio_tick 7005
gui_click '^widget .* name=b_Pedidos '
gui_wait '^window class=TF_Faturamento_Detalhe .*active=1' 20
gui_fits TF_Faturamento_Detalhe
gui_key Escape
gui_gone '^window class=TF_Faturamento_Detalhe ' 20
gui_wait '^window class=TF_Faturamento .*active=1'

# The eDoc workspace on the billed and authorised load lists, and the forms it opens.
gui_click '^widget .* name=cbPendentes '
gui_edoc_from_billing cbFaturados cbAutorizados
gui_fits TF_eDoc
gui_click '^widget .* name=b_SelecionarTodos window=F_eDoc '
gui_click '^widget .* name=btnComprovantes window=F_eDoc '
# The note still in processing is named first.
gui_wait '^window class=(QMessageBox|TF_eDoc_Impressao_Comprovantes) .*active=1' 15
if gui_line '^window class=QMessageBox .*active=1' >/dev/null; then
  gui_fits QMessageBox
  gui_answer '&?(OK|Ok)'
fi
gui_wait '^window class=TF_eDoc_Impressao_Comprovantes .*active=1' 15
gui_fits TF_eDoc_Impressao_Comprovantes
gui_click '^widget .* name=B_Sair window=F_eDoc_Impressao_Comprovantes '
gui_gone '^window class=TF_eDoc_Impressao_Comprovantes ' 10
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnInutiliza window=F_eDoc '
gui_wait '^window class=TF_Inutilizacao_eDoc .*active=1' 15
gui_fits TF_Inutilizacao_eDoc
gui_click '^widget .* name=B_Sair window=F_Inutilizacao_eDoc '
gui_gone '^window class=TF_Inutilizacao_eDoc ' 10
gui_edoc_leave_billing
