# The incoming-invoice workspace "Notas Entrada" as the host ERP's menu opens it
# (tests/gui/gui_nota_entrada.cpp), on the demo's notes of supplier 8001: the five open
# situations listed of the eight boxes (the divergence console); the NF-e 55012 found by its key
# typed with separators, in any situation and period; "e&Doc" on it opens "Gerenciador e-Doc",
# closed by Esc; "&Novo" opens "Detalhes Nota Entrada", left by Esc with nothing typed and nothing
# asked, nothing stored; "&Altera" and a double click open the note: a change left by No is not stored,
# one saved by "&Grava" is; "&Sair" leaves it; "<Todas>" refused on "&Novo" with its box closed by OK; a new note
# with a company refused, then its supplier typed, saved by "&Grava" (which closes it) and listed with the
# closed ones; "&Sair" ends the program.
gui_demo
gui_edoc_simulator
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
gui_fits TF_Nota_Entrada_Novo
# The boxes of the divergence console: "* Ag. Análise" and "* Analisado" shown.
gui_wait '^widget .* name=ChkAgAnalise window=F_Nota_Entrada_Novo .* checked=1' 10
gui_wait '^widget .* name=CkbFechadas window=F_Nota_Entrada_Novo .* checked=0' 10
gui_wait '^grid name=view_NotasEntrada rows=5 ' 20

# The key, typed with its separators, searched by "Chave de Acesso": found although the list's
# situations and period are not the note's concern.
GUI_STEP=chave
gui_click '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo '
gui_wait '^popup ' 10
gui_key Down Return
gui_gone '^popup ' 10
gui_wait '^widget .* name=ComboCampo window=F_Nota_Entrada_Novo text=Chave_de_Acesso ' 10
gui_wait '^focus .* name=Word_Search ' 10
xdotool type --delay 20 '17-2612-06.543.210/0001-02-55-001-000055012-180010001-6'
gui_wait '^widget .* name=CkbFechadas window=F_Nota_Entrada_Novo .* enabled=0' 10
gui_key Return
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
gui_settle
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 8001;")" = 8 ] || gui_fail "the demo's notes changed"

# "e&Doc" on the NF-e note: the document manager's workspace on its NF-e, closed by Esc.
GUI_STEP=edoc
gui_click '^widget .* name=BtneDoc window=F_Nota_Entrada_Novo '
gui_edoc_wait 30
gui_key Escape
gui_gone '^window class=TF_eDoc ' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20

# "&Novo": the detail on a new note (its frame on the screen), left by Esc with nothing typed:
# nothing asked, nothing stored.
GUI_STEP=novo
NOTAS=$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA;")
gui_click '^widget .* name=B_Novo window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*title=Detalhes_Nota_Entrada ' 10
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Novo
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo ' 15
! gui_line '^message text=Dados_alterados' >/dev/null || gui_fail "a new note left untouched asked whether to save"
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 15
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA;")" = "$NOTAS" ] \
  || gui_fail "leaving the new note stored it"

# "&Altera" on the NF-e note: a change to its observation, Esc and No to the question: nothing
# stored. A double click opens it again; "&Grava" saves a change, which the list shows; a double
# click once more and "&Sair" leave it unchanged.
GUI_STEP=altera
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
gui_click '^widget .* name=B_Altera window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Novo
gui_type DBMemoObservacao F_Nota_Entrada_Detalhe_Novo 'descartada'
# Esc with the memo still focused: its text counts as a change.
gui_key Escape
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
[ -z "$(gui_sql "SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8001 AND OBSERVACOES = 'descartada';")" ] \
  || gui_fail "the change left by No was stored"
GUI_STEP=grava
gui_wait '^cell grid=view_NotasEntrada row=0 ' 20
read -r x y < <(gui_cell_xy view_NotasEntrada 0 1)
xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_type DBMemoObservacao F_Nota_Entrada_Detalhe_Novo 'conferida na portaria'
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
[ "$(gui_sql "SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8001;")" = 'conferida na portaria' ] \
  || gui_fail "the change saved by Grava is not stored"
GUI_STEP=sair_detalhe
read -r x y < <(gui_cell_xy view_NotasEntrada 0 1)
xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

# "<Todas>" chosen: every permitted company listed; "&Novo" is refused and the list goes back to
# the current company.
GUI_STEP=todas
gui_click '^widget .* name=Combo_Empresa window=F_Nota_Entrada_Novo '
gui_wait '^popup ' 10
gui_key End Return
gui_gone '^popup ' 10
gui_wait '^widget .* name=Combo_Empresa window=F_Nota_Entrada_Novo text=<Todas> ' 10
gui_settle
gui_click '^widget .* name=B_Novo window=F_Nota_Entrada_Novo '
gui_wait '^message text=Empresa_não_foi_selecionada\.' 15
gui_answer '&?(OK|Ok)'
gui_wait '^widget .* name=Combo_Empresa window=F_Nota_Entrada_Novo text=\(01\)_' 10
gui_line '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' >/dev/null 2>&1 && gui_fail "the detail opened for all companies"

# "&Novo" once more: a company the user may not see refused with its box, closed by OK; company
# 1, supplier 8001 typed by code, the category, model "01", number 901 and the value, then
# "&Grava" stores the note, which the list shows once its search is cleared.
GUI_STEP=novo_grava
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 10
gui_click '^widget .* name=B_Novo window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_type DBEdit5 F_Nota_Entrada_Detalhe_Novo '99'
gui_key Tab
gui_wait '^message text=Empresa_não_permitida_ou_não_cadastrada!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 10
gui_nota_entrada_emitente
gui_type DBEdtModeloDocumento F_Nota_Entrada_Detalhe_Novo '01'
gui_key Tab
gui_type DBEdit4 F_Nota_Entrada_Detalhe_Novo '901'
gui_key Tab
gui_type DBEdit3 F_Nota_Entrada_Detalhe_Novo '1'
gui_key Tab
gui_type DBEdtValorTotal F_Nota_Entrada_Detalhe_Novo '250'
gui_key Tab
# The close the save runs first wants the emission date.
gui_type dbDataEmissao F_Nota_Entrada_Detalhe_Novo '10/12/2026'
gui_key Tab
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 901 AND CODIGO_FORNECEDOR = 8001 AND CODIGO_EMPRESA = 1;")" = 1 ] \
  || gui_fail "the new note saved by Grava is not stored"
# The save closed the note (nothing to report): it is listed with the closed ones.
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 901 AND CODIGO_FORNECEDOR = 8001 AND CODIGO_EMPRESA = 1;")" = F ] \
  || gui_fail "the new note saved by Grava was not closed"
gui_type Word_Search F_Nota_Entrada_Novo ''
gui_key Return
gui_click '^widget .* name=CkbFechadas window=F_Nota_Entrada_Novo '
gui_wait '^widget .* name=CkbFechadas window=F_Nota_Entrada_Novo .* checked=1' 10
gui_click '^widget .* name=btnLocaliza window=F_Nota_Entrada_Novo '
gui_wait '^cell grid=view_NotasEntrada row=[0-9]+ col=[0-9]+ text=901 ' 20

# "&Sair" ends the program.
GUI_STEP=sair
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 10
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
