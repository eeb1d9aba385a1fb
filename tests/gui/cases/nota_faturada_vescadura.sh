# The demo's company 8 (business line "AGRI", its notes handed over in the form's own list): the
# invoiced notes of its load list 7181 through the Vescadura export. A first run with the set-up
# cancelled numbers, prints and writes nothing; a second prints note 9181 to a file through the
# set-up, numbered after the company's counter, and writes back the note, the counter and the
# order's product movement; Esc closes the form and Sair the workspace.
gui_demo
sed -i 's/^\[connection\]$/[connection]\ndefault_company=8/' "$GUI_DIR/novra.ini"
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_vescadura';"
ARQUIVO=$GUI_DIR/vescadura.prn
ESTADO="SELECT (SELECT SITUACAO || NOTA_SAIDA || SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9181) || '/' || (SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 8) || '/' || (SELECT NVL(TO_CHAR(DOCUMENTO), '-') FROM NOVRA_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQ_CONTA_CORRENTE_PRODUTO = 918101) FROM DUAL;"
ANTES=$(gui_sql "$ESTADO")
PROXIMA=$(( $(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 8;") + 1 ))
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
# First run: the set-up cancelled.
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "$ESTADO")" = "$ANTES" ] || gui_fail "a cancelled set-up numbered or wrote something"
[ ! -e "$ARQUIVO" ] || gui_fail "a cancelled set-up printed"
# Second run: to the file.
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ -s "$ARQUIVO" ] || gui_fail "the note was not printed to the file"
grep -aq "Nr. Pedido: 6181" "$ARQUIVO" || gui_fail "the file does not hold the Vescadura page"
grep -aq "DEVOLUCAO DE EMBALAGEM VAZIA" "$ARQUIVO" || gui_fail "the file does not hold the packaging declaration"
[ "$(gui_sql "$ESTADO")" = "I${PROXIMA}1/$PROXIMA/$PROXIMA" ] || gui_fail "the note, counter and movement were not written back as $PROXIMA: $(gui_sql "$ESTADO")"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
