# "Conferência" of "Detalhes Nota Entrada", reached by "&Altera" of the incoming-invoice workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo's note 8140 of supplier 8140, whose payable title
# falls short of its total: "&Fechar Nota" leaves it in "V" with one warning; on the "Conferência"
# tab "&Baixar Divergências" opens "Informe uma Justificativa...", OK on the empty memo is refused
# by its box, a typed justification and OK close the note "FECHADA"; the closed note's "Protocolo"
# shows the payment protocol of its title in the preview, which Esc closes. "&Sair" leaves the
# workspace.
gui_demo
gui_edoc_simulator
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
KEY_ADVERTENCIA=17260808140555000140010010000814011000814010

GUI_STEP=procura
gui_click '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo '
gui_wait '^popup ' 10
gui_key Down Return
gui_gone '^popup ' 10
gui_wait '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo text=Chave_de_Acesso ' 10
gui_type Word_Search F_Nota_Entrada_Novo "$KEY_ADVERTENCIA"
gui_key Return
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
gui_settle

GUI_STEP=fechar
gui_click '^widget .* name=B_Altera window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_click '^widget .* name=b_conferir_nota window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Consulta_Divergencia_Detalhe_Novo .*active=1' 30
gui_key Escape
gui_gone '^window class=TF_Consulta_Divergencia_Detalhe_Novo ' 15
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 15
gui_wait '^widget .* name=DBTextSituacao window=F_Nota_Entrada_Detalhe_Novo .*text=ADVERTÊNCIAS ' 10

GUI_STEP=conferencia
gui_click '^tab bar=PageControl1 .* text=Confer.*ncia '
gui_wait '^grid name=view_Conferencia rows=1 ' 15
gui_wait '^widget .* name=b_baixar window=F_Nota_Entrada_Detalhe_Novo .*enabled=1' 10
gui_click '^widget .* name=b_baixar window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Consulta_Divergencia_Baixar .*active=1' 20
gui_wait '^window class=TF_Consulta_Divergencia_Baixar .*title=Informe_uma_Justificativa\.\.\. ' 5
gui_fits TF_Consulta_Divergencia_Baixar

GUI_STEP=vazia
gui_click '^widget .* name=SpeedButton2 window=F_Consulta_Divergencia_Baixar '
gui_wait '^message text=Justificativa_inválida_!$' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Consulta_Divergencia_Baixar .*active=1' 10
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8140;")" = V ] \
  || gui_fail "the empty justification changed the note"

GUI_STEP=justifica
gui_type Memo1 F_Consulta_Divergencia_Baixar 'Titulo parcial acordado'
gui_click '^widget .* name=SpeedButton2 window=F_Consulta_Divergencia_Baixar '
gui_gone '^window class=TF_Consulta_Divergencia_Baixar ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 15
gui_wait '^widget .* name=DBTextSituacao window=F_Nota_Entrada_Detalhe_Novo .*text=FECHADA ' 15
[ "$(gui_sql "SELECT SITUACAO || ':' || JUSTIFICATIVA_BAIXA_DIVERGEN FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8140;")" = 'F:Titulo parcial acordado' ] \
  || gui_fail "the write-off did not close the note with its justification"

GUI_STEP=protocolo
gui_wait '^widget .* name=btnProtocolo window=F_Nota_Entrada_Detalhe_Novo .*enabled=1' 10
gui_click '^widget .* name=btnProtocolo window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=(TF_Preview|QMessageBox) .*active=1' 30
gui_line '^window class=TF_Preview .*active=1' >/dev/null 2>&1 || gui_fail "the protocol was not previewed"
gui_settle
gui_key Escape
gui_gone '^window class=TF_Preview ' 15
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 15
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
