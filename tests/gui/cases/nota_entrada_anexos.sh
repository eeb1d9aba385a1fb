# The attachments and the asset history of an incoming invoice as the clerk keeps them from the
# workspace (tests/gui/gui_nota_entrada.cpp) on the demo: Caldeiraria Palmas's NF-e 95311 (note
# 9531, an overhaul of the boiler and the ammonia compressor) found by its key and opened by a
# double click. "Anexos" lists the bank slips attached to two of its three titles; "Adiciona
# Anexo" opens "Detalhes Anexos", a file is chosen in the dialog, "&Grava" without a description
# draws its box (closed by OK), the description typed and "&Grava" lists the row beside the
# slips; "Modifica" opens it again and Esc closes it. "Histórico do Bem": "Adiciona" opens
# "Detalhes Histórico do Equipamento", F3 on "Bem" lists the assets the distribution names, the
# boiler chosen brings its description, a note typed and "&Grava" lists it; "Modifica" and Esc.
gui_demo
ANEXO="$GUI_DIR/orcamento-caldeira.pdf"
printf '%%PDF-1.4\n%% Orcamento da revisao da caldeira\n' >"$ANEXO"
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=nota
gui_nota_entrada_abre 17261007654321000582550010000953111009531011 95311

GUI_STEP=anexos
gui_click '^tab bar=PageControl1 .*text=Anexos '
gui_wait '^grid name=view_Anexos rows=2 ' 20
gui_wait '^cell grid=view_Anexos row=[0-9]+ col=[0-9]+ text=Título_-_95311/1 ' 10
gui_wait '^cell grid=view_Anexos row=[0-9]+ col=[0-9]+ text=Título_-_95311/2 ' 10
gui_wait '^widget .* name=B_ModificaAnexos window=F_Nota_Entrada_Detalhe_Novo .* enabled=0( |$)' 10
gui_settle

GUI_STEP=adiciona
gui_click '^widget .* name=B_AdicionaAnexos window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Anexos_Novo .*title=Detalhes_Anexos.*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Anexos_Novo
gui_wait '^focus .* name=edtArquivo ' 10

GUI_STEP=arquivo
gui_anexo_arquivo F_Nota_Entrada_Detalhe_Anexos_Novo "$ANEXO"
gui_wait '^focus .* name=edtDescricao ' 10

GUI_STEP=sem_descricao
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Anexos_Novo '
gui_wait '^message text=OPERAÇÃO_NÃO_PERMITIDA!_É_Obrigatório_informar_a_Descrição_do_Arquivo\._Por_favor_verifique\.' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Anexos_Novo .*active=1' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9531;")" = 0 ] || gui_fail "a row was stored without its description"

GUI_STEP=grava
gui_type edtDescricao F_Nota_Entrada_Detalhe_Anexos_Novo 'Orcamento aprovado da revisao'
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Anexos_Novo '
gui_ok_until '^grid name=view_Anexos rows=3 ' 20
[ -z "$GUI_BOXES" ] || gui_fail "the attachment was refused:$GUI_BOXES"
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Anexos_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^cell grid=view_Anexos row=[0-9]+ col=[0-9]+ text=Orcamento_aprovado_da_revisao ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9531 AND NOME_ARQUIVO = 'orcamento-caldeira.pdf' AND DESCRICAO = 'Orcamento aprovado da revisao' AND ARQUIVO IS NOT NULL;")" = 1 ] ||
  gui_fail "the attachment was not stored with its file"

GUI_STEP=modifica_anexo
gui_wait '^widget .* name=B_ModificaAnexos window=F_Nota_Entrada_Detalhe_Novo .* enabled=1' 10
gui_click '^widget .* name=B_ModificaAnexos window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Anexos_Novo .*active=1' 20
gui_settle
gui_wait '^widget .* name=edtArquivo window=F_Nota_Entrada_Detalhe_Anexos_Novo text=orcamento-caldeira\.pdf ' 10
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Anexos_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20

GUI_STEP=historico
gui_click '^tab bar=PageControl1 .*text=Histórico_do_Bem '
gui_wait '^grid name=view_HistoricoEquip rows=0 ' 20
gui_settle
gui_click '^widget .* name=b_AdicionaHistorico window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo .*title=Detalhes_Histórico_do_Equipamento.*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo
gui_wait '^focus .* name=DBEdit4 ' 10

GUI_STEP=pesquisa_bem
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=9532 ' 20
gui_line '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=9533 ' >/dev/null && gui_fail "an asset of no distribution line was offered"
gui_settle
read -r x y < <(gui_xy '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=9531 ')
xdotool mousemove "$x" "$y" click 1
gui_settle
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal '
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo .*active=1' 10
gui_wait '^widget .* name=DBEdit4 window=F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo text=9531 ' 10
gui_wait '^widget .* name=DBTextBem window=F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo text=Caldeira_a_vapor_8_t/h ' 10

GUI_STEP=grava_historico
gui_type DBMemo1 F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo 'Troca das juntas e revisao das valvulas'
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo '
gui_ok_until '^grid name=view_HistoricoEquip rows=1 ' 20
[ -z "$GUI_BOXES" ] || gui_fail "the note was refused:$GUI_BOXES"
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^cell grid=view_HistoricoEquip row=0 col=[0-9]+ text=Troca_das_juntas_e_revisao_das_valvulas ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE SEQUENCIAL_NOTA_ENTRADA = 9531 AND ID_BEM = 9531 AND OBSERVACOES = 'Troca das juntas e revisao das valvulas';")" = 1 ] ||
  gui_fail "the note was not stored"

GUI_STEP=modifica_historico
gui_click '^widget .* name=b_ModificaHist window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo .*active=1' 20
gui_settle
gui_wait '^widget .* name=DBEdit4 window=F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo text=9531 ' 10
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_HistoricoEquip rows=1 ' 10

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
