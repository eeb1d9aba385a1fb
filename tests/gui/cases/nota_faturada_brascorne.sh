# The invoiced notes of the demo's billed load list 7003 through the Brascorne export, sales on
# port LPT1: "Nota Fiscal" opens each note's job with the printer set-up (confirmed) and
# its preview (closed without printing), so nothing is written; Esc closes the form and Sair the
# workspace.
gui_demo
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_brascorne';"
# Sales (billing type 3) have no port in the demo: the installation gives them LPT1.
gui_sql "INSERT INTO NOVRA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (3, 'LPT1');"
NOTAS="SELECT SITUACAO || NOTA_SAIDA || NVL(SERIE, '-') FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9004, 9005) ORDER BY SEQUENCIAL_NOTA_SAIDA;"
ANTES=$(gui_sql "$NOTAS")
IMPRESSAS="SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA IN (9004, 9005) AND P.DATA_IMPRESSAO_NOTA IS NOT NULL;"
DATAS=$(gui_sql "$IMPRESSAS")
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
# A job per note: its set-up, then its preview.
for _ in 1 2; do
  gui_wait '^window class=TPrintSetupForm .*active=1' 20
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
  gui_gone '^window class=TPrintSetupForm ' 20
  gui_wait '^window class=TReportPreviewForm .*active=1' 30
  gui_click '^widget .* name=B_Fechar window=TReportPreviewForm'
  gui_gone '^window class=TReportPreviewForm ' 20
done
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "$NOTAS")" = "$ANTES" ] || gui_fail "a note closed unprinted was written back"
[ "$(gui_sql "$IMPRESSAS")" = "$DATAS" ] || gui_fail "an order's print date was stamped"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
