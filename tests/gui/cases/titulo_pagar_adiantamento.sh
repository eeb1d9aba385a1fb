# The payables list (novra_host --abre titulos-pagar) on the demo: the settled advance ADT-8921
# (300.00 paid to the lime quarry) listed with "Liquidados" and opened with a double click; its
# "Compensação" tab (the note tab of an advance) shows its balance: "Valor Título" 300,00, "Compensado" 120,00 (the
# part of note 8921's due date it paid), "Ressarcido" 50,00 (of the two receivables raised to
# reimburse it, the one received: 50.00; the 90.00 still open does not count) and "Saldo"
# 300 - 120 - 50 = 130,00. Esc closes the editor, the list's window is closed.
gui_demo
# What no screen of billing writes: the advance's record and cost line, its compensation by the
# note's due date and the two reimbursing receivables.
gui_sql "INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (8954, 8921, 9851, 300);"
gui_sql "INSERT INTO NOVRA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO) VALUES (8951, 8921, 300);"
gui_sql "INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (8921, 8921, 120);"
gui_sql "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_BAIXA) VALUES (8952, 50, TRUNC(SYSDATE) - 5);"
gui_sql "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (8953, 90);"
gui_sql "INSERT INTO NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (8951, 8952);"
gui_sql "INSERT INTO NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (8951, 8953);"
gui_host --abre titulos-pagar
gui_wait '^window class=TF_Titulo_Pagar .*active=1' 30
gui_settle
gui_click_left '^widget class=TCheckBox .* window=F_Titulo_Pagar text=Liquidados '
gui_type Word_Search F_Titulo_Pagar ADT-8921
gui_click '^widget .* name=B_Pesquisa window=F_Titulo_Pagar '
gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=ADT-8921 ' 20
gui_settle
read -r x y < <(gui_cell_xy DBGrid1 0 0)
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
gui_wait '^window class=TF_Titulo_Pagar_Detalhe .*active=1' 30
gui_settle
gui_click '^tab bar=PageControl1 .*text=Compensa'
gui_wait '^widget .* name=pnlSaldoAdiantamento window=F_Titulo_Pagar_Detalhe ' 20
for rotulo in VALOR_ADIANTAMENTO:Valor_Título T_COMPENSADO:Compensado T_RESARCIDO:Ressarcido SALDO:Saldo; do
  gui_line "^widget class=TLabel name=lbl${rotulo%%:*} window=F_Titulo_Pagar_Detalhe text=${rotulo#*:} " >/dev/null || gui_fail "no caption ${rotulo#*:}"
done
gui_wait '^widget .* name=txtVALOR_ADIANTAMENTO window=F_Titulo_Pagar_Detalhe text=300,00 ' 10
gui_wait '^widget .* name=txtT_COMPENSADO window=F_Titulo_Pagar_Detalhe text=120,00 ' 10
gui_wait '^widget .* name=txtT_RESARCIDO window=F_Titulo_Pagar_Detalhe text=50,00 ' 10
gui_wait '^widget .* name=txtSALDO window=F_Titulo_Pagar_Detalhe text=130,00 ' 10
gui_key Escape
gui_no_until_gone TF_Titulo_Pagar_Detalhe
gui_gone '^window class=TF_Titulo_Pagar_Detalhe ' 20
gui_wait '^window class=TF_Titulo_Pagar .*active=1' 20
gui_close_window '^window class=TF_Titulo_Pagar '
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the payables list's host ended with status $GUI_RC"
