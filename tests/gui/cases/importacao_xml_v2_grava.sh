# "&Importar" of "Importação de XML CTe 2.00 e NFe 3.10" on Embalagens Tocantins' NF-e 3.10
# (nfe310_frigorifico.xml, its key given the check digit 0 that its first 43 digits call for, its
# CFOP the state's since the supplier is of the company's state, the items the demo's mappings
# know: the contrafile in kg and the figado, here in kg too), the form opened by the intake under
# the incoming-invoice workspace with its detail. The entry date and the category 8301 fill the
# grid. Without entry date the save stops with its box and the form keeps its rows; with it the
# note is created, reported as imported, and the detail opens on it; Esc closes the detail, then
# the import form is gone and the intake's host ends, the note saved once.
G=cxGrid1DBBandedTableView1
W=F_Nota_Entrada_DE_PARA_Produtos_V2_Novo
gui_demo
chave=50160312345678000195550010000045671456789010
sed -e "s/NFe50160312345678000195550010000045671456789012/NFe$chave/" -e 's/<CFOP>6101</<CFOP>5101</' \
  -e '/<det nItem="3">/,/<\/det>/d' -e 's/<uCom>CX</<uCom>KG</' "$GUI_FIXTURES/nfe310_frigorifico.xml" >"$GUI_DIR/nfe310.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --v2 --detalhe --xml "$GUI_DIR/nfe310.xml" --especie NFE --empresa 1 --uf-empresa TO
gui_wait "^window class=T$W .*active=1" 30

# Before the automatic entry taxes start: the learned mappings fill the two rows.
gui_type edt_Data "$W" 15122025
gui_type edt_CategoriaEntrada "$W" 8301
gui_key Tab
# The grid's line names the rows by their descriptions.
linhas="^grid name=$G rows=2 .*first=CARNE_BOVINA_DESOSSADA_CONGELADA_-_CONTR;MIUDOS_BOVINOS_CONGELADOS_-_FIGADO"
gui_wait "$linhas" 20

# No entry date: the box, and the form with its two rows.
gui_type edt_Data "$W" ""
gui_click "^widget .* name=B_Grava window=$W "
gui_wait '^window class=QMessageBox .*active=1' 20
gui_line '^message text=_-_Operação_não_realizada!_Data_Entrada_deve_ser_informada$' >/dev/null ||
  gui_fail "no entry date gave another box: $(gui_line '^message text=')"
gui_answer OK
gui_wait "^window class=T$W .*active=1" 20
gui_line "$linhas" >/dev/null || gui_fail "the rows left the grid: $(gui_line "^grid name=$G ")"

# With the date: created, reported, and the detail on the new note.
gui_type edt_Data "$W" 15122025
gui_key Tab
gui_click "^widget .* name=B_Grava window=$W "
gui_wait '^window class=QMessageBox .*active=1' 60
gui_line '^message text=Documento_4567_-_Dados_Importados_com_sucesso\.' >/dev/null ||
  gui_fail "the import was not reported: $(gui_line '^message text=')"
gui_answer OK
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 30
gui_line '^widget .* name=DBEdit_ChaveAcessoNFe .*text=50-1603-12.345.678/0001-95-55-001-000004567-145678901-0 ' >/dev/null ||
  gui_fail "the detail is not on the new note: $(gui_line '^widget .* name=DBEdit_ChaveAcessoNFe ')"
gui_settle
gui_key Escape
# Leaving may ask about the row the detail's show changed: not saved again.
for _ in 1 2 3; do
  kill -0 "$GUI_HOST_PID" 2>/dev/null || break
  gui_line '^window class=QMessageBox .*active=1' >/dev/null || { sleep 1; continue; }
  gui_click '^widget class=QPushButton .* window=QMessageBox text=&(No|Não) '
  sleep 0.5
done
gui_exit 60
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$chave'")" = 1 ] ||
  gui_fail "the note was not saved once: $(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$chave'")"
