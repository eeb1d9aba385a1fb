/*
 * Plays the document manager by sending each request, once recorded, down a fixed order: PDF,
 * scripted body, account cookie, path, then the operation. The coupons link the operations: envia
 * or guardaCupom puts them in the map, consultaoffline reads them and cancela changes their
 * status. One counter numbers both issues and cancellations. The mutex is held for the whole
 * handling of a request, so the calls of a test see a coupon either before or after it.
 */
#include "SatSimulator.h"
#include "OnePagePdf.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString decodifica(QByteArray v)
{
    // The plus signs have to become spaces before the percent decoding, or an encoded plus would
    // be lost as well: "a+b%2Bc" gives "a b+c".
    v.replace('+', ' ');
    return QUrl::fromPercentEncoding(v);
}

QMap<QString, QString> consulta(const QByteArray &target)
{
    QMap<QString, QString> out;
    const int i = int(target.indexOf('?'));
    if (i < 0)
        return out;
    // The text is split before it is decoded, so an encoded "&" or "=" stays inside its value.
    for (const QByteArray &parte : target.mid(i + 1).split('&')) {
        if (parte.isEmpty())
            continue;
        // Only the first "=" separates: "filtro=idintegracao=77" gives the name "filtro" and the
        // value "idintegracao=77", which consultaoffline splits again.
        const int eq = int(parte.indexOf('='));
        const QString nome = decodifica(eq < 0 ? parte : parte.left(eq)).toLower();
        // The first of repeated names wins, whatever their case: "?A=1&a=2" gives "a" the value
        // "1".
        if (!out.contains(nome))
            out.insert(nome, eq < 0 ? QString() : decodifica(parte.mid(eq + 1)));
    }
    return out;
}

}  // namespace

SatSimulator::SatSimulator() : m_server(std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); })) {}

// Until this sets a CNPJ that is not empty, handle refuses every request that reaches its account
// check.
void SatSimulator::conta(const QString &cnpj, const QString &grupo, const QString &usuario, const QString &senha)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cnpj = cnpj;
    m_grupo = grupo;
    m_usuario = usuario;
    m_senha = senha;
}

void SatSimulator::setDelimitador(const QString &d)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_d = d;
}

// A coupon already held under the same integration id is replaced.
void SatSimulator::guardaCupom(const Cupom &cupom)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cupons.insert(cupom.idIntegracao, cupom);
}

bool SatSimulator::temCupom(const QString &idIntegracao) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cupons.contains(idIntegracao);
}

// An unknown id gives a default Cupom, whose stat already reads "06000"; temCupom tells the two
// cases apart.
SatSimulator::Cupom SatSimulator::cupom(const QString &idIntegracao) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cupons.value(idIntegracao);
}

// The status stays in force for every later envia of this id, unlike a queued answer, which is
// used up by one request.
void SatSimulator::statusEnvio(const QString &idIntegracao, const QString &stat, const QString &texto)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statusEnvio.insert(idIntegracao, qMakePair(stat, texto));
}

void SatSimulator::queueAnswer(const QByteArray &body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fila.push_back(body);
}

std::vector<SatSimulator::Chamada> SatSimulator::chamadas() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_chamadas;
}

int SatSimulator::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_chamadas.size());
}

LocalServer::Response SatSimulator::texto(const QString &t) const
{
    LocalServer::Response r;
    r.body = t.toUtf8();
    r.contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    return r;
}

LocalServer::Response SatSimulator::handle(const LocalServer::Request &request)
{
    Chamada c;
    c.method = request.method;
    const QStringList partes = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The operation is the third part of the path: "/ManagerAPIWeb/nfce/Envia" gives "envia". A
    // shorter path leaves it empty and is refused further down, after the account check.
    c.operation = partes.size() >= 3 ? partes.at(2).toLower() : QString();
    c.query = consulta(request.target);
    c.cookie = request.header("Cookie");
    c.body = request.body;
    c.texto = decodifica(request.body);

    std::lock_guard<std::mutex> lock(m_mutex);
    m_chamadas.push_back(c);
    const QString d = m_d;
    // The PDF an address points at needs no account.
    if (c.operation == QLatin1String("pdf")) {
        LocalServer::Response r;
        r.body = services::onePagePdf("CF-e " + c.query.value(QStringLiteral("chavenota")).toLatin1(), 226, 600, 72, 720);
        r.contentType = QByteArrayLiteral("application/pdf");
        return r;
    }
    // A scripted body goes out before the account is looked at, so it also answers a request with
    // a wrong cookie. PDF requests have returned by now and leave the queue as it is.
    if (!m_fila.empty()) {
        LocalServer::Response r;
        r.body = m_fila.front();
        m_fila.pop_front();
        return r;
    }
    // The one Cookie line, its values decoded, must name the account.
    QByteArray valor = c.cookie.trimmed();
    QMap<QString, QString> campos;
    // The prefix has 14 characters and the closing ";" is one more, hence size - 15:
    // "ManagerAPIWeb=cnpj=1&grupo=g;" leaves "cnpj=1&grupo=g". A cookie of another form leaves
    // campos empty, and the comparison with the account then fails.
    if (valor.startsWith("ManagerAPIWeb=") && valor.endsWith(';'))
        for (const QByteArray &parte : valor.mid(14, valor.size() - 15).split('&')) {
            const int eq = int(parte.indexOf('='));
            if (eq > 0)
                campos.insert(QString::fromLatin1(parte.left(eq)).toLower(), decodifica(parte.mid(eq + 1)));
        }
    if (m_cnpj.isEmpty() || campos.value(QStringLiteral("cnpj")) != m_cnpj || campos.value(QStringLiteral("grupo")) != m_grupo ||
        campos.value(QStringLiteral("usuario")) != m_usuario || campos.value(QStringLiteral("senha")) != m_senha)
        return texto(QStringLiteral("EXCEPTION") + d + QStringLiteral("EspdManAuthenticationException") + d + QStringLiteral("Usuário, senha, grupo ou CNPJ inválidos"));
    if (partes.size() < 3 || partes.at(0) != QLatin1String("ManagerAPIWeb") || partes.at(1).toLower() != QLatin1String("nfce"))
        return texto(QStringLiteral("EXCEPTION") + d + QStringLiteral("EspdManOperationException") + d + QStringLiteral("Operação não disponível"));

    if (c.operation == QLatin1String("envia") && c.method == QLatin1String("POST")) {
        const QStringList linhas = c.texto.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
        QString id;
        bool incluir = false, salvar = false;
        // The name IdIntegracao matches in either case and the last such line wins, while INCLUIR
        // and SALVAR must stand alone on their lines in capitals.
        for (const QString &l : linhas) {
            if (l.startsWith(QLatin1String("IdIntegracao="), Qt::CaseInsensitive))
                id = l.mid(13).trimmed();
            incluir = incluir || l.trimmed() == QLatin1String("INCLUIR");
            salvar = salvar || l.trimmed() == QLatin1String("SALVAR");
        }
        if (id.isEmpty() || !incluir || !salvar)
            return texto(QStringLiteral("EXCEPTION") + d + QStringLiteral("EspdManTX2Exception") + d + QStringLiteral("TX2 sem IdIntegracao, INCLUIR ou SALVAR"));
        ++m_sequencia;
        // A scripted status uses up a number but stores no coupon, and the key field stays empty:
        // with "|" as delimiter, number 7 answers "7||status|text".
        if (m_statusEnvio.contains(id))
            return texto(QString::number(m_sequencia) + d + d + m_statusEnvio.value(id).first + d + m_statusEnvio.value(id).second);
        Cupom cp;
        cp.idIntegracao = id;
        // The key is a fixed prefix of 30 digits, the counter padded to 4 and the id padded to 10:
        // counter 7 and id 123 end it in "00070000000123". An id that is not a number counts as 0
        // here.
        cp.chave = QStringLiteral("352412112223330001815900001234%1%2").arg(m_sequencia, 4, 10, QLatin1Char('0')).arg(id.toLongLong(), 10, 10, QLatin1Char('0'));
        cp.numero = QString::number(m_sequencia);
        const QDateTime agora = QDateTime::currentDateTime();
        cp.data = agora.toString(QStringLiteral("yyyy-MM-dd"));
        cp.hora = agora.toString(QStringLiteral("HH:mm:ss"));
        cp.tx2 = c.texto;
        // Sending an id again issues it anew: the coupon held before is replaced, with its key,
        // number and any cancellation.
        m_cupons.insert(id, cp);
        return texto(QString::number(m_sequencia) + d + cp.chave + d + QStringLiteral("06000") + d + QStringLiteral("Emitido com sucesso + conteúdo notas."));
    }
    if (c.operation == QLatin1String("consultaoffline")) {
        const QString filtro = c.query.value(QStringLiteral("filtro"));
        // The id is what follows the "=" inside the filter: "idintegracao=77" looks up "77".
        const QString id = filtro.section(QLatin1Char('='), 1).trimmed();
        if (c.query.value(QStringLiteral("consulta")).toLower() != QLatin1String("sat") || !m_cupons.contains(id))
            return texto(QStringLiteral("Nenhum registro foi encontrado"));
        const Cupom cp = m_cupons.value(id);
        return texto(QStringList{cp.chave, QStringLiteral("1"), cp.stat, QStringLiteral("0"), cp.data, cp.hora, cp.numero, QString(), QString(),
                                 cp.stat == QLatin1String("07000") ? QStringLiteral("Cupom cancelado") : QStringLiteral("Cupom autorizado")}
                         .join(d));
    }
    if (c.operation == QLatin1String("cancela") && c.method == QLatin1String("POST")) {
        // The 10 characters skipped are those of "chavenota=". Without that prefix the key stays
        // empty.
        const QString chave = c.texto.startsWith(QLatin1String("chavenota="), Qt::CaseInsensitive) ? c.texto.mid(10).trimmed() : QString();
        ++m_sequencia;
        // The map is ordered by integration id while the request brings a key, so the coupons are
        // searched one by one.
        for (auto it = m_cupons.begin(); it != m_cupons.end(); ++it)
            if (it->chave == chave) {
                // A coupon cancelled once is refused, as the authority refuses it (420).
                if (it->stat == QLatin1String("07000"))
                    return texto(QString::number(m_sequencia) + d + QStringLiteral("07007") + d +
                                 QStringLiteral("Rejeição: Cancelamento para CF-e-SAT já cancelado"));
                // This writes to the coupon in the map, so the next consultaoffline reports it as
                // cancelled and a second cancela gets 07007.
                it->stat = QStringLiteral("07000");
                return texto(QString::number(m_sequencia) + d + QStringLiteral("07000") + d + QStringLiteral("Cupom cancelado com sucesso"));
            }
        return texto(QString::number(m_sequencia) + d + QStringLiteral("07007") + d + QStringLiteral("Cupom não encontrado"));
    }
    if (c.operation == QLatin1String("imprime")) {
        const QString chave = c.query.value(QStringLiteral("chavenota"));
        // With url=1 the answer is an address that leads back to the PDF branch of handle. The key
        // is encoded for it because consulta decodes it again on arrival.
        if (c.query.value(QStringLiteral("url")) == QLatin1String("1"))
            return texto(m_server->baseUrl() + QStringLiteral("/ManagerAPIWeb/nfce/pdf?ChaveNota=") + QString::fromLatin1(QUrl::toPercentEncoding(chave)));
        // "padrão" stands in only when the impressora parameter is absent; one sent empty stays
        // empty.
        return texto(QStringLiteral("Cupom %1 impresso em %2").arg(chave, c.query.value(QStringLiteral("impressora"), QStringLiteral("padrão"))));
    }
    // An envia or cancela that is not a POST also ends here.
    return texto(QStringLiteral("EXCEPTION") + d + QStringLiteral("EspdManOperationException") + d + QStringLiteral("Operação %1 não disponível").arg(c.operation));
}
