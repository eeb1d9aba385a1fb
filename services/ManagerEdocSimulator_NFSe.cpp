// The NFS-e routes of the document-manager simulator: the RPS batch in TX2, the consultation of
// the view "TspdNFSe" (by handle, integration id, or CNPJ with RPS number and series), resolve,
// discard and the e-mail. RPS live per account by handle.
#include "ManagerEdocSimulator.h"

#include "oracle/Session.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// "cnpj=1 and nrps=12 and serie=1" -> names in lower case and their values.
QMap<QString, QString> filtro(QString texto)
{
    // Must come before the split, which looks for white space around "and": "nrps=12+and+serie=1"
    // would otherwise stay in one piece.
    texto.replace(QLatin1Char('+'), QLatin1Char(' '));
    QMap<QString, QString> f;
    // White space is required on both sides, so a value such as "band" is not cut.
    for (const QString &parte : texto.split(QRegularExpression(QStringLiteral("\\s+and\\s+"), QRegularExpression::CaseInsensitiveOption))) {
        const int eq = int(parte.indexOf(QLatin1Char('=')));
        // A piece without a name or without "=" is dropped, and a repeated name keeps its last
        // value.
        if (eq > 0)
            f.insert(parte.left(eq).trimmed().toLower(), parte.mid(eq + 1).trimmed());
    }
    return f;
}

// Gives the value of the first line whose name is any of those listed, whatever its case; the
// order of the lines decides, not the order of the names. The value is not trimmed.
QString valorCampo(const QStringList &linhas, const QStringList &nomes)
{
    for (const QString &l : linhas) {
        const int eq = int(l.indexOf(QLatin1Char('=')));
        if (eq > 0)
            for (const QString &n : nomes)
                if (l.left(eq).compare(n, Qt::CaseInsensitive) == 0)
                    return l.mid(eq + 1);
    }
    // A null string, which isEmpty cannot tell from a field present with no value.
    return QString();
}

}  // namespace

// Puts a ready-made RPS into an account, replacing one with the same handle.
void ManagerEdocSimulator::guardaRpsNFSe(const QString &cnpj, const QString &grupo, const RpsNFSe &rps)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rps[cnpj + QLatin1Char('|') + grupo][rps.handle] = rps;
    // Keeps the counter at or above the stored handles so that "envia" does not give one out
    // twice: with the counter at 5 and handle "12", the next is 13. A handle that is not a number
    // counts as 0 and leaves the counter alone.
    m_handleNFSe = std::max(m_handleNFSe, rps.handle.toInt());
    // Runs with m_mutex held. A std::mutex cannot be locked again by the same thread, so grava
    // must not try to.
    grava();
}

// Expects the field names in lower case. An RPS that cannot be found is an exception, while one in
// the wrong situation gets an ordinary answer with the reason.
LocalServer::Response ManagerEdocSimulator::cancelaNFSe(const QMap<QString, QString> &campos, const Conta &conta)
{
    // The RPS named by number, and by series and integration id when the form gives them.
    QMap<QString, RpsNFSe> &rps = m_rps[chaveConta(conta)];
    // Points into the account's map, so nothing may be removed from the map before the last use of
    // achado.
    RpsNFSe *achado = nullptr;
    // The loop goes on after a match, so when several RPS fit, the last in handle order is taken.
    // Handles are strings: "10" comes before "9".
    for (RpsNFSe &r : rps)
        if (r.nrps == campos.value(QStringLiteral("numrps")) && (!campos.contains(QStringLiteral("serierps")) || r.serie == campos.value(QStringLiteral("serierps"))) &&
            (!campos.contains(QStringLiteral("idintegracao")) || r.idIntegracao == campos.value(QStringLiteral("idintegracao"))))
            achado = &r;
    if (!achado)
        return excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"), QStringLiteral("NFSe do RPS %1 não encontrada").arg(campos.value(QStringLiteral("numrps"))));
    // In the refusals below, two delimiters in a row leave the protocol and the code empty, so the
    // message keeps its third position.
    const QString d = m_delimitador;
    // The city hall cancels an authorised note only.
    if (achado->situacao == QLatin1String("CANCELADA"))
        return texto(d + d + QStringLiteral("Esta NFS-e já está cancelada"));
    if (achado->situacao != QLatin1String("AUTORIZADA"))
        return texto(d + d + QStringLiteral("Somente uma NFS-e autorizada pode ser cancelada; o RPS %1 está %2").arg(achado->nrps, achado->situacao));
    achado->situacao = QStringLiteral("CANCELADA");
    achado->motivo = QStringLiteral("NFSe cancelada");
    achado->dtCancelamento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Drawn from the same counter as the MDF-e protocols, with the same shape of "9" and 14
    // digits.
    achado->protocoloCancelamento = QStringLiteral("9%1").arg(++m_protocolo, 14, 10, QLatin1Char('0'));
    return texto(achado->protocoloCancelamento + d + QStringLiteral("1") + d + QStringLiteral("Cancelamento da NFSe realizado com sucesso"));
}

// Returns a copy, so later changes to the stored RPS do not show in it. value() leaves the map as
// it is when the account is unknown, and the result is then empty.
std::optional<ManagerEdocSimulator::RpsNFSe> ManagerEdocSimulator::rpsNFSe(const QString &cnpj, const QString &grupo, const QString &idIntegracao) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const RpsNFSe &r : m_rps.value(cnpj + QLatin1Char('|') + grupo))
        if (r.idIntegracao == idIntegracao)
            return r;
    return std::nullopt;
}

// With an empty arquivo the database takes no part: "envia" writes no row and "resolve" authorises
// without looking one up.
void ManagerEdocSimulator::baseNFSe(const QString &arquivo, const QString &usuario, const QString &senha)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_baseNFSe = arquivo;
    m_usuarioBaseNFSe = usuario;
    m_senhaBaseNFSe = senha;
}

// Fixes what "resolve" will do with the RPS of this integration id. It can be set before the RPS
// arrives and holds for each resolve until it is replaced.
void ManagerEdocSimulator::desfechoNFSe(const QString &idIntegracao, const QString &situacao, const QString &motivo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_desfechosNFSe[idIntegracao] = qMakePair(situacao, motivo);
}

// Fields with no value still take their place between delimiters, so each line has twelve
// positions and a reader can go by index.
QString ManagerEdocSimulator::linhaRpsNFSe(const RpsNFSe &r) const
{
    // The order the workspace's reader takes: protocol, integration id, a return code, reason,
    // situation, e-mail flag and addresses, cancellation and authorisation dates, RPS, series
    // and the cancellation protocol.
    return QStringList{r.protocolo, r.idIntegracao, r.situacao == QLatin1String("AUTORIZADA") ? QStringLiteral("100") : QStringLiteral("0"),
                       r.motivo, r.situacao, r.envemail, r.email, r.dtCancelamento, r.dtAutorizacao, r.nrps, r.serie, r.protocoloCancelamento}
        .join(m_delimitador);
}

// Routes one NFS-e request by its operation, in lower case. As in the MDF-e handler, an empty
// result leaves the request to the caller.
std::optional<LocalServer::Response> ManagerEdocSimulator::nfse(const Chamada &c, const Conta &conta)
{
    if (c.kind != QLatin1String("nfse"))
        return std::nullopt;
    const QString op = c.operation.toLower();
    QMap<QString, RpsNFSe> &rps = m_rps[chaveConta(conta)];
    // Returns the first field of that name, whatever its case, or a null string when the form has
    // none.
    auto campoForm = [&](const QString &nome) {
        for (const QString &v : c.valores)
            if (v.startsWith(nome + QLatin1Char('='), Qt::CaseInsensitive))
                return v.mid(nome.size() + 1);
        return QString();
    };
    if (op == QLatin1String("envia")) {
        const QString arquivo = campoForm(QStringLiteral("arquivo"));
        // Empty lines are kept, so the format must be on the very first line, written exactly
        // "formato=tx2".
        const QStringList linhas = arquivo.split(QRegularExpression(QStringLiteral("\r\n|\n")));
        if (linhas.value(0) != QLatin1String("formato=tx2"))
            return excecao(QStringLiteral("EspdManNFSeFormatoException"), QStringLiteral("Formato não informado"));
        // Only a batch that passed the format test is recorded.
        m_lotes << arquivo;
        QStringList resposta;
        QStringList grupo;
        // Lines count only between INCLUIRRPS and SALVARRPS, both matched exactly; anything
        // outside is ignored.
        bool dentro = false;
        for (const QString &l : linhas) {
            if (l == QLatin1String("INCLUIRRPS")) {
                dentro = true;
                grupo.clear();
            } else if (l == QLatin1String("SALVARRPS")) {
                dentro = false;
                const QString id = valorCampo(grupo, {QStringLiteral("idIntegracao")});
                // Two names are accepted for the number, and likewise for the series below.
                const QString nrps = valorCampo(grupo, {QStringLiteral("NumeroRps"), QStringLiteral("Numerort")});
                const QString serie = valorCampo(grupo, {QStringLiteral("SerieRps"), QStringLiteral("codigoseriert")});
                bool existe = false;
                // The scan covers RPS added earlier in this same batch, because they go straight
                // into rps. An RPS without a number does not count as a duplicate.
                for (const RpsNFSe &r : rps)
                    existe = existe || (r.nrps == nrps && r.serie == serie && !nrps.isEmpty());
                if (existe) {
                    // A duplicate gets its own line in the answer and uses up no handle; the rest
                    // of the batch goes on.
                    resposta << QStringLiteral("EspdManNFSeJaExiste: o RPS rps(%1) de série(%2) já existe").arg(nrps, serie);
                    continue;
                }
                RpsNFSe r;
                r.handle = QString::number(++m_handleNFSe);
                r.idIntegracao = id;
                r.nrps = nrps;
                r.serie = serie;
                r.situacao = QStringLiteral("ENVIADA");
                r.tx2 = grupo.join(QStringLiteral("\r\n"));
                rps.insert(r.handle, r);
                // The row starts as REJEITADA. "resolve" authorises the RPS only if it finds
                // ENVIADA there, so something else must change the row in between.
                if (!m_baseNFSe.isEmpty()) {
                    auto base = oracle::SqliteSession::connect(m_baseNFSe, m_usuarioBaseNFSe, m_senhaBaseNFSe);
                    base->exec(QStringLiteral("INSERT INTO TSPDNFSE (NRPS, SITUACAO) VALUES (:nrps, 'REJEITADA')"), {{QStringLiteral("nrps"), nrps}});
                    // Commits only if the insert left a transaction open.
                    if (base->inTransaction())
                        base->commit();
                }
                resposta << r.handle + m_delimitador + id + m_delimitador + QStringLiteral("RPS recebido");
            } else if (dentro) {
                grupo << l;
            }
        }
        return texto(resposta.join(QStringLiteral("\r\n")));
    }
    if (op == QLatin1String("consulta")) {
        const QMap<QString, QString> f = filtro(c.query.value(QStringLiteral("filtro")));
        QList<RpsNFSe> achados;
        // A filter narrows the result only when it is present, so an empty one returns every RPS
        // of the account.
        for (const RpsNFSe &r : rps) {
            if (f.contains(QStringLiteral("handle")) && r.handle != f.value(QStringLiteral("handle")))
                continue;
            if (f.contains(QStringLiteral("idintegracao")) && r.idIntegracao != f.value(QStringLiteral("idintegracao")))
                continue;
            if (f.contains(QStringLiteral("nrps")) && r.nrps != f.value(QStringLiteral("nrps")))
                continue;
            if (f.contains(QStringLiteral("serie")) && r.serie != f.value(QStringLiteral("serie")))
                continue;
            // Compared with the account's CNPJ, not with a field of the RPS: another CNPJ excludes
            // them all and the answer is NENHUM.
            if (f.contains(QStringLiteral("cnpj")) && f.value(QStringLiteral("cnpj")) != conta.cnpj)
                continue;
            achados << r;
        }
        if (achados.isEmpty())
            return texto(QStringLiteral("NENHUM"));
        // Only one handle is returned even when several RPS match: the first in string order.
        if (c.query.value(QStringLiteral("campos")).compare(QLatin1String("handle"), Qt::CaseInsensitive) == 0)
            return texto(achados.first().handle);
        QStringList linhas;
        for (const RpsNFSe &r : achados)
            linhas << linhaRpsNFSe(r);
        return texto(linhas.join(QStringLiteral("\r\n")));
    }
    if (op == QLatin1String("resolve")) {
        const QString handle = campoForm(QStringLiteral("Handle"));
        if (!rps.contains(handle))
            return excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"), QStringLiteral("NFSe %1 não encontrada").arg(handle));
        RpsNFSe &r = rps[handle];
        // A prepared outcome applies whatever the present situation. Without one, only an RPS
        // still ENVIADA changes, so resolving an authorised or cancelled one leaves its situation
        // alone.
        if (m_desfechosNFSe.contains(r.idIntegracao)) {
            r.situacao = m_desfechosNFSe.value(r.idIntegracao).first;
            r.motivo = m_desfechosNFSe.value(r.idIntegracao).second;
        } else if (r.situacao == QLatin1String("ENVIADA")) {
            // Stays true when no database is configured, and the RPS is then authorised.
            bool chaveGravada = true;
            if (!m_baseNFSe.isEmpty()) {
                auto base = oracle::SqliteSession::connect(m_baseNFSe, m_usuarioBaseNFSe, m_senhaBaseNFSe);
                const db::ExecResult e = base->exec(QStringLiteral("SELECT SITUACAO FROM TSPDNFSE WHERE NRPS = :nrps"), {{QStringLiteral("nrps"), r.nrps}});
                // The empty test comes first because rows[0] needs a row. No row, or a first row
                // with another situation, means rejection.
                chaveGravada = !e.result.rows.empty() && e.result.rows[0][0].toString() == QLatin1String("ENVIADA");
                if (chaveGravada) {
                    base->exec(QStringLiteral("UPDATE TSPDNFSE SET SITUACAO = 'AUTORIZADA' WHERE NRPS = :nrps"), {{QStringLiteral("nrps"), r.nrps}});
                    if (base->inTransaction())
                        base->commit();
                }
            }
            r.situacao = chaveGravada ? QStringLiteral("AUTORIZADA") : QStringLiteral("REJEITADA");
            r.motivo = chaveGravada ? QStringLiteral("NFSe autorizada") : QStringLiteral("Chave da prefeitura não informada");
        }
        // The protocol and date are given once; a later resolve finds the protocol filled and
        // keeps both. The number is "7" and nine digits: 42 gives 7000000042.
        if (r.situacao == QLatin1String("AUTORIZADA") && r.protocolo.isEmpty()) {
            r.protocolo = QStringLiteral("7%1").arg(++m_protocolo, 9, 10, QLatin1Char('0'));
            r.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        return texto(QStringLiteral("OK"));
    }
    if (op == QLatin1String("descarta")) {
        const QString handle = campoForm(QStringLiteral("handle"));
        if (!rps.contains(handle))
            return excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"), QStringLiteral("NFSe %1 não encontrada").arg(handle));
        // The integration id must be read before the RPS is removed. It is what m_descartadas
        // receives here, where the MDF-e discard adds the key.
        m_descartadas << rps.value(handle).idIntegracao;
        rps.remove(handle);
        return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("NFSe descartada"));
    }
    if (op == QLatin1String("email")) {
        // The body may arrive in several values; joined, they are cut into lines again. Only the
        // handle is checked, and no message is sent.
        const QString linhas = c.valores.join(QString());
        const QString handle = valorCampo(linhas.split(QRegularExpression(QStringLiteral("\r\n|\n"))), {QStringLiteral("Handle")});
        if (!rps.contains(handle))
            return excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"), QStringLiteral("NFSe %1 não encontrada").arg(handle));
        return texto(QStringLiteral("Email enviado com sucesso"));
    }
    return std::nullopt;
}
