// The MDF-e operations of the document-manager simulator: the batch of MDF-e TX2 text (groups
// nested as the text opens and closes them), resolve and discard, the events (cancellation,
// closing, a further driver), the e-mail of a manifest (one encoded body of "name=value" lines),
// the address of its PDF and the PDF itself (a small real file). Consultations, status and mode
// are the shared ones.
#include "ManagerEdocSimulator.h"
#include "OnePagePdf.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// A form value as the client must send it: letters, digits, "@!$'()*-._", "+" for a blank and
// "%" with two upper-case hexadecimal digits; anything else did not go through the encoder.
bool codificado(const QByteArray &valor)
{
    static const QByteArray mantidos = QByteArrayLiteral("!$'()*-.@_+");
    for (int i = 0; i < valor.size(); ++i) {
        const char c = valor.at(i);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || mantidos.contains(c))
            continue;
        // A blank "%" at the end is caught here: for "%4" the sum i + 2 equals the size, so
        // neither at() below runs past the buffer. "%4F" has size 3 and goes on.
        if (c != '%' || i + 2 >= valor.size())
            return false;
        for (int k = 1; k <= 2; ++k) {
            const char h = valor.at(i + k);
            // The range stops at upper case, so "%C3" passes and "%c3" is refused.
            if (!((h >= '0' && h <= '9') || (h >= 'A' && h <= 'F')))
                return false;
        }
        // Steps over the two digits; the loop's own ++i then passes the last of them. In "a%20b"
        // the index goes from 1 to 3 and then to 4, the "b".
        i += 2;
    }
    // An empty value also ends here and is accepted.
    return true;
}

// Escapes in one pass over the input, so the ampersand of an entity already written is not escaped
// again. Quotes go through unchanged: the result fits element text, which is how eventoMDFe uses
// it.
QString entidadesXml(const QString &texto)
{
    QString out;
    for (const QChar c : texto) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

// A one-page PDF naming the key, with a correct cross-reference table.
QByteArray pdfDoMDFe(const QString &chave) { return services::onePagePdf("DAMDFE " + chave.toLatin1(), 612, 792, 72, 720); }

}  // namespace

// Answers the address that the "imprime" branch of mdfe gives out. The key is not looked up among
// the stored documents, so any key gets a PDF. An empty result tells the caller that the request
// is not for this route.
std::optional<LocalServer::Response> ManagerEdocSimulator::arquivoMDFe(const Chamada &c) const
{
    if (c.kind != QLatin1String("mdfe") || c.operation.toLower() != QLatin1String("pdf"))
        return std::nullopt;
    LocalServer::Response r;
    r.body = pdfDoMDFe(c.query.value(QStringLiteral("chavenota")));
    r.contentType = QByteArrayLiteral("application/pdf");
    return r;
}

// Sets the answer eventoMDFe gives for one operation on one key, kept under "operation|key" with
// the operation in lower case, as the lookup there builds it. A second call for the same pair
// replaces the first, and the answer stays in force after use. Any cStat other than "135" makes
// the event fail.
void ManagerEdocSimulator::respostaEventoMDFe(const QString &operacao, const QString &chave, const QString &cStat, const QString &texto)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_respostasEventoMDFe.insert(operacao.toLower() + QLatin1Char('|') + chave, qMakePair(cStat, texto));
}

// Returns a copy taken under the lock, with one "key|name|CPF" entry for each accepted "inccond"
// event, in order of arrival.
QStringList ManagerEdocSimulator::condutoresMDFe() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_condutoresMDFe;
}

// Routes one MDF-e request by its operation, compared in lower case. Another kind of document or
// an unknown operation gives an empty result instead of an error, so the caller can still answer
// it. Neither this method nor the two it hands over to locks m_mutex, which the setters above do.
std::optional<LocalServer::Response> ManagerEdocSimulator::mdfe(const Chamada &c, const Conta &conta)
{
    if (c.kind != QLatin1String("mdfe"))
        return std::nullopt;
    const QString op = c.operation.toLower();
    // Only "imprime" uses this key from the query; the other operations read theirs from the form.
    const QString chave = c.query.value(QStringLiteral("chavenota"));
    // The check needs the raw body, since the decoded values no longer show how they were encoded.
    // The e-mail is left out because its body is one encoded text and not a set of form fields.
    if (c.method == QLatin1String("POST") && op != QLatin1String("email")) {
        // Every field's value must reach the service as the user typed it.
        for (const QByteArray &parte : c.body.split('&')) {
            // A piece without "=" or without a name is refused, and so is a POST with an empty
            // body, which splits into one empty piece. A second "=" in the value must be encoded:
            // "a=b=c" leaves "b=c", which codificado refuses.
            const int eq = int(parte.indexOf('='));
            if (eq <= 0 || !codificado(parte.mid(eq + 1)))
                return excecao(QStringLiteral("EspdManFormException"), QStringLiteral("Campo mal formado: %1").arg(QString::fromUtf8(parte)));
        }
    }
    if (op == QLatin1String("envia"))
        return enviaMDFe(c, conta);
    if (op == QLatin1String("cancela") || op == QLatin1String("encerra") || op == QLatin1String("inccond"))
        return eventoMDFe(c, conta, op);
    if (op == QLatin1String("resolve") || op == QLatin1String("descarta")) {
        QString k;
        // The prefix has ten characters, hence mid(10). If the field is repeated, the last one
        // counts.
        for (const QString &v : c.valores)
            if (v.startsWith(QLatin1String("chaveNota="), Qt::CaseInsensitive))
                k = v.mid(10).trimmed();
        // A prepared refusal is tested before the key is looked up, so it also answers for a key
        // that was not sent. It is not used up and applies to each later resolve.
        if (op == QLatin1String("resolve") && m_recusasResolve.contains(k))
            return excecao(m_recusasResolve.value(k).first, m_recusasResolve.value(k).second);
        // operator[] creates the account's map on first use, and the reference lets the branches
        // below change the stored documents in place.
        QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
        if (!docs.contains(k))
            return excecao(QStringLiteral("EspdManMDFeHandleNotFoundException"), QStringLiteral("MDFe %1 não foi encontrado").arg(k));
        if (op == QLatin1String("descarta")) {
            docs.remove(k);
            m_descartadas << k;
            return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("MDFe descartado"));
        }
        ++m_protocolo;
        Documento &d = docs[k];
        // Resolve has its own table of outcomes, apart from the one enviaMDFe reads, so a key can
        // be rejected when sent and authorised when resolved. A key with no entry is authorised.
        aplicaDesfecho(d, m_desfechosResolve.value(k, Desfecho::Autoriza));
        // Tested after the outcome is applied, because the XML takes the protocol from the
        // document as it then stands.
        if (d.situacao == QLatin1String("AUTORIZADA")) {
            d.motivo = QStringLiteral("Autorizado o uso do MDF-e");
            d.xml = QStringLiteral("<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe%1\"/></MDFe><protMDFe><infProt><nProt>%2</nProt></infProt></protMDFe></mdfeProc>")
                        .arg(d.chave, d.protocolo);
        }
        return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("MDFe resolvido"));
    }
    if (op == QLatin1String("imprime")) {
        if (!m_documentos.value(chaveConta(conta)).contains(chave))
            return excecao(QStringLiteral("EspdManMDFeHandleNotFoundException"), QStringLiteral("MDFe %1 não encontrado").arg(chave));
        // The PDF goes back as text, one character per byte through Latin-1, unless the query asks
        // for url=1; then the answer is an address.
        if (c.query.value(QStringLiteral("url")) != QLatin1String("1"))
            return texto(QString::fromLatin1(pdfDoMDFe(chave)));
        return texto(m_server->baseUrl() + QStringLiteral("/ManagerAPIWeb/mdfe/pdf?ChaveNota=") + chave);
    }
    if (op == QLatin1String("email")) {
        QMap<QString, QString> campos;
        // The values are joined with nothing between them and then cut into lines, so a text that
        // arrived in several pieces is read as one.
        for (const QString &l : c.valores.join(QString()).split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts)) {
            const int igual = int(l.indexOf(QLatin1Char('=')));
            // Lines without a name are dropped. Names are kept in lower case, a repeated name
            // keeps its last value, and a value may itself contain "=".
            if (igual > 0)
                campos.insert(l.left(igual).toLower(), l.mid(igual + 1));
        }
        const QString chaveEmail = campos.value(QStringLiteral("chavenota"));
        // The recipient is checked before the key, so a request that lacks both is told about the
        // recipient.
        if (campos.value(QStringLiteral("emaildestinatario")).isEmpty())
            return excecao(QStringLiteral("EspdManEmailException"), QStringLiteral("Destinatário não informado"));
        if (!m_documentos.value(chaveConta(conta)).contains(chaveEmail))
            return excecao(QStringLiteral("EspdManMDFeHandleNotFoundException"), QStringLiteral("MDFe %1 não encontrado").arg(chaveEmail));
        // A fixed text with its own comma, not m_delimitador. No message is sent; the key and the
        // recipient are all that is checked.
        return texto(QStringLiteral("OK,E-mail enviado com sucesso"));
    }
    return std::nullopt;
}

// Works in two passes. The first reads the whole text into manifests, so an error of structure
// returns before any document is stored. The second takes the manifests in order, works out each
// key, applies the outcome and stores the document.
LocalServer::Response ManagerEdocSimulator::enviaMDFe(const Chamada &c, const Conta &conta)
{
    QString arquivo;
    for (const QString &v : c.valores)
        if (v.startsWith(QLatin1String("arquivo="), Qt::CaseInsensitive))
            arquivo = v.mid(8);
    if (arquivo.isEmpty())
        return excecao(QStringLiteral("EspdManTX2Exception"), QStringLiteral("Campo arquivo não informado"));
    // Recorded before it is parsed, so a batch refused for its contents is in m_lotes too.
    m_lotes << arquivo;
    auto erro = [this](const QString &t) { return excecao(QStringLiteral("EspdManTX2Exception"), t); };
    struct Manifesto {
        QMap<QString, QString> campos;  // the header's fields, names upper-cased
        QString lote;
        // The trimmed lines after the opening command, header and groups alike, which later become
        // the document's tx2.
        QStringList linhas;
    };
    QList<Manifesto> manifestos;
    QStringList pilha;  // the groups open, upper-cased
    // cabecalho is true from "incluirenviMDFe" to "salvarenviMDFe". Groups open only after the
    // header is closed, so cabecalho and a filled pilha do not occur together.
    bool tx2 = false, cabecalho = false;
    for (const QString &bruta : arquivo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        const QString linha = bruta.trimmed();
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        // A line without "=" is a command and has no value; the rest are cut at the first "=".
        // "nMDF_10 = 7" would keep the blank in its name, while the value is trimmed to "7".
        const QString nome = (eq < 0 ? linha : linha.left(eq)).toUpper();
        const QString valor = eq < 0 ? QString() : linha.mid(eq + 1).trimmed();
        if (eq < 0 && nome == QLatin1String("INCLUIRENVIMDFE")) {
            // pilha.last() is reached only when cabecalho is false, and then the condition
            // guarantees that a group is open.
            if (cabecalho || !pilha.isEmpty())
                return erro(QStringLiteral("incluirenviMDFe dentro de %1").arg(cabecalho ? QStringLiteral("outro MDF-e") : pilha.last()));
            manifestos << Manifesto{};
            cabecalho = true;
            continue;
        }
        // Before the first manifest only the format line is allowed. After it, a "Formato" line is
        // treated like any other line.
        if (manifestos.isEmpty()) {
            if (nome == QLatin1String("FORMATO"))
                tx2 = valor.compare(QLatin1String("tx2"), Qt::CaseInsensitive) == 0;
            else
                return erro(QStringLiteral("Linha fora de um MDF-e: %1").arg(linha));
            continue;
        }
        // Taken again for each line, since appending another manifest can move the list's
        // elements.
        Manifesto &m = manifestos.last();
        m.linhas << linha;
        if (cabecalho) {
            // The header accepts fields and its closing command, nothing else. The batch number is
            // kept out of campos, and a repeated field keeps its last value.
            if (eq < 0 && nome == QLatin1String("SALVARENVIMDFE"))
                cabecalho = false;
            else if (eq < 0)
                return erro(QStringLiteral("%1 dentro do cabeçalho do MDF-e").arg(linha));
            else if (nome == QLatin1String("IDLOTE"))
                m.lote = valor;
            else
                m.campos.insert(nome, valor);
            continue;
        }
        // Opening pushes the name after the seven letters of "INCLUIR", and closing must find the
        // same name after the six of "SALVAR". With "incluirA" and "incluirB" open, "salvarA" is
        // an error until "salvarB" has removed the top of the stack.
        if (eq < 0 && nome.startsWith(QLatin1String("INCLUIR"))) {
            pilha << nome.mid(7);
        } else if (eq < 0 && nome.startsWith(QLatin1String("SALVAR"))) {
            if (pilha.isEmpty() || pilha.last() != nome.mid(6))
                return erro(QStringLiteral("%1 sem incluir%2").arg(linha, linha.mid(6)));
            pilha.removeLast();
        } else if (pilha.isEmpty()) {
            // Inside an open group a field is taken without checking its name; outside one it has
            // no place.
            return erro(QStringLiteral("Campo fora de um grupo: %1").arg(linha));
        }
    }
    if (!tx2)
        return erro(QStringLiteral("Lote sem Formato=tx2"));
    // A header or group left open, or a text with no manifest at all, ends here.
    if (cabecalho || !pilha.isEmpty() || manifestos.isEmpty())
        return erro(QStringLiteral("Lote incompleto"));
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    const bool contingencia = m_modos.value(QStringLiteral("mdfe")) == QLatin1String("CONTINGENCIA");
    QStringList respostas;
    for (const Manifesto &m : manifestos) {
        // Names were upper-cased while reading, so the lookups must use "ID_3", "NMDF_10" and
        // "SERIE_9" in capitals.
        const QString id = m.campos.value(QStringLiteral("ID_3"));
        const QString chave = chaveDoId(id, QLatin1String("MDFe"));
        if (chave.isEmpty())
            return erro(QStringLiteral("Chave de acesso inválida: %1").arg(id));
        Documento d;
        d.chave = chave;
        d.lote = m.lote;
        d.numero = m.campos.value(QStringLiteral("NMDF_10"));
        d.serie = m.campos.value(QStringLiteral("SERIE_9"));
        d.tx2 = m.linhas.join(QStringLiteral("\r\n"));
        ++m_protocolo;
        // An outcome prepared for the key takes precedence over contingency mode: such a manifest
        // follows the normal path even while the mode is CONTINGENCIA.
        if (contingencia && !m_desfechos.contains(chave)) {
            d.situacao = QStringLiteral("REGISTRADA");
            d.cstat = QStringLiteral("999");
            d.motivo = QStringLiteral("MDF-e registrado em contingência");
            // This line starts with the key and the code 999, while the normal one starts with the
            // batch number, so the positions differ between the two answers.
            respostas << chave + m_delimitador + QStringLiteral("999") + m_delimitador + QStringLiteral("MDF-e emitido em CONTINGÊNCIA");
        } else {
            const Desfecho f = m_desfechos.value(chave, Desfecho::Autoriza);
            aplicaDesfecho(d, f);
            if (d.situacao == QLatin1String("AUTORIZADA")) {
                d.motivo = QStringLiteral("Autorizado o uso do MDF-e");
                d.xml = QStringLiteral("<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe%1\"/></MDFe><protMDFe><infProt><nProt>%2</nProt></infProt></protMDFe></mdfeProc>")
                            .arg(d.chave, d.protocolo);
            } else if (f == Desfecho::Rejeita) {
                // Replaces the reason only for Rejeita; for the remaining outcomes the document
                // keeps what aplicaDesfecho left in it.
                d.motivo = QStringLiteral("Rejeição: Falha no Schema XML do MDF-e");
            }
            // Code 103 confirms receipt whatever the outcome, even a rejection. The outcome itself
            // is in the stored document.
            respostas << m.lote + m_delimitador + chave + m_delimitador + QStringLiteral("103") + m_delimitador + QStringLiteral("Lote recebido com sucesso");
        }
        // Sending the same key again replaces the stored document, with whatever events it had.
        docs.insert(chave, d);
    }
    return texto(respostas.join(QStringLiteral("\r\n")));
}

// Checks the form's layout, the date, the document and the fields of the event, in that order, and
// only then looks up the prepared answer. The document changes only when that answer is "135".
LocalServer::Response ManagerEdocSimulator::eventoMDFe(const Chamada &c, const Conta &conta, const QString &operacao)
{
    QMap<QString, QString> campos;
    // Keeps the names as sent, with their case and order, which the lower-case map loses.
    QStringList ordem;
    for (const QString &v : c.valores) {
        const int eq = int(v.indexOf(QLatin1Char('=')));
        if (eq > 0) {
            campos.insert(v.left(eq).toLower(), v.mid(eq + 1));
            ordem << v.left(eq);
        }
    }
    // The comparison with this table is exact: a missing, extra, repeated, misplaced or
    // differently capitalised name refuses the event.
    static const QMap<QString, QStringList> esperados = {
        {QStringLiteral("cancela"), {QStringLiteral("ChaveNota"), QStringLiteral("Justificativa"), QStringLiteral("DHEvento")}},
        {QStringLiteral("encerra"),
         {QStringLiteral("ChaveNota"), QStringLiteral("DHEvento"), QStringLiteral("NumProtocolo"), QStringLiteral("SequenciaEvento"), QStringLiteral("DataEncerramento"),
          QStringLiteral("CodUfEncerramento"), QStringLiteral("CodMunicipioEncerramento")}},
        {QStringLiteral("inccond"),
         {QStringLiteral("ChaveNota"), QStringLiteral("DHEvento"), QStringLiteral("NumProtocolo"), QStringLiteral("SequenciaEvento"), QStringLiteral("Documento"),
          QStringLiteral("NomeCondutor"), QStringLiteral("CPFCondutor")}},
    };
    auto erro = [this](const QString &t) { return excecao(QStringLiteral("EspdManMDFeEventoException"), t); };
    if (ordem != esperados.value(operacao))
        return erro(QStringLiteral("Campos do evento fora do leiaute: %1").arg(ordem.join(QLatin1Char(','))));
    // The offset is required: "2024-05-01T10:00:00-03:00" passes, and the same text without
    // "-03:00" does not.
    static const QRegularExpression dataHora(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}[+-]\\d{2}:\\d{2}$"));
    if (!dataHora.match(campos.value(QStringLiteral("dhevento"))).hasMatch())
        return erro(QStringLiteral("DHEvento inválido: %1").arg(campos.value(QStringLiteral("dhevento"))));
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    const QString chave = campos.value(QStringLiteral("chavenota")).trimmed();
    if (!docs.contains(chave))
        return excecao(QStringLiteral("EspdManMDFeHandleNotFoundException"), QStringLiteral("MDFe %1 não foi encontrado").arg(chave));
    // Safe to index only after the contains test, since operator[] would add an empty document for
    // an unknown key.
    Documento &d = docs[chave];
    // Closing and adding a driver must quote the protocol stored at authorisation and sequence 1.
    // Cancellation carries neither field and is held to the length of its justification, blanks at
    // the ends not counted.
    if (operacao != QLatin1String("cancela")) {
        if (campos.value(QStringLiteral("numprotocolo")) != d.protocolo || campos.value(QStringLiteral("sequenciaevento")) != QLatin1String("1"))
            return erro(QStringLiteral("Protocolo ou sequência do evento não confere"));
    } else if (campos.value(QStringLiteral("justificativa")).trimmed().size() < 15) {
        return erro(QStringLiteral("Justificativa deve ter no mínimo 15 caracteres"));
    }
    // Parsing as a date also refuses days that do not exist, such as 2024-02-30.
    if (operacao == QLatin1String("encerra") && !QDate::fromString(campos.value(QStringLiteral("dataencerramento")), QStringLiteral("yyyy-MM-dd")).isValid())
        return erro(QStringLiteral("DataEncerramento inválida"));
    if (operacao == QLatin1String("inccond") &&
        (campos.value(QStringLiteral("documento")) != QLatin1String("ICO") || !QRegularExpression(QStringLiteral("^\\d{11}$")).match(campos.value(QStringLiteral("cpfcondutor"))).hasMatch()))
        return erro(QStringLiteral("Condutor inválido"));
    // Without a prepared answer the event succeeds with code 135.
    const auto r = m_respostasEventoMDFe.value(operacao + QLatin1Char('|') + chave,
                                                qMakePair(QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a MDF-e")));
    // "9" and the counter padded to 14 digits: after 41 the next protocol is 900000000000042. The
    // counter also advances for an event refused below, though not for one that failed the checks
    // above.
    const QString protocolo = QStringLiteral("9%1").arg(++m_protocolo, 14, 10, QLatin1Char('0'));
    if (r.first != QLatin1String("135")) {
        // A refused cancellation is an ordinary answer with protocol, code and reason; the other
        // two events report the refusal as an exception.
        if (operacao == QLatin1String("cancela"))
            return texto(protocolo + m_delimitador + r.first + m_delimitador + r.second);
        return erro(r.first + QStringLiteral(" - ") + r.second);
    }
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (operacao == QLatin1String("cancela")) {
        d.situacao = QStringLiteral("CANCELADA");
        d.cstat = QStringLiteral("135");
        d.motivo = r.second;
        d.dtCancelamento = agora;
        d.protocoloCancelamento = protocolo;
        // The justification is free text, so it is escaped. Passing the four values in one arg
        // call matters as well: a "%1" typed in the justification is not taken for a placeholder.
        d.xmlCancelamento = QStringLiteral("<procCancMDFe><chMDFe>%1</chMDFe><nProt>%2</nProt><xJust>%3</xJust><dhEvento>%4</dhEvento></procCancMDFe>")
                                .arg(chave, protocolo, entidadesXml(campos.value(QStringLiteral("justificativa"))), campos.value(QStringLiteral("dhevento")));
    } else if (operacao == QLatin1String("encerra")) {
        d.situacao = QStringLiteral("ENCERRADA");
        d.cstat = QStringLiteral("135");
        d.motivo = QStringLiteral("Encerramento de MDF-e homologado");
        // The date comes from the form and the time from the clock: "2024-05-03" closed at
        // 14:20:05 gives "03/05/2024 14:20:05".
        d.dtEncerramento = QDate::fromString(campos.value(QStringLiteral("dataencerramento")), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd/MM/yyyy")) +
                           QDateTime::currentDateTime().toString(QStringLiteral(" HH:mm:ss"));
        d.protocoloEncerramento = protocolo;
    } else {
        // A further driver leaves the document as it is; the entry goes to the list that
        // condutoresMDFe returns.
        m_condutoresMDFe << chave + QLatin1Char('|') + campos.value(QStringLiteral("nomecondutor")) + QLatin1Char('|') + campos.value(QStringLiteral("cpfcondutor"));
    }
    return texto(protocolo + m_delimitador + QStringLiteral("135") + m_delimitador + r.second);
}
