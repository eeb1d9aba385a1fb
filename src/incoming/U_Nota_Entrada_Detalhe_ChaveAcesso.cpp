// The incoming invoice's access key confirmed with the tax authority while a new supplier NF-e
// is typed: the maker's XML store is asked for the company's received documents carrying the
// key and, when none is there, the document manager synchronises the received documents once and
// the store is asked again. The verdict (ErroChaveAcessoSefaz) is what the saving rules read.
#include "db/DatabaseError.h"
#include "edoc/U_eDoc_Manager.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Manager.h"
#include "incoming/WS_MDE.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Only the text role changes: the label's own palette is copied, altered and set back, so its
// other colours stay.
void corDoRotulo(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The label shown for a moment cleared, the window painting meanwhile.
void esperaPintando(int ms)
{
    // User input is held back during the wait, so no click or key can start a second query, but
    // timers still fire. Callers therefore stop TimerSefaz first, or it could hide the label
    // midway.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

// The hourglass for the length of a call, also when it fails.
class CursorDeEspera {
public:
    // Qt stacks override cursors, so the nested call made when a query synchronises and queries
    // again pushes and pops its own entry, and the outer hourglass survives.
    CursorDeEspera()
    {
        if (QGuiApplication::instance())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorDeEspera()
    {
        if (QGuiApplication::instance())
            QGuiApplication::restoreOverrideCursor();
    }
};

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaPainelChaveAcesso()
{
    // The panel takes the label's cell beside the key edit and holds it with the buttons and images.
    auto *grade = static_cast<QGridLayout *>(pnTopoEsquerdo->layout());
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    // The position has to be read before removeWidget, because afterwards the layout no longer
    // knows the label and the panel could not take over its cell and spans.
    grade->getItemPosition(grade->indexOf(LblResultadoSefaz), &linha, &coluna, &linhas, &colunas);
    grade->removeWidget(LblResultadoSefaz);
    PnConsultaChaveAcesso = new TPanel(pnTopoEsquerdo);
    PnConsultaChaveAcesso->setObjectName(QStringLiteral("PnConsultaChaveAcesso"));
    auto *l = new QHBoxLayout(PnConsultaChaveAcesso);
    l->setContentsMargins(0, 0, 0, 0);
    SBConsultaSEFAZ = new TSpeedButton(PnConsultaChaveAcesso, QStringLiteral("Consultar situação da Nota na SEFAZ."));
    SBConsultaSEFAZ->setObjectName(QStringLiteral("SBConsultaSEFAZ"));
    SBSinconizaSEFAZ = new TSpeedButton(PnConsultaChaveAcesso, QStringLiteral("Sincronizar com SEFAZ."));
    SBSinconizaSEFAZ->setObjectName(QStringLiteral("SBSinconizaSEFAZ"));
    SBResultadoSefazOk = new TImage(PnConsultaChaveAcesso);
    SBResultadoSefazOk->setObjectName(QStringLiteral("SBResultadoSefazOk"));
    SBResultadoSefazOk->setText(QStringLiteral("✔"));
    SBResultadoSefazErro = new TImage(PnConsultaChaveAcesso);
    SBResultadoSefazErro->setObjectName(QStringLiteral("SBResultadoSefazErro"));
    SBResultadoSefazErro->setText(QStringLiteral("✖"));
    LblResultadoSefaz->setParent(PnConsultaChaveAcesso);
    for (QWidget *w : std::initializer_list<QWidget *>{SBConsultaSEFAZ, SBSinconizaSEFAZ, SBResultadoSefazOk, SBResultadoSefazErro, LblResultadoSefaz})
        l->addWidget(w);
    l->addStretch(1);
    grade->addWidget(PnConsultaChaveAcesso, linha, coluna, linhas, colunas);
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    PnConsultaChaveAcesso->hide();
    // As the screen has always wired them: the button reading "Consultar" asks for the
    // synchronisation, the one reading "Sincronizar" queries the XML store.
    SBConsultaSEFAZ->OnClick = [this](QObject *s) { SBConsultaSEFAZClick(s); };
    SBSinconizaSEFAZ->OnClick = [this](QObject *s) { SBSinconizaSEFAZClick(s); };
    Q_ParametrosEDoc = NovaQuery(this, QStringLiteral("Q_ParametrosEDoc"),
                                 SqlParametrosManagerEntrada(QStringLiteral("/*PRG #1754*/"), QStringLiteral("NOVRA.PKG_NOVRA.GET_EMPRESA"), false));
}

// Both buttons stay disabled until DBEdit_ChaveAcessoNFeExit sees a filled key on a note that was
// not imported.
void TF_Nota_Entrada_Detalhe_Novo::IniciaPainelChaveAcesso()
{
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    SBConsultaSEFAZ->setEnabled(false);
    SBSinconizaSEFAZ->setEnabled(false);
    ExibePainelChaveAcesso();
}

void TF_Nota_Entrada_Detalhe_Novo::ModeloAlteradoChaveAcesso()
{
    ExibePainelChaveAcesso();
    if (!PnConsultaChaveAcesso->isHidden()) {
        // Forgetting the last key makes the exit handler below take the current one as new, so a
        // key typed before the model changed is queried again.
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
}

// Queries a key once, when the field is left with a value different from the last one handled.
// Leaving the field again with the same key only refreshes the buttons and the panel.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(QObject *)
{
    TDataSet *n = MainTable;
    if (!n || !n->Active())
        return;
    const QString chave = n->FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString().trimmed();
    // With no key, or with an imported note, there is nothing to confirm, so the verdict returns
    // to "N", the value that means no objection.
    if (chave.isEmpty() || n->FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() != 0) {
        ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    SBSinconizaSEFAZ->setEnabled(true);
    SBConsultaSEFAZ->setEnabled(SBSinconizaSEFAZ->isEnabled());
    ExibePainelChaveAcesso();
    // isHidden tells whether the panel itself was hidden, whatever the state of its parents;
    // isVisible would also be false while the window is not yet on screen.
    if (!PnConsultaChaveAcesso->isHidden() && chave != v_ChaveAcessoNfe) {
        // Zero allows the query one automatic synchronisation for this key.
        SincronizaQuelvani = 0;
        ConsultaChaveAcessoSefaz();
    }
    // Reached only when the query did not throw. After a failed connection the old value remains,
    // so leaving the field again retries the same key.
    v_ChaveAcessoNfe = chave;
}

// Decides afresh whether the panel applies to the current record, and drops any message left in
// the label. The timer that clears the label runs only while the panel is shown.
void TF_Nota_Entrada_Detalhe_Novo::ExibePainelChaveAcesso()
{
    LblResultadoSefaz->hide();
    LblResultadoSefaz->clear();
    TimerSefaz->stop();
    TDataSet *n = MainTable;
    // The order of the tests matters: ConsultaChaveAcessoHabilitada uses MainTable without
    // checking it, so the null and Active tests must come first. For model 55 it also runs a
    // database query on each call.
    const bool exibe = n && n->Active() && ConsultaChaveAcessoHabilitada() && DBEdit_ChaveAcessoNFe->isEnabled() && auxT == 0 &&
                       n->FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 0;
    PnConsultaChaveAcesso->setVisible(exibe);
    if (exibe)
        TimerSefaz->start();
}

bool TF_Nota_Entrada_Detalhe_Novo::ConsultaChaveAcessoHabilitada()
{
    TDataSet *n = MainTable;
    if (n->FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString() != QLatin1String("55"))
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(P.CONSULTA_CHAVE_ACESSO_SEFAZ, 0) FROM NOVRA_MAT.NOTA_ENTRADA_PARAMETROS P\n"
                                         " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(n->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    q->Open();
    // A company without a parameter row counts as disabled, just like one whose value is null or
    // zero.
    return !q->IsEmpty() && q->Fields(0)->AsInteger() > 0;
}

void TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick(QObject *)
{
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    LblResultadoSefaz->clear();
    LblResultadoSefaz->hide();
    SincronizaDocumentosSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick(QObject *)
{
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    LblResultadoSefaz->clear();
    LblResultadoSefaz->hide();
    ConsultaChaveAcessoSefaz();
}

// Clears only the passing message. The ok and error images stay, so the result of the last query
// remains visible, and the colour goes back to black for the next text.
void TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer()
{
    if (LblResultadoSefaz->isHidden())
        return;
    LblResultadoSefaz->clear();
    LblResultadoSefaz->hide();
    corDoRotulo(LblResultadoSefaz, QColor(Qt::black));
}

// Loads address, cookie and delimiter for the synchronisation, and leaves Q_ParametrosEDoc open
// for ConsultaChaveAcessoSefaz, which reads group and CNPJ from it.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraConexaoManager()
{
    // Closing first forces a fresh read, so parameters changed while the screen is open take
    // effect on the next call.
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->Open();
    const ParametrosManagerEntrada p = LeParametrosManagerEntrada(Q_ParametrosEDoc);
    // Each missing parameter replaces the previous one in the label; a delimiter, the last one
    // tested, clears it (the error raised below still tells).
    const QStringList ausentes = ParametrosManagerAusentes(p);
    for (const QString &m : ausentes) {
        LblResultadoSefaz->show();
        corDoRotulo(LblResultadoSefaz, QColor(Qt::red));
        LblResultadoSefaz->setText(m);
    }
    if (!p.delimitador.trimmed().isEmpty())
        LblResultadoSefaz->clear();
    // Thrown before the members below are assigned, so an incomplete configuration never replaces
    // the connection data already held, and the caller stops before contacting the service.
    if (!ausentes.isEmpty())
        throw Exception(QStringLiteral("Atenção! Host não configurado para CNPJ ") + p.cnpj);
    // The installation's scheme (a host stored with its own keeps it), and the account in the
    // Cookie alone, its values as stored; plain http carries it only when the installation says so.
    ServerURL = EnderecoManagerEdoc(p.host, p.porta);
    m_cookieManager = CookieManagerEdoc(p.cnpj, p.grupo, p.usuario, p.senha);
    m_cookieEmHttp = EsquemaManagerEdoc() == QLatin1String("http");
    m_delimitadorManager = p.delimitador;
}

// Works in a bounded cycle with SincronizaDocumentosSefaz. For a new key the flag is 0: an empty
// answer starts a synchronisation, which sets it to 1 and calls back here; a second empty answer
// reports the failure and sets it to 0 again.
void TF_Nota_Entrada_Detalhe_Novo::ConsultaChaveAcessoSefaz()
{
    TimerSefaz->stop();
    // The destructor restarts the timer on each way out, including the early returns and
    // exceptions, so a message left in the label still gets cleared.
    struct Restaura {
        QTimer *timer;
        ~Restaura() { timer->start(); }
    } restaura{TimerSefaz};
    CursorDeEspera cursor;
    TDataSet *n = MainTable;
    const QString chave = n->FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString().trimmed();
    // Only a key of 44 digits reaches the service's condition; the record's own key check
    // reports any other.
    static const QRegularExpression chaveValida(QStringLiteral("^\\d{44}$"));
    if (!chaveValida.match(chave).hasMatch())
        return;
    ConfiguraConexaoManager();
    const ParametrosManagerEntrada p = LeParametrosManagerEntrada(Q_ParametrosEDoc);
    const std::shared_ptr<IZVK> servico = GetIZVK(false, QString());
    const QDateTime entrada = n->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime();
    const QDateTime emissao = n->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
    const bool ambas = !n->FieldByName(QStringLiteral("DATA_ENTRADA"))->IsNull() && !n->FieldByName(QStringLiteral("DATA_EMISSAO"))->IsNull();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // With both dates the search runs from issue to entry. If either is null it starts 15 days
    // before entry: entry 20/03 without an issue date gives 05/03 to 20/03.
    const QString inicio = ambas ? emissao.date().toString(formato) : entrada.date().addDays(-15).toString(formato);
    const QString fim = entrada.date().toString(formato);
    const NFeStructArray notas = servico->ConsultaNotasDestinadas(p.grupo, p.cnpj, inicio, fim, 50, QStringLiteral(" chave like '") + chave + QLatin1Char('\''));
    for (const NFeStruct &nota : notas) {
        if (nota.chave.trimmed() != chave)
            continue;
        // Any status but AUTORIZADA blocks the note, and the status text itself becomes the
        // verdict. If several rows carry the key, the last one decides.
        if (nota.situacao != QLatin1String("AUTORIZADA")) {
            LblResultadoSefaz->show();
            corDoRotulo(LblResultadoSefaz, QColor(Qt::red));
            LblResultadoSefaz->setText(QStringLiteral("Nota Cancelada na SEFAZ!"));
            SBResultadoSefazErro->show();
            SBResultadoSefazOk->hide();
            ErroChaveAcessoSefaz = nota.situacao;
            MessageBox(QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra ") + nota.situacao + QStringLiteral(" na SEFAZ! Por favor, verifique!"),
                       QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        } else {
            LblResultadoSefaz->hide();
            SBResultadoSefazOk->show();
            SBResultadoSefazErro->hide();
            ErroChaveAcessoSefaz = QStringLiteral("N");
        }
    }
    if (!notas.isEmpty())
        return;
    // Nonzero means a synchronisation was already tried, so the search ends here. Without this
    // test, a key that is never found would make the two methods call each other endlessly.
    if (SincronizaQuelvani != 0) {
        LblResultadoSefaz->show();
        corDoRotulo(LblResultadoSefaz, QColor(Qt::red));
        LblResultadoSefaz->setText(QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"));
        SBResultadoSefazErro->show();
        SBResultadoSefazOk->hide();
        MessageBox(QStringLiteral("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\rPor favor, informe a Data de "
                                  "Entrada e Emissão da nota, verifique clicando no botão\r\"Sincronizar com SEFAZ\" e repita a operação! "),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
        // Back to zero, so the next query for a missing key may synchronise again.
        SincronizaQuelvani = 0;
    } else {
        SincronizaDocumentosSefaz();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::SincronizaDocumentosSefaz()
{
    struct Restaura {
        QTimer *timer;
        ~Restaura() { timer->start(); }
    } restaura{TimerSefaz};
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    TimerSefaz->stop();
    LblResultadoSefaz->show();
    ConfiguraConexaoManager();
    // The refusal is set before the request goes out. An exception, a 656 or an unknown reply
    // therefore leaves the key unconfirmed, until a later query finds it authorised and writes
    // "N".
    ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
    corDoRotulo(LblResultadoSefaz, QColor(Qt::black));
    LblResultadoSefaz->setText(QStringLiteral("Enviando solicitação a Sefaz...(esse processo demora um pouco)"));
    // Paints at once, since the request follows in this same call and an ordinary repaint would
    // wait for the event loop.
    LblResultadoSefaz->repaint();

    net::HttpClient http;
    http.VerifyPeer = true;
    http.AllowBasicOverHttp = m_cookieEmHttp;
    net::HttpRequest r;
    r.method = QStringLiteral("POST");
    r.url = ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/envia");
    r.headers = {{QByteArrayLiteral("Cookie"), m_cookieManager}};
    r.contentType = QStringLiteral("application/x-www-form-urlencoded");
    // Base64 can contain +, / and =, which have their own meaning in a form body, hence the
    // percent-encoding. The 13 bytes here give a text ending in "==", sent as %3D%3D.
    r.body = QByteArrayLiteral("arquivo=") + QUrl::toPercentEncoding(QStringLiteral("Documento=dfe").toUtf8().toBase64());
    const net::HttpResponse h = EnviaManagerSemCongelar(http, r);
    // Set before the status is checked, so a failed reply also counts as the one attempt.
    SincronizaQuelvani = 1;
    // An error reply that mentions EXCEPTION goes on to the last branch, where its text is shown
    // in the label. Any other failure is raised with its status, such as "HTTP/1.1 503 Service
    // Unavailable".
    if (!h.ok() && !h.text().contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(h.status).arg(h.reason));
    const QString resposta = h.decodedText();
    const QString d = m_delimitadorManager;
    auto piscaERescreve = [this](const QColor &cor, const QString &texto) {
        LblResultadoSefaz->clear();
        LblResultadoSefaz->repaint();
        esperaPintando(300);
        corDoRotulo(LblResultadoSefaz, cor);
        LblResultadoSefaz->setText(texto);
    };
    // The code is searched together with the delimiter that ends it: with "|" the text sought is
    // "138|", which "1380|" does not contain. Both 138 and 137 query the store again, since new
    // documents may have arrived.
    if (resposta.contains(QStringLiteral("138") + d)) {
        piscaERescreve(QColor(Qt::red), QStringLiteral("Existem mais documentos, por favor repita a operação."));
        ConsultaChaveAcessoSefaz();
    } else if (resposta.contains(QStringLiteral("137") + d)) {
        piscaERescreve(QColor(Qt::blue), QStringLiteral("Sincronismo OK. Não existem mais documentos para sincronizar."));
        ConsultaChaveAcessoSefaz();
    } else if (resposta.contains(QStringLiteral("656") + d)) {
        // No new query here: the verdict stays "NÃO LOCALIZADA" and the flag stays 1, so pressing
        // the query button next will not send another synchronisation.
        corDoRotulo(LblResultadoSefaz, QColor(Qt::red));
        LblResultadoSefaz->setText(QStringLiteral("Consumo indevido, tente mais tarde."));
    } else {
        corDoRotulo(LblResultadoSefaz, QColor(Qt::red));
        QString texto = resposta;
        // The fixed prefix is cut so that only the message after it is shown. Other replies get
        // one field per line, "a|b" becoming two lines; an empty delimiter is skipped because it
        // would match at every position.
        if (texto.contains(QLatin1String("EXCEPTION")))
            texto.remove(QStringLiteral("EXCEPTION,EspdAPIWebAuthenticationException,"));
        else if (!d.isEmpty())
            texto.replace(d, QStringLiteral("\n"));
        LblResultadoSefaz->setText(texto);
        SBResultadoSefazErro->show();
        SBResultadoSefazOk->hide();
    }
}
