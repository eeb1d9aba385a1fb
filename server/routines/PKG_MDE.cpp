// The recipient manifest of the received documents (NOVRA_FIS.PKG_MDE):
// - PR_EXECUTAR_MDE (company, kind, key, event, justification, ciência flag, invalid-XML flag)
// - MANIFESTO_MDE_INDIVIDUAL (event, kind, key, company, justification)
// Both write one history row for the key with the event's internal code and the authority's
// answer, decided from the tables: "AUTORIZADA" and the company's delimiter for a document
// received by the company, "Duplicidade de evento" when the same event was already recorded for
// the key, "REJEITADA" for a key the company did not receive or one that is cancelled. The caller
// commits or undoes the call as one unit. A CT-e's event "1" is its recipient's disagreement ('X').
// PR_EXECUTAR_MDE without an event asks the authority for the document's XML instead: an
// authorised document the company manifested, issued within six months, gets the file the
// authority holds (NOVRA_FIS.MDE_XML_AUTORIDADE) stored in NOVRA_FIS.MDE_XMLNFE, flagged downloaded
// and exported; one the authority flags invalid is flagged so; any other is left not downloaded.
#include "routines/PkgMde.h"

#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace pkg_mde {

std::function<QString(const QString &chave)> falhaComunicacao;

QString familiaEvento(const QString &codigo)
{
    static const struct {
        const char *familia, *interno, *publico;
    } kEventos[] = {
        {"1", "CO", "210200"}, {"2", "CC", "210210"}, {"3", "DO", "210220"}, {"4", "OR", "210240"}, {"X", "X", "610110"},
    };
    const QString c = codigo.trimmed().toUpper();
    for (const auto &e : kEventos)
        if (c == QLatin1String(e.familia) || c == QLatin1String(e.interno) || c == QLatin1String(e.publico))
            return QString::fromLatin1(e.familia);
    return QString();
}

}  // namespace pkg_mde

namespace {

struct Manifesto {
    QString empresa, tipo, chave, evento, justificativa;
    bool resolveXmlInvalido = false;
    bool pedeXmlSemEvento = false;  // an empty event asks for the XML
};

QString descricaoDocumento(const QString &tipo)
{
    return tipo == QLatin1String("CTE") ? QStringLiteral("CT-e") : QStringLiteral("NF-e");
}

// The authority's answer for the event, from the received documents and the key's history.
QString retornoDoEvento(Session &s, const Manifesto &m, const QString &familia)
{
    if (pkg_mde::falhaComunicacao) {
        const QString falha = pkg_mde::falhaComunicacao(m.chave);
        if (!falha.isEmpty())
            return QStringLiteral("EXCEPTION: ") + falha;
    }
    const QVariantMap chave{{QStringLiteral("c"), m.chave}, {QStringLiteral("e"), m.empresa}};
    QString d = s.scalar(QStringLiteral("SELECT MAX(EDOC_DELIMITADOR) FROM NOVRA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = TO_NUMBER(:e)"),
                         {{QStringLiteral("e"), m.empresa}})
                        .toString();
    if (d.isEmpty())
        d = QStringLiteral("|");
    const db::ExecResult recebido = s.exec(QStringLiteral("SELECT UPPER(TRIM(M.SITUACAO_NFE)) FROM NOVRA_FIS.MDE_CONSULTARETORNO M\n"
                                                          " WHERE M.ID_MDECONSULTARETORNO = (SELECT MAX(M2.ID_MDECONSULTARETORNO)\n"
                                                          "   FROM NOVRA_FIS.MDE_CONSULTARETORNO M2 WHERE M2.CHAVE = :c AND M2.CODIGO_EMPRESA = TO_NUMBER(:e))"),
                                           chave);
    if (recebido.result.rows.empty())
        return QStringLiteral("REJEITADA") + d + QStringLiteral("650") + d + descricaoDocumento(m.tipo) + QStringLiteral(" não recebida pelo destinatário.");
    if (recebido.result.rows.front().at(0).toString() == QLatin1String("CANCELADA"))
        return QStringLiteral("REJEITADA") + d + QStringLiteral("650") + d + descricaoDocumento(m.tipo) + QStringLiteral(" cancelada.");
    // The key's earlier events that the authority did not refuse.
    const db::ExecResult anteriores = s.exec(QStringLiteral("SELECT EVENTO FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :c\n"
                                                            "   AND (WEBSERVICE_RETORNO IS NULL OR WEBSERVICE_RETORNO LIKE '%AUTORIZADA%')"),
                                             chave);
    for (const auto &r : anteriores.result.rows)
        if (pkg_mde::familiaEvento(r.at(0).toString()) == familia)
            return QStringLiteral("Duplicidade de evento") + d + QStringLiteral("573") + d + QStringLiteral("Rejeição: Duplicidade de evento");
    return QStringLiteral("AUTORIZADA") + d + QStringLiteral("135") + d + QStringLiteral("Evento registrado e vinculado a ") + descricaoDocumento(m.tipo);
}

// The download of a received document's XML; the key's row in MDE_XMLNFE tells what came.
void baixaXml(Session &s, const Manifesto &m)
{
    if (pkg_mde::falhaComunicacao) {
        const QString falha = pkg_mde::falhaComunicacao(m.chave);
        if (!falha.isEmpty())
            raiseApplicationError(20003, QStringLiteral("Falha de comunicação com a Sefaz: ") + falha);
    }
    const QVariantMap chave{{QStringLiteral("c"), m.chave}, {QStringLiteral("e"), m.empresa.trimmed()}};
    const db::ExecResult recebido =
            s.exec(QStringLiteral("SELECT M.ID_MDECONSULTARETORNO, UPPER(TRIM(M.SITUACAO_NFE)), NVL(M.CIENCIAOPERACAO_CONFIRMADA, 'N'),\n"
                                  "       CASE WHEN M.DHEMI >= ADD_MONTHS(SYSDATE, -6) THEN 1 ELSE 0 END\n"
                                  "  FROM NOVRA_FIS.MDE_CONSULTARETORNO M\n"
                                  " WHERE M.ID_MDECONSULTARETORNO = (SELECT MAX(M2.ID_MDECONSULTARETORNO)\n"
                                  "   FROM NOVRA_FIS.MDE_CONSULTARETORNO M2 WHERE M2.CHAVE = :c AND M2.CODIGO_EMPRESA = TO_NUMBER(:e))"),
                   chave);
    // A key the company did not receive: the authority has nothing for it.
    if (recebido.result.rows.empty())
        return;
    const auto &r = recebido.result.rows.front();
    const QVariant id = r.at(0);
    const bool disponivel = r.at(1).toString() == QLatin1String("AUTORIZADA") && r.at(2).toString() == QLatin1String("S") && r.at(3).toInt() == 1;
    QString download = QStringLiteral("N"), exportado = QStringLiteral("N");
    QString invalido = QStringLiteral("N");
    QVariant xml, zip;
    if (disponivel) {
        const db::ExecResult fonte = s.exec(QStringLiteral("SELECT ARQUIVO_XML, ARQUIVO_ZIP_NOME, NVL(XML_INVALIDO, 'N') FROM NOVRA_FIS.MDE_XML_AUTORIDADE\n"
                                                           " WHERE CHAVE_ACESSO = :c"),
                                            {{QStringLiteral("c"), m.chave}});
        if (!fonte.result.rows.empty()) {
            const auto &f = fonte.result.rows.front();
            if (f.at(2).toString().trimmed().toUpper() == QLatin1String("S")) {
                invalido = QStringLiteral("S");
            } else {
                // The zip came; an empty one leaves nothing to store.
                download = QStringLiteral("S");
                zip = f.at(1);
                if (!f.at(0).toString().isEmpty()) {
                    exportado = QStringLiteral("S");
                    xml = f.at(0);
                }
            }
        }
    }
    const QVariantMap valores{{QStringLiteral("c"), m.chave}, {QStringLiteral("x"), xml}, {QStringLiteral("i"), id}, {QStringLiteral("z"), zip}};
    const db::ExecResult alterado = s.exec(QStringLiteral("UPDATE NOVRA_FIS.MDE_XMLNFE SET ARQUIVO_XML = :x, ID_MDECONSULTARETORNO = :i, ARQUIVO_ZIP_NOME = :z\n"
                                                          " WHERE CHAVE = :c"),
                                           valores);
    if (alterado.rowsAffected == 0)
        s.exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML, ID_MDECONSULTARETORNO, ARQUIVO_ZIP_NOME) VALUES (:c, :x, :i, :z)"), valores);
    s.exec(QStringLiteral("UPDATE NOVRA_FIS.MDE_CONSULTARETORNO SET XML_DOWNLOAD = :d, XML_EXPORTADO = :x, ARQUIVO_XML_INVALIDO = :v\n"
                          " WHERE CHAVE = :c AND CODIGO_EMPRESA = TO_NUMBER(:e)"),
           {{QStringLiteral("c"), m.chave},
            {QStringLiteral("e"), m.empresa.trimmed()},
            {QStringLiteral("d"), download},
            {QStringLiteral("x"), exportado},
            {QStringLiteral("v"), invalido}});
}

void executa(Session &s, Manifesto m)
{
    m.chave = m.chave.trimmed();
    m.tipo = m.tipo.trimmed().toUpper();
    if (m.tipo.isEmpty())
        m.tipo = QStringLiteral("NFE");
    if (m.chave.isEmpty())
        raiseApplicationError(20001, QStringLiteral("Chave de acesso não informada."));
    if (m.pedeXmlSemEvento && m.evento.trimmed().isEmpty()) {
        baixaXml(s, m);
        return;
    }
    QString familia = pkg_mde::familiaEvento(m.evento);
    if (familia.isEmpty())
        raiseApplicationError(20002, QStringLiteral("Evento de manifesto inválido: ") + m.evento.trimmed());
    // A public code is kept under its internal one; an internal one as it came.
    QString codigo = m.evento.trimmed().size() > 2 ? familia : m.evento.trimmed().toUpper();
    // A CT-e's recipient has one event, the disagreement: its "1" is recorded as 'X'.
    if (m.tipo == QLatin1String("CTE") && familia == QLatin1String("1"))
        familia = codigo = QStringLiteral("X");
    const QString retorno = retornoDoEvento(s, m, familia);
    s.exec(QStringLiteral("INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO, USUARIO, JUSTIFICATIVA,\n"
                          "       WEBSERVICE_RETORNO, CODIGO_EMPRESA, TIPO_CONSULTA)\n"
                          "SELECT NVL(MAX(ID_HISTORICO_MANIFESTO), 0) + 1, :c, :ev, SYSDATE, USER, :j, :r, TO_NUMBER(:e), :t FROM NOVRA_NFE.HISTORICO_MANIFESTO"),
           {{QStringLiteral("c"), m.chave},
            {QStringLiteral("ev"), codigo},
            {QStringLiteral("j"), m.justificativa.isEmpty() ? QVariant() : QVariant(m.justificativa.left(255))},
            {QStringLiteral("r"), retorno.left(4000)},
            {QStringLiteral("e"), m.empresa.trimmed().isEmpty() ? QVariant() : QVariant(m.empresa.trimmed())},
            {QStringLiteral("t"), m.tipo}});
    if (!retorno.startsWith(QLatin1String("AUTORIZADA")))
        return;
    // An event the authority took gives the recipient's knowledge of the document; the invalid
    // XML the caller asked to resolve is downloaded again.
    s.exec(QStringLiteral("UPDATE NOVRA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S',\n"
                          "       ARQUIVO_XML_INVALIDO = CASE WHEN :x = 1 THEN 'N' ELSE ARQUIVO_XML_INVALIDO END\n"
                          " WHERE CHAVE = :c AND CODIGO_EMPRESA = TO_NUMBER(:e)"),
           {{QStringLiteral("c"), m.chave}, {QStringLiteral("e"), m.empresa.trimmed()}, {QStringLiteral("x"), m.resolveXmlInvalido ? 1 : 0}});
}

QString texto(const Args &a, int i, const char *nome)
{
    return a.value(i, nome).toString();
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_MDE.PR_EXECUTAR_MDE"), [](Session &s, Args &a) {
        Manifesto m;
        m.empresa = texto(a, 0, "PN_COD_EMPRESA");
        m.tipo = texto(a, 1, "PV_TIPO_CONSULTA");
        m.chave = texto(a, 2, "PV_CHAVE");
        m.evento = texto(a, 3, "PV_MANIFESTO");
        m.justificativa = texto(a, 4, "PV_JUSTIFICATIVA");
        m.resolveXmlInvalido = texto(a, 6, "PV_XML_INVALIDO_RESOLVE").trimmed().toUpper() == QLatin1String("S");
        m.pedeXmlSemEvento = true;
        executa(s, m);
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_MDE.MANIFESTO_MDE_INDIVIDUAL"), [](Session &s, Args &a) {
        Manifesto m;
        m.evento = texto(a, 0, "PV_MANIFESTO_TIPO");
        m.tipo = texto(a, 1, "PV_TIPO_CONSULTA");
        m.chave = texto(a, 2, "PV_CHAVE");
        m.empresa = texto(a, 3, "PV_CODIGO_EMPRESA");
        m.justificativa = texto(a, 4, "PV_JUSTIFICATIVA");
        executa(s, m);
        return QVariant();
    });
    return true;
}();

}  // namespace
