# The eDoc workspace on its CT-e tab, as the host ERP's CT-e screen opens it for CT-e 1501
# (tests/gui/gui_cte.cpp): the CT-e listed, ticked in its grid; "Documentos" with the contract box
# cleared previews the trip's fuel orders alone, then "Processo Concluído!"; Sair closes the
# dialog. "Inutiliza" opens the CT-e voiding form, Sair closes it without voiding; Esc closes the
# workspace and the program ends.
gui_demo
gui_edoc_simulator
GUI_HOST=$GUI_CTE gui_host
gui_edoc_wait 30
gui_wait '^tab bar=PageControl1 .* text=CTe ' 10
gui_line '^tab bar=PageControl1 .* text=Romaneio ' >/dev/null 2>&1 && gui_fail "the load-list tab is shown with the CT-e tab"
gui_wait '^grid name=[A-Za-z]* rows=1 checked=0 .*first=1501' 20
read -r hx hy < <(gui_xy '^header grid=TcxGridDBTableView col=0 ')
xdotool mousemove "$hx" $((hy + 24)) click 1
gui_wait '^grid name=[A-Za-z]* rows=1 checked=1 ' 10

# "Documentos" without the contract: the fuel orders' preview only.
gui_click '^widget .* name=btnDocumentos window=F_eDoc '
gui_wait '^window class=TF_eDocImpressaoDocumentos .*active=1' 20
gui_wait '^widget .* name=chkContrato window=F_eDocImpressaoDocumentos ' 10
gui_wait '^widget .* name=chkContrato window=F_eDocImpressaoDocumentos .* checked=1' 10
gui_click_left '^widget .* name=chkContrato window=F_eDocImpressaoDocumentos '
gui_wait '^widget .* name=chkContrato window=F_eDocImpressaoDocumentos .* checked=0' 10
gui_click '^widget .* name=B_Visualiza window=F_eDocImpressaoDocumentos '
gui_wait '^window class=(TF_Preview|QMessageBox) .*active=1' 30
gui_line '^window class=TF_Preview .*active=1' >/dev/null 2>&1 || gui_fail "the fuel orders were not previewed"
gui_wait '^widget .* name=B_Sair window=F_Preview ' 10
gui_click '^widget .* name=B_Sair window=F_Preview '
# The contract box was cleared: the next window is the closing box, not a second preview.
gui_wait '^window class=(TF_Preview|QMessageBox) .*active=1' 20
gui_wait '^window class=QMessageBox .*title=\.::_Aviso_::\. .*active=1' 20
gui_line '^window class=TF_Preview ' >/dev/null 2>&1 && gui_fail "a second preview was shown"
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
gui_gone '^window class=QMessageBox ' 10
gui_wait '^window class=TF_eDocImpressaoDocumentos .*active=1' 10
gui_click '^widget .* name=B_Sair window=F_eDocImpressaoDocumentos '
gui_gone '^window class=TF_eDocImpressaoDocumentos ' 10

# "Inutiliza": the voiding form, left by Sair; nothing voided.
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_click '^widget .* name=btnInutiliza window=F_eDoc '
gui_wait '^window class=TF_Inutilizacao_CTe .*active=1' 15
gui_wait '^widget .* name=B_Sair window=F_Inutilizacao_CTe ' 10
gui_click '^widget .* name=B_Sair window=F_Inutilizacao_CTe '
gui_gone '^window class=TF_Inutilizacao_CTe ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_FIS.CTE_INUTILIZACAO\";")" = 0 ] || gui_fail "leaving the voiding form voided a range"

gui_wait '^window class=TF_eDoc .*active=1' 10
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
