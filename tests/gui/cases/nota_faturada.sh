# The invoiced notes of the demo's billed load list 7003, opened with "Detalhes" of the load-list
# grid's menu: both notes ticked, the first previewed (the preview is closed with Esc and writes
# nothing back), the second printed to a file through the configured Masquedo layout; the form is
# closed with Esc and the workspace with Sair.
gui_demo
ARQUIVO=$GUI_DIR/nota.prn
gui_host
gui_notas_faturadas 7003
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_imprime_nota '
# First note (21541): preview.
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Preview '
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_wait '^window class=TReportPreviewForm .*active=1' 20
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
# Second note (21542): to a file.
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Preview '
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ -s "$ARQUIVO" ] || gui_fail "the note was not printed to the file"
grep -q "Pedido No. - " "$ARQUIVO" || gui_fail "the file does not hold the Masquedo page"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9005;")" = I ] || gui_fail "the printed note was not written back"
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
