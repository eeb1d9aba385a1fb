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
# "&Novo" opens "Detalhes Fretes" on number 1 (no CT-e numbering here); "&Grava" without the number stops on it. The
# clerk types number, sender and recipient, the cargo nature (which gives the CFOP of the states),
# the collection and delivery places; "+" on "N&ota Fiscal Transportada" saves the bill and opens
# "Frete CTRC - Notas Fiscais Transportadas", where an own NF-e is typed and saved; the note is
# opened again and Esc closes it; "&Sair" closes the editor and the list shows the new bill.
gui_click '^widget .* name=B_Novo window=F_Fretes_CTRC '
gui_wait '^window class=TF_Fretes_CTRC_Detalhe .*title=Detalhes_Fretes .*active=1' 20
gui_fits TF_Fretes_CTRC_Detalhe
gui_wait '^widget .* name=edtNumero window=F_Fretes_CTRC_Detalhe .*text=1 ' 10
gui_click '^widget .* name=edtNumero window=F_Fretes_CTRC_Detalhe '
gui_key ctrl+a BackSpace
gui_click '^widget .* name=B_Grava window=F_Fretes_CTRC_Detalhe '
gui_wait '^window class=QMessageBox .*active=1' 10
gui_ok_box
case "$GUI_BOXES" in *"Informar"*"CTRC"*) ;; *) gui_fail "no number message: $GUI_BOXES" ;; esac
gui_wait '^window class=TF_Fretes_CTRC_Detalhe .*active=1' 10
gui_type edtNumero F_Fretes_CTRC_Detalhe 3
gui_type edtRemetente F_Fretes_CTRC_Detalhe 2002
gui_key Tab
gui_wait '^widget .* name=lblRemetente .*text=Frigorífico_Boi_Dourado_Ltda ' 10
gui_type edtDestinatario F_Fretes_CTRC_Detalhe 1001
gui_key Tab
gui_wait '^widget .* name=lblDestinatario .*text=Açougue_São_Jorge_Ltda ' 10
gui_click '^tab bar=PageControl1 .* text=Dados_Adicionais '
gui_type edtColeta F_Fretes_CTRC_Detalhe 64001
gui_key Tab
gui_wait '^widget .* name=lblColeta .*text=Araguaína_-_TO ' 10
gui_type edtEntrega F_Fretes_CTRC_Detalhe 79001
gui_key Tab
gui_wait '^widget .* name=lblEntrega .*text=Palmas_-_TO ' 10
gui_click '^tab bar=PageControl1 .* text=&?N&?ota_Fiscal_Transportada '
gui_type edtNatureza F_Fretes_CTRC_Detalhe 1
gui_key Tab
gui_wait '^widget .* name=lblNatureza .*text=CARNE_BOVINA_RESFRIADA ' 10
gui_click '^widget .* name=b_NotaInclui window=F_Fretes_CTRC_Detalhe '
gui_wait '^window class=TF_Frete_CTRC_Nota .*title=Frete_CTRC_-_Notas_Fiscais_Transportadas .*active=1' 20
gui_fits TF_Frete_CTRC_Nota
salvo="$(gui_sql "SELECT NUMERO_CTRC || '/' || TRUNC(CODIGO_NATUREZA_OPERACAO) FROM NOVRA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 3;")"
[ "$salvo" = 3/5353 ] || gui_fail "the bill was not saved before its note: $salvo"
gui_type edtNotaSaida F_Frete_CTRC_Nota 4501
gui_click '^widget .* name=B_Grava window=F_Frete_CTRC_Nota '
gui_gone '^window class=TF_Frete_CTRC_Nota ' 20
gui_wait '^grid name=gridNotas rows=1 ' 20
gui_click '^widget .* name=b_NotaAltera window=F_Fretes_CTRC_Detalhe '
gui_wait '^window class=TF_Frete_CTRC_Nota .*active=1' 20
gui_wait '^widget .* name=edtNotaSaida window=F_Frete_CTRC_Nota .*text=4501 ' 10
gui_key Escape
gui_gone '^window class=TF_Frete_CTRC_Nota ' 20
[ "$(gui_sql "SELECT MODELO_NF || '/' || NOTA_FISCAL_PROPRIA || '/' || NUMERO_DOCUMENTO FROM NOVRA_PEC.FRETE_CTRC_NOTA N JOIN NOVRA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = N.ID_FRETE_CTRC WHERE F.NUMERO_CTRC = 3;")" = 55/1/4501 ] \
  || gui_fail "the transported note was not stored"
gui_wait '^window class=TF_Fretes_CTRC_Detalhe .*active=1' 10
gui_click '^widget .* name=B_Sair window=F_Fretes_CTRC_Detalhe '
gui_gone '^window class=TF_Fretes_CTRC_Detalhe ' 20
gui_wait '^window class=TF_Fretes_CTRC .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=3 ' 20
gui_wait '^cell grid=DBGrid1 row=[0-9]+ col=[0-9]+ text=Açougue_São_Jorge_Ltda ' 10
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
