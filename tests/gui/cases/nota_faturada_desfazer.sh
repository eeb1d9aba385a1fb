# The invoiced notes of the demo's billed load list 7006 (their NF-e still in entry) under billing
# per order, manual invoicing and form control: "Liberar Notas" on both notes reopens only the
# printed 21544 (now 22544) and names 21545; "&Modifica" opens the note editor on it, which stores
# it with Grava; "Des&fazer" on it (the highest note, not printed) undoes its order's billing. Esc
# closes the form, Sair the workspace.
gui_demo
# The site's configuration and the billing clerk's right, which no screen of billing sets.
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET FORMA_FATURAMENTO = 'P', CONTROLA_FORMULARIO = 1, FATURAMENTO_MANUAL = 1;"
gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1;"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
# Billed load lists only (7003, 7006): the pending ones off; the menu of 7006.
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 ' 30
gui_settle
gui_romaneio_menu 7006
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_settle

# Release for a new print: both notes ticked, the printed one first and current.
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=SpeedButton1 '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "SELECT NOTA_SAIDA || SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9301;")" = 22544G ] || gui_fail "the printed note was not released"
[ "$(gui_sql "SELECT NOTA_SAIDA || SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9302;")" = 21545G ] || gui_fail "the generated note was changed"

# The note editor on the released note, stored with Grava.
gui_settle
gui_click '^widget .* name=B_Altera window=F_Nota_Faturada '
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20
gui_click '^widget .* name=B_Grava window=F_Faturamento_Nota_Saida '
gui_gone '^window class=TF_Faturamento_Nota_Saida ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20

# Undo the billing of its order.
gui_settle
gui_click '^widget .* name=B_Desfazer '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) ' 30
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9301;")" = 0 ] || gui_fail "the note was not removed"
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8201;")" = A ] || gui_fail "the order was not given back as approved"

gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
