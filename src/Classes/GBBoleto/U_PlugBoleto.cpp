/*
 * Registers collection titles with an outside slip service over HTTP, fetches the slips it prints,
 * and stores, prints or opens the PDFs. An operation turns dataset rows into JSON, builds a client
 * from the settings, and passes the replies through shared checks that throw on refusals or
 * malformed content. Registration writes the service's id on the title, and both PDF operations
 * look for that id, so it has to come first. Printing takes two steps: a request returns a
 * protocol, then the PDF is polled under that protocol until it is ready or the time-out passes.
 */
#include "Classes/GBBoleto/U_PlugBoleto.h"

#include "Classes/GBBoleto/UDeDadosParaJSON.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/U_Conexao.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "net/HttpClient.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>

Q_LOGGING_CATEGORY(lcPlugBoleto, "novra.plugboleto")

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kErro = QStringLiteral(".:: Erro ::.");
const QString kCaminhoLote = QStringLiteral("/api/v1/boletos/lote");
const QString kCaminhoBoletos = QStringLiteral("/api/v1/boletos");
const QString kCaminhoImpressao = QStringLiteral("/api/v1/boletos/impressao/lote");
// With the default wait of 30 seconds this allows at most about 120 polls, fewer when replies are
// slow.
const int kIntervaloConsultaMs = 250;

// A request the service answered with an error status.
class ERejeicaoPlugBoleto : public Exception {
public:
    // Keeps the status apart from the text. The reply is cut to 300 characters and substituted
    // last, so a percent sequence inside it is not taken for a placeholder.
    ERejeicaoPlugBoleto(int status, const QString &resposta)
        : Exception(QStringLiteral("O serviço de registro de boletos recusou a solicitação (HTTP %1): %2").arg(status).arg(resposta.left(300))),
          Status(status)
    {
    }
    int Status;
};

// A required key that is absent or blank throws an error naming it; an optional one comes back as
// an empty string. Values are trimmed.
QString configuracao(const char *chave, bool obrigatoria = true)
{
    const QVariant v = sys::setting(QStringLiteral("plugboleto/") + QLatin1String(chave));
    if (obrigatoria && (!v.isValid() || v.toString().trimmed().isEmpty()))
        throw Exception(QStringLiteral("Configuração do serviço de registro de boletos ausente: [plugboleto] %1").arg(QLatin1String(chave)));
    return v.toString().trimmed();
}

// The path constants begin with a slash, so trailing ones are stripped from the address; "host//"
// becomes "host".
QString semBarraFinal(QString endereco)
{
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    return endereco;
}

// One client per purpose, made for the call and freed with it.
struct TClientePlugBoleto {
    net::HttpClient http;
    net::HttpHeaders cabecalhos;
    // Registration, queries and print requests go to endereco; only the finished PDF is fetched
    // from enderecoImpressao.
    QString endereco, enderecoImpressao;
    int esperaPdfSegundos = 30;

    net::HttpResponse enviar(const QString &metodo, const QString &url, const QByteArray &corpo = QByteArray()) const
    {
        net::HttpRequest r;
        r.method = metodo;
        r.url = url;
        r.headers = cabecalhos;
        r.body = corpo;
        if (!corpo.isEmpty() || metodo == QLatin1String("POST"))
            r.contentType = QStringLiteral("application/json");
        return http.send(r);
    }
};

// Reads the settings at each call. A missing required one throws here, before a request leaves.
std::unique_ptr<TClientePlugBoleto> CriarHTTPPlugBoleto()
{
    auto c = std::make_unique<TClientePlugBoleto>();
    c->endereco = semBarraFinal(configuracao("endereco"));
    c->enderecoImpressao = semBarraFinal(configuracao("endereco_impressao"));
    c->http.CaFile = configuracao("ca_file", false);
    // The software-house token goes over plain http:// only where the installation allows it.
    c->http.AllowBasicOverHttp = BasicSemTlsPermitido(QStringLiteral("PlugBoleto"));
    bool ok = false;
    // A blank, non-numeric, zero or negative setting leaves the default of 30 seconds in place.
    const int espera = configuracao("espera_pdf", false).toInt(&ok);
    if (ok && espera > 0)
        c->esperaPdfSegundos = espera;
    // Basic authentication with an empty user and password: only the colon travels, as the
    // service expects; the secret is the software-house token header.
    c->cabecalhos = {{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + QByteArrayLiteral(":").toBase64()},
                     {QByteArrayLiteral("cnpj-sh"), configuracao("cnpj_sh").toUtf8()},
                     {QByteArrayLiteral("token-sh"), configuracao("token_sh").toUtf8()},
                     {QByteArrayLiteral("cnpj-cedente"), configuracao("cnpj_cedente").toUtf8()}};
    return c;
}

QString codifica(const QString &valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

// Each id is encoded by itself and the commas are added afterwards, so a comma inside an id would
// travel as %2C and not split the list.
QString listaIds(const QStringList &ids)
{
    QStringList codificados;
    for (const QString &id : ids)
        codificados << codifica(id);
    return codificados.join(QLatin1Char(','));
}

void registraFalha(const QString &texto) { qCWarning(lcPlugBoleto).noquote() << texto; }

void AdicionaLinhaLog(TRichEdit *log, const QString &texto, const QColor &cor)
{
    log->SetSelColor(cor);
    log->SetSelBold(cor != clr::clBlack);
    log->AddLine(texto);
    if (log->isVisible() && log->isEnabled())
        log->setFocus();
}

// An empty body is a parse error too, so callers get a valid document or an exception that names
// the HTTP status.
QJsonDocument respostaJSON(const net::HttpResponse &r)
{
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &e);
    if (e.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("Resposta inválida do serviço de registro de boletos (HTTP %1): %2").arg(r.status).arg(e.errorString()));
    return doc;
}

// Accepts an id sent as a string or as a number. Numbers are written without decimals or exponent,
// so 12345678 stays "12345678"; any other type, including a missing value, gives an empty string.
QString textoJSON(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    return QString();
}

// Separates two cases callers must tell apart: an empty array is a valid answer with no slips,
// while a reply without the array is an error.
QJsonArray dadosConsulta(const net::HttpResponse &r)
{
    if (!r.ok())
        throw ERejeicaoPlugBoleto(r.status, r.text());
    const QJsonValue dados = respostaJSON(r).object().value(QStringLiteral("_dados"));
    if (!dados.isArray())
        throw Exception(QStringLiteral("Resposta inválida do serviço de registro de boletos: a consulta não trouxe \"_dados\"."));
    return dados.toArray();
}

// Reads _dados.protocolo. A missing level turns into an empty object in Qt, so it ends in the same
// empty-protocol error, which carries the service's own message.
QString ProtocoloImpressao(const net::HttpResponse &r)
{
    if (!r.ok())
        throw ERejeicaoPlugBoleto(r.status, r.text());
    const QJsonObject o = respostaJSON(r).object();
    const QString protocolo = textoJSON(o.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("protocolo")));
    if (protocolo.isEmpty())
        throw Exception(QStringLiteral("O serviço de registro de boletos não devolveu o protocolo de impressão: %1")
                            .arg(o.value(QStringLiteral("_mensagem")).toString().left(300)));
    return protocolo;
}

// The batch PDF once the service has made it; asked again until the time-out.
QByteArray BaixarPDF(const TClientePlugBoleto &c, const QString &protocolo)
{
    QDeadlineTimer prazo(qint64(c.esperaPdfSegundos) * 1000);
    const QString url = c.enderecoImpressao + kCaminhoImpressao + QLatin1Char('/') + codifica(protocolo);
    for (;;) {
        const net::HttpResponse r = c.enviar(QStringLiteral("GET"), url);
        if (!r.ok())
            throw ERejeicaoPlugBoleto(r.status, r.text());
        // Readiness is judged by the PDF signature at the start of the body; any other successful
        // reply means not ready. The deadline is tested after this, so at least one request is
        // made and a PDF arriving late is still accepted.
        if (r.body.startsWith("%PDF"))
            return r.body;
        if (prazo.hasExpired())
            throw Exception(QStringLiteral("O PDF dos boletos (protocolo %1) não ficou pronto em %2 segundos.").arg(protocolo).arg(c.esperaPdfSegundos));
        QThread::msleep(kIntervaloConsultaMs);
    }
}

// Each request carries a single slip, so one entry in _sucesso settles it. An absent or empty list
// counts as an error, whatever else the reply holds.
QString SituacaoInclusao(const QJsonObject &resposta)
{
    const QJsonArray sucesso = resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("_sucesso")).toArray();
    return sucesso.isEmpty() ? QStringLiteral("ERRO") : QStringLiteral("SUCESSO");
}

// Indexing an empty QJsonArray gives an undefined value, so a reply without a success entry ends
// in an empty string instead of a crash.
QString IdIntegracaoInclusao(const QJsonObject &resposta)
{
    return textoJSON(resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("_sucesso")).toArray().at(0).toObject().value(
        QStringLiteral("idintegracao")));
}

// Takes the errors of the first failure entry as JSON text without braces, so {"campo":"inválido"}
// reads "campo":"inválido". Falls back to the first 500 bytes of the reply.
QString MensagemFalhaInclusao(const QJsonObject &resposta, const QByteArray &textoResposta)
{
    const QJsonValue erros = resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("_falha")).toArray().at(0).toObject().value(
        QStringLiteral("_erro")).toObject().value(QStringLiteral("erros"));
    // A reply without the failure's errors still says something: its own text.
    QString texto = erros.isUndefined() || erros.isNull() ? QString::fromUtf8(textoResposta.left(500)) : QString::fromUtf8(TextoJSON(erros));
    if (!erros.isUndefined() && !erros.isNull())
        texto.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return texto;
}


// Writes on the title the id that the PDF and print operations later look for. It opens and
// commits no transaction itself.
void GravarIntegracaoTitulo(const QString &id, const QString &tipoRemessa, int titulo)
{
    auto u = NovaConsulta({QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO, TIPO_REMESSA = :TIPO_REMESSA"),
                           QStringLiteral(" WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER")});
    u->ParamByName(QStringLiteral("ID_INTEGRACAO"))->SetAsString(id);
    u->ParamByName(QStringLiteral("TIPO_REMESSA"))->SetAsString(tipoRemessa);
    u->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsInteger(titulo);
    u->ExecSQL();
}

// Replaces every occurrence of a placeholder by the first column of a query on the title; the text
// stays as it was when the query fails.
QString substituiPorConsulta(const QString &texto, const QString &marca, const QString &sql, double titulo, int coluna = 0)
{
    if (!texto.contains(marca))
        return texto;
    try {
        auto q = NovaConsulta(sql);
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(titulo);
        q->Open();
        // A query without rows removes the placeholder, whereas a failing query leaves it standing
        // in the text.
        return QString(texto).replace(marca, q->IsEmpty() ? QString() : q->Fields(coluna)->AsString());
    } catch (const std::exception &) {
        return texto;
    }
}

QString SubstituirNumeroNota(const QString &texto, double titulo)
{
    return substituiPorConsulta(texto, QStringLiteral("<numero nota>"),
                                QStringLiteral("SELECT NVL(TO_CHAR(N.NOTA_SAIDA), '') FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                               "JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                               "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"),
                                titulo);
}

QString SubstituirNumeroPedido(const QString &texto, double titulo)
{
    return substituiPorConsulta(texto, QStringLiteral("<numero pedido>"),
                                QStringLiteral("SELECT P.NUMERO_PEDIDO FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                               "JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO "
                                               "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER /*PRG# 9070*/"),
                                titulo);
}

// The same query runs once per placeholder present, taking column 0 for the customer and column 1
// for the agent.
QString SubstituirCodigoClienteAgente(const QString &texto, double titulo)
{
    const QString sql = QStringLiteral("SELECT NVL(TO_CHAR(CODIGO_CLIENTE), ''), NVL(TO_CHAR(CODIGO_REPRESENTANTE), '') FROM NOVRA_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    return substituiPorConsulta(substituiPorConsulta(texto, QStringLiteral("<codigo cliente>"), sql, titulo, 0), QStringLiteral("<codigo agente>"),
                                sql, titulo, 1);
}

// FindField lets the column be absent, which then counts as 0, so the replacements below work with
// datasets that lack it.
double numero(TDataSet *d, const char *coluna)
{
    const TField *f = d->FindField(QString::fromLatin1(coluna));
    return f ? f->AsFloat() : 0;
}

QString SubstituirValorAbatimento(const QString &texto, TDataSet *d)
{
    const double v = numero(d, "DESCONTO_ABATIMENTO");
    return QString(texto).replace(QStringLiteral("<valor abatimento>"),
                                  v > 0 ? QStringLiteral(" Conceder Abatimento de R$") + FormatFloat(QStringLiteral(",0.00"), v)
                                              + QStringLiteral(" sobre o Valor do Título")
                                        : QString());
}

QString SubstituirValorMulta(const QString &texto, TDataSet *d)
{
    return QString(texto).replace(QStringLiteral("<valor_multa>"), FormatFloat(QStringLiteral("####0.00"), numero(d, "VALOR_MULTA")));
}

// With 5 days the placeholder becomes "Sujeito a Protesto após 5 dias do Vencimento"; with 0 it
// disappears.
QString SubstituirDiasProtesto(const QString &texto, TDataSet *d)
{
    const double dias = numero(d, "DIAS_PROTESTO");
    return QString(texto).replace(QStringLiteral("<dias protesto>"),
                                  dias > 0 ? QStringLiteral("Sujeito a Protesto após ") + sys::floatToStr(dias) + QStringLiteral(" dias do Vencimento")
                                           : QString());
}

// Up to eight instruction messages, one sentence each (up to and including its period).
QStringList mensagensInstrucao(QString texto)
{
    QStringList mensagens;
    if (texto.trimmed().isEmpty())
        return mensagens;
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    for (int n = 0; n < 8; ++n) {
        // Text after the last period is not sent: "A. B" yields only "A.".
        const int ponto = int(texto.indexOf(QLatin1Char('.')));
        if (ponto < 0)
            break;
        // The cut to 70 characters includes the period, so a sentence of 80 loses its last ten
        // characters.
        const QString mensagem = TFMXUtils::RemoveAcento(texto.left(ponto + 1).trimmed().left(70));
        texto.remove(0, ponto + 1);
        if (!mensagem.isEmpty())
            mensagens << mensagem;
    }
    return mensagens;
}

// Builds one JSON object per title in dataset order and leaves the cursor at the end; a caller
// that walks the titles again must call First. A null dataset gives an empty list.
QList<QByteArray> MontarObjetosBoletos(TDataSet *titulos, TQuery *observacao)
{
    QList<QByteArray> objetos;
    if (!titulos)
        return objetos;
    titulos->First();
    while (!titulos->Eof()) {
        TObjetoJSON o = MontaObjetoJSON(titulos, ListaCamposBoleto(), TCorpoJSON::Boleto);
        QString texto;
        if (observacao) {
            // Reopened for each title, so the text is read afresh after the cursor has moved. Its
            // parameters are not set here.
            observacao->Close();
            observacao->Open();
            texto = observacao->FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->AsString();
        }
        const double titulo = numero(titulos, "SEQUENCIAL_TITULO_RECEBER");
        // Placeholders are resolved before the text is split, so their values count towards the
        // sentence lengths and the limit of eight messages.
        texto = SubstituirNumeroNota(texto, titulo);
        texto = SubstituirNumeroPedido(texto, titulo);
        texto = SubstituirCodigoClienteAgente(texto, titulo);
        texto = SubstituirValorAbatimento(texto, titulos);
        texto = SubstituirValorMulta(texto, titulos);
        texto = SubstituirDiasProtesto(texto, titulos);
        const QStringList mensagens = mensagensInstrucao(texto);
        // Names run without gaps from TituloMensagem01 to at most TituloMensagem08.
        for (int i = 0; i < mensagens.size(); ++i)
            o.Adiciona(QStringLiteral("TituloMensagem%1").arg(i + 1, 2, 10, QLatin1Char('0')), mensagens.at(i));
        objetos << o.Texto();
        titulos->Next();
    }
    return objetos;
}

QString texto(TDataSet *d, const char *coluna)
{
    const TField *f = d->FindField(QString::fromLatin1(coluna));
    return f ? f->AsString() : QString();
}

bool BoletoNaoGravado(double titulo)
{
    auto q = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :PARAMETRO"));
    q->ParamByName(QStringLiteral("PARAMETRO"))->SetAsFloat(titulo);
    q->Open();
    return q->IsEmpty();
}

// Stores one slip PDF as a new row, by way of a temporary file. Failing to write the file throws
// and stops the caller, while a failed read or insert is logged, shown and swallowed, so the
// caller goes on to the next title. The folder is joined without a separator and must end in one.
void GravarBoletoGerado(const TDadosBoleto &dados, const QString &origem, const QString &justificativa)
{
    const QString caminho = DiretorioTemporario() + dados.nomeArquivo;
    // Declared before the file object, so it runs after that object is destroyed and closed; some
    // systems refuse to delete an open file.
    const auto apaga = qScopeGuard([&caminho] { QFile::remove(caminho); });
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(dados.arquivoBoleto) != dados.arquivoBoleto.size())
        throw Exception(QStringLiteral("Não foi possível gravar o boleto \"%1\": %2").arg(caminho, arquivo.errorString()));
    arquivo.close();
    QString origemTabela, justificativaTabela;
    // Only these two origins keep a code and the justification; for any other origin both columns
    // receive empty strings.
    if (origem == QLatin1String("FINANCEIRO"))
        origemTabela = QStringLiteral("M"), justificativaTabela = justificativa;
    else if (origem == QLatin1String("GESTAO_VENDAS"))
        origemTabela = QStringLiteral("A"), justificativaTabela = justificativa;
    try {
        QFile lido(caminho);
        if (!lido.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o boleto \"%1\": %2").arg(caminho, lido.errorString()));
        auto i = NovaConsulta({QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,"),
                               QStringLiteral("  BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)"),
                               QStringLiteral("VALUES (NOVRA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO,"),
                               QStringLiteral("  :BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR_BOLETO, :JUSTIFICATIVA)")});
        i->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(dados.sequencialTitulo);
        i->ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(dados.nomeArquivo);
        i->ParamByName(QStringLiteral("BOLETO_IMPRESSO"))->SetAsBlob(lido.readAll());
        i->ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origemTabela);
        i->ParamByName(QStringLiteral("VALOR_BOLETO"))->SetAsFloat(dados.valorBoleto);
        i->ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(justificativaTabela);
        i->ExecSQL();
    } catch (const std::exception &e) {
        registraFalha(QStringLiteral("Boleto do título %1 não gravado: %2").arg(TextoDoValor(dados.sequencialTitulo), QString::fromUtf8(e.what())));
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

// The print batch's refusal: the user is told, the log keeps the detail, the call ends.
[[noreturn]] void falhaImpressao(const QString &detalhe)
{
    registraFalha(detalhe);
    MessageBox(QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "), kAdvertencia, MB_OK | MB_ICONWARNING);
    throw EAbort();
}

}  // namespace

QString TipoRemessaConta(const QVariant &conta)
{
    auto q = NovaConsulta(QStringLiteral("SELECT TIPO_REMESSA FROM NOVRA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :SQ"));
    q->ParamByName(QStringLiteral("SQ"))->SetValue(conta);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// The whole id must match, so an empty one or one with a hyphen, dot or slash is refused.
bool IdIntegracaoValido(const QString &id)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9]+$"));
    return valido.match(id).hasMatch();
}

QByteArray MontarJSONBoletos(TDataSet *titulos, TQuery *observacaoBanco)
{
    return '[' + MontarObjetosBoletos(titulos, observacaoBanco).join(',') + ']';
}

// Everything except the id list comes from the row the dataset stands on, so the caller has to
// position it first.
QByteArray MontarJSONImpressao(TDataSet *boletos, const QStringList &ids)
{
    TObjetoJSON o = MontaObjetoJSON(boletos, ListaCamposImpressao(), TCorpoJSON::Impressao);
    // An id that reads as a number travels as a number, any other as a string.
    static const QRegularExpression numerico(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    QList<QByteArray> itens;
    for (QString id : ids) {
        id.remove(QLatin1Char('"'));
        itens << (numerico.match(id).hasMatch() ? id.toLatin1() : TextoJSON(id));
    }
    o.AdicionaTexto(QStringLiteral("Boletos"), '[' + itens.join(',') + ']');
    return o.Texto();
}

// Registers the titles one request at a time, so a refusal concerns one title and the loop goes
// on. Connection errors and unreadable replies are not caught here and end the run, after the ids
// of earlier titles have been written.
void IncluirBoletosPlugBoleto(QObject *, TDataSet *titulos, TQuery *observacaoBanco, TRichEdit *log)
{
    if (!titulos)
        return;
    TWaitCursor espera;
    const QList<QByteArray> objetos = MontarObjetosBoletos(titulos, observacaoBanco);
    if (objetos.isEmpty())
        return;
    const auto cliente = CriarHTTPPlugBoleto();
    QStringList erros, sucessos;
    // Each failure goes to the application log at once. With a log control its lines are collected
    // for the end; without one the user gets a message box immediately.
    auto registraErro = [&erros, log](const QStringList &linhas) {
        registraFalha(linhas.join(QLatin1Char(' ')));
        erros << linhas;
        if (!log)
            MessageBox(linhas.join(QLatin1Char('\n')), kAdvertencia, MB_OK | MB_ICONWARNING);
    };
    // Runs on every way out, so the outcomes collected so far reach the control even when an
    // exception ends the loop. Errors come first in red, then successes in green.
    const auto escreveLog = qScopeGuard([&] {
        if (!log)
            return;
        if (!erros.isEmpty())
            AdicionaLinhaLog(log, erros.join(QLatin1Char('\n')), clr::clRed);
        if (!sucessos.isEmpty())
            AdicionaLinhaLog(log, sucessos.join(QLatin1Char('\n')), QColor(0, 128, 0));
    });

    // The JSON pass left the cursor at the end. From here objects and rows advance in step, so
    // both passes must see the same rows in the same order.
    titulos->First();
    for (const QByteArray &objeto : objetos) {
        const QString nossoNumero = texto(titulos, "NUMERO_TITULO_BANCO");
        const net::HttpResponse r = cliente->enviar(QStringLiteral("POST"), cliente->endereco + kCaminhoLote, '[' + objeto + ']');
        // Status 200 only says the request was accepted; the body decides whether this slip was
        // registered.
        if (r.status == 200) {
            const QJsonObject resposta = respostaJSON(r).object();
            if (SituacaoInclusao(resposta) == QLatin1String("ERRO")) {
                registraErro({QStringLiteral("Ocorreu um erro:") + MensagemFalhaInclusao(resposta, r.body)});
            } else {
                const QString id = IdIntegracaoInclusao(resposta);
                sucessos << QStringLiteral("Boleto com título nosso número ") + nossoNumero + QStringLiteral(" foi incluído.");
                // Without this column the account is null and the remittance type is written as an
                // empty string.
                const TField *conta = titulos->FindField(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
                GravarIntegracaoTitulo(id, TipoRemessaConta(conta ? conta->Value() : QVariant()),
                                       int(numero(titulos, "SEQUENCIAL_TITULO_RECEBER")));
            }
        } else if (r.status == 400) {
            const QString aviso = QStringLiteral(" Boleto ") + nossoNumero
                                  + QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.");
            registraFalha(QStringLiteral("Registro do boleto %1 recusado (HTTP 400): %2").arg(nossoNumero, r.text().left(300)));
            if (log)
                erros << QStringLiteral("Boleto com o título nosso número ") + nossoNumero + QStringLiteral(" não foi incluído. ")
                      << QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. ");
            else
                ShowMessage(r.text());
            MessageBox(aviso, kAdvertencia, MB_OK | MB_ICONWARNING);
        } else if (r.status == 403) {
            registraFalha(QStringLiteral("Registro do boleto %1 recusado (HTTP 403): %2").arg(nossoNumero, r.text().left(300)));
            if (log)
                erros << QStringLiteral("Boleto com título nosso número ") + nossoNumero + QStringLiteral(" não foi incluído. ")
                      << QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
            else
                MessageBox(QStringLiteral(" Boleto ") + nossoNumero + QStringLiteral(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "),
                           kAdvertencia, MB_OK | MB_ICONWARNING);
        } else if (!r.ok()) {
            // Any other refusal (authorization, the service down) is said too, never dropped.
            registraErro({QStringLiteral("Boleto com título nosso número ") + nossoNumero + QStringLiteral(" não foi incluído. "),
                          QStringLiteral("O serviço de registro de boletos respondeu HTTP %1: %2").arg(r.status).arg(r.text().left(300))});
        }
        titulos->Next();
    }
}

void GerarNossoNumeroPlugBoleto(double titulo)
{
    auto b = NovaConsulta({QStringLiteral("begin"), QStringLiteral("  novra_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);"),
                           QStringLiteral("end;")});
    TDatabase *db = b->database();
    // Only a transaction opened here is committed: a caller's stays the caller's.
    const bool propria = !db->InTransaction();
    try {
        if (propria)
            db->StartTransaction();
        b->ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
        b->ExecSQL();
        if (propria)
            db->Commit();
    } catch (...) {
        // A failed StartTransaction leaves nothing to undo, hence the second test. The error is
        // passed on in either case.
        if (propria && db->InTransaction())
            db->Rollback();
        throw;
    }
}

// For each registered title: confirm the service knows the slip, request a print batch of one,
// wait for the PDF and store it if the screen calls for it. Titles without an id, or unknown to
// the service, are skipped; a refusal, a failed slip or a time-out ends the run, with earlier
// slips already handled.
void GravarPDFBoletosPlugBoleto(QObject *, TDataSet *boletos, const QString &origem, const QString &tela, const QString &justificativa)
{
    if (!boletos)
        return;
    TWaitCursor espera;
    const auto cliente = CriarHTTPPlugBoleto();
    boletos->First();
    while (!boletos->Eof()) {
        const TField *campoId = boletos->FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
        if (campoId->IsNull()) {
            boletos->Next();
            continue;
        }
        const QString id = campoId->AsString();
        const double titulo = numero(boletos, "SEQUENCIAL_TITULO_RECEBER");
        // The id names the stored file: nothing but letters and digits.
        if (!IdIntegracaoValido(id))
            throw Exception(QStringLiteral("O identificador de integração do boleto do título %1 não é válido (só letras e números são aceitos).")
                                .arg(TextoDoValor(titulo)));
        const QJsonArray dados = dadosConsulta(cliente->enviar(QStringLiteral("GET"), cliente->endereco + kCaminhoBoletos + QStringLiteral("?IdIntegracao=") + codifica(id)));
        if (dados.isEmpty()) {
            boletos->Next();
            continue;
        }
        const net::HttpResponse pedido = cliente->enviar(QStringLiteral("POST"), cliente->endereco + kCaminhoImpressao, MontarJSONImpressao(boletos, {id}));
        if (!pedido.ok())
            throw ERejeicaoPlugBoleto(pedido.status, pedido.text());
        // A failed slip can come with a successful status, so the body is searched for the word. A
        // second query fetches the reason.
        if (pedido.body.contains("FALHA")) {
            const QJsonArray falha = dadosConsulta(cliente->enviar(QStringLiteral("GET"), cliente->endereco + kCaminhoBoletos + QStringLiteral("?idIntegracao=") + codifica(id)));
            const QString motivo = falha.at(0).toObject().value(QStringLiteral("motivo")).toString();
            registraFalha(QStringLiteral("Boleto do título %1 em situação de falha: %2").arg(TextoDoValor(titulo), motivo));
            MessageBox(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."), kAdvertencia, MB_OK | MB_ICONWARNING);
            MessageBox(motivo, kErro, MB_OK | MB_ICONERROR);
            throw EAbort();
        }
        TDadosBoleto registro;
        registro.sequencialTitulo = titulo;
        registro.valorBoleto = numero(boletos, "VALOR");
        // Day, month and year come first, then the id already checked above, so the name holds no
        // path characters.
        registro.nomeArquivo = QStringLiteral("pb_%1_%2.pdf").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")), id);
        registro.arquivoBoleto = BaixarPDF(*cliente, ProtocoloImpressao(pedido));
        // From E-DOC a slip is stored only if the title has none yet; from TITULOS_RECEBER another
        // row is added each time. With any other value the PDF is fetched but not stored.
        if ((tela == QLatin1String("E-DOC") && BoletoNaoGravado(titulo)) || tela == QLatin1String("TITULOS_RECEBER"))
            GravarBoletoGerado(registro, origem, justificativa);
        boletos->Next();
    }
}

// Prints all registered titles as one PDF under a fixed file name, so each run replaces the
// previous file in that folder. A given folder must end in a separator, since the name is appended
// directly.
void ImprimirBoletosPlugBoleto(QObject *, TQuery *boletos, const QString &acao, TRichEdit *log, const QString &pasta)
{
    TWaitCursor espera;
    // Without a folder the user's temporary folder takes it: the program's own is not writable here.
    const QString arquivo = (!pasta.isEmpty() ? pasta : DiretorioTemporario()) + QStringLiteral("BRELVANAPlugBoleto.pdf");
    // Reopened to pick up ids written since the dataset was last read.
    boletos->Close();
    boletos->Open();
    QStringList ids;
    for (boletos->First(); !boletos->Eof(); boletos->Next()) {
        const TField *f = boletos->FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
        if (!f->IsNull())
            ids << f->AsString().remove(QLatin1Char('"'));
    }
    const auto cliente = CriarHTTPPlugBoleto();
    QByteArray pdf;
    // Refusals and bad replies become one general message and an EAbort; network errors and aborts
    // pass through unchanged. An exception thrown in a handler is not caught by its sibling
    // handlers, so that EAbort leaves the function. The handler for Exception has to stay last, as
    // ERejeicaoPlugBoleto derives from it.
    try {
        const QJsonArray dados = dadosConsulta(cliente->enviar(QStringLiteral("GET"), cliente->endereco + kCaminhoBoletos + QStringLiteral("?IdIntegracao=") + listaIds(ids)));
        if (log && dados.isEmpty())
            AdicionaLinhaLog(log, QStringLiteral("Não foi possível solicitar os Boletos"), clr::clRed);
        // The batch is built from the ids the service returned, so those it does not know are left
        // out.
        QStringList doServico;
        for (const QJsonValue &v : dados)
            doServico << textoJSON(v.toObject().value(QStringLiteral("idintegracao")));
        // The loop above ended past the last row; MontarJSONImpressao needs a current one, so the
        // print fields of the last title serve the whole batch.
        boletos->Last();
        const net::HttpResponse pedido = cliente->enviar(QStringLiteral("POST"), cliente->endereco + kCaminhoImpressao, MontarJSONImpressao(boletos, doServico));
        pdf = BaixarPDF(*cliente, ProtocoloImpressao(pedido));
    } catch (const ERejeicaoPlugBoleto &e) {
        falhaImpressao(QString::fromUtf8(e.what()));
    } catch (const net::ENetError &) {
        throw;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        falhaImpressao(QString::fromUtf8(e.what()));
    }
    QFile::remove(arquivo);
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(pdf) != pdf.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, saida.errorString()));
    // Closed first so that the whole PDF is on disk before another program reads it.
    saida.close();
    // The comparison is case-sensitive; with any other action the file is only written.
    if (acao == QLatin1String("Print"))
        ImprimeArquivo(arquivo);
    else if (acao == QLatin1String("Open"))
        AbreArquivo(arquivo);
}
