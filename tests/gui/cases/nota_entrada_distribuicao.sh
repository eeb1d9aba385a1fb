# The cost distribution of an incoming invoice as the clerk makes it from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo, the cost system started before its entry:
# Refrigeração Gurupi's NF-e 89311 (note 8931, 850,00) found by its key and opened by a double
# click. On the "Fin&anceiro" tab the title buttons wait for the distribution; "Adiciona registro " opens
# "Detalhes Distribuição Financeira" proposing the 850,00 left; an unknown commitment typed draws
# its warning (closed by OK); F3 on the commitment lists the clerk's commitments and the chosen
# 9931 brings its description and its account 3.1.2.05; "&Grava" stores the line and closes the
# editor: "A Distribuir" is 0,00 and the title buttons are enabled. Adding again is refused
# with its box (closed by OK); "Modifica registro " opens the line again and Esc closes it.
gui_demo
# The plant's cost system starts before the invoice's entry.
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('$(date -d '-75 days' +%d/%m/%Y)', 'DD/MM/YYYY');"
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=nota
gui_nota_entrada_abre 17261007654321000311550010000893111008931017 89311

GUI_STEP=aba
gui_click '^tab bar=PageControl1 .*text=Fin&?anceiro '
gui_wait '^grid name=view_DistribuicaoCusto rows=0 ' 20
gui_wait '^widget .* name=DBTextADistribuir window=F_Nota_Entrada_Detalhe_Novo text=850,00 ' 10
gui_wait '^widget .* name=b_add_vencimento window=F_Nota_Entrada_Detalhe_Novo .* enabled=0( |$)' 10
gui_settle

GUI_STEP=adiciona
gui_click '^widget .* name=b_AdicionaCusto window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Custo_Novo .*title=Detalhes_Distribuição_Financeira.*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Custo_Novo
gui_wait '^widget .* name=DBEdit4 window=F_Nota_Entrada_Detalhe_Custo_Novo text=850(,00)? ' 10

GUI_STEP=recusa
gui_type DBEdit2 F_Nota_Entrada_Detalhe_Custo_Novo '9999'
gui_key Tab
gui_wait '^message text=Este_empenho_pode_não_estar_cadastrado' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Custo_Novo .*active=1' 10
gui_wait '^focus .* name=DBEdit2 ' 10

GUI_STEP=pesquisa
gui_key ctrl+a BackSpace
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=9931 ' 20
gui_settle
read -r x y < <(gui_xy '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=9931 ')
xdotool mousemove "$x" "$y" click 1
gui_settle
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal5 '
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Custo_Novo .*active=1' 10
gui_wait '^widget .* name=DBEdit2 window=F_Nota_Entrada_Detalhe_Custo_Novo text=9931 ' 10
gui_wait '^widget .* window=F_Nota_Entrada_Detalhe_Custo_Novo text=Manutenção_de_Câmaras_Frias ' 10
gui_wait '^widget .* name=DBEdit3 window=F_Nota_Entrada_Detalhe_Custo_Novo text=3\.1\.2\.05 ' 10

GUI_STEP=grava
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Custo_Novo '
gui_ok_until '^grid name=view_DistribuicaoCusto rows=1 ' 20
[ -z "$GUI_BOXES" ] || gui_fail "the line was refused:$GUI_BOXES"
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Custo_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 8931 AND CODIGO_EMPENHO = 9931 AND CODIGO_CONTA_CONTABIL = 9933 AND VALOR = 850 AND ORIGEM = 'M';")" = 1 ] ||
  gui_fail "the line was not stored"
gui_wait '^widget .* name=DBTextADistribuir window=F_Nota_Entrada_Detalhe_Novo text=0,00 ' 10
for b in b_add_vencimento b_modifica_vencimento b_exclui_vencimento; do
  gui_wait "^widget .* name=$b window=F_Nota_Entrada_Detalhe_Novo .* enabled=1" 10
done

GUI_STEP=saldo
gui_click '^widget .* name=b_AdicionaCusto window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message text=Não_há_mais_Saldo_a_ser_Distribuído!!!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 10
gui_line '^window class=TF_Nota_Entrada_Detalhe_Custo_Novo ' >/dev/null && gui_fail "the editor opened on a full distribution"

GUI_STEP=modifica
gui_click '^widget .* name=b_ModificaCusto window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Custo_Novo .*active=1' 20
gui_settle
gui_wait '^widget .* name=DBEdit2 window=F_Nota_Entrada_Detalhe_Custo_Novo text=9931 ' 10
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Custo_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
