# "Documentos" on the trip tab of the eDoc workspace: load list 7003's note carries an authorised
# CT-e of a trip (put in by SQL), so the trip tab shows it; with nothing ticked "Documentos" opens
# "Impressão de Documentos" with every kind disabled; "Visualiza" asks for a kind in a box closed
# by OK; Esc closes the dialog, again with "Sair"; Esc closes the workspace and Sair ends the host.
gui_demo
gui_sql "DELETE FROM \"NOVRA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO IN (7001, 7002, 7004, 7005);"
gui_sql "UPDATE \"NOVRA_FIN.CONTA_CORRENTE\" SET TIPO_REMESSA = 'SM';"
gui_sql "INSERT INTO \"NOVRA_FIS.CTE_VIAGEM\" (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (98, 1);"
gui_sql "INSERT INTO \"NOVRA_FIS.CTE\" (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, SITUACAO, FORMA_EMISSAO, FECHADO, ID_CTE_VIAGEM, TIPO_CTE) VALUES (9801, 1, 5501, '1', 'A', 1, 1, 98, 0);"
gui_sql "INSERT INTO \"NOVRA_FIS.VIAGEM_PEDIDO\" (ID_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (9801, 98, 9004, 7003);"
gui_sql "INSERT INTO \"NOVRA_FIS.CTE_VIAGEM_PEDIDO\" (ID_CTE_VIAGEM_PEDIDO, ID_CTE, ID_VIAGEM_PEDIDO) VALUES (9801, 9801, 9801);"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_click '^widget .* name=cbFaturados '
gui_click '^widget .* name=B_Localiza '
gui_wait '^grid name=cxGrid1DBTableView1 rows=[1-9][0-9]* checked=0 ' 30
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=([1-9][0-9]*) checked=\1 '
gui_click '^widget .* name=b_eDoc '
for _ in 1 2 3 4 5; do
  if gui_line '^window class=TF_eDoc .*active=1' >/dev/null 2>&1; then break; fi
  gui_wait '^window class=(QMessageBox .*active=1|TF_eDoc .*active=1)' 20
  if gui_line '^window class=QMessageBox .*active=1' >/dev/null 2>&1; then
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
    gui_gone '^window class=QMessageBox .*active=1' 10 || true
  fi
done
gui_wait '^window class=TF_eDoc .*active=1' 10
gui_wait '^tab bar=PageControl1 .* text=[^ ]*Viagem' 20
gui_click '^tab bar=PageControl1 .* text=[^ ]*Viagem'
gui_wait '^widget .* name=btnDocumentos window=F_eDoc .*visible=1' 15
gui_settle

for closer in Escape B_Sair; do
  gui_click '^widget .* name=btnDocumentos window=F_eDoc '
  gui_wait '^window class=TF_eDocImpressaoDocumentos .*active=1' 15
  gui_wait '^widget .* name=chkCartaFrete window=F_eDocImpressaoDocumentos .*enabled=0' 10
  if [ "$closer" = Escape ]; then
    gui_click '^widget .* name=B_Visualiza window=F_eDocImpressaoDocumentos '
    gui_wait '^window class=QMessageBox .*active=1' 10
    gui_line '^widget .* window=QMessageBox .*Informar um Tipo de Documento' >/dev/null 2>&1 || true
    gui_click '^widget class=QPushButton .* window=QMessageBox text=&?(OK|Ok) '
    gui_gone '^window class=QMessageBox ' 10
    gui_wait '^window class=TF_eDocImpressaoDocumentos .*active=1' 10
    gui_key Escape
  else
    gui_click '^widget .* name=B_Sair window=F_eDocImpressaoDocumentos '
  fi
  gui_gone '^window class=TF_eDocImpressaoDocumentos ' 10
  gui_wait '^window class=TF_eDoc .*active=1' 10
done
gui_key Escape
gui_gone '^window class=TF_eDoc '
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
