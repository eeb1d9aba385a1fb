# The incoming road on the real screens, keys and clicks only, from a fresh demo: the supplier
# Frigorífico Serra Azul's authorised NF-e 4.00 (the project's nfe400_frigorifico.xml issued by the
# demo supplier 9483 to the demo company, item 1 with IPI at 10 %, no discount, 43.953,40 in three
# instalments, its key's check digit worked out below) loaded into the company's document manager by
# "Carga manual de XML" of the workspace's "Importação XML" tab, fetched by its key in "Dados XML",
# entered in the import form (entry date, category 8301, "&Importar"), closed by the save and its
# detail left by Esc. The note, its tax lines and its payables are then read and checked against
# the document; the same key again is refused with the note it was entered as. A second NF-e with
# an item bought for export (CFOP 5501, ICMS 41) closes with that item as ICMS "Outras" of 1501.
# With the company in production an issuer that is no supplier, a document addressed to another
# company and a wrong check digit are refused, each by its box, and instalments a cent short of the
# total by the import form's save, nothing entered. Then the supplier's next NF-e, issued today and
# held by the tax authority among the company's received documents, is acknowledged, downloaded and
# entered from the same tab and closed, and "Exportar XML em pasta local" writes its stored XML back
# to the file the authority handed over, byte for byte. Last, the demo carrier Rodofrio's CT-e is
# read from its file, entered under the freight category with the freight service typed on each
# component's row (each keeping the service's warehouse) and closed with its ICMS line and payables.
G=cxGrid1DBBandedTableView1
V3=F_Nota_Entrada_DE_PARA_Produtos_V3_Novo
LOG='^log name=redtResultado window=F_Nota_Entrada_Novo line=[0-9]+ text='
gui_demo
gui_edoc_simulator
cnpj=$(gui_sql "SELECT CNPJ FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1;" | tr -dc '0-9')
[ ${#cnpj} = 14 ] || gui_fail "the demo company has no CNPJ: $cnpj"

# The document and what it says, worked out from its own text: key, total, the ICMS line of
# nature 1101 (the taxed bases of items 1 and 2 and their stated ICMS), the instalments.
nfe="$GUI_DIR/nfe_serra_azul.xml"
eval "$(python3 - "$GUI_FIXTURES/nfe400_frigorifico.xml" "$nfe" "$cnpj" <<'PY' || echo 'gui_fail "could not write the NF-e"'
import re, sys
x = open(sys.argv[1], encoding="utf-8").read()
x = x.replace("12345678000195", "45723174000110")
x = x.replace("<CNPJ>98765432000110</CNPJ>", "<CNPJ>%s</CNPJ>" % sys.argv[3])
# The supplier sells from the company's own state (Gurupi, TO), as its CFOP 5101 says.
x = x.replace("<cUF>35</cUF>", "<cUF>17</cUF>").replace("<cMunFG>3550308</cMunFG>", "<cMunFG>1709500</cMunFG>")
e = x.index("<enderEmit>")
x = x[:e] + x[e:].replace("<cMun>3550308</cMun>", "<cMun>1709500</cMun>", 1).replace(
    "<xMun>SAO PAULO</xMun>", "<xMun>GURUPI</xMun>", 1).replace("<UF>SP</UF>", "<UF>TO</UF>", 1)
i = x.index("<IPINT>")
j = x.index("</IPINT>") + len("</IPINT>")
x = x[:i] + "<IPITrib><CST>50</CST><vBC>36139.45</vBC><pIPI>10.0000</pIPI><vIPI>3613.95</vIPI></IPITrib>" + x[j:]
x = x.replace("<vIPI>0.00</vIPI>", "<vIPI>3613.95</vIPI>")
x = re.sub(r"\s*<vICMSDeson>170.98</vICMSDeson>\s*<motDesICMS>9</motDesICMS>", "", x)
x = x.replace("<vDesc>28.50</vDesc>", "", 1)
x = x.replace("<vICMSDeson>170.98</vICMSDeson>", "<vICMSDeson>0.00</vICMSDeson>")
x = x.replace("<vDesc>28.50</vDesc>", "<vDesc>0.00</vDesc>")
x = x.replace("40140.00", "43953.40").replace("<vOrig>40168.50</vOrig>", "<vOrig>43953.40</vOrig>")
for d in ("2024-02-14", "2024-03-15"):
    x = re.sub(r"(<dVenc>%s</dVenc>\s*<vDup>)13380.00" % d, r"\g<1>14651.13", x)
x = x.replace("<vDup>13380.00", "<vDup>14651.14")
antiga = re.search(r"<chNFe>(\d{44})</chNFe>", x).group(1)
c43 = "17" + antiga[2:25] + "000001234" + antiga[34:43]
r = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(c43))) % 11
chave = c43 + ("0" if r < 2 else str(11 - r))
x = x.replace(antiga, chave)
open(sys.argv[2], "w", encoding="utf-8", newline="").write(x)
cent = lambda v: round(float(v) * 100)
tag = lambda t, s=x: re.findall(r"<%s>([^<]*)</%s>" % (t, t), s)
vbc, vicms = tag("vBC"), tag("vICMS")
dup = re.findall(r"<dVenc>([^<]*)</dVenc>\s*<vDup>([^<]*)</vDup>", x)
assert cent(tag("vNF")[0]) == sum(cent(v) for _, v in dup)
print("CHAVE=%s" % chave)
print("CARACTERES=%d" % len(x))
print("TOTAL=%d" % cent(tag("vNF")[0]))
print("ICMS='%d|%d|%d'" % (cent(vbc[0]) + cent(vbc[4]), 1800, cent(vicms[0]) + cent(vicms[1])))
print("TITULOS='%s'" % " ".join("%s|%d" % (d, cent(v)) for d, v in dup))
PY
)"
[ ${#CHAVE} = 44 ] || gui_fail "no key for the NF-e"

# "&Importar" of the import form; the closing's warnings are the clerk's to read, each OK (the
# picture past it before the next is read), up to the box whose probe line matches $1 or the
# application's error window.
grava_lendo_avisos() {
  gui_click "^widget .* name=B_Grava window=$V3 "
  local lida fim
  for _ in $(seq 1 15); do
    gui_wait '^window class=(QMessageBox|TF_Erro) .*active=1' 60
    gui_line '^window class=TF_Erro .*active=1' >/dev/null && return 0
    gui_line "$1" >/dev/null && return 0
    gui_line '^window class=QMessageBox .*title=Aviso ' >/dev/null || gui_fail "the save stopped: $(gui_line '^message text=')"
    lida=$(gui_line '^message text=')
    gui_click '^widget class=QPushButton .* window=QMessageBox text=OK '
    # The box read is gone once the picture shows no box or another text (the next may follow
    # at once); an equal warning right after it is read again on the next round.
    fim=$((SECONDS + 5))
    while [ $SECONDS -lt $fim ] && gui_line '^window class=QMessageBox .*active=1' >/dev/null && [ "$(gui_line '^message text=')" = "$lida" ]; do
      sleep 0.1
    done
  done
}
# "&Importar" of the import form on the document numbered $1, up to the import's report; the new
# note's detail that follows is left by Esc.
importa_e_fecha() {
  grava_lendo_avisos "^message text=Documento_$1_-_"
  gui_line "^message text=Documento_$1_-_Dados_Importados_com_sucesso\\." >/dev/null ||
    gui_fail "the import of $1 was not reported: $(gui_line '^message text=')"
  gui_answer '&?OK'
  gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 30
  gui_settle
  gui_key Escape
  gui_gone '^window class=TF_Nota_Entrada_Detalhe_Novo ' 30
  gui_gone "^window class=T$V3 " 30
}

# The supplier's NF-e in the import form: entry date $1 (digits), category 8301; its codes stand
# for the demo's materials 19411 to 19413 (ids 29411 to 29413).
preenche_serra_azul() {
  gui_type edt_Data "$V3" "$1"
  gui_type edt_CategoriaEntrada "$V3" 8301
  gui_key Tab
  local c r
  for c in 000123:19411 000456:19412 000789:19413; do
    gui_wait "^cell grid=$G row=[0-9]+ col=0 text=${c%%:*} " 20
    r=$(gui_row_of $G 0 "${c%%:*}")
    gui_wait "^cell grid=$G row=$r col=7 text=${c##*:} " 20
  done
  gui_settle
}
# The same, the NF-e numbered $2 imported and closed.
lanca_serra_azul() {
  preenche_serra_azul "$1"
  importa_e_fecha "$2"
}

# Note $1's taxed ICMS line of nature $2 against "base|rate|tax" in cents ($3), and its payables of
# supplier $4 against the document's "due-day|cents" instalments in due order ($5).
confere_icms_e_titulos() {
  local icms titulos
  icms=$(gui_sql "SELECT ROUND(BASE_CALCULO * 100) || '|' || ROUND(ALIQUOTA * 100) || '|' || ROUND(IMPOSTO_CREDITADO * 100) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA
                   WHERE SEQUENCIAL_NOTA_ENTRADA = $1 AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1 AND CODIGO_NATUREZA_OPERACAO = $2;")
  [ "$icms" = "$3" ] || gui_fail "the ICMS line of $2 is '$icms', the document says '$3'"
  titulos=$(gui_sql "SELECT TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') || '|' || ROUND(VALOR * 100) FROM NOVRA_FIN.TITULO_PAGAR
                      WHERE SEQUENCIAL_NOTA_ENTRADA = $1 AND CODIGO_FORNECEDOR = $4 ORDER BY DATA_VENCIMENTO;" | tr '\n' ' ' | sed 's/ $//')
  [ "$titulos" = "$5" ] || gui_fail "the payables are '$titulos', the document's instalments '$5'"
}

GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=carga
gui_click '^tab bar=pgPrincipal .* text=Importa.*XML '
gui_wait '^widget .* name=SpeedButton3 window=F_Nota_Entrada_Novo .* enabled=1' 20
gui_settle
gui_click '^widget .* name=SpeedButton3 window=F_Nota_Entrada_Novo '
gui_wait '^window class=QFileDialog .*active=1' 20
gui_wait '^focus .* window=QFileDialog' 10
xdotool key ctrl+a
xdotool type --delay 20 "$nfe"
gui_key Return
gui_gone '^window class=QFileDialog ' 20
gui_wait "${LOG}Arquivo_importado\\._Chave_$CHAVE" 30
gui_settle

GUI_STEP=dados_xml
gui_click '^widget .* name=HostImportaXML window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
gui_wait '^focus .* name=edt_ChaveAcesso ' 10
xdotool type --delay 20 "$CHAVE"
gui_wait "^widget .* name=edt_ChaveAcesso window=F_Dados_XML_Novo text=$CHAVE " 10
gui_click '^widget .* name=B_Importa window=F_Dados_XML_Novo '
gui_wait "^window class=T$V3 .*active=1" 30
gui_settle

GUI_STEP=importa
lanca_serra_azul 15012024 1234
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20

GUI_STEP=nota
# The note: of the supplier's code (not its entity's id 9471), the document's number and total,
# closed, its XML the file's text whole.
[ "$(gui_sql "SELECT CODIGO_FORNECEDOR || '|' || NOTA_ENTRADA || '|' || ROUND(VALOR_TOTAL * 100) || '|' || SITUACAO || '|' || LENGTH(ARQUIVO_XML)
               FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$CHAVE';")" = "9483|1234|$TOTAL|F|$CARACTERES" ] ||
  gui_fail "the note is not the document's: $(gui_sql "SELECT CODIGO_FORNECEDOR, NOTA_ENTRADA, VALOR_TOTAL, SITUACAO, LENGTH(ARQUIVO_XML) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$CHAVE';")"
s=$(gui_sql "SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$CHAVE';")
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = $s AND CODIGO_MATERIAL IN (19411, 19412, 19413);")" = 3 ] ||
  gui_fail "the note's items are not the three materials"
# The ICMS line the close generated; the payables, one per instalment, its due day and value to
# the cent, of the supplier.
confere_icms_e_titulos "$s" 1101 "$ICMS" 9483 "$TITULOS"

GUI_STEP=de_novo
# The same key again: the box names the note and its entry day, and no import form opens.
gui_type edt_ChaveAcesso F_Dados_XML_Novo "$CHAVE"
gui_click '^widget .* name=B_Importa window=F_Dados_XML_Novo '
gui_wait '^window class=QMessageBox .*title=Erro .*active=1' 20
gui_line '^message text=Uma_nota_de_entrada_com_esta_chave_de_acesso_já_existe_cadastrada_no_sistema.*Documento:_1234.*Data_de_Entrada:_15/01/2024$' >/dev/null ||
  gui_fail "the same key was not refused with its note: $(gui_line '^message text=')"
gui_line "^window class=T$V3 " >/dev/null && gui_fail "the import form opened on a key already entered"
gui_answer '&?OK'
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20

GUI_STEP=exportacao
# The supplier's NF-e 1240 whose second item is bought for export (CFOP 5501, ICMS situation 41, no
# ICMS base or tax; the totals without them): loaded, fetched by its key, entered and closed, it
# has that item's value as an ICMS "Outras" line of 1501 and the first item's taxed line of 1101.
exportacao="$GUI_DIR/nfe_serra_azul_1240.xml"
eval "$(python3 - "$nfe" "$exportacao" <<'PY' || echo 'gui_fail "could not write the export-purpose NF-e"'
import re, sys
x = open(sys.argv[1], encoding="utf-8").read()
cent = lambda v: round(float(v) * 100)
antiga = re.search(r"<chNFe>(\d{44})</chNFe>", x).group(1)
c43 = antiga[:25] + "000001240" + antiga[34:43]
r = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(c43))) % 11
chave = c43 + ("0" if r < 2 else str(11 - r))
x = x.replace(antiga, chave).replace("<nNF>1234</nNF>", "<nNF>1240</nNF>")
a, b = x.index('<det nItem="2"'), x.index('<det nItem="3"')
det = x[a:b]
valor2 = re.search(r"<vProd>([^<]*)</vProd>", det).group(1)
bc2 = cent(re.search(r"<vBC>([^<]*)</vBC>", det).group(1))
icms2 = cent(re.search(r"<vICMS>([^<]*)</vICMS>", det).group(1))
det = det.replace("<CFOP>5101</CFOP>", "<CFOP>5501</CFOP>")
i, j = det.index("<ICMS20>"), det.index("</ICMS20>") + len("</ICMS20>")
det = det[:i] + "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>" + det[j:]
x = x[:a] + det + x[b:]
t = x.index("<ICMSTot>")
tot = x[t:]
vbc = re.search(r"<vBC>([^<]*)</vBC>", tot).group(1)
vicms = re.search(r"<vICMS>([^<]*)</vICMS>", tot).group(1)
tot = tot.replace("<vBC>%s</vBC>" % vbc, "<vBC>%.2f</vBC>" % ((cent(vbc) - bc2) / 100), 1)
tot = tot.replace("<vICMS>%s</vICMS>" % vicms, "<vICMS>%.2f</vICMS>" % ((cent(vicms) - icms2) / 100), 1)
x = x[:t] + tot
open(sys.argv[2], "w", encoding="utf-8", newline="").write(x)
item1 = x[:x.index('<det nItem="2"')]
print("EXPORTACAO=%s" % chave)
print("OUTRAS=%d" % cent(valor2))
print("TRIBUTADA='%d|1800|%d'" % (cent(re.search(r"<vBC>([^<]*)</vBC>", item1[item1.index('<det nItem="1"'):]).group(1)),
                                   cent(re.search(r"<vICMS>([^<]*)</vICMS>", item1[item1.index('<det nItem="1"'):]).group(1))))
PY
)"
[ ${#EXPORTACAO} = 44 ] || gui_fail "no key for the export-purpose NF-e"
gui_key Escape
gui_gone '^window class=TF_Dados_XML_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_settle
gui_click '^widget .* name=SpeedButton3 window=F_Nota_Entrada_Novo '
gui_wait '^window class=QFileDialog .*active=1' 20
gui_wait '^focus .* window=QFileDialog' 10
xdotool key ctrl+a
xdotool type --delay 20 "$exportacao"
gui_key Return
gui_gone '^window class=QFileDialog ' 20
gui_wait "${LOG}Arquivo_importado\\._Chave_$EXPORTACAO" 30
gui_settle
gui_click '^widget .* name=HostImportaXML window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
gui_type edt_ChaveAcesso F_Dados_XML_Novo "$EXPORTACAO"
gui_click '^widget .* name=B_Importa window=F_Dados_XML_Novo '
gui_wait "^window class=T$V3 .*active=1" 30
gui_settle
lanca_serra_azul 15012024 1240
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
s=$(gui_sql "SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$EXPORTACAO' AND SITUACAO = 'F';")
[ -n "$s" ] || gui_fail "the export-purpose NF-e is not a closed note: $(gui_sql "SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$EXPORTACAO';")"
linhas=$(gui_sql "SELECT CODIGO_NATUREZA_OPERACAO || '/' || CODIGO_TIPO_TRIBUTACAO || '/' || ROUND(BASE_CALCULO * 100) || '/' || ROUND(IMPOSTO_CREDITADO * 100)
                   FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = $s AND CODIGO_TIPO_IMPOSTO = 1
                    AND CODIGO_NATUREZA_OPERACAO IN (1101, 1501) ORDER BY CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO;" | tr '\n' ' ' | sed 's/ $//')
[ "$linhas" = "1101/1/${TRIBUTADA%%|*}/${TRIBUTADA##*|} 1501/3/$OUTRAS/0" ] ||
  gui_fail "the ICMS lines of 1101 and 1501 are '$linhas', the document says 1101 '$TRIBUTADA' and 1501 other '$OUTRAS'"

GUI_STEP=recusas
# The intake's refusals with the company in production, each box read and closed, nothing entered:
# an issuer that is no supplier, a document addressed to another company, a key whose check digit
# is not the one its 43 digits call for. Each document is the road's NF-e with that one change,
# loaded into the manager by "Carga manual de XML".
gui_sql "UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1;" >/dev/null || gui_fail "the company could not be put in production"
eval "$(python3 - "$nfe" "$GUI_DIR" <<'PY' || echo 'gui_fail "could not write the refused NF-e"'
import re, sys
base = open(sys.argv[1], encoding="utf-8").read()
antiga = re.search(r"<chNFe>(\d{44})</chNFe>", base).group(1)
def digito(c43):
    r = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(c43))) % 11
    return 0 if r < 2 else 11 - r
def doc(nome, numero, emitente="45723174000110", erro=0, destinatario=None):
    c43 = antiga[:6] + emitente + antiga[20:25] + numero.rjust(9, "0") + antiga[34:43]
    chave = c43 + str((digito(c43) + erro) % 10)
    x = base.replace(antiga, chave).replace("<nNF>1234</nNF>", "<nNF>%s</nNF>" % numero).replace("45723174000110", emitente)
    if destinatario:
        d = x.index("<dest>")
        x = x[:d] + re.sub(r"<CNPJ>\d{14}</CNPJ>", "<CNPJ>%s</CNPJ>" % destinatario, x[d:], count=1)
    open("%s/%s.xml" % (sys.argv[2], nome), "w", encoding="utf-8", newline="").write(x)
    print("%s=%s" % (nome.upper(), chave))
doc("sem_fornecedor", "2201", emitente="31840652000168")
doc("outro_destinatario", "2204", destinatario="31840652000168")
doc("digito_errado", "2202", erro=1)
# Instalments a cent short of the total: the last one 0.01 less.
doc("parcela_curta", "2203")
p = "%s/parcela_curta.xml" % sys.argv[2]
x = open(p, encoding="utf-8").read()
i = x.rindex("<vDup>")
j = x.index("</vDup>", i)
x = x[:i + 6] + "%.2f" % (float(x[i + 6:j]) - 0.01) + x[j:]
open(p, "w", encoding="utf-8", newline="").write(x)
PY
)"
[ ${#SEM_FORNECEDOR} = 44 ] && [ ${#OUTRO_DESTINATARIO} = 44 ] && [ ${#DIGITO_ERRADO} = 44 ] && [ ${#PARCELA_CURTA} = 44 ] ||
  gui_fail "no keys for the refused NF-e"
gui_key Escape
gui_gone '^window class=TF_Dados_XML_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_settle
for d in sem_fornecedor outro_destinatario digito_errado parcela_curta; do
  gui_click '^widget .* name=SpeedButton3 window=F_Nota_Entrada_Novo '
  gui_wait '^window class=QFileDialog .*active=1' 20
  gui_wait '^focus .* window=QFileDialog' 10
  xdotool key ctrl+a
  xdotool type --delay 20 "$GUI_DIR/$d.xml"
  gui_key Return
  gui_gone '^window class=QFileDialog ' 20
  k=$(echo "$d" | tr a-z A-Z)
  gui_wait "${LOG}Arquivo_importado\\._Chave_${!k}" 30
  gui_settle
done
gui_click '^widget .* name=HostImportaXML window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
# Each refusal's box, title and text; the wrong check digit is raised, so the application's
# error window shows it.
for caso in "$SEM_FORNECEDOR|Importação_XML|Fornecedor_não_cadastrado" \
            "$OUTRO_DESTINATARIO|Erro|CNPJ_do_Destinatário_da_Nota_não_confere_com_a_Empresa_selecionada\\." \
            "$DIGITO_ERRADO|erro|Chave_de_Acesso_Inválida!"; do
  k=${caso%%|*}; resto=${caso#*|}; titulo=${resto%%|*}; texto=${resto#*|}
  gui_type edt_ChaveAcesso F_Dados_XML_Novo "$k"
  gui_click '^widget .* name=B_Importa window=F_Dados_XML_Novo '
  if [ "$titulo" = erro ]; then
    gui_wait '^window class=TF_Erro .*active=1' 20
    gui_line "^widget .* name=Memo1 window=F_Erro text=$texto " >/dev/null || gui_fail "the key $k was not refused so: $(gui_line '^widget .* name=Memo1 window=F_Erro ')"
    gui_line "^window class=T$V3 " >/dev/null && gui_fail "the import form opened on the refused key $k"
    gui_click '^widget .* name=SpeedButton1 window=F_Erro '
    gui_gone '^window class=TF_Erro ' 10
  else
    gui_wait "^window class=QMessageBox .*title=$titulo .*active=1" 20
    gui_line "^message text=$texto\$" >/dev/null || gui_fail "the key $k was not refused so: $(gui_line '^message text=')"
    gui_line "^window class=T$V3 " >/dev/null && gui_fail "the import form opened on the refused key $k"
    gui_answer '&?OK'
  fi
  gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
  [ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$k';")" = 0 ] || gui_fail "a note was entered for the refused key $k"
done
# Instalments a cent short of the total: the intake opens the import form, whose save refuses;
# "&Sair" leaves it with nothing entered.
gui_type edt_ChaveAcesso F_Dados_XML_Novo "$PARCELA_CURTA"
gui_click '^widget .* name=B_Importa window=F_Dados_XML_Novo '
gui_wait "^window class=T$V3 .*active=1" 30
gui_settle
preenche_serra_azul 15012024
grava_lendo_avisos '^message text=.*Valor_dos_Títulos_não_confere_com_os_itens_da_nota\.'
if gui_line '^window class=TF_Erro .*active=1' >/dev/null; then
  gui_line '^widget .* name=Memo1 window=F_Erro text=.*Valor_dos_Títulos_não_confere_com_os_itens_da_nota\.' >/dev/null ||
    gui_fail "the short instalments were not refused so: $(gui_line '^widget .* name=Memo1 window=F_Erro ')"
  gui_click '^widget .* name=SpeedButton1 window=F_Erro '
  gui_gone '^window class=TF_Erro ' 10
else
  gui_answer '&?OK'
fi
gui_wait "^window class=T$V3 .*active=1" 20
gui_click "^widget .* name=B_Sair window=$V3 "
gui_gone "^window class=T$V3 " 20
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$PARCELA_CURTA';")" = 0 ] || gui_fail "a note was entered for the short instalments"

GUI_STEP=recebida
# The supplier's next NF-e (1260), issued today, is among the company's received documents: the
# tax authority lists it and holds its file (its rows are the authority's side). The company's
# base folder of exported files is this run's. Acknowledged, downloaded and entered from the
# "Importação XML" tab, closed by the save; "Exportar XML em pasta local" writes the note's stored
# XML back, byte for byte, under the base folder, the company's CNPJ and the entry month.
recebida="$GUI_DIR/nfe_serra_azul_1260.xml"
eval "$(python3 - "$nfe" "$recebida" "$(date +%Y-%m-%d)" <<'PY' || echo 'gui_fail "could not write the received NF-e"'
import datetime, re, sys
x = open(sys.argv[1], encoding="utf-8").read()
hoje = datetime.date.fromisoformat(sys.argv[3])
dias = (hoje - datetime.date(2024, 1, 15)).days
x = x.replace("<nNF>1234</nNF>", "<nNF>1260</nNF>")
for t in ("dhEmi", "dhSaiEnt", "dVenc", "dhRecbto"):
    x = re.sub(r"<%s>(\d{4}-\d{2}-\d{2})" % t,
               lambda m: "<%s>%s" % (t, (datetime.date.fromisoformat(m.group(1)) + datetime.timedelta(days=dias)).isoformat()), x)
antiga = re.search(r"<chNFe>(\d{44})</chNFe>", x).group(1)
c43 = antiga[:2] + hoje.strftime("%y%m") + antiga[6:25] + "000001260" + antiga[34:43]
r = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(c43))) % 11
chave = c43 + ("0" if r < 2 else str(11 - r))
x = x.replace(antiga, chave)
assert "'" not in x
# The text as the authority hands it over: it ends with its closing tag.
x = x.rstrip("\n")
open(sys.argv[2], "w", encoding="utf-8", newline="").write(x)
print("RECEBIDA=%s" % chave)
print("RECEBIDA_TOTAL=%s" % re.findall(r"<vNF>([^<]*)</vNF>", x)[0])
PY
)"
[ ${#RECEBIDA} = 44 ] || gui_fail "no key for the received NF-e"
base="$GUI_DIR/livros"
gui_sql "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, SERIE, NNF, CNPJ_EMITENTE,
                                                   NOME_EMITENTE, VALOR_TOTAL, DHEMI, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA)
         SELECT NVL(MAX(ID_MDECONSULTARETORNO), 0) + 1, 1, '$RECEBIDA', 'AUTORIZADA', 'NFE', '1', 1260, '45723174000110', 'Frigorífico Serra Azul',
                $RECEBIDA_TOTAL, TRUNC(SYSDATE) + 10 / 24, 'N', 'N' FROM NOVRA_FIS.MDE_CONSULTARETORNO;
         INSERT INTO NOVRA_FIS.MDE_XML_AUTORIDADE (CHAVE_ACESSO, ARQUIVO_ZIP_NOME, XML_INVALIDO, ARQUIVO_XML)
         VALUES ('$RECEBIDA', '$RECEBIDA.zip', 'N', '$(cat "$recebida")');
         UPDATE NOVRA_FIS.PARAMETRO_LIVROS SET CAMINHO_BASE = '$base' WHERE CODIGO_EMPRESA = 1;" >/dev/null ||
  gui_fail "the authority's side of the received NF-e was not written"
gui_key Escape
gui_gone '^window class=TF_Dados_XML_Novo ' 20
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_settle
# The tab's search, the received NF-e ticked.
marca_recebida() {
  gui_click '^widget .* name=btnLocaliza window=F_Nota_Entrada_Novo '
  gui_wait "^cell grid=view_ImportacaoXml row=[0-9]+ col=2 text=$RECEBIDA " 30
  gui_wait '^grid name=view_ImportacaoXml rows=[0-9]+ checked=0 ' 10
  gui_settle
  gui_click_cell view_ImportacaoXml "$(gui_row_of view_ImportacaoXml 2 "$RECEBIDA")" 0
  gui_wait '^grid name=view_ImportacaoXml rows=[0-9]+ checked=1 ' 10
}
marca_recebida
gui_click '^widget .* name=b_mde window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Notas_Destinadas_Mde .*active=1' 20
gui_settle
gui_click '^widget .* name=SpeedButton2 window=F_Notas_Destinadas_Mde '
gui_gone '^window class=TF_Notas_Destinadas_Mde ' 30
gui_wait "${LOG}Operação_executada_com_sucesso!\$" 20
gui_settle
marca_recebida
gui_click '^widget .* name=b_download window=F_Nota_Entrada_Novo '
gui_wait "${LOG}XML_exportado_com_sucesso!\$" 30
gui_settle
marca_recebida
gui_click '^widget .* name=b_importa_nota window=F_Nota_Entrada_Novo '
gui_wait "^window class=T$V3 .*active=1" 30
gui_settle
lanca_serra_azul "$(date +%d%m%Y)" 1260
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 30
[ "$(gui_sql "SELECT CODIGO_FORNECEDOR || '|' || SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$RECEBIDA';")" = "9483|F" ] ||
  gui_fail "the received NF-e is not a closed note of the supplier: $(gui_sql "SELECT CODIGO_FORNECEDOR, SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$RECEBIDA';")"

GUI_STEP=exporta
gui_settle
gui_click '^widget .* name=b_Exporta_Xml window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Nota_Entrada_ExportarXml .*active=1' 20
gui_exporta_xml_marca "$RECEBIDA"
gui_click '^widget .* name=B_Grava window=F_Nota_Entrada_ExportarXml '
gui_wait '^message text=Deseja_exportar_o_arquivo_XML_das_Notas_selecionadas?' 20
gui_click '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) '
gui_wait "^message text=Arquivos_exportados_com_sucesso_no_caminho_\"$base\"!" 20
gui_answer '&?OK'
gui_wait '^window class=TF_Nota_Entrada_ExportarXml .*active=1' 20
cgc=$(gui_sql "SELECT CGC FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1;" | tr -dc '0-9')
arquivo="$base/$cgc/$(date +%Y-%m)/NF$RECEBIDA.xml"
cmp -s "$recebida" "$arquivo" || gui_fail "the exported file is not the received NF-e: $(wc -c "$arquivo" "$recebida" 2>&1 | tr '\n' ' ')"
gui_key Escape
gui_gone '^window class=TF_Nota_Entrada_ExportarXml ' 20

GUI_STEP=cte
# The demo carrier Rodofrio's CT-e 4.00 (the project's cte400_normal.xml issued by supplier 9583,
# from Campinas to the plant, no discount, two instalments of 1000,55) read from its file in
# "Dados XML" ("CTe", "Arquivo"), entered under the freight category 8302 with the freight service
# 13201 typed on each component's row, saved and closed.
# The file's path is typed into the key's edit, which takes 44 characters: GUI_DIR may be deeper.
GUI_TEMPS+=("$(TMPDIR=/tmp mktemp -d)")
cte="${GUI_TEMPS[-1]}/cte_rodofrio.xml"
eval "$(python3 - "$GUI_FIXTURES/cte400_normal.xml" "$cte" <<'PY' || echo 'gui_fail "could not write the CT-e"'
import re, sys
x = open(sys.argv[1], encoding="utf-8").read()
antiga = re.search(r'Id="CTe(\d{44})"', x).group(1)
c43 = antiga[:6] + "23456789000155" + antiga[20:43]
r = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(c43))) % 11
chave = c43 + ("0" if r < 2 else str(11 - r))
x = x.replace(antiga, chave).replace("11222333000144", "23456789000155")
x = x.replace("<vDesc>1.10</vDesc>", "<vDesc>0.00</vDesc>").replace("<vLiq>2000.00</vLiq>", "<vLiq>2001.10</vLiq>")
x = x.replace("<vDup>1000.00</vDup>", "<vDup>1000.55</vDup>")
x = x.replace("<cMunFim>4106902</cMunFim>", "<cMunFim>1702109</cMunFim>").replace("<xMunFim>CURITIBA</xMunFim>", "<xMunFim>ARAGUAINA</xMunFim>")
x = x.replace("<UFFim>PR</UFFim>", "<UFFim>TO</UFFim>")
open(sys.argv[2], "w", encoding="utf-8", newline="").write(x)
cent = lambda v: round(float(v) * 100)
tag = lambda t: re.findall(r"<%s>([^<]*)</%s>" % (t, t), x)
print("CTE_CHAVE=%s" % chave)
print("CTE_COMPONENTES=%d" % len(tag("vComp")))
print("CTE_ICMS='%d|%d|%d'" % (cent(tag("vBC")[0]), cent(tag("pICMS")[0]), cent(tag("vICMS")[0])))
print("CTE_TITULOS='%s'" % " ".join("%s|%d" % (d, cent(v)) for d, v in re.findall(r"<dVenc>([^<]*)</dVenc>\s*<vDup>([^<]*)</vDup>", x)))
PY
)"
[ ${#CTE_CHAVE} = 44 ] || gui_fail "no key for the CT-e"
[ ${#cte} -le 44 ] || gui_fail "the CT-e's path is longer than the file edit takes: $cte"
gui_click '^widget .* name=HostImportaXML window=F_Nota_Entrada_Novo '
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
gui_settle
gui_click_left '^widget class=QRadioButton .* window=F_Dados_XML_Novo text=CTe '
gui_wait '^widget class=QRadioButton .* window=F_Dados_XML_Novo text=CTe .* checked=1' 10
gui_type edt_ChaveAcesso F_Dados_XML_Novo "$cte"
gui_click '^widget .* name=B_Importa window=F_Dados_XML_Novo '
gui_wait "^window class=T$V3 .*active=1" 30
gui_settle
gui_type edt_Data "$V3" 20032024
gui_type edt_CategoriaEntrada "$V3" 8302
gui_key Tab
gui_wait "^cell grid=$G row=$((CTE_COMPONENTES - 1)) col=20 text=2353 " 20
gui_settle
# The freight service typed in each component's material "Código" and entered.
for r in $(seq 0 $((CTE_COMPONENTES - 1))); do
  # shellcheck disable=SC2046
  gui_click_at $(gui_cell_xy $G "$r" 7)
  gui_wait "^current grid=$G row=$r col=7 editing=0" 10
  xdotool type --delay 40 13201
  gui_wait "^current grid=$G row=$r col=7 editing=1" 10
  gui_key Return
  gui_wait "^cell grid=$G row=$r col=7 text=13201 " 20
  gui_wait "^cell grid=$G row=$r col=8 text=Frete_sobre_compras " 20
  gui_settle
  # The row's own warehouse, as the material's.
  gui_wait "^cell grid=$G row=$r col=17 text=19 " 10
done
# Each row's PIS/COFINS "PARA" (column 34): 70, no credit, reached from its CFOP by the arrow keys.
for r in $(seq 0 $((CTE_COMPONENTES - 1))); do
  gui_wait "^cell grid=$G row=$r col=20 text=2353 " 10
  # shellcheck disable=SC2046
  gui_click_at $(gui_cell_xy $G "$r" 20)
  gui_wait "^current grid=$G row=$r col=20 editing=0" 10
  for _ in $(seq 1 40); do
    col=$(gui_line "^current grid=$G " | sed -E 's/.* col=([0-9]+) .*/\1/')
    [ "$col" = 34 ] && break
    if [ "$col" -lt 34 ]; then gui_key Right; else gui_key Left; fi
    # The picture past the key before the next is chosen.
    fim=$((SECONDS + 3))
    while [ $SECONDS -lt $fim ] && [ "$(gui_line "^current grid=$G " | sed -E 's/.* col=([0-9]+) .*/\1/')" = "$col" ]; do
      sleep 0.1
    done
  done
  gui_wait "^current grid=$G row=$r col=34 editing=0" 10
  gui_settle
  xdotool type --delay 40 70
  gui_wait "^current grid=$G row=$r col=34 editing=1" 10
  gui_key Return
  # Entered, the grid moves on (the row's column scrolled out of the picture).
  gui_wait "^current grid=$G row=[0-9]+ col=[0-9]+ editing=0" 10
  gui_settle
done
importa_e_fecha 98765
gui_wait '^window class=TF_Dados_XML_Novo .*active=1' 20
# The carrier's closed note: its components one item of the freight service, the ICMS line of
# 2353 at the document's base, rate and tax, a payable per instalment.
[ "$(gui_sql "SELECT CODIGO_FORNECEDOR || '|' || SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$CTE_CHAVE';")" = "9583|F" ] ||
  gui_fail "the CT-e is not a closed note of the carrier: $(gui_sql "SELECT CODIGO_FORNECEDOR, SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$CTE_CHAVE';")"
s=$(gui_sql "SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '$CTE_CHAVE';")
[ "$(gui_sql "SELECT COUNT(*) || '|' || MIN(CODIGO_MATERIAL) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = $s;")" = "1|13201" ] ||
  gui_fail "the CT-e's items are not one of the freight service"
confere_icms_e_titulos "$s" 2353 "$CTE_ICMS" 9583 "$CTE_TITULOS"
gui_key Escape
gui_gone '^window class=TF_Dados_XML_Novo ' 20

GUI_STEP=sair
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
