# The invoiced notes of the demo's billed load list 7006 for a company of another business line
# than meat packing, which types its notes' volumes: "A&lterar Volumes" opens "Alterar Volumes Nota
# Fiscal Saída" over the notes, 7 volumes typed on the first note's row and "&Grava" store them,
# and the save leaves its "(Gravação) -  Nota Saída:" audit line. Esc closes the form, Sair the
# workspace.
# A line of the volumes dialog's own part of the probe (the notes' list under it has a DBGrid1 too).
volumes() { awk '/^window class=/ { dele = /^window class=TF_Nota_Faturada_Volumes / } dele' "$GUI_PROBE" | grep -E -m1 -- "$1"; }
gui_demo
# The site's configuration, which no screen of billing sets: the business line, the manual billing
# and the billing clerk's right to change notes.
gui_sql "UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1;"
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0;"
gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1;"
gui_host
gui_notas_faturadas 7006
gui_settle
gui_wait '^widget .* name=b_volumes window=F_Nota_Faturada .*enabled=1' 20
gui_click '^widget .* name=b_volumes window=F_Nota_Faturada '
gui_wait '^window class=TF_Nota_Faturada_Volumes .*title=Alterar_Volumes_Nota_Fiscal_Saída .*active=1' 20
gui_settle
volumes '^header grid=DBGrid1 col=3 caption=Volume ' >/dev/null || gui_fail "the dialog has no volume column"
nota=$(volumes '^cell grid=DBGrid1 row=0 col=1 ' | sed -E 's/.* text=([^ ]*) .*/\1/')
[ -n "$nota" ] && [ "$nota" != - ] || gui_fail "the volumes list shows no note"
# shellcheck disable=SC2046
gui_click_at $(volumes '^cell grid=DBGrid1 row=0 col=3 ' | sed -E 's/.* x=([0-9]+) y=([0-9]+).*/\1 \2/')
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

gui_notas_faturadas_sai
