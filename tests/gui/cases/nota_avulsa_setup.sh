# The host's manual-invoice screen on the forms that ask only the printer's own set-up
# (gui_nota_avulsa, its print queue a file), one after the other on the demo's stand-alone notes:
# 5101 on the Cotrivalia form (the description as stored, its title on the page and renumbered),
# then 8301 on the Fonsequis Terpelonga form (the amount in words, the company's producer line);
# each ticked, printed with the set-up confirmed and written back.
gui_demo

# imprime EXPORT NOTE QUEUE: the note ticked and printed on the form, its job in the queue's file.
imprime() {
  GUI_HOST=$GUI_NOTA_AVULSA gui_host --spool "$3" --exportacao "$1"
  gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
  gui_wait '^grid name=DBGrid1 rows=[2-9]' 30
  gui_settle
  gui_click "^cell grid=DBGrid1 row=[0-9]* col=0 text=$2 "
  gui_wait '^selected grid=DBGrid1 .*rows=1' 20
  gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
  gui_wait '^window class=TPrintSetupForm .*title=Configura.*active=1' 20
  gui_click '^widget .* name=CK_Arquivo '
  gui_click '^widget .* name=E_Arquivo '
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
  gui_click '^widget .* name=B_OK window=TPrintSetupForm'
  gui_gone '^window class=TPrintSetupForm ' 20
  gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
  [ -s "$3" ] || gui_fail "note $2 did not reach the printer on $1"
  gui_click '^widget .* name=B_Sair window=F_Nota_Avulsa '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "the screen ended with status $GUI_RC"
}

imprime ex_ImpressaoNotaAvulsaCotrivalia 5101 "$GUI_DIR/cotrivalia.prn"
grep -aq "Costela bovina resfriada" "$GUI_DIR/cotrivalia.prn" || gui_fail "the description is not as stored"
grep -aq "77-1  " "$GUI_DIR/cotrivalia.prn" || gui_fail "the title is not on the page"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;")" = I ] || gui_fail "5101 was not written back"
[ "$(gui_sql "SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211;")" = 5101-1 ] ||
  gui_fail "the note's title was not renumbered after it"

imprime ex_ImpressaoNotaAvulsaFonsequisTerpelonga 8301 "$GUI_DIR/terpelonga.prn"
grep -aq "SEISCENTOS E QUARENTA REAIS" "$GUI_DIR/terpelonga.prn" || gui_fail "the amount in words is not on the page"
grep -aq "MERCADORIA PRODUZIDA POR " "$GUI_DIR/terpelonga.prn" || gui_fail "the producer line is not on the page"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9231;")" = I ] || gui_fail "8301 was not written back"
