# Transport, freight ties and export invoices of incoming invoices, as the clerk reaches them from
# the workspace "Notas Entrada" (tests/gui/gui_nota_entrada.cpp) on the demo's CT-e of
# Transportadora Boa Viagem, each found by its key. CT-e 4521 (note 8191): "&Altera", F3 on the
# carrier of "Transporte", the carrier found by its name and chosen: its name and plate filled,
# Tab leaves it; "Adiciona" in "Rateio de Frete" opens the editor "Rateio de Frete", Salgema's
# code and its NF 66191 typed, "&Grava" asks about the entry date (19/10 against the CT-e's 20/10):
# No keeps the editor open with nothing stored, Yes lists the tie; "Adiciona" again, a supplier
# typed and Esc, No to the question: closed without a tie. CT-e 4530 (note 8193): the "Invoices"
# tab with INV-2026/0191 (1.200,00), "Adiciona", F3 on the number, INV-2026/0192 chosen and
# 800,00 typed and Enter: stored at once and the footer's sum 2000,00.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=chave
gui_nota_entrada_chave '17261008765432000103570010000045211202610203' 4521
gui_click '^widget .* name=B_Altera window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_fits TF_Nota_Entrada_Detalhe_Novo

# The category imposes freight "F" by road on the CT-e: the modality shown, the carrier free.
GUI_STEP=transportadora
gui_wait '^tab bar=PageControl2 index=[0-9]+ text=Transporte ' 10
gui_wait '^widget .* name=DBTextModalidadeTransporte window=F_Nota_Entrada_Detalhe_Novo text=Rodoviário ' 10
gui_wait '^widget .* name=DBEdit13 window=F_Nota_Entrada_Detalhe_Novo .* enabled=1' 10
gui_click '^widget .* name=DBEdit13 window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^focus .* name=DBEdit13 window=F_Nota_Entrada_Detalhe_Novo' 10
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_wait '^focus .* name=Word_Search window=F_PesquisaGlobal' 10
xdotool type --delay 20 'BOA VIAGEM'
gui_key Return
gui_wait '^grid name=DBGrid1 rows=1 ' 20
gui_settle
gui_click '^widget .* name=B_OK window=F_PesquisaGlobal '
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^widget .* name=DBEdit13 window=F_Nota_Entrada_Detalhe_Novo text=8191 ' 10
gui_wait '^widget .* name=DBTextTransportadora window=F_Nota_Entrada_Detalhe_Novo text=TRANSPORTADORA_BOA_VIAGEM_LTDA ' 10
gui_wait '^widget .* name=DBEdtPlaca window=F_Nota_Entrada_Detalhe_Novo text=QKA.?2C19 ' 10
gui_key Tab
gui_wait '^widget .* name=DBTextTransportadora window=F_Nota_Entrada_Detalhe_Novo text=TRANSPORTADORA_BOA_VIAGEM_LTDA ' 10
gui_line '^message ' >/dev/null 2>&1 && gui_fail "leaving the chosen carrier raised a box"

# "Adiciona" in "Rateio de Frete": the note saved first, then the editor on a new tie.
GUI_STEP=rateio
gui_click '^tab bar=PageControl1 .*text=Rateio_de_Frete '
gui_wait '^grid name=view_Frete_Nota rows=0 ' 20
gui_settle
gui_click '^widget .* name=B_Adiciona_Nota window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Frete_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Frete_Novo .*title=Rateio_de_Frete ' 10
gui_settle
gui_fits TF_Nota_Entrada_Frete_Novo
[ "$(gui_sql "SELECT SEQUENCIAL_TRANSPORTADORA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8191;")" = 8191 ] \
  || gui_fail "the CT-e was not saved with its carrier before the tie"
gui_wait '^focus .* name=DBEdit1 window=F_Nota_Entrada_Frete_Novo' 10
gui_wait '^widget .* name=b_Nota window=F_Nota_Entrada_Frete_Novo .* enabled=0' 10
gui_type DBEdit1 F_Nota_Entrada_Frete_Novo '8192'
gui_key Tab
gui_wait '^widget .* name=DBTextRazaoSocial window=F_Nota_Entrada_Frete_Novo text=Salgema_Insumos_Ltda ' 10
gui_wait '^widget .* name=b_Nota window=F_Nota_Entrada_Frete_Novo .* enabled=1' 10
gui_type DBEditNota F_Nota_Entrada_Frete_Novo '66191'
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Frete_Novo '
gui_wait '^message text=A_nota_entrada_66191_a_qual_irá_fazer_o_rateio_possui_data_entrada_19/10/2026_diferente_da_nota_do_frete_20/10/2026,_deseja_prosseguir_\?' 15
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Nota_Entrada_Frete_Novo .*active=1' 15
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 8191;")" = 0 ] || gui_fail "No to the date question stored the tie"
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Frete_Novo '
gui_wait '^message text=A_nota_entrada_66191_' 15
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_Nota_Entrada_Frete_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_Frete_Nota rows=1 ' 20
gui_wait '^cell grid=view_Frete_Nota row=0 col=[0-9]+ text=66191 ' 10
gui_wait '^cell grid=view_Frete_Nota row=0 col=[0-9]+ text=Salgema_Insumos_Ltda ' 10
[ "$(gui_sql "SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 8191;")" = 8192 ] \
  || gui_fail "the tie to NF 66191 is not stored"

# "Adiciona" once more, a supplier typed, then Esc and No: closed without a second tie.
GUI_STEP=esc
gui_click '^widget .* name=B_Adiciona_Nota window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Frete_Novo .*active=1' 20
gui_settle
gui_type DBEdit1 F_Nota_Entrada_Frete_Novo '8192'
gui_key Escape
gui_wait '^message ' 15
gui_no_until_gone TF_Nota_Entrada_Frete_Novo
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^grid name=view_Frete_Nota rows=1 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 8191;")" = 1 ] || gui_fail "Esc stored a tie"
[ "$(gui_sql "SELECT CODIGO_FORNECEDOR FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8191;")" = 8191 ] \
  || gui_fail "the supplier typed in the editor reached the CT-e"
# The save runs the close first: the CT-e's findings come up in "Detalhes Divergências", closed by
# Esc, and leaving with them open is confirmed.
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Consulta_Divergencia_Detalhe_Novo .*active=1' 30
gui_key Escape
gui_gone '^window class=TF_Consulta_Divergencia_Detalhe_Novo ' 20
gui_wait '^message text=Ainda_possue\(m\)_divergência\(s\)_para_esta_nota._Deseja_realmente_sair\?' 20
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20

# The export freight CT-e: its export invoices and their sum.
GUI_STEP=invoices
# The search still by "Chave de Acesso": the other key typed over the first.
gui_type Word_Search F_Nota_Entrada_Novo '17261008765432000103570010000045301202610229'
gui_key Return
gui_wait '^grid name=view_NotasEntrada rows=1 ' 20
gui_wait '^cell grid=view_NotasEntrada row=0 col=[0-9]+ text=4530 ' 20
gui_click '^widget .* name=B_Altera window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_settle
gui_click '^tab bar=PageControl1 .*text=Invoices '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 ' 20
gui_wait '^cell grid=cxGrid1DBTableView1 row=0 col=0 text=INV-2026/0191 ' 10
gui_wait '^footer name=footerInvoice window=F_Nota_Entrada_Detalhe_Novo texts=;;;1200,00$' 10
gui_settle
gui_click '^widget .* name=SpeedButton4 window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 ' 20
# The new row comes first.
gui_wait '^current grid=cxGrid1DBTableView1 row=0 col=0 ' 10
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=2 ' 20
gui_settle
# The number searched for, "Contendo" on "Número Invoice".
xdotool type --delay 40 0192
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^cell grid=cxGrid1DBTableView1 row=0 col=0 text=INV-2026/0192 ' 10
gui_click_at $(gui_cell_xy cxGrid1DBTableView1 0 3)
gui_wait '^current grid=cxGrid1DBTableView1 row=0 col=3 editing=0' 10
xdotool type --delay 40 800
gui_wait '^current grid=cxGrid1DBTableView1 row=0 col=3 editing=1' 10
# Enter past the row's last cell posts it (the grid's own key, not another grid's "Modifica").
gui_key Return
gui_wait '^current grid=cxGrid1DBTableView1 row=1 col=3 editing=0' 10
gui_wait '^footer name=footerInvoice window=F_Nota_Entrada_Detalhe_Novo texts=;;;2000,00$' 15
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 8193 AND ID_INVOICE = 8192 AND VALOR = 800;")" = 1 ] \
  || gui_fail "the posted export invoice row is not stored at once"
gui_line '^message ' >/dev/null 2>&1 && gui_fail "a sum under the total raised a box"

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^message ' 15
gui_line '^message text=A_soma_das_despesas_por_Invoices_deverá_ser_igual_ao_Valor_total_da_Nota!_Deseja_continuar\?' >/dev/null \
  || gui_fail "leaving did not ask about the invoices' sum"
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
