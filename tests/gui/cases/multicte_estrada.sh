# The multi-CT-e road on the real screens, keys and clicks only: billing's "&Multi CTe" on the
# demo's second company opens load list 7251 of yesterday (two NF-e, carried by Expresso
# Bandeirantes of São Paulo); "Envia" hands it to the transport-management system on loopback,
# "Cancela" with a reason of 20 characters or more cancels that load there, "Reenvia" sends the
# list as a new load; the system is restarted on its store and "&Localiza" reads its new address;
# "Resolve" uploads both NF-e, fetches the CT-e and the MDF-e and books each CT-e as an incoming
# note with no window or box. The notes are then read back: each of the carrier's supplier, closed,
# valued as its CT-e, crediting the CT-e's ICMS, with one payable of the CT-e's instalment.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
gui_demo
gui_tms_simulator
gui_host
gui_multicte_billing 7251
gui_romaneio_tick 7251
gui_click '^widget .* name=b_MultiCTe window=F_Faturamento '
gui_wait '^window class=TF_MultiCTe .*active=1' 20
gui_fits TF_MultiCTe
gui_wait '^grid name=cxGridNotasFiscaisView rows=2 ' 15
gui_wait '^widget .* name=lblTransportador window=F_MultiCTe text=9961_-_Expresso_Bandeirantes_Frios_Ltda ' 10
gui_wait '^widget .* name=btnEnviarNFe window=F_MultiCTe text=Envia .* enabled=1'
gui_wait '^widget .* name=btnResolveNFe window=F_MultiCTe .* enabled=0'
gui_settle

GUI_STEP=envia
gui_click '^widget .* name=btnEnviarNFe window=F_MultiCTe '
gui_wait '^widget .* name=btnEnviarNFe window=F_MultiCTe text=Reenvia .* enabled=1' 60
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=NFe:_40501_adicionada_a_carga_com_sucesso!$' 15
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=NFe:_40502_adicionada_a_carga_com_sucesso!$' 15
gui_wait '^widget .* name=lblSituacaoCarga window=F_MultiCTe text=Aguardando_NFe '
gui_wait '^widget .* name=btnCancelaNFe window=F_MultiCTe .* enabled=1'
gui_settle

GUI_STEP=cancela
gui_multicte_cancel "Carga montada com o veiculo errado"
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Consulta_do_Cancelamento_de_Carga_realizada_com_sucesso!$' 15
gui_wait '^window class=TF_MultiCTe .*active=1' 10
gui_settle

GUI_STEP=reenvia
gui_click '^widget .* name=btnEnviarNFe window=F_MultiCTe '
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Preparando_o_reenvio_da_NFe:_40502$' 60
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=NFe:_40502_adicionada_a_carga_com_sucesso!$' 30
gui_wait '^widget .* name=lblSituacaoCarga window=F_MultiCTe text=Aguardando_NFe ' 30
gui_wait '^widget .* name=btnResolveNFe window=F_MultiCTe .* enabled=1' 15
gui_settle

# The system restarted on its store, at a new port the console's address now names.
GUI_STEP=reinicia
"$GUI_SCRIPTS/../../scripts/tms-simulator" stop "$GUI_DIR/tms.port"
gui_tms_simulator
gui_click '^widget .* name=B_Localiza window=F_MultiCTe '
gui_wait '^widget .* name=btnResolveNFe window=F_MultiCTe .* enabled=1' 15
gui_settle

GUI_STEP=resolve
gui_click '^widget .* name=btnResolveNFe window=F_MultiCTe '
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Envio_do_XML_da_NFe:_40501_realizado_com_sucesso!$' 60
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Envio_do_XML_da_NFe:_40502_realizado_com_sucesso!$' 60
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Busca_de_CTEs_por_Carga_realizada_com_sucesso!$' 60
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Busca_de_MDFes_por_Carga_realizada_com_sucesso!$' 60
gui_wait '^widget .* name=btnResolveNFe window=F_MultiCTe .* enabled=1' 120
gui_multicte_no_window
gui_line '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Houveram_inconsist' >/dev/null && gui_fail "a CT-e was not imported"
[ "$(grep -c '^log name=reLog window=F_MultiCTe line=[0-9]* text=Nota_Fiscal_de_Entrada_importada_com_sucesso\.$' "$GUI_PROBE")" = 2 ] ||
  gui_fail "not both CT-e were imported"
gui_settle
gui_wait '^cell grid=cxGridNotasFiscaisView row=0 col=[0-9]+ text=Autorizada ' 15
gui_wait '^cell grid=cxGridNotasFiscaisView row=1 col=[0-9]+ text=Autorizada ' 15
gui_wait '^widget .* name=lblMDFeSituacao window=F_MultiCTe text=Autorizada '
gui_wait '^widget .* name=btnVisualizaCTe window=F_MultiCTe .* enabled=1'

GUI_STEP=sair
gui_multicte_leave

# Each CT-e of the load is an incoming note of the load list's carrier's supplier, valued as the
# CT-e's service, with one payable of the CT-e's instalment due and valued as it.
GUI_STEP=notas
fornecedor=$(gui_sql "SELECT F.CODIGO_FORNECEDOR FROM NOVRA_VEN.ROMANEIO R JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = T.ID_ENTIDADE WHERE R.SEQUENCIAL_ROMANEIO = 7251")
[ -n "$fornecedor" ] || gui_fail "the load list's carrier has no supplier"
chaves=$(gui_sql "SELECT I.CTE_CHAVE_ACESSO FROM NOVRA_VEN.ITEM_MULTICTE I JOIN NOVRA_VEN.ROMANEIO_MULTICTE R ON R.PROTOCOLO_INTEGRACAO = I.PROTOCOLO_INTEGRACAO_CARGA
  WHERE I.SEQUENCIAL_ROMANEIO = 7251 AND R.SITUACAO_CANCELAMENTO IS NULL AND I.CTE_SITUACAO = 'A' ORDER BY I.CTE_NUMERO")
[ "$(echo "$chaves" | grep -c .)" = 2 ] || gui_fail "the load has not two authorised CT-e: $chaves"
centavos() { awk -v v="$1" 'BEGIN { printf "%d", v * 100 + (v < 0 ? -0.5 : 0.5) }'; }
for chave in $chaves; do
  xml=$(gui_sql "SELECT CTE_XML FROM NOVRA_VEN.ITEM_MULTICTE WHERE CTE_CHAVE_ACESSO = '$chave'")
  emitente=$(echo "$xml" | sed -E 's/.*<emit><CNPJ>([0-9]+)<\/CNPJ>.*/\1/')
  [ "$emitente" = "$(gui_sql "SELECT REPLACE(REPLACE(REPLACE(T.CGC, '.', ''), '/', ''), '-', '') FROM NOVRA_VEN.ROMANEIO R
    JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA WHERE R.SEQUENCIAL_ROMANEIO = 7251")" ] ||
    gui_fail "CT-e $chave issued by $emitente, not by the load list's carrier"
  prestacao=$(echo "$xml" | sed -E 's/.*<vTPrest>([0-9.]+)<\/vTPrest>.*/\1/')
  vencimento=$(echo "$xml" | sed -E 's/.*<dVenc>([0-9-]+)<\/dVenc>.*/\1/')
  parcela=$(echo "$xml" | sed -E 's/.*<vDup>([0-9.]+)<\/vDup>.*/\1/')
  imposto=$(echo "$xml" | sed -E 's/.*<vICMS>([0-9.]+)<\/vICMS>.*/\1/')
  nota=$(gui_sql "SELECT CODIGO_FORNECEDOR || ' ' || SITUACAO || ' ' || VALOR_TOTAL FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$chave' AND CODIGO_EMPRESA = 2")
  read -r deQuem situacao valor <<<"$nota"
  [ "$deQuem" = "$fornecedor" ] || gui_fail "the note of $chave is of supplier '$deQuem', not $fornecedor"
  [ "$situacao" = F ] || gui_fail "the note of $chave is in situation '$situacao', not closed"
  [ "$(centavos "$valor")" = "$(centavos "$prestacao")" ] || gui_fail "the note of $chave is worth $valor, the CT-e $prestacao"
  credito=$(gui_sql "SELECT SUM(T.IMPOSTO_CREDITADO) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA T JOIN NOVRA_MAT.NOTA_ENTRADA N
    ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = '$chave' AND T.CODIGO_TIPO_IMPOSTO = 1")
  [ "$(centavos "${credito:-0}")" = "$(centavos "$imposto")" ] || gui_fail "the note of $chave credits ICMS '$credito', the CT-e states $imposto"
  titulos=$(gui_sql "SELECT T.CODIGO_FORNECEDOR || ' ' || TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD') || ' ' || T.VALOR FROM NOVRA_FIN.TITULO_PAGAR T
    JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = '$chave'")
  [ "$(echo "$titulos" | grep -c .)" = 1 ] || gui_fail "the note of $chave has payables '$titulos'"
  read -r titular dia quanto <<<"$titulos"
  [ "$titular $dia $(centavos "$quanto")" = "$fornecedor $vencimento $(centavos "$parcela")" ] ||
    gui_fail "the payable of $chave is '$titulos', the CT-e's instalment $vencimento $parcela"
done
