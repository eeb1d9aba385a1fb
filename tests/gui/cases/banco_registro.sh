# The payment modality form's "Cadastrar Bancos" opens the bank registry "Banco" over it; "&Novo"
# opens "Detalhes do Banco", where a new bank is typed, each cheque position dialog opens from the
# drawn cheque (closed with "&Sair" or Esc, the line typed kept) and "&Grava" stores the bank with
# its defaults; "&Sair" closes the list and the form is back; "&Sair" leaves the form.
gui_demo
GUI_HOST=$GUI_MODALIDADE gui_host
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Modalidade .*active=1' 30
gui_settle
gui_click '^widget .* name=btnCadastrarBancos window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_wait '^window class=TF_Banco .*active=1' 30
gui_wait '^widget .* name=B_Novo window=F_Banco ' 20
gui_click '^widget .* name=B_Novo window=F_Banco '
gui_wait '^window class=TF_Banco_Detalhe .*active=1' 20
gui_wait '^form name=F_Banco_Detalhe active=DBEdit1' 20
gui_key 7 7 Tab
gui_key B a n c o space T e s t e
gui_click '^tab bar=PageControl1 .* text=Cheque '
gui_wait '^widget .* name=b_valor window=F_Banco_Detalhe ' 20
sair=1
for par in b_valor:Valores b_extenso1:Extenso b_extenso2:Extenso2 b_nominal:Nominal b_cidade:Data b_ano:Ano btVencimento:Vencimento; do
  botao=${par%%:*}
  dialogo=TF_Detalhe_Banco_Cheque_${par##*:}
  gui_click "^widget .* name=$botao window=F_Banco_Detalhe "
  gui_wait "^window class=$dialogo .*active=1" 20
  gui_wait "^widget .* name=B_Sair window=F_Detalhe_Banco_Cheque_${par##*:} " 20
  if [ "$botao" = b_valor ]; then
    gui_wait "^form name=F_Detalhe_Banco_Cheque_Valores active=SpinEditLinha" 20
    gui_key ctrl+a 5
  fi
  if [ $sair = 1 ]; then
    gui_click "^widget .* name=B_Sair window=F_Detalhe_Banco_Cheque_${par##*:} "
    sair=0
  else
    gui_key Escape
    sair=1
  fi
  gui_gone "^window class=$dialogo " 20
  gui_wait '^window class=TF_Banco_Detalhe .*active=1' 20
done
gui_click '^widget .* name=B_Grava window=F_Banco_Detalhe '
gui_gone '^window class=TF_Banco_Detalhe ' 20
gui_wait '^window class=TF_Banco .*active=1' 20
[ "$(gui_sql "SELECT NOME || '|' || LINHA_VALOR || '|' || NUMERO_INICIAL_REMESSA_PAGFOR || '|' || LEIAUTE_PAGFOR FROM \"NOVRA_FIN.BANCO\" WHERE CODIGO_BANCO = 77;")" = "Banco Teste|5|1|CNAB 240" ] ||
  gui_fail "the new bank was not stored: $(gui_sql "SELECT * FROM \"NOVRA_FIN.BANCO\" WHERE CODIGO_BANCO = 77;")"
gui_click '^widget .* name=B_Sair window=F_Banco '
gui_gone '^window class=TF_Banco ' 20
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Modalidade .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_no_until_gone TF_Titulo_Pagar_Detalhe_Modalidade
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the modality form's host ended with status $GUI_RC"
