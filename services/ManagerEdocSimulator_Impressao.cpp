// Printing of CT-e and NFS-e at the document-manager simulator: on a printer (a text naming the
// document and the printer) or as the address of a small PDF on this server; the CT-e e-mail,
// whose form arrives as one encoded value; and the voiding of CT-e and NFS-e number ranges,
// answered "protocol{d}code{d}text" like the NF-e one.
#include "ManagerEdocSimulator.h"
#include "OnePagePdf.h"

#include <QRegularExpression>

namespace {

// Reads the form into lower-cased names. Entries are split into lines because a whole form may
// arrive as one value; the first occurrence of a name wins. In inutiliza below, the parameter of
// the same name hides this function.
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

// Builds the PDF for the address returned by impressao. It does not look the document up: the page
// shows the key or RPS number taken from the query.
std::optional<LocalServer::Response> ManagerEdocSimulator::arquivoImpressao(const Chamada &c) const
{
    if ((c.kind != QLatin1String("cte") && c.kind != QLatin1String("nfse")) || c.operation.toLower() != QLatin1String("pdf"))
        return std::nullopt;
    LocalServer::Response r;
    // A CT-e is named by its access key, an NFS-e by its RPS number.
    const QString nome = c.kind == QLatin1String("cte") ? c.query.value(QStringLiteral("chavenota")) : c.query.value(QStringLiteral("numrps"));
    r.body = services::onePagePdf((c.kind == QLatin1String("cte") ? "DACTE " : "NFSE ") + nome.toLatin1(), 612, 792, 72, 720);
    r.contentType = QByteArrayLiteral("application/pdf");
    return r;
}

// Serves printing and voiding for both kinds and e-mail for CT-e. For other kinds or operations it
// returns an empty optional, so the request can be tried elsewhere.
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
            // The RPS is matched by number as text, so "7" does not find "007"; the series is not
            // compared.
            for (const RpsNFSe &r : m_rps.value(chaveConta(conta)))
                achou = achou || r.nrps == nome;
            if (!achou)
                return excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"), QStringLiteral("NFSe %1 não encontrada").arg(nome));
        }
        // The parameter name follows the kind, and arquivoImpressao reads the matching one.
        if (c.query.value(QStringLiteral("url")) == QLatin1String("1"))
            return texto(m_server->baseUrl() + QStringLiteral("/ManagerAPIWeb/%1/pdf?%2=%3").arg(c.kind, cte ? QStringLiteral("ChaveNota") : QStringLiteral("NumRPS"), nome));
        const QString impressora = c.query.value(QStringLiteral("impressora"));
        return texto(QStringLiteral("Documento %1 enviado para a impressora %2").arg(nome, impressora.isEmpty() ? QStringLiteral("padrão") : impressora));
    }
    // An NFS-e e-mail request does not enter here and ends in the empty optional.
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
        // The range limits have different field names in the two forms, so both are read once here
        // and passed on separately to inutiliza.
        const QString inicio = f.value(cte ? QStringLiteral("ctini") : QStringLiteral("nfini"));
        const QString fim = f.value(cte ? QStringLiteral("ctfin") : QStringLiteral("nffin"));
        // Presence is all that is tested; whether the values are numbers is decided in inutiliza,
        // which answers with code 215 instead of an exception.
        for (const QString &v : {f.value(QStringLiteral("ano")), f.value(QStringLiteral("serie")), inicio, fim})
            if (v.trimmed().isEmpty())
                return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("Campo da faixa não informado"));
        if (f.value(QStringLiteral("justificativa")).trimmed().size() < 15)
            return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("Justificativa deve ter no mínimo 15 caracteres"));
        // The CNPJ comparison applies to the CT-e form.
        if (cte && f.value(QStringLiteral("cnpj")) != conta.cnpj)
            return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("CNPJ da inutilização diferente da conexão"));
        return texto(inutiliza(conta, c.kind, f, inicio, fim));
    }
    return std::nullopt;
}

// --- Voided ranges -----------------------------------------------------------------------------

namespace {

// The model in an access key of each kind that voids by key ranges.
QString modeloDoTipo(const QString &tipo)
{
    // Gives an empty string for other kinds; NFS-e is not looked up by access key, so it has no
    // model here.
    return tipo == QLatin1String("nfe") ? QStringLiteral("55") : tipo == QLatin1String("nfce") ? QStringLiteral("65") : tipo == QLatin1String("cte") ? QStringLiteral("57") : QString();
}

// Reads " 007 " as 7. Text that is not a number becomes -1, which inutiliza refuses as a range
// limit and which can never fall inside a stored range.
qint64 inteiro(const QString &s)
{
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

}  // namespace

// Checks a range and records it for the account. Refusals start with the delimiter, leaving the
// protocol empty, as in "{d}241{d}text"; success fills it. The order of the checks decides which
// code is given when several apply.
QString ManagerEdocSimulator::inutiliza(const Conta &conta, const QString &tipo, const QMap<QString, QString> &campos, const QString &inicio, const QString &fim)
{
    const QString d = m_delimitador;
    // Series and year are normalised so that later comparisons as text work: "001" becomes "1" and
    // "2025" becomes "25". An unreadable series becomes "-1", which the test for a minus sign
    // below catches.
    Faixa faixa{tipo, QString::number(inteiro(campos.value(QStringLiteral("serie")))), campos.value(QStringLiteral("ano")).trimmed().right(2), inteiro(inicio),
                inteiro(fim)};
    if (faixa.inicio < 0 || faixa.fim < 0 || faixa.serie.startsWith(QLatin1Char('-')))
        return d + QStringLiteral("215") + d + QStringLiteral("Rejeição: Falha no schema XML");
    if (faixa.inicio > faixa.fim)
        return d + QStringLiteral("224") + d + QStringLiteral("Rejeição: A faixa inicial é maior que a faixa final");
    // Both ends belong to the range. The series is compared as a number, so a document with series
    // "001" matches a range of series "1".
    auto naFaixa = [&](const QString &serie, const QString &numero) {
        const qint64 n = inteiro(numero);
        return inteiro(serie) == inteiro(faixa.serie) && n >= faixa.inicio && n <= faixa.fim;
    };
    // A number the authority holds (authorised, cancelled or denied) is used.
    bool usado = false;
    // An RPS counts as used in any situation except REJEITADA.
    if (tipo == QLatin1String("nfse")) {
        for (const RpsNFSe &r : m_rps.value(chaveConta(conta)))
            usado = usado || (naFaixa(r.serie, r.nrps) && r.situacao != QLatin1String("REJEITADA"));
    } else {
        // The account's map mixes document kinds, so the model at positions 20 and 21 of the key
        // selects the right one, and positions 2 and 3 give its year. A document for which
        // naAutoridade is empty does not block the range.
        for (const Documento &doc : m_documentos.value(chaveConta(conta)))
            usado = usado || (doc.chave.mid(20, 2) == modeloDoTipo(tipo) && (faixa.ano.isEmpty() || doc.chave.mid(2, 2) == faixa.ano) &&
                              !naAutoridade(doc).isEmpty() && naFaixa(doc.serie, doc.numero));
    }
    if (usado)
        return d + QStringLiteral("241") + d + QStringLiteral("Rejeição: Um número da faixa já foi utilizado");
    // Two ranges overlap when each starts no later than the other ends: 10 to 20 clashes with 20
    // to 30, but 10 to 19 does not. Kind, series and year must also be equal for a clash.
    QList<Faixa> &faixas = m_inutilizadas[chaveConta(conta)];
    for (const Faixa &f : faixas)
        if (f.tipo == tipo && f.serie == faixa.serie && f.ano == faixa.ano && f.inicio <= faixa.fim && faixa.inicio <= f.fim)
            return d + QStringLiteral("256") + d + QStringLiteral("Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ");
    faixas << faixa;
    // The counter is shared with the CT-e operations and moves on success here. Padded to 14
    // digits after the 8, a count of 42 gives 800000000000042.
    return QStringLiteral("8%1").arg(++m_protocolo, 14, 10, QLatin1Char('0')) + d + QStringLiteral("102") + d + QStringLiteral("Inutilização de número homologado");
}

// Tells whether a number lies in a range recorded by inutiliza, both ends included. The year is
// not part of the question, so a range of any year counts.
bool ManagerEdocSimulator::numeroInutilizado(const Conta &conta, const QString &tipo, const QString &serie, const QString &numero) const
{
    for (const Faixa &f : m_inutilizadas.value(chaveConta(conta)))
        if (f.tipo == tipo && inteiro(f.serie) == inteiro(serie) && inteiro(numero) >= f.inicio && inteiro(numero) <= f.fim)
            return true;
    return false;
}

// Lists the ranges in the order they were recorded, for example "nfe|1|10|20". It locks m_mutex
// itself and must not be called while that mutex is held.
QStringList ManagerEdocSimulator::inutilizadas(const QString &cnpj, const QString &grupo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QStringList out;
    // This key must be the same text chaveConta gives for the account, under which the ranges are
    // stored; otherwise the list comes back empty.
    for (const Faixa &f : m_inutilizadas.value(cnpj + QLatin1Char('|') + grupo))
        out << QStringLiteral("%1|%2|%3|%4").arg(f.tipo, f.serie).arg(f.inicio).arg(f.fim);
    return out;
}
