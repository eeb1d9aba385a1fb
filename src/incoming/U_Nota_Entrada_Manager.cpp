/*
 * Connects the incoming-note screens to the eDoc Manager over HTTP and turns its answers, and XML
 * files, into text. A company's parameters are read from a query row, checked for gaps and handed
 * to TConexaoManagerEntrada::Prepara, which must run before any request because each one is built
 * from the values it stores. The service can report an error inside an ordinary answer, so the
 * text is searched for "EXCEPTION" as well as the status being checked. On the workspace's side,
 * montaCargaManual creates the query and button, PreparaConexaoManager connects for the selected
 * company and SpeedButton3Click sends one file.
 */
#include "incoming/U_Nota_Entrada_Manager.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "edoc/U_eDoc_Manager.h"
#include "incoming/LimitesXmlEntrada.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

QString SqlParametrosManagerEntrada(const QString &tag, const QString &condicaoEmpresa, bool hostMinusculo)
{
    // The three arguments are inserted as SQL text, not bound, so condicaoEmpresa may itself
    // contain bind names. The host keeps the alias XML_HOST in either form because the reader
    // looks it up by that name. The CNPJ comes from E.CGC and falls back to E.CNPJ when that is
    // Null. The left join keeps the row of a company whose state is not registered, with only the
    // time zone missing.
    return QStringLiteral("SELECT %1 %2 XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_USUARIO, P.XML_SENHA, P.EDOC_SERIE_SCAN,\n"
                          "       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, NOVRA.SO_NUMERO(NVL(E.CGC, E.CNPJ)) CNPJ,\n"
                          "       P.IDENTIFICACAO_AMBIENTE_NFE, UF.FUSO_HORARIO, E.UF\n"
                          "  FROM NOVRA_NFE.PARAMETROS P\n"
                          "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                          "  LEFT JOIN NOVRA_MAT.ESTADO UF ON UF.UF = E.UF\n"
                          " WHERE P.CODIGO_EMPRESA = %3")
        .arg(tag, hostMinusculo ? QStringLiteral("LOWER(P.XML_HOST)") : QStringLiteral("P.XML_HOST"), condicaoEmpresa);
}

ParametrosManagerEntrada LeParametrosManagerEntrada(TDataSet *q)
{
    ParametrosManagerEntrada p;
    // A closed or empty query yields blank parameters rather than an error;
    // ParametrosManagerAusentes then reports all six required ones.
    if (!q->Active() || q->IsEmpty())
        return p;
    auto valor = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString(); };
    p.host = valor("XML_HOST");
    p.porta = valor("XML_PORTA");
    p.grupo = valor("XML_GRUPO");
    p.usuario = valor("XML_USUARIO");
    p.senha = valor("XML_SENHA");
    p.delimitador = valor("EDOC_DELIMITADOR");
    p.cnpj = valor("CNPJ");
    p.ambiente = valor("IDENTIFICACAO_AMBIENTE_NFE");
    p.fusoHorario = valor("FUSO_HORARIO");
    p.uf = valor("UF");
    return p;
}

// Only the six values listed are required; CNPJ, environment, time zone and state may be blank
// without a message. A value of blanks counts as missing. With port and password blank, the result
// is the port message followed by the password message.
QStringList ParametrosManagerAusentes(const ParametrosManagerEntrada &p)
{
    const struct {
        const QString *valor;
        const char *mensagem;
    } parametros[] = {{&p.host, "Atenção! Host não configurado!"},          {&p.porta, "Atenção! Porta não configurada!"},
                      {&p.grupo, "Atenção! Grupo não configurado!"},        {&p.usuario, "Atenção! Usuario não configurado!"},
                      {&p.senha, "Atenção! Senha não configurada!"},        {&p.delimitador, "Atenção! Delimitador não configurado!"}};
    QStringList ausentes;
    for (const auto &x : parametros)
        if (x.valor->trimmed().isEmpty())
            ausentes << QString::fromUtf8(x.mensagem);
    return ausentes;
}

// Replaces the whole connection setup, so it can be called again when the company changes. It does
// not check for missing values; PreparaConexaoManager does that before calling it.
void TConexaoManagerEntrada::Prepara(const ParametrosManagerEntrada &p)
{
    const QString esquema = EsquemaManagerEdoc();
    ServerURL = EnderecoManagerEdoc(p.host, p.porta);
    // Answers are split by this text, so a blank setting falls back to "|".
    delimitador = p.delimitador.isEmpty() ? QStringLiteral("|") : p.delimitador;
    ambiente = p.ambiente;
    m_grupo = p.grupo;
    m_cnpj = p.cnpj;
    m_usuario = p.usuario;
    m_senha = p.senha;
    IdHTTP1.UserAgent = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");
    // The server's certificate is verified, using the authority file named in the edoc/ca_file
    // setting.
    IdHTTP1.VerifyPeer = true;
    IdHTTP1.CaFile = sys::setting(QStringLiteral("edoc/ca_file")).toString();
    // The password travels only as the Basic credential, over the scheme configured.
    IdHTTP1.AllowBasicOverHttp = esquema == QLatin1String("http");
}

net::HttpRequest TConexaoManagerEntrada::requisicao(const QString &caminho) const
{
    // A line break inside a header value would end that header and begin another, so the two
    // values sent as headers are checked before the request is built.
    for (const QString &v : {m_cnpj, m_grupo})
        if (v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
            throw Exception(QStringLiteral("Atenção! Os parâmetros do Manager eDoc não podem conter quebras de linha!"));
    net::HttpRequest r;
    r.url = ServerURL + caminho;
    r.headers = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("text/html, */*")},
                 {QByteArrayLiteral("encode"), QByteArrayLiteral("true")},
                 {QByteArrayLiteral("cnpj"), m_cnpj.toUtf8()},
                 {QByteArrayLiteral("grupo"), m_grupo.toUtf8()}};
    r.userName = m_usuario;
    r.password = m_senha;
    return r;
}

// The HTTP status is not checked: whatever text came back is returned, and the caller has to tell
// an error answer from an XML, as VerificaRetornoManager does.
QString TConexaoManagerEntrada::XmlPorChave(const QString &chave) const
{
    net::HttpRequest r = requisicao(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + CodificaURL(chave) + QStringLiteral("&encode=true&grupo=") +
                                    CodificaURL(m_grupo) + QStringLiteral("&cnpj=") + CodificaURL(m_cnpj));
    return EnviaManagerSemCongelar(IdHTTP1, r).decodedText();
}

QString TConexaoManagerEntrada::ImportaArquivo(const QString &texto) const
{
    net::HttpRequest r = requisicao(QStringLiteral("/ManagerAPIWeb/nfe/importa"));
    r.method = QStringLiteral("POST");
    r.contentType = QStringLiteral("*/*");
    // Encoding the whole text keeps the XML in one form field: a raw "&" would end the field, so
    // "a&b" travels as "a%26b".
    r.body = QByteArrayLiteral("arquivo=") + QUrl::toPercentEncoding(texto);
    const net::HttpResponse h = EnviaManagerSemCongelar(IdHTTP1, r);
    // Only the HTTP status is judged here. A refusal sent with a successful status is returned as
    // text for the caller to read.
    if (!h.ok())
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(h.status).arg(h.reason));
    return h.decodedText();
}

QString TConexaoManagerEntrada::EnderecoDanfe(const QString &chave) const
{
    const net::HttpResponse h =
        EnviaManagerSemCongelar(IdHTTP1, requisicao(QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + CodificaURL(chave) + QStringLiteral("&Url=1")));
    const QString texto = h.decodedText().trimmed();
    // An error answer names its reason; the caller shows it once.
    if (texto.toUpper().contains(QLatin1String("EXCEPTION")))
        throw Exception(QStringLiteral("Atenção! O Manager eDoc recusou a chave ") + chave + QStringLiteral(": ") + texto);
    if (!h.ok())
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(h.status).arg(h.reason));
    return texto;
}

QString TextoNotaNaoEncontradaManager()
{
    return QStringList{QStringLiteral("Nota Fiscal não encontrada! "),
                       QStringLiteral("Por favor, verifique estes passos:"),
                       QString(),
                       QStringLiteral("1) Integridade do XML ( Pode estar corrompido)."),
                       QStringLiteral("2) Está salvo em formato ANSI."),
                       QStringLiteral("Caso afirmativo siga os seguintes passos:"),
                       QStringLiteral("1) Descarte o XML enviado pelo fornecedor."),
                       QStringLiteral("2) Efetue o download do XML no site da receita federal utilizando a chave de acesso da nota e o Certificado Digital."),
                       QStringLiteral("3) Salve em formato ANSI."),
                       QStringLiteral("4) Importe novamente na pasta do edoc."),
                       QStringLiteral("5) Tente novamente.")}
        .join(QStringLiteral("\r\n"));
}

void VerificaRetornoManager(const QString &texto, const QString &delimitador)
{
    // Only the search uses the upper-case copy; the message raised keeps the answer's own letter
    // case.
    const QString maiusculo = texto.toUpper();
    if (!maiusculo.contains(QLatin1String("EXCEPTION")))
        return;
    if (maiusculo.contains(QLatin1String("ESPDMANNFEHANDLENOTFOUNDEXCEPTION"))) {
        const QString aviso = TextoNotaNaoEncontradaManager();
        MessageBox(aviso, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        throw Exception(aviso);
    }
    // The word and the exception's name go: what remains is the service's message.
    QString resto = texto;
    // With "|", "EXCEPTION|ENome|Falha" becomes "ENome|Falha" and then "Falha". With a single
    // delimiter, "EXCEPTION|Falha", the second pass finds nothing and "Falha" is kept. Without a
    // delimiter the whole answer is raised.
    for (int i = 0; i < 2 && !delimitador.isEmpty(); ++i) {
        const int p = int(resto.indexOf(delimitador));
        if (p >= 0)
            resto = resto.mid(p + delimitador.size());
    }
    throw Exception(resto);
}

QString MensagemRetornoManager(const QString &texto, const QString &delimitador)
{
    if (delimitador.isEmpty())
        return texto.trimmed();
    const QStringList campos = texto.split(delimitador, Qt::SkipEmptyParts);
    // Walks back from the end because trailing fields may hold only blanks: "OK|Feito| " gives
    // "Feito".
    for (auto c = campos.crbegin(); c != campos.crend(); ++c)
        if (!c->trimmed().isEmpty())
            return c->trimmed();
    return texto.trimmed();
}

QString TextoArquivoXml(const QByteArray &conteudo)
{
    // A byte-order mark takes precedence over whatever the declaration says.
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(conteudo)) {
        QStringDecoder d(*bom);  // the mark itself is dropped
        return d.decode(conteudo);
    }
    // Without a mark the XML declaration names the encoding; a file that declares UTF-8 but is
    // not (saved by hand in the ANSI code page) is still read as it was written.
    static const QRegularExpression declaracao(QStringLiteral(R"(^\s*<\?xml[^>]*\bencoding\s*=\s*["']([A-Za-z0-9._-]+)["'])"));
    // Latin-1 maps each byte to one character, so the declaration can be read before the encoding
    // is known. Only the first 200 bytes are searched.
    const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(conteudo.left(200)));
    if (m.hasMatch()) {
        QStringDecoder declarado(m.captured(1).toLatin1().constData());
        if (declarado.isValid()) {
            const QString texto = declarado.decode(conteudo);
            // Accented ANSI text is rarely valid UTF-8: "ção" in Windows-1252 starts with the
            // bytes E7 E3, which UTF-8 does not allow, so such a file falls through to the ANSI
            // decoder. An encoding name that Qt does not know falls through as well.
            if (!declarado.hasError())
                return texto;
        }
    }
    QStringDecoder ansi("windows-1252");
    // Windows-1252 is not among the encodings built into QStringDecoder; it depends on the
    // converters available to the Qt build.
    if (!ansi.isValid())
        throw Exception(QStringLiteral("Conversão de Windows-1252 indisponível."));
    return ansi.decode(conteudo);
}

// The workspace's side: its connection from the company chosen in the list, written to the log.
void TF_Nota_Entrada_Novo::PreparaConexaoManager()
{
    // Closed first so that opening it again runs the statement for the newly bound company.
    Q_ParametrosManager->Close();
    Q_ParametrosManager->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    Q_ParametrosManager->Open();
    const ParametrosManagerEntrada p = LeParametrosManagerEntrada(Q_ParametrosManager);
    const QStringList ausentes = ParametrosManagerAusentes(p);
    for (const QString &m : ausentes)
        EscreveResultado(m, Qt::red);
    // Kept on the workspace too, because SpeedButton3Click splits the answer with it.
    e_delimitador = p.delimitador.isEmpty() ? QStringLiteral("|") : p.delimitador;
    // One missing parameter is enough to stop here, before Prepara, so the connection keeps its
    // previous settings.
    if (!ausentes.isEmpty())
        throw Exception(QStringLiteral("Atenção! Host não configurado para CNPJ ") + p.cnpj);
    ConexaoManager.Prepara(p);
    EscreveResultado(QStringLiteral("Conectado no e-Doc (") + ConexaoManager.ServerURL + QStringLiteral("). CNPJ: ") + p.cnpj, Qt::black);
}

void TF_Nota_Entrada_Novo::SpeedButton3Click(QObject *)
{
    const QString caminho = OpenFileDialog(QStringLiteral("Abrir"), QStringLiteral("xml|*.xml"));
    if (caminho.isEmpty())
        return;
    redtResultado->Clear();
    // Runs before the file is read: if the company's connection is incomplete, the exception ends
    // the load here.
    PreparaConexaoManager();
    const QString texto = LeArquivoXmlEntrada(caminho);
    VerificaXmlEntrada(texto, false);
    EscreveResultado(QStringLiteral("Tentando importar arquivo XML para o eDoc..."), Qt::blue);
    QString resposta;
    // Only the sending is guarded. Errors from the parameters or from reading and checking the
    // file reach the caller with their own text, while any failure of the request becomes the
    // single log line below.
    try {
        resposta = ConexaoManager.ImportaArquivo(texto);
    } catch (const std::exception &) {
        EscreveResultado(QStringLiteral("Erro na comunicação com o Manager eDOC"), Qt::red);
        return;
    }
    EscreveResultado(MensagemRetornoManager(resposta, e_delimitador), QColor(0x80, 0x00, 0x80));
    // Searches the full answer and not the logged message, which has lost the status field:
    // "OK|Arquivo importado" is logged as "Arquivo importado". The match is case-sensitive.
    if (resposta.contains(QLatin1String("OK")))
        EscreveResultado(QStringLiteral("Atualize a pesquisa (F3), e importe Notas de Entrada."), Qt::blue);
}

void TF_Nota_Entrada_Novo::montaCargaManual()
{
    SpeedButton3 = new TSpeedButton(tsImportacaoXML, QStringLiteral("Carga manual de XML"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setToolTip(QStringLiteral("Fazer carga do XML manualmente"));
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    // PreparaConexaoManager needs this query to exist. The DECODE turns company 0 into the result
    // of GET_EMPRESA and leaves any other number as it is, so 5 stays 5. The bind name occurs
    // twice in the statement but is set once by name.
    Q_ParametrosManager = NovaQuery(this, QStringLiteral("Q_ParametrosManager"),
                                    SqlParametrosManagerEntrada(QStringLiteral("/*PRG #1753*/"),
                                                                QStringLiteral("DECODE(:CODIGO_EMPRESA, 0, NOVRA.PKG_NOVRA.GET_EMPRESA, :CODIGO_EMPRESA)"), true));
}
