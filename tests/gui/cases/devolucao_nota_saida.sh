# The host's return-invoice screen "Devoluções Notas Saída" on the demo's two returns of client
# 1001, printing through the Velquira plant form: both ticked with "Marcar" and printed to a file
# through the set-up dialog (both pages in it, both returns written back with their entry-note
# numbers); a second print, cancelled in the set-up dialog, prints and writes nothing; "Sair"
# closes it.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
G=DBGrid1
ARQUIVO=$GUI_DIR/devolucao.prn
marca() { gui_sql "SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM NOVRA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = $1;"; }
gui_demo
GUI_HOST=$GUI_DEVOLUCAO_NOTA_SAIDA gui_host
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 30
gui_fits 'TForm name=F_Devolucao_Nota_Saida'
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=92101 " 20
gui_wait "^cell grid=$G row=[0-9]+ col=0 text=92102 " 20
gui_settle

# 1. Both returns ticked and printed to a file.
GUI_STEP=1-imprime
for id in 92101 92102; do
  gui_click_cell "$G" "$(gui_row_of "$G" 0 "$id")" 1
  gui_click '^widget .* name=B_Marcar window=F_Devolucao_Nota_Saida '
done
gui_wait '^widget .* name=L_Marcadas window=F_Devolucao_Nota_Saida text=Marcadas:_2 ' 10
gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=CK_Arquivo '
gui_click '^widget .* name=E_Arquivo '
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_click '^widget .* name=B_OK window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 20
for _ in $(seq 1 40); do [ -s "$ARQUIVO" ] && [ "$(marca 92102)" = I/4102 ] && break; sleep 0.25; done
[ -s "$ARQUIVO" ] || gui_fail "the returns were not printed to the file"
grep -q "004101" "$ARQUIVO" || gui_fail "the file does not hold the page of entry note 4101"
grep -q "004102" "$ARQUIVO" || gui_fail "the file does not hold the page of entry note 4102"
grep -q "ACEM BOVINO RESFRIADO" "$ARQUIVO" || gui_fail "the file does not hold the returned product"
[ "$(marca 92101)" = I/4101 ] || gui_fail "return 92101 reads $(marca 92101)"
[ "$(marca 92102)" = I/4102 ] || gui_fail "return 92102 reads $(marca 92102)"

# 2. A second print cancelled in the set-up dialog: nothing printed, nothing written.
GUI_STEP=2-cancela
rm -f "$ARQUIVO"
gui_click '^widget .* name=B_Imprimir window=F_Devolucao_Nota_Saida '
gui_wait '^window class=TPrintSetupForm .*active=1' 20
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TForm name=F_Devolucao_Nota_Saida .*active=1' 20
sleep 1
[ -e "$ARQUIVO" ] && gui_fail "a cancelled set-up printed"
[ "$(marca 92101)$(marca 92102)" = "I/4101I/4102" ] || gui_fail "a cancelled set-up wrote $(marca 92101) $(marca 92102)"

# 3. "Sair" closes the screen and the program ends well.
GUI_STEP=3-sair
gui_click '^widget .* name=B_Sair window=F_Devolucao_Nota_Saida '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
