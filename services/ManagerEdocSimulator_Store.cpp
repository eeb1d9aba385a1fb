// The document manager's own store: what it holds of every account survives a restart in a JSON
// file beside the database it serves, and a company's database seeds it with the documents that
// database says were sent.
#include "ManagerEdocSimulator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

// The fields of a document under their names in the file.
struct CampoDocumento {
    const char *nome;
    QString ManagerEdocSimulator::Documento::*membro;
};
using Doc = ManagerEdocSimulator::Documento;
// One table drives both directions: emJson writes through it and deJson reads through it, so a new
// QString field needs one row here to survive a restart. The names are the file's format: after a
// rename, deJson finds nothing under the new name in an existing file and loads that field empty.
// A field of another type, such as the bool xmlNaConsulta, can't be listed and is handled by hand
// in both functions.
const CampoDocumento kCampos[] = {
    {"chave", &Doc::chave},
    {"lote", &Doc::lote},
    {"protocolo", &Doc::protocolo},
    {"cstat", &Doc::cstat},
    {"motivo", &Doc::motivo},
    {"situacao", &Doc::situacao},
    {"envemail", &Doc::envemail},
    {"email", &Doc::email},
    {"dtCancelamento", &Doc::dtCancelamento},
    {"dtAutorizacao", &Doc::dtAutorizacao},
    {"numero", &Doc::numero},
    {"serie", &Doc::serie},
    {"protocoloCancelamento", &Doc::protocoloCancelamento},
    {"xml", &Doc::xml},
    {"xmlCancelamento", &Doc::xmlCancelamento},
    {"dtEncerramento", &Doc::dtEncerramento},
    {"protocoloEncerramento", &Doc::protocoloEncerramento},
    {"tx2", &Doc::tx2},
    {"autoridade", &Doc::autoridade},
    {"emitente", &Doc::emitente},
    {"destinatario", &Doc::destinatario},
    {"nomeDestinatario", &Doc::nomeDestinatario},
    {"dtEmissao", &Doc::dtEmissao},
    {"codigoNumerico", &Doc::codigoNumerico},
    {"eventos", &Doc::eventos},
};

// Leaves empty fields out to keep the file short. Nothing is lost by it, because deJson turns a
// missing name back into an empty string.
QJsonObject emJson(const Doc &d)
{
    QJsonObject o;
    for (const CampoDocumento &c : kCampos)
        if (!(d.*c.membro).isEmpty())
            o.insert(QLatin1String(c.nome), d.*c.membro);
    o.insert(QStringLiteral("xmlNaConsulta"), d.xmlNaConsulta);
    return o;
}

Doc deJson(const QJsonObject &o)
{
    Doc d;
    for (const CampoDocumento &c : kCampos)
        d.*c.membro = o.value(QLatin1String(c.nome)).toString();
    // An entry without the flag counts as true. The default matters because a missing value would
    // otherwise read as false.
    d.xmlNaConsulta = o.value(QStringLiteral("xmlNaConsulta")).toBool(true);
    return d;
}

struct CampoRps {
    const char *nome;
    QString ManagerEdocSimulator::RpsNFSe::*membro;
};
using Rps = ManagerEdocSimulator::RpsNFSe;
// Same scheme as kCampos, but estadoGuardado and setArquivo loop over this table themselves. The
// handle row is essential: on loading, an entry without a handle is dropped.
const CampoRps kCamposRps[] = {
    {"handle", &Rps::handle},
    {"idIntegracao", &Rps::idIntegracao},
    {"nrps", &Rps::nrps},
    {"serie", &Rps::serie},
    {"situacao", &Rps::situacao},
    {"motivo", &Rps::motivo},
    {"protocolo", &Rps::protocolo},
    {"envemail", &Rps::envemail},
    {"email", &Rps::email},
    {"dtCancelamento", &Rps::dtCancelamento},
    {"dtAutorizacao", &Rps::dtAutorizacao},
    {"protocoloCancelamento", &Rps::protocoloCancelamento},
    {"tx2", &Rps::tx2},
};

// Turns a database value into the text a Documento or Cadastro holds: NULL becomes an empty string
// and surrounding blanks go, so later isEmpty() tests see a blank column as empty.
QString valorTexto(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // A numeric column can arrive as a double, and the text must be a plain whole number: 1234.0
    // gives "1234". A fraction is rounded away, 12.6 giving "13", so this suits numbers and
    // series, not amounts.
    if (v.typeId() == QMetaType::Double)
        return QString::number(qint64(std::llround(v.toDouble())));
    return v.toString().trimmed();
}

}  // namespace

// Builds the whole store as one JSON text. It takes no lock: setArquivo and semeia reach it
// through grava() with m_mutex already held. Whatever isn't put into raiz is gone after a restart;
// m_cadastros is such a case and has to be filled again by semeiaCadastro. Each name written here
// is read back under the same name in setArquivo, so the two change together.
QByteArray ManagerEdocSimulator::estadoGuardado() const
{
    QJsonObject contas;
    for (auto conta = m_documentos.constBegin(); conta != m_documentos.constEnd(); ++conta) {
        QJsonArray lista;
        // The documents go into a plain list without their map key, since setArquivo takes the key
        // again from each document's chave.
        for (const Documento &d : conta.value())
            lista.append(emJson(d));
        contas.insert(conta.key(), lista);
    }
    // What the authority still keeps for each recipient, and when each account last heard that
    // nothing was left.
    QJsonObject pendentes;
    for (auto cnpj = m_pendentes.constBegin(); cnpj != m_pendentes.constEnd(); ++cnpj) {
        QJsonArray lista;
        for (const Documento &d : cnpj.value())
            lista.append(emJson(d));
        pendentes.insert(cnpj.key(), lista);
    }
    QJsonObject vazias;
    for (auto conta = m_ultimaDistribuicaoVazia.constBegin(); conta != m_ultimaDistribuicaoVazia.constEnd(); ++conta)
        vazias.insert(conta.key(), conta.value().toString(Qt::ISODateWithMs));
    // The RPS and NFS-e of each account, and the ranges voided at the authority.
    QJsonObject rps;
    for (auto conta = m_rps.constBegin(); conta != m_rps.constEnd(); ++conta) {
        QJsonArray lista;
        for (const RpsNFSe &r : conta.value()) {
            QJsonObject o;
            for (const CampoRps &c : kCamposRps)
                if (!(r.*c.membro).isEmpty())
                    o.insert(QLatin1String(c.nome), r.*c.membro);
            lista.append(o);
        }
        rps.insert(conta.key(), lista);
    }
    QJsonObject inutilizadas;
    for (auto conta = m_inutilizadas.constBegin(); conta != m_inutilizadas.constEnd(); ++conta) {
        QJsonArray lista;
        // The two bounds are written as text and read back with toString().toLongLong(). Written
        // as JSON numbers they would load as 0, because toString() of a number value is empty.
        for (const Faixa &f : conta.value())
            lista.append(QJsonObject{{QStringLiteral("tipo"), f.tipo},
                                     {QStringLiteral("serie"), f.serie},
                                     {QStringLiteral("ano"), f.ano},
                                     {QStringLiteral("inicio"), QString::number(f.inicio)},
                                     {QStringLiteral("fim"), QString::number(f.fim)}});
        inutilizadas.insert(conta.key(), lista);
    }
    QJsonObject raiz;
    raiz.insert(QStringLiteral("protocolo"), m_protocolo);
    raiz.insert(QStringLiteral("handleNFSe"), m_handleNFSe);
    raiz.insert(QStringLiteral("documentos"), contas);
    raiz.insert(QStringLiteral("rps"), rps);
    raiz.insert(QStringLiteral("inutilizadas"), inutilizadas);
    raiz.insert(QStringLiteral("pendentesAutoridade"), pendentes);
    raiz.insert(QStringLiteral("ultimaDistribuicaoVazia"), vazias);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

// Writes the store if it has changed since the last successful write. The caller holds m_mutex.
// Without a file set the simulator lives in memory and this does nothing.
void ManagerEdocSimulator::grava()
{
    if (m_arquivo.isEmpty())
        return;
    const QByteArray estado = estadoGuardado();
    // Compares the bytes of the whole state, so callers may call this after any operation without
    // working out whether something changed.
    if (estado == m_gravado)
        return;
    // Written whole or not at all: a crash leaves the store as it was.
    QSaveFile f(m_arquivo);
    // The order of the tests matters: commit() runs only after a complete write, and a QSaveFile
    // destroyed without commit discards its temporary file and leaves the old store in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(estado) != estado.size() || !f.commit()) {
        std::fprintf(stderr, "ManagerEdocSimulator: store not written: %s\n", qPrintable(m_arquivo));
        return;
    }
    // Remembered only once the write has succeeded, so after a failure the next call tries again
    // even if the state is the same.
    m_gravado = estado;
}

// Attaches the store and merges its content into memory, all under one lock. A document in the
// file replaces one already held under the same account and key, whereas semeia keeps the one it
// finds. The file's version therefore wins over the database's whichever of the two is called
// first.
void ManagerEdocSimulator::setArquivo(const QString &arquivo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arquivo = arquivo;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly)) {
        const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
        // The larger counter is kept, so numbers drawn after loading continue past those in the
        // file: 10 in memory and 57 in the file give 57. m_handleNFSe below follows the same rule.
        m_protocolo = std::max(m_protocolo, raiz.value(QStringLiteral("protocolo")).toInt());
        const QJsonObject contas = raiz.value(QStringLiteral("documentos")).toObject();
        for (auto conta = contas.constBegin(); conta != contas.constEnd(); ++conta)
            for (const QJsonValue &v : conta.value().toArray()) {
                const Documento d = deJson(v.toObject());
                // The key is the document's identity in the map; entries without one would all
                // fall under the empty key and overwrite each other.
                if (!d.chave.isEmpty())
                    m_documentos[conta.key()].insert(d.chave, d);
            }
        m_handleNFSe = std::max(m_handleNFSe, raiz.value(QStringLiteral("handleNFSe")).toInt());
        const QJsonObject rps = raiz.value(QStringLiteral("rps")).toObject();
        for (auto conta = rps.constBegin(); conta != rps.constEnd(); ++conta)
            for (const QJsonValue &v : conta.value().toArray()) {
                const QJsonObject o = v.toObject();
                RpsNFSe r;
                for (const CampoRps &c : kCamposRps)
                    r.*c.membro = o.value(QLatin1String(c.nome)).toString();
                if (!r.handle.isEmpty())
                    m_rps[conta.key()].insert(r.handle, r);
            }
        const QJsonObject inutilizadas = raiz.value(QStringLiteral("inutilizadas")).toObject();
        for (auto conta = inutilizadas.constBegin(); conta != inutilizadas.constEnd(); ++conta)
            for (const QJsonValue &v : conta.value().toArray()) {
                const QJsonObject o = v.toObject();
                m_inutilizadas[conta.key()] << Faixa{o.value(QStringLiteral("tipo")).toString(), o.value(QStringLiteral("serie")).toString(),
                                                     o.value(QStringLiteral("ano")).toString(), o.value(QStringLiteral("inicio")).toString().toLongLong(),
                                                     o.value(QStringLiteral("fim")).toString().toLongLong()};
            }
        const QJsonObject pendentes = raiz.value(QStringLiteral("pendentesAutoridade")).toObject();
        for (auto cnpj = pendentes.constBegin(); cnpj != pendentes.constEnd(); ++cnpj)
            for (const QJsonValue &v : cnpj.value().toArray())
                m_pendentes[cnpj.key()].append(deJson(v.toObject()));
        const QJsonObject vazias = raiz.value(QStringLiteral("ultimaDistribuicaoVazia")).toObject();
        for (auto conta = vazias.constBegin(); conta != vazias.constEnd(); ++conta)
            m_ultimaDistribuicaoVazia.insert(conta.key(), QDateTime::fromString(conta.value().toString(), Qt::ISODateWithMs));
    }
    // Forgetting the last written text forces the write that follows, so a file that didn't exist
    // yet is created at once, even when the state equals what was written elsewhere before.
    m_gravado.clear();
    grava();
}

QString ManagerEdocSimulator::arquivo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arquivo;
}

// Returns a copy taken under the lock, so the caller can walk it while requests go on changing the
// store. value() gives an empty map for an unknown account and, unlike the [] operator, doesn't
// create it. The account key is cnpj and grupo joined by "|", with the CNPJ spelled as the caller
// gives it.
QMap<QString, ManagerEdocSimulator::Documento> ManagerEdocSimulator::documentos(const QString &cnpj, const QString &grupo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_documentos.value(cnpj + QLatin1Char('|') + grupo);
}

// Adds the company's documents from the database to the account of cnpj and grupo, and returns how
// many were new. It works in two stages: rows are read into novos without the lock, then merged
// under it, so slow queries don't hold up other callers. A second run over unchanged data adds
// nothing and returns 0.
int ManagerEdocSimulator::semeia(db::Connection &banco, double codigoEmpresa, const QString &cnpj, const QString &grupo)
{
    // Per kind: its table, its situation column, the columns of number, authorisation protocol,
    // XML and cancellation protocol, the reason of its authorisation and the elements of the XML
    // the service writes when the database has none.
    struct Tipo {
        const char *tabela, *situacao, *numero, *protocolo, *xml, *protocoloCancelamento, *motivo;
        const char *raiz, *documento, *informacoes, *protocoloXml;  // the authorised XML's elements
    };
    // These texts are pasted into the SQL, so a column may also be an expression, as the NVL of
    // the first row is. They must stay constants; the company code, which comes from the caller,
    // is bound as a parameter instead.
    static const Tipo tipos[] = {
        {"NOVRA_NFE.NOTA_FISCAL", "SITUACAO", "NUMERO_DOCUMENTO", "NVL(NUMERO_PROTOCOLO, PROTOCOLO_AUTORIZACAO)", "ARQUIVO_NFE",
         "PROTOCOLO_CANCELAMENTO", "Autorizado o uso da NF-e", "nfeProc", "NFe", "infNFe", "protNFe"},
        {"NOVRA_FIS.CTE", "SITUACAO", "NUMERO_CTE", "NUMERO_PROTOCOLO", "ARQUIVO_CTE", "NUMERO_PROTOCOLO_CANCELAMENTO", "Autorizado o uso do CT-e",
         "cteProc", "CTe", "infCte", "protCTe"},
        {"NOVRA_FIS.MDFE", "SITUACAO_MDFE", "NUMERO_MDFE", "NUMERO_PROTOCOLO", "ARQUIVO_MDFE", "NUMERO_PROTOCOLO_CANCELAMENTO",
         "Autorizado o uso do MDF-e", "mdfeProc", "MDFe", "infMDFe", "protMDFe"},
    };
    std::vector<Documento> novos;
    for (const Tipo &t : tipos) {
        // The column order fixes the indexes used below: 0 key, 1 situation, 2 number, 3 series, 4
        // protocol, 5 authorisation date, 6 XML, 7 to 9 the cancellation's protocol, date and XML.
        // The multi-argument arg() replaces all markers in one pass, and %1 stands both in the
        // column list and in the filter.
        const QString sql = QStringLiteral("SELECT CHAVE_ACESSO, %1, %2, SERIE, %3, TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS'), %4, %5, "
                                           "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'), XML_CANCELAMENTO "
                                           "FROM %6 WHERE CODIGO_EMPRESA = :E AND CHAVE_ACESSO IS NOT NULL AND %1 IN ('A', 'P', 'G', 'C', 'E')")
                                .arg(QLatin1String(t.situacao), QLatin1String(t.numero), QLatin1String(t.protocolo), QLatin1String(t.xml),
                                     QLatin1String(t.protocoloCancelamento), QLatin1String(t.tabela));
        const db::ExecResult r = banco.execute(sql, {db::Param{QStringLiteral("E"), codigoEmpresa}});
        for (const auto &linha : r.result.rows) {
            Documento d;
            d.chave = valorTexto(linha[0]);
            // The service holds what the company issued: a supplier's document the database keeps
            // a row of (an incoming note's NF-e) bears the supplier's CNPJ in its key.
            if (d.chave.mid(6, 14) != QString(cnpj).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))))
                continue;
            const QString situacao = valorTexto(linha[1]);
            d.numero = valorTexto(linha[2]);
            d.serie = valorTexto(linha[3]);
            d.protocolo = valorTexto(linha[4]);
            d.dtAutorizacao = valorTexto(linha[5]);
            d.xml = valorTexto(linha[6]);
            // A document still being processed has neither protocol nor XML, so whatever the row
            // holds in those columns is dropped.
            if (situacao == QLatin1String("P")) {
                d.situacao = QStringLiteral("RECEBIDA");
                d.cstat = QStringLiteral("105");
                d.motivo = QStringLiteral("Lote em processamento");
                d.protocolo.clear();
                d.xml.clear();
            } else if (situacao == QLatin1String("G")) {
                d.situacao = QStringLiteral("DENEGADA");
                d.cstat = QStringLiteral("302");
                d.motivo = QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário");
                d.xml.clear();
            } else {
                // The filter lets just A, C and E through to here. All three were authorised
                // first, so cancelled and closed documents start from the authorised values, keep
                // protocol and XML, and then have their situation and code overwritten. A closed
                // one keeps the authorisation's reason.
                d.situacao = QStringLiteral("AUTORIZADA");
                d.cstat = QStringLiteral("100");
                d.motivo = QString::fromLatin1(t.motivo);
                // Stands in for an XML the database lacks, with just the root, the Id and the
                // protocol. For the first kind the Id is "NFe" followed by the key, because %2 and
                // %5 stand side by side.
                if (d.xml.isEmpty())
                    d.xml = QStringLiteral("<%1 versao=\"4.00\"><%2><%3 Id=\"%2%5\"/></%2><%4><infProt><nProt>%6</nProt></infProt></%4></%1>")
                                .arg(QLatin1String(t.raiz), QLatin1String(t.documento), QLatin1String(t.informacoes), QLatin1String(t.protocoloXml), d.chave,
                                     d.protocolo);
                if (situacao == QLatin1String("C")) {
                    d.situacao = QStringLiteral("CANCELADA");
                    d.cstat = QStringLiteral("101");
                    d.motivo = QStringLiteral("Cancelamento homologado");
                    d.protocoloCancelamento = valorTexto(linha[7]);
                    d.dtCancelamento = valorTexto(linha[8]);
                    d.xmlCancelamento = valorTexto(linha[9]);
                } else if (situacao == QLatin1String("E")) {
                    d.situacao = QStringLiteral("ENCERRADA");
                    d.cstat = QStringLiteral("135");
                }
            }
            // What the authority says equals the situation at this point, except for a document
            // still in processing, for which it has given no answer yet.
            d.autoridade = d.situacao == QLatin1String("RECEBIDA") ? QString() : d.situacao;
            novos.push_back(d);
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    QMap<QString, Documento> &docs = m_documentos[cnpj + QLatin1Char('|') + grupo];
    int n = 0;
    // A document already held keeps its state, since requests may have moved it on from what the
    // database says, and it isn't counted.
    for (const Documento &d : novos)
        if (!docs.contains(d.chave)) {
            docs.insert(d.chave, d);
            ++n;
        }
    grava();
    return n;
}

// Fills the taxpayer register from the client table, legal persons only; a row without a person
// type counts as one. The register isn't part of the stored state, so this is needed after every
// start. The result counts the rows read, including those whose keys were already there.
int ManagerEdocSimulator::semeiaCadastro(db::Connection &banco)
{
    const db::ExecResult r = banco.execute(QStringLiteral("SELECT CGC, RAZAO_SOCIAL, NOME_FANTAZIA, INSCRICAO_ESTADUAL, UF, CIDADE FROM NOVRA_FIN.CLIENTE "
                                                          "WHERE CGC IS NOT NULL AND NVL(TIPO_PESSOA, 'J') = 'J'"),
                                           {});
    int n = 0;
    for (const auto &linha : r.result.rows) {
        Cadastro c;
        c.xNome = valorTexto(linha[1]);
        c.xFant = valorTexto(linha[2]);
        // Digits alone remain, so a text such as "ISENTO" becomes an empty registration.
        c.IE = valorTexto(linha[3]).remove(QRegularExpression(QStringLiteral("[^0-9]")));
        c.UF = valorTexto(linha[4]);
        c.xMun = valorTexto(linha[5]);
        const QString cgc = valorTexto(linha[0]);
        const QString digitos = QString(cgc).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        // Locked row by row, after the query has finished. When cgc has no punctuation both keys
        // are the same and the contains() test skips the second; for a repeated CNPJ the first row
        // stays.
        std::lock_guard<std::mutex> lock(m_mutex);
        // The client asks with the CNPJ as the database holds it; either form is the same taxpayer.
        for (const QString &k : {cgc, digitos})
            if (!m_cadastros.contains(k))
                m_cadastros.insert(k, {c});
        ++n;
    }
    return n;
}
