# On the Banco do Brasil tab of the payment modality form, a slip of another bank is typed as its
# typeable line: the paying bank 1, the payment form "31" from the tab's list, the slip's bank 1
# (its default barcode type), "Linha Digitável" chosen; a line with a wrong field check digit is
# refused with its box and keeps the focus, the corrected line is cut into the row's columns on
# leaving the edit (the slip's amount is the title's 1500,00), and "&Grava" stores them and
# closes the form; the refusal box is closed with Enter.
gui_demo
GUI_HOST=$GUI_MODALIDADE gui_host
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Modalidade .*active=1' 30
gui_wait '^form name=F_Titulo_Pagar_Detalhe_Modalidade active=dbeCodBancoModalidade' 20
gui_key 1 Tab
gui_wait '^tab bar=PageControl1 .* text=Banco_do_Brasil ' 20
gui_settle
gui_click_arrow '^widget .* name=dbFormaLancamento window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_wait '^popup class=' 10
gui_key Home Down Down Down Down Down Down Down Return
gui_wait '^tab bar=pgFormaLancBB .* text=Liquidação_de_Títulos_em_Carteira_de_Cobrança ' 20
gui_click '^widget .* name=dbeValorBB window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_key ctrl+a 1 0 0
gui_click '^widget .* name=dbtCodBancoFornBB window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_key ctrl+a 1 Tab
gui_wait '^widget .* name=lblTipoCodBarBB window=F_Titulo_Pagar_Detalhe_Modalidade text=Cobrança_Banco_do_Brasil ' 20
gui_click_left '^widget class=QRadioButton .* window=F_Titulo_Pagar_Detalhe_Modalidade text=Linha_Digitável '
gui_wait '^widget .* name=lblCodBarBB window=F_Titulo_Pagar_Detalhe_Modalidade text=Linha_Digitável ' 20
gui_click '^widget .* name=edtCodBarBB window=F_Titulo_Pagar_Detalhe_Modalidade '
# The first field's check digit (position 10) is 9; 0 is wrong.
gui_key 0 0 1 9 0 0 0 0 0 0 0 1 2 3 4 5 6 7 8 9 7 0 1 2 3 4 5 6 7 8 9 7 9 1 2 3 4 0 0 0 0 1 5 0 0 0 0 Tab
gui_wait '^window class=QMessageBox .*active=1' 20
gui_line '^window class=QMessageBox name=QMessageBox title=Erro ' >/dev/null ||
  gui_fail "the wrong line was not refused with its message"
gui_key Return
gui_gone '^window class=QMessageBox ' 20
gui_wait '^form name=F_Titulo_Pagar_Detalhe_Modalidade active=edtCodBarBB' 20
gui_key ctrl+a 0 0 1 9 0 0 0 0 0 9 0 1 2 3 4 5 6 7 8 9 7 0 1 2 3 4 5 6 7 8 9 7 9 1 2 3 4 0 0 0 0 1 5 0 0 0 0 Tab
gui_wait '^form name=F_Titulo_Pagar_Detalhe_Modalidade active=(dbeCampoBoletoBB|grdCampoBoletoBB|SpeedButton|btnApagaCodBarBB)' 20
gui_line '^window class=QMessageBox ' >/dev/null && gui_fail "the correct line was refused"
gui_click '^widget .* name=B_Grava window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the modality form's host ended with status $GUI_RC"
got=$(gui_sql "SELECT MODALIDADE_PAGAMENTO || '|' || CODIGO_BANCO || '|' || NOSSO_NUMERO || '|' || CARTEIRA || '|' || FATOR_VENCIMENTO || '|' || VALOR_DOCUMENTO FROM \"NOVRA_FIN.TITULO_PAGAR_MODALIDADE\" WHERE SEQUENCIAL_TITULO_PAGAR = 9001;")
[ "$got" = "31|001|12345678901234567|89|1234|1500" ] || gui_fail "the line was not cut into the stored modality: $got"
