# The "Imp&ostos" tab of the incoming invoice as the clerk reaches it from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: supplier 8001's NF-e 55012 (note 8001) opened by a
# double click; entering the tab generates its tax lines from the five items of CFOP 1102 (one
# ICMS line on their 12,480.00) and "Processar" generates them again. Ins on the
# grid opens "Nota Entrada Tributação Detalhe ", a typed exempt line of base 100 is stored by
# "&Grava" with the book observation of the nature (the generated line cannot be deleted, the typed
# one can); Ins again and Esc (No) closes the editor. In
# " Outros Impostos ", "Adiciona" opens "Detalhes Imposto": PIS is an item tax, so "&Grava" is
# refused with "Tipo imposto inválido !", its box closed by OK, and Esc (No) leaves the editor.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17261206543210000102550010000550121800100016

# The tab: the lines generated on entering it, the nature shown by its name.
GUI_STEP=aba
gui_click '^tab bar=PageControl1 .*text=Imp&?ostos '
gui_wait '^grid name=view_Tributacao rows=1 ' 20
gui_wait '^widget .* name=Edit1 window=F_Nota_Entrada_Detalhe_Novo text=1102 ' 10
gui_wait '^widget .* name=lblNatureza window=F_Nota_Entrada_Detalhe_Novo text=Compra_para_industrialização ' 10
gui_wait '^cell grid=view_Tributacao row=0 col=0 text=ICMS ' 10
gui_wait '^cell grid=view_Tributacao row=0 col=4 text=12\.480,00 ' 10
gui_fits TF_Nota_Entrada_Detalhe_Novo
# With "I&tens" shown a generated line cannot be deleted.
gui_wait '^widget .* name=b_exclui_tributacao window=F_Nota_Entrada_Detalhe_Novo .*enabled=0' 10

GUI_STEP=processar
gui_click '^widget .* name=b_gera_tributacao window=F_Nota_Entrada_Detalhe_Novo '
gui_settle
gui_wait '^grid name=view_Tributacao rows=1 ' 20
gui_wait '^cell grid=view_Tributacao row=0 col=4 text=12\.480,00 ' 10

# Ins on the grid: the typed-line editor, an exempt ICMS line of base 100 stored by "&Grava".
GUI_STEP=digitada
read -r x y < <(gui_cell_xy view_Tributacao 0 1)
gui_click_at "$x" "$y"
gui_key Insert
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Tributacao_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Tributacao_Novo .*title=Nota_Entrada_Tributação_Detalhe_' 10
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Tributacao_Novo
gui_type DBEdit1 F_Nota_Entrada_Detalhe_Tributacao_Novo '100'
gui_wait '^widget .* name=DBEdit1 window=F_Nota_Entrada_Detalhe_Tributacao_Novo text=100 ' 10
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Tributacao_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Tributacao_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_Tributacao rows=2 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8001 AND ORIGEM = 'M' AND CODIGO_TIPO_TRIBUTACAO = 2 AND BASE_CALCULO = 100 AND OBSERVACOES = 'Insumo isento de ICMS (RICMS-TO)';")" = 1 ] \
  || gui_fail "the typed exempt line with the nature's observation"
# The typed line (after the generated one) can be deleted.
read -r x y < <(gui_cell_xy view_Tributacao 1 1)
gui_click_at "$x" "$y"
gui_wait '^widget .* name=b_exclui_tributacao window=F_Nota_Entrada_Detalhe_Novo .*enabled=1' 10

# Ins again, then Esc: the question on the new line answered No, nothing stored.
GUI_STEP=esc
read -r x y < <(gui_cell_xy view_Tributacao 0 1)
gui_click_at "$x" "$y"
gui_key Insert
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Tributacao_Novo .*active=1' 20
gui_settle
gui_key Escape
gui_no_until_gone TF_Nota_Entrada_Detalhe_Tributacao_Novo
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Tributacao_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8001 AND ORIGEM = 'M';")" = 1 ] || gui_fail "Esc stored a line"

# The other taxes: PIS refused with its box, closed by OK; Esc and No leave the editor.
GUI_STEP=outros
gui_click '^widget .* name=b_adiciona_outra window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo .*title=Detalhes_Imposto ' 10
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo
gui_type DBEdit4 F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo '3'
gui_key Tab
gui_type DBEdit1 F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo '100'
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo '
gui_wait '^message text=Tipo_imposto_inválido_!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo .*active=1' 20
gui_key Escape
gui_no_until_gone TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8001 AND CODIGO_TIPO_IMPOSTO = 3;")" = 0 ] || gui_fail "a refused other tax was stored"

GUI_STEP=sair
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
