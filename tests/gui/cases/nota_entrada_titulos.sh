# A payable title of an incoming invoice as the clerk adds it from the workspace
# (tests/gui/gui_nota_entrada.cpp) on the demo: supplier 8921's NF-e 89211 (note 8921, 1,000.00)
# found by its key and opened by a double click. On the "Fin&anceiro" tab "Adiciona um novo
# registro" opens "Titulo Adiantamento" with the supplier's settled advance ADT-8921 (300.00);
# chosen, "Adiciona no Vencimento" links it and the dialog lists nothing more; "Sair" closes it
# and the payables editor opens on the proposed 700,00; the due date typed, "&Grava" stores it and
# the invoice's list shows the advance and the new title.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=nota
gui_nota_entrada_abre 17260907654321000230550010000892111008921013 89211

GUI_STEP=aba
gui_click '^tab bar=PageControl1 .*text=Fin&?anceiro '
gui_wait '^grid name=view_Titulo_Pagar rows=0 ' 20
gui_settle

GUI_STEP=adiantamento
gui_click '^widget .* name=b_add_vencimento window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Titulo_Adiantamento .*active=1' 30
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Titulo_Adiantamento
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=ADT-8921 ' 10
read -r x y < <(gui_cell_xy DBGrid1 0 2)
xdotool mousemove "$x" "$y" click 1
gui_settle
gui_click '^widget .* name=SpeedButton1 window=F_Nota_Entrada_Detalhe_Titulo_Adiantamento '
gui_wait '^grid name=DBGrid1 rows=0 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 8921 AND SEQUENCIAL_TITULO_PAGAR = 8921 AND VALOR_PAGO = 300;")" = 1 ] ||
  gui_fail "the advance was not linked"
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Titulo_Adiantamento '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Titulo_Adiantamento ' 20

GUI_STEP=editor
gui_wait '^window class=TF_Titulo_Pagar_Detalhe .*active=1' 30
gui_settle
gui_fits TF_Titulo_Pagar_Detalhe
gui_wait '^widget .* window=F_Titulo_Pagar_Detalhe .*text=700,00 ' 10
gui_gone '^widget .* name=B_Novo window=F_Titulo_Pagar_Detalhe .*visible=1' 5
gui_type DBDateEdit2 F_Titulo_Pagar_Detalhe "$(date -d '+20 days' +%d/%m/%Y)"
gui_key Tab
gui_settle
gui_click '^widget .* name=B_Grava window=F_Titulo_Pagar_Detalhe '
gui_gone '^window class=TF_Titulo_Pagar_Detalhe ' 30
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_Titulo_Pagar rows=2 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 8921 AND ORIGEM = 'M' AND VALOR = 700 AND NUMERO_TITULO = '89211/1';")" = 1 ] ||
  gui_fail "the proposed title was not stored"

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
