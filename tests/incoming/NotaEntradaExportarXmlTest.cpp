// "Exportar XML" from the workspace: the notes with a stored supplier XML of a company and entry
// period, and their files written under the company's base path, one folder per CNPJ and entry
// month. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "incoming/U_Nota_Entrada_ExportarXml.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString chave(int n)
{
    return QStringLiteral("352403112223330001815500100000%1").arg(n, 14, 10, QLatin1Char('0'));
}

// The stored text of a note: accents and a line break, so that a byte lost or recoded shows.
QString xmlDe(int n)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\"><xNome>Frigorífico Açaí %1</xNome></nfeProc>").arg(n);
}

class ExportarXml : public NotaEntradaWorkspaceFixture {
protected:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        base = pasta.filePath(QStringLiteral("X"));
        host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET CGC = '123' WHERE CODIGO_EMPRESA = 1"));
        insereLinha(QStringLiteral("NOVRA_FIS.PARAMETRO_LIVROS"), {{"CODIGO_EMPRESA", 1}, {"CAMINHO_BASE", base}});
        cria();
        ws->FormShow();
    }
    void TearDown() override
    {
        form.reset();
        NotaEntradaWorkspaceFixture::TearDown();
    }
    // A note of a company entered on a day, with its XML stored unless told otherwise.
    void nota(int seq, const QDate &entrada, int empresa = 1, const char *origem = "M", bool comXml = true)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, CHAVE_ACESSO_NFE) "
                            "VALUES (:K, :E, 10, 1, :K, '1', 'NFE', :O, 'A', :D, :D, :C)"),
             {{"K", seq}, {"E", empresa}, {"O", QString::fromLatin1(origem)}, {"D", QDateTime(entrada, QTime(0, 0))}, {"C", chave(seq)}});
        if (comXml)
            insereLinha(QStringLiteral("NOVRA_FIS.MDE_XMLNFE"), {{"CHAVE", chave(seq)}, {"ARQUIVO_XML", xmlDe(seq)}});
    }
    // The form as the workspace opens it, on a period.
    void abre(const QDate &de, const QDate &ate)
    {
        form.reset(CreateForm<TF_Nota_Entrada_ExportarXml>(ws.get()));
        form->DataInicialEd->setText(de.toString(QStringLiteral("dd/MM/yyyy")));
        form->DataFinalEd->setText(ate.toString(QStringLiteral("dd/MM/yyyy")));
        form->empresaWorkspace = ws->EmpresaSelecionada();
        form->AtualizaDados();
    }
    QStringList chaves()
    {
        QStringList out;
        TQuery *q = form->Q_Nota_Entrada;
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->rowValue(r, q->FieldByName(QStringLiteral("CHAVE"))->Index()).toString();
        return out;
    }
    void marca(int seq)
    {
        TQuery *q = form->Q_Nota_Entrada;
        ASSERT_TRUE(q->Locate(QStringLiteral("CHAVE"), chave(seq)));
        q->Edit();
        q->FieldByName(QStringLiteral("CHECK"))->SetAsInteger(1);
        q->Post();
    }
    QString arquivo(int seq, const QString &mes) { return QDir(base).filePath(QStringLiteral("123/") + mes + QStringLiteral("/NF") + chave(seq) + QStringLiteral(".xml")); }
    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta;
    QString base;
    std::unique_ptr<TF_Nota_Entrada_ExportarXml> form;
};

// The path: base, CNPJ, "yyyy-mm" and the key's file; a key that is not 44 digits or a CNPJ
// that is not digits never makes one.
TEST(CaminhoArquivoXmlNota, BuiltOnlyFromCheckedParts)
{
    const QString k = chave(1);
    EXPECT_EQ(CaminhoArquivoXmlNota(QStringLiteral("/b"), QStringLiteral("123"), QDate(2024, 3, 5), k),
              QDir::toNativeSeparators(QStringLiteral("/b/123/2024-03/NF") + k + QStringLiteral(".xml")));
    EXPECT_EQ(CaminhoArquivoXmlNota(QStringLiteral("/b"), QStringLiteral("11.222.333/0001-81"), QDate(2024, 12, 31), k),
              QDir::toNativeSeparators(QStringLiteral("/b/11222333000181/2024-12/NF") + k + QStringLiteral(".xml")));
    const struct {
        const char *cgc;
        QString chave;
    } recusados[] = {
        {"123", k.left(43)}, {"123", k.left(43) + QLatin1Char('/')}, {"123", QStringLiteral("../") + k.left(41)}, {"123", QString()},
        {"12/3", k},         {"..", k},                              {"", k},    {"11.222.333/0001", k},
    };
    for (const auto &r : recusados) {
        QString erro;
        EXPECT_TRUE(CaminhoArquivoXmlNota(QStringLiteral("/b"), QString::fromLatin1(r.cgc), QDate(2024, 3, 5), r.chave, &erro).isEmpty()) << r.cgc;
        EXPECT_FALSE(erro.isEmpty());
    }
}

// The companies with their base path; the list holds the notes with a stored XML of permitted
// companies, the four origins, no customer return, in the entry period; a date changed brings
// the combo back to the workspace's company.
TEST_F(ExportarXml, TheListAndTheCompanies)
{
    nota(1, QDate(2024, 3, 5));
    nota(2, QDate(2024, 3, 6), 1, "D");
    nota(3, QDate(2024, 3, 7), 1, "M", false);  // no stored XML
    nota(4, QDate(2024, 3, 8), 1, "X");         // another origin
    nota(5, QDate(2024, 3, 9));
    insereLinha(QStringLiteral("NOVRA_VEN.DEVOLUCAO_CLIENTE"), {{"ID_DEVOLUCAO_CLIENTE", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 5}});
    nota(6, QDate(2024, 4, 1));                 // after the period
    nota(7, QDate(2024, 3, 5), 2);              // another company
    abre(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(form->Combo_Empresa->KeyValue().toInt(), 1);
    EXPECT_EQ(form->lbCaminho->Caption(), base);
    EXPECT_EQ(chaves(), (QStringList{chave(1), chave(2)}));
    EXPECT_EQ(form->Q_Nota_Entrada->FieldByName(QStringLiteral("DOWNLOAD"))->AsString(), xmlDe(1));
    // Rows in the workspace's legend colours by their situation; another letter stays black.
    form->coresSituacao = {{QStringLiteral("A"), QColor(0, 0, 255)}, {QStringLiteral("F"), QColor(0, 128, 0)}};
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 2"));
    form->AtualizaDados();
    EXPECT_EQ(form->view_NotasEntradaCustomDrawCell(form->Q_Nota_Entrada, 0), QColor(0, 0, 255));
    EXPECT_EQ(form->view_NotasEntradaCustomDrawCell(form->Q_Nota_Entrada, 1), QColor(0, 128, 0));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'Z' WHERE SEQUENCIAL_NOTA_ENTRADA = 2"));
    form->AtualizaDados();
    EXPECT_EQ(form->view_NotasEntradaCustomDrawCell(form->Q_Nota_Entrada, 1), QColor(0, 0, 0));
    // "<Todas>": every permitted company's, no base path shown.
    form->Combo_Empresa->SetKeyValue(0);
    form->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(), (QStringList{chave(1), chave(7), chave(2)}));
    EXPECT_EQ(form->lbCaminho->Caption(), QString());
    // A date changed: back on the workspace's company.
    form->DataFinalEd->setText(QStringLiteral("30/04/2024"));
    form->DataFinalEdPropertiesEditValueChanged();
    EXPECT_EQ(form->Combo_Empresa->KeyValue().toInt(), 1);
    EXPECT_EQ(chaves(), (QStringList{chave(1), chave(2), chave(6)}));
}

// The refusals write nothing; the export lands in X/123/2024-03/NF<key>.xml with the stored
// bytes (the fixture's text in UTF-8, as inserted above); a second export keeps the first file and
// still reports success; no row stays ticked.
TEST_F(ExportarXml, ExportsTheTickedNotesIntoTheCompanysTree)
{
    nota(1, QDate(2024, 3, 5));
    nota(2, QDate(2024, 4, 2));
    abre(QDate(2024, 3, 1), QDate(2024, 4, 30));
    form->B_GravaClick(form->B_Grava);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há notas fiscais selecionadas."));
    marca(1);
    marca(2);
    dialogs->expect(IDNO);
    form->B_GravaClick(form->B_Grava);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"));
    EXPECT_FALSE(QDir(base).exists());
    dialogs->expect(IDYES);
    form->B_GravaClick(form->B_Grava);
    const QString sucesso = QStringLiteral("Arquivos exportados com sucesso no caminho \"") + base + QStringLiteral("\"!");
    EXPECT_EQ(dialogs->lastText(), sucesso);
    EXPECT_EQ(conteudo(arquivo(1, QStringLiteral("2024-03"))), xmlDe(1).toUtf8());
    EXPECT_EQ(conteudo(arquivo(2, QStringLiteral("2024-04"))), xmlDe(2).toUtf8());
    EXPECT_EQ(form->QuantidadeNotasSelecionadas(), 0);
    // Again, over a file changed meanwhile: it stays as it is.
    {
        QFile f(arquivo(1, QStringLiteral("2024-03")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mantido");
    }
    form->MarcaTodasNotas(1);
    dialogs->expect(IDYES);
    form->B_GravaClick(form->B_Grava);
    EXPECT_EQ(dialogs->lastText(), sucesso);
    EXPECT_EQ(conteudo(arquivo(1, QStringLiteral("2024-03"))), QByteArray("mantido"));
    EXPECT_EQ(form->QuantidadeNotasSelecionadas(), 0);
    // "<Todas>", or a company without base path, stops before any question.
    const size_t vistos = dialogs->shown.size();
    form->MarcaTodasNotas(1);
    form->Combo_Empresa->SetKeyValue(0);
    form->Combo_EmpresaCloseUp();
    form->MarcaTodasNotas(1);
    form->B_GravaClick(form->B_Grava);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais."));
    EXPECT_EQ(dialogs->shown.size(), vistos + 1);
}

// A folder that cannot be made, or a key that may not become a path, stops at that row: the
// files before it stay and the ticks from it on stay set.
TEST_F(ExportarXml, AFailureStopsAtItsRowKeepingTheEarlierFiles)
{
    nota(1, QDate(2024, 3, 5));
    nota(2, QDate(2024, 4, 2));
    nota(3, QDate(2024, 5, 2));
    abre(QDate(2024, 3, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(QDir().mkpath(QDir(base).filePath(QStringLiteral("123"))));
    {
        QFile bloqueio(QDir(base).filePath(QStringLiteral("123/2024-04")));  // a file where the folder goes
        ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    }
    form->MarcaTodasNotas(1);
    dialogs->expect(IDYES);
    const QString erro = tenta([&] { form->B_GravaClick(form->B_Grava); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Não foi possível criar a pasta"))) << erro.toStdString();
    EXPECT_EQ(conteudo(arquivo(1, QStringLiteral("2024-03"))), xmlDe(1).toUtf8());
    EXPECT_FALSE(QFile::exists(arquivo(3, QStringLiteral("2024-05"))));
    EXPECT_EQ(form->QuantidadeNotasSelecionadas(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A stored key of 43 digits with a "/" never becomes a path: the export stops there too.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :N WHERE SEQUENCIAL_NOTA_ENTRADA = 2"), {{"N", chave(2).left(43) + QLatin1Char('/')}});
    host(QStringLiteral("UPDATE NOVRA_FIS.MDE_XMLNFE SET CHAVE = :N WHERE CHAVE = :C"), {{"N", chave(2).left(43) + QLatin1Char('/')}, {"C", chave(2)}});
    QFile::remove(QDir(base).filePath(QStringLiteral("123/2024-04")));
    form->AtualizaDados();
    form->MarcaTodasNotas(1);
    dialogs->expect(IDYES);
    const QString recusa = tenta([&] { form->B_GravaClick(form->B_Grava); });
    EXPECT_TRUE(recusa.contains(QStringLiteral("Chave de acesso inválida"))) << recusa.toStdString();
    EXPECT_FALSE(QDir(base).exists(QStringLiteral("123/2024-04")));
    EXPECT_EQ(form->QuantidadeNotasSelecionadas(), 2);
}

// The workspace's button opens the form on today's server date and its own company; the legend
// takes the workspace's colours.
TEST_F(ExportarXml, TheWorkspaceOpensIt)
{
    bool aberto = false;
    ScopedModal modal;
    modal->expect([&](TForm *f) {
        auto *e = dynamic_cast<TF_Nota_Entrada_ExportarXml *>(f);
        EXPECT_NE(e, nullptr);
        if (!e)
            return mrCancel;
        aberto = true;
        EXPECT_EQ(e->Caption(), QStringLiteral("Exportar XML"));
        EXPECT_EQ(e->DataInicialEd->text(), DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(e->Combo_Empresa->KeyValue().toInt(), 1);
        EXPECT_EQ(e->legenda.front()->palette().color(QPalette::WindowText), ws->coresSituacao.value(QStringLiteral("A")));
        EXPECT_EQ(e->B_Grava->Caption(), QStringLiteral("&Exportar"));
        return mrCancel;
    });
    ws->b_Exporta_Xml->Click();
    EXPECT_TRUE(aberto);
}

// The list the workspace opens takes the workspace's number formats and, for a company of
// country 5860, the note number's mask of the note parameters, also after a new search.
TEST_F(ExportarXml, TheOpenedListTakesTheWorkspacesNumberMaskAndFormats)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) VALUES (1, '000-000-0000000')"));
    cria();
    ws->FormShow();
    QStringList vistos;
    ScopedModal modal;
    modal->expect([&](TForm *f) {
        auto *e = dynamic_cast<TF_Nota_Entrada_ExportarXml *>(f);
        if (!e)
            return mrCancel;
        for (int vez = 0; vez < 2; ++vez) {
            TQuery *q = e->Q_Nota_Entrada;
            vistos << q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->DisplayFormat + QLatin1Char('|') + q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->EditMask
                          + QLatin1Char('|') + q->FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayFormat + QLatin1Char('|')
                          + q->FieldByName(QStringLiteral("VALOR_TITULO"))->DisplayFormat;
            e->AtualizaDados();
        }
        return mrCancel;
    });
    ws->b_Exporta_Xml->Click();
    const QString esperado = QStringLiteral("000-000-0000000|000-000-0000000|###,###,##0.00|###,###,##0.00");
    EXPECT_EQ(vistos, (QStringList{esperado, esperado}));
}

}  // namespace
