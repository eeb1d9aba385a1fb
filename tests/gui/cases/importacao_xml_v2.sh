# The XML intake opens "Importação de XML CTe 2.00 e NFe 3.10" on supplier 9001's NF-e 3.10
# (tests/bindings/fixtures/nfe310_frigorifico.xml, its key given the check digit 0 that its first
# 43 digits call for, as the demo's received documents hold it): the header shows the number, the
# sender and the value; "&DANFE" asks the demo's document manager, which holds the key, and the
# PDF it points at is handed to the desktop as <temp>/<key>.pdf; "&Sair" closes the form. Opened
# again, Esc closes it.
gui_demo
gui_edoc_simulator
chave=50160312345678000195550010000045671456789010
sed "s/NFe50160312345678000195550010000045671456789012/NFe$chave/" "$GUI_FIXTURES/nfe310_frigorifico.xml" >"$GUI_DIR/nfe310.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --v2 --xml "$GUI_DIR/nfe310.xml" --especie NFE --empresa 1 --vezes 2
gui_wait '^window class=TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo .*active=1' 30
gui_wait '^widget .* name=L_Documento window=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo text=4567 ' 20
gui_wait '^widget .* name=L_Remetente window=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo text=Embalagens_Tocantins_Ltda ' 20
gui_wait '^widget .* name=L_Valor window=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo text=32323.25 ' 20
gui_click '^widget .* name=btnPreview window=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo '
aberto=
for _ in $(seq 1 100); do
  aberto=$(grep -E "^open .*/$chave\.pdf$" "$(gui_host_file err)" || true)
  [ -n "$aberto" ] && break
  sleep 0.2
done
[ -n "$aberto" ] || gui_fail "the DANFE was not handed to the desktop"
head -c 4 "${aberto#open }" | grep -q '%PDF' || gui_fail "the file handed over is no PDF"
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo '
# The form closed: the intake opens it again.
gui_wait '^window class=TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo .*active=1' 30
gui_key Escape
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
