// Printing of CT-e and NFS-e at the document-manager simulator: on a printer (a text naming the
// document and the printer) or as the address of a small PDF on this server; the CT-e e-mail,
// whose form arrives as one encoded value; and the voiding of CT-e and NFS-e number ranges,
// answered "protocol{d}code{d}text" like the NF-e one.
#include "ManagerEdocSimulator.h"
#include "OnePagePdf.h"

#include <QRegularExpression>

namespace {

QMap<QString, QString> campos(const QStringList &valores)
{
    QMap<QString, QString> m;
    for (const QString &v : valores)
        for (const QString &l : v.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts)) {
            const int igual = int(l.indexOf(QLatin1Char('=')));
            if (igual > 0 && !m.contains(l.left(igual).trimmed().toLower()))
                m.insert(l.left(igual).trimmed().toLower(), l.mid(igual + 1));
        }
    return m;
}

}  // namespace

std::optional<LocalServer::Response> ManagerEdocSimulator::arquivoImpressao(const Chamada &c) const
{
    if ((c.kind != QLatin1String("cte") && c.kind != QLatin1String("nfse")) || c.operation.toLower() != QLatin1String("pdf"))
        return std::nullopt;
    LocalServer::Response r;
    const QString nome = c.kind == QLatin1String("cte") ? c.query.value(QStringLiteral("chavenota")) : c.query.value(QStringLiteral("numrps"));
    r.body = services::onePagePdf((c.kind == QLatin1String("cte") ? "DACTE " : "NFSE ") + nome.toLatin1(), 612, 792, 72, 720);
    r.contentType = QByteArrayLiteral("application/pdf");
    return r;
}

std::optional<LocalServer::Response> ManagerEdocSimulator::impressao(const Chamada &c, const Conta &conta)
{
    const QString op = c.operation.toLower();
    const bool cte = c.kind == QLatin1String("cte");
    const bool nfse = c.kind == QLatin1String("nfse");
    if (!cte && !nfse)
        return std::nullopt;
    const QString d = m_delimitador;
    if (op == QLatin1String("imprime")) {
        QString nome;
        if (cte) {
            nome = c.query.value(QStringLiteral("chavenota"));
            if (!m_documentos.value(chaveConta(conta)).contains(nome))
                return excecao(QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CTe %1 não encontrado").arg(nome));
        } else {
            nome = c.query.value(QStringLiteral("numrps"));
            bool achou = false;
            for (const RpsNFSe &r : m_rps.value(chaveConta(conta)))
                achou = achou || r.nrps == nome;
            if (!achou)
                return excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"), QStringLiteral("NFSe %1 não encontrada").arg(nome));
        }
        if (c.query.value(QStringLiteral("url")) == QLatin1String("1"))
            return texto(m_server->baseUrl() + QStringLiteral("/ManagerAPIWeb/%1/pdf?%2=%3").arg(c.kind, cte ? QStringLiteral("ChaveNota") : QStringLiteral("NumRPS"), nome));
        const QString impressora = c.query.value(QStringLiteral("impressora"));
        return texto(QStringLiteral("Documento %1 enviado para a impressora %2").arg(nome, impressora.isEmpty() ? QStringLiteral("padrão") : impressora));
    }
    if (op == QLatin1String("email") && cte) {
        const QMap<QString, QString> f = campos(c.valores);
        const QString chave = f.value(QStringLiteral("chavenota"));
        if (f.value(QStringLiteral("emaildestinatario")).isEmpty())
            return excecao(QStringLiteral("EspdManEmailException"), QStringLiteral("Destinatário não informado"));
        if (!m_documentos.value(chaveConta(conta)).contains(chave))
            return excecao(QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CTe %1 não encontrado").arg(chave));
        return texto(QStringLiteral("E-mail enviado com sucesso"));
    }
    if (op == QLatin1String("inutiliza")) {
        const QMap<QString, QString> f = campos(c.valores);
        const QString inicio = f.value(cte ? QStringLiteral("ctini") : QStringLiteral("nfini"));
        const QString fim = f.value(cte ? QStringLiteral("ctfin") : QStringLiteral("nffin"));
        for (const QString &v : {f.value(QStringLiteral("ano")), f.value(QStringLiteral("serie")), inicio, fim})
            if (v.trimmed().isEmpty())
                return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("Campo da faixa não informado"));
        if (f.value(QStringLiteral("justificativa")).trimmed().size() < 15)
            return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("Justificativa deve ter no mínimo 15 caracteres"));
        if (cte && f.value(QStringLiteral("cnpj")) != conta.cnpj)
            return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("CNPJ da inutilização diferente da conexão"));
        const QString protocolo = m_inutilizacao.first == QLatin1String("102") ? QStringLiteral("8%1").arg(++m_protocolo, 14, 10, QLatin1Char('0')) : QString();
        return texto(protocolo + d + m_inutilizacao.first + d + m_inutilizacao.second);
    }
    return std::nullopt;
}
