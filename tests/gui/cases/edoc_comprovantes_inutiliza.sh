# The eDoc workspace opened from billing on the demo's authorised load list 7004, whose notes are
# authorised: "Comprovantes" opens "Impressão Comprovantes" with its two options, Sair closes it
# without printing; "Inutiliza" opens the NF-e number-range voiding form, whose series takes no
# letters and whose empty series is refused before anything is sent, Sair closes it; Esc
# closes the workspace.
gui_demo
gui_edoc_simulator
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Authorised load lists only (7004, 7007, 7008): the pending ones off; 7004 ticked.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbAutorizados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=3 checked=0 ' 30
gui_settle
gui_romaneio_tick 7004
gui_click '^widget .* name=b_eDoc '
for _ in 1 2 3 4 5; do
  if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then break; fi
  gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
  if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
    gui_gone '^window class=QMessageBox .*active=1' 10 || true
  fi
done
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=b_SelecionarTodos window=F_eDoc '

gui_wait '^widget .* name=btnComprovantes window=F_eDoc '
gui_click '^widget .* name=btnComprovantes window=F_eDoc '
gui_wait '^window class=TF_eDoc_Impressao_Comprovantes .*active=1' 15
gui_line '^widget .* name=cbxComprovanteEntrega ' >/dev/null || gui_fail "the delivery receipt option is missing"
gui_line '^widget .* name=cbxRelacaoCanhotos ' >/dev/null || gui_fail "the stub list option is missing"
gui_click '^widget .* name=B_Sair window=F_eDoc_Impressao_Comprovantes '
gui_gone '^window class=TF_eDoc_Impressao_Comprovantes ' 10

gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnInutiliza window=F_eDoc '
gui_wait '^window class=TF_Inutilizacao_eDoc .*active=1' 15
gui_line '^widget .* name=B_Grava window=F_Inutilizacao_eDoc ' >/dev/null || gui_fail "the voiding form has no Inutilizar button"
# Series "abc": the field takes digits only, so the series stays empty and "Inutilizar" refuses
# the range before anything is sent.
I=F_Inutilizacao_eDoc
antes=$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE")
gui_type DBEdit1 $I abc
gui_sync
gui_line "^widget .* name=DBEdit1 window=$I text=- " >/dev/null || gui_fail "the series took letters: $(gui_line "name=DBEdit1 window=$I")"
gui_type DBEdit2 $I 70930
gui_type DBEdit3 $I 70935
gui_type DBEdit4 $I "Numeracao pulada por falha do sistema"
gui_click "^widget .* name=B_Grava window=$I "
gui_yes
gui_wait '^window class=QMessageBox .*active=1' 20
gui_ok_box
[[ "$GUI_BOXES" == *O_Campo_Série_deve_ser_preenchido!* ]] || gui_fail "the empty series was not refused: $GUI_BOXES"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE")" = "$antes" ] || gui_fail "a range was stored"
gui_wait "^window class=T$I .*active=1" 10
gui_click '^widget .* name=B_Sair window=F_Inutilizacao_eDoc '
gui_no_until_gone TF_Inutilizacao_eDoc
gui_gone '^window class=TF_Inutilizacao_eDoc ' 10

gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
