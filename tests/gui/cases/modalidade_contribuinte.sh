# On the Banco do Brasil tab of the payment modality form, the payment form "Tributo - DARF Normal"
# shows the tribute page, whose contributor type is offered as its code list: "CPF" clicked is
# stored as "2" (CNPJ "1" on this bank) when "&Grava" saves the modality and closes the form.
gui_demo
GUI_HOST=$GUI_MODALIDADE gui_host
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Modalidade .*active=1' 30
gui_wait '^form name=F_Titulo_Pagar_Detalhe_Modalidade active=dbeCodBancoModalidade' 20
gui_key 1 Tab
gui_wait '^tab bar=PageControl1 .* text=Banco_do_Brasil ' 20
gui_settle
gui_click_arrow '^widget .* name=dbFormaLancamento window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_wait '^popup class=' 10
gui_key Home Down Down Down Down Down Down Down Down Down Return
gui_wait '^tab bar=pgFormaLancBB .* text=Tributo ' 20
for tipo in CNPJ CPF NIT_/_PIS_/_PASEP CEI NB Nº_do_Título DEBCAD REFERÊNCIA; do
  gui_line "^widget class=QRadioButton .* window=F_Titulo_Pagar_Detalhe_Modalidade text=$tipo " >/dev/null ||
    gui_fail "the tribute page offers no contributor type $tipo"
done
gui_click '^widget .* name=dbeValorBB window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_key ctrl+a 1 0 0
gui_click_left '^widget class=QRadioButton .* window=F_Titulo_Pagar_Detalhe_Modalidade text=CPF '
gui_sync
gui_click '^widget .* name=B_Grava window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the modality form's host ended with status $GUI_RC"
got=$(gui_sql "SELECT MODALIDADE_PAGAMENTO || '|' || TIPO_CONTRIBUINTE FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9001;")
[ "$got" = "16|2" ] || gui_fail "the modality was not stored with its contributor type: $got"
