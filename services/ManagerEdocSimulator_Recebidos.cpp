// The documents other companies issued to an account: loaded by hand ("nfe/importa") or moved
// from the authority by the distribution request, then served by key ("nfe/xml") and, through
// the XML store, by recipient and issue date.
#include "ManagerEdocSimulator.h"

#include <QDate>
#include <QDomDocument>
#include <QRegularExpression>

namespace {

// Looks at direct children only and returns the first match, or a null element. Comparing both
// names finds a child with or without a namespace prefix.
QDomElement filho(const QDomElement &pai, const QString &nome)
{
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == nome || e.tagName() == nome)
            return e;
    return QDomElement();
}

// The first element of that name anywhere below.
QDomElement busca(const QDomElement &raiz, const QString &nome)
{
    if (raiz.isNull())
        return QDomElement();
    // The starting element itself counts, so a document whose root is the wanted element is found
    // too.
    if (raiz.localName() == nome || raiz.tagName() == nome)
        return raiz;
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Each child is searched to its full depth before the next sibling, which gives the first
        // match in document order.
        const QDomElement achado = busca(e, nome);
        if (!achado.isNull())
            return achado;
    }
    return QDomElement();
}

// Follows a path such as "ide/nNF" one child at a time. A missing step gives a null element, whose
// children are null as well, so the result is an empty string and callers need no test.
QString valorDe(const QDomElement &pai, const QString &caminho)
{
    QDomElement e = pai;
    for (const QString &parte : caminho.split(QLatin1Char('/')))
        e = filho(e, parte);
    return e.text().trimmed();
}

}  // namespace

void ManagerEdocSimulator::pendenteNaAutoridade(const QString &cnpjDestinatario, const Documento &documento)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Documento d = documento;
    // Fills in the recipient only when the document has none; the queue is chosen by the argument
    // in either case.
    if (d.destinatario.isEmpty())
        d.destinatario = cnpjDestinatario;
    m_pendentes[cnpjDestinatario].append(d);
    grava();
}

// Returns a copy and leaves the queue as it is; distribui is what takes documents out.
QList<ManagerEdocSimulator::Documento> ManagerEdocSimulator::pendentesNaAutoridade(const QString &cnpjDestinatario) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pendentes.value(cnpjDestinatario);
}

void ManagerEdocSimulator::setDistribuicao(int lote, int intervaloSegundos)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // At least one document per request, otherwise distribui would leave the queue untouched and
    // go on answering 138. An interval of 0 removes the wait.
    m_loteDistribuicao = std::max(1, lote);
    m_intervaloDistribuicao = std::max(0, intervaloSegundos);
}

bool ManagerEdocSimulator::conheceGrupo(const QString &grupo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Conta &k : m_contas)
        if (k.grupo == grupo)
            return true;
    return false;
}

// Moves up to one batch from the queue of the CNPJ to the documents of the account. The queue
// belongs to the CNPJ alone, so accounts that share it draw from the same one.
LocalServer::Response ManagerEdocSimulator::distribui(const Conta &conta)
{
    const QString d = m_delimitador;
    const QString chave = chaveConta(conta);
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // The authority refuses a new request too soon after it said nothing was left.
    const auto ultima = m_ultimaDistribuicaoVazia.constFind(chave);
    // With an interval of 3600, a request after 3599 seconds is refused and one after 3600 is
    // served. A refusal does not restart the wait, since the time is stored only at the end.
    if (ultima != m_ultimaDistribuicaoVazia.constEnd() && ultima->secsTo(agora) < m_intervaloDistribuicao)
        return texto(QStringLiteral("656") + d + QStringLiteral("Rejeição: Consumo Indevido"));
    QList<Documento> &pendentes = m_pendentes[conta.cnpj];
    QMap<QString, Documento> &docs = m_documentos[chave];
    // Oldest first. With batches of 2 and 5 documents waiting, three requests move 2, 2 and 1; the
    // first two answer 138 and the third 137.
    for (int i = 0; i < m_loteDistribuicao && !pendentes.isEmpty(); ++i) {
        const Documento doc = pendentes.takeFirst();
        docs.insert(doc.chave, doc);
    }
    // Drops the empty entry, including one that operator[] has just created. The reference
    // pendentes is invalid from here on, so the next test asks the map.
    if (pendentes.isEmpty())
        m_pendentes.remove(conta.cnpj);
    if (m_pendentes.contains(conta.cnpj))
        return texto(QStringLiteral("138") + d + QStringLiteral("Documento(s) localizado(s)"));
    // Code 137 says that nothing is left, not that nothing was moved: the request that takes the
    // last documents gets it too and starts the wait.
    m_ultimaDistribuicaoVazia.insert(chave, agora);
    return texto(QStringLiteral("137") + d + QStringLiteral("Nenhum documento localizado"));
}

// Stores an NF-e sent as XML text. All refusals come before the insert, so a refused file leaves
// the account's documents unchanged.
LocalServer::Response ManagerEdocSimulator::importa(const Chamada &c, const Conta &conta)
{
    QString arquivo;
    for (const QString &v : c.valores)
        if (v.startsWith(QLatin1String("arquivo="), Qt::CaseInsensitive))
            arquivo = v.mid(8);
    auto recusa = [this](const QString &mensagem) { return excecao(QStringLiteral("EspdManNFeImportException"), mensagem); };
    if (arquivo.trimmed().isEmpty())
        return recusa(QStringLiteral("Campo arquivo não informado"));
    // Tested on the text before parsing, so a document type declaration does not reach the XML
    // parser.
    if (arquivo.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive))
        return recusa(QStringLiteral("O arquivo enviado não é uma NF-e"));
    QDomDocument doc;
    // The second argument turns on namespace processing, without which localName() would be empty
    // in filho and busca.
    if (!doc.setContent(arquivo, true))
        return recusa(QStringLiteral("O arquivo enviado não é uma NF-e"));
    const QDomElement infNFe = busca(doc.documentElement(), QStringLiteral("infNFe"));
    const QString chave = chaveDoId(infNFe.attribute(QStringLiteral("Id")), QLatin1String("NFe"));
    static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
    // A null element has no attributes, so reading its Id above yields an empty text and this test
    // does the refusing.
    if (infNFe.isNull() || !digitos.match(chave).hasMatch())
        return recusa(QStringLiteral("O arquivo enviado não é uma NF-e"));
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    // A key already stored is refused here, while distribui replaces the document.
    if (docs.contains(chave))
        return recusa(QStringLiteral("A NF-e %1 já está armazenada").arg(chave));
    Documento d;
    d.chave = chave;
    d.xml = arquivo;
    d.numero = valorDe(infNFe, QStringLiteral("ide/nNF"));
    d.serie = valorDe(infNFe, QStringLiteral("ide/serie"));
    d.codigoNumerico = valorDe(infNFe, QStringLiteral("ide/cNF"));
    // Keeps the date of a date and time: "2024-05-01T10:00:00-03:00" becomes "2024-05-01". The
    // field dEmi is used when dhEmi is absent.
    d.dtEmissao = valorDe(infNFe, QStringLiteral("ide/dhEmi")).left(10);
    if (d.dtEmissao.isEmpty())
        d.dtEmissao = valorDe(infNFe, QStringLiteral("ide/dEmi")).left(10);
    d.emitente = valorDe(infNFe, QStringLiteral("emit/CNPJ"));
    d.destinatario = valorDe(infNFe, QStringLiteral("dest/CNPJ"));
    if (d.destinatario.isEmpty())
        d.destinatario = valorDe(infNFe, QStringLiteral("dest/CPF"));
    d.nomeDestinatario = valorDe(infNFe, QStringLiteral("dest/xNome"));
    d.email = valorDe(infNFe, QStringLiteral("dest/email"));
    // The authorisation the document carries decides its situation.
    const QDomElement infProt = busca(doc.documentElement(), QStringLiteral("infProt"));
    // Without a protocol in the file infProt is null, the code is empty and the situation becomes
    // RECEBIDA.
    const QString cStat = valorDe(infProt, QStringLiteral("cStat"));
    d.cstat = cStat;
    d.protocolo = valorDe(infProt, QStringLiteral("nProt"));
    d.dtAutorizacao = valorDe(infProt, QStringLiteral("dhRecbto"));
    d.situacao = cStat == QLatin1String("100") || cStat == QLatin1String("150") ? QStringLiteral("AUTORIZADA") : QStringLiteral("RECEBIDA");
    d.eventos = QStringLiteral("0");
    docs.insert(chave, d);
    return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("Arquivo importado. Chave %1").arg(chave));
}

// Fills an account with the keys found in the company's table and returns how many were added.
// Running it again adds only keys the account does not have yet.
int ManagerEdocSimulator::semeiaRecebidos(db::Connection &banco, double codigoEmpresa, const QString &cnpj, const QString &grupo)
{
    // The query runs before the lock is taken, so other callers do not wait for the database.
    const db::ExecResult r = banco.execute(QStringLiteral("SELECT CHAVE, UPPER(SITUACAO_NFE) FROM NOVRA_FIS.MDE_CONSULTARETORNO\n"
                                                          " WHERE CODIGO_EMPRESA = :E AND UPPER(NVL(TIPO_CONSULTA, 'NFE')) = 'NFE' ORDER BY ID_MDECONSULTARETORNO"),
                                           {db::Param{QStringLiteral("E"), codigoEmpresa}});
    static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
    std::lock_guard<std::mutex> lock(m_mutex);
    QMap<QString, Documento> &docs = m_documentos[cnpj + QLatin1Char('|') + grupo];
    int n = 0;
    for (const auto &linha : r.result.rows) {
        const QString chave = linha.at(0).toString().trimmed();
        // Skips malformed keys and those already present; for a key listed twice, the row with the
        // lower ID is used.
        if (!digitos.match(chave).hasMatch() || docs.contains(chave))
            continue;
        // The key's own fields: issuer, series, number and numeric code.
        Documento d;
        d.chave = chave;
        d.situacao = linha.at(1).toString().trimmed();
        d.emitente = chave.mid(6, 14);
        d.destinatario = cnpj;
        // Going through a number removes the leading zeros: series "001" becomes "1" and number
        // "000000123" becomes "123".
        d.serie = QString::number(chave.mid(22, 3).toInt());
        d.numero = QString::number(chave.mid(25, 9).toLongLong());
        d.codigoNumerico = chave.mid(35, 8);
        // The query brings no date and the key holds only year and month, so the day before today
        // is used.
        d.dtEmissao = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        d.eventos = QStringLiteral("0");
        docs.insert(chave, d);
        ++n;
    }
    // Called once after the loop, with m_mutex still held, even if no key was added.
    grava();
    return n;
}
