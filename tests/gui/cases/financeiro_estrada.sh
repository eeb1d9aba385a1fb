# The receivables clerk's road on a fresh demo, keys and clicks only: load list 7002 is billed from
# the workspace's "Aptos a Faturar" and the host ends with "Sair"; "Liquidação de Títulos"
# (novra_host --abre recebimento) gathers the billed title of client 1002 by its key, the kind 31
# "A Vista" opens "Detalhes Recebimento Título" on its open value, which "&Grava" receives, and the
# title leaves the list; on "Títulos Liquidados" its receipt is chosen and "C&ancelar" with Yes
# gives it back; on "Títulos em Aberto" both titles of 7002 are gathered, the kind 32 "Depósito"
# opens "Recebimento Título" on account 12345 with their sum as the total, and "&OK" deposits
# them; the list is empty. Last the demo's open title 9110 (client 1001, due in 56 days) is
# received by the kind 35 "Cheque Pré-Datado": "&Adiciona" opens the cheque editor on its whole
# open value, bank 341, agency 0057, account, number and a date a month ahead are typed, "&Grava" and
# "&OK" settle it with one cheque of that value; Esc ends the host well. The keys and values are the billing run's,
# read back as the screens show them.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
gui_demo
gui_edoc_simulator
GUI_DEMO_READY=1 gui_workspace
gui_fits TF_Faturamento

GUI_STEP=faturamento
gui_states cbPendentes cbAptosFaturar
gui_bill 7002
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the workspace's host ended with status $GUI_RC"

# The billing run's titles of 7002: the late one's client 1002 first.
titulos=$(gui_sql "SELECT T.SEQUENCIAL_TITULO_RECEBER || ' ' || TRIM(TO_CHAR(T.VALOR, '999999990.00')) FROM NOVRA_FIN.TITULO_RECEBER T
  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 7002
  ORDER BY T.CODIGO_CLIENTE DESC")
read -r chave1 valor1 chave2 valor2 <<<"$(echo $titulos)"
[ -n "$chave2" ] || gui_fail "7002's billing made no two titles: $titulos"
virgula() { echo "${1/./,}"; }

GUI_STEP=a_vista
gui_host --abre recebimento
gui_wait '^window class=TF_Recebimento_Titulo .*active=1' 30
gui_fits TF_Recebimento_Titulo
gui_type Edit1 F_Recebimento_Titulo "$chave1"
gui_key Tab
gui_wait "^grid name=DBGrid1 rows=1 " 20
gui_type Edit3 F_Recebimento_Titulo 31
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=A_Vista ' 10
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Banco_Detalhe .*active=1' 20
gui_wait "^widget .* name=DBEdit1 .* text=$(virgula "$valor1") " 10
gui_wait "^widget .* name=DBEdit6 .* text=$(virgula "$valor1") " 10
gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Banco_Detalhe '
gui_gone '^window class=TF_Recebimento_Titulo_Banco_Detalhe ' 20
gui_wait '^grid name=DBGrid1 rows=0 ' 20

GUI_STEP=estorno
gui_click '^tab bar=PageControl1 .* text=T.tulos_Liquidados '
gui_wait '^cell grid=DBGrid2 row=[0-9]+ col=2 text=T_I_T ' 20
gui_click '^cell grid=DBGrid2 row=[0-9]+ col=2 text=T_I_T '
gui_wait "^grid name=DBGrid3 rows=1 " 10
gui_click '^widget .* name=b_cancelar .* enabled=1'
gui_wait '^message text=Deseja_Realmente_Cancelar_a_Baixa_?' 10
gui_yes
gui_gone '^cell grid=DBGrid2 row=[0-9]+ col=2 text=T_I_T ' 20

GUI_STEP=deposito
gui_click '^tab bar=PageControl1 .* text=T.tulos_em_Aberto '
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_type Edit1 F_Recebimento_Titulo "$chave2"
gui_key Tab
gui_wait '^grid name=DBGrid1 rows=2 ' 20
gui_type Edit3 F_Recebimento_Titulo 32
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=Depósito ' 10
gui_click '^cell grid=DBGrid1 row=0 col=1 '
gui_key ctrl+a
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Banco .*title=Recebimento_T.tulo.*active=1' 20
gui_fits TF_Recebimento_Titulo_Banco
gui_wait '^widget .* name=Edit3 window=F_Recebimento_Titulo_Banco .*text=12345 ' 10
gui_wait '^widget .* name=Edit7 window=F_Recebimento_Titulo_Banco .*text=DIVERSOS ' 10
gui_click '^widget .* name=B_OK window=F_Recebimento_Titulo_Banco '
gui_gone '^window class=TF_Recebimento_Titulo_Banco ' 20
gui_wait '^grid name=DBGrid1 rows=0 ' 20

GUI_STEP=cheque
aberto=$(gui_sql "SELECT TRIM(TO_CHAR(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(9110, SYSDATE), '999999990.00')) FROM DUAL")
gui_type Edit1 F_Recebimento_Titulo 9110
gui_key Tab
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_type Edit3 F_Recebimento_Titulo 35
gui_key Tab
gui_wait '^widget .* name=Label4 .* text=Cheque_Pré-Datado ' 10
gui_click '^widget .* name=b_baixar .* enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Cheque .*active=1' 20
gui_fits TF_Recebimento_Titulo_Cheque
gui_wait '^widget .* name=Edit3 window=F_Recebimento_Titulo_Cheque .*text=12345 ' 10
gui_click '^widget .* name=b_adiciona window=F_Recebimento_Titulo_Cheque .*enabled=1'
gui_wait '^window class=TF_Recebimento_Titulo_Cheque_Detalhe .*active=1' 20
gui_fits TF_Recebimento_Titulo_Cheque_Detalhe
gui_wait "^widget .* name=DBEdit9 .* text=$(virgula "$aberto") " 10
gui_type DBEdit1 F_Recebimento_Titulo_Cheque_Detalhe 341
gui_key Tab
gui_type DBEdit7 F_Recebimento_Titulo_Cheque_Detalhe 0057
gui_key Tab
gui_type DBEdit2 F_Recebimento_Titulo_Cheque_Detalhe 778899
gui_key Tab
gui_type DBEdit3 F_Recebimento_Titulo_Cheque_Detalhe 417
gui_key Tab
vence=$(date -d '+1 month' +%d/%m/%Y)
gui_type DBDateEdit1 F_Recebimento_Titulo_Cheque_Detalhe "$vence"
gui_key Tab
gui_click '^widget .* name=B_Grava window=F_Recebimento_Titulo_Cheque_Detalhe '
gui_gone '^window class=TF_Recebimento_Titulo_Cheque_Detalhe ' 20
gui_wait '^window class=TF_Recebimento_Titulo_Cheque .*active=1' 20
gui_click '^widget .* name=B_OK window=F_Recebimento_Titulo_Cheque '
gui_gone '^window class=TF_Recebimento_Titulo_Cheque ' 20
gui_wait '^grid name=DBGrid1 rows=0 ' 20
cheque=$(gui_sql "SELECT C.NUMERO_CHEQUE || ' ' || C.CODIGO_BANCO || ' ' || TRIM(TO_CHAR(C.VALOR, '999999990.00')) || ' ' || TO_CHAR(C.VENCIMENTO_ORIGINAL, 'DD/MM/YYYY')
  || ' ' || TRIM(TO_CHAR(R.VALOR_LIQUIDO, '999999990.00')) FROM NOVRA_FIN.CHEQUE_PRE C
  JOIN NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE
  JOIN NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE R ON R.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE WHERE R.SEQUENCIAL_TITULO_RECEBER = 9110")
[ "$(echo $cheque)" = "417 341 $aberto $vence $aberto" ] || gui_fail "9110's cheque is '$cheque', not 417 of $aberto"

GUI_STEP=saida
movimento=$(gui_sql "SELECT TRIM(TO_CHAR(VALOR, '999999990.00')) || ' ' || (SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_TITULO R
  WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) FROM NOVRA_FIN.MOVIMENTO_BANCARIO M WHERE ORIGEM = 'R'")
soma=$(echo "$valor1 $valor2" | awk '{ printf "%.2f", $1 + $2 }')
[ "$(echo $movimento)" = "$soma 2" ] || gui_fail "the deposit's movement is '$movimento', not $soma for two receipts"
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
