// A coupon as TX2 text: the NFC-e and the NF-e of a coupon (layouts 4.00 and 3.10), in
// production and homologation, the recipient rules, the payment and intermediary parts with the
// vigency of note 2020.006, and the CF-e of the SAT client.
#include "CupomEnvioFixture.h"

#include <cmath>

// Adds nothing to CupomEnvio; TEST_F takes the suite name from the class, so the subclass gives
// these tests a name of their own while conectado, tx2, golden, host and the other helpers stay
// inherited.
class CupomTx2 : public CupomEnvio {};

TEST_F(CupomTx2, NFCeOfThreeItemsAndTwoReceiptsMatchesItsGoldenText)
{
    conectado();
    const QString texto = tx2(1);
    EXPECT_EQ(texto, golden("cupom_nfce.tx2", texto));
    // The rules the golden text holds, each on its own line.
    const QStringList l = texto.split(QLatin1Char('\n'));
    // Each entry must equal a whole line, because QStringList::contains compares complete
    // elements: CST_N12=00 would not be satisfied by a line CST_N12=001. A changed value therefore
    // fails here under its own name, apart from the comparison of the full text.
    for (const char *linha : {"ID_A03=NFCE17241211222333000181650010000001231000001236", "NCM_I05=02013000", "CEST_I05C=1708400", "NCM_I05=99",
                              "NCM_I05=00160100", "CST_N12=00", "VBC_N15=89.85", "CSOSN_N12A=101", "PCREDSN_N29=1.25", "VCREDICMSSN_N30=0.25",
                              "CST_N12=60", "TBAND_YA06=06", "CAUT_YA07=123456", "TPINTEGRA_YA04A=1", "VPAG_YA03=43.35", "VTROCO_YA09=5.50",
                              "INDINTERMED_B25C=1", "INCLUIRPARTE=YB", "CNPJ_YB02=99888777000166", "IDCADINTTRAN_YB03=loja-frigo",
                              "DHEMI_B09=2024-12-10T14:30:00-03:00", "Impressora=CAIXA01", "EmailDestinatario=maria@example.com", "XNOME_E04=Maria da Silva"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_EQ(l.first(), QStringLiteral("INCLUIR"));
    // Counted from the end because the text closes with a line break, after which split leaves one
    // empty element; the last written line is at size() - 2.
    EXPECT_EQ(l.at(l.size() - 2), QStringLiteral("SALVAR"));
    // The items in their order, each closed.
    EXPECT_EQ(l.count(QStringLiteral("INCLUIRITEM")), 3);
    EXPECT_EQ(l.count(QStringLiteral("SALVARITEM")), 3);
    EXPECT_LT(l.indexOf(QStringLiteral("XPROD_I04=PICANHA BOVINA")), l.indexOf(QStringLiteral("XPROD_I04=LINGUIÇA TOSCANA")));
    // Neither IPI nor FCP nor a layout-3 blank in an NFC-e of 4.00.
    EXPECT_FALSE(texto.contains(QLatin1String("CENQ_O06")));
    EXPECT_FALSE(texto.contains(QLatin1String("VFCP_N17C")));
    // The line breaks on both sides restrict the match to a CEAN_I03 line with no value; a line
    // with a barcode after the equals sign does not trip it. Layout 3.10 is the opposite case,
    // where the blank line is expected for the items.
    EXPECT_FALSE(texto.contains(QLatin1String("\nCEAN_I03=\n")));
}

TEST_F(CupomTx2, HomologationWritesTheFirstItemAndTheRecipientAsTestTexts)
{
    host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = '2'"));
    conectado(10, QStringLiteral("Homologação"));
    const QString texto = tx2(1);
    EXPECT_EQ(texto, golden("cupom_nfce_homologacao.tx2", texto));
    const QStringList l = texto.split(QLatin1Char('\n'));
    // Exactly one occurrence, since the fixed text replaces the description of the first item
    // alone; the next check shows another item keeping its own description.
    EXPECT_EQ(l.count(QStringLiteral("XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")), 1);
    EXPECT_TRUE(l.contains(QStringLiteral("XPROD_I04=SERVIÇO DE CORTE")));
    EXPECT_TRUE(l.contains(QStringLiteral("XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")));
    EXPECT_TRUE(l.contains(QStringLiteral("TPAMB_B24=2")));
}

TEST_F(CupomTx2, CouponNFeOfLayout400HasRegistrationRulesAndTheIpiFraming)
{
    // Model, series, number and key change together, because the key repeats the other three.
    // INSCRICAO_ESTADUAL is cleared on the coupon so that the registration expected below has to
    // come from the record of client 21.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 2, CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '1', NUMERO_DOCUMENTO = 456, "
                        "CHAVE_ACESSO = '%1', CODIGO_CLIENTE = 21, CPF = '33444555000166', INSCRICAO_ESTADUAL = NULL WHERE ID_CUPOM = 1")
             .arg(QLatin1String(kChaveNFe)));
    conectado();
    const QString texto = tx2(1, TTipoEnvioNFCe::TeNFE);
    EXPECT_EQ(texto, golden("cupom_nfe_400.tx2", texto));
    const QStringList l = texto.split(QLatin1Char('\n'));
    // The key can be read against the update above: after the state 17, the month 2412 and the 14
    // digits of the CNPJ come model 55, series 001, number 000000456, emission type 1, the code
    // 00000456 and the check digit 7. The prefix is NFE here and NFCE for a consumer coupon.
    for (const char *linha : {"ID_A03=NFE17241211222333000181550010000004561000004567", "VERSAO_A02=4.00", "SERIE_B07=1", "NNF_B08=456", "TPIMP_B21=1",
                              "CNPJ_E02=33444555000166", "IE_E17=295556661", "INDIEDEST_E16A=1", "CENQ_O06=999", "INCLUIRPARTE=YA"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(linha))) << linha;
    // One framing code for each of the coupon's three items; the NFC-e of the same coupon must
    // have none.
    EXPECT_EQ(l.count(QStringLiteral("CENQ_O06=999")), 3);
    // The record's key is the whole key after the kind's prefix.
    TNFCe nfe;
    // tx2 returns just the text, so the record is built by hand here to see the key gerarTX2NFCe
    // leaves in it.
    nfe.id_NFCe = 1;
    nfe.TipoEnvio = TTipoEnvioNFCe::TeNFE;
    workspace()->gerarTX2NFCe(nfe, &pane);
    EXPECT_EQ(nfe.chave_acesso, QLatin1String(kChaveNFe));
    // INDPAG_B05 belongs to the 3.10 text, where its own test expects it, and the printer line
    // belongs to the NFC-e and the CF-e.
    EXPECT_FALSE(texto.contains(QLatin1String("INDPAG_B05")));
    EXPECT_FALSE(texto.contains(QLatin1String("Impressora=")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Assunto= Você recebeu uma NF-e!")));

    // An exempt registration: indicator 2 and no IE; a person: 9.
    host(QStringLiteral("UPDATE NOVRA_PDV.CLIENTE SET INSCRICAO_ESTADUAL = 'ISENTO' WHERE CODIGO_CLIENTE = 21"));
    // The text is generated again after the client's row changes; the list l still holds the lines
    // of the earlier registration.
    QStringList m = tx2(1, TTipoEnvioNFCe::TeNFE).split(QLatin1Char('\n'));
    EXPECT_TRUE(m.contains(QStringLiteral("INDIEDEST_E16A=2")));
    // Searched in the joined text, not in the list, so that an IE_E17 line with any value, even a
    // blank one, is found.
    EXPECT_FALSE(m.join(QLatin1Char('\n')).contains(QLatin1String("IE_E17=")));
    // The registration is filled in again on purpose: with TIPO 'F' the indicator must be 9 even
    // though a number is present, so the client's type outranks the registration.
    host(QStringLiteral("UPDATE NOVRA_PDV.CLIENTE SET TIPO = 'F', INSCRICAO_ESTADUAL = '29.555.666-1' WHERE CODIGO_CLIENTE = 21"));
    m = tx2(1, TTipoEnvioNFCe::TeNFE).split(QLatin1Char('\n'));
    EXPECT_TRUE(m.contains(QStringLiteral("INDIEDEST_E16A=9")));
}

TEST_F(CupomTx2, CouponNFeOfLayout310HasNoPaymentsAndItsChangeAfterSalvar)
{
    // VERSAO_XML is what selects the layout; the coupon is otherwise turned into an NF-e just as
    // for 4.00, with the client and document it already had.
    host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET VERSAO_XML = '3.10'"));
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 2, CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '1', NUMERO_DOCUMENTO = 456, "
                        "CHAVE_ACESSO = '%1' WHERE ID_CUPOM = 1")
             .arg(QLatin1String(kChaveNFe)));
    conectado();
    const QString texto = tx2(1, TTipoEnvioNFCe::TeNFE);
    EXPECT_EQ(texto, golden("cupom_nfe_310.tx2", texto));
    const QStringList l = texto.split(QLatin1Char('\n'));
    EXPECT_FALSE(texto.contains(QLatin1String("INCLUIRPARTE=YA")));
    EXPECT_TRUE(l.contains(QStringLiteral("INDPAG_B05=0")));
    // Layout 3 items: a blank barcode line and no benefit or tax barcode.
    EXPECT_EQ(l.count(QStringLiteral("CEAN_I03=")), 3);
    EXPECT_FALSE(texto.contains(QLatin1String("CEANTRIB_I12")));
    // After SALVAR comes one more line, so the positions shift by one: SALVAR at size() - 3, the
    // change at size() - 2 and the empty element of split at the end. In the 4.00 NFC-e the same
    // 5.50 is written inside the document, as VTROCO_YA09.
    EXPECT_EQ(l.at(l.size() - 3), QStringLiteral("SALVAR"));
    EXPECT_EQ(l.at(l.size() - 2), QStringLiteral("VALORTROCO=5.50"));
}

// The item keys of every rule family: normal-regime codes with ST, reduction and exoneration
// (and their 1xx and 2xx variants), the Simples codes, an unknown code, PIS and COFINS by
// quantity and outside the lists, IPI, discounts and surcharges; as an NFC-e, an NF-e of 4.00
// and an NF-e of layout 3.10.
TEST_F(CupomTx2, ItemKeysOfEverySituationCodeMatchTheirGoldenText)
{
    // cst and resto are pieces of SQL: the code carries its own quotes so that the last row can
    // give a real NULL, and resto lists further column assignments. The amounts of the first row
    // follow from each other: base 10 at 18% is 1.80; with a margin of 30% the ST base is 13, and
    // 13 at 18% is 2.34, less 1.80 leaves 0.54.
    const struct {
        const char *cst;
        int origem;
        const char *resto;
    } itens[] = {
        {"'010'", 1, "ICMS_MODALIDADE = '3', ICMS_BASE = 10, ICMS_ALIQUOTA = 18, ICMS_VALOR = 1.8, ICMS_ST_MODALIDADE = '4', ICMS_ST_MVA = 30, "
                     "ICMS_ST_BASE = 13, ICMS_ST_ALIQUOTA = 18, ICMS_ST_VALOR = 0.54, IPI_CST = '50', IPI_BASE = 10, IPI_ALIQUOTA = 5, IPI_VALOR = 0.5, "
                     "PIS_CST = '03', PIS_ALIQUOTA = 0.1, PIS_VALOR = 0.15, COFINS_CST = '03', COFINS_ALIQUOTA = 0.2, COFINS_VALOR = 0.3"},
        {"'020'", 0, "ICMS_MODALIDADE = '9', ICMS_BASE = 6.67, ICMS_ALIQUOTA = 12, ICMS_VALOR = 0.8, ICMS_REDUCAO = 33.33, "
                     "VALOR_DESONERACAO_BENEFICIO = 5, CODIGO_BENEFICIO = 'TO800001', PIS_CST = '99', PIS_BASE = 10, PIS_ALIQUOTA = 0.65, "
                     "PIS_VALOR = 0.07, COFINS_CST = '49', COFINS_BASE = 10, COFINS_ALIQUOTA = 3, COFINS_VALOR = 0.3, VALOR_ACRESCIMO = 1, "
                     "VALOR_DESCONTO_VENDA = 0.5"},
        {"'040'", 2, "ICMS_MODALIDADE = '7', VALOR_DESONERACAO_BENEFICIO = 3, PIS_CST = '02', PIS_BASE = 10, PIS_ALIQUOTA = 2, PIS_VALOR = 0.2, "
                     "COFINS_CST = '06', VALOR_TRIBUTOS_APROXIMADO = 0"},
        {"'151'", 9, "ICMS_MODALIDADE = '1', ICMS_BASE = 10, ICMS_ALIQUOTA = 7, ICMS_VALOR = 0.7, VALOR_DESONERACAO_BENEFICIO = 2, "
                     "PIS_CST = '08', COFINS_CST = '09'"},
        {"'290'", 9, "ICMS_MODALIDADE = '0', ICMS_BASE = 10, ICMS_ALIQUOTA = 4, ICMS_VALOR = 0.4, ICMS_ST_MODALIDADE = '5', ICMS_ST_BASE = 12, "
                     "ICMS_ST_ALIQUOTA = 4, ICMS_ST_VALOR = 0.08, VALOR_DESONERACAO_BENEFICIO = 1.5, ICMS_REDUCAO = 0"},
        {"'201'", 0, "ICMS_ST_MODALIDADE = '4', ICMS_ST_MVA = 40, ICMS_ST_BASE = 14, ICMS_ST_ALIQUOTA = 17, ICMS_ST_VALOR = 0.68, "
                     "ICMS_CREDITO_SN_ALIQUOTA = 2.5, ICMS_CREDITO_SN_VALOR = 0.25"},
        {"'202'", 0, "ICMS_ST_MODALIDADE = '4', ICMS_ST_MVA = 0, ICMS_ST_BASE = 10, ICMS_ST_ALIQUOTA = 17, ICMS_ST_VALOR = 0.1"},
        {"'500'", 1, "ICMS_CREDITO_SN_ALIQUOTA = 3"},
        {"'900'", 0, "ICMS_MODALIDADE = '3', ICMS_BASE = 10, ICMS_ALIQUOTA = 12, ICMS_VALOR = 1.2, ICMS_REDUCAO = 10, ICMS_ST_MODALIDADE = '6', "
                     "ICMS_ST_BASE = 11, ICMS_ST_ALIQUOTA = 12, ICMS_ST_VALOR = 0.12, ICMS_CREDITO_SN_ALIQUOTA = 0, ICMS_CREDITO_SN_VALOR = 0.3"},
        {"'999'", 3, "ICMS_BASE = 10, PIS_CST = NULL, COFINS_CST = NULL, CODIGO_BENEFICIO = 'X1'"},
        {"NULL", 0, "VALOR_DESONERACAO_BENEFICIO = 4, CODIGO_BENEFICIO = 'X2', ICMS_MODALIDADE = '9'"},
    };
    // The coupon already has items 1 to 3, so the added ones start at 4 and run to 14.
    int seq = 4;
    for (const auto &i : itens) {
        // The fourth argument cycles through 101, 102 and 100 as seq grows. The amounts need
        // rounding: 1.3333 x 7.505 is 10.0064, which gives the 10.01 passed as the total.
        item(100 + seq, 1, seq, 100 + seq % 3, QString::fromLatin1(i.cst), i.origem, 1.3333, 7.505, 10.01, QString::fromLatin1(i.resto));
        ++seq;
    }
    conectado();
    // The lines of the items alone.
    const auto itensDe = [](const QString &texto) {
        QStringList out;
        // The flag is raised before a line is kept and lowered after it, so both INCLUIRITEM and
        // SALVARITEM end up in the result and whatever lies between two items or outside them is
        // dropped.
        bool dentro = false;
        for (const QString &l : texto.split(QLatin1Char('\n'))) {
            dentro = dentro || l == QLatin1String("INCLUIRITEM");
            if (dentro)
                out << l;
            dentro = dentro && l != QLatin1String("SALVARITEM");
        }
        return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    };
    QString texto = QStringLiteral("# NFC-e 4.00\n") + itensDe(tx2(1));
    // The same rows are rendered three times and the updates add up, so the order counts: the
    // NFC-e is taken before the coupon becomes an NF-e, and the 4.00 text before the layout is
    // switched to 3.10. The headings keep the three parts apart in one golden file.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 2, CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '1', NUMERO_DOCUMENTO = 456, "
                        "CHAVE_ACESSO = '%1' WHERE ID_CUPOM = 1")
             .arg(QLatin1String(kChaveNFe)));
    texto += QStringLiteral("# NF-e 4.00\n") + itensDe(tx2(1, TTipoEnvioNFCe::TeNFE));
    host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET VERSAO_XML = '3.10'"));
    texto += QStringLiteral("# NF-e 3.10\n") + itensDe(tx2(1, TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(texto, golden("cupom_itens_regras.tx2", texto));
    // Three texts of 14 items each, the 3 the coupon had plus the 11 rows above, so 42; a new row
    // in the table changes this number as well as the golden file.
    EXPECT_EQ(texto.count(QStringLiteral("INCLUIRITEM")), 3 * 14);
}

TEST_F(CupomTx2, ConsumerWithoutDocumentGetsNoRecipientLines)
{
    // Eleven zeros in CPF count as no document, although the column is not empty.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET CPF = '00000000000' WHERE ID_CUPOM = 1"));
    conectado();
    const QString texto = tx2(1);
    // The line break before the key and the equals sign after it pin the match to the start of a
    // line and to the full key, whatever the value; a recipient key written blank would also fail.
    for (const char *k : {"CPF_E03", "CNPJ_E02", "XNOME_E04", "XLGR_E06", "NRO_E07", "XBAIRRO_E09", "CMUN_E10", "XMUN_E11", "UF_E12", "CEP_E13",
                          "CPAIS_E14", "XPAIS_E15", "FONE_E16"})
        EXPECT_FALSE(texto.contains(QLatin1Char('\n') + QString::fromLatin1(k) + QLatin1Char('='))) << k;
    // With a document the recipient is written, the city with initial capitals.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET CPF = '12345678909' WHERE ID_CUPOM = 1"));
    // No new connection is made: tx2 reads the coupon's row again on each call, so the update
    // shows up at once.
    const QStringList l = tx2(1).split(QLatin1Char('\n'));
    for (const char *linha : {"CPF_E03=12345678909", "XMUN_E11=Palmas", "NRO_E07=S/N", "CEP_E13=77000000", "FONE_E16=63999990000"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(linha))) << linha;
}

TEST_F(CupomTx2, IntermediaryIndicatorIsRemovedWhileTheNoteIsNotInForce)
{
    // data is an SQL expression that the database evaluates, so SYSDATE + 30 is still ahead on
    // whatever day the test runs. The fixed date 01/01/2021 must give the same result as the
    // future one, although the coupon itself is issued in December 2024.
    struct Caso {
        const char *nome;
        QString data;
    } casos[] = {{"vigência em 01/01/2021", QStringLiteral("TO_DATE('01/01/2021', 'DD/MM/YYYY')")}, {"vigência futura", QStringLiteral("SYSDATE + 30")}};
    conectado();
    for (const Caso &c : casos) {
        vigencia("1.00", "65", "P", c.data);
        const QString texto = tx2(1);
        // The indicator and the YB part must disappear together, while the payment part YA stays;
        // with the note in force the first test expects both of them in the text.
        EXPECT_FALSE(texto.contains(QLatin1String("INDINTERMED_B25C"), Qt::CaseInsensitive)) << c.nome;
        EXPECT_FALSE(texto.contains(QLatin1String("INCLUIRPARTE=YB"))) << c.nome;
        EXPECT_TRUE(texto.contains(QLatin1String("INCLUIRPARTE=YA"))) << c.nome;
        // Without the flag the terminal's CNPJ is the card operator's.
        EXPECT_TRUE(texto.contains(QLatin1String("\nCNPJ_YA05=01027058000191\n"))) << c.nome;
    }
}

TEST_F(CupomTx2, InstantPaymentBeforeTheVigencyStopsSilentlyWithTheRedLine)
{
    // The vigency is set thirty days ahead of the database's clock and one receipt is given
    // payment code 17, one of the four codes the message names.
    vigencia("1.00", "65", "P", QStringLiteral("SYSDATE + 30"));
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17 WHERE ID_CUPOM_RECEBIMENTO = 11"));
    TF_eDoc *f = conectado();
    TNFCe c;
    c.id_NFCe = 1;
    // EAbort is the exception that ends an operation without an error dialog, which is why the
    // list of shown dialogs has to be empty below. The reason goes to the progress text of the
    // form instead.
    EXPECT_THROW(f->gerarTX2NFCe(c, &pane), EAbort);
    EXPECT_TRUE(f->RichProgresso->toPlainText().contains(
        QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")));
    // The message is checked in two halves because the date between them moves with SYSDATE.
    EXPECT_TRUE(f->RichProgresso->toPlainText().contains(QStringLiteral(" para o ambiente de Produção.")));
    EXPECT_TRUE(dialogs->shown.empty());

    // Sent: nothing is posted, no message box, not issued; the coupon's own log says why in red
    // and the coupon is back in entry, to be sent again once the codes are valid.
    sim.clearChamadas();
    // The direct call above was given the same pane, so it is emptied first; what is found in it
    // below was then written by EnviarNFCe.
    pane.clear();
    // Here the abort does not reach the caller: EnviarNFCe ends it and answers false.
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(chamadas(QStringLiteral("envia")), 0);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
    // In the coupon's log the message has three spaces in front. The colour is lost in plain text,
    // so the red is looked for in the HTML.
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("   Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")))
        << pane.toPlainText().toStdString();
    EXPECT_TRUE(pane.toHtml().contains(QLatin1String("#ff0000")));
}

TEST_F(CupomTx2, CFeOfTheSatClientMatchesItsGoldenText)
{
    host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = '2'"));
    // Model 3 marks the coupon as a CF-e, and the approximate tax of 24.20 is set so that it can
    // be recognised in VCFELEI12741_W22.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 3, VALOR_TRIBUTOS_APROXIMADO = 24.20 WHERE ID_CUPOM = 1"));
    TF_eDoc *f = conectado();
    TSAT cliente(1, TTipoConexao::tcDBE);
    TNFCe c;
    c.id_NFCe = 1;
    c.TipoEnvio = TTipoEnvioNFCe::TeCFE;
    // The SAT client is called directly with the form's parameter query, and it leaves its lines
    // in c.NFCe; the golden text is those lines joined, with a closing line break.
    cliente.GerarTX2Sat(0, c, f->Q_Parametros_NFCe_DBE, &pane);
    const QString texto = c.NFCe.join(QLatin1Char('\n')) + QLatin1Char('\n');
    EXPECT_EQ(texto, golden("cupom_cfe.tx2", texto));
    // This is the record's own list and not a split text, so it has no empty element at the end
    // and SALVAR is simply last(). Unlike the NFC-e, the description is expected without its
    // cedilla, and CNPJ_E02 and IM_C13 are written even when blank.
    const QStringList l = c.NFCe;
    // The keys as the database names unquoted columns, in upper case.
    for (const char *linha : {"Formato=tx2", "IdIntegracao=1", "CNPJ_B11=22222222222222", "CNPJ_C02=11111111111111", "IE_C12=111111111111",
                              "NUMEROCAIXA_B14=010", "VERSAODADOSENT_A03=0.07", "INCLUIRPARTE=PAGAMENTO", "CMP_WA03=03", "VMP_WA04=100.00",
                              "VMP_WA04=43.35", "CSOSN_N10=01", "XPROD_I04=LINGUICA TOSCANA", "VCFELEI12741_W22=24.20", "Impressora=CAIXA01",
                              "CNPJ_E02=", "IM_C13="})
        EXPECT_TRUE(l.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_EQ(l.last(), QStringLiteral("SALVAR"));
    EXPECT_FALSE(texto.contains(QLatin1String("FIM=")));
}

TEST_F(CupomTx2, ValueFormatRoundsHalfAwayFromNumbersAndTexts)
{
    // The value is pasted into the statement as an SQL literal, so numbers, quoted texts and NULL
    // all pass through the same helper.
    auto formato = [&](const char *valor, int casas) {
        return hostScalar(QStringLiteral("SELECT NOVRA_PDV.FORMAT_VALOR_NFCE(%1, %2) FROM DUAL").arg(QLatin1String(valor)).arg(casas));
    };
    EXPECT_EQ(formato("12.5", 2).toString(), QStringLiteral("12.50"));
    EXPECT_EQ(formato("1.25", 4).toString(), QStringLiteral("1.2500"));
    EXPECT_EQ(formato("2.345", 2).toString(), QStringLiteral("2.35"));
    EXPECT_EQ(formato("-2.345", 2).toString(), QStringLiteral("-2.35"));
    // Rounding leaves zero, and the minus sign has to go with it: 0.00, not -0.00.
    EXPECT_EQ(formato("-0.001", 2).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(formato("7", 2).toString(), QStringLiteral("7.00"));
    // A text is read with a comma or a point; a blank or unreadable one is Null.
    EXPECT_EQ(formato("'3,456'", 2).toString(), QStringLiteral("3.46"));
    EXPECT_EQ(formato("' 3.4 '", 1).toString(), QStringLiteral("3.4"));
    EXPECT_TRUE(formato("' '", 2).isNull());
    EXPECT_TRUE(formato("'abc'", 2).isNull());
    EXPECT_TRUE(formato("NULL", 2).isNull());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOVRA_PDV.SO_NUMERO('11.222.333/0001-81') FROM DUAL")).toString(), QStringLiteral("11222333000181"));
    // The ordinal sign is not a digit and is dropped like the letters and the hyphen; a value
    // without any digit gives Null, as the last check shows.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOVRA_PDV.SO_NUMERO('nº 12-3') FROM DUAL")).toString(), QStringLiteral("123"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOVRA_PDV.SO_NUMERO(4567) FROM DUAL")).toString(), QStringLiteral("4567"));
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT NOVRA_PDV.SO_NUMERO('abc') FROM DUAL")).isNull());
}

// The value text as the rounding and QString::number write it, over every magnitude and count of
// places, halves at the last place included.
TEST_F(CupomTx2, ValueFormatWritesWhatQtWritesForAnyNumber)
{
    // Indexed by the number of places, so the eleven entries cover 0 to 10; a case with more
    // places would read past the end.
    static const double escalas[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    auto referencia = [](double v, int casas) {
        // The small nudge away from zero makes up for halves that binary cannot hold: 1.005 x 100
        // comes out just under 100.5 and would round down to 1.00 without it. It is too small to
        // lift a real shortfall: 1.0049999999 x 100 plus the nudge is still below 100.5 and gives
        // 1.00.
        const double r = std::round(v * escalas[casas] + (v >= 0 ? 1e-9 : -1e-9)) / escalas[casas];
        QString t = QString::number(r, 'f', casas);
        // A negative value that rounds to zero is printed as, say, -0.0000; if nothing is left
        // once zeros and point are removed, the sign is taken off.
        if (t.startsWith(QLatin1Char('-')) && t.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
            t.remove(0, 1);
        return t;
    };
    std::vector<std::pair<double, int>> casos = {{0.125, 2},          {2.5, 0},        {-2.5, 0},          {0.005, 2},   {1.0049999999, 2},
                                                 {1e9 + 1.0 / 2048, 10}, {4.5e11, 4},  {4.4e13 + 0.125, 2}, {1e300, 2},  {-1e-300, 4},
                                                 {9007199254740993.0, 0}, {123456.78905, 4}, {-0.0, 2}};
    // A fixed seed gives the same draws on each run, so a failing case can be reproduced. It must
    // not be zero, because shifts and exclusive-ors of zero stay zero.
    quint64 semente = 0x9e3779b97f4a7c15ull;
    auto proximo = [&] {
        semente ^= semente << 13;
        semente ^= semente >> 7;
        semente ^= semente << 17;
        return semente;
    };
    for (int i = 0; i < 3000; ++i) {
        // The mantissa runs from 0 to 9999.9999 and the scale from 10^-8 to 10^11, so the sizes go
        // from far below the last place to just under 10^15.
        const double mantissa = double(proximo() % 100000000) / 1e4;
        const double escala = std::pow(10.0, int(proximo() % 20) - 8);
        // About one value in four is negative. Inside braces the parts are evaluated from left to
        // right, so the sign is drawn before the number of places whatever the compiler.
        casos.push_back({(proximo() % 4 == 0 ? -1 : 1) * mantissa * escala, int(proximo() % 11)});
    }
    for (const auto &c : casos) {
        // A decimal server (PostgreSQL, as Oracle) receives a bound double as its 17-digit
        // decimal, so digits past the 15th significant one are the binding's, not the routine's:
        // there the cases stop at 15 digits, as many as a money amount of a coupon has.
        if (TestDatabase::onPostgres()) {
            const double a = std::fabs(c.first);
            // Counts the digits before the point: 123456.78905 has 6, and with 4 places that is
            // 10, so it is run; 4.5e11 has 12 and with 4 places reaches 16, so it is left out.
            // Values below 1 count as 0, which also keeps log10 away from zero.
            const int inteiros = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 0;
            if (inteiros + c.second > 15)
                continue;
        }
        // Bound as a double, not written as a literal like in the test above, so no decimal text
        // made here stands between the value and the driver.
        const QVariant v = hostScalar(QStringLiteral("SELECT NOVRA_PDV.FORMAT_VALOR_NFCE(:V, :C) FROM DUAL"),
                                      {{QStringLiteral("V"), c.first}, {QStringLiteral("C"), c.second}});
        // ASSERT ends the test at the first difference, so one broken rule does not print
        // thousands of lines; 17 significant digits identify the failing double exactly.
        ASSERT_EQ(v.toString(), referencia(c.first, c.second)) << QString::number(c.first, 'g', 17).toStdString() << " " << c.second;
    }
}
