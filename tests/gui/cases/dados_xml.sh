# The supplier XML intake "Dados XML" as the host ERP opens it for the incoming-invoice
# workspace's company (tests/gui/gui_nota_entrada.cpp, "Importa XML"), on the demo's
# document-manager parameters: the dialog opens on "NFe" with the key edit focused; "&Importa"
# with no key draws its box, closed by OK, and the dialog stays; "CTe" shows the file button;
# Esc closes the dialog and the workspace is back.
gui_demo
gui_edoc_simulator
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_click '^widget .* name=HostImportaXML window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Dados_XML_Novo .*title=Dados_XML .*active=1' 20
gui_settle
gui_fits TF_Dados_XML_Novo
gui_wait '^focus .* name=edt_ChaveAcesso ' 10

GUI_STEP=sem_chave
gui_click '^widget .* name=B_Importa window=F_Dados_XML_Novo '
gui_wait '^message text=É_necessário_informar_uma_chave_de_acesso!_Por_favor_Verifique!' 15
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 10

GUI_STEP=cte
gui_click_left '^widget .* window=F_Dados_XML_Novo text=CTe '
gui_wait '^widget .* name=b_arquivo window=F_Dados_XML_Novo ' 10

GUI_STEP=esc
gui_key Escape
gui_gone '^window class=TF_Dados_XML_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
