# The invoiced notes of the demo's billed load list 7003 through the Quorvela export: both notes
# ticked, "Nota Fiscal" shows the print dialog first, which is cancelled: nothing printed and
# nothing written; the form is closed with Esc and the workspace with Sair.
gui_demo
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_quorvela', CALCULO_FATURAMENTO = 'METODO_C';"
ANTES=$(gui_sql "SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9004, 9005) ORDER BY SEQUENCIAL_NOTA_SAIDA;")
SEQUENCIA=$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;")
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9004, 9005) ORDER BY SEQUENCIAL_NOTA_SAIDA;")" = "$ANTES" ] || gui_fail "a note was written back"
[ "$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1;")" = "$SEQUENCIA" ] || gui_fail "a number was taken"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
