# "&Fechar Nota" and "&Reabrir Nota" of "Detalhes Nota Entrada", reached by "&Altera" of the
# incoming-invoice workspace (tests/gui/gui_nota_entrada.cpp) on the demo's notes of supplier 8140,
# found by their keys: note 8140, whose payable title falls short of its total, is closed with one
# warning: "Detalhes Divergências" lists it, is closed by Esc, and the header shows "ADVERTÊNCIAS";
# note 8141, closed in a period whose ICMS/IPI apuration is closed, is refused reopening by its
# box, closed by OK, and stays closed. "&Sair" leaves each note and the workspace.
gui_demo
gui_edoc_simulator
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
KEY_ADVERTENCIA=17260808140555000140010010000814011000814010
KEY_FECHADA=17260808140555000140010010000814021000814020

# The search by "Chave de Acesso", in any situation and period.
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
gui_wait '^widget .* name=b_conferir_nota window=F_Nota_Entrada_Detalhe_Novo .*text=&Fechar_Nota ' 10
gui_click '^widget .* name=b_conferir_nota window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Consulta_Divergencia_Detalhe_Novo .*active=1' 30
gui_wait '^window class=TF_Consulta_Divergencia_Detalhe_Novo .*title=Detalhes_Divergências ' 5
gui_wait '^grid name=view_Conferencia rows=1 ' 10
gui_fits TF_Consulta_Divergencia_Detalhe_Novo
gui_key Escape
gui_gone '^window class=TF_Consulta_Divergencia_Detalhe_Novo ' 15
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 15
gui_wait '^widget .* name=DBTextSituacao window=F_Nota_Entrada_Detalhe_Novo .*text=ADVERTÊNCIAS ' 10
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8140;")" = V ] \
  || gui_fail "the note with one warning is not stored with warnings"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 8140 AND TIPO = 'A' AND SITUACAO = 'P';")" = 1 ] \
  || gui_fail "the warning is not stored"
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

GUI_STEP=reabrir
gui_type Word_Search F_Nota_Entrada_Novo "$KEY_FECHADA"
gui_key Return
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
gui_settle
gui_click '^widget .* name=B_Altera window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_wait '^widget .* name=b_conferir_nota window=F_Nota_Entrada_Detalhe_Novo .*text=&Reabrir_Nota ' 10
gui_click '^widget .* name=b_conferir_nota window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message text=Não_é_possível_reabrir_a_nota_porque_a_Apuração_ICMS/IPI_deste_período_já_está_fechada\._Por_favor,_reabra_a_apuração_para_prosseguir_com_a_reabertura_da_Nota!' 30
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 15
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8141;")" = F ] \
  || gui_fail "the refused reopening changed the note"
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
