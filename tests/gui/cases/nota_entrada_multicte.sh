# The incoming workspace's "Multi CTe" tab (tests/gui/gui_nota_entrada.cpp) on the demo's second
# company, whose multi-CT-e integration is on (the session starts on it, as the ERP's login would
# give it): the workflow's open CT-e of today (98765) and its complementary one (98766) listed;
# "Importar Multi CTe" on the complementary CT-e, whose text the workflow has not stored yet,
# shows no box and its "Erro" cell tells why; "Posicionar na Inconsistência" takes the clerk to
# "Importação XML" on its received document.
W=F_Nota_Entrada_Novo
G=view_MultiCTE
CTE=35240311222333000144570010000987651009876546
COMPLEMENTAR=35261211222333000144570010000987661009876610
gui_demo
gui_company 2
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait "^window class=T$W .*active=1" 40
gui_settle

GUI_STEP=aba
gui_click '^tab bar=pgPrincipal .* text=Multi_CTe '
gui_wait "^cell grid=$G row=[0-9]+ col=[0-9]+ text=$COMPLEMENTAR " 30
gui_wait "^cell grid=$G row=[0-9]+ col=[0-9]+ text=$CTE " 5

GUI_STEP=importa
r=$(gui_line "^cell grid=$G row=[0-9]+ col=[0-9]+ text=$COMPLEMENTAR " | sed -E 's/.* row=([0-9]+) .*/\1/')
gui_click_cell $G "$r" 1
gui_settle
gui_click "^widget .* name=btnImportarMultiCTE window=$W "
# "Erro" stands past the screen's width: End takes the row's current cell to its last column.
gui_wait "^focus .* name=$G " 10
gui_key End
gui_wait "^cell grid=$G row=[0-9]+ col=[0-9]+ text=Erro_ao_importar_XML_do_CTe:_Chave_de_Acesso:_${COMPLEMENTAR}_não_encontrada! " 30
gui_settle
! gui_line '^window class=QMessageBox ' >/dev/null || gui_fail "the unattended import showed a box: $(gui_line '^message text=')"
gui_wait "^window class=T$W .*active=1" 10

GUI_STEP=posiciona
# Home brings the row's first columns back into view.
gui_key Home
gui_wait "^cell grid=$G row=[0-9]+ col=[0-9]+ text=$COMPLEMENTAR " 10
r=$(gui_line "^cell grid=$G row=[0-9]+ col=[0-9]+ text=$COMPLEMENTAR " | sed -E 's/.* row=([0-9]+) .*/\1/')
gui_click_cell $G "$r" 1
gui_settle
gui_click "^widget .* name=btnPosicinarInconcistencia window=$W "
gui_wait "^cell grid=view_ImportacaoXml row=[0-9]+ col=[0-9]+ text=$COMPLEMENTAR " 30
gui_wait "^grid name=view_ImportacaoXml rows=1 " 10
