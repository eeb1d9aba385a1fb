# The cargo manifest of the demo's printed freight bill 3101 of load list 7006: "Notas Faturadas"
# from the load list's menu, both notes selected, "CTRC" and "Editar CTRC" open the freight-bill
# list; bill 3101 clicked, "&Manifesto" opens "Manifesto Carga Detalhe" on manifest 1, F8 loads the
# bill's invoice and "&Grava" closes it; "Im&prime Manifesto" previews the check report (Esc closes
# it, the manifest is printed); "&Visualiza" previews the bill's page (Esc closes it); "&Sair"
# closes the list.
gui_demo
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbPendentes '
gui_click '^widget .* name=cbFaturados '
gui_wait '^grid name=cxGrid1DBTableView1 rows=2 ' 30
gui_settle
gui_romaneio_menu 7006
gui_key Down Return
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_wait '^widget .* name=b_Exportacao_Frete .*text=CTRC ' 20
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_Exportacao_Frete '
gui_wait '^window class=TF_Nota_Faturada_CTRC .*active=1' 20
gui_click '^widget .* name=SpeedButton2 window=F_Nota_Faturada_CTRC '
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 30
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=0 text=3101 ' 20
gui_click '^cell grid=DBGrid1 row=[0-9]+ col=0 text=3101 '
gui_wait '^widget .* name=b_Manifesto window=F_Fretes_CTRC .*enabled=1' 10
gui_click '^widget .* name=b_Manifesto window=F_Fretes_CTRC '
gui_wait '^window class=TF_ManifestoCargaDetalhe .*active=1' 20
gui_fits TF_ManifestoCargaDetalhe
gui_wait '^focus .* name=edNumeroManifesto ' 10
gui_key F8
gui_wait '^cell grid=DBGrid1 row=0 col=1 text=12.302,50 ' 20
gui_click '^widget .* name=B_Grava window=F_ManifestoCargaDetalhe '
gui_gone '^window class=TF_ManifestoCargaDetalhe ' 20
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
[ "$(gui_sql "SELECT NUMERO_MANIFESTO || ':' || SITUACAO || ':' || ID_FRETE_CTRC FROM NOVRA_PEC.MANIFESTO_CARGA;")" = 1:G:18001 ] ||
  gui_fail "the manifest was not saved on the bill"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_PEC.ITEM_MANIFESTO_CARGA WHERE SEQUENCIAL_NOTA_SAIDA = 9301;")" = 1 ] || gui_fail "the invoice was not loaded"
gui_click '^widget .* name=b_ImprimeManifesto window=F_Fretes_CTRC '
gui_wait '^window class=TReportPreviewForm .*active=1' 20
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
[ "$(gui_sql "SELECT SITUACAO FROM NOVRA_PEC.MANIFESTO_CARGA;")" = I ] || gui_fail "the manifest was not marked printed"
gui_click '^widget .* name=b_Visualiza window=F_Fretes_CTRC '
gui_wait '^window class=TReportPreviewForm .*active=1' 20
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Fretes_CTRC '
gui_gone '^window class=TF_Fretes_CTRC ' 20
gui_gone '^window class=TF_Nota_Faturada_CTRC ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
