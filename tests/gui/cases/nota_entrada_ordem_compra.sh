# A purchase order linked to an incoming invoice as the clerk does it from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: supplier 8911's NF-e 89101 (note 8911, without
# items) found by its key and opened by a double click; "Adiciona" of the "Ordem Compra" group
# opens "Detalhes Ordem Compra", F3 lists the supplier's open order 2026/8891 ("OC-8891"), the
# choice shows its date and value, and "&Grava" links it and generates its two items (salt and
# lime for warehouse 91) with the note's products total of 1,500.00. "Histórico OC" on the salt
# opens the invoices of that order line (closed 8912 and this one), left by Esc.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=nota
gui_nota_entrada_abre 17260907654321000190550010000891011008910011
gui_wait '^grid name=view_OrdemCompra rows=0 ' 15
gui_wait '^grid name=view_ItensEntrada rows=0 ' 15
gui_gone '^widget .* name=b_Historico_OC window=F_Nota_Entrada_Detalhe_Novo ' 10

# "Adiciona", F3 in the order field, the only order offered chosen.
GUI_STEP=adiciona
gui_click '^widget .* name=b_add_ordem window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Ordem_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Ordem_Novo
gui_wait '^focus .* name=DBEdit1 window=F_Nota_Entrada_Detalhe_Ordem_Novo' 10
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=OC-8891 ' 10
gui_settle
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal '
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Ordem_Novo .*active=1' 20
gui_wait '^widget .* name=DBEdit1 window=F_Nota_Entrada_Detalhe_Ordem_Novo text=OC-8891 ' 10
gui_wait '^widget .* name=lblValor window=F_Nota_Entrada_Detalhe_Ordem_Novo text=1\.500,00 ' 10
gui_line '^widget .* name=lblData window=F_Nota_Entrada_Detalhe_Ordem_Novo text=[0-9]{2}/[0-9]{2}/[0-9]{4} ' >/dev/null || gui_fail "the order's date is not shown"

# "&Grava": the link and its items under the wait cursor, the editor closed.
GUI_STEP=grava
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Ordem_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Ordem_Novo ' 30
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_OrdemCompra rows=1 ' 20
gui_wait '^cell grid=view_OrdemCompra row=0 col=[0-9]+ text=8891 ' 10
gui_wait '^cell grid=view_OrdemCompra row=0 col=[0-9]+ text=28/56 ' 10
gui_wait '^grid name=view_ItensEntrada rows=2 checked=0 sort=-1:[a-z]+ first=9101;9102' 20
gui_settle
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8911 AND CODIGO_ALMOXARIFADO = 91 HAVING SUM(VALOR_TOTAL) = 1500;")" = 2 ] ||
  gui_fail "the order's items were not generated"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 8911 AND NUMERO_ORDEM_COMPRA = 8891;")" = 1 ] ||
  gui_fail "the link was not written"

# "Histórico OC" on the salt: this note and closed 8912, newest number first; Esc closes it.
GUI_STEP=historico
gui_wait '^widget .* name=b_Historico_OC window=F_Nota_Entrada_Detalhe_Novo ' 15
gui_click '^widget .* name=b_Historico_OC window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_OC_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_OC_Novo
gui_wait '^widget .* name=lblMaterial window=F_Nota_Entrada_Detalhe_OC_Novo text=9101_-_Sal_grosso_para_salga ' 10
gui_wait '^grid name=viewNotas rows=2 ' 15
gui_wait '^cell grid=viewNotas row=0 col=3 text=89101 ' 10
gui_wait '^cell grid=viewNotas row=0 col=6 text=ABERTA ' 10
gui_wait '^cell grid=viewNotas row=1 col=3 text=89050 ' 10
gui_wait '^cell grid=viewNotas row=1 col=6 text=FECHADA ' 10
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_OC_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
