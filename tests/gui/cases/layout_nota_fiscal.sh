# The invoice layouts list (tests/gui/gui_layout_nota.cpp) over the demo's "NOTA PADRAO": "&Novo"
# opens "Detalhes Layout Nota Fiscal", "nota talao" typed is stored in upper case with an id of the
# layouts' sequence; the new row changed from the list, renamed "NOTA BALCAO" and designed through
# "A&brir Arquivo": "Gerador de Relatórios" changed and closed asks "Deseja salvar as alterações?",
# Cancel keeps it open, Yes stores the layout; the "Formulário" group
# makes the first form of the printer typed its default; "&Exclui" asks and deletes the row; "&Sair"
# closes the list and the program ends.
gui_demo
GUI_HOST=$GUI_LAYOUT_NOTA gui_host
gui_wait '^window class=TF_LayoutNotaFiscal .*active=1' 30
gui_fits TF_LayoutNotaFiscal
gui_wait '^grid name=cxGridTV rows=1 .*first=NOTA_PADRAO' 20

# A new layout.
gui_click '^widget .* name=B_Novo window=F_LayoutNotaFiscal '
gui_wait '^window class=TF_LayoutNotaFiscalDetalhe .*title=Detalhes_Layout_Nota_Fiscal .*active=1' 20
gui_wait '^form name=F_LayoutNotaFiscalDetalhe active=DBEditDescricao' 20
xdotool type --delay 30 "nota talao"
gui_click '^widget .* name=B_Grava window=F_LayoutNotaFiscalDetalhe '
gui_gone '^window class=TF_LayoutNotaFiscalDetalhe ' 20
gui_wait '^grid name=cxGridTV rows=2 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = 'NOTA TALAO' AND ID_LAYOUT_NOTA_FISCAL >= 1000 AND LAYOUT IS NULL;")" = 1 ] ||
  gui_fail "the new layout was not stored: $(gui_sql "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL;")"

# Changed: renamed, then designed.
r=$(gui_row_of cxGridTV 1 NOTA_TALAO)
[ -n "$r" ] || gui_fail "the new layout is not listed"
gui_click_cell cxGridTV "$r" 1
gui_click '^widget .* name=B_Altera window=F_LayoutNotaFiscal '
gui_wait '^window class=TF_LayoutNotaFiscalDetalhe .*active=1' 20
gui_type DBEditDescricao F_LayoutNotaFiscalDetalhe "nota balcao"
gui_click '^widget .* name=B_AbrirArquivo window=F_LayoutNotaFiscalDetalhe '
gui_wait '^window class=TF_GeradorRelatorios .*title=Gerador_de_Relat.*rios .*active=1' 20
[ "$(gui_sql "SELECT DESCRICAO FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL >= 1000;")" = "NOTA BALCAO" ] ||
  gui_fail "the row was not saved before the designer"
gui_click '^widget .* name=Texto window=RB_Designer '
gui_key ctrl+End Return
xdotool type --delay 30 "# balcao"
gui_click '^widget .* name=B_Fechar window=RB_Designer '
gui_wait '^message text=Deseja_salvar_as_altera.*es\?' 20
gui_answer '&?(Cancel|Cancelar)'
gui_wait '^window class=TF_GeradorRelatorios .*active=1' 20
gui_click '^widget .* name=B_Fechar window=RB_Designer '
gui_wait '^message text=Deseja_salvar_as_altera.*es\?' 20
gui_answer '&(Yes|Sim)'
gui_gone '^window class=TF_GeradorRelatorios ' 20
gui_wait '^window class=TF_LayoutNotaFiscalDetalhe .*active=1' 20
gui_click '^widget .* name=B_Grava window=F_LayoutNotaFiscalDetalhe '
gui_gone '^window class=TF_LayoutNotaFiscalDetalhe ' 20
gui_sql "SELECT LAYOUT FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL >= 1000;" | grep -q '^# balcao' ||
  gui_fail "the designed layout was not stored: $(gui_sql "SELECT LAYOUT FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL >= 1000;")"

# The paper form: on the printer typed its first form is made its default, with no box.
gui_click '^widget .* name=CB_Impressora window=F_LayoutNotaFiscal '
gui_key ctrl+a BackSpace
xdotool type --delay 30 "Epson LX-300"
gui_click_arrow '^widget .* name=CB_Formulario window=F_LayoutNotaFiscal '
gui_key Down Return
gui_click '^widget .* name=B_DefineFormulario window=F_LayoutNotaFiscal '
sleep 0.5
gui_line '^window class=QMessageBox ' >/dev/null 2>&1 && gui_fail "setting the printer's form showed a box: $(gui_line '^message ')"

# Deleted, asked first.
r=$(gui_row_of cxGridTV 1 NOTA_BALCAO)
gui_click_cell cxGridTV "$r" 1
gui_click '^widget .* name=B_Exclui window=F_LayoutNotaFiscal '
gui_yes
gui_wait '^grid name=cxGridTV rows=1 .*first=NOTA_PADRAO' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL;")" = 1 ] || gui_fail "the layout was not deleted"
gui_click '^widget .* name=B_Sair window=F_LayoutNotaFiscal '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the layouts list's host ended with status $GUI_RC"
