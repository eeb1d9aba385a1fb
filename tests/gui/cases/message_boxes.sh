# Every message box of the workspace closed by Yes, No and OK: the host lives on and the focus is
# back on the workspace after each.
back_on_workspace() {
  gui_gone '^window class=QMessageBox'
  gui_wait '^window class=TF_Faturamento .*active=1'
  gui_wait '^focus .* window=F_Faturamento'
  gui_sync
  kill -0 "$GUI_HOST_PID" || gui_fail "host died after the box closed"
}
box() { gui_wait "^window class=QMessageBox .*title=$1 .*active=1"; }
gui_workspace

# "Deseja Fechar o Faturamento do dia …?": No, then Yes.
gui_click '^widget .* name=btn_Fechar '
box Confirmação
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
back_on_workspace
gui_wait '^widget .* name=DBTXT_Fechamento .* text=- '
gui_click '^widget .* name=btn_Fechar '
box Confirmação
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
back_on_workspace
gui_wait '^widget .* name=DBTXT_Fechamento .* text=[^-]'

# "Deseja Abrir ...?": No, then Yes.
gui_click '^widget .* name=btn_abrir '
box Confirmação
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
back_on_workspace
gui_click '^widget .* name=btn_abrir '
box Confirmação
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
back_on_workspace

# A warning: a custom period whose first day is after its last, searched with F9.
gui_click '^widget .* name=ComboPeriodo '
gui_wait '^popup '
gui_key End Return
gui_gone '^popup '
gui_wait '^widget .* name=DataInicial '
read -r x y <<<"$(gui_xy '^widget .* name=DataInicial ')"
w=$(gui_line '^widget .* name=DataInicial ' | sed -E 's/.* w=([0-9]+).*/\1/')
gui_click_at $((x - w / 2 + 8)) "$y"
# The first of January, then its year three up: after today on any day of the year (the day
# part stepped up stops at the month's end, so on the 29th-31st it could not pass the last day).
gui_key 0 1 0 1 Up Up Up F9
box Atenção
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
back_on_workspace

# "Sem dados para exibir!" from an empty counter of the dashboard.
gui_click '^widget .* name=pnl_Canceladas '
box Informação
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
back_on_workspace
