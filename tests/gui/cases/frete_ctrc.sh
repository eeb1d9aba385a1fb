# Freight bills of the demo's billed load list 7003 (its carrier is the group's transport company):
# "Notas Faturadas" from the load list's menu, both notes selected, "Gerar CTRC" opens "Gerar
# Frete" (sender locked to the plant's own entity, automatic freight); the cargo nature typed, "Gerar
# Frete" opens the freight-bill list with one bill per recipient; "&Cancelar" is off for pending
# bills and "&Exclui" answered No changes nothing, "&Sair" closes; the button now reads "CTRC" and "Opções" with "Editar CTRC" opens the
# list of that load list, which Esc closes.
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 ' 30
gui_settle
gui_romaneio_menu 7003
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_wait '^widget .* name=b_Exportacao_Frete .*text=Gerar_CTRC ' 20
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_Exportacao_Frete '
gui_wait '^window class=TF_GerarFrete .*active=1' 20
gui_fits TF_GerarFrete
gui_wait '^widget .* name=lblNomeEntidade .*text=Frigorífico_Boi_Dourado_Ltda ' 10
# The demo's company computes the freight from the orders: only the cargo nature is asked for.
gui_wait '^widget .* name=gbComposicaoAutomatica ' 10
gui_type edtNatureza2 F_GerarFrete 1
gui_key Tab
gui_wait '^widget .* name=lblNatureza2 .*text=CARNE_BOVINA_RESFRIADA ' 10
gui_click '^widget .* name=b_GerarFrete '
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 30
gui_fits TF_Fretes_CTRC
gui_wait '^grid name=DBGrid1 rows=2 ' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC WHERE SITUACAO = 'P';")" = 2 ] || gui_fail "not one bill per recipient"
# Pending bills cannot be cancelled yet ("&Cancelar" waits for a printed one); "&Exclui" asks and No keeps them.
gui_wait '^widget .* name=b_Cancelar window=F_Fretes_CTRC .*enabled=0' 10
gui_click '^widget .* name=B_Exclui window=F_Fretes_CTRC '
gui_answer '&(No|Não)'
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC WHERE SITUACAO = 'P';")" = 2 ] || gui_fail "No changed the bills"
gui_click '^widget .* name=B_Sair window=F_Fretes_CTRC '
gui_gone '^window class=TF_Fretes_CTRC ' 20
gui_gone '^window class=TF_GerarFrete ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_wait '^widget .* name=b_Exportacao_Frete .*text=CTRC ' 20
gui_click '^widget .* name=b_Exportacao_Frete '
gui_wait '^window class=TF_Nota_Faturada_CTRC .*active=1' 20
gui_click '^widget .* name=SpeedButton2 window=F_Nota_Faturada_CTRC '
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=2 ' 20
gui_key Escape
gui_gone '^window class=TF_Fretes_CTRC ' 20
gui_gone '^window class=TF_Nota_Faturada_CTRC ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
