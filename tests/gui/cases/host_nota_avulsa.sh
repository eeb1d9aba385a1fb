# The host's manual-invoice screen as the README opens it (novra_host --abre nota-avulsa) on a fresh
# demo: without the form named in the settings, or naming another kind of form, it is refused in
# Portuguese; with the Zelmor form named it lists the demo's stand-alone note 5101, fits
# 1366 x 768, and "Imprimir" on the ticked note reaches the form's print dialog and preview; the preview closed unprinted writes nothing,
# and the window's close button ends the host with status 0.
gui_demo
GUI_STEP=sem-formulario
gui_host --abre nota-avulsa
gui_exit 30
[ "$GUI_RC" = 1 ] || gui_fail "--abre nota-avulsa without a form ended with status $GUI_RC"
grep -q 'Informe o formulário da nota avulsa em formulario_nota_avulsa' "$(gui_host_file err)" ||
  gui_fail "no Portuguese refusal: $(cat "$(gui_host_file err)")"

# A return invoice's form takes other arguments: a name that is no stand-alone form is refused.
GUI_STEP=outro-formulario
printf '\n[host]\nformulario_nota_avulsa=ex_impressao_nota_devolucao_lodrinha\n' >>"$GUI_DIR/novra.ini"
gui_host --abre nota-avulsa
gui_exit 30
[ "$GUI_RC" = 1 ] && grep -q 'O formulário de nota avulsa "ex_impressao_nota_devolucao_lodrinha" não existe no módulo' "$(gui_host_file err)" ||
  gui_fail "a return form was taken as a stand-alone one (status $GUI_RC): $(cat "$(gui_host_file err)")"

GUI_STEP=formulario
sed -i 's/^formulario_nota_avulsa=.*/formulario_nota_avulsa=ex_impressao_nota_avulsa_zelmor/' "$GUI_DIR/novra.ini"
gui_host --abre nota-avulsa
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=[1-9]' 30
gui_fits TF_Nota_Avulsa
gui_settle
gui_click '^cell grid=DBGrid1 row=0 col=0 '
gui_wait '^selected grid=DBGrid1 .*rows=1' 20
gui_click '^widget .* name=B_Imprimir window=F_Nota_Avulsa '
gui_imprime_em_arquivo "$GUI_DIR/dialogo.prn"
gui_wait '^window class=TReportPreviewForm .*active=1' 30
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Nota_Avulsa .*active=1' 20
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221;")" = D ] ||
  gui_fail "a preview closed unprinted wrote the note back"
gui_close_window '^window class=TF_Nota_Avulsa '
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "--abre nota-avulsa ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
