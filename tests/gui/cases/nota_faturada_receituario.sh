# The demo's farm-supply store (company 2): the invoiced notes of its load list 7101, "&Receituário"
# on the printed note asks for the agronomist (the search lists the one with an open ART), issues
# the note's prescription and shows "Receituarios"; "&Imprimir" on every row prints it to a file.
# Esc closes the list and the form, Sair the workspace.
gui_demo
sed -i 's/^\[connection\]$/[connection]\ndefault_company=2/' "$GUI_DIR/novra.ini"
ARQUIVO=$GUI_DIR/receituario.prn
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
gui_click '^widget .* name=b_receituario '

# The agronomist search.
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_settle
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal '
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait '^window class=TF_Receituarios .*active=1' 30
[ "$(gui_sql "SELECT COUNT(*) || ':' || MIN(NUMERO_RECEITA) || ':' || MIN(NUMERO_ART) FROM \"NOVRA_AGR.EMISSAO_RECEITUARIO\";")" = "1:1:920260118" ] ||
  gui_fail "the prescription was not issued"

# Every row printed to a file.
gui_click '^widget .* name=B_Selecionar window=F_Receituarios '
gui_sync
gui_click '^widget .* name=B_Imprimir window=F_Receituarios '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Receituarios .*active=1' 20
[ -s "$ARQUIVO" ] || gui_fail "the prescription was not printed to the file"
grep -q "Nota Fiscal Nr. 1201" "$ARQUIVO" || gui_fail "the file does not hold the prescription page"
grep -q "Marina Costa Ribeiro" "$ARQUIVO" || gui_fail "the file does not name the agronomist"

gui_key Escape
gui_gone '^window class=TF_Receituarios ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
