# "Documentos" on the eDoc workspace previews the slips of the ticked authorised note for a user
# whose document mode is "V" (view): the demo's billed load lists, 7003's authorised note 21541 ticked;
# the module's own preview shows the merged slips (no desktop viewer answers for a PDF), whose
# page is the note's slip; Esc closes the workspace.
export XDG_DATA_HOME=$GUI_DIR/xdg XDG_DATA_DIRS=$GUI_DIR/xdg XDG_CONFIG_HOME=$GUI_DIR/xdg XDG_CONFIG_DIRS=$GUI_DIR/xdg
mkdir -p "$GUI_DIR/xdg"
export TMPDIR=$GUI_DIR/tmp
mkdir -p "$TMPDIR"
gui_demo
gui_edoc_simulator
# The user's document mode, which no screen of billing sets.
gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET MODO_EMISSAO_DOCUMENTO_EDOC = 'V' WHERE USERNAME = 'FATURISTA'"
gui_host
# Billed load lists only (7003, 7006), all to the eDoc workspace.
gui_edoc_from_billing cbPendentes cbFaturados
ED=TcxGridDBTableView
gui_settle
gui_click '^widget .* name=b_DesmarcarTodos window=F_eDoc '
gui_wait "^grid name=$ED rows=[0-9]+ checked=0 " 10
linha=$(gui_row_of $ED 5 21541)
[ -n "$linha" ] || gui_fail "note 21541 is not listed"
gui_click_cell $ED "$linha" 0
gui_wait "^grid name=$ED rows=[0-9]+ checked=1 " 10
gui_click '^widget .* name=btnDocumentos window=F_eDoc '
gui_ok_until '^window class=TF_Preview .*active=1' 60
texto=$(find "$TMPDIR" -name 'Merge*.pdf' -exec pdftotext {} - \; 2>/dev/null)
grep -q "Recibo do Pagador" <<<"$texto" || gui_fail "the preview is not the slip: $texto"
gui_click '^widget .* name=B_Sair window=F_Preview '
gui_gone '^window class=TF_Preview ' 20
gui_ok_until '^window class=TF_eDoc .*active=1' 30
gui_edoc_leave_billing
