# "&Importar" of "Importação de XML CTe 3.00 e NFe 4.00" on Embalagens Tocantins' NF-e 4.00
# (nfe400_frigorifico.xml, its Id given the check digit 5 that its first 43 digits call for), the
# form opened by the intake under the incoming-invoice workspace with its detail. The entry date
# and the category 8301 fill the grid from the demo's learned mappings; the third code gets its
# material by F3 and the search. Without entry date the save stops with its box and the form keeps
# its rows; with it the note is created, closed through the detail (its warnings on the demo
# supplier's state read and closed), reported as imported, and the detail opens on it; Esc closes
# the detail.
G=cxGrid1DBBandedTableView1
W=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo
gui_demo
sed 's/NFe35240112345678000195550010000012341123456780/NFe35240112345678000195550010000012341123456785/' \
  "$GUI_FIXTURES/nfe400_frigorifico.xml" >"$GUI_DIR/nfe400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_DIR/nfe400.xml" --especie NFE --empresa 1 --vezes 1 --uf-empresa TO --detalhe
gui_import_nfe400_ready 15122025

# No entry date: the box, and the form with its three rows.
gui_type edt_Data "$W" ""
gui_click "^widget .* name=B_Grava window=$W "
gui_wait '^window class=TF_Erro .*active=1' 20
gui_line '^widget .* name=Memo1 window=F_Erro text=_-_Operação_não_realizada!_Data_Entrada_deve_ser_informada\. ' >/dev/null ||
  gui_fail "no entry date gave no box"
gui_click '^widget .* name=SpeedButton1 window=F_Erro '
gui_gone '^window class=TF_Erro ' 20
gui_wait "^window class=T$W .*active=1" 20
gui_wait "^focus .* name=edt_Data " 10
for c in 000123 000456 000789; do
  gui_line "^cell grid=$G row=[0-9]+ col=0 text=$c " >/dev/null || gui_fail "the row of $c left the grid"
done

# With the date: created, closed, reported, and the detail on the new note.
gui_type edt_Data "$W" 15122025
gui_key Tab
gui_import_save 1234
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 30
gui_line '^widget .* name=DBEdit_ChaveAcessoNFe .*text=35-2401-12.345.678/0001-95-55-001-000001234-112345678-5 ' >/dev/null ||
  gui_fail "the detail is not on the new note: $(gui_line '^widget .* name=DBEdit_ChaveAcessoNFe ')"
gui_settle
# The note closed clean: its items' goods add up to its products, and the demo's supplier is in
# order.
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '35240112345678000195550010000012341123456785';")" = F ] ||
  gui_fail "the imported note did not close clean"
# Leaving asks nothing: the detail closes, then the import form, and the intake's host ends.
gui_key Escape
gui_exit 60
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
