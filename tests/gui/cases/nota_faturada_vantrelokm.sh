# The demo's company 6: the invoiced notes of its load list 7161 through the VantreloKM export. The
# first note, a remittance of species "NS" (category 99), finds the port of its billing type and
# opens its job behind the printer's set-up window; cancelled, nothing is printed or written. Esc
# closes the form and Sair the workspace.
gui_demo
sed -i 's/^\[connection\]$/[connection]\ndefault_company=6/' "$GUI_DIR/novra.ini"
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_vantrelokm';"
NOTAS="SELECT SITUACAO || NOTA_SAIDA || SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9161, 9162, 9163) ORDER BY SEQUENCIAL_NOTA_SAIDA;"
ANTES=$(gui_sql "$NOTAS")
IMPRESSAS="SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (8161, 8162, 8163) AND DATA_IMPRESSAO_NOTA IS NOT NULL;"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=cbAutorizados '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 ' 30
xy=$(gui_xy '^widget .* name=cxGrid1DBTableView1 ')
# shellcheck disable=SC2086
xdotool mousemove $xy click 3
gui_wait '^popup class=TPopupMenu' 10
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_settle
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
# The set-up window of the first note's job.
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "$NOTAS")" = "$ANTES" ] || gui_fail "a note was written back"
[ "$(gui_sql "$IMPRESSAS")" = 0 ] || gui_fail "an order's print date was stamped"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
