#include "MonitoramentoSimulator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrlQuery>
#include <QUuid>

QJsonObject MonitoramentoSimulator::Received::json() const { return QJsonDocument::fromJson(body).object(); }

namespace {

LocalServer::Response json(int status, const QJsonObject &o)
{
    return LocalServer::Response{status, QJsonDocument(o).toJson(QJsonDocument::Compact), QByteArrayLiteral("application/json"), 0};
}

}  // namespace

MonitoramentoSimulator::MonitoramentoSimulator(Provedor provedor, bool tls) : m_provedor(provedor)
{
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); }, tls);
}

void MonitoramentoSimulator::conta(const QString &dominio, const QString &usuario, const QString &senha)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dominio = dominio;
    m_usuario = usuario;
    m_senha = senha;
}

void MonitoramentoSimulator::setArquivo(const QString &arquivo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arquivo = arquivo;
    le();
}

void MonitoramentoSimulator::liberaRota(const QString &rota)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rotasLiberadas.insert(rota);
    grava();
}

bool MonitoramentoSimulator::rotaLiberada(const QString &rota) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rotasLiberadas.contains(rota);
}

void MonitoramentoSimulator::roteiro(const QString &caminho, int status, const QByteArray &body, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_roteiro.push_back({caminho, LocalServer::Response{status, body, QByteArrayLiteral("application/json"), delayMs}});
}

std::vector<MonitoramentoSimulator::Received> MonitoramentoSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void MonitoramentoSimulator::le()
{
    if (m_arquivo.isEmpty())
        return;
    QFile f(m_arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (const QJsonValue &v : o.value(QStringLiteral("rotasLiberadas")).toArray())
        m_rotasLiberadas.insert(v.toString());
    for (const QJsonValue &v : o.value(QStringLiteral("tokens")).toArray())
        m_tokens.insert(v.toString());
}

void MonitoramentoSimulator::grava() const
{
    if (m_arquivo.isEmpty())
        return;
    QJsonArray rotas, tokens;
    for (const QString &r : m_rotasLiberadas)
        rotas.append(r);
    for (const QString &t : m_tokens)
        tokens.append(t);
    QSaveFile f(m_arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("rotasLiberadas"), rotas}, {QStringLiteral("tokens"), tokens}}).toJson());
    f.commit();
}

bool MonitoramentoSimulator::autorizado(const LocalServer::Request &request) const
{
    const QByteArray a = request.header("Authorization");
    if (m_provedor == Provedor::Trafegus) {
        if (!a.startsWith("Basic "))
            return false;
        const QString par = QString::fromUtf8(QByteArray::fromBase64(a.mid(6)));
        return par == m_usuario + QLatin1Char(':') + m_senha;
    }
    return a.startsWith("Bearer ") && m_tokens.contains(QString::fromUtf8(a.mid(7)));
}

LocalServer::Response MonitoramentoSimulator::token(const LocalServer::Request &request)
{
    bool aceito = false;
    if (m_provedor == Provedor::Ravex) {
        const QUrlQuery campos(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        aceito = campos.queryItemValue(QStringLiteral("grant_type"), QUrl::FullyDecoded) == QLatin1String("password")
                 && campos.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded) == m_usuario
                 && campos.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded) == m_senha && !m_usuario.isEmpty();
    } else if (m_provedor == Provedor::Pathfind) {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        aceito = o.value(QStringLiteral("operationCode")).toString() == m_dominio && o.value(QStringLiteral("userCode")).toString() == m_usuario
                 && o.value(QStringLiteral("uuid")).toString() == m_senha && !m_usuario.isEmpty();
    }
    if (!aceito)
        return json(401, {{QStringLiteral("error"), QStringLiteral("invalid_grant")}, {QStringLiteral("message"), QStringLiteral("Usuário ou senha inválidos")}});
    const QString t = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_tokens.insert(t);
    grava();
    if (m_provedor == Provedor::Ravex)
        return json(200, {{QStringLiteral("access_token"), t}, {QStringLiteral("token_type"), QStringLiteral("bearer")}, {QStringLiteral("expires_in"), 7200}});
    return json(200, {{QStringLiteral("token"), t}, {QStringLiteral("expiresIn"), 7200}});
}

LocalServer::Response MonitoramentoSimulator::handle(const LocalServer::Request &request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Received r;
    r.method = request.method;
    r.path = request.path;
    r.body = request.body;
    r.contentType = request.header("Content-Type");
    r.accept = request.header("Accept");
    r.authorization = request.header("Authorization");
    r.aplicacao = request.header("X-App-Trafegus");
    m_received.push_back(r);
    for (auto it = m_roteiro.begin(); it != m_roteiro.end(); ++it) {
        if (request.path.startsWith(it->first)) {
            const LocalServer::Response a = it->second;
            m_roteiro.erase(it);
            return a;
        }
    }
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/auth/token") && m_provedor != Provedor::Trafegus)
        return token(request);
    if (!autorizado(request))
        return json(401, {{QStringLiteral("message"), QStringLiteral("Não autorizado")}});
    static const QRegularExpression reverte(QStringLiteral("^/routes/([^/]+)/revert$"));
    const QRegularExpressionMatch m = reverte.match(request.path);
    if (m_provedor == Provedor::Pathfind && request.method == QLatin1String("POST") && m.hasMatch()) {
        const QString rota = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
        if (!m_rotasLiberadas.contains(rota))
            return json(409, {{QStringLiteral("status"), QStringLiteral("NOT_RELEASED")}, {QStringLiteral("idRoute"), rota}});
        m_rotasLiberadas.remove(rota);
        grava();
        return json(200, {{QStringLiteral("status"), QStringLiteral("REVERTED")}, {QStringLiteral("idRoute"), rota}});
    }
    return json(404, {{QStringLiteral("message"), QStringLiteral("Recurso não encontrado")}});
}
