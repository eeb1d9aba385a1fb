// The RPS of a service invoice as TX2 text in its two variants against golden files, and the
// parts that come and go with the data: items, titles, the printer line and the city's case.
#include "NfseFixture.h"
#include "TestSupport.h"

#include <QFile>

namespace {

class NfseTx2 : public NfseFixture {};

QString golden(const QString &nome)
{
    QFile f(testFixturePath(QStringLiteral("edoc/golden/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void confere(const QString &texto, const QString &nome)
{
    if (qEnvironmentVariableIsSet("NOVRA_WRITE_GOLDEN")) {
        QFile out(testFixturePath(QStringLiteral("edoc/golden/") + nome));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(texto.toUtf8());
    }
    EXPECT_EQ(texto.toStdString(), golden(nome).toStdString()) << nome.toStdString();
}

TEST_F(NfseTx2, GeneralVariantMatchesItsGoldenText)
{
    notaServico(1, 701, 2, 1);
    emails();
    host("INSERT INTO NOVRA.USUARIO_PREFERENCIAS (ID_ENTIDADE, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA_EDOC, USERNAME) VALUES (900, 2, 'HP Fiscal', USER)");
    conectado({1});
    const QString t = tx2(1);
    confere(t, QStringLiteral("nfse_geral.tx2"));
    EXPECT_TRUE(t.contains("INSCRICAOMUNICIPALPRESTADOR=555555"));
    EXPECT_TRUE(t.contains("|DataVencimentoFatura=11/01/2027|"));
    EXPECT_TRUE(t.contains("|Observacao=Servico de abate conforme contrato\n"));
    EXPECT_TRUE(t.contains("IMPRESSORA=HP Fiscal\n"));
    EXPECT_TRUE(t.contains("EmailCCo=fiscal@rapido.com.br"));
    // The text as sent is kept on the note.
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), QString(t).chopped(1).replace("\n", "\r\n"));
}

TEST_F(NfseTx2, MunicipalityVariantWithThreeTitlesAndTwoServices)
{
    cidade("TARMINDO");
    notaServico(1, 702, 2, 3);
    conectado({1});
    const QString t = tx2(1);
    confere(t, QStringLiteral("nfse_tarmindo.tx2"));
    EXPECT_EQ(t.count("INCLUIRFATURA"), 3);
    EXPECT_EQ(t.count("INCLUIRSERVICO"), 2);
    EXPECT_TRUE(t.contains("|DataVencimentoFatura=Parcelado|"));
    // Empty texts are null: no transport or deduction keys.
    EXPECT_FALSE(t.contains("RazaoTransportadora"));
    EXPECT_FALSE(t.contains("DescDeducoesConstrucao"));
}

TEST_F(NfseTx2, NoteWithoutItemsGivesAnEmptyGroupInBothVariants)
{
    notaServico(1, 703, 0, 1);
    conectado({1});
    EXPECT_EQ(tx2(1), "INCLUIRRPS\nSALVARRPS\n");
    cidade("TARMINDO");
    workspace()->configurarManager(QVariant());
    EXPECT_EQ(tx2(1), "INCLUIRRPS\nSALVARRPS\n");
}

TEST_F(NfseTx2, NoteWithoutTitlesSendsABlankBeforeTheObservation)
{
    notaServico(1, 704, 1, 0);
    conectado({1});
    // The blank print data, trimmed away by the field rule like every value.
    const QString t = tx2(1);
    EXPECT_TRUE(t.contains("\nDADOSIMPRESSAO=|Observacao=Servico de abate conforme contrato\n")) << t.toStdString();
    EXPECT_FALSE(t.contains("NumeroFatura="));
}

TEST_F(NfseTx2, CityInMixedCaseTakesTheMunicipalityVariant)
{
    cidade("Tarmindo");
    notaServico(1, 705, 1, 1);
    conectado({1});
    const QString t = tx2(1);
    EXPECT_TRUE(t.contains("INCLUIRSERVICO")) << t.toStdString();
    EXPECT_TRUE(t.toUpper().contains("NUMERORT=705"));
}

TEST_F(NfseTx2, PrinterLineOnlyForAStoredPrinterChosenInTheCombo)
{
    notaServico(1, 706, 1, 1);
    TF_eDoc *f = conectado({1});
    f->ComboBoxImpressoras->SetItems({QStringLiteral("Impressora Padrão eDoc"), QStringLiteral("HP Fiscal")});
    auto linha = [&] {
        TNFe n;
        n.id_nota = 1;
        f->adicionarImpressoraTX2(n);
        return n.NFe.join("|");
    };
    EXPECT_EQ(linha(), "");  // no preference row
    host("INSERT INTO NOVRA.USUARIO_PREFERENCIAS (ID_ENTIDADE, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA_EDOC, USERNAME) VALUES (900, 0, 'Guardada', USER)");
    f->ComboBoxImpressoras->setCurrentIndex(1);
    EXPECT_EQ(linha(), "");  // preference 0
    host("UPDATE NOVRA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 1");
    f->ComboBoxImpressoras->setCurrentIndex(0);
    EXPECT_EQ(linha(), "");  // the combo's first entry
    f->ComboBoxImpressoras->setCurrentIndex(1);
    EXPECT_EQ(linha(), "IMPRESSORA=Guardada");  // the stored printer, not the combo's text
    host("UPDATE NOVRA.USUARIO_PREFERENCIAS SET IMPRESSORA_EDOC = '  '");
    EXPECT_EQ(linha(), "");
}

}  // namespace
