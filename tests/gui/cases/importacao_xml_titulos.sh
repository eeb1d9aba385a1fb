# The payables of "Importação de XML CTe 3.00 e NFe 4.00". The XML intake opens the form on the
# carrier Frio Sul's CT-e 4.00 (tests/bindings/fixtures/cte400_normal.xml with the issuer's CNPJ
# 11.444.777/0001-61 in its emit and Id, the Id given the check digit 3 that its first 43 digits
# call for): the carrier's two open advances of the demo are offered and "Sim" opens
# "Titulo Adiantamento"; "Adiciona no Vencimento" with nothing selected shows its box, closed
# with OK; "&Sair" closes the picker and the form. Then the intake, under the incoming-invoice
# workspace, opens Embalagens Tocantins' NF-e 4.00 (nfe400_frigorifico.xml, check digit 5, as
# the demo's received documents hold it): "&DANFE" asks the demo's document manager and the PDF
# it points at is handed to the desktop as <temp>/<key>.pdf.
W=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo
P=F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3
gui_demo
gui_edoc_simulator
sed -e 's/35240311222333000144570010000987651009876540/35240311444777000161570010000987651009876543/g' \
  -e '45s/<CNPJ>11222333000144<\/CNPJ>/<CNPJ>11444777000161<\/CNPJ>/' \
  "$GUI_FIXTURES/cte400_normal.xml" >"$GUI_DIR/cte400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_DIR/cte400.xml" --especie CTE --empresa 1 --vezes 1
gui_wait '^window class=QMessageBox .*active=1' 30
gui_line '^message text=Foram_localizados_adiantamentos' >/dev/null || gui_fail "the carrier's two advances were not offered"
gui_answer '&(Yes|Sim)'
gui_wait "^window class=TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 .*active=1" 30
gui_click "^widget .* name=btnAdicionaVencimento window=$P "
gui_wait '^window class=QMessageBox .*active=1' 20
gui_line '^message text=ATENÇÃO:_É_necessário_selecionar_o\(s\)_Titulo\(s\)_!' >/dev/null || gui_fail "nothing selected gave no box"
gui_answer 'OK'
gui_wait "^window class=TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 .*active=1" 20
gui_click "^widget .* name=B_Sair window=$P "
gui_gone "^window class=TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 " 20
gui_wait "^window class=T$W .*active=1" 30
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"

chave=35240112345678000195550010000012341123456785
sed "s/NFe35240112345678000195550010000012341123456780/NFe$chave/" "$GUI_FIXTURES/nfe400_frigorifico.xml" >"$GUI_DIR/nfe400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --manager --xml "$GUI_DIR/nfe400.xml" --especie NFE --empresa 1 --vezes 1
gui_wait "^window class=T$W .*active=1" 30
gui_click "^widget .* name=btnPreview window=$W "
aberto=
for _ in $(seq 1 100); do
  aberto=$(grep -E "^open .*/$chave\.pdf$" "$(gui_host_file err)" || true)
  [ -n "$aberto" ] && break
  sleep 0.2
done
[ -n "$aberto" ] || gui_fail "the DANFE was not handed to the desktop: $(cat "$(gui_host_file err)")"
head -c 4 "${aberto#open }" | grep -q '%PDF' || gui_fail "the file handed over is no PDF"
gui_click "^widget .* name=B_Sair window=$W "
gui_exit 30
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
