/*
 * Seeds two document groups with a folder each, and swaps the report and office printer hooks for
 * lambdas that record text instead of printing. Tests add models, queries and parameters through
 * the insert helpers, run the code under test, then read relatorios or impressosOffice. The hooks
 * are shared static state, so TearDown has to undo what SetUp installs.
 */
#pragma once
// Document models for the tests: the user's folder and group, office models as flat ODF text
// (LibreOffice opens them as they are), report models in the stored template format, their
// queries and parameters; what LibreOffice prints is caught as PDF text.
#include "../print/PrintTestSupport.h"
#include "CTeFixture.h"

#include "office/OfficeSuite.h"
#include "print/PrintQueue.h"
#include "print/Report.h"

#include <QTemporaryDir>

class ModeloDocumentoFixture : public CTeFixture {
protected:
    void SetUp() override
    {
        CTeFixture::SetUp();
        host("INSERT INTO NOVRA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 'Expedição')");
        host("INSERT INTO NOVRA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (2, 'Diretoria')");
        host("INSERT INTO NOVRA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 1, 'Transporte')");
        host("INSERT INTO NOVRA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (2, 2, 'Contratos')");
        // The user joins group 1 only, so folder 2 belongs to a group without this user and can
        // serve for access tests.
        host("INSERT INTO NOVRA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, :u)", {{"u", UsuarioBanco().trimmed()}});
        // Kept before the hook is replaced, so that TearDown can put the same one back.
        m_impressora = TCustomReport::PrinterDevice();
        TCustomReport::PrinterDevice() = [this](TCustomReport *r, const QString &) {
            QStringList paginas;
            for (const prn::Page &p : r->Document().pages)
                paginas << prn::pageText(p);
            // One entry per print job, with pages joined by a form feed: a two-page report adds a
            // single string holding one \f.
            relatorios << paginas.join(QStringLiteral("\f"));
        };
        office::Suite::PrinterDevice() = [this](office::Suite &s, int doc, const QString &impressora, int copias) {
            // The size is read before the push_back below, so the first job writes impresso0.pdf
            // and the second impresso1.pdf, with no name reused within a test.
            const QString pdf = pasta.filePath(QStringLiteral("impresso%1.pdf").arg(impressosOffice.size()));
            s.exportPdf(doc, pdf);
            impressosOffice.push_back({impressora, copias, pdfText(pdf)});
        };
    }

    void TearDown() override
    {
        // Both lambdas capture this; left installed, they would point to a destroyed fixture once
        // the test ends.
        TCustomReport::PrinterDevice() = m_impressora;
        office::Suite::PrinterDevice() = nullptr;
        // SetUp installs no queue reader; clearing it here keeps one set by a test from reaching
        // the next.
        prn::QueueReader() = nullptr;
        CTeFixture::TearDown();
    }

    static QByteArray fodt(const QStringList &paragrafos)
    {
        QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
                       "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text>\n";
        // Escaping keeps the XML well formed: "A & B" is written as A &amp; B. An empty list gives
        // a document with no paragraphs.
        for (const QString &p : paragrafos)
            x += "<text:p>" + p.toHtmlEscaped().toUtf8() + "</text:p>\n";
        return x + "</office:text></office:body></office:document>\n";
    }

    // The pasta parameter is a folder id and hides the temporary directory member of the same
    // name.
    void modelo(int id, const QString &tipo, const QString &arquivo, const QByteArray &conteudo, int pasta = 1)
    {
        host("INSERT INTO NOVRA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, NOME_ARQUIVO, MODELO, TIPO, ID_GRUPO_DOCUMENTO_PASTA) "
             "VALUES (:id, :d, :a, :m, :t, :p)",
             {{"id", id}, {"d", QStringLiteral("Modelo %1").arg(id)}, {"a", arquivo}, {"m", conteudo}, {"t", tipo}, {"p", pasta}});
    }

    // With the defaults, mestre and pesquisa are stored as 0, not NULL.
    void consultaModelo(int id, int modelo, const QString &nome, const QString &sql, int mestre = 0, int pesquisa = 0)
    {
        host("INSERT INTO NOVRA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, ID_QUERY_MASTER, PESQUISA) "
             "VALUES (:id, :m, :n, :s, :q, :p)",
             {{"id", id}, {"m", modelo}, {"n", nome}, {"s", sql}, {"q", mestre}, {"p", pesquisa}});
    }

    // LABEL is the lower-cased name, so "PLACA" gets the label "placa"; TAMANHO is fixed at 120.
    void parametro(int id, int modelo, const QString &nome, const QString &tipo, int ordem, const QVariant &padrao = QVariant(), int interno = 0)
    {
        host("INSERT INTO NOVRA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO_PARAMETRO, ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, VALOR_DEFAULT, "
             "TAMANHO, ORDEM, PARAMETRO_INTERNO) VALUES (:id, :m, :n, :l, :t, :v, 120, :o, :i)",
             {{"id", id}, {"m", modelo}, {"n", nome}, {"l", nome.toLower()}, {"t", tipo}, {"v", padrao}, {"o", ordem}, {"i", interno}});
    }

    struct ImpressoOffice {
        QString impressora;
        int copias;
        QString texto;
    };
    std::vector<ImpressoOffice> impressosOffice;
    QStringList relatorios;
    // Removed with its PDFs when the fixture is destroyed.
    QTemporaryDir pasta;

private:
    std::function<void(TCustomReport *, const QString &)> m_impressora;
};
