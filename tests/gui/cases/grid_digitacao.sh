# Typing the shipped weights of 7005 on "Pedidos Sem Leitor" as a clerk does: a click on the
# hindquarter's "Peso" and the first key opens the cell; 700 kg and Enter go on to the next
# order's row, whose leaving posts Pantanal's item: the credit check refuses it and the cell shows
# what is stored (nothing), with the grid still holding the keyboard; 600 kg and Enter pass and
# are stored. On São Jorge's item a count and a weight are committed with Tab, each going on to
# the next cell, and stored when the row is left. No "commitData" warning on the way.
item() { gui_sql "SELECT $1 FROM \"NOVRA_VEN.ITEM_PEDIDO\" WHERE SEQUENCIAL_ITEM_PEDIDO = $2;"; }
cell() { gui_line "^cell grid=grdFamiliaGrupoDBTableView1 row=$1 col=$2 " | sed -E 's/.* text=([^ ]*) .*/\1/'; }

# The hand-loaded pending load list 7005, beside 7001.
gui_workspace
gui_romaneio_detail 7005
gui_wait '^cell grid=grdFamiliaGrupoDBTableView1 row=0 col=2 text=Traseiro'
# shellcheck disable=SC2046
gui_click_at $(gui_cell_xy grdFamiliaGrupoDBTableView1 0 6)
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=0 col=6 editing=0'
xdotool type --delay 40 700
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=0 col=6 editing=1'
gui_key Return
gui_wait '^window class=QMessageBox .*active=1' 20
gui_wait '^message text=Valor_do_Pedido_Ultrapassou'
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1'
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=0 .*editing=0'
[ "$(cell 0 6)" = "-" ] || gui_fail "the refused weight shows $(cell 0 6), not what is stored"
[ -z "$(item QUANTIDADE_PESO 80071)" ] || gui_fail "the refused weight was stored: $(item QUANTIDADE_PESO 80071)"
gui_wait '^focus class=TcxGridDBTableView name=grdFamiliaGrupoDBTableView1 '

# shellcheck disable=SC2046
gui_click_at $(gui_cell_xy grdFamiliaGrupoDBTableView1 0 6)
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=0 col=6 editing=0'
xdotool type --delay 40 600
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=0 col=6 editing=1'
gui_key Return
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=1 col=5 editing=0' 20
[ "$(item QUANTIDADE_PESO 80071)" = 600.0 ] || [ "$(item QUANTIDADE_PESO 80071)" = 600 ] || gui_fail "600 kg not stored: $(item QUANTIDADE_PESO 80071)"
gui_wait '^cell grid=grdFamiliaGrupoDBTableView1 row=0 col=6 text=600(,000)? '

# São Jorge's first cut: the count, Tab, the weight, Tab; the row is left for the next one.
xdotool type --delay 40 12
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=1 col=5 editing=1'
gui_key Tab
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=1 col=6 editing=0'
gui_wait '^cell grid=grdFamiliaGrupoDBTableView1 row=1 col=5 text=12(,00)? '
xdotool type --delay 40 296,5
gui_key Tab
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=2 col=5 editing=0' 20
[ "$(item QUANTIDADE_EXPEDIDO 80081)" = 12.0 ] || [ "$(item QUANTIDADE_EXPEDIDO 80081)" = 12 ] || gui_fail "count not stored: $(item QUANTIDADE_EXPEDIDO 80081)"
[ "$(item QUANTIDADE_PESO 80081)" = 296.5 ] || gui_fail "weight not stored: $(item QUANTIDADE_PESO 80081)"
gui_wait '^cell grid=grdFamiliaGrupoDBTableView1 row=1 col=6 text=296,5(00)? '
gui_line '^focus class=TcxGridDBTableView name=grdFamiliaGrupoDBTableView1 ' >/dev/null || gui_fail "the keyboard left the grid"

gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
! grep -q "commitData called with an editor" "$GUI_DIR/host.err" || gui_fail "the grid committed an editor it did not hold"
