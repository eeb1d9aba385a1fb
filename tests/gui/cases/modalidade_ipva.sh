# On the Itaú tab of the payment modality form, the payment form "IPVA" shows the IPVA page, whose
# instalment is offered as its list (DPVAT first on this bank, then the single instalment with and
# without discount and instalments 1 to 6): "Parcela Nº 6" clicked is stored as "8" when "&Grava"
# saves the modality and closes the form. The page runs below the screen and is scrolled to.
gui_demo
GUI_HOST=$GUI_MODALIDADE gui_host
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Modalidade .*active=1' 30
gui_wait '^form name=F_Titulo_Pagar_Detalhe_Modalidade active=dbeCodBancoModalidade' 20
gui_key 3 4 1 Tab
gui_wait '^tab bar=PageControl1 .* text=Ita' 20
gui_settle
gui_click_arrow '^widget .* name=dbFormaLancamentoItau window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_wait '^popup class=' 10
# IPVA is the list's fourteenth form.
gui_key Home Down Down Down Down Down Down Down Down Down Down Down Down Down Return
gui_wait '^tab bar=pgFormaLancItau .* text=Ipva ' 20
gui_settle
# The page runs below the screen: the form's scroll area is wheeled down to the instalments.
read -r x y < <(gui_xy '^widget .* name=rgTIPO_CONTRIBUINTEItauIpva ')
xdotool mousemove "$x" "$y" click --repeat 20 --delay 40 5
gui_settle
for parcela in Pagamento_de_DPVAT Parcela_Única_com_Desconto Parcela_Única_sem_Desconto Parcela_Nº_1 Parcela_Nº_2 Parcela_Nº_3 \
  Parcela_Nº_4 Parcela_Nº_5 Parcela_Nº_6; do
  gui_line "^widget class=QRadioButton .* window=F_Titulo_Pagar_Detalhe_Modalidade text=$parcela " >/dev/null ||
    gui_fail "the IPVA page offers no instalment $parcela"
done
gui_click_left '^widget class=QRadioButton .* window=F_Titulo_Pagar_Detalhe_Modalidade text=Parcela_Nº_6 '
gui_sync
gui_click '^widget .* name=B_Grava window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the modality form's host ended with status $GUI_RC"
got=$(gui_sql "SELECT MODALIDADE_PAGAMENTO || '|' || NUMERO_PARCELA_NOTIFICACAO FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9001;")
[ "$got" = "25|8" ] || gui_fail "the modality was not stored with its instalment: $got"
