# The invoiced notes of the demo's billed load list 7006 for a company of another business line
# than meat packing, which types its notes' volumes: "A&lterar Volumes" opens "Alterar Volumes Nota
# Fiscal Saída" over the notes, 7 volumes typed on the first note's row and "&Grava" store them,
# and the save leaves its "(Gravação) -  Nota Saída:" audit line. Esc closes the form, Sair the
# workspace.
gui_demo
# The site's configuration, which no screen of billing sets: the business line, the manual billing
# and the billing clerk's right to change notes.
gui_sql "UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1;"
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0;"
gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1;"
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
gui_wait '^widget .* name=b_volumes window=F_Nota_Faturada .*enabled=1' 20
gui_click '^widget .* name=b_volumes window=F_Nota_Faturada '
gui_wait '^window class=TF_Nota_Faturada_Volumes .*title=Alterar_Volumes_Nota_Fiscal_Saída .*active=1' 20
gui_settle
gui_wait '^header grid=DBGrid1 col=3 caption=Volume ' 10
nota=$(gui_cell DBGrid1 0 1)
[ -n "$nota" ] && [ "$nota" != - ] || gui_fail "the volumes list shows no note"
gui_click_cell DBGrid1 0 3
gui_key 7 Return
gui_settle
gui_click '^widget .* name=B_Grava window=F_Nota_Faturada_Volumes '
gui_gone '^window class=TF_Nota_Faturada_Volumes ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
got=$(gui_sql "SELECT QUANTIDADE_VOLUMES FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = $nota AND SEQUENCIAL_ROMANEIO = 7006;")
[ "$got" = 7 ] || gui_fail "note $nota's volumes were not stored: $got"
log=$(gui_sql "SELECT ACTION || '|' || OBSERVACAO FROM NOVRA.LOG_NOVRA WHERE OBSERVACAO LIKE '(Gravação)%';")
case "$log" in
  "update|(Gravação) -  Nota Saída: $nota - Valor Total: "*" - Usuário: "*) ;;
  *) gui_fail "no audit line of the save: $log" ;;
esac

gui_key Escape
gui_no_until_gone TF_Nota_Faturada
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
