// The MDF-e operations of the document-manager simulator: the e-mail of a manifest (one encoded
// body of "name=value" lines), the address of its PDF and the PDF itself (a small real file).
#include "ManagerEdocSimulator.h"

#include <QRegularExpression>

namespace {

// A one-page PDF naming the key, with a correct cross-reference table.
QByteArray pdfDoMDFe(const QString &chave)
{
    const QByteArray conteudo = "BT /F1 12 Tf 72 720 Td (DAMDFE " + chave.toLatin1() + ") Tj ET";
    const QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> posicoes;
    for (int i = 0; i < objetos.size(); ++i) {
        posicoes << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (int p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

std::optional<LocalServer::Response> ManagerEdocSimulator::arquivoMDFe(const Chamada &c) const
{
    if (c.kind != QLatin1String("mdfe") || c.operation.toLower() != QLatin1String("pdf"))
        return std::nullopt;
    LocalServer::Response r;
    r.body = pdfDoMDFe(c.query.value(QStringLiteral("chavenota")));
    r.contentType = QByteArrayLiteral("application/pdf");
    return r;
}

std::optional<LocalServer::Response> ManagerEdocSimulator::mdfe(const Chamada &c, const Conta &conta) const
{
    if (c.kind != QLatin1String("mdfe"))
        return std::nullopt;
    const QString op = c.operation.toLower();
    const QString chave = c.query.value(QStringLiteral("chavenota"));
    if (op == QLatin1String("imprime")) {
        if (!m_documentos.value(chaveConta(conta)).contains(chave))
            return excecao(QStringLiteral("EspdManMDFeHandleNotFoundException"), QStringLiteral("MDFe %1 não encontrado").arg(chave));
        if (c.query.value(QStringLiteral("url")) != QLatin1String("1"))
            return texto(QString::fromLatin1(pdfDoMDFe(chave)));
        return texto(m_server->baseUrl() + QStringLiteral("/ManagerAPIWeb/mdfe/pdf?ChaveNota=") + chave);
    }
    if (op == QLatin1String("email")) {
        QMap<QString, QString> campos;
        for (const QString &l : c.valores.join(QString()).split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts)) {
            const int igual = int(l.indexOf(QLatin1Char('=')));
            if (igual > 0)
                campos.insert(l.left(igual).toLower(), l.mid(igual + 1));
        }
        const QString chaveEmail = campos.value(QStringLiteral("chavenota"));
        if (campos.value(QStringLiteral("emaildestinatario")).isEmpty())
            return excecao(QStringLiteral("EspdManEmailException"), QStringLiteral("Destinatário não informado"));
        if (!m_documentos.value(chaveConta(conta)).contains(chaveEmail))
            return excecao(QStringLiteral("EspdManMDFeHandleNotFoundException"), QStringLiteral("MDFe %1 não encontrado").arg(chaveEmail));
        return texto(QStringLiteral("OK,E-mail enviado com sucesso"));
    }
    return std::nullopt;
}
