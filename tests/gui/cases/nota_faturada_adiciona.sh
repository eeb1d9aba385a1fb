# Manual invoicing on the invoiced notes of the demo's billed load list 7006: "&Adiciona" opens the
# note editor on a new note of the load list (its next number of the series, situation "Gerada")
# after writing its "(Inclusão)" audit line; leaving the editor without saving adds no note. Esc
# closes the form, Sair the workspace.
gui_demo
# The site's configuration, its audit log and the billing clerk's right, which no screen of billing sets.
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0;"
gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1;"
antes=$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA;")
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 ' 30
gui_settle
gui_romaneio_menu 7006
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_settle
gui_wait '^widget .* name=b_Adiciona window=F_Nota_Faturada .*enabled=1' 20
gui_click '^widget .* name=b_Adiciona window=F_Nota_Faturada '
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20
log=$(gui_sql "SELECT FORM || '|' || ACTION || '|' || OBSERVACAO FROM NOVRA.LOG_NOVRA WHERE OBSERVACAO LIKE '(Inclusão)%';")
case "$log" in
  "F_Nota_Faturada|insert|(Inclusão) - Usuário: "*" - Data: "*) ;;
  *) gui_fail "no audit line of the new note: $log" ;;
esac
gui_settle
gui_click '^widget .* name=B_Sair window=F_Faturamento_Nota_Saida '
gui_no_until_gone TF_Faturamento_Nota_Saida
gui_gone '^window class=TF_Faturamento_Nota_Saida ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA;")" = "$antes" ] || gui_fail "leaving the editor added a note"

gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
