# The access key of a new NF-e checked with the tax authority in "Detalhes Nota Entrada", reached
# by "&Novo" of the incoming-invoice workspace (tests/gui/gui_nota_entrada.cpp): the demo's
# document manager and XML store hold supplier 8001's NF-e 55099 cancelled (a received document
# of company 1). Its key typed and left with Tab: the box refusing it closed by OK and the red
# "Nota Cancelada na SEFAZ!" beside the key; "Sincronizar com SEFAZ." asks the store again, its
# box closed; "&Grava" refused with its box closed, nothing stored; the note left by Esc and No.
gui_demo
gui_edoc_simulator
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
KEY=17261206543210000102550010000550991800100999

GUI_STEP=novo
gui_click '^widget .* name=B_Novo window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_nota_entrada_emitente
gui_type DBEdtModeloDocumento F_Nota_Entrada_Detalhe_Novo '55'
gui_key Tab
gui_type DBEdit4 F_Nota_Entrada_Detalhe_Novo '55099'
gui_key Tab
gui_type DBEdit3 F_Nota_Entrada_Detalhe_Novo '1'
gui_key Tab
gui_type DBEdtValorTotal F_Nota_Entrada_Detalhe_Novo '250'
gui_key Tab
# The panel of the check beside the key, for a new model-55 note of a company that checks.
gui_wait '^widget .* name=SBSinconizaSEFAZ window=F_Nota_Entrada_Detalhe_Novo ' 15

GUI_STEP=chave
gui_wait '^widget .* name=DBEdit_ChaveAcessoNFe window=F_Nota_Entrada_Detalhe_Novo .* enabled=1' 15
gui_type DBEdit_ChaveAcessoNFe F_Nota_Entrada_Detalhe_Novo "$KEY"
gui_key Tab
gui_wait '^message text=Não_é_permitido_gravar_essa_Nota_pois_ela_se_encontra_CANCELADA_na_SEFAZ!_Por_favor,_verifique!' 30
gui_answer '&?(OK|Ok)'
gui_wait '^widget .* name=LblResultadoSefaz window=F_Nota_Entrada_Detalhe_Novo text=Nota_Cancelada_na_SEFAZ! ' 5

GUI_STEP=sincroniza
gui_click '^widget .* name=SBSinconizaSEFAZ window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message text=Não_é_permitido_gravar_essa_Nota_pois_ela_se_encontra_CANCELADA_na_SEFAZ!' 30
gui_answer '&?(OK|Ok)'
gui_wait '^widget .* name=LblResultadoSefaz window=F_Nota_Entrada_Detalhe_Novo text=Nota_Cancelada_na_SEFAZ! ' 5

GUI_STEP=grava
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 10
# The close the save runs first wants the emission date.
gui_type dbDataEmissao F_Nota_Entrada_Detalhe_Novo '10/12/2026'
gui_key Tab
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Novo '
gui_wait "^message text=Não_é_permitido_gravar_essa_Nota_com_a_Chave_de_acesso_${KEY}_pois_ela_se_encontra_com_a_situação_CANCELADA,_na_SEFAZ!" 20
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$KEY';")" = 0 ] \
  || gui_fail "the note with the cancelled key was stored"

GUI_STEP=sair
gui_key Escape
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
