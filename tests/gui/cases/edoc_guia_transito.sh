# The transit permit from the eDoc workspace on the NF-e tab of the demo's note 21543 of load list
# 7004, authorised: "Certificados" opens "Parâmetros de Impressão do Certificado / Guia";
# "Guia Trânsito" with an observation typed is previewed in the Tuvalco layout the configuration
# names and the preview closed; Sair closes the form; nothing was written; Esc closes the
# workspace and the program ends.
gui_demo
gui_edoc_simulator
GUI_HOST=$GUI_NFE gui_host --nfe 9006
gui_edoc_wait 30
gui_wait '^tab bar=PageControl1 .* text=NFe ' 10
gui_wait '^grid name=[A-Za-z0-9]* rows=1 .*first=' 20
estado() {
  gui_sql "SELECT COUNT(*) || '/' || SUM(CASE WHEN SITUACAO = 'I' THEN 1 ELSE 0 END) FROM NOVRA_MAT.NOTA_SAIDA;"
  gui_sql "SELECT SITUACAO || '/' || NVL(NUMERO_PROTOCOLO, '-') FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9006;"
  gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ITEM_NOTA_SERVICO;"
}
antes=$(estado)
FORM=F_Rel_Nota_Avulsa_Certificado_Inspecao

gui_wait '^widget .* name=btnCertificados window=F_eDoc '
gui_click '^widget .* name=btnCertificados window=F_eDoc '
gui_wait '^window class=TF_Rel_Nota_Avulsa_Certificado_Inspecao .*active=1' 15
gui_click_left "^widget class=QRadioButton .* window=$FORM text=Guia_Trânsito "
gui_click "^widget .* name=Memo1 window=$FORM "
xdotool type --delay 30 "CARGA INSPECIONADA"
gui_click "^widget .* name=B_Visualiza window=$FORM "
gui_wait '^window class=(TReportPreviewForm|QMessageBox) .*active=1' 30
gui_line '^window class=TReportPreviewForm .*active=1' >/dev/null 2>&1 || gui_fail "the permit was not previewed: $(gui_line '^message text=')"
gui_key Escape
gui_gone '^window class=TReportPreviewForm ' 20
gui_wait '^window class=TF_Rel_Nota_Avulsa_Certificado_Inspecao .*active=1' 10
gui_click "^widget .* name=B_Sair window=$FORM "
gui_gone '^window class=TF_Rel_Nota_Avulsa_Certificado_Inspecao ' 10
gui_wait '^window class=TF_eDoc .*active=1' 10
[ "$(estado)" = "$antes" ] || gui_fail "printing the permit wrote to the database: $antes / $(estado)"
gui_key Escape
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
