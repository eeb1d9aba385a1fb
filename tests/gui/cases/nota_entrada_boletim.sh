# An occurrence bulletin tied to a customer's return as the clerk does it from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: Açougue São Jorge's return NF-e 81691 (note
# 8169, category "Devolução com boletim", issued on its key's day, no products value yet) found by its key and opened by a
# double click; "Adiciona" of the "Boletim Ocorrência" group lists the customer's free bulletin
# 8169, the choice ties it and gives the note its products value: 12.5 kg at 24.00 plus 4 boxes
# at 35.50, 442.00.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=nota
gui_nota_entrada_abre 17260904252011000110550010000816911008169008
gui_wait '^grid name=view_BO rows=0 ' 15

# "Adiciona": the customer's one free bulletin, chosen.
GUI_STEP=adiciona
gui_click '^widget .* name=SpeedButton8 window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_wait '^cell grid=DBGrid1 row=0 col=0 text=8169 ' 10
gui_settle
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal5 '
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20

# Tied: the list shows it with its outgoing invoice and kind, the products value is the bulletin's.
GUI_STEP=boletim
gui_wait '^grid name=view_BO rows=1 ' 20
gui_wait '^cell grid=view_BO row=0 col=0 text=8169 ' 10
gui_wait '^cell grid=view_BO row=0 col=3 text=8169 ' 10
gui_wait '^cell grid=view_BO row=0 col=4 text=Parcial ' 10
gui_wait '^widget .* name=DBEdtTotalProdutos window=F_Nota_Entrada_Detalhe_Novo text=442(,00)? ' 10
gui_settle
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 8169 AND SEQUENCIAL_NOTA_ENTRADA = 8169 AND NOTA_ENTRADA = 1;")" = 1 ] ||
  gui_fail "the bulletin was not tied"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8169 AND TOTAL_PRODUTOS = 442;")" = 1 ] ||
  gui_fail "the note's products value was not stored"

# Leaving: the weights recomputed after the tie are not kept (the tie and its totals are stored).
GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message text=Dados_alterados\._Deseja_gravar_o_registro\?' 15
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
