// The NF-e TX2 text of a fixture note against its golden file, the technician's hash and the
// parts that come and go with the data.
#include "Tx2Fixture.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"
#include "TestSupport.h"
#include "sys/Settings.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

class Tx2 : public Tx2Fixture {};

QString golden(const QString &nome)
{
    QFile f(testFixturePath(QStringLiteral("edoc/golden/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The golden text was checked against the field list line by line; its presence indicator (9 for
// purpose 1) and the totals without item values ("0": vICMSDeson, vFCPST, vFCPSTRet, vIPIDevol,
// vTotTrib, vFCP) follow the rules of the text.
TEST_F(Tx2, FixtureNoteMatchesItsGoldenText)
{
    // CST_Q06 and CST_S06 of both items are each item's PIS and COFINS situation as the fixture
    // stores it (06, rate zero), checked by hand against the fixture's rows.
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    TF_eDoc *f = abaRomaneio();
    TNFe n;
    n.id_nota = 1;
    f->gerarTX2NFe(n);
    const QString texto = n.NFe.join(QStringLiteral("\n")) + QLatin1Char('\n');
    if (qEnvironmentVariableIsSet("NOVRA_WRITE_GOLDEN")) {
        QFile out(testFixturePath(QStringLiteral("edoc/golden/nfe_fixture.tx2")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(texto.toUtf8());
    }
    EXPECT_EQ(texto.toStdString(), golden(QStringLiteral("nfe_fixture.tx2")).toStdString());
    EXPECT_EQ(n.chave_acesso, kChave);
    // The text as sent is kept on the note.
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), n.NFe.join("\r\n"));
}

TEST_F(Tx2, TechnicianHashIsBase64OfSha1OverCodeAndKey)
{
    EXPECT_EQ(TF_eDoc::hashCSRT(QString::fromLatin1(kCsrt), QString::fromLatin1(kChave)), "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

TEST_F(Tx2, WithoutCodeOrFlagNoTechnicianFields)
{
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    TF_eDoc *f = abaRomaneio();
    auto campos = [&] {
        TNFe n;
        n.id_nota = 1;
        f->gerarTX2NFe(n);
        QStringList achados;
        for (const QString &l : n.NFe)
            if (l.startsWith("IDCSRT_ZD08=") || l.startsWith("HASHCSRT_ZD09="))
                achados << l;
        return achados;
    };
    EXPECT_EQ(campos(), QStringList({"IDCSRT_ZD08=1", "HASHCSRT_ZD09=aWv6LeEM4X6u4+qBI2OYZ8grigw="}));
    // No code configured: neither field, and a red line says why (without any secret in it).
    sys::setSetting(QStringLiteral("edoc/csrt_1"), QVariant());
    f->RichProgresso->Clear();
    EXPECT_TRUE(campos().isEmpty());
    ASSERT_GE(f->RichProgresso->LineCount(), 1);
    EXPECT_TRUE(f->RichProgresso->Lines().join(" ").contains("CSRT"));
    EXPECT_EQ(f->RichProgresso->LineColor(0), clr::clRed);
    // The flag off: no fields and no line.
    sys::setSetting(QStringLiteral("edoc/csrt_1"), QString::fromLatin1(kCsrt));
    host("UPDATE NOVRA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0");
    f->Q_Parametros->Close();  // as each batch does
    f->RichProgresso->Clear();
    EXPECT_TRUE(campos().isEmpty());
    EXPECT_FALSE(f->RichProgresso->Lines().join(" ").contains(kCsrt));
}

TEST_F(Tx2, PartsFollowTheData)
{
    nota(2, 605, "D");
    host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '17261211222333000181550010000006051000006052' WHERE ID_NOTA_FISCAL = 2"));
    TF_eDoc *f = abaRomaneio();
    TNFe n;
    n.id_nota = 2;
    f->gerarTX2NFe(n);
    // No invoice, no references, no items: none of their markers.
    for (const char *m : {"INCLUIRCOBRANCA", "INCLUIRPARTE=Nref", "INCLUIRITEM", "INCLUIRPARTE=DI"})
        EXPECT_FALSE(n.NFe.contains(QString::fromLatin1(m))) << m;
    EXPECT_EQ(n.NFe.first(), "INCLUIR");
    EXPECT_EQ(n.NFe.last(), "SALVAR");
    // One payment part for the whole note when it has none of its own.
    EXPECT_EQ(n.NFe.count("INCLUIRPARTE=YA"), 1);
    EXPECT_TRUE(n.NFe.contains("VPAG_YA03=100.00"));
    // Before the intermediary note is in force its indicator is dropped.
    host("DELETE FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2020.006'");
    f->m_vigencias.clear();
    f->gerarTX2NFe(n);
    for (const QString &l : n.NFe)
        EXPECT_FALSE(l.startsWith("indIntermed", Qt::CaseInsensitive)) << l.toStdString();
}

TEST_F(Tx2, ExportGroupsOfAnItem)
{
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_DRAWBACK, NUMERO_RE) VALUES (12, '20261234567', '261234567890')");
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA (ID_ITEM_NOTA_EXPORT_INDIRETA, ID_ITEM_NOTA, CHAVE_NFE, QUANTIDADE_EXPORTADA) "
         "VALUES (1, 12, '17261211222333000181550010000004981000004981', 10)");
    TF_eDoc *f = abaRomaneio();
    TNFe n;
    n.id_nota = 1;
    f->gerarTX2NFe(n);
    const int i = int(n.NFe.indexOf("NRE_I53=261234567890"));
    ASSERT_GT(i, 0);
    EXPECT_EQ(n.NFe.at(i - 1), "NDRAW_I51=20261234567");
    EXPECT_EQ(n.NFe.mid(i + 1, 8), QStringList({"INCLUIRPARTE=detExport", "nDraw_I51=20261234567", "INCLUIRPARTE=ExportInd",
                                                "CHNFE_I54=17261211222333000181550010000004981000004981", "QEXPORT_I55=10.0000",
                                                "SALVARPARTE=ExportInd", "SALVARPARTE=detExport", "SALVARITEM"}));
}

TEST_F(Tx2, IntermediaryGroupAndIndicatorWhateverItsCase)
{
    nota(3, 606, "D");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '17261211222333000181550010000006061000006063', INDICADOR_PRESENCA = 2, "
         "UTILIZA_INTERMEDIADOR = 1, CNPJ_INTERMEDIADOR = '33444555000122' WHERE ID_NOTA_FISCAL = 3");
    TF_eDoc *f = abaRomaneio();
    TNFe n;
    n.id_nota = 3;
    f->gerarTX2NFe(n);
    EXPECT_TRUE(n.NFe.contains("INDINTERMED_B25C=1"));
    const int yb = int(n.NFe.indexOf("INCLUIRPARTE=YB"));
    ASSERT_GE(yb, 0);
    EXPECT_EQ(n.NFe.at(yb + 1), "CNPJ_YB02=33444555000122");
    EXPECT_TRUE(n.NFe.contains("CNPJ_YA05=33444555000122"));
}

// An order paid through the card checkout: its note's payment part names the acquirer, the brand
// and the authorisation of the order's latest transaction instead of the note's payment rows.
TEST_F(Tx2, CardPaymentOfTheOrderFillsThePaymentPart)
{
    nota(4, 607, "D");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '17261211222333000181550010000006071000006074', SEQUENCIAL_NOTA = 4, "
         "VALOR_TOTAL = 1234.5 WHERE ID_NOTA_FISCAL = 4");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 71 WHERE SEQUENCIAL_NOTA_SAIDA = 4");
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (71, 1, 31)");
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) VALUES (31, 'CARTAO', 'CT', 4)");
    host("INSERT INTO NOVRA_FIN.CREDENCIADORA_CARTAO (ID_CREDENCIADORA_CARTAO, DESCRICAO, CNPJ) VALUES (4, 'Adquirente', '01027058000191')");
    host("INSERT INTO NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, BANDEIRA, CODIGO_AUTORIZACAO) "
         "VALUES (81, 71, 'Master', 'OLD001')");
    host("INSERT INTO NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, BANDEIRA, CODIGO_AUTORIZACAO) "
         "VALUES (82, 71, 'Visa', 'AUT123')");
    TF_eDoc *f = abaRomaneio();
    auto parteYA = [&](TNFe &n) {
        n.id_nota = 4;
        n.NFe.clear();
        f->gerarTX2NFe(n);
        const int i = int(n.NFe.indexOf("INCLUIRPARTE=YA"));
        const int j = int(n.NFe.indexOf("SALVARPARTE=YA"));
        return i < 0 || j < i ? QStringList() : n.NFe.mid(i + 1, j - i - 1);
    };
    TNFe n;
    // No payment code on the note: card '03'; the total with two decimals; the acquirer's CNPJ
    // (intermediary note 1.10 in force, no intermediary); the latest transaction, its brand in
    // upper case.
    EXPECT_EQ(parteYA(n), QStringList({"TPAG_YA02=03", "VPAG_YA03=1234.50", "TPINTEGRA_YA04A=1", "CNPJ_YA05=01027058000191", "TBAND_YA06=01",
                                       "CAUT_YA07=AUT123", "VTROCO_YA09=0.00"}));
    EXPECT_EQ(n.NFe.count("INCLUIRPARTE=YA"), 1);
    EXPECT_FALSE(n.NFe.contains("INCLUIRPARTE=YB"));
    // Each brand the table names maps to its code; one it does not name is 99.
    const struct {
        const char *bandeira, *codigo;
    } marcas[] = {{"MASTERCARD", "02"}, {"american express", "03"}, {"Diners Club", "05"}, {"elo", "06"},
                  {"HIPER", "17"},      {"Ticket", "27"},           {"Master", "99"},      {"VISA ELECTRON", "99"}};
    for (const auto &m : marcas) {
        host(QStringLiteral("UPDATE NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO SET BANDEIRA = '%1' WHERE ID_HISTORICO_TRANSACAO_CARTAO = 82").arg(m.bandeira));
        EXPECT_TRUE(parteYA(n).contains(QStringLiteral("TBAND_YA06=") + m.codigo)) << m.bandeira;
    }
    // Sold through an intermediary: its CNPJ in place of the acquirer's, and the intermediary part.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET INDICADOR_PRESENCA = 2, UTILIZA_INTERMEDIADOR = 1, CNPJ_INTERMEDIADOR = '33444555000122', "
         "FORMA_PGTO_SEFAZ = '04' WHERE ID_NOTA_FISCAL = 4");
    const QStringList ya = parteYA(n);
    EXPECT_TRUE(ya.contains("TPAG_YA02=04"));
    EXPECT_TRUE(ya.contains("CNPJ_YA05=33444555000122"));
    EXPECT_TRUE(n.NFe.contains("INDINTERMED_B25C=1"));
    const int yb = int(n.NFe.indexOf("INCLUIRPARTE=YB"));
    ASSERT_GE(yb, 0);
    EXPECT_EQ(n.NFe.at(yb + 1), "CNPJ_YB02=33444555000122");
    // Version 1.00 of the intermediary note not yet in force (1.10 is): the card path keeps the
    // indicator the header wrote, where the ordinary path drops it, and writes no intermediary part.
    host("UPDATE NOVRA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2099', 'DD/MM/YYYY') "
         "WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1.00");
    f->m_vigencias.clear();
    EXPECT_TRUE(parteYA(n).contains("CNPJ_YA05=33444555000122"));
    EXPECT_TRUE(n.NFe.contains("INDINTERMED_B25C=1"));
    EXPECT_FALSE(n.NFe.contains("INCLUIRPARTE=YB"));
    // Codes 16 to 19 before the note's vigency: the note goes back to entry and the send stops.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_PGTO_SEFAZ = '17' WHERE ID_NOTA_FISCAL = 4");
    f->RichProgresso->Clear();
    EXPECT_THROW(parteYA(n), EAbort);
    EXPECT_TRUE(f->RichProgresso->Lines().join(" ").contains("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "
                                                             "01/01/2099 00:00:00"));
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 4").toString(), "D");
}

TEST_F(Tx2, RefusalsOfTheBuild)
{
    nota(4, 607, "D");
    TF_eDoc *f = abaRomaneio();
    TNFe n;
    n.id_nota = 4;
    try {
        f->gerarTX2NFe(n);
        ADD_FAILURE() << "a note without key was written";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '17261211222333000181550010000006071000006074' WHERE ID_NOTA_FISCAL = 4");
    host("UPDATE NOVRA_VEN.PARAMETROS SET TIPO_PESSOA = 'F'");
    f->Q_Parametros->Close();
    try {
        f->gerarTX2NFe(n);
        ADD_FAILURE() << "series 1 accepted for a natural person";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Atenção! Série 1 não permitida para emitente Pessoa Física."));
    }
    EXPECT_TRUE(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 4").isNull());
}

// The tag views compute most values: an expression column must give each row its own value
// (a 1 followed by a 0 once read as 1, 1).
TEST_F(Tx2, ExpressionColumnsKeepEachRowsValue)
{
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    abaRomaneio();
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT NVL(ORIGEM_MERCADORIA, 0) ORIGEM, 'x' || NUMERO_ITEM ITEM FROM NOVRA_NFE.ITEM_NOTA ORDER BY NUMERO_ITEM");
    q.Open();
    QStringList lidos;
    for (q.First(); !q.Eof(); q.Next())
        lidos << q.Fields(0)->AsString() + q.Fields(1)->AsString();
    EXPECT_EQ(lidos, QStringList({"1x1", "0x2"}));
}

TEST_F(Tx2, BatchNumbersNeverRepeat)
{
    TF_eDoc *f = abaRomaneio();
    QStringList lote;
    const double a = f->gerarNumeroLote(lote);
    const double b = f->gerarNumeroLote(lote);
    EXPECT_GT(b, a);
    EXPECT_EQ(lote.first(), "NumLote=" + QString::number(qint64(a)));
}

}  // namespace

// A batch makes each note's text as a note alone does; the stored copies wait for the batch's end
// and are written then, also when a note of the batch fails to build.
TEST_F(Tx2, BatchTextsEqualSingleTextsAndTheirCopiesAreStoredAtTheEnd)
{
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    nota(2, 605, "D");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '17261211222333000181550010000006051000006052' WHERE ID_NOTA_FISCAL = 2");
    notaCompleta(3, 606, QStringLiteral("17261211222333000181550010000006061000006063"));
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_DRAWBACK, NUMERO_RE) VALUES (32, '20261234567', '261234567890')");
    nota(4, 607, "D");  // no key: its text is refused
    TF_eDoc *f = abaRomaneio();
    const QList<int> notas = {1, 2, 3};
    QMap<int, QStringList> sozinhas;
    for (int id : notas)
        sozinhas[id] = texto(id);
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = NULL");
    const auto copia = [&](int id) { return hostScalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)); };
    {
        TF_eDoc::LoteTX2NFe lote(*f);
        for (int id : notas) {
            TNFe n;
            n.id_nota = id;
            f->gerarTX2NFe(n);
            EXPECT_EQ(n.NFe, sozinhas[id]) << id;
            EXPECT_TRUE(copia(id).isNull()) << id;
        }
    }
    for (int id : notas)
        EXPECT_EQ(copia(id).toString(), sozinhas[id].join("\r\n")) << id;
    // A note that fails mid-batch: the copies of those before it are stored all the same.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = NULL");
    try {
        TF_eDoc::LoteTX2NFe lote(*f);
        for (int id : {2, 4, 3}) {
            TNFe n;
            n.id_nota = id;
            f->gerarTX2NFe(n);
        }
        ADD_FAILURE() << "the note without a key was built";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Chave de acesso")) << e.what();
    }
    EXPECT_EQ(copia(2).toString(), sozinhas[2].join("\r\n"));
    EXPECT_TRUE(copia(3).isNull());
    EXPECT_TRUE(copia(4).isNull());
}

// The items of one note as they were read, note by note: a batch's reading gives each note the
// same rows, columns and order.
const char *const kItensNotaAntes =
    "SELECT /*PRG#4102*/ I.nItem_H02, I.cProd_I02, I.cEAN_I03, I.cBarra_I03a, I.xProd_I04, I.NCM_I05, I.CEST_I05c, I.indEscala_I05d,\n"
    "       I.CNPJFab_I05e, I.cBenef_I05f, I.EXTIPI_I06, I.CFOP_I08, I.uCom_I09, I.qCom_I10, I.vUnCom_I10a, I.vProd_I11,\n"
    "       I.cEANTrib_I12, I.cBarraTrib_I71, I.uTrib_I13, I.qTrib_I14, I.vUnTrib_I14a, I.vFrete_I15, I.vSeg_I16,\n"
    "       I.vDesc_I17, I.vOutro_I17a, I.indTot_I17b, I.infAdProd_V01, I.orig_N11, I.CST_N12, I.modBC_N13, I.vBC_N15,\n"
    "       I.pICMS_N16, I.vICMS_N17, I.vBCFCP_N17a, I.pFCP_N17b, I.vFCP_N17c, I.vBCFCPST_N23a, I.pFCPST_N23b,\n"
    "       I.vFCPST_N23d, I.pST_N26a, I.vICMSSubstituto_N26b, I.vBCFCPSTRet_N27a, I.pFCPSTRet_N27b, I.vFCPSTRet_N27d,\n"
    "       I.vICMSDeson_N28a, I.modBCST_N18, I.pMVAST_N19, I.vBCST_N21, I.pICMSST_N22, I.vICMSST_N23, I.pRedBC_N14,\n"
    "       I.pRedBCST_N20, I.motDesICMS_N28, I.VICMSOP_N16A, I.PDIF_N16B, I.VICMSDIF_N16C, I.vBCSTRet_N26,\n"
    "       I.vICMSSTRet_N27, I.vBCSTDest_N31, I.vICMSSTDest_N32, I.vICMSDeson_N27a, I.CSOSN_N12a, I.pCredSN_N29,\n"
    "       I.vCredICMSSN_N30, I.cEnq_O06, I.CST_O09, I.vBC_O10, I.pIPI_O13, I.vIPI_O14, I.vBC_P02, I.vDespAdu_P03,\n"
    "       I.vII_P04, I.vIOF_P05, I.CST_Q06, I.vBC_Q07, I.pPis_Q08, I.vPIS_Q09, I.qBCProd_Q10, I.vAliqProd_Q11, I.CST_S06,\n"
    "       I.vBC_S07, I.pcofins_S08, I.vcofins_S11, I.qBCProd_S09, I.vAliqProd_S10, I.cProdANP_L102, I.UFCons_L120,\n"
    "       I.vTotTrib_M02, I.UFCons_LA06, I.cProdANP_LA02, I.descANP_LA03, I.nRECOPI_LB01, I.vBCUFDest_NA03,\n"
    "       I.vBCFCPUfDest_NA04, I.pFCPUFDest_NA05, I.pICMSUFDest_NA07, I.pICMSInter_NA09, I.pICMSInterPart_NA11,\n"
    "       I.vFCPUFDest_NA13, I.vICMSUFDest_NA15, I.vICMSUFRemet_NA17, I.xPED_I30, I.nItemPed_I31, I.xPED_I60,\n"
    "       I.nItemPed_I61,\n"
    "       I.ID_ITEM_NOTA id_item_nota\n"
    "  FROM NOVRA_NFE.VW_ITEM_NFE2 I\n"
    " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    " ORDER BY I.nItem_H02";

// Notes of two, none and three items (their numbers not in the order of their keys, one item of
// another tax rule), a note outside the batch, and the demo's notes: each note's rows of one batch
// reading equal those the former statement reads for it alone; a batch's texts equal the texts
// of each note alone.
TEST_F(Tx2, BatchItemsEqualThoseEachNoteReadAlone)
{
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    nota(2, 605, "D");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '17261211222333000181550010000006051000006052' WHERE ID_NOTA_FISCAL = 2");
    notaCompleta(3, 606, QStringLiteral("17261211222333000181550010000006061000006063"));
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, "
         "VALOR_UNITARIO, VALOR_TOTAL, ORIGEM_MERCADORIA, CST_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, BASE_ICMS_ST, VALOR_ICMS_ST, CST_PIS, "
         "CST_COFINS) VALUES (39, 3, 0, '1003', 'FIGADO', '02062200', '5405', 'KG', 2.5, 7.99, 19.98, 0, '010', 19.98, 12, 2.4, 25, 1.5, '01', '01')");
    notaCompleta(5, 608, QStringLiteral("17261211222333000181550010000006081000006085"));
    TF_eDoc *f = abaRomaneio();
    std::vector<int> lote = {3, 2, 1};
    for (const auto &linha : host("SELECT ID_NOTA_FISCAL FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL > 5 ORDER BY ID_NOTA_FISCAL").result.rows)
        lote.push_back(linha.at(0).toInt());
    ASSERT_LE(lote.size(), size_t(edoc_sql::LeituraLote::kLote));
    const edoc_sql::LeituraLote novas(edoc_sql::itensNFe(), lote);
    const edoc_sql::Leitura &n = novas.leitura();
    int comItens = 0;
    for (const int id : lote) {
        SCOPED_TRACE(id);
        const edoc_sql::Leitura antes(QString::fromLatin1(kItensNotaAntes), {{QStringLiteral("id_nota_fiscal"), id}});
        const std::vector<int> &linhas = novas.linhas(id);
        ASSERT_EQ(int(linhas.size()), antes.linhas());
        comItens += antes.linhas() > 0 ? 1 : 0;
        ASSERT_EQ(n.colunas(), antes.colunas() + 1);  // the note's key first
        for (int c = 0; c < antes.colunas(); ++c)
            EXPECT_EQ(n.nome(c + 1).toUpper().toStdString(), antes.nome(c).toUpper().toStdString());
        for (int r = 0; r < antes.linhas(); ++r)
            for (int c = 0; c < antes.colunas(); ++c) {
                EXPECT_EQ(n.nulo(linhas[size_t(r)], c + 1), antes.nulo(r, c)) << antes.nome(c).toStdString() << " row " << r;
                EXPECT_EQ(n.texto(linhas[size_t(r)], c + 1).toStdString(), antes.texto(r, c).toStdString()) << antes.nome(c).toStdString() << " row " << r;
            }
    }
    EXPECT_EQ(comItens, 2);
    EXPECT_TRUE(novas.linhas(5).empty());  // not of the batch
    // The texts of a batch that names its notes, each equal to the note's text alone.
    QMap<int, QStringList> sozinhas;
    for (int id : {3, 2, 1, 5})
        sozinhas[id] = texto(id);
    {
        TF_eDoc::LoteTX2NFe emLote(*f, {3, 2, 1});
        for (int id : {3, 2, 1, 5}) {
            TNFe t;
            t.id_nota = id;
            f->gerarTX2NFe(t);
            EXPECT_EQ(t.NFe, sozinhas[id]) << id;
        }
    }
}

// A batch's headers are read at its first note; a later note whose own step puts it in
// contingency after that read (its form, reason and moment) is written as it now stands, the
// others from the batch's read, each with its own technician's hash: every text as the note's
// text alone.
TEST_F(Tx2, BatchHeaderOfANoteItsOwnStepChangedIsReadAgain)
{
    const QStringList chaves = {QString::fromLatin1(kChave), QStringLiteral("17261211222333000181550010000006051000006052"),
                                QStringLiteral("17261211222333000181550010000006061000006063")};
    for (int id = 1; id <= 3; ++id)
        notaCompleta(id, 603 + id, chaves.at(id - 1));
    TF_eDoc *f = pronto();
    // Note 3 in contingency before the batch, by the same step.
    f->comboModo->setCurrentIndex(3);
    f->comboMotivoContingencia->setCurrentIndex(0);
    const QString motivo = f->motivoContingencia();
    ASSERT_FALSE(motivo.trimmed().isEmpty());
    TNFe terceira;
    terceira.id_nota = 3;
    f->aplicarFormaEmissaoNFe(terceira);
    f->comboModo->setCurrentIndex(0);
    QMap<int, QStringList> antes;
    for (int id = 1; id <= 3; ++id)
        antes[id] = texto(id);
    const auto linha = [](const QStringList &t, const QString &campo) {
        for (const QString &l : t)
            if (l.startsWith(campo + QLatin1Char('='), Qt::CaseInsensitive))
                return l.mid(campo.size() + 1);
        return QStringLiteral("<none>");
    };
    ASSERT_EQ(linha(antes[2], "tpEmis_B22"), "1");
    ASSERT_EQ(linha(antes[3], "tpEmis_B22"), "4");
    QMap<int, QStringList> emLote;
    {
        TF_eDoc::LoteTX2NFe lote(*f, {1, 2, 3});
        TNFe n;
        n.id_nota = 1;
        f->gerarTX2NFe(n);
        emLote[1] = n.NFe;
        // Note 2's own step, after the batch's read.
        f->comboModo->setCurrentIndex(3);
        f->comboMotivoContingencia->setCurrentIndex(0);
        for (int id : {2, 3}) {
            TNFe m;
            m.id_nota = id;
            if (id == 2)
                f->aplicarFormaEmissaoNFe(m);
            f->gerarTX2NFe(m);
            emLote[id] = m.NFe;
        }
    }
    EXPECT_EQ(emLote[1], antes[1]);
    EXPECT_EQ(emLote[3], antes[3]);
    EXPECT_EQ(emLote[2], texto(2));
    EXPECT_EQ(linha(emLote[2], "tpEmis_B22"), "4");
    EXPECT_EQ(linha(emLote[2], "xJust_B29"), motivo.trimmed());
    EXPECT_NE(linha(emLote[2], "dhCont_B28"), "<none>");
    // Each note's hash is its own key's.
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(linha(emLote[id], "hashCSRT_ZD09"),
                  QString::fromLatin1(QCryptographicHash::hash((QString::fromLatin1(kCsrt) + chaves.at(id - 1)).toLatin1(), QCryptographicHash::Sha1).toBase64()))
            << id;
}

// The optional parts' flags of a batch's notes read together equal, note by note, those of the
// note's own key read (kept whole as the reference), and the key read without them gives every
// other column as the whole one does: notes with every part, with none, with an exported item, a
// note outside the batch and the database's other notes.
TEST_F(Tx2, BatchPartFlagsEqualThoseOfEachNoteKeyRead)
{
    notaCompleta(1, 604, QString::fromLatin1(kChave));
    nota(2, 605, "D");
    notaCompleta(3, 606, QStringLiteral("17261211222333000181550010000006061000006063"));
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_DRAWBACK, NUMERO_RE) VALUES (32, '20261234567', '261234567890')");
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL_EXPORTACAO (ID_NOTA_FISCAL, UF_EMBARQUE, LOCAL_EMBARQUE) VALUES (3, 'SP', 'Santos')");
    notaCompleta(5, 608, QStringLiteral("17261211222333000181550010000006081000006085"));
    abaRomaneio();
    std::vector<int> lote = {3, 2, 1, 9999};
    for (const auto &linha : host("SELECT ID_NOTA_FISCAL FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL > 5 ORDER BY ID_NOTA_FISCAL").result.rows)
        lote.push_back(linha.at(0).toInt());
    lote.resize(std::min(lote.size(), size_t(edoc_sql::LeituraLote::kLote)));
    const edoc_sql::LeituraLote partes(edoc_sql::partesLoteNFe(), lote);
    const edoc_sql::Leitura &p = partes.leitura();
    ASSERT_EQ(p.colunas(), 8);
    std::vector<int> todas = lote;
    todas.push_back(5);
    int comPartes = 0;
    for (const int id : todas) {
        SCOPED_TRACE(id);
        const edoc_sql::Leitura inteira(edoc_sql::partesNFe(), {{QStringLiteral("n"), id}});
        const edoc_sql::Leitura sem(edoc_sql::chaveSemPartesNFe(), {{QStringLiteral("n"), id}});
        ASSERT_EQ(sem.linhas(), inteira.linhas());
        ASSERT_EQ(sem.colunas(), inteira.colunas());
        const std::vector<int> &linhas = partes.linhas(id);
        const bool doLote = id != 5;
        ASSERT_EQ(int(linhas.size()), doLote ? inteira.linhas() : 0);
        const int agora = inteira.lugar("AGORA");
        for (int r = 0; r < inteira.linhas(); ++r) {
            for (int c = 0; c < inteira.colunas(); ++c) {
                if (c == agora)
                    continue;  // the clocks of two reads may differ by a second
                EXPECT_EQ(sem.nome(c).toUpper().toStdString(), inteira.nome(c).toUpper().toStdString());
                if (c >= 9 && c < 16) {
                    EXPECT_TRUE(sem.nulo(r, c)) << c;
                    if (doLote) {
                        EXPECT_EQ(p.nome(c - 8).toUpper().toStdString(), inteira.nome(c).toUpper().toStdString());
                        EXPECT_EQ(p.inteiro(linhas[size_t(r)], c - 8), inteira.inteiro(r, c)) << inteira.nome(c).toStdString();
                        comPartes += p.inteiro(linhas[size_t(r)], c - 8);
                    }
                } else {
                    EXPECT_EQ(sem.nulo(r, c), inteira.nulo(r, c)) << c;
                    EXPECT_EQ(sem.texto(r, c).toStdString(), inteira.texto(r, c).toStdString()) << c;
                }
            }
        }
    }
    // Notes 1 and 3 have references, instalments, readers and item details; note 3 its export data.
    EXPECT_GE(comPartes, 9);
    EXPECT_EQ(p.inteiro(partes.linhas(3).at(0), 3), 1);
    EXPECT_EQ(p.inteiro(partes.linhas(2).at(0), 3), 0);
    EXPECT_TRUE(partes.linhas(9999).empty());
}

// A batch's notes of every kind of payment part and e-mails (two parts, an intermediary's note,
// none, three with a '90'; the addressee's two e-mails, the carrier's two) each get the text they
// get alone, with their own parts and e-mails in the order they were registered.
TEST_F(Tx2, BatchPaymentPartsAndEmailsAreEachNotesOwn)
{
    const QStringList chaves = {QString::fromLatin1(kChave), QStringLiteral("17261211222333000181550010000006051000006052"),
                                QStringLiteral("17261211222333000181550010000006061000006063"), QStringLiteral("17261211222333000181550010000006071000006074")};
    for (int id = 1; id <= 4; ++id)
        notaCompleta(id, 603 + id, chaves.at(id - 1));
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (562, 500, 'FA', 'fiscal@boigordo.com.br')");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (31, 'Rodo Boi', 520)");
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (563, 520, 'FA', 'frete@rodoboi.com.br')");
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (564, 520, 'FA', 'cte@rodoboi.com.br')");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CNPJ_INTERMEDIADOR = '33444555000122', UTILIZA_INTERMEDIADOR = 1, INDICADOR_PRESENCA = 2 WHERE ID_NOTA_FISCAL = 2");
    host("DELETE FROM NOVRA_NFE.NOTA_FISCAL_PAGAMENTO WHERE ID_NOTA_FISCAL IN (3, 4)");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 31 WHERE ID_NOTA_FISCAL = 4");
    for (const char *sql : {"INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (401, 4, '01', 50)",
                            "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (402, 4, '90', 20)",
                            "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (403, 4, '03', 30)"})
        host(QString::fromLatin1(sql));
    TF_eDoc *f = abaRomaneio();
    QMap<int, QStringList> sozinhas;
    for (int id = 1; id <= 4; ++id)
        sozinhas[id] = texto(id);
    QMap<int, QStringList> emLote;
    {
        TF_eDoc::LoteTX2NFe lote(*f, {1, 2, 3, 4});
        for (int id = 1; id <= 4; ++id) {
            TNFe n;
            n.id_nota = id;
            f->gerarTX2NFe(n);
            emLote[id] = n.NFe;
        }
    }
    // Each part's kind and value as the note's rows give them, in order; its e-mail lines.
    const auto partes = [](const QStringList &t) {
        QStringList p;
        for (const QString &l : t)
            if (l.startsWith(QLatin1String("TPAG_YA02=")) || l.startsWith(QLatin1String("VPAG_YA03=")) || l.startsWith(QLatin1String("CNPJ_YA05=")))
                p << l;
        return p;
    };
    const auto emails = [](const QStringList &t) {
        QStringList e;
        for (const QString &l : t)
            if (l.startsWith(QLatin1String("Email")))
                e << l;
        return e;
    };
    const QStringList destinatario = {QStringLiteral("EmailDestinatario=compras@boigordo.com.br,fiscal@boigordo.com.br")};
    EXPECT_EQ(partes(emLote[1]), QStringList({"TPAG_YA02=01", "VPAG_YA03=60.00", "TPAG_YA02=15", "VPAG_YA03=40.00"}));
    EXPECT_TRUE(partes(emLote[2]).contains(QStringLiteral("CNPJ_YA05=33444555000122"))) << partes(emLote[2]).join(' ').toStdString();
    EXPECT_EQ(partes(emLote[3]), QStringList({"TPAG_YA02=99", "VPAG_YA03=100.00"}));
    EXPECT_EQ(partes(emLote[4]), QStringList({"TPAG_YA02=01", "VPAG_YA03=50.00", "TPAG_YA02=90", "VPAG_YA03=0.00", "TPAG_YA02=03", "VPAG_YA03=30.00"}));
    EXPECT_EQ(emails(emLote[1]), destinatario);
    EXPECT_EQ(emails(emLote[4]), destinatario + QStringList{QStringLiteral("EmailCCo=frete@rodoboi.com.br,cte@rodoboi.com.br")});
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(emLote[id].join('\n').toStdString(), sozinhas[id].join('\n').toStdString()) << id;
}
