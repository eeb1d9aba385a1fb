// The RPS of a service invoice as TX2 text in its two variants against golden files, and the
// parts that come and go with the data: items, titles, the printer line and the city's case.
#include "NfseFixture.h"
#include "TestSupport.h"

#include <QFile>

namespace {

class NfseTx2 : public NfseFixture {
protected:
    // The user's employee (entity 900) and the company's printers for the service.
    void impressoras()
    {
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (9, 'Faturista', '%1', 900)")
                 .arg(UsuarioBanco().trimmed().toUpper()));
        host("UPDATE NOVRA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'Expedicao;HP Fiscal'");
    }
    // The printing choice as the workspace's preference screen makes and stores it: the service
    // ticked and the printer at `indice` of the company's list chosen in the combo.
    void escolhe(TF_eDoc *f, int indice)
    {
        f->carregarPreferenciasImpressao();
        f->CheckUtilizaImpressaoEdoc->SetChecked(true);
        f->CheckUtilizaImpressaoEdocClick(nullptr);
        f->ComboBoxImpressoras->setCurrentIndex(indice);
        f->ComboBoxImpressorasCloseUp(nullptr);
        f->gravarPreferenciasImpressao();
    }
};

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
    impressoras();
    escolhe(conectado({1}), 1);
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
    // The note's items as billed differ from their service rows: the service groups carry the
    // note item's quantity, description and unit value, the service row's rate.
    host("UPDATE NOVRA_NFE.ITEM_NOTA SET QUANTIDADE = 4 * NUMERO_ITEM, VALOR_UNITARIO = 12.5");
    conectado({1});
    const QString t = tx2(1);
    confere(t, QStringLiteral("nfse_tarmindo.tx2"));
    for (int k = 1; k <= 2; ++k)
        EXPECT_TRUE(t.contains(QStringLiteral("INCLUIRSERVICO\nQUANTIDADE=%1\nDESCRICAO=SERVICO DE ABATE %2\nCODATIVIDADE=0107\n"
                                              "VALORUNITARIO=12,5\nALIQUOTA=2,5\nIMPOSTORETIDO=False\nSALVARSERVICO\n")
                                   .arg(4 * k)
                                   .arg(k)))
            << k;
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

// The printer stored by the workspace's preference screen (by the user's employee entity). The
// combo's first entry is the service's default printer: no line, as the RPS reads it, though the
// screen's list is the company's printers from the first.
TEST_F(NfseTx2, PrinterLineOnlyForAStoredPrinterChosenInTheCombo)
{
    notaServico(1, 706, 1, 1);
    TF_eDoc *f = conectado({1});
    auto linha = [&] {
        TNFe n;
        n.id_nota = 1;
        f->adicionarImpressoraTX2(n);
        return n.NFe.join("|");
    };
    EXPECT_EQ(linha(), "");  // no preference row
    impressoras();
    escolhe(f, 1);
    EXPECT_EQ(hostScalar("SELECT IMPRESSORA FROM NOVRA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 900").toString(), "HP Fiscal");
    EXPECT_EQ(linha(), "IMPRESSORA=HP Fiscal");
    f->ComboBoxImpressoras->setCurrentIndex(0);
    EXPECT_EQ(linha(), "");  // the combo's first entry
    f->ComboBoxImpressoras->setCurrentIndex(1);
    host("UPDATE NOVRA.USUARIO_PREFERENCIAS SET IMPRESSORA = 'Guardada'");
    EXPECT_EQ(linha(), "IMPRESSORA=Guardada");  // the stored printer, not the combo's text
    host("UPDATE NOVRA.USUARIO_PREFERENCIAS SET IMPRESSORA = '  '");
    EXPECT_EQ(linha(), "");
    // The service unticked and stored: no line.
    f->CheckUtilizaImpressaoEdoc->SetChecked(false);
    f->CheckUtilizaImpressaoEdocClick(nullptr);
    f->gravarPreferenciasImpressao();
    f->ComboBoxImpressoras->SetItems({QStringLiteral("Expedicao"), QStringLiteral("HP Fiscal")});
    f->ComboBoxImpressoras->setCurrentIndex(1);
    EXPECT_EQ(linha(), "");
}

}  // namespace
