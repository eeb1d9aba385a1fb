# What is typed and is no value of its field is told in Portuguese in the module's error box, over
# "Detalhes Romaneio", and the field keeps the keyboard: letters in an item's "Quantidade" cell
# (the cell stays open with them) and in the vehicle code; "14:30" in "Horário Lacre" is a time
# and passes.
erro_mostra() {  # the error box with its text, closed by its OK; back on the detail form
  gui_wait '^window class=TF_Erro .*active=1' 20
  gui_wait "^widget .* name=Memo1 window=F_Erro text=$1 " 10
  gui_click '^widget .* name=SpeedButton1 window=F_Erro '
  gui_gone '^window class=TF_Erro ' 10
  gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1'
}

# The hand-loaded pending load list 7005, beside 7001.
gui_workspace
gui_romaneio_detail 7005
gui_wait '^cell grid=grdFamiliaGrupoDBTableView1 row=2 ' 30
# The grid cell: letters, Enter.
# shellcheck disable=SC2046
gui_click_at $(gui_cell_xy grdFamiliaGrupoDBTableView1 2 5)
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=2 col=5 editing=0'
xdotool type --delay 40 abc
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=2 col=5 editing=1'
gui_key Return
erro_mostra "'abc'_não_é_um_valor_numérico_válido"
gui_fits TF_Faturamento_Detalhe_Romaneio
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=2 col=5 editing=1'
gui_wait '^focus class=QLineEdit .* window=F_Faturamento_Detalhe_Romaneio'
gui_key ctrl+a
xdotool type --delay 40 3
gui_key Return
gui_wait '^current grid=grdFamiliaGrupoDBTableView1 row=2 col=6 editing=0'
gui_wait '^cell grid=grdFamiliaGrupoDBTableView1 row=2 col=5 text=3(,00)? '

# A number field of the form: letters, Tab; the field keeps the focus and its text.
gui_type DBEdit7 F_Faturamento_Detalhe_Romaneio abc
gui_key Tab
erro_mostra "'abc'_não_é_um_valor_numérico_válido"
gui_wait '^focus class=TDBEdit name=DBEdit7 ' 10
gui_wait '^widget .* name=DBEdit7 window=F_Faturamento_Detalhe_Romaneio text=abc '
gui_key ctrl+a BackSpace
xdotool type --delay 40 1
gui_key Tab
gui_gone '^focus class=TDBEdit name=DBEdit7 ' 10

# The time of the seal.
gui_type cxDBTimeEdit1 F_Faturamento_Detalhe_Romaneio 14:30
gui_key Tab
gui_gone '^focus .* name=cxDBTimeEdit1 ' 10
gui_line '^window class=TF_Erro ' >/dev/null && gui_fail "14:30 was refused: $(gui_line '^widget .* name=Memo1 ')"
gui_wait '^widget .* name=cxDBTimeEdit1 window=F_Faturamento_Detalhe_Romaneio text=14:30 '

gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
