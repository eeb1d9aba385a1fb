# The freight-bill road on a fresh demo, keys and clicks only (the company emits CT-e in
# homologation, a setting): "Notas Faturadas" of the billed load list 7003, both notes, "Gerar
# CTRC" (the plant pays 7003's freight) with the cargo nature typed; the list shows one bill per
# recipient; "CTRC" and "Editar CTRC" open 7003's bills; the Gurupi customer's bill in "Detalhes
# Fretes" names the load list's driver (employee code 47, id 4471), takes 608 kg at price 90, ICMS
# "000" at 12%, CFOP 5353 and the customer's rural property 6405, and another issuer's NF-e joins
# its transported notes; "Libera&r p/ Emissão" and "&Imprime" each ask for the incoming note's
# account and cost object; the page goes to the print queue (a stand-in for lp keeps the job);
# "&Manifesto" loads the bill's invoice by F8 and "Im&prime Manifesto" previews the check report.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
# The print queue: what the module hands to lp is kept in a file of the case.
mkdir -p "$GUI_DIR/bin"
cat >"$GUI_DIR/bin/lp" <<EOF
#!/bin/sh
cat >>"$GUI_DIR/impresso.txt"
EOF
chmod +x "$GUI_DIR/bin/lp"
export PATH="$GUI_DIR/bin:$PATH"
gui_workspace_sql "UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1"

GUI_STEP=gerar
gui_notas_faturadas 7003
gui_wait '^widget .* name=b_Exportacao_Frete .*text=Gerar_CTRC ' 20
gui_click '^widget .* name=b_Selecionar '
gui_all_selected DBGrid1
gui_click '^widget .* name=b_Exportacao_Frete '
gui_wait '^window class=TF_GerarFrete .*active=1' 20
gui_type edtNatureza2 F_GerarFrete 1
gui_key Tab
gui_wait '^widget .* name=lblNatureza2 .*text=CARNE_BOVINA_RESFRIADA ' 10
gui_click '^widget .* name=b_GerarFrete '
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=2 ' 20
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=Supermercado_Central_Eireli ' 10
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=Açougue_São_Jorge_Ltda ' 10
gui_click '^widget .* name=B_Sair window=F_Fretes_CTRC '
gui_gone '^window class=TF_Fretes_CTRC ' 20
gui_gone '^window class=TF_GerarFrete ' 20
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_wait '^widget .* name=b_Exportacao_Frete .*text=CTRC ' 20
# The bill of the Gurupi customer's note.
conta=$(gui_sql "SELECT F.NUMERO_CTRC FROM NOVRA_PEC.FRETE_CTRC F JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA
  WHERE N.SEQUENCIAL_ROMANEIO = 7003 AND N.CODIGO_CLIENTE = 1002")
[ -n "$conta" ] || gui_fail "no bill for the Gurupi customer's note"

GUI_STEP=editar
gui_click '^widget .* name=b_Exportacao_Frete '
gui_wait '^window class=TF_Nota_Faturada_CTRC .*active=1' 20
gui_click '^widget .* name=SpeedButton2 window=F_Nota_Faturada_CTRC '
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 30
gui_wait '^grid name=DBGrid1 rows=2 ' 20
gui_click "^cell grid=DBGrid1 row=[0-9]+ col=0 text=$conta "
gui_click '^widget .* name=B_Altera window=F_Fretes_CTRC '
gui_wait '^window class=TF_Fretes_CTRC_Detalhe .*active=1' 20
gui_fits TF_Fretes_CTRC_Detalhe
gui_wait '^widget .* name=txtMotorista .*text=Raimundo_Nonato_Sousa ' 10
gui_type edtPesoFrete F_Fretes_CTRC_Detalhe 608
gui_type edtPreco F_Fretes_CTRC_Detalhe 90
gui_key Tab
gui_wait '^widget .* name=lblPreco .*text=ARAGUAINA_-_PALMAS_/_GURUPI ' 10
# 608 kg at 95,00 a tonne: 57,76; with the toll of 42,80 the base is 100,56.
gui_wait '^widget .* name=edtSubtotal .*text=57,76 ' 10
gui_type edtSituacao F_Fretes_CTRC_Detalhe 000
gui_key Tab
gui_wait '^widget .* name=lblSituacao .*text=Tributada_integralmente ' 10
# Entering the base computes it; the rate follows it.
gui_wait '^focus .* name=edtBase ' 10
gui_key Tab
gui_wait '^focus .* name=edtAliquota ' 10
gui_key ctrl+a BackSpace
xdotool type --delay 30 12
gui_key Tab
gui_wait '^widget .* name=edtBase .*text=100,56 ' 10
gui_wait '^widget .* name=edtIcms .*text=12,07 ' 10
gui_type edtCfop F_Fretes_CTRC_Detalhe 5353
gui_key Tab
gui_settle
gui_click_left '^widget .* name=ckPropDestinatario '
gui_type edtPropDestinatario F_Fretes_CTRC_Detalhe 6405
gui_key Tab
gui_wait '^widget .* name=edtEndDestinatario .*text=Fazenda_Água_Fria ' 10
gui_click '^tab bar=PageControl1 .* text=&?N&?ota_Fiscal_Transportada '
gui_wait '^grid name=gridNotas rows=1 ' 20
gui_click '^widget .* name=b_NotaInclui window=F_Fretes_CTRC_Detalhe '
gui_wait '^window class=TF_Frete_CTRC_Nota .*active=1' 20
gui_ok_box
gui_click_left '^widget .* name=ckPropria window=F_Frete_CTRC_Nota '
gui_wait '^widget .* name=ckPropria window=F_Frete_CTRC_Nota .*checked=0' 10
gui_type edtChaveAcesso F_Frete_CTRC_Nota 17240399888777000166550010000045671000045679
gui_click '^widget .* name=B_Grava window=F_Frete_CTRC_Nota '
gui_gone '^window class=TF_Frete_CTRC_Nota ' 20
gui_wait '^grid name=gridNotas rows=2 ' 20
gui_click '^widget .* name=B_Grava window=F_Fretes_CTRC_Detalhe '
gui_gone '^window class=TF_Fretes_CTRC_Detalhe ' 20
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=100,56 ' 10

# The title dialog of the incoming note: account 9810, cost object 9820.
nota_entrada() {
  gui_wait '^window class=TF_Fretes_CTRC_Titulo .*active=1' 20
  gui_fits TF_Fretes_CTRC_Titulo
  gui_type edtContaPagar F_Fretes_CTRC_Titulo 9810
  gui_key Tab
  gui_wait '^widget .* name=lbl_edtContaPagar .*text=Fretes_sobre_Compras ' 10
  gui_type edtObjetoPagar F_Fretes_CTRC_Titulo 9820
  gui_key Tab
  gui_wait '^widget .* name=lbl_edtObjetoPagar .*text=Abate ' 10
  gui_click '^widget .* name=B_OK window=F_Fretes_CTRC_Titulo '
  gui_gone '^window class=TF_Fretes_CTRC_Titulo ' 20
}

GUI_STEP=liberar
gui_click "^cell grid=DBGrid1 row=[0-9]+ col=0 text=$conta "
gui_click '^widget .* name=b_LiberarCTe window=F_Fretes_CTRC .*text=Libera&r_p/_Emissão '
nota_entrada
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
gui_click "^cell grid=DBGrid1 row=[0-9]+ col=0 text=$conta "
gui_wait '^widget .* name=b_LiberarCTe window=F_Fretes_CTRC .*text=Libera&r_p/_Alteração ' 10
liberado=$(gui_sql "SELECT F.LIBERADO || '/' || F.SITUACAO_CTE || '/' || E.CODIGO_FORNECEDOR || '/' || TRIM(TO_CHAR(E.VALOR_TOTAL, '99990.00'))
  FROM NOVRA_PEC.FRETE_CTRC F JOIN NOVRA_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA WHERE F.NUMERO_CTRC = $conta")
[ "$liberado" = "1/D/4102/100.56" ] || gui_fail "the release left '$liberado'"

GUI_STEP=imprimir
gui_wait '^widget .* name=b_Imprime window=F_Fretes_CTRC .*enabled=1' 10
gui_click '^widget .* name=b_Imprime window=F_Fretes_CTRC '
nota_entrada
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
gui_settle
[ -s "$GUI_DIR/impresso.txt" ] || gui_fail "nothing reached the print queue"
grep -q "$(printf '%06d' "$conta")" "$GUI_DIR/impresso.txt" || gui_fail "the printed page has not the bill's number"
grep -q "Fazenda" "$GUI_DIR/impresso.txt" || gui_fail "the printed page has not the recipient's property"
[ "$(gui_sql "SELECT SITUACAO || '/' || (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA E WHERE E.CODIGO_FORNECEDOR = 4102 AND E.NOTA_ENTRADA = $conta) FROM NOVRA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = $conta")" = I/1 ] ||
  gui_fail "the bill was not printed once with its one incoming note"

GUI_STEP=manifesto
gui_click "^cell grid=DBGrid1 row=[0-9]+ col=0 text=$conta "
gui_wait '^widget .* name=b_Manifesto window=F_Fretes_CTRC .*enabled=1' 10
gui_click '^widget .* name=b_Manifesto window=F_Fretes_CTRC '
gui_wait '^window class=TF_ManifestoCargaDetalhe .*active=1' 20
gui_wait '^focus .* name=edNumeroManifesto ' 10
gui_type edFrete F_ManifestoCargaDetalhe "$conta"
gui_key Tab
gui_key F8
gui_wait '^cell grid=DBGrid1 row=0 col=1 text=15.390,00 ' 20
gui_click '^widget .* name=B_Grava window=F_ManifestoCargaDetalhe '
gui_gone '^window class=TF_ManifestoCargaDetalhe ' 20
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
gui_click "^cell grid=DBGrid1 row=[0-9]+ col=0 text=$conta "
gui_click '^widget .* name=b_ImprimeManifesto window=F_Fretes_CTRC '
gui_wait '^window class=TReportPreviewForm .*active=1' 20
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
[ "$(gui_sql "SELECT M.SITUACAO || '/' || COUNT(I.ID_ITEM_MANIFESTO_CARGA) FROM NOVRA_PEC.MANIFESTO_CARGA M JOIN NOVRA_PEC.FRETE_CTRC F
  ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC LEFT JOIN NOVRA_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA
  WHERE F.NUMERO_CTRC = $conta GROUP BY M.SITUACAO")" = I/1 ] || gui_fail "the manifest was not printed with its invoice"

GUI_STEP=saida
gui_click '^widget .* name=B_Sair window=F_Fretes_CTRC '
gui_gone '^window class=TF_Fretes_CTRC ' 20
gui_gone '^window class=TF_Nota_Faturada_CTRC ' 20
gui_notas_faturadas_sai
