# The XML intake opens "Importação de XML CTe 3.00 e NFe 4.00" on the carrier Transfrio's CT-e
# 4.00 (tests/bindings/fixtures/cte400_normal.xml, its Id given the check digit 6 that its first
# 43 digits call for, since the import refuses an invalid key): the carrier's one open advance of
# the demo is offered and refused with "Não"; the header shows the number, the sender and the
# value; "&Sair" closes the form. Opened again, the advance is offered again and Esc closes it.
gui_demo
sed 's/CTe35240311222333000144570010000987651009876540/CTe35240311222333000144570010000987651009876546/' \
  "$GUI_FIXTURES/cte400_normal.xml" >"$GUI_DIR/cte400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_DIR/cte400.xml" --especie CTE --empresa 1 --vezes 2
gui_wait '^window class=QMessageBox .*active=1' 30
gui_line '^message text=Foi_localizado_um_título_de_adiantamento' >/dev/null ||
  gui_fail "the carrier's advance was not offered"
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo .*active=1' 30
gui_wait '^widget .* name=L_Documento window=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo text=98765 ' 20
gui_wait '^widget .* name=L_Remetente window=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo text=Transfrio_Logística_Ltda ' 20
gui_wait '^widget .* name=L_Valor window=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo text=2001.10 ' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo '
# The form closed: the intake opens it again, which asks again.
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo .*active=1' 30
gui_key Escape
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
