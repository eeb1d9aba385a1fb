# The balance of a supplier advance reached as the clerks reach it, on the demo
# (server/demo/99_9s_adiantamento_saldo_s33uadt.sql): the settled advance ADT-3371 (300.00 paid to
# the Lajeado quarry, key 33780), its supplier-advance record and the two receivables raised to
# get part of it back (RES-3371/1 50.00 and RES-3371/2 90.00, both open), and the quarry's NF-e
# 33712 (note 33760, 120.00) that nothing pays yet.
#  1. Payables (novra_host --abre titulos-pagar): ADT-3371 listed with "Liquidados", opened by a
#     double click; on "Distribuição Financeira" "A&diciona" proposes the whole 300,00, the
#     commitment 9810 and cost object 9820 typed, saved: "A Distribuir" 0,00; "&Grava" keeps it.
#  2. Receipts (novra_host --abre recebimento): RES-3371/1 gathered by its key, settled "A Vista".
#  3. Incoming invoices: note 33760 found by its key; on "Fin&anceiro" "Adiciona um novo registro"
#     opens "Titulo Adiantamento" with ADT-3371 open for 300 - 140 (the two receivables asked of
#     the quarry, whatever was received) = 160,00; "Adiciona no Vencimento" links it for what the
#     note lacks, 120.00 (less than 160.00), and it stays listed with 160 - 120 = 40,00; "Sair":
#     the note is paid whole, so no new title is proposed and its list shows the advance.
#  4. Payables again: ADT-3371's "Compensação" tab shows "Valor Título" 300,00, "Compensado" 120,00
#     (the note's due date it paid), "Ressarcido" 50,00 (of the two receivables only the received
#     one counts: 50 - 0 open; 90 - 90 open = 0) and "Saldo" 300 - (120 + 50) = 130,00. Esc closes
#     the editor, the list's window is closed.
gui_demo

# A payables list window on ADT-3371 settled, its editor opened by a double click on its row.
gui_adiantamento_abre() {
  gui_host --abre titulos-pagar
  gui_wait '^window class=TF_Titulo_Pagar .*active=1' 30
  gui_settle
  gui_click_left '^widget class=TCheckBox .* window=F_Titulo_Pagar text=Liquidados '
  gui_type Word_Search F_Titulo_Pagar ADT-3371
  gui_click '^widget .* name=B_Pesquisa window=F_Titulo_Pagar '
  gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=ADT-3371 ' 20
  gui_settle
  read -r x y < <(gui_cell_xy DBGrid1 0 0)
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
  gui_wait '^window class=TF_Titulo_Pagar_Detalhe .*active=1' 30
  gui_settle
}

GUI_STEP=custo
gui_adiantamento_abre
gui_click '^tab bar=PageControl1 .*text=Distribui'
gui_wait '^grid name=GridCusto rows=0 ' 20
gui_wait '^widget .* name=lblADistribuir window=F_Titulo_Pagar_Detalhe text=300,00 ' 10
gui_click '^widget .* name=b_adiciona window=F_Titulo_Pagar_Detalhe '
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Custo .*active=1' 20
gui_settle
gui_wait '^widget .* name=edtValor window=F_Titulo_Pagar_Detalhe_Custo text=300,00 ' 10
gui_type edtEmpenho F_Titulo_Pagar_Detalhe_Custo 9810
gui_key Tab
gui_type edtObjetoCusto F_Titulo_Pagar_Detalhe_Custo 9820
gui_key Tab
gui_settle
gui_click '^widget .* name=B_Grava window=F_Titulo_Pagar_Detalhe_Custo '
gui_gone '^window class=TF_Titulo_Pagar_Detalhe_Custo ' 20
gui_wait '^window class=TF_Titulo_Pagar_Detalhe .*active=1' 20
gui_wait '^grid name=GridCusto rows=1 ' 20
gui_wait '^widget .* name=lblADistribuir window=F_Titulo_Pagar_Detalhe text=0,00 ' 10
gui_click '^widget .* name=B_Grava window=F_Titulo_Pagar_Detalhe '
gui_gone '^window class=TF_Titulo_Pagar_Detalhe ' 30
gui_wait '^window class=TF_Titulo_Pagar .*active=1' 20
gui_close_window '^window class=TF_Titulo_Pagar '
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the payables list's host ended with status $GUI_RC"
[ "$(gui_sql "SELECT CODIGO_EMPENHO || '|' || CODIGO_OBJETO_CUSTO || '|' || VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 33780;")" = "9810|9820|300" ] ||
  gui_fail "the advance's cost line was not stored"

GUI_STEP=recebimento
gui_host --abre recebimento
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 30
gui_settle
gui_type Edit1 F_Recebimento_Titulo 33801
gui_key Tab
gui_wait '^grid name=DBGrid1 rows=1 .*first=33801$' 20
gui_type Edit3 F_Recebimento_Titulo 31
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=A_Vista ' 10
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Banco_Detalhe .*active=1' 20
gui_wait '^widget .* name=DBEdit1 .* text=50,00 ' 10
gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Banco_Detalhe '
gui_gone '^window class=TF_Recebimento_Titulo_Banco_Detalhe ' 20
gui_wait '^grid name=DBGrid1 rows=0 ' 20
gui_key Escape
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the receipt screen's host ended with status $GUI_RC"

GUI_STEP=compensacao
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
gui_nota_entrada_abre 17260933812045000110550010000337121033712006 33712
gui_click '^tab bar=PageControl1 .*text=Fin&?anceiro '
gui_wait '^grid name=view_Titulo_Pagar rows=0 ' 20
gui_settle
gui_click '^widget .* name=b_add_vencimento window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Titulo_Adiantamento .*active=1' 30
gui_settle
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=ADT-3371 ' 10
gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=160,00 ' 10
read -r x y < <(gui_cell_xy DBGrid1 0 2)
xdotool mousemove "$x" "$y" click 1
gui_settle
gui_click '^widget .* name=SpeedButton1 window=F_Nota_Entrada_Detalhe_Titulo_Adiantamento '
gui_wait '^cell grid=DBGrid1 row=0 col=[0-9]+ text=40,00 ' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 10
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Titulo_Adiantamento '
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Titulo_Adiantamento ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_Titulo_Pagar rows=1 ' 20
gui_gone '^window class=TF_Titulo_Pagar_Detalhe ' 5
gui_nota_entrada_sai

GUI_STEP=saldo
gui_adiantamento_abre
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
