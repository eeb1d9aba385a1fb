# The related documents of an incoming invoice, as the clerk reaches them from the workspace
# "Notas Entrada" (tests/gui/gui_nota_entrada.cpp) on the demo's invoice 9101 of Transportes
# Cerrado (related documents of kind "NS"), found by its key: "&Altera", the tab
# "Documentos Relacionados", "Adiciona" opens "Detalhes Documentos Relacionados", the load list
# chosen through F3 in its field, "&Grava" lists one row per note left of the load list (8093 is
# cancelled) and none for the load list itself; "Exclui" asks "Confirma exclusão do registro?",
# answered Yes; a save with nothing typed is refused, its box closed by OK; Esc closes the editor.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=chave
gui_click '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo '
gui_wait '^popup ' 10
gui_key Down Return
gui_gone '^popup ' 10
gui_wait '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo text=Chave_de_Acesso ' 10
gui_wait '^focus .* name=Word_Search ' 10
xdotool type --delay 20 '17261007111222000120550010000091011202610150'
gui_key Return
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
gui_wait '^cell grid=view_NotasEntrada row=0 col=[0-9]+ text=9101 ' 20

GUI_STEP=aba
gui_click '^widget .* name=B_Altera window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_click '^tab bar=PageControl1 .*text=Documentos_Relacionados '
gui_wait '^grid name=view_DocRelacionados rows=0 ' 20
gui_settle

# "Adiciona": the note is saved first, then the editor on a new row of the tab "Nota Saída" only.
GUI_STEP=adiciona
gui_click '^widget .* name=b_addDocumentosRelacionados window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo .*title=Detalhes_Documentos_Relacionados ' 10
gui_settle
gui_fits TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo
gui_wait '^focus .* name=edt_romaneio_ns ' 10
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal2 .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_settle
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal2 '
gui_gone '^window class=TF_PesquisaGlobal2 ' 20
gui_wait '^window class=TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo .*active=1' 20
gui_wait '^widget .* name=edt_romaneio_ns window=F_Nota_entrada_Detalhe_Documento_Referenciados_Novo .*text=8091 ' 10
gui_click '^widget .* name=B_Grava window=F_Nota_entrada_Detalhe_Documento_Referenciados_Novo '
gui_gone '^window class=TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_DocRelacionados rows=3 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9101 AND TIPO = 'S' AND SEQUENCIAL_ROMANEIO = 8091 AND NOTA_SAIDA_RELACIONADA IN (8091, 8092, 8094);")" = 3 ] \
  || gui_fail "the load list's notes are not related"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9101;")" = 3 ] \
  || gui_fail "a row of the load list itself was left"

# "Exclui" on the first row, confirmed.
GUI_STEP=exclui
read -r x y < <(gui_cell_xy view_DocRelacionados 0 2)
xdotool mousemove "$x" "$y" click 1
gui_settle
gui_click '^widget .* name=b_delDocumentosRelacionados window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message text=Confirma_exclusão_do_registro\?' 15
gui_yes
gui_wait '^grid name=view_DocRelacionados rows=2 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9101;")" = 2 ] \
  || gui_fail "the deleted row is still stored"

# A save with neither load list nor note refused; Esc leaves the editor, nothing stored.
GUI_STEP=recusa
gui_click '^widget .* name=b_addDocumentosRelacionados window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo .*active=1' 20
gui_settle
gui_click '^widget .* name=B_Grava window=F_Nota_entrada_Detalhe_Documento_Referenciados_Novo '
gui_wait '^message text=Operação_não_permitida!_Um_romaneio_ou_uma_nota_de_saída_deve_ser_informada!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo .*active=1' 10
gui_key Escape
gui_no_until_gone TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo
gui_gone '^window class=TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_DocRelacionados rows=2 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9101;")" = 2 ] \
  || gui_fail "the refused row was stored"

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
