# Advance billing: an order of the demo's load list 7002 travels in a container billed in
# advance, so "&Faturar" opens "Faturamento Antecipado"; closed with Esc it changes nothing; a
# second time an unknown number is refused with a box, the client's note 21545 (of load list
# 7006, sent first from the eDoc workspace with the demo's document manager and authorised) is
# taken, "&Confirmar" links it to the order and bills nothing else.
gui_demo
gui_edoc_simulator
# The export desk's container of order 8002 and the registry's answer for Supermercado Central.
gui_sql "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, FATURAMENTO_ANTECIPADO) VALUES (97001, 8002, 'MSCU1234567', 1);"
gui_sql "INSERT INTO NOVRA.CACHE_CADASTRO (CNPJ, UF, XML, DATA)
         SELECT '60.701.190/0001-04', 'TO', REPLACE(XML, '04252011000110', '60701190000104'), DATA
           FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = '04.252.011/0001-10';"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30

# The billed load list 7006 ticked alone and sent: its notes in entry are authorised.
GUI_STEP=envia
gui_billed_tick 7006
gui_click '^widget .* name=b_eDoc '
gui_edoc_wait
gui_wait '^widget .* name=btnEnvia window=F_eDoc '
gui_click '^widget .* name=btnEnvia window=F_eDoc '
ok=
for _ in $(seq 1 60); do
  if [ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 21545 AND CODIGO_EMPRESA = 1) AND SITUACAO = 'A';")" = 1 ]; then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || gui_fail "note 21545 was not authorised"
gui_edoc_idle
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1' 20
ANTECIPADA=$(gui_sql "SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 21545 AND CODIGO_EMPRESA = 1;")

GUI_STEP=antecipado
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=cbAptosFaturar '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=0 ' 30

# "&Faturar" on 7002, past the customer check, up to the advance-billing dialog.
faturar() {
  gui_click '^widget .* name=b_SelecionarTodos '
  gui_wait '^grid name=cxGrid1DBTableView1 rows=1 checked=1 ' 20
  gui_click '^widget .* name=b_faturar '
  gui_wait '^(window class=TF_FaturamentoAntecipadoContainer .*active=1|modal title=Consulta_Cliente_Sefaz visible=1)' 30
  if gui_line '^modal title=Consulta_Cliente_Sefaz visible=1' >/dev/null 2>&1; then
    gui_sync 30
    gui_settle 30  # the check has written its lines
    gui_key Escape
    gui_gone '^modal title=Consulta_Cliente_Sefaz ' 20
  fi
  gui_wait '^window class=TF_FaturamentoAntecipadoContainer .*active=1' 30
}
# Esc leaves the dialog: nothing is billed, the load list is still listed.
faturar
gui_key Escape
gui_gone '^window class=TF_FaturamentoAntecipadoContainer ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_settle
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002;")" = 0 ] || gui_fail "Esc generated notes"
[ -z "$(gui_sql "SELECT SEQUENCIAL_PEDIDO_FATURADO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = $ANTECIPADA;")" ] || gui_fail "Esc billed the advance note"

# A second time: the unknown number, then note 21545 confirmed.
gui_wait '^grid name=cxGrid1DBTableView1 rows=1 ' 30
faturar
gui_click '^widget .* name=edtNotaFiscal '
gui_key 9 9 9 Tab
gui_wait '^window class=QMessageBox .*active=1' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&?OK '
gui_gone '^window class=QMessageBox ' 20
gui_wait '^window class=TF_FaturamentoAntecipadoContainer .*active=1' 20
gui_click '^widget .* name=edtNotaFiscal '
gui_key 2 1 5 4 5 Tab
gui_wait '^widget .* name=txtNotaFiscal .*text=21545-' 20
gui_click '^widget .* name=btnConfirmar '
gui_gone '^window class=TF_FaturamentoAntecipadoContainer ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 30
[ "$(gui_sql "SELECT SEQUENCIAL_PEDIDO_FATURADO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = $ANTECIPADA;")" = 8002 ] || gui_fail "the advance note is not linked to order 8002"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002;")" = 0 ] || gui_fail "notes were generated"
gui_settle

gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
