# The print operations of the incoming-invoice workspace as the host ERP starts them
# (tests/gui/gui_nota_entrada.cpp, its own toolbar buttons), on the demo's notes of supplier 8001
# and its billing method "METODO_A": "Imprime Nota" opens "Impressão", whose OK on a note without
# client gives "Cliente não cadastrado !", closed by OK with the dialog still open, then closed by
# "&Cancela" with the note unchanged; "Nota de Entrada" opens its dialog on the current note, the
# destination company typed and Enter moving on, "&Visualiza" shows the report's preview, closed by
# its "&Sair", and Esc closes the dialog; "Recibo" asks for the clerk's second login, then the
# printer dialog, whose "&Cancela" prints nothing; "&Sair" ends the program.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
gui_wait '^grid name=view_NotasEntrada rows=5 ' 20
ANTES=$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 8001 AND CODIGO_CLIENTE IS NULL AND ID_PROPRIEDADE_RURAL IS NULL;")
[ "$ANTES" -gt 0 ] || gui_fail "the demo has no note of supplier 8001 without client and property"

GUI_STEP=impressao
gui_click '^widget .* name=HostImprimeNota window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Impressao .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Impressao .*title=Impressão ' 10
gui_settle
gui_fits TF_Nota_Entrada_Impressao
# "METODO_A": the property is asked for.
gui_wait '^widget .* name=Edit_Propriedade window=F_Nota_Entrada_Impressao ' 10
gui_click '^widget .* name=B_OK window=F_Nota_Entrada_Impressao '
gui_wait '^message text=Cliente_não_cadastrado_!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Impressao .*active=1' 10
gui_click '^widget .* name=B_Cancela window=F_Nota_Entrada_Impressao '
gui_gone '^window class=TF_Nota_Entrada_Impressao ' 15
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 8001 AND CODIGO_CLIENTE IS NULL AND ID_PROPRIEDADE_RURAL IS NULL;")" = "$ANTES" ] \
  || gui_fail "cancelling the print dialog changed a note"

GUI_STEP=nota_unica
gui_click '^widget .* name=HostNotaEntradaUnica window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Rel_Nota_Entrada_Unica .*active=1' 20
gui_wait '^window class=TF_Rel_Nota_Entrada_Unica .*title=Nota_de_Entrada ' 10
gui_settle
gui_fits TF_Rel_Nota_Entrada_Unica
gui_wait '^widget .* name=EmpresaOrigemID window=F_Rel_Nota_Entrada_Unica text=1 ' 10
gui_wait '^focus .* name=EmpresaDestinoID ' 10
xdotool type --delay 20 '1'
gui_key Return
gui_gone '^focus .* name=EmpresaDestinoID ' 10
gui_wait '^widget .* name=EmpresaDestinoRazaoSocial window=F_Rel_Nota_Entrada_Unica text=[^ ]' 10
gui_click '^widget .* name=B_Visualiza window=F_Rel_Nota_Entrada_Unica '
gui_wait '^window class=TF_Preview .*active=1' 30
gui_settle
gui_click '^widget .* name=B_Sair window=F_Preview '
gui_gone '^window class=TF_Preview ' 20
gui_wait '^window class=TF_Rel_Nota_Entrada_Unica .*active=1' 20
gui_settle
gui_key Escape
gui_gone '^window class=TF_Rel_Nota_Entrada_Unica ' 15
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

GUI_STEP=recibo
gui_click '^widget .* name=HostRecibo window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Login_Confirmacao .*active=1' 20
# The logged-in clerk confirms with the password (the dialog offers that user, locked).
gui_wait '^widget .* name=Usuario window=F_Login_Confirmacao text=FATURISTA ' 10
gui_click '^widget .* name=Senha window=F_Login_Confirmacao '
gui_key ctrl+a
xdotool type --delay 30 "$(sed -n 's/^password=//p' "$GUI_DIR/novra.ini")"
gui_key Return
gui_gone '^window class=TF_Login_Confirmacao ' 30
gui_wait '^window class=TPrintSetupForm .*active=1' 30
gui_click '^widget .* name=B_Cancela window=TPrintSetupForm'
gui_gone '^window class=TPrintSetupForm ' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
