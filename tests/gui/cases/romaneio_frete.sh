# "Detalhes Romaneio" in freight mode: with freight closing for billing, load list 7005 (the
# receiver's account in the demo) is opened by a double click, its "Modalidade Frete" changed to
# 0 (the sender's account) and saved with "&Grava"; opened again it comes in freight mode; "Calcular Frete" asks first (No
# changes nothing), "Fechar Frete" asks too (No); on the Frete tab "&Alterar" asks for a user with
# the freight right, then opens "Valor Frete", whose save without a justification is refused with
# a box and which Esc closes; Esc closes the detail form back on the workspace.
answer_no() {
  gui_wait '^window class=QMessageBox .*active=1' 20
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
  gui_gone '^window class=QMessageBox ' 20
  gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20
}
gui_demo
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1;"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30

# The hand-loaded pending load list 7005, beside 7001, opened by a double click: at the
# receiver's account it is no freight closing; its modality put at the sender's and saved.
GUI_STEP=modalidade
gui_romaneio_detail 7005
gui_wait '^widget .* name=dblkModalidadeFrete window=F_Faturamento_Detalhe_Romaneio text=1_-_' 20
gui_line '^widget .* name=b_FecharFrete .*text=Fechar_Frete ' >/dev/null && gui_fail "the receiver's freight came in freight mode"
gui_click_arrow '^widget .* name=dblkModalidadeFrete window=F_Faturamento_Detalhe_Romaneio '
gui_wait '^popup class=' 10
gui_key Home Return
gui_wait '^widget .* name=dblkModalidadeFrete window=F_Faturamento_Detalhe_Romaneio text=0_-_' 20
gui_click '^widget .* name=B_Grava window=F_Faturamento_Detalhe_Romaneio '
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio ' 30
gui_wait '^window class=TF_Faturamento .*active=1' 30
[ "$(gui_sql "SELECT CODIGO_MODALIDADE_FRETE FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7005;")" = 0 ] || gui_fail "the modality was not saved"

GUI_STEP=frete
gui_romaneio_detail 7005
gui_wait '^widget .* name=b_CalcularFrete .*text=Calcular_Frete ' 20
gui_wait '^widget .* name=b_FecharFrete .*text=Fechar_Frete ' 20
gui_click '^widget .* name=b_CalcularFrete '
answer_no
gui_click '^widget .* name=b_FecharFrete '
answer_no

# The confirmed freight change.
gui_click '^tab bar=pgc_dados_gerais .* text=Frete '
gui_wait '^widget .* name=b_AlterarFrete ' 20
gui_click '^widget .* name=b_AlterarFrete '
gui_wait '^window class=TF_Login_Confirmacao .*active=1' 20
# The logged-in user, who has the right, confirms (the dialog offers that user's name).
gui_click '^widget .* name=Usuario window=F_Login_Confirmacao '
gui_key ctrl+a
xdotool type --delay 30 FATURISTA
gui_click '^widget .* name=Senha window=F_Login_Confirmacao '
xdotool type --delay 30 "$(sed -n 's/^password=//p' "$GUI_DIR/novra.ini")"
gui_key Return
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio_Frete .*active=1' 30
gui_wait '^focus .* name=edtValorFrete ' 20
gui_click '^widget .* name=B_Grava window=F_Faturamento_Detalhe_Romaneio_Frete '
gui_wait '^window class=QMessageBox .*active=1' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
gui_gone '^window class=QMessageBox ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio_Frete .*active=1' 20
gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio_Frete
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio_Frete ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=(QMessageBox|TF_Faturamento_Detalhe_Romaneio) ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
kill -0 "$GUI_HOST_PID" || gui_fail "host died"

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
