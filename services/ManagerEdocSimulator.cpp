/*
 * Simulates a gateway for fiscal documents: it keeps documents by account and answers the calls
 * that send, query, resolve, discard and cancel them. handle() runs atende() and then saves the
 * state. atende() turns the request into a Chamada, records it, gives back a queued answer if
 * there is one, and otherwise authenticates and routes by kind and operation. The sending side
 * writes outcomes through aplicaDesfecho(), and consulta() and xml() read them back. One mutex
 * guards the state: the set-up methods take it, while the operation methods run with it already
 * held by atende().
 */
#include "ManagerEdocSimulator.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <utility>

namespace {

QString decode(QByteArray v)
{
    // Has to come before the percent decoding: afterwards a "+" sent as %2B would also turn into a
    // space. As it is, "a%2Bb+c" becomes "a+b c".
    v.replace('+', ' ');
    return QUrl::fromPercentEncoding(v);
}

// name=value pairs of an encoded text; names in lower case.
QMap<QString, QString> pairs(const QByteArray &text, char separator)
{
    QMap<QString, QString> out;
    for (const QByteArray &part : text.split(separator)) {
        if (part.isEmpty())
            continue;
        // Only the first "=" splits, so "filtro=chave=123" gives the name "filtro" and the value
        // "chave=123". A part without "=" becomes a name with no value, which lets modoAnswer()
        // look for bare words such as getconfig.
        const int eq = int(part.indexOf('='));
        const QString name = decode(eq < 0 ? part : part.left(eq)).toLower();
        // The first of several equal names wins; a plain insert() would let the last one replace
        // it.
        if (!out.contains(name))
            out.insert(name, eq < 0 ? QString() : decode(part.mid(eq + 1)));
    }
    return out;
}

// Texts as the service writes them when asked to "encode": markup characters and everything
// outside ASCII as HTML character entities.
QString entidades(const QString &texto)
{
    QString out;
    // Goes by code point and not by QChar, so a character beyond 16 bits gives one entity and not
    // two surrogate halves. The letter "ã", for example, comes out as the entity with the number
    // 227.
    for (const uint c : texto.toUcs4()) {
        if (c == '&')
            out += QStringLiteral("&amp;");
        else if (c == '<')
            out += QStringLiteral("&lt;");
        else if (c == '>')
            out += QStringLiteral("&gt;");
        else if (c < 128)
            out += QChar(char16_t(c));
        else
            out += QStringLiteral("&#%1;").arg(c);
    }
    return out;
}

// Puts valor in as it stands, so elements can be nested by passing one tag() result to another.
// Free text has to go through entidades() first where it needs escaping.
QString tag(const QString &nome, const QString &valor) { return QLatin1Char('<') + nome + QLatin1Char('>') + valor + QStringLiteral("</") + nome + QLatin1Char('>'); }

}  // namespace

ManagerEdocSimulator::ManagerEdocSimulator(bool tls)
{
    // The names are lower-case because setModo(), modo() and atende() lower-case the kind before
    // they use it as a key.
    for (const char *k : {"nfe", "nfce", "cte", "mdfe", "nfse"})
        m_modos.insert(QString::fromLatin1(k), QStringLiteral("NORMAL"));
    // Created last, since requests may reach handle() as soon as the server exists.
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); }, tls);
}

// Adds an account and never replaces one: the same cnpj, grupo and usuario with another senha
// leaves both passwords valid.
void ManagerEdocSimulator::conta(const QString &cnpj, const QString &grupo, const QString &usuario, const QString &senha)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contas.push_back(Conta{cnpj, grupo, usuario, senha});
}

// Counts for answers built from now on. An exception already queued by queueException() keeps the
// delimiter it was built with.
void ManagerEdocSimulator::setDelimitador(const QString &d)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delimitador = d;
}

QString ManagerEdocSimulator::delimitador() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delimitador;
}

void ManagerEdocSimulator::guardaDocumento(const QString &cnpj, const QString &grupo, const Documento &documento)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The outer key is cnpj and grupo joined by "|", created on first use. A document with the
    // same chave is replaced as a whole.
    m_documentos[cnpj + QLatin1Char('|') + grupo].insert(documento.chave, documento);
    // Called with m_mutex held, as in handle().
    grava();
}

// An unknown account or key gives a default Documento and creates no entry, so the caller can tell
// by the empty chave.
ManagerEdocSimulator::Documento ManagerEdocSimulator::documento(const QString &cnpj, const QString &grupo, const QString &chave) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_documentos.value(cnpj + QLatin1Char('|') + grupo).value(chave);
}

// Stores modo as given, without the list of valid modes that modoAnswer() applies to a client's
// request.
void ManagerEdocSimulator::setModo(const QString &kind, const QString &modo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_modos.insert(kind.toLower(), modo);
}

// The status line writes the normal mode as "Normal" while the stored value is "NORMAL"; the other
// modes read the same in both places.
QString ManagerEdocSimulator::modoNoStatus(const QString &modo)
{
    return modo == QLatin1String("NORMAL") ? QStringLiteral("Normal") : modo;
}

QString ManagerEdocSimulator::modo(const QString &kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modos.value(kind.toLower());
}

void ManagerEdocSimulator::setNumeroAutomatico(const QString &kind, bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_numeroAutomatico.insert(kind.toLower(), on);
}

void ManagerEdocSimulator::setAmbiente(const QString &ambiente)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ambiente = ambiente;
}

void ManagerEdocSimulator::setVencimentoCertificado(const QString &texto)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vencimento = texto;
}

// While the date is not empty, status() answers with an expired-certificate error in place of the
// service status. An empty text ends that.
void ManagerEdocSimulator::setCertificadoVencido(const QString &desde)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vencidoDesde = desde;
}

// An empty list counts as no entry: consultaCadastro() then answers with the pair set by
// cadastroSemEntrada(), or with its default rejection.
void ManagerEdocSimulator::cadastro(const QString &cnpj, const QList<Cadastro> &entradas)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cadastros.insert(cnpj, entradas);
}

void ManagerEdocSimulator::cadastroSemEntrada(const QString &cnpj, const QString &cStat, const QString &xMotivo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_semEntrada.insert(cnpj, qMakePair(cStat, xMotivo));
}

// Queued answers go out in order, one per request, whatever the request asks for and before its
// account is checked. The operation itself is not carried out, so the documents stay as they were.
void ManagerEdocSimulator::queueAnswer(int status, const QByteArray &body, const QByteArray &contentType, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fila.push_back(LocalServer::Response{status, body, contentType, delayMs});
}

void ManagerEdocSimulator::queueException(const QString &classe, const QString &mensagem)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fila.push_back(excecao(classe, mensagem));
}

// texto() puts this delay into the answers it builds from now on; a queued answer waits for the
// longer of its own delay and this one.
void ManagerEdocSimulator::delayAnswers(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = ms;
}

std::vector<ManagerEdocSimulator::Chamada> ManagerEdocSimulator::chamadas() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_chamadas;
}

int ManagerEdocSimulator::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_chamadas.size());
}

// Empties only the call log; documents, queued answers and scripted outcomes stay.
void ManagerEdocSimulator::clearChamadas()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_chamadas.clear();
}

// Reads m_delay without locking, so m_mutex must be held, as it is in atende() and
// queueException().
LocalServer::Response ManagerEdocSimulator::texto(const QString &answer, int status) const
{
    return LocalServer::Response{status, answer.toUtf8(), QByteArrayLiteral("text/plain; charset=utf-8"), m_delay};
}

// The HTTP status stays 200, so a client has to recognise a failure by the leading word EXCEPTION.
// With "," as delimiter a refusal reads "EXCEPTION,EspdManModeException,Modo X inválido". Callers
// that need 401 set it on the result.
LocalServer::Response ManagerEdocSimulator::excecao(const QString &classe, const QString &mensagem) const
{
    return texto(QStringLiteral("EXCEPTION") + m_delimitador + classe + m_delimitador + mensagem);
}

LocalServer::Response ManagerEdocSimulator::handle(const LocalServer::Request &request)
{
    // atende() takes and releases the mutex itself, and a std::mutex cannot be locked twice by one
    // thread, so saving needs a second lock after it. Another request may come in between; grava()
    // then runs on the state both have left.
    LocalServer::Response r = atende(request);
    std::lock_guard<std::mutex> lock(m_mutex);
    grava();
    return r;
}

LocalServer::Response ManagerEdocSimulator::atende(const LocalServer::Request &request)
{
    Chamada c;
    c.method = request.method;
    // Reads the path as /ManagerAPIWeb/kind/operation, and empty parts are skipped, so a doubled
    // slash changes nothing. The kind is lower-cased once here; the operation keeps its spelling
    // for the log and the messages and is lower-cased at each comparison.
    const QStringList partes = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.size() >= 2)
        c.kind = partes.at(1).toLower();
    if (partes.size() >= 3)
        c.operation = partes.at(2);
    // Parses the raw target because request.query is already decoded: an encoded "&" or "=" inside
    // a value would then split it.
    const int interrogacao = int(request.target.indexOf('?'));
    if (interrogacao >= 0)
        c.query = pairs(request.target.mid(interrogacao + 1), '&');
    // Each Cookie header is kept as its own entry, since the login below requires exactly one.
    for (const auto &h : request.headers)
        if (h.first.compare("Cookie", Qt::CaseInsensitive) == 0)
            c.cookies << h.second;
    c.headers = request.headers;
    c.target = request.target;
    c.accept = request.header("Accept");
    c.contentLanguage = request.header("Content-Language");
    c.contentType = request.header("Content-Type");
    c.body = request.body;
    // The split comes before the decoding, so an encoded "&" stays inside its value. Each entry of
    // valores keeps the whole "name=value" text, which is why the operations below search by
    // prefix.
    if (c.method == QLatin1String("POST")) {
        // A body without "=" is one encoded value (the TX2 lines of a document).
        if (!request.body.contains('='))
            c.valores << decode(request.body);
        else
            for (const QByteArray &part : request.body.split('&'))
                c.valores << decode(part);
    }

    // Held from here to the return, so the operation methods read and change the members without
    // locking. The call is logged before the address and the account are checked, so refused calls
    // are in the log too.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_chamadas.push_back(c);
    if (!m_fila.empty()) {
        LocalServer::Response a = m_fila.front();
        m_fila.pop_front();
        // A queued answer was built earlier, perhaps before delayAnswers(), so the current delay
        // is applied to it now.
        a.delayMs = std::max(a.delayMs, m_delay);
        return a;
    }
    // The print manager has no kind in its address.
    if (partes.size() == 2 && partes.at(1).compare(QLatin1String("printmanager"), Qt::CaseInsensitive) == 0)
        c.kind = c.operation = QStringLiteral("printmanager");
    else if (partes.size() < 3 || partes.at(0) != QLatin1String("ManagerAPIWeb"))
        return texto(QStringLiteral("Not Found"), 404);
    // Comes ahead of the Cookie check because consultaCadastro() authenticates the call itself by
    // HTTP Basic.
    if (c.kind == QLatin1String("nfe") && c.operation.toLower() == QLatin1String("conscad"))
        return consultaCadastro(c);
    // The incoming-invoice screens fetch, load and preview NF-e under HTTP Basic and the three
    // headers.
    if (c.kind == QLatin1String("nfe") && c.cookies.isEmpty() &&
        (c.operation.toLower() == QLatin1String("xml") || c.operation.toLower() == QLatin1String("importa") ||
         c.operation.toLower() == QLatin1String("imprime"))) {
        // These three operations go this way only without a Cookie; with one they continue to the
        // Cookie login below. Fetching by key must also repeat the account's cnpj and grupo in the
        // query, while loading and preview take them from the headers alone.
        const std::optional<Conta> k = contaBasic(c);
        const bool xmlPorChave = c.operation.toLower() == QLatin1String("xml");
        if (!k || cabecalho(c, "encode") != QLatin1String("true") ||
            (xmlPorChave && (c.query.value(QStringLiteral("cnpj")) != k->cnpj || c.query.value(QStringLiteral("grupo")) != k->grupo))) {
            LocalServer::Response r = excecao(QStringLiteral("EspdManAuthenticationException"), QStringLiteral("Usuário, senha, grupo ou CNPJ inválidos"));
            // excecao() answers with 200; the Basic routes report a refused login as 401.
            r.status = 401;
            return r;
        }
        if (c.operation.toLower() == QLatin1String("imprime"))
            return *cupom(c, *k);
        return xmlPorChave ? xml(c, *k) : importa(c, *k);
    }
    // The file an NFS-e export points at: a plain download, as a city's address would be.
    if (c.kind == QLatin1String("nfse") && c.operation.toLower() == QLatin1String("arquivoxml"))
        return texto(QStringLiteral("<CompNfse><Numero>%1</Numero><Cidade>São Paulo</Cidade></CompNfse>").arg(c.query.value(QStringLiteral("numero"))));

    // The file routes are tried before the Cookie check, so a file they recognise is answered
    // without an account. An empty result passes the call on to the next route.
    if (auto pdf = arquivoMDFe(c))
        return *pdf;
    if (auto pdf = arquivoCupom(c))
        return *pdf;
    if (auto pdf = arquivoImpressao(c))
        return *pdf;
    // The one Cookie line must name a known account with its values as the client stores them,
    // nothing decoded: "ManagerAPIWeb=cnpj=C&grupo=G&usuario=U&senha=S;".
    Conta conta;
    bool autenticado = false;
    // The comparison is byte for byte with the stored values in UTF-8. Two Cookie headers, another
    // order of the fields or a missing final ";" all end in the authentication exception.
    if (c.cookies.size() == 1) {
        const QByteArray valor = c.cookies.first().trimmed();
        for (const Conta &k : m_contas)
            if (valor == (QStringLiteral("ManagerAPIWeb=cnpj=") + k.cnpj + QStringLiteral("&grupo=") + k.grupo + QStringLiteral("&usuario=") + k.usuario +
                          QStringLiteral("&senha=") + k.senha + QLatin1Char(';'))
                             .toUtf8()) {
                conta = k;
                autenticado = true;
                break;
            }
    }
    // Unlike the Basic routes above, this refusal keeps the HTTP status 200.
    if (!autenticado)
        return excecao(QStringLiteral("EspdManAuthenticationException"), QStringLiteral("Usuário, senha, grupo ou CNPJ inválidos"));

    // From here on the routes get the account as well. Each returns nothing for a call it does not
    // handle, and whatever is left over goes by the name of the operation to the common methods
    // below, so the order of the tests matters.
    if (auto r = impressao(c, conta))
        return *r;
    if (c.kind == QLatin1String("cte"))
        if (std::optional<LocalServer::Response> r = rotaCTe(c, conta))
            return *r;
    if (auto r = cupom(c, conta))
        return *r;
    if (auto r = mdfe(c, conta))
        return *r;
    if (auto r = nfse(c, conta))
        return *r;
    const QString op = c.operation.toLower();
    if (op == QLatin1String("modo"))
        return modoAnswer(c, conta);
    if (op == QLatin1String("status"))
        return status(c);
    if (op == QLatin1String("consulta"))
        return consulta(c, conta);
    if (op == QLatin1String("xml"))
        return xml(c, conta);
    if (op == QLatin1String("envia"))
        return envia(c, conta);
    if (c.kind == QLatin1String("nfse") && op == QLatin1String("exportaxml")) {
        // One encoded value: the form's lines; the answer is the address of the file.
        const QStringList linhas = c.valores.join(QString()).split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
        // If several lines match, the last one counts. mid(9) skips "NInicial=", so "NInicial=57"
        // puts numero=57 into the address, which the arquivoxml route above then serves.
        QString numero;
        for (const QString &l : linhas)
            if (l.startsWith(QLatin1String("NInicial="), Qt::CaseInsensitive))
                numero = l.mid(9);
        return texto(m_server->baseUrl() + QStringLiteral("/ManagerAPIWeb/nfse/arquivoxml?numero=") + numero);
    }
    if (op == QLatin1String("resolve"))
        return resolve(c, conta);
    if (op == QLatin1String("descarta"))
        return descarta(c, conta);
    if (op == QLatin1String("cancela"))
        return cancela(c, conta);
    // A known address with an unknown operation ends here with status 200, while an address
    // outside the scheme got 404 further up.
    return excecao(QStringLiteral("EspdManOperationException"), QStringLiteral("Operação %1 não disponível").arg(c.operation));
}

// One operation serves several requests, told apart by which name the query holds; the first test
// that matches decides. With none of those names it answers the current mode of the kind.
LocalServer::Response ManagerEdocSimulator::modoAnswer(const Chamada &c, const Conta &conta)
{
    const QString d = m_delimitador;
    if (c.query.contains(QStringLiteral("getvencimentocertificado"))) {
        // Both values have to be those of the account that logged in; a missing one counts as
        // different.
        if (c.query.value(QStringLiteral("grupo")) != conta.grupo || c.query.value(QStringLiteral("cnpj")) != conta.cnpj)
            return excecao(QStringLiteral("EspdManCertificateException"), QStringLiteral("Certificado não encontrado para o grupo e CNPJ informados"));
        return texto(m_vencimento);
    }
    if (c.query.contains(QStringLiteral("getconfig"))) {
        QStringList linhas;
        // A kind that setNumeroAutomatico() never touched reads as false and gives
        // "NumeroAutomatico=0". The lines are joined by CR LF, with none after the last.
        linhas << QStringLiteral("NumeroAutomatico=%1").arg(m_numeroAutomatico.value(c.kind) ? 1 : 0)
               << QStringLiteral("ModoOperacao=%1").arg(m_modos.value(c.kind)) << QStringLiteral("Ambiente=%1").arg(m_ambiente);
        return texto(linhas.join(QStringLiteral("\r\n")));
    }
    if (c.query.contains(QStringLiteral("imprimirunidadetributada"))) {
        m_imprimirUnidadeTributada.insert(c.kind, c.query.value(QStringLiteral("imprimirunidadetributada")));
        return texto(QStringLiteral("OK") + d + QStringLiteral("Configuração alterada"));
    }
    if (c.query.contains(QStringLiteral("modo"))) {
        // Normalised before the check, so " svcan" is accepted and stored as "SVCAN". A mode that
        // is not listed leaves the old one in place.
        const QString novo = c.query.value(QStringLiteral("modo")).trimmed().toUpper();
        static const QStringList validos = {QStringLiteral("NORMAL"), QStringLiteral("FSDA"), QStringLiteral("SVCAN"), QStringLiteral("SVCRS"),
                                            QStringLiteral("SVCSP"), QStringLiteral("EPEC"), QStringLiteral("CONTINGENCIA"),
                                            QStringLiteral("DPEC"), QStringLiteral("SCAN")};
        if (!validos.contains(novo))
            return excecao(QStringLiteral("EspdManModeException"), QStringLiteral("Modo %1 inválido").arg(novo));
        m_modos.insert(c.kind, novo);
        return texto(QStringLiteral("1") + d + QStringLiteral("Modo alterado para %1").arg(novo));
    }
    return texto(m_modos.value(c.kind));
}

LocalServer::Response ManagerEdocSimulator::status(const Chamada &c) const
{
    if (!m_vencidoDesde.isEmpty())
        return texto(QStringLiteral("Erro: Certificado vencido em %1. Renove o certificado digital.").arg(m_vencidoDesde));
    // Only the exact text "1" means production; another value, an empty one included, reads as "2
    // - Homologação".
    const QString ambiente = m_ambiente == QLatin1String("1") ? QStringLiteral("1 - Produção") : QStringLiteral("2 - Homologação");
    return texto(QStringLiteral("AMBIENTE=%1|MODOATUAL=%2|SCAN=999 Inativo|NORMAL=107 Serviço em Operação|[Estatística]|Documentos=%3")
                     .arg(ambiente, modoNoStatus(m_modos.value(c.kind)))
                     .arg(m_documentos.size()));
}

// Turns a column name asked for by the client into the document's value, ignoring case and outer
// spaces. Several names can lead to one field, such as nnf, nct and nmdf for the number. An
// unknown name gives an empty string, so its column stays in the line and the later ones keep
// their positions.
QString ManagerEdocSimulator::campo(const Documento &d, const QString &nome) const
{
    const QString n = nome.trimmed().toLower();
    if (n == QLatin1String("nprotenvio")) return d.protocolo;
    if (n == QLatin1String("chave")) return d.chave;
    if (n == QLatin1String("cstat")) return d.cstat;
    if (n == QLatin1String("xmotivo") || n == QLatin1String("motivo")) return d.motivo;
    if (n == QLatin1String("situacao")) return d.situacao;
    if (n == QLatin1String("envemail")) return d.envemail;
    if (n == QLatin1String("email") || n == QLatin1String("emailtomador")) return d.email;
    if (n == QLatin1String("dtcancelamento")) return d.dtCancelamento;
    if (n == QLatin1String("dtautorizacao")) return d.dtAutorizacao;
    if (n == QLatin1String("nnf") || n == QLatin1String("numero") || n == QLatin1String("nct") || n == QLatin1String("nmdf")) return d.numero;
    if (n == QLatin1String("dtencerramento")) return d.dtEncerramento;
    if (n == QLatin1String("nprotenc")) return d.protocoloEncerramento;
    if (n == QLatin1String("nlote")) return d.lote;
    if (n == QLatin1String("xml")) return d.xml;
    if (n == QLatin1String("serie")) return d.serie;
    if (n == QLatin1String("nprotcanc")) return d.protocoloCancelamento;
    // The documents come after a prefix of nine characters, on one line.
    if (n == QLatin1String("xmldestinatario") || n == QLatin1String("xmlcteautorizado"))
        return d.xml.isEmpty() || !d.xmlNaConsulta ? QString() : QStringLiteral("XMLDEST: ") + QString(d.xml).replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
    // The line breaks are taken out of the XML columns because consulta() separates its rows by
    // line breaks; one inside a value would cut the row in two.
    if (n == QLatin1String("xmlcancdestinatario"))
        return d.xmlCancelamento.isEmpty() ? QString()
                                           : QStringLiteral("XMLCANC: ") + QString(d.xmlCancelamento).replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
    if (n == QLatin1String("xmlctecancelamento"))
        return d.xmlCancelamento.isEmpty() ? QString()
                                           : QStringLiteral("XMLCTEC: ") + QString(d.xmlCancelamento).replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
    return QString();
}

// Finds documents by one condition, on chave or on lote, and writes a line for each with the
// requested columns in the order asked. Finding none is an exception, not an empty text.
LocalServer::Response ManagerEdocSimulator::consulta(const Chamada &c, const Conta &conta) const
{
    const QString filtro = c.query.value(QStringLiteral("filtro"));
    // Splits at the first "=" of the filter: "lote=15" gives the name "lote" and the value "15".
    // Another name than chave or lote matches nothing.
    const int eq = int(filtro.indexOf(QLatin1Char('=')));
    const QString nome = filtro.left(eq).trimmed().toLower();
    const QString valor = eq < 0 ? QString() : filtro.mid(eq + 1).trimmed();
    // An unknown account gives an empty map here and is not created. The map is ordered by chave,
    // so the rows come in that order and not in the order of sending.
    const QMap<QString, Documento> docs = m_documentos.value(chaveConta(conta));
    QList<Documento> achados;
    for (const Documento &d : docs)
        if ((nome == QLatin1String("chave") && d.chave == valor) || (nome == QLatin1String("lote") && d.lote == valor))
            achados << d;
    if (achados.isEmpty())
        return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Nenhum registro encontrado para o filtro %1").arg(filtro));
    // Only the text "1" limits the answer, to the document with the lowest chave; other values of
    // limite leave all rows in.
    if (c.query.value(QStringLiteral("limite")) == QLatin1String("1"))
        achados = achados.mid(0, 1);
    // Empty names are dropped: "chave,,cstat" gives two columns, not three.
    const QStringList campos = c.query.value(QStringLiteral("campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList linhas;
    for (const Documento &d : achados) {
        QStringList valores;
        for (const QString &cp : campos)
            valores << campo(d, cp);
        linhas << valores.join(m_delimitador);
    }
    return texto(linhas.join(QStringLiteral("\r\n")));
}

// A document that has no XML yet is reported as not found. xmlNaConsulta plays no part here, so an
// XML that consulta() holds back can still be fetched this way.
LocalServer::Response ManagerEdocSimulator::xml(const Chamada &c, const Conta &conta) const
{
    const QString chave = c.query.value(QStringLiteral("chavenota"));
    const QMap<QString, Documento> docs = m_documentos.value(chaveConta(conta));
    if (!docs.contains(chave) || docs.value(chave).xml.isEmpty())
        return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento %1 não encontrado").arg(chave));
    return texto(docs.value(chave).xml);
}

// Works on the headers kept in the call. The first one of that name wins, case does not matter,
// and a missing header gives an empty string.
QString ManagerEdocSimulator::cabecalho(const Chamada &c, const char *nome)
{
    for (const auto &h : c.headers)
        if (h.first.compare(nome, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(h.second);
    return QString();
}

std::optional<ManagerEdocSimulator::Conta> ManagerEdocSimulator::contaBasic(const Chamada &c) const
{
    // HTTP Basic with the account's user and password, the account named by the headers.
    QString usuario, senha;
    for (const auto &h : c.headers)
        if (h.first.compare("Authorization", Qt::CaseInsensitive) == 0 && h.second.startsWith("Basic ")) {
            const QString par = QString::fromUtf8(QByteArray::fromBase64(h.second.mid(6).trimmed()));
            // Splits at the first colon, because a password may contain colons: "ana:x:y" is the
            // user "ana" with the password "x:y".
            const int i = int(par.indexOf(QLatin1Char(':')));
            if (i >= 0) {
                usuario = par.left(i);
                senha = par.mid(i + 1);
            }
        }
    const QString cnpj = cabecalho(c, "cnpj");
    const QString grupo = cabecalho(c, "grupo");
    // All four values must belong to the same account. The test for an empty senha also refuses a
    // call without a Basic header, which leaves usuario and senha empty, should an account have
    // been added with both empty.
    for (const Conta &k : m_contas)
        if (k.cnpj == cnpj && k.grupo == grupo && k.usuario == usuario && k.senha == senha && !senha.isEmpty())
            return k;
    return std::nullopt;
}

// Answers a taxpayer query with an XML text. The query's cnpj and grupo name the account and must
// agree with the headers, while cnpjconscad is the CNPJ that is looked up.
LocalServer::Response ManagerEdocSimulator::consultaCadastro(const Chamada &c) const
{
    const std::optional<Conta> conta = contaBasic(c);
    if (!conta || c.query.value(QStringLiteral("cnpj")) != conta->cnpj || c.query.value(QStringLiteral("grupo")) != conta->grupo) {
        LocalServer::Response r = excecao(QStringLiteral("EspdManAuthenticationException"), QStringLiteral("Usuário, senha, grupo ou CNPJ inválidos"));
        r.status = 401;
        return r;
    }
    const bool codifica = cabecalho(c, "encode") == QLatin1String("true");
    // Escapes free text such as names and streets only when the client sent the header encode with
    // "true". Codes such as cStat, cMun and CEP go in without it.
    auto t = [codifica](const QString &v) { return codifica ? entidades(v) : v; };
    const QString pedido = c.query.value(QStringLiteral("cnpjconscad"));
    const QString uf = c.query.value(QStringLiteral("uf"));
    QString ret = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\"><infCons>") +
                  tag(QStringLiteral("verAplic"), QStringLiteral("SIM-1.0"));
    const QList<Cadastro> entradas = m_cadastros.value(pedido);
    if (entradas.isEmpty()) {
        // Uses the pair stored for this CNPJ, or rejection 259 when cadastroSemEntrada() was not
        // called for it.
        const auto sem = m_semEntrada.value(pedido, qMakePair(QStringLiteral("259"), QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF")));
        ret += tag(QStringLiteral("cStat"), sem.first) + tag(QStringLiteral("xMotivo"), t(sem.second)) + tag(QStringLiteral("UF"), uf) +
               tag(QStringLiteral("CNPJ"), pedido);
    } else {
        // One entry answers 111 and two or more answer 112; each entry then gets its own infCad
        // block below.
        ret += tag(QStringLiteral("cStat"), entradas.size() == 1 ? QStringLiteral("111") : QStringLiteral("112")) +
               tag(QStringLiteral("xMotivo"), t(entradas.size() == 1 ? QStringLiteral("Consulta cadastro com uma ocorrência")
                                                                     : QStringLiteral("Consulta cadastro com mais de uma ocorrência"))) +
               tag(QStringLiteral("UF"), uf) + tag(QStringLiteral("CNPJ"), pedido) +
               tag(QStringLiteral("dhCons"), QDateTime::currentDateTime().toString(Qt::ISODate)) + tag(QStringLiteral("cUF"), QStringLiteral("17"));
        for (const Cadastro &e : entradas) {
            QString ender;
            // The address block is written when the street, the CEP or one of the two city fields
            // is filled. A number, complement or district alone does not bring it in.
            if (!e.xLgr.isEmpty() || !e.CEP.isEmpty() || !e.cMun.isEmpty() || !e.xMun.isEmpty())
                ender = tag(QStringLiteral("ender"), tag(QStringLiteral("xLgr"), t(e.xLgr)) + tag(QStringLiteral("nro"), t(e.nro)) +
                                                         (e.xCpl.isEmpty() ? QString() : tag(QStringLiteral("xCpl"), t(e.xCpl))) +
                                                         tag(QStringLiteral("xBairro"), t(e.xBairro)) + tag(QStringLiteral("cMun"), e.cMun) +
                                                         tag(QStringLiteral("xMun"), t(e.xMun)) + tag(QStringLiteral("CEP"), e.CEP));
            // An entry without a UF takes the one from the query, and xFant is left out when it is
            // empty.
            ret += tag(QStringLiteral("infCad"), tag(QStringLiteral("IE"), e.IE) + tag(QStringLiteral("CNPJ"), pedido) +
                                                     tag(QStringLiteral("UF"), e.UF.isEmpty() ? uf : e.UF) + tag(QStringLiteral("cSit"), e.cSit) +
                                                     tag(QStringLiteral("xNome"), t(e.xNome)) +
                                                     (e.xFant.isEmpty() ? QString() : tag(QStringLiteral("xFant"), t(e.xFant))) +
                                                     tag(QStringLiteral("xRegApur"), t(e.xRegApur)) + tag(QStringLiteral("CNAE"), e.CNAE) + ender);
        }
    }
    ret += QStringLiteral("</infCons></retConsCad>");
    return texto(ret);
}

// --- Sending, resolve and discard ------------------------------------------------------------

void ManagerEdocSimulator::desfecho(const QString &chave, Desfecho d)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept by chave alone, across accounts, and not used up. envia() reads it only for a note that
    // passes its own refusals, so an unsound note is rejected whatever is scripted here.
    m_desfechos.insert(chave, d);
}

void ManagerEdocSimulator::desfechoResolve(const QString &chave, Desfecho d)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Has its own map, so a note can be left processing by envia() and be authorised or rejected
    // by a later resolve(). An entry here also overrides what the authority already holds of the
    // key.
    m_desfechosResolve.insert(chave, d);
}

void ManagerEdocSimulator::recusaResolve(const QString &chave, const QString &classe, const QString &mensagem)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // resolve() looks here first, so the refusal comes even for a key that was never sent, and it
    // comes each time.
    m_recusasResolve.insert(chave, qMakePair(classe, mensagem));
}

QStringList ManagerEdocSimulator::descartadas() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_descartadas;
}

QStringList ManagerEdocSimulator::lotes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lotes;
}

// Writes the fields that belong to an outcome into d. The protocol is derived from m_protocolo,
// which is only read here, so the caller has to raise it beforehand or two notes share a number.
// Fields that the outcome does not mention keep their earlier values.
void ManagerEdocSimulator::aplicaDesfecho(Documento &d, Desfecho desfecho) const
{
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    d.xmlNaConsulta = true;
    switch (desfecho) {
    case Desfecho::Autoriza:
    case Desfecho::AutorizaSemXml:
        d.situacao = QStringLiteral("AUTORIZADA");
        d.cstat = QStringLiteral("100");
        d.motivo = QStringLiteral("Autorizado o uso da NF-e");
        d.protocolo = QStringLiteral("1%1").arg(qint64(141260000000000LL + m_protocolo), 14, 10, QLatin1Char('0'));
        d.dtAutorizacao = agora;
        d.xml = QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"/></NFe><protNFe><infProt><nProt>%2</nProt></infProt></protNFe></nfeProc>")
                    .arg(d.chave, d.protocolo);
        // The one difference between the two authorised outcomes: while this is false campo()
        // leaves the XML column empty, though xml() still returns the document.
        d.xmlNaConsulta = desfecho == Desfecho::Autoriza;
        // Kept apart from situacao because a later attempt to send the same key changes situacao
        // to REJEITADA, and the authorisation has to survive that.
        d.autoridade = d.situacao;
        break;
    // autoridade is left alone: a rejection settles nothing, so the corrected note can be sent
    // again under the same key.
    case Desfecho::Rejeita:
        d.situacao = QStringLiteral("REJEITADA");
        d.cstat = QStringLiteral("225");
        d.motivo = QStringLiteral("Rejeição: Falha no Schema XML da NFe");
        break;
    // Both store the same fields. They differ in envia(), which answers a batch holding a StandBy
    // note with an exception.
    case Desfecho::Processando:
    case Desfecho::StandBy:
        d.situacao = QStringLiteral("RECEBIDA");
        d.cstat = QStringLiteral("105");
        d.motivo = QStringLiteral("Lote em processamento");
        break;
    case Desfecho::Denega:
        d.situacao = QStringLiteral("DENEGADA");
        d.cstat = QStringLiteral("302");
        d.motivo = QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário");
        d.protocolo = QStringLiteral("1%1").arg(qint64(141260000000000LL + m_protocolo), 14, 10, QLatin1Char('0'));
        d.autoridade = d.situacao;
        break;
    // The two contingency outcomes set no autoridade, and naAutoridade() does not count ENVIADA or
    // REGISTRADA as settled, so the note can still be sent the normal way later.
    case Desfecho::EPEC:
        d.situacao = QStringLiteral("ENVIADA");
        d.cstat = QStringLiteral("124");
        d.motivo = QStringLiteral("Evento EPEC Recebido pelo Sistema de Registro de Eventos");
        break;
    case Desfecho::FSDA:
        d.situacao = QStringLiteral("REGISTRADA");
        d.cstat = QStringLiteral("999");
        d.motivo = QStringLiteral("NF-e registrada em contingência FS-DA");
        break;
    case Desfecho::Cancelada:
        d.situacao = QStringLiteral("CANCELADA");
        d.cstat = QStringLiteral("101");
        d.motivo = QStringLiteral("Cancelamento homologado");
        d.dtCancelamento = agora;
        d.autoridade = d.situacao;
        break;
    }
}

// Tells how the authority has settled a document, or returns an empty string if it has not.
// autoridade goes first; the fallback to situacao covers a document that was stored through
// guardaDocumento() with only its situacao filled.
QString ManagerEdocSimulator::naAutoridade(const Documento &d)
{
    if (!d.autoridade.isEmpty())
        return d.autoridade;
    static const QStringList guardadas = {QStringLiteral("AUTORIZADA"), QStringLiteral("CANCELADA"), QStringLiteral("DENEGADA"), QStringLiteral("ENCERRADA")};
    return guardadas.contains(d.situacao) ? d.situacao : QString();
}

// Returns the message for the first item with missing values, or an empty string when the items
// pass. Only the presence of values is tested, not their amounts.
QString ManagerEdocSimulator::recusaItens(const QList<QMap<QString, QString>> &itens)
{
    // The values each situation's group requires in the authority's layout: ICMS by its CST,
    // PIS and COFINS by theirs (rate groups, quantity groups and the "other" groups, which take
    // either a base and rate or a quantity and a value per unit).
    auto falta = [](const QMap<QString, QString> &item, const QStringList &campos) {
        // Collects the names that are absent or blank, in the order given; a value of "0" counts
        // as present.
        QStringList ausentes;
        for (const QString &c : campos)
            if (item.value(c).trimmed().isEmpty())
                ausentes << c;
        return ausentes;
    };
    auto contribuicao = [&](const QMap<QString, QString> &item, const QString &cst, const QStringList &aliquota, const QStringList &quantidade,
                            const QString &valor) -> QStringList {
        // toInt() reads "01" as 1. An empty CST and the codes 4 to 9 ask for nothing.
        const int n = cst.toInt();
        if (cst.isEmpty() || (n >= 4 && n <= 9))
            return {};
        if (n == 1 || n == 2)
            return falta(item, aliquota + QStringList{valor});
        if (n == 3)
            return falta(item, quantidade + QStringList{valor});
        // The remaining codes accept either set of fields, so a gap counts only when both sets are
        // incomplete, and then the rate fields are the ones named. Example: a PIS CST of 49 with
        // VBC_Q07 and VPIS_Q09 but neither PPIS_Q08 nor quantity fields reports just PPIS_Q08.
        const QStringList porAliquota = falta(item, aliquota), porQuantidade = falta(item, quantidade);
        QStringList ausentes = falta(item, {valor});
        if (!porAliquota.isEmpty() && !porQuantidade.isEmpty())
            ausentes = porAliquota + ausentes;
        return ausentes;
    };
    for (int i = 0; i < itens.size(); ++i) {
        const QMap<QString, QString> &item = itens.at(i);
        const QStringList icmsProprio = {QStringLiteral("VBC_N15"), QStringLiteral("PICMS_N16"), QStringLiteral("VICMS_N17")};
        const QStringList icmsST = {QStringLiteral("VBCST_N21"), QStringLiteral("PICMSST_N22"), QStringLiteral("VICMSST_N23")};
        // Takes the last two characters, so "010" is read as CST "10".
        const QString cstIcms = item.value(QStringLiteral("CST_N12")).trimmed().right(2);
        // Stays empty for a CST that is not tested below, and the item then passes the ICMS check.
        // CST 00 asks for three fields, 10 for six and 70 for seven.
        QStringList exigidos;
        if (cstIcms == QLatin1String("00"))
            exigidos = icmsProprio;
        else if (cstIcms == QLatin1String("10"))
            exigidos = icmsProprio + icmsST;
        else if (cstIcms == QLatin1String("20"))
            exigidos = QStringList{QStringLiteral("PREDBC_N14")} + icmsProprio;
        else if (cstIcms == QLatin1String("30"))
            exigidos = icmsST;
        else if (cstIcms == QLatin1String("70"))
            exigidos = QStringList{QStringLiteral("PREDBC_N14")} + icmsProprio + icmsST;
        const struct {
            QString cst;
            QStringList ausentes;
        } grupos[] = {
            {QStringLiteral("CST_N12"), falta(item, exigidos)},
            {QStringLiteral("CST_Q06"), contribuicao(item, item.value(QStringLiteral("CST_Q06")).trimmed(), {QStringLiteral("VBC_Q07"), QStringLiteral("PPIS_Q08")},
                                                      {QStringLiteral("QBCPROD_Q10"), QStringLiteral("VALIQPROD_Q11")}, QStringLiteral("VPIS_Q09"))},
            {QStringLiteral("CST_S06"),
             contribuicao(item, item.value(QStringLiteral("CST_S06")).trimmed(), {QStringLiteral("VBC_S07"), QStringLiteral("PCOFINS_S08")},
                          {QStringLiteral("QBCPROD_S09"), QStringLiteral("VALIQPROD_S10")}, QStringLiteral("VCOFINS_S11"))},
        };
        // Reports one group per item at most, in the order ICMS, PIS, COFINS. The item is named by
        // NITEM_H02 or, without that field, by its position counted from 1.
        for (const auto &g : grupos)
            if (!g.ausentes.isEmpty())
                return QStringLiteral("Rejeição: Falha no Schema XML da NFe: item %1 com %2=%3 sem %4")
                    .arg(item.value(QStringLiteral("NITEM_H02"), QString::number(i + 1)), g.cst, item.value(g.cst).trimmed(), g.ausentes.join(QStringLiteral(", ")));
    }
    return QString();
}

// Compares the note's totals with the sums over its items and returns the code and message of the
// first difference. An empty first element means they agree, which is what envia() tests.
QPair<QString, QString> ManagerEdocSimulator::recusaTotais(const QMap<QString, QString> &nota, const QList<QMap<QString, QString>> &itens)
{
    // In cents, as the authority compares them.
    auto centavos = [](const QMap<QString, QString> &campos, const char *nome) {
        // Rounding to whole cents makes the sums exact: "19,99" becomes 1999 even though 19.99 has
        // no exact double. A comma is taken as the decimal point, and a blank or unreadable value
        // counts as 0.
        return qRound64(campos.value(QString::fromLatin1(nome)).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
    };
    qint64 produtos = 0, frete = 0, seguro = 0, desconto = 0;
    for (const QMap<QString, QString> &item : itens) {
        // An item outside the total (indTot 0) leaves vProd alone.
        if (item.value(QStringLiteral("INDTOT_I17B")).trimmed() != QLatin1String("0"))
            produtos += centavos(item, "VPROD_I11");
        frete += centavos(item, "VFRETE_I15");
        seguro += centavos(item, "VSEG_I16");
        desconto += centavos(item, "VDESC_I17");
    }
    // A total that the note leaves out counts as 0, so it passes only when the items add up to 0
    // as well. The same goes for freight, insurance and discount.
    if (centavos(nota, "VPROD_W07") != produtos)
        return {QStringLiteral("564"), QStringLiteral("Rejeição: Total do Produto / Serviço difere do somatório dos itens")};
    if (centavos(nota, "VFRETE_W08") != frete)
        return {QStringLiteral("535"), QStringLiteral("Rejeição: Total do Frete difere do somatório dos itens")};
    if (centavos(nota, "VSEG_W09") != seguro)
        return {QStringLiteral("536"), QStringLiteral("Rejeição: Total do Seguro difere do somatório dos itens")};
    if (centavos(nota, "VDESC_W10") != desconto)
        return {QStringLiteral("537"), QStringLiteral("Rejeição: Total do Desconto difere do somatório dos itens")};
    // Example: products of 100.00, a discount of 10.00 and freight of 5.00 give 10000 - 1000 + 500
    // = 9500 cents, so VNF_W16 has to be 95.00.
    const qint64 total = centavos(nota, "VPROD_W07") - centavos(nota, "VDESC_W10") - centavos(nota, "VICMSDESON_W04A") + centavos(nota, "VST_W06") +
                         centavos(nota, "VFCPST_W06A") + centavos(nota, "VFRETE_W08") + centavos(nota, "VSEG_W09") + centavos(nota, "VOUTRO_W15") +
                         centavos(nota, "VII_W11") + centavos(nota, "VIPI_W12") + centavos(nota, "VIPIDEVOL_W12A") + centavos(nota, "VSERV_X12");
    // Unlike the totals above, this one is compared only when the note sends it.
    if (nota.contains(QStringLiteral("VNF_W16")) && centavos(nota, "VNF_W16") != total)
        return {QStringLiteral("610"), QStringLiteral("Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.")};
    return {};
}

// Looks for a settled document with another key but the same number, in all accounts and not only
// the sender's. Series and number are compared as numbers. The pointer leads into m_documentos, so
// it must be used before that map is changed; envia() copies what it needs ahead of its insert().
const ManagerEdocSimulator::Documento *ManagerEdocSimulator::mesmoNumero(const QString &chave) const
{
    // The key holds the issuer's CNPJ (7-20), the model (21-22), the series (23-25) and the number (26-34).
    for (const auto &conta : m_documentos)
        for (const Documento &d : conta)
            if (d.chave != chave && d.chave.mid(6, 14) == chave.mid(6, 14) && d.chave.mid(20, 2) == chave.mid(20, 2) &&
                d.chave.mid(22, 3).toInt() == chave.mid(22, 3).toInt() && d.chave.mid(25, 9).toLongLong() == chave.mid(25, 9).toLongLong() &&
                !naAutoridade(d).isEmpty())
                return &d;
    return nullptr;
}

// Takes a batch in two passes: the lines are first read into notes, then each note is judged and
// stored. An error in the reading pass stores no document. A rejected note is stored as rejected
// while the answer still says that the batch was received, so the client has to learn the result
// through consulta().
LocalServer::Response ManagerEdocSimulator::envia(const Chamada &c, const Conta &conta)
{
    QString arquivo;
    for (const QString &v : c.valores)
        if (v.startsWith(QLatin1String("arquivo="), Qt::CaseInsensitive))
            arquivo = v.mid(8);
    if (arquivo.isEmpty())
        return excecao(QStringLiteral("EspdManTX2Exception"), QStringLiteral("Campo arquivo não informado"));
    // The distribution request of the received documents: its one field in Base64.
    if (c.kind == QLatin1String("nfe") && QString::fromUtf8(QByteArray::fromBase64(arquivo.trimmed().toLatin1())).trimmed() == QLatin1String("Documento=dfe"))
        return distribui(conta);
    // Logged before the text is read, so lotes() also shows batches that are then refused for
    // their format. The distribution request has returned by now and is not logged.
    m_lotes << arquivo;
    const QStringList linhas = arquivo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    QString lote;
    bool tx2 = false;
    // Each note's fields (keys upper-cased), its lines and whether it ignores the mode.
    struct Nota {
        QMap<QString, QString> campos;
        QStringList linhas;
        bool ignorarModo = false;
        QMap<QString, QString> depois;  // value lines after the document's "SALVAR"
        QList<QMap<QString, QString>> itens;  // each item's own fields
    };
    QList<Nota> notas;
    // The stack decides where a line belongs: empty means between documents, one entry means the
    // note's own fields, and INCLUIRITEM on top means the last item.
    QStringList pilha;  // the open blocks
    auto erro = [this](const QString &texto) { return excecao(QStringLiteral("EspdManTX2Exception"), texto); };
    for (const QString &bruta : linhas) {
        const QString linha = bruta.trimmed();
        // Only the first "=" separates, so a value may contain more of them. Names are compared in
        // upper case, values keep their case.
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        const QString nome = (eq < 0 ? linha : linha.left(eq)).toUpper();
        const QString valor = eq < 0 ? QString() : linha.mid(eq + 1);
        // Between documents, NUMLOTE and FORMATO describe the batch, while IGNORARMODO and the
        // leftover name=value lines refer to the note that was closed last. A leftover line before
        // the first note is an error.
        if (pilha.isEmpty()) {
            if (nome == QLatin1String("NUMLOTE"))
                lote = valor.trimmed();
            else if (nome == QLatin1String("FORMATO"))
                tx2 = valor.trimmed().compare(QLatin1String("tx2"), Qt::CaseInsensitive) == 0;
            else if (nome == QLatin1String("IGNORARMODO") && !notas.isEmpty())
                notas.last().ignorarModo = valor.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            else if (nome == QLatin1String("INCLUIR")) {
                pilha << nome;
                notas << Nota{};
            } else if (eq > 0 && !notas.isEmpty())
                // A coupon of layout 3.10 writes its change after "SALVAR".
                notas.last().depois.insert(nome, valor);
            else
                return erro(QStringLiteral("Linha fora de um documento: %1").arg(linha));
            continue;
        }
        // The note's text is gathered for Documento::tx2. INCLUIR never gets in, and SALVAR is
        // taken out again when the block closes, so tx2 holds just what stands between them.
        notas.last().linhas << linha;
        if (nome == QLatin1String("INCLUIR"))
            return erro(QStringLiteral("INCLUIR dentro de outro documento"));
        if (nome == QLatin1String("INCLUIRITEM") || nome == QLatin1String("INCLUIRCOBRANCA")) {
            pilha << nome;
            if (nome == QLatin1String("INCLUIRITEM"))
                notas.last().itens << QMap<QString, QString>();
        } else if (nome == QLatin1String("INCLUIRPARTE")) {
            // The part's name goes onto the stack with it, so SALVARPARTE has to name the same
            // part, in whatever case.
            pilha << QStringLiteral("PARTE=") + valor.trimmed().toUpper();
        } else if (nome == QLatin1String("SALVARITEM") || nome == QLatin1String("SALVARCOBRANCA") || nome == QLatin1String("SALVAR")) {
            // Replaces "SALVAR" by "INCLUIR", so SALVARITEM has to find INCLUIRITEM on top and a
            // plain SALVAR has to find INCLUIR. The stack cannot be empty here, because that case
            // left through the continue above.
            const QString abre = QStringLiteral("INCLUIR") + nome.mid(6);
            if (pilha.last() != abre)
                return erro(QStringLiteral("%1 sem %2").arg(nome, abre));
            pilha.removeLast();
            if (nome == QLatin1String("SALVAR"))
                notas.last().linhas.removeLast();
        } else if (nome == QLatin1String("SALVARPARTE")) {
            if (pilha.last() != QStringLiteral("PARTE=") + valor.trimmed().toUpper())
                return erro(QStringLiteral("SALVARPARTE=%1 sem INCLUIRPARTE=%1").arg(valor.trimmed()));
            pilha.removeLast();
        } else if (eq > 0 && pilha.size() == 1) {
            // Of two lines with the same name the last one wins. Fields inside a part or a billing
            // block match neither this branch nor the next: they stay in linhas but are not
            // checked.
            notas.last().campos.insert(nome, valor);
        } else if (eq > 0 && pilha.last() == QLatin1String("INCLUIRITEM")) {
            notas.last().itens.last().insert(nome, valor);
        }
    }
    if (!pilha.isEmpty())
        return erro(QStringLiteral("%1 sem fechamento").arg(pilha.last()));
    if (lote.isEmpty() || !tx2 || notas.isEmpty())
        return erro(QStringLiteral("Lote sem NumLote, Formato=tx2 ou documentos"));
    // A reference into m_documentos, created on the account's first batch, so the inserts below
    // change the stored state directly and mesmoNumero() sees the earlier notes of the same batch.
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    // The coupon kinds name the key after "NFCE" or "NFE".
    const bool nfce = c.kind == QLatin1String("nfce");
    // A kind other than nfce is sent under the mode of nfe.
    const QString modo = m_modos.value(nfce ? QStringLiteral("nfce") : QStringLiteral("nfe"));
    bool standBy = false;
    // The refusals are tried in a fixed order and the first that applies stores the note and moves
    // on to the next one. A refused note does not stop the batch.
    for (const Nota &n : notas) {
        const QString id = n.campos.value(QStringLiteral("ID_A03"));
        const QString chave = chaveDoId(id, nfce ? QLatin1String("NFCE") : QLatin1String("NFe"));
        if (chave.isEmpty())
            return erro(QStringLiteral("Chave de acesso inválida: %1").arg(id));
        Documento d;
        d.chave = chave;
        d.lote = lote;
        d.numero = n.campos.value(QStringLiteral("NNF_B08"));
        d.serie = n.campos.value(QStringLiteral("SERIE_B07"));
        d.tx2 = n.linhas.join(QStringLiteral("\r\n"));
        // Raised for each note, before aplicaDesfecho() builds a protocol from it.
        ++m_protocolo;
        // The authority refuses by what it holds: a key it has already settled keeps that
        // settlement (a later resolve finds it), a voided number and unsound items are rejected.
        const auto anterior = docs.constFind(chave);
        const QString autoridade = anterior == docs.constEnd() ? QString() : naAutoridade(*anterior);
        if (!autoridade.isEmpty()) {
            // Starts from the stored document and not from d, so the protocol, the dates and the
            // XML of the settlement are kept and only the result of this attempt is laid over
            // them. autoridade is written out because situacao is about to become REJEITADA, from
            // which naAutoridade() could no longer derive it.
            Documento tentativa = *anterior;
            tentativa.autoridade = autoridade;
            tentativa.lote = lote;
            tentativa.situacao = QStringLiteral("REJEITADA");
            // consulta() holds the XML back while the attempt stands as rejected; resolve() sets
            // this to true again.
            tentativa.xmlNaConsulta = false;
            const bool denegada = autoridade == QLatin1String("DENEGADA");
            // A denied key answers 205, one that is authorised, cancelled or closed answers 204.
            // The message names the batch stored with the document before this attempt.
            tentativa.cstat = denegada ? QStringLiteral("205") : QStringLiteral("204");
            tentativa.motivo = (denegada ? QStringLiteral("Rejeição: NF-e está denegada na base de dados da SEFAZ [nRec:%1]")
                                         : QStringLiteral("Rejeição: Duplicidade de NF-e [nRec:%1]"))
                                   .arg(anterior->lote);
            docs.insert(chave, tentativa);
            continue;
        }
        if (numeroInutilizado(conta, nfce ? QStringLiteral("nfce") : QStringLiteral("nfe"), d.serie, d.numero)) {
            // Fills in the general rejection first; the code and the reason set after it replace
            // the general ones, so the order matters. The other refusals below work the same way.
            aplicaDesfecho(d, Desfecho::Rejeita);
            d.cstat = QStringLiteral("206");
            d.motivo = QStringLiteral("Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ");
            docs.insert(chave, d);
            continue;
        }
        // One number is one note: another key with the issuer, model, series and number of a note
        // the authority holds is a duplicate.
        if (const Documento *outro = mesmoNumero(chave)) {
            aplicaDesfecho(d, Desfecho::Rejeita);
            d.cstat = QStringLiteral("539");
            d.motivo = QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:%1][nRec:%2]").arg(outro->chave, outro->lote);
            docs.insert(chave, d);
            continue;
        }
        const QString recusa = recusaItens(n.itens);
        if (!recusa.isEmpty()) {
            aplicaDesfecho(d, Desfecho::Rejeita);
            // Only the reason is replaced, so the code stays the 225 that aplicaDesfecho() has
            // set.
            d.motivo = recusa;
            docs.insert(chave, d);
            continue;
        }
        const QPair<QString, QString> totais = recusaTotais(n.campos, n.itens);
        if (!totais.first.isEmpty()) {
            aplicaDesfecho(d, Desfecho::Rejeita);
            d.cstat = totais.first;
            d.motivo = totais.second;
            docs.insert(chave, d);
            continue;
        }
        // A scripted outcome goes before the mode: FSDA applies only to a note without a script
        // that does not ignore the mode. With neither, the note is authorised.
        Desfecho f = m_desfechos.value(chave, Desfecho::Autoriza);
        // A note sent alone ignoring the mode goes the normal way.
        if (f == Desfecho::EPEC && n.ignorarModo)
            f = Desfecho::Autoriza;
        else if (!n.ignorarModo && modo == QLatin1String("FSDA") && !m_desfechos.contains(chave))
            f = Desfecho::FSDA;
        aplicaDesfecho(d, f);
        // Remembered and not answered at once, so the rest of the batch is still judged and stored
        // before the exception goes out.
        standBy = standBy || f == Desfecho::StandBy;
        docs.insert(chave, d);
    }
    if (standBy)
        return excecao(QStringLiteral("EspdManNFCeStandByException"), QStringLiteral("O ManagerEdoc está em modo StandBy; o lote %1 será transmitido depois").arg(lote));
    return texto(QStringLiteral("Lote %1 recebido").arg(lote));
}

// Asks the authority again about a stored document. A scripted refusal is tried first, then the
// settlement already held, then the scripted outcome or, without one, an authorisation. "OK" says
// only that the question was answered; the outcome, which may be a rejection, is in the document.
LocalServer::Response ManagerEdocSimulator::resolve(const Chamada &c, const Conta &conta)
{
    QString chave;
    for (const QString &v : c.valores)
        if (v.startsWith(QLatin1String("chaveNota="), Qt::CaseInsensitive))
            chave = v.mid(10).trimmed();
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    if (m_recusasResolve.contains(chave))
        return excecao(m_recusasResolve.value(chave).first, m_recusasResolve.value(chave).second);
    if (!docs.contains(chave))
        return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento %1 não encontrado").arg(chave));
    Documento &d = docs[chave];
    // What the authority already holds of the key settles it, under its own protocol.
    const QString autoridade = naAutoridade(d);
    if (!autoridade.isEmpty() && !m_desfechosResolve.contains(chave)) {
        // Brings the settlement back over a refused repeat: a document at REJEITADA and 204 that
        // the authority holds as AUTORIZADA returns to AUTORIZADA and 100, with its first protocol
        // untouched and its XML visible in consulta() again. A document held as ENCERRADA gets
        // only its situacao back.
        d.situacao = autoridade;
        d.xmlNaConsulta = true;
        if (autoridade == QLatin1String("AUTORIZADA")) {
            d.cstat = QStringLiteral("100");
            d.motivo = QStringLiteral("Autorizado o uso da NF-e");
        } else if (autoridade == QLatin1String("CANCELADA")) {
            d.cstat = QStringLiteral("101");
            d.motivo = QStringLiteral("Cancelamento homologado");
        } else if (autoridade == QLatin1String("DENEGADA")) {
            d.cstat = QStringLiteral("302");
            d.motivo = QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário");
        }
        return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("Documento resolvido"));
    }
    // Needed before aplicaDesfecho(), which takes the new protocol from it.
    ++m_protocolo;
    aplicaDesfecho(d, m_desfechosResolve.value(chave, Desfecho::Autoriza));
    return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("Documento resolvido"));
}

LocalServer::Response ManagerEdocSimulator::descarta(const Chamada &c, const Conta &conta)
{
    QString chave;
    for (const QString &v : c.valores)
        if (v.startsWith(QLatin1String("chaveNota="), Qt::CaseInsensitive))
            chave = v.mid(10).trimmed();
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    if (!docs.contains(chave))
        return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento %1 não encontrado").arg(chave));
    // The document goes whatever its state, an authorised one included. After that neither the key
    // nor its number counts as held in this account, so envia() accepts the key again.
    docs.remove(chave);
    m_descartadas << chave;
    return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("Documento descartado"));
}

// The authority's answer to a CT-e cancellation, from what it holds of the CT-e: only an
// authorised one within 168 hours of its authorisation is cancelled; the 2.00 layout's own
// cancellation service answered 101 where the event of later layouts answers 135.
QPair<QString, QString> ManagerEdocSimulator::cancelamentoCTe(const Documento &d, const QDateTime &agora)
{
    const QString autoridade = naAutoridade(d);
    if (autoridade == QLatin1String("CANCELADA"))
        return {QStringLiteral("218"), QStringLiteral("Rejeição: CT-e já está cancelado na base de dados da SEFAZ")};
    if (autoridade == QLatin1String("DENEGADA"))
        return {QStringLiteral("205"), QStringLiteral("Rejeição: CT-e está denegado na base de dados da SEFAZ")};
    // Covers a CT-e that is still processing or was rejected: without a settlement the authority
    // does not know it.
    if (autoridade != QLatin1String("AUTORIZADA"))
        return {QStringLiteral("217"), QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ")};
    // The format is the one aplicaDesfecho() writes. A date that cannot be read in it skips the
    // time limit.
    const QDateTime autorizado = QDateTime::fromString(d.dtAutorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // 168 hours are 604800 seconds, and exactly that many still pass, since only more is refused.
    if (autorizado.isValid() && autorizado.secsTo(agora) > 168 * 3600)
        return {QStringLiteral("220"), QStringLiteral("Rejeição: CT-e autorizado há mais de 7 dias (168 horas)")};
    // The layout is recognised by this text in the stored XML, so a CT-e without XML is answered
    // like the later layouts. cancela() takes both 101 and 135 as success.
    if (d.xml.contains(QLatin1String("versao=\"2.00\"")))
        return {QStringLiteral("101"), QStringLiteral("Cancelamento de CT-e homologado")};
    return {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a CT-e")};
}

LocalServer::Response ManagerEdocSimulator::cancela(const Chamada &c, const Conta &conta)
{
    // The form's fields: "ChaveNota=...&Justificativa=..." (and "&fuso=..." for CT-e), then
    // "CNPJ" and "Grupo"; the NFS-e names its RPS instead of a key. The coupon's line comes
    // as stored, nothing encoded, and is read so: the body split at "&", each value as it stands.
    QStringList valores = c.valores;
    if (c.kind == QLatin1String("nfce"))
        valores = QString::fromUtf8(c.body).split(QLatin1Char('&'));
    // Names are lower-cased. A repeated name keeps its last value, unlike in pairs(), and a part
    // without "=" is dropped.
    QMap<QString, QString> campos;
    for (const QString &v : valores) {
        const int eq = int(v.indexOf(QLatin1Char('=')));
        if (eq > 0)
            campos.insert(v.left(eq).toLower(), v.mid(eq + 1));
    }
    // The form has to repeat the account of the login, and this holds for NFS-e too, which
    // branches off just after.
    if (campos.value(QStringLiteral("cnpj")) != conta.cnpj || campos.value(QStringLiteral("grupo")) != conta.grupo)
        return excecao(QStringLiteral("EspdManCancelException"), QStringLiteral("CNPJ ou grupo do cancelamento diferente da conexão"));
    if (c.kind == QLatin1String("nfse"))
        return cancelaNFSe(campos, conta);
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    const QString chave = campos.value(QStringLiteral("chavenota")).trimmed();
    // Measured after trimming, so spaces at the ends do not help to reach 15. It comes before the
    // lookup, so a short justification is reported even when the key is unknown.
    if (campos.value(QStringLiteral("justificativa")).trimmed().size() < 15) {
        return excecao(QStringLiteral("EspdManCancelException"), QStringLiteral("Justificativa deve ter no mínimo 15 caracteres"));
    }
    if (!docs.contains(chave))
        return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento %1 não encontrado").arg(chave));
    Documento &d = docs[chave];
    // Drawn before the outcome is known, so a refused attempt uses up a number as well. The
    // counter is padded to 14 digits: 42 gives "900000000000042".
    const QString protocolo = QStringLiteral("9%1").arg(++m_protocolo, 14, 10, QLatin1Char('0'));
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString cStat = QStringLiteral("135");
    QString mensagem = QStringLiteral("Evento registrado e vinculado a NF-e");
    bool cancela = true;
    if (c.kind == QLatin1String("cte")) {
        const auto r = cancelamentoCTe(d, QDateTime::currentDateTime());
        cStat = r.first;
        mensagem = r.second;
        // A CT-e that is refused leaves the document unchanged but goes on to the common answer at
        // the end, so its text still carries the number in front of the code.
        cancela = cStat == QLatin1String("101") || cStat == QLatin1String("135");
    } else {
        // Only a note the authority holds authorised takes the cancellation event.
        const QString autoridade = naAutoridade(d);
        if (autoridade == QLatin1String("CANCELADA"))
            cStat = QStringLiteral("573"), mensagem = QStringLiteral("Rejeição: Duplicidade de Evento");
        else if (autoridade == QLatin1String("DENEGADA"))
            cStat = QStringLiteral("580"), mensagem = QStringLiteral("Rejeição: O evento exige uma NF-e autorizada");
        else if (autoridade != QLatin1String("AUTORIZADA"))
            cStat = QStringLiteral("217"), mensagem = QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ");
        // A refused note answers with an empty first field: the text begins with the delimiter,
        // which keeps the code in second place, as in a successful answer.
        if (cStat != QLatin1String("135"))
            return texto(m_delimitador + cStat + m_delimitador + mensagem);
    }
    // situacao and autoridade change together. From then on a second cancellation answers 573, or
    // 218 for a CT-e, and sending the key again answers 204.
    if (cancela) {
        d.situacao = QStringLiteral("CANCELADA");
        d.autoridade = d.situacao;
        d.dtCancelamento = agora;
        d.protocoloCancelamento = protocolo;
        const QString raiz = c.kind == QLatin1String("cte") ? QStringLiteral("procEventoCTe") : QStringLiteral("procCancNFe");
        // The justification is the client's own text, so it is escaped before it goes into the
        // XML. The five values go in through a single arg() call, which leaves a "%1" typed in the
        // justification as it is.
        d.xmlCancelamento = QStringLiteral("<%1><chave>%2</chave><nProt>%3</nProt><xJust>%4</xJust><fuso>%5</fuso></%1>")
                                .arg(raiz, chave, protocolo, entidades(campos.value(QStringLiteral("justificativa"))), campos.value(QStringLiteral("fuso")));
    }
    return texto(protocolo + m_delimitador + cStat + m_delimitador + mensagem);
}
