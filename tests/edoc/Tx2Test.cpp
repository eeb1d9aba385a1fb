// The NF-e TX2 text of a fixture note against its golden file, the technician's hash and the
// parts that come and go with the data.
#include "Tx2Fixture.h"
#include "TestSupport.h"
#include "sys/Settings.h"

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
