// The document-manager client of the workspace: the company's connection, requests, the
// exception test and the reading of answer lines.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Manager.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <future>

namespace {

// Cuts the next field off `resto`: up to the delimiter (dropped with it), or all that is left.
QString proximoCampo(QString &resto, const QString &d)
{
    // An empty delimiter counts as not found, so the whole rest becomes the field. indexOf("")
    // would answer 0, and the cut would then give empty fields for ever without shortening
    // `resto`.
    const int i = d.isEmpty() ? -1 : int(resto.indexOf(d));
    if (i < 0) {
        const QString campo = resto;
        resto.clear();
        return campo;
    }
    // With "|" the text "1|2||3" gives "1", "2", "" and "3" on successive calls. Once `resto` is
    // used up each further call gives an empty string, so fields missing at the end of a line read
    // as empty rather than fail.
    const QString campo = resto.left(i);
    resto = resto.mid(i + d.size());
    return campo;
}

// Either character alone counts, since a lone CR or LF is enough to break a header or a request
// line in two.
bool temQuebraDeLinha(const QString &s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); }

}  // namespace

// Errors end in a message box and are not passed on, so the caller gets no sign of them. The
// refusals come before definirConexaoManager assigns its first member, so the previous connection
// then stays in force.
void TF_eDoc::configurarManager(const QVariant &cnpj)
{
    try {
        TQuery *aba = queryAbaAtiva();
        // Without an open, filled query on the active tab the company is an invalid QVariant; the
        // test also keeps FieldByName away from a dataset with no current row.
        const QVariant empresa = aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant();
        // Closed first so that Open runs the query again for the new company instead of keeping
        // the rows of the last one.
        Q_Parametros->Close();
        Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(empresa);
        Q_Parametros->Open();
        auto valor = [this](const char *coluna) { return Q_Parametros->FieldByName(QString::fromLatin1(coluna))->AsString(); };
        const struct {
            const char *coluna;
            const char *mensagem;
        } obrigatorios[] = {{"EDOC_HOST", "Atenção! Host não configurado!"},         {"EDOC_PORTA", "Atenção! Porta não configurada!"},
                            {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},       {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
                            {"EDOC_SENHA", "Atenção! Senha não configurada!"},       {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
        // IsEmpty is asked before the field is read, so a company without a parameter row is
        // reported as a missing host, the first entry of the list. Only NULL counts as missing
        // here, while setarParametrosEDocNFCe also refuses blank text.
        for (const auto &o : obrigatorios)
            if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QString::fromLatin1(o.coluna))->IsNull())
                throw Exception(QString::fromUtf8(o.mensagem));
        // A CNPJ given by the caller wins; a null or invalid one falls back to the CNPJ of the
        // parameter row.
        const QString documento = cnpj.isNull() || !cnpj.isValid() ? valor("CNPJ") : cnpj.toString();
        definirConexaoManager(valor("EDOC_HOST"), QString::number(Q_Parametros->FieldByName(QStringLiteral("EDOC_PORTA"))->AsInteger()), documento,
                              valor("EDOC_GRUPO"), valor("EDOC_USUARIO"), valor("EDOC_SENHA"), valor("EDOC_DELIMITADOR"));
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r") + QString::fromUtf8(e.what()),
                   Caption(), MB_OK | MB_ICONERROR);
    }
}

// The scheme, the host and the account values are all checked before the first member changes.
// Keep that order: a refused set of values must not leave the new address paired with the old
// cookie.
void TF_eDoc::definirConexaoManager(const QString &host, const QString &porta, const QString &cnpj, const QString &grupo, const QString &usuario,
                                    const QString &senha, const QString &delimitador_)
{
    const QString esquema = EsquemaManagerEdoc();
    if (temQuebraDeLinha(host))
        throw Exception(QStringLiteral("Atenção! Os parâmetros do Manager eDoc não podem conter quebras de linha!"));
    const QByteArray cookie = CookieManagerEdoc(cnpj, grupo, usuario, senha);
    ServerURL = esquema + QStringLiteral("://") + host.trimmed() + QLatin1Char(':') + porta.trimmed();
    // The whole list is replaced, not appended to, so the cookie of the company configured before
    // cannot go out beside the new one.
    CustomHeaders = {{QByteArrayLiteral("Cookie"), cookie}};
    // Kept exactly as received, because validaException and lerRetornoManager cut the answers with
    // it; a changed delimiter affects every later reading.
    delimitador = delimitador_;
    IdHTTP1.VerifyPeer = true;
    IdHTTP1.CaFile = sys::setting(QStringLiteral("edoc/ca_file")).toString();
    // The account cookie goes where the account's Basic credential goes: over the scheme the
    // installation configured for the service (plain http is the service's own).
    IdHTTP1.AllowBasicOverHttp = esquema == QLatin1String("http");
}

// `caminho` is joined as it stands, so callers must encode the values inside it, as
// consultarDocumentoPorChave does with CodificaURL. A line break is refused because the path
// becomes part of the HTTP request line. "nfce/status" becomes ServerURL +
// "/ManagerAPIWeb/nfce/status".
QString TF_eDoc::servicoUrl(const QString &caminho) const
{
    if (temQuebraDeLinha(caminho))
        throw Exception(QStringLiteral("Atenção! Requisição ao Manager eDoc recusada: a consulta contém quebra de linha."));
    return ServerURL + QStringLiteral("/ManagerAPIWeb/") + caminho;
}

// Works on a copy of CustomHeaders, so the lines appended here do not pile up in the member from
// one request to the next.
net::HttpHeaders TF_eDoc::cabecalhos() const
{
    net::HttpHeaders h = CustomHeaders;
    h.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")});
    h.append({QByteArrayLiteral("Content-Language"), QByteArrayLiteral("pt-br")});
    h.append({QByteArrayLiteral("Content-Encoding"), QByteArrayLiteral("UFT-8")});
    return h;
}

// Turns an HTTP failure into an exception with the status and reason as its text. An error that
// the service reports inside a successful response passes through here and has to be found with
// validaException.
QString TF_eDoc::textoResposta(const net::HttpResponse &resposta) const
{
    if (!resposta.ok())
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(resposta.status).arg(resposta.reason));
    return resposta.decodedText();
}

QString EsquemaManagerEdoc()
{
    // The service speaks plain HTTP; an installation may ask for HTTPS (then the peer is verified).
    const QString esquema = sys::setting(QStringLiteral("edoc/esquema"), QStringLiteral("http")).toString().trimmed().toLower();
    // The setting was trimmed and lowered above, so " HTTPS " is accepted. Anything else stops
    // here, before an address can be built from it.
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        throw Exception(QStringLiteral("Atenção! Protocolo do Manager eDoc inválido: %1").arg(esquema));
    return esquema;
}

QString EnderecoManagerEdoc(const QString &host, const QString &porta)
{
    QString h = host.trimmed();
    QString esquema;
    if (h.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        esquema = h.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ? QStringLiteral("https") : QStringLiteral("http");
        if (h.contains(QLatin1String("://")))
            h = h.section(QStringLiteral("://"), 1);
    } else {
        esquema = EsquemaManagerEdoc();
    }
    return esquema + QStringLiteral("://") + h + QLatin1Char(':') + porta.trimmed();
}

// `separadores` is a set of single characters, not one string: with ";&" either of them is enough
// for true. An empty set still leaves the line-break test.
bool AlteraCamposManagerEdoc(const QString &valor, const QString &separadores)
{
    if (temQuebraDeLinha(valor))
        return true;
    for (const QChar c : separadores)
        if (valor.contains(c))
            return true;
    return false;
}

QByteArray CookieManagerEdoc(const QString &cnpj, const QString &grupo, const QString &usuario, const QString &senha)
{
    // The service reads the values as stored; one that would end the header or the cookie cannot
    // go at all.
    for (const QString &v : {cnpj, grupo, usuario, senha})
        if (AlteraCamposManagerEdoc(v, QStringLiteral(";")))
            throw Exception(QStringLiteral("Atenção! Os parâmetros do Manager eDoc não podem conter quebras de linha nem ponto e vírgula!"));
    // The values go in raw, with no percent-encoding, which is why the check above has to come
    // first. The result has the form "ManagerAPIWeb=cnpj=1&grupo=G&usuario=U&senha=S;" in UTF-8.
    return (QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") + grupo + QStringLiteral("&usuario=") + usuario +
            QStringLiteral("&senha=") + senha + QLatin1Char(';'))
        .toUtf8();
}

net::HttpResponse EnviaManagerSemCongelar(const net::HttpClient &cliente, const net::HttpRequest &requisicao)
{
    // The lambda holds copies, so the worker thread never touches the caller's client or request,
    // which events handled below could change. std::launch::async is required: a deferred task
    // would never report ready and the loop would not end.
    std::future<net::HttpResponse> f = std::async(std::launch::async, [cliente, requisicao] { return cliente.send(requisicao); });
    // One flag governs both the override and the restore, which keeps Qt's stack of override
    // cursors balanced.
    const bool comCursor = QGuiApplication::instance() != nullptr;
    if (comCursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Wakes about every 20 ms to handle events. User input is held back, but timers and other
    // events still run, so code of the form may be entered while a request is pending.
    while (f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (comCursor)
        QGuiApplication::restoreOverrideCursor();
    // get() rethrows whatever send() threw in the worker. The cursor is restored before it,
    // otherwise a failed request would leave the wait cursor on.
    return f.get();
}

// Returns the answer's text after the HTTP status test alone. Callers that need the service's own
// errors raised must pass the text to validaException. The connection must have been set through
// definirConexaoManager, or the URL has no host.
QString TF_eDoc::managerGet(const QString &caminho)
{
    net::HttpRequest r;
    r.url = servicoUrl(caminho);
    r.headers = cabecalhos();
    return textoResposta(EnviaManagerSemCongelar(IdHTTP1, r));
}

// Each entry of `campos` is a ready "name=value" pair, already encoded by the caller; only blanks
// and line ends around it are dropped. {" a=1 ", "b=2"} is sent as "a=1&b=2", and an empty list as
// an empty body.
QString TF_eDoc::managerPost(const QString &caminho, const QStringList &campos)
{
    net::HttpRequest r;
    r.method = QStringLiteral("POST");
    r.url = servicoUrl(caminho);
    r.headers = cabecalhos();
    QStringList linhas;
    for (const QString &c : campos)
        linhas << c.trimmed();
    r.body = linhas.join(QLatin1Char('&')).toUtf8();
    r.contentType = QStringLiteral("application/x-www-form-urlencoded");
    return textoResposta(EnviaManagerSemCongelar(IdHTTP1, r));
}

// With "|" as delimiter "EXCEPTION|EErro|texto" is an exception, while "1|chave|exception" is not.
// With an empty delimiter the whole answer is the first field, so the word then counts wherever it
// stands.
bool TF_eDoc::validaExceptionSemRetornarExcecao(const QString &retorno) const
{
    // Only the answer's first field marks an exception: a document text may hold the word.
    QString resto = retorno;
    return proximoCampo(resto, delimitador).toUpper().contains(QLatin1String("EXCEPTION"));
}

void TF_eDoc::validaException(const QString &retorno) const
{
    if (!validaExceptionSemRetornarExcecao(retorno))
        return;
    // An answer that cannot be cut into fields becomes the message as a whole, so its text is not
    // lost.
    if (delimitador.isEmpty() || !retorno.contains(delimitador))
        throw Exception(retorno);
    // Drops the marker, takes the second field and leaves the remainder uncut:
    // "EXCEPTION|EErro|Falha|x" raises "EErro Falha|x".
    QString resto = retorno;
    proximoCampo(resto, delimitador);
    const QString classe = proximoCampo(resto, delimitador);
    throw Exception(classe + QLatin1Char(' ') + resto);
}

// Runs one query per call on "Data_Base". A SELECT without a filter on DUAL yields exactly one
// row, so the first field can be read without an end-of-data test.
QString TF_eDoc::descricaoSituacaoNFe(const QString &situacao)
{
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT SUBSTR(NOVRA_NFE.DESCRICAO_SITUACAO(:situacao), 1, 100) DESCRICAO FROM DUAL"));
    q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacao);
    q.Open();
    return q.Fields(0)->AsString();
}

// Fields are read by position, in the order of the Campos list in consultarDocumentoPorChave, from
// nprotenvio to nprotcanc; change one and the other must follow. The active tab decides how the
// tail is read, so it has to match the document's kind. On an exception `retorno` may be half
// filled.
void TF_eDoc::lerRetornoManager(const QString &resposta, TRetornoManager &retorno, double id_documento)
{
    try {
        const QString d = delimitador;
        // Searched in the complete answer before any cutting, in capitals and with a blank on both
        // sides.
        const bool linhaEPEC = resposta.contains(QLatin1String(" EPEC "));
        QString resto = resposta;
        retorno.protocolo = proximoCampo(resto, d);
        retorno.chaveAcesso = proximoCampo(resto, d);
        const QString chave = retorno.chaveAcesso;
        retorno.digitoChaveAcesso = chave.isEmpty() ? QString() : chave.right(1);
        // Positions count from zero: in the 44-digit key the 21st and 22nd digits are the document
        // model and the 35th is the emission type. A key too short for the latter gives an empty
        // type, and EPEC then depends on the text mark alone.
        retorno.formaEmissao = chave.size() >= 35 ? chave.mid(34, 1) : QString();
        retorno.modeloDocumento = chave.mid(20, 2);
        retorno.EPEC = retorno.modeloDocumento == QLatin1String("55") && (linhaEPEC || retorno.formaEmissao == QLatin1String("4"));
        retorno.codigoRetorno = proximoCampo(resto, d);
        retorno.descricaoRetorno = proximoCampo(resto, d);
        retorno.situacao = proximoCampo(resto, d);
        retorno.eMailEnviado = proximoCampo(resto, d);
        retorno.destinatariosEmail = proximoCampo(resto, d);
        retorno.dataCancelamento = proximoCampo(resto, d);
        retorno.dataAutorizacao = proximoCampo(resto, d);
        retorno.numero_documento = proximoCampo(resto, d);
        retorno.serie_documento = proximoCampo(resto, d);
        retorno.protocoloCancelamento = proximoCampo(resto, d);
        // MDF-e answers end with two closing fields. For the other tabs the rest is the document's
        // XML, which is not split at the delimiter because its text may contain it.
        if (abaMDFeAtiva()) {
            retorno.dataEncerramento = proximoCampo(resto, d);
            retorno.protocoloEncerramento = proximoCampo(resto, d);
        } else if (!resto.trimmed().isEmpty()) {
            const QString fim = abaCTeAtiva() ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>");
            // The first nine characters of the rest are skipped, then everything behind the
            // closing tag is cut: "123456789<nfeProc>a</nfeProc>zz" leaves "<nfeProc>a</nfeProc>".
            // Without the closing tag the text is kept to its end.
            QString xml = resto.mid(9);
            const int i = int(xml.indexOf(fim));
            if (i >= 0)
                xml = xml.left(i + fim.size());
            retorno.xmlDestinatario = xml;
        }
        // Taken before the chain overwrites `situacao` with a one-letter code. A word that matches
        // no branch stays as the service sent it.
        const QString palavra = retorno.situacao.toUpper();
        const bool autorizadoOuEPEC = retorno.descricaoRetorno.toUpper().contains(QLatin1String("AUTORIZADO")) || retorno.EPEC;
        if (palavra == QLatin1String("ENCERRADA"))
            retorno.situacao = QStringLiteral("E");
        else if (palavra == QLatin1String("AUTORIZADA"))
            retorno.situacao = QStringLiteral("A");
        else if (palavra == QLatin1String("CANCELADA"))
            retorno.situacao = QStringLiteral("C");
        else if (palavra == QLatin1String("DENEGADA"))
            retorno.situacao = QStringLiteral("G");
        else if (palavra == QLatin1String("REJEITADA"))
            retorno.situacao = autorizadoOuEPEC ? QStringLiteral("P") : QStringLiteral("D");
        else if (palavra == QLatin1String("INUTILIZADA") && !autorizadoOuEPEC)
            retorno.situacao = QStringLiteral("D");
        const QString status = retorno.descricaoRetorno.toUpper();
        // Runs after the chain because it overrides it: a "REJEITADA" whose description contains
        // "Duplicidade" first becomes "D" and then "P".
        for (const char *t : {"INDEVIDO", "EXISTE CT-E JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE"})
            if (status.contains(QLatin1String(t))) {
                retorno.situacao = QStringLiteral("P");
                break;
            }
        // Must follow the last change of `situacao`, as the description is looked up from the
        // final code. An empty code costs no query, and the NFS-e tab shows the code itself.
        if (!retorno.situacao.isEmpty())
            retorno.descricaoSituacao = abaNFSeAtiva() ? retorno.situacao : descricaoSituacaoNFe(retorno.situacao);
        retorno.id_documento = id_documento;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") + QString::fromUtf8(e.what()));
    }
}

TRetornoManager TF_eDoc::consultarDocumentoPorChave(int id_documento, const QString &chave)
{
    if (abaCTeAtiva())
        return consultarCTe(chave, id_documento);
    if (abaMDFeAtiva())
        return consultarMDFe(chave, id_documento);
    const QString tipo = abaMDFeAtiva() ? QStringLiteral("mdfe") : abaCTeAtiva() ? QStringLiteral("cte") : QStringLiteral("nfe");
    const QString resposta =
        managerGet(tipo + QStringLiteral("/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
                                         "dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=") +
                   CodificaURL(chave));
    // Tested before the reading, since lerRetornoManager would take the parts of an error answer
    // for protocol, key and so on.
    validaException(resposta);
    TRetornoManager r;
    // Only the first line, up to CR LF, is the record; an answer without one is taken whole.
    lerRetornoManager(resposta.section(QStringLiteral("\r\n"), 0, 0), r, id_documento);
    return r;
}

void TF_eDoc::tratarRetornoManager(int id_documento, const QString &chave_acesso, bool consultarPorChave, const QString &modo,
                                   const QString &resposta, TRetornoManager &retorno)
{
    try {
        // `registro` is filled only when the mode asked for and the words of the answer agree; it
        // then decides the override at the end. The mode is compared in its exact case, the answer
        // in capitals.
        const QString texto = resposta.toUpper();
        QString registro;
        if (modo == QLatin1String("FS-DA")) {
            if (texto.contains(QLatin1String("REGISTRADA")) && texto.contains(QLatin1String("999")))
                registro = modo;
        } else if (modo == QLatin1String("CONTINGENCIA")) {
            if (texto.contains(QLatin1String("REGISTRADA")))
                registro = modo;
        } else if (modo == QLatin1String("DPEC")) {
            if (texto.contains(QLatin1String("DPEC")) && texto.contains(QLatin1String("124")) && texto.contains(QLatin1String("RECEBIDO")))
                registro = modo;
        } else if (modo == QLatin1String("EPEC")) {
            if (texto.contains(QLatin1String("EPEC")) && texto.contains(QLatin1String("124")) &&
                (texto.contains(QLatin1String("RECEBIDO")) || texto.contains(QLatin1String("ENVIAD"))))
                registro = modo;
        }
        // Read into a separate record, so a failing query or reading leaves the caller's `retorno`
        // untouched. The copy goes field by field: one that is not listed keeps the caller's
        // value, so a new field must be added here to arrive.
        TRetornoManager lido;
        if (consultarPorChave)
            lido = consultarDocumentoPorChave(id_documento, chave_acesso);
        else
            lerRetornoManager(resposta, lido, id_documento);
        retorno.id_documento = id_documento;
        retorno.protocolo = lido.protocolo;
        retorno.chaveAcesso = lido.chaveAcesso;
        retorno.digitoChaveAcesso = lido.digitoChaveAcesso;
        retorno.codigoRetorno = lido.codigoRetorno;
        retorno.descricaoRetorno = lido.descricaoRetorno;
        retorno.situacao = lido.situacao;
        retorno.descricaoSituacao = lido.descricaoSituacao;
        retorno.eMailEnviado = lido.eMailEnviado;
        retorno.destinatariosEmail = lido.destinatariosEmail;
        retorno.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        retorno.dataCancelamento = lido.dataCancelamento;
        retorno.dataAutorizacao = lido.dataAutorizacao;
        retorno.serie_documento = lido.serie_documento;
        retorno.numero_documento = lido.numero_documento;
        retorno.xmlDestinatario = lido.xmlDestinatario;
        retorno.dataEncerramento = lido.dataEncerramento;
        retorno.protocoloEncerramento = lido.protocoloEncerramento;
        retorno.EPEC = lido.EPEC;
        if (retorno.EPEC && retorno.codigoRetorno == QLatin1String("468"))
            retorno.descricaoRetorno += QStringLiteral("\nPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da NFe Novamente.");
        // Has to stay behind the copy, which would otherwise overwrite it. An accepted contingency
        // replaces the result read: with mode "EPEC" and an answer holding "EPEC", "124" and
        // "Recebido", the code becomes "124", the situation "P" and the description ends in
        // "EPEC".
        if (!registro.isEmpty()) {
            const bool fs = registro == QLatin1String("FS-DA") || registro == QLatin1String("CONTINGENCIA");
            retorno.codigoRetorno = fs ? QStringLiteral("999") : QStringLiteral("124");
            retorno.situacao = QStringLiteral("P");
            retorno.descricaoSituacao = QStringLiteral("Processamento");
            retorno.descricaoRetorno = registro == QLatin1String("CONTINGENCIA") ? QStringLiteral("MDFe emitido em Contingência")
                                                                                  : QStringLiteral("NFe emitida em Contingência ") + registro;
            retorno.descricaoFormaEmissao = registro;
        }
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + QString::fromUtf8(e.what()));
    }
}
