# The stored XML of the received documents (tests/gui/gui_nota_entrada.cpp), on the demo: the
# carrier Transfrio's acknowledged CT-e ticked on the "Importação XML" tab, "Download XML" stores
# its file under the wait cursor ("XML exportado com sucesso!"); the search read again, the CT-e
# ticked and "&Gerar Nota Entrada" opens it in the current import form (the carrier's advance
# refused), whose "&Sair" brings back the tab; "Exportar XML em pasta local" opens "Exportar XML"
# on today's closed note, "&Exportar" answered Yes writes its file under the demo's base folder
# with the wait cursor, the success box closed by OK, and Esc closes the form.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle
CTE=35240311222333000144570010000987651009876546
NOTA=35261211222333000144550010000779061000779065
LOG='^log name=redtResultado window=F_Nota_Entrada_Novo line=[0-9]+ text='
ocupado() { gui_line '^busy events=' | sed -E 's/.*=([0-9]+)$/\1/'; }

GUI_STEP=aba
gui_click '^tab bar=pgPrincipal .* text=Importa.*XML '
gui_wait "^cell grid=view_ImportacaoXml row=[0-9]+ col=2 text=$CTE " 30

GUI_STEP=download
gui_click_cell view_ImportacaoXml "$(gui_row_of view_ImportacaoXml 2 "$CTE")" 0
gui_wait '^grid name=view_ImportacaoXml rows=[0-9]+ checked=1 ' 10
antes=$(ocupado)
gui_click '^widget .* name=b_download window=F_Nota_Entrada_Novo '
gui_wait "${LOG}Solicitando_XML_a_Sefaz_da_chave_'$CTE'\\._Aguarde\\.\\.\\.\$" 20
gui_wait "${LOG}XML_exportado_com_sucesso!\$" 20
gui_settle
[ "$(ocupado)" -gt "$antes" ] || gui_fail "the download ran without the wait cursor"

GUI_STEP=importa
gui_click '^widget .* name=btnLocaliza window=F_Nota_Entrada_Novo '
gui_wait '^grid name=view_ImportacaoXml rows=[0-9]+ checked=0 ' 20
gui_wait "^cell grid=view_ImportacaoXml row=[0-9]+ col=2 text=$CTE " 20
gui_settle
gui_click_cell view_ImportacaoXml "$(gui_row_of view_ImportacaoXml 2 "$CTE")" 0
gui_wait '^grid name=view_ImportacaoXml rows=[0-9]+ checked=1 ' 10
gui_click '^widget .* name=b_importa_nota window=F_Nota_Entrada_Novo '
gui_wait '^window class=QMessageBox .*active=1' 30
gui_line '^message text=Foi_localizado_um_título_de_adiantamento' >/dev/null || gui_fail "the carrier's advance was not offered"
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo .*active=1' 30
gui_wait '^widget .* name=L_Documento window=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo text=98765 ' 20
gui_settle
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo '
gui_gone '^window class=TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_wait "^cell grid=view_ImportacaoXml row=[0-9]+ col=2 text=$CTE " 20

GUI_STEP=exporta
rm -f "/tmp/novra-xml/11222333000181/$(date +%Y-%m)/NF$NOTA.xml"
gui_click '^widget .* name=b_Exporta_Xml window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_ExportarXml .*title=Exportar_XML .*active=1' 20
gui_fits TF_Nota_Entrada_ExportarXml
gui_wait '^widget .* name=lbCaminho window=F_Nota_Entrada_ExportarXml text=/tmp/novra-xml ' 10
# The list shows the key in the workspace's key mask.
gui_exporta_xml_marca "$NOTA"
antes=$(ocupado)
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_ExportarXml '
gui_wait '^message text=Deseja_exportar_o_arquivo_XML_das_Notas_selecionadas?' 20
# The success box follows the question at once.
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait '^message text=Arquivos_exportados_com_sucesso_no_caminho_"/tmp/novra-xml"!' 20
gui_answer '&?OK'
gui_wait '^window class=TF_Nota_Entrada_ExportarXml .*active=1' 20
gui_wait '^grid name=view_NotasEntrada rows=[0-9]+ checked=0 ' 10
[ "$(ocupado)" -gt "$antes" ] || gui_fail "the export ran without the wait cursor"
grep -q "<nNF>77906</nNF>" "/tmp/novra-xml/11222333000181/$(date +%Y-%m)/NF$NOTA.xml" || gui_fail "the note's XML file was not written"
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_ExportarXml ' 20

GUI_STEP=sair
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
