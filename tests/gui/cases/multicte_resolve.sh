# Billing's "&Multi CTe" on the demo's second company with its transport-management system on
# loopback: load list 7201 of yesterday is sent by "Envia"; "Resolve" uploads each of its 51 NF-e
# files and binds their tokens, then fetches the CT-e and the MDF-e the TMS issued: the log shows
# each upload and the CT-e fetch; then each CT-e becomes an incoming invoice of the company with no
# window or box, its green line in the log; the "CTe" column fills and the documents can be viewed. The
# first 50 CT-e ticked, "Visualizar" hands one merged PDF of 50 pages to the desktop's program for
# PDF (stood in for by a script first on the PATH); "&Sair" closes the workspace and its files go
# with it.
mkdir -p "$GUI_DIR/bin"
cat >"$GUI_DIR/bin/xdg-mime" <<'SCRIPT'
#!/bin/sh
echo visualizador-pdf.desktop
SCRIPT
cat >"$GUI_DIR/bin/xdg-open" <<SCRIPT
#!/bin/sh
cp "\$1" "$GUI_DIR/aberto.pdf" && echo "\$1" >>"$GUI_DIR/aberto.txt"
SCRIPT
chmod +x "$GUI_DIR/bin/xdg-mime" "$GUI_DIR/bin/xdg-open"
export PATH="$GUI_DIR/bin:$PATH"

gui_demo
gui_tms_simulator
gui_host
gui_multicte_billing 7201
gui_romaneio_tick 7201
gui_click '^widget .* name=b_MultiCTe window=F_Faturamento '
gui_wait '^window class=TF_MultiCTe .*active=1' 20
gui_wait '^grid name=cxGridNotasFiscaisView rows=51 ' 15
gui_settle

GUI_STEP=envia
gui_click '^widget .* name=btnEnviarNFe window=F_MultiCTe '
gui_wait '^widget .* name=btnEnviarNFe window=F_MultiCTe text=Reenvia .* enabled=1' 120
gui_wait '^widget .* name=btnResolveNFe window=F_MultiCTe .* enabled=1' 15
gui_wait '^widget .* name=btnVisualizaCTe window=F_MultiCTe .* enabled=0'
gui_settle

GUI_STEP=resolve
gui_click '^widget .* name=btnResolveNFe window=F_MultiCTe '
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Envio_do_XML_da_NFe:_40001_realizado_com_sucesso!$' 60
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Envio_do_XML_da_NFe:_40051_realizado_com_sucesso!$' 120
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Busca_de_CTEs_por_Carga_realizada_com_sucesso!$' 60
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Busca_de_MDFes_por_Carga_realizada_com_sucesso!$' 60
# Then each authorised CT-e becomes an incoming invoice of the company, with no window or box.
gui_wait '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Nota_Fiscal_de_Entrada_importada_com_sucesso\.$' 120
linha=$(gui_line '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Nota_Fiscal_de_Entrada_importada_com_sucesso\.$' | sed -E 's/.* line=([0-9]+) .*/\1/')
gui_wait "^logcolor name=reLog window=F_MultiCTe line=$linha color=#008000\$" 10
gui_multicte_no_window
gui_wait '^widget .* name=btnResolveNFe window=F_MultiCTe .* enabled=1' 300
gui_multicte_no_window
gui_line '^log name=reLog window=F_MultiCTe line=[0-9]+ text=Houveram_inconsist' >/dev/null && gui_fail "a CT-e was not imported"
[ "$(grep -c '^log name=reLog window=F_MultiCTe line=[0-9]* text=Nota_Fiscal_de_Entrada_importada_com_sucesso\.$' "$GUI_PROBE")" = 51 ] ||
  gui_fail "not every CT-e was imported"
gui_settle
# The CT-e issued for the first note's order is the TMS's first: number 1, authorised.
col=$(gui_line '^header grid=cxGridNotasFiscaisView col=[0-9]+ caption=CTe ' | sed -E 's/.* col=([0-9]+) .*/\1/') \
  || gui_fail "no CTe column"
gui_wait "^cell grid=cxGridNotasFiscaisView row=0 col=$col text=1 " 15
gui_wait '^cell grid=cxGridNotasFiscaisView row=0 col=[0-9]+ text=Autorizada ' 15
gui_wait '^widget .* name=lblMDFeSituacao window=F_MultiCTe text=Autorizada '
gui_wait '^widget .* name=btnVisualizaCTe window=F_MultiCTe .* enabled=1'
gui_wait '^widget .* name=btnVisualizaMDFe window=F_MultiCTe .* enabled=1'

GUI_STEP=visualiza
gui_click '^widget .* name=b_SelecionarTodos window=F_MultiCTe '
gui_answer '&?(Yes|Sim)'
gui_wait '^grid name=cxGridNotasFiscaisView rows=51 checked=50 ' 15
gui_click '^widget .* name=btnVisualizaCTe window=F_MultiCTe '
for _ in $(seq 1 100); do [ -s "$GUI_DIR/aberto.txt" ] && break; sleep 0.2; done
[ -s "$GUI_DIR/aberto.txt" ] || gui_fail "no file handed to the desktop"
[ "$(wc -l <"$GUI_DIR/aberto.txt")" = 1 ] || gui_fail "the file was handed over more than once"
aberto=$(cat "$GUI_DIR/aberto.txt")
[ "$(basename "$aberto")" = Merge.pdf ] || gui_fail "handed over $aberto, not the merged file"
head -c 5 "$GUI_DIR/aberto.pdf" | grep -q '^%PDF-' || gui_fail "the merged file is not a PDF"
paginas=$(grep -a -o '/MediaBox' "$GUI_DIR/aberto.pdf" | wc -l)
[ "$paginas" = 50 ] || gui_fail "the merged file has $paginas pages, not 50"
[ -e "$aberto" ] || gui_fail "the merged file is gone while the workspace is open"
gui_settle

# Each of the load's CT-e is an incoming invoice of the second company.
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_VEN.ITEM_MULTICTE I ON I.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE WHERE I.SEQUENCIAL_ROMANEIO = 7201 AND N.CODIGO_EMPRESA = 2;")" = 51 ] ||
  gui_fail "the CT-e are not all incoming invoices"

GUI_STEP=sair
gui_click '^widget .* name=B_Sair window=F_MultiCTe '
gui_gone '^window class=TF_MultiCTe '
[ ! -e "$aberto" ] || gui_fail "the merged file outlived the workspace"
# The merged file lies in the temporary folder, each document's file in the workspace's own folder there.
! ls -d "$(dirname "$aberto")"/multicte-* >/dev/null 2>&1 || gui_fail "the workspace's folder outlived it"
gui_wait '^window class=TF_Faturamento .*active=1'
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
