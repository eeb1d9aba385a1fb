# Every screen of the host ERP's own menus opens from the host as the README says
# (novra_host --abre TELA) on a fresh demo, fits 1366 x 768, and closes with the window's close
# button, the host ending with status 0.
gui_demo
for tela in pedidos:TF_DigitacaoPedido titulos-pagar:TF_Titulo_Pagar nota-entrada:TF_Nota_Entrada_Novo \
  titulos-receber:TF_Titulo_Receber_Novo recebimento:TF_Recebimento_Titulo instrucao:TF_Instrucao_Titulo; do
  GUI_STEP=${tela%%:*}
  gui_host --abre "${tela%%:*}"
  gui_wait "^window class=${tela#*:} .*active=1" 30
  gui_fits "${tela#*:}"
  gui_close_window "^window class=${tela#*:} "
  gui_exit 30
  [ "$GUI_RC" = 0 ] || gui_fail "--abre ${tela%%:*} ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
done
