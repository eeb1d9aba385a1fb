# "Expedição Armazém" of "Detalhes Romaneio" for load list 7005, shipped from the demo's port
# warehouse: the warehouse's return note typed, "&Importar" saves the load list and takes the
# warehouse's shipment file (orders 8007 and 8008, their three products within what they ask)
# from the open-file dialog, "Arquivo Importado com Sucesso!" with no inconsistency; then
# "&Detalhes" opens "Detalhes Pedidos Remessa Armazenagem", which "&Sair" closes; opened again,
# Esc closes it; Esc closes the detail form. The return note is the warehouse administrator's
# NF-e 1234 (the project's nfe400_frigorifico.xml, issued by the demo's supplier of CNPJ
# 12.345.678/0001-95, its key's check digit 5 as its first 43 digits call for), entered by the
# incoming clerk through "&Importar" of the XML import form.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
gui_demo
# The warehouse's registry (its administrator the demo's supplier entity 9001) and import layout
# (master rows), and the load list's shipping place and warehouse, which no screen of billing sets.
gui_sql "INSERT INTO NOVRA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, ID_LAYOUT_INTEGRACAO_RET_FAT) VALUES (57, 'Armazém Porto Seco', 9001, 58);
INSERT INTO NOVRA_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_IMP, DESCRICAO) VALUES (591, 58, 'Retorno recepção física');
INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) VALUES (601, 591, 'SEQUENCIAL_PEDIDO', 1, 10);
INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) VALUES (602, 591, 'CODIGO_PRODUTO', 11, 10);
INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) VALUES (603, 591, 'QUANTIDADE', 21, 10);
INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) VALUES (604, 591, 'PESO', 31, 10);
UPDATE NOVRA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'A', ID_ARMAZEM_EXPORTACAO = 57 WHERE SEQUENCIAL_ROMANEIO = 7005;" >/dev/null

GUI_STEP=nota_retorno
CHAVE=35240112345678000195550010000012341123456785
sed "s/NFe35240112345678000195550010000012341123456780/NFe$CHAVE/" "$GUI_FIXTURES/nfe400_frigorifico.xml" >"$GUI_DIR/nfe400.xml"
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_DIR/nfe400.xml" --especie NFE --empresa 1 --vezes 1 --uf-empresa TO --detalhe
gui_import_nfe400_ready "$(date +%d%m%Y)"
gui_import_save 1234
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 30
gui_settle
gui_key Escape
gui_exit 60
[ "$GUI_RC" = 0 ] || gui_fail "the import's host ended with status $GUI_RC: $(cat "$(gui_host_file err)")"
NOTA=$(gui_sql "SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$CHAVE';" | head -n1)
[ -n "$NOTA" ] || gui_fail "the import entered no note"

GUI_STEP=romaneio
# The warehouse's file: order, product, quantity and weight in columns of ten.
ARQUIVO=$GUI_DIR/retorno.txt
printf '%-10s%-10s%-10s%-10s\r\n' 8007 101 500 500.000 8008 102 300 300.000 8008 103 12 12.000 > "$ARQUIVO"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30

# The hand-loaded pending load list 7005, beside 7001, opened by a double click.
gui_romaneio_detail 7005
gui_wait '^tab bar=PageControl1 .* text=Expedição_Armazém ' 20
gui_settle 30  # the form has loaded its pages
gui_click '^tab bar=PageControl1 .* text=Expedição_Armazém '
gui_wait '^widget .* name=B_Detalhes .* enabled=0' 20
GUI_STEP=importar
gui_click '^widget .* name=edtNotaRetorno '
gui_key ctrl+a
xdotool type --delay 40 "$NOTA"
gui_key Tab
gui_wait '^widget .* name=lblNumeroNotaRetorno .*text=1234 ' 20
gui_click '^widget .* name=B_importar .*text=&Importar '
gui_wait '^window class=QFileDialog .*active=1' 20
gui_wait '^focus .* window=QFileDialog' 10
xdotool key ctrl+a
xdotool type --delay 20 "$ARQUIVO"
gui_key Return
gui_gone '^window class=QFileDialog ' 20
gui_wait '^message text=Arquivo_Importado_com_Sucesso!' 30
gui_answer '&?OK'
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20
gui_wait '^widget .* name=B_importar .*text=Desfazer_&Importar ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7005 AND ARQUIVO_IMPORTADO IS NOT NULL AND SEQUENCIAL_NOTA_ENTRADA = $NOTA;")" = 1 ] || gui_fail "the load list did not keep its file and return note"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = 7005;")" = 0 ] || gui_fail "the file gave inconsistencies"
GUI_STEP=detalhes
gui_wait '^widget .* name=B_Detalhes .* enabled=1' 20

gui_click '^widget .* name=B_Detalhes '
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa .*active=1' 20
gui_wait '^grid name=viewLotes ' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento_Detalhe_Romaneio_Remessa '
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_click '^widget .* name=B_Detalhes '
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa .*active=1' 20
gui_wait '^grid name=viewLotes ' 20
gui_key Escape
gui_gone '^window class=TF_Faturamento_Detalhe_Romaneio_Remessa ' 20
gui_wait '^window class=TF_Faturamento_Detalhe_Romaneio .*active=1' 20

gui_key Escape
gui_no_until_gone TF_Faturamento_Detalhe_Romaneio
gui_gone '^window class=(QMessageBox|TF_Faturamento_Detalhe_Romaneio) ' 20
gui_wait '^window class=TF_Faturamento .*active=1'
kill -0 "$GUI_HOST_PID" || gui_fail "host died"

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
