// The document-model engine and the general document form: data components by name with details
// following their master, parameters typed from the model, the marker merge through LibreOffice
// (every occurrence, one document per master row, unknown markers kept), printing with the
// bounded queue wait, list parameters handed over by their order, the access rule, and the
// commitment term of the load-list tab printed from its report model.
#include "ModeloDocumentoFixture.h"

#include "db/DatabaseError.h"
#include "edoc/U_ImprimeDocumento.h"
#include "edoc/U_ModeloDocumento.h"
#include "print/PrintDialogs.h"
#include "print/ReportTemplate.h"

#include <QFile>

namespace {

class ModeloDocumento : public ModeloDocumentoFixture {};

TEST_F(ModeloDocumento, DetailsFollowTheirMasterAndTheGeneralFormTypesItsParameters)
{
    cte(1, 321);
    cte(2, 322);
    host("UPDATE NOVRA_FIS.CTE_VEICULO SET PLACA = 'XYZ9K88' WHERE ID_CTE = 2");
    modelo(1, "O", "m.fodt", "x");
    consultaModelo(11, 1, "CTE", "SELECT ID_CTE, NUMERO_CTE FROM NOVRA_FIS.CTE ORDER BY ID_CTE");
    consultaModelo(12, 1, "VEI", "SELECT PLACA FROM NOVRA_FIS.CTE_VEICULO WHERE ID_CTE = :ID_CTE", 11);
    consultaModelo(13, 1, "PESQ", "SELECT 1 FROM DUAL", 0, 1);  // a lookup builds no component
    TForm tela;
    TModeloDocumento cteDocs(&tela, TTelaModelo::Documentos);
    cteDocs.CriaConsultasModelo("D", 1);
    auto *mestre = tela.findChild<TDataSet *>("RBspd_CTE");
    auto *detalhe = tela.findChild<TDataSet *>("RBspd_VEI");
    ASSERT_TRUE(mestre && detalhe);
    EXPECT_EQ(tela.findChild<QObject *>("RBspd_PESQ"), nullptr);
    mestre->Open();
    EXPECT_EQ(detalhe->FieldByName("PLACA")->AsString(), "ABC1D23");
    mestre->Next();
    EXPECT_EQ(detalhe->FieldByName("PLACA")->AsString(), "XYZ9K88");
    cteDocs.DestroiConsultasModelo(1);
    EXPECT_EQ(tela.findChild<QObject *>("RBspd_CTE"), nullptr);
    EXPECT_EQ(tela.findChild<QObject *>("RBds_VEI"), nullptr);

    // The general form: typed only for the exact type names; internal parameters keep no default.
    modelo(2, "O", "g.fodt", "x");
    consultaModelo(21, 2, "DADOS", "SELECT :P_TEXTO T, :P_NUM N, :P_DATA D, :P_CAIXA C, :P_INTERNO I FROM DUAL");
    parametro(1, 2, "P_TEXTO", "Caracter", 1, "abc");
    parametro(2, 2, "P_NUM", "Numérico", 2, "5");
    parametro(3, 2, "P_DATA", "Data", 3);
    parametro(4, 2, "P_CAIXA", "CARACTER", 4, "x");
    parametro(5, 2, "p_interno", "Caracter", 5, "zz", 1);
    TModeloDocumento geral(&tela, TTelaModelo::Geral);
    geral.CriaConsultasModelo("D", 2);
    auto *q = tela.findChild<TQuery *>("RBqry_DADOS");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->ParamByName("P_TEXTO")->DataType, TFieldType::String);
    EXPECT_EQ(q->ParamByName("P_TEXTO")->AsString(), "abc");
    EXPECT_EQ(q->ParamByName("P_NUM")->DataType, TFieldType::Float);
    EXPECT_EQ(q->ParamByName("P_DATA")->DataType, TFieldType::DateTime);
    EXPECT_EQ(q->ParamByName("P_CAIXA")->DataType, TFieldType::Unknown);
    EXPECT_EQ(q->ParamByName("P_CAIXA")->AsString(), "x");
    EXPECT_EQ(q->ParamByName("P_INTERNO")->DataType, TFieldType::String);
    EXPECT_TRUE(q->ParamByName("P_INTERNO")->IsNull());
    EXPECT_EQ(q->Params.Count(), 5);
}

TEST_F(ModeloDocumento, OfficeMergeReplacesEveryMarkerAndPrintsEachRowsDocument)
{
    if (!office::installed())
        GTEST_SKIP() << "LibreOffice is not installed";
    cte(1, 321);
    cte(2, 322);
    modelo(1, "O", "contrato.fodt",
           fodt({"Contrato do CT-e <<NUMERO_CTE>> série <<SERIE>>", "Repete <<NUMERO_CTE>> e <<numero_cte>>", "Fica <<SEM_CAMPO>>"}));
    consultaModelo(11, 1, "CTE", "SELECT NUMERO_CTE, SERIE FROM NOVRA_FIS.CTE ORDER BY ID_CTE");
    modelo(2, "O", "vazio.fodt", fodt({"<<NUMERO_CTE>>"}));
    consultaModelo(21, 2, "CTE", "SELECT NUMERO_CTE FROM NOVRA_FIS.CTE WHERE 1 = 0");

    TForm tela;
    TModeloDocumento e(&tela, TTelaModelo::Documentos);
    e.DiretorioTemp = pasta.path() + "/";
    e.Software = TModeloDocumento::DetectaSoftware();
    ASSERT_EQ(e.Software, "OPENOFFICE");
    e.IniciaOpenOffice();
    ASSERT_TRUE(e.OpenOffice) << textos().join(" / ").toStdString();

    // Two master rows: two documents, every occurrence replaced, the unknown marker left.
    e.ImprimeOffice(true, 1, "contrato.fodt", "Fila Expedicao", 1);
    ASSERT_EQ(impressosOffice.size(), 2u) << textos().join(" / ").toStdString();
    EXPECT_EQ(impressosOffice[0].texto.count("321"), 3) << impressosOffice[0].texto.toStdString();
    EXPECT_TRUE(impressosOffice[0].texto.contains("série 1"));
    EXPECT_TRUE(impressosOffice[0].texto.contains("<<SEM_CAMPO>>"));
    EXPECT_FALSE(impressosOffice[0].texto.contains("322"));
    EXPECT_EQ(impressosOffice[1].texto.count("322"), 3);
    EXPECT_EQ(impressosOffice[0].impressora, "Fila Expedicao");
    EXPECT_EQ(impressosOffice[0].copias, 1);
    EXPECT_TRUE(QFile::exists(pasta.filePath("contrato.fodt")));

    // No master row: no document.
    e.MesclaOpenOffice(true, 2, "vazio.fodt");
    EXPECT_TRUE(e.DocOpenOffice.isEmpty());

    // A queue that does not empty: the wait ends at its bound with a warning per document.
    prn::QueueReader() = [](const QString &) { return 1; };
    e.LimiteFilaImpressaoMs = 700;
    impressosOffice.clear();
    e.ImprimeOffice(true, 1, "contrato.fodt", "Fila Expedicao", 1);
    EXPECT_EQ(impressosOffice.size(), 2u);
    EXPECT_EQ(textos().filter("não esvaziou").size(), 2) << textos().join(" / ").toStdString();
    e.FechaAplicativos();
    EXPECT_FALSE(e.OpenOffice);
    EXPECT_TRUE(dialogs->shown.size() == 2u) << textos().join(" / ").toStdString();
}

TEST_F(ModeloDocumento, GeneralFormBuildsItsParametersAndHandsListsOverByOrder)
{
    modelo(5, "R", "", "");
    consultaModelo(51, 5, "DADOS", "SELECT :P_TEXTO T FROM DUAL");
    parametro(1, 5, "P_TEXTO", "Caracter", 1, "abc");
    parametro(2, 5, "P_OUTRO", "Imagem", 2);
    parametro(3, 5, "P_LISTA", "Lista de Valores", 3);
    parametro(4, 5, "P_DATA", "Data", 4);
    std::unique_ptr<TF_ImprimeDocumento> f(CreateForm<TF_ImprimeDocumento>());
    f->edtDocumento->SetText("5");
    f->edtDocumentoExit(f->edtDocumento);
    EXPECT_EQ(f->lblDocumento->Caption(), "Modelo 5");
    auto *texto = f->gbParametros->findChild<TEdit *>("P_TEXTO");
    auto *lista = f->gbParametros->findChild<TMemo *>("P_LISTA");
    ASSERT_TRUE(texto && lista);
    EXPECT_EQ(texto->Text(), "abc");
    EXPECT_NE(f->gbParametros->findChild<TLabel *>("lblP_OUTRO"), nullptr);
    EXPECT_EQ(f->gbParametros->findChild<QWidget *>("P_OUTRO"), nullptr);  // an unknown type shows its label only
    EXPECT_NE(f->gbParametros->findChild<TDateTimePicker *>("P_DATA"), nullptr);
    EXPECT_EQ(lista->Tag, 3);
    EXPECT_EQ(f->gbParametros->maximumHeight(), 25 + 4 * 25 + 28);

    // The same code again keeps what was typed.
    texto->SetText("xyz");
    lista->SetLines({"10", "20"});
    f->edtDocumentoExit(f->edtDocumento);
    EXPECT_EQ(texto->Text(), "xyz");

    // Before the queries run: the screen's values, and the list's lines as text rows under key 3.
    f->Modelo.CriaConsultasModelo("D", 5);
    f->AtribuiParametros(5);
    EXPECT_EQ(f->findChild<TQuery *>("RBqry_DADOS")->ParamByName("P_TEXTO")->AsString(), "xyz");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 3 AND CARACTER IN ('10', '20') AND NUMERO IS NULL").toInt(), 2);
    EXPECT_EQ(clausula(3), 2);

    // A model of a folder the user's groups do not reach is not found, and the old controls are gone.
    modelo(6, "R", "", "", 2);
    f->edtDocumento->SetText("6");
    EXPECT_THROW(f->edtDocumentoExit(f->edtDocumento), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Atenção! Documento não localizado. Por favor verifique.");
    EXPECT_EQ(f->gbParametros->findChild<QWidget *>("P_TEXTO"), nullptr);
    EXPECT_EQ(f->gbParametros->maximumHeight(), 25);

    // No code at all.
    f->edtDocumento->SetText(" ");
    f->B_VisualizaClick(f->B_Visualiza);
    EXPECT_EQ(dialogs->lastText(), "Informe um modelo antes !!!");
}

// The commitment term: a report model over the load lists the document form receives in its list.
class TermoCompromisso : public ModeloDocumento {
protected:
    QByteArray termo()
    {
        TQuery romaneios;
        TCustomReport r;
        r.DataSet = &romaneios;
        TReportBand *d = r.Band(TBandType::rbDetail);
        d->Height = 8;
        new TReportLabel(d, "TERMO DE COMPROMISSO DO ROMANEIO");
        auto *t = new TReportDBText(d, "ROMANEIO");
        t->Left = 100;
        return rpt::saveTemplate(&r, {{"RBpp_TERMO", &romaneios}});
    }

    void SetUp() override
    {
        ModeloDocumento::SetUp();
        modelo(7, "R", "", termo());
        consultaModelo(71, 7, "TERMO", "SELECT CARACTER ROMANEIO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 40 ORDER BY CARACTER");
        parametro(1, 7, "SEQUENCIAL_ROMANEIO", "Lista de Valores", 40);
        nota(11, 501, "A");
        nota(12, 502, "A");
    }

    // The print dialog answered with a PDF file.
    QString imprimePdf()
    {
        const QString pdf = pasta.filePath(QStringLiteral("termo%1.pdf").arg(++m_pdfs));
        modal->expect([pdf](TForm *form) {
            auto *d = qobject_cast<TPrintSetupForm *>(form);
            EXPECT_NE(d, nullptr);
            if (!d)
                return mrCancel;
            d->CK_Arquivo->setChecked(true);
            d->E_Arquivo->SetText(pdf);
            d->B_OK->click();
            return mrNone;
        });
        return pdf;
    }
    int m_pdfs = 0;
};

TEST_F(TermoCompromisso, WithoutAModelItWarnsAndStopsThenPrintsOneLinePerLoadList)
{
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    EXPECT_THROW(f->btnTermoCompromissoClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), "É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba "
                                   "Faturamento. Verifique!");

    // Nothing ticked: nothing printed.
    host("UPDATE NOVRA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 7");
    f->Q_ParametrosVendas->Close();
    for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next()) {
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SEL")->SetAsInteger(0);
        f->Q_Romaneio->Post();
    }
    f->btnTermoCompromissoClick(nullptr);
    EXPECT_TRUE(modal->shown.isEmpty());

    // Two ticked notes of load list 100: one line, printed from the report model.
    for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next()) {
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SEL")->SetAsInteger(1);
        f->Q_Romaneio->Post();
    }
    const QString pdf = imprimePdf();
    f->btnTermoCompromissoClick(nullptr);
    EXPECT_EQ(modal->shown, QStringList{"TPrintSetupForm"});
    ASSERT_TRUE(QFile::exists(pdf)) << textos().join(" / ").toStdString();
    const QString impresso = pdfText(pdf);
    EXPECT_EQ(impresso.count("TERMO DE COMPROMISSO DO ROMANEIO"), 1) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("100"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 40 AND CARACTER = '100'").toInt(), 1);
    EXPECT_EQ(clausula(40), 1);
}

TEST_F(TermoCompromisso, WithoutAScreenTheListTakesEachLineOfItsParameter)
{
    std::unique_ptr<TF_ImprimeDocumento> f(CreateForm<TF_ImprimeDocumento>());
    TParams p;
    p.CreateParam("SEQUENCIAL_ROMANEIO")->SetAsString("100\r\n200");
    const QString pdf = imprimePdf();
    f->ImprimeDocumentoSemTela(7, p, f->B_Visualiza);
    auto *lista = f->gbParametros->findChild<TMemo *>("SEQUENCIAL_ROMANEIO");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Lines(), (QStringList{"100", "200"}));
    EXPECT_EQ(clausula(40), 2);
    const QString impresso = pdfText(pdf);
    EXPECT_EQ(impresso.count("TERMO DE COMPROMISSO DO ROMANEIO"), 2) << impresso.toStdString();
}

}  // namespace
