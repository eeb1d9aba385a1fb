# The small dialogs of the invoiced notes of the demo's billed load list 7006: "&Cancela" on the
# printed note 21544 (its NF-e still in entry, so it is cancelled here and not at the document
# manager) opens the cancellation, Esc leaves it with nothing changed; opened again, its
# reason is typed, OK asks, Yes cancels and the end box is closed with OK. "Alterar Obs" on the
# generated note 21545 writes the typed body observation. Esc closes the form, Sair the workspace.
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003, 7006): the pending ones off; 7006 made current, its menu opened.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 ' 30
gui_settle
gui_romaneio_menu 7006
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_settle

# Cancellation: Esc first, then the real one.
gui_click '^widget .* name=b_Cancelar '
gui_wait '^window class=TF_Nota_Fiscal_Cancela .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Nota_Fiscal_Cancela ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ -z "$(gui_sql "SELECT OBSERVACOES_LIVROS_FISCAIS FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9301;")" ] || gui_fail "Esc wrote the reason"
gui_click '^widget .* name=b_Cancelar '
gui_wait '^window class=TF_Nota_Fiscal_Cancela .*active=1' 20
gui_click '^widget .* name=Edit1 window=F_Nota_Fiscal_Cancela '
xdotool type --delay 20 "Cliente recusou"
gui_click '^widget .* name=B_OK window=F_Nota_Fiscal_Cancela '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 30
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=(QMessageBox|TF_Nota_Fiscal_Cancela) ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "SELECT OBSERVACOES_LIVROS_FISCAIS FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9301;")" = "Cliente recusou" ] || gui_fail "the reason was not stored"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9301 AND SITUACAO = 'C';") $(gui_sql "SELECT SITUACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8201;")" != "0 F" ] || gui_fail "neither the note nor its order was cancelled"

# The body observation of the generated note.
gui_settle
gui_key Down
gui_wait '^current grid=DBGrid1 row=1 '
gui_click '^widget .* name=SpeedButton2 '
gui_wait '^window class=TF_AtualizaObservacaoNota .*active=1' 20
gui_click '^widget .* name=Memo1 window=F_AtualizaObservacaoNota '
xdotool key ctrl+a
xdotool type --delay 20 "Entregar pela doca 3"
gui_click '^widget .* name=B_OK window=F_AtualizaObservacaoNota '
gui_gone '^window class=TF_AtualizaObservacaoNota ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "SELECT OBSERVACOES_CORPO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9302;")" = "Entregar pela doca 3" ] || gui_fail "the observation was not written"

gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
