/*
 * Checks a typed series, number range and justification, asks the document-manager service over
 * HTTP to void the range, then stores and lists the result. The base class owns the edits, the
 * common checks, the request and the reply test, while a derived dialog supplies the row id, the
 * form fields and the list. A click runs inutiliza, which hands over to the virtual
 * EnviaInutilizacao; the NF-e/NFS-e dialog posts there, passes the reply through validaException
 * and only then inserts the row. The two halves share m_id: 0 means that no row has been started,
 * and limpaEdicao brings it back to 0.
 */
#include "edoc/U_Inutilizacao_eDoc.h"

#include "db/DatabaseError.h"
#include "edoc/U_eDoc_Manager.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Leaves the list query without SQL and the grid without columns: the derived constructor adds the
// columns and its atualizaGrid sets the SQL.
TF_InutilizacaoBase::TF_InutilizacaoBase(QWidget *owner) : TF_Single_Form5(owner)
{
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Inutilizar"), QStringLiteral("Inutiliza faixa de numeração"));
    // Taking the new button out of the list and prepending it puts it first, while the other
    // buttons keep their order.
    QList<QWidget *> ordem = ToolBar1->Controls();
    ordem.removeAll(B_Grava);
    ordem.prepend(B_Grava);
    ToolBar1->Reorder(ordem);
    B_Grava->OnClick = [this](QObject *s) { B_GravaClick(s); };
    auto *l = new QVBoxLayout(Panel_Client);
    auto *h = new QHBoxLayout;
    // This lambda may capture by reference because it runs only inside the constructor. The
    // OnChange handler made in it outlives the constructor and so captures only this.
    auto edit = [&](TEdit *&e, const char *nome, const QString &rotulo, int tamanho) {
        h->addWidget(new TLabel(Panel_Client, rotulo));
        e = new TEdit(Panel_Client);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        // Only the 60-character justification is longer than 10, so it gets stretch 4 against 1
        // for the series and the two numbers.
        h->addWidget(e, tamanho > 10 ? 4 : 1);
        // The first key typed starts the row.
        e->OnChange = [this](QObject *) {
            // Without this test a new id would be drawn at each key; once iniciaLinha has set
            // m_id, later changes leave the row alone.
            if (m_id == 0)
                iniciaLinha();
        };
    };
    edit(DBEdit1, "DBEdit1", QStringLiteral("Série"), 3);
    edit(DBEdit2, "DBEdit2", QStringLiteral("Faixa Inicial"), 9);
    edit(DBEdit3, "DBEdit3", QStringLiteral("Faixa Final"), 9);
    edit(DBEdit4, "DBEdit4", QStringLiteral("Motivo"), 60);
    // The series and the range take digits only: the authority numbers both.
    for (TEdit *e : {DBEdit1, DBEdit2, DBEdit3})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    l->addLayout(h);
    Q_Inutilizacoes = new TQuery(this);
    Q_Inutilizacoes->SetName(QStringLiteral("Q_Inutilizacoes"));
    Q_Inutilizacoes->SetDatabaseName(QStringLiteral("Data_Base"));
    // Defined once: the list is reopened after every change of emitter, company or range.
    Q_Inutilizacoes->AddField(QStringLiteral("DATA_CRIACAO"), TFieldType::DateTime);
    DS_Inutilizacoes = new TDataSource(this);
    DS_Inutilizacoes->SetDataSet(Q_Inutilizacoes);
    cxGrid1 = new TcxGrid(Panel_Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = cxGrid1->AddView();
    cxGrid1DBTableView1->SetDataSource(DS_Inutilizacoes);
    cxGrid1DBTableView1->ReadOnly = true;
    l->addWidget(cxGrid1, 1);
    resize(760, 420);
}

// Ends the current row, so that the next key typed starts a new one with a new id.
void TF_InutilizacaoBase::limpaEdicao()
{
    m_id = 0;
    for (TEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4}) {
        // Emptying an edit is a change too: with m_id already 0, an unblocked signal would run
        // iniciaLinha and draw an id for a row that was not begun.
        const QSignalBlocker b(e);
        e->SetText(QString());
    }
}

// Confirms first, then checks in order and stops at the first failure. Emptiness is tested before
// digits, so an empty field gets its own message. The numbers go on as trimmed text, not as
// values: "007" is sent as "007".
void TF_InutilizacaoBase::inutiliza()
{
    if (MessageBox(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QString serie = DBEdit1->Text().trimmed();
    const QString inicio = DBEdit2->Text().trimmed();
    const QString fim = DBEdit3->Text().trimmed();
    const QString motivo = DBEdit4->Text();
    // Does not return: EAbort leaves inutiliza, so each check below can rely on the ones above it
    // having passed.
    auto erro = [this](const QString &t, int icone = MB_ICONERROR) {
        MessageBox(t, Caption(), MB_OK | icone);
        throw EAbort();
    };
    if (inicio.isEmpty())
        erro(QStringLiteral("O Campo faixa inicial deve ser preenchido!"));
    if (fim.isEmpty())
        erro(QStringLiteral("O Campo faixa final deve ser preenchido!"));
    if (serie.isEmpty())
        erro(QStringLiteral("O Campo Série deve ser preenchido!"));
    // Only a series and a range of whole numbers go to the service (a text pasted in is no number).
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (!digitos.match(serie).hasMatch())
        erro(QStringLiteral("O Campo Série deve conter somente números!"));
    if (!digitos.match(inicio).hasMatch())
        erro(QStringLiteral("O Campo faixa inicial deve conter somente números!"));
    if (!digitos.match(fim).hasMatch())
        erro(QStringLiteral("O Campo faixa final deve conter somente números!"));
    // The text is known to be digits by now and the edits hold at most nine, which a long long can
    // take, so 0 here means a typed zero such as "0" or "000".
    if (inicio.toLongLong() == 0)
        erro(QStringLiteral("O Campo faixa inicial deve ser maior que zero!"));
    // No message is shown here, so an override that returns false has to tell the user the reason
    // itself.
    if (!validaEspecifica())
        throw EAbort();
    // Equal ends pass: 15 to 15 voids a single number, while 20 to 15 stops here.
    if (fim.toLongLong() < inicio.toLongLong())
        erro(QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"), MB_ICONWARNING);
    if (motivo.size() < 15)
        erro(QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"));
    // Covers texts that reached the edits without OnChange having run, so the row still has an id
    // when it is stored.
    if (m_id == 0)
        iniciaLinha();
    EnviaInutilizacao(inicio, fim, EmpresaAtual().toDouble(), serie, motivo);
}

// A reply passes only if it contains "|102|", has no "EXCEPTION" in capitals and no "REJEICAO" in
// either case. Anything else, an empty reply included, raises.
void TF_InutilizacaoBase::validaException(const QString &retorno)
{
    if (!retorno.contains(QLatin1String("EXCEPTION")) && !retorno.contains(QLatin1String("REJEICAO"), Qt::CaseInsensitive) &&
        retorno.contains(QLatin1String("|102|")))
        return;
    QString resto = retorno;
    // Drops what stands before the second comma: "EXCEPTION,10,Falha, tente" becomes "10,Falha,
    // tente" and then "Falha, tente". With one comma the text after it remains, with none the
    // whole reply.
    for (int i = 0; i < 2; ++i) {
        const int virgula = int(resto.indexOf(QLatin1Char(',')));
        if (virgula >= 0)
            resto = resto.mid(virgula + 1);
    }
    throw Exception(resto);
}

// The caller sets ServerURL first and passes finished name=value pairs whose values are already
// URL-encoded; they are only joined here. A returned text means that the HTTP exchange succeeded,
// not that the range was voided, so it still has to go through validaException.
QString TF_InutilizacaoBase::posta(const QString &caminho, const QString &cookieCnpj, const QString &grupo, const QString &usuario, const QString &senha,
                                   const QStringList &campos)
{
    net::HttpRequest r;
    r.method = QStringLiteral("POST");
    r.url = ServerURL + QStringLiteral("/ManagerAPIWeb/") + caminho;
    // The service authenticates by this one line; it is never logged.
    r.headers.append({QByteArrayLiteral("Cookie"), CookieManagerEdoc(cookieCnpj, grupo, usuario, senha)});
    r.body = campos.join(QLatin1Char('&')).toUtf8();
    r.contentType = QStringLiteral("application/x-www-form-urlencoded");
    // The account cookie goes over the scheme the installation configured for the manager.
    IdHTTP1.AllowBasicOverHttp = EsquemaManagerEdoc() == QLatin1String("http");
    const net::HttpResponse resposta = EnviaManagerSemCongelar(IdHTTP1, r);
    // Raised in the shape of a status line, such as "HTTP/1.1 404 Not Found"; the "1.1" is fixed
    // text, not read from the reply.
    if (!resposta.ok())
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(resposta.status).arg(resposta.reason));
    return resposta.decodedText();
}

// --- NF-e and NFS-e -------------------------------------------------------------------------------

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget *owner) : TF_InutilizacaoBase(owner)
{
    setObjectName(QStringLiteral("F_Inutilizacao_eDoc"));
    SetCaption(QStringLiteral("Inutilização"));
    cmbOperacao = new TComboBox(Panel_Client);
    cmbOperacao->setObjectName(QStringLiteral("cmbOperacao"));
    // The item index itself is stored as INDICADOR_OPERACAO, so the order of the items must keep
    // matching the codes 0 and 1 that atualizaGrid decodes.
    cmbOperacao->SetItems({QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saída")});
    cmbOperacao->SetItemIndex(1);
    // Chosen with the mouse only: every key typed in it is dropped.
    cmbOperacao->OnKeyPress = [](QObject *, QChar &key) { key = QChar(0); };
    // Index 0 puts the combo above the row of edits; the cast relies on the base constructor
    // having given Panel_Client a QVBoxLayout.
    static_cast<QVBoxLayout *>(Panel_Client->layout())->insertWidget(0, cmbOperacao);
    // Naming std::pair in the first entry fixes the element type for the braces after it. The
    // captions carry accents and are therefore read as UTF-8.
    for (const auto &c : {std::pair{"SERIE", "Série"}, {"NUMERO_INICIAL", "Faixa Inicial"}, {"NUMERO_FINAL", "Faixa Final"}, {"MOTIVO", "Motivo"},
                          {"DATA_CRIACAO", "Data"}, {"NUMERO_PROTOCOLO", "Protocolo"}, {"USUARIO_CRIACAO", "Usuário"}, {"OPERACAO", "Operação"}})
        cxGrid1DBTableView1->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 90);
    cxGrid1DBTableView1->ColumnsChanged();
}

// The list depends on m_tipo, so setarTipoInutilizacao has to be called before the form is shown.
// Texts left from an earlier showing are dropped together with their row id.
void TF_Inutilizacao_eDoc::FormShow()
{
    TF_Single_Form5::FormShow();
    atualizaGrid();
    limpaEdicao();
}

// Lists the company's rows that have a protocol, newest first. The SQL is rebuilt at each call
// because a nonzero m_tipo narrows it to the company's SERIE_NFSE; if the subquery finds no row,
// the comparison is null and the list stays empty.
void TF_Inutilizacao_eDoc::atualizaGrid()
{
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->SQL.SetText(QStringLiteral(
        "SELECT /*9037*/ I.ID_INUTILIZACAO_NFE, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO, I.DATA_CRIACAO,\n"
        "       I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, CASE I.INDICADOR_OPERACAO WHEN 0 THEN 'Entrada' WHEN 1 THEN 'Saída' END OPERACAO\n"
        "  FROM NOVRA_MAT.INUTILIZACAO_NFE I\n"
        " WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA AND I.NUMERO_PROTOCOLO IS NOT NULL\n") +
                                 (m_tipo != 0 ? QStringLiteral("   AND I.SERIE = (SELECT P.SERIE_NFSE FROM NOVRA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n")
                                              : QString()) +
                                 QStringLiteral(" ORDER BY I.DATA_CRIACAO DESC"));
    Q_Inutilizacoes->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaAtual());
    Q_Inutilizacoes->Open();
}

// Another choice in cmbOperacao after this point does not reach the row, so the operation must be
// picked before the first key. A row given up later leaves a gap in the sequence.
void TF_Inutilizacao_eDoc::iniciaLinha()
{
    m_id = ProximoSequencial(QStringLiteral("novra_mat.sq_inutilizacao_nfe"));
    m_operacao = cmbOperacao->ItemIndex();
}

// Takes the service's address and account from the company's parameters, posts the range and
// stores it once the reply is accepted. Standard exceptions end in a message here, and the edits
// and m_id then keep their values because limpaEdicao was not reached.
void TF_Inutilizacao_eDoc::EnviaInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa, const QString &serie,
                                             const QString &justificativa)
{
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The year is the database's, not the workstation's, and has two digits: 2031 is sent as
        // Ano=31.
        q.SQL.SetText(QStringLiteral("SELECT /*9037*/ TO_NUMBER(TO_CHAR(SYSDATE, 'YY')) ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,\n"
                                     "       P.EDOC_SENHA, NOVRA.SO_NUMERO(E.CNPJ) CNPJ\n"
                                     "  FROM NOVRA_NFE.PARAMETROS P\n"
                                     "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                                     " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigo_empresa);
        q.Open();
        auto v = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
        ServerURL = EsquemaManagerEdoc() + QStringLiteral("://") + v("EDOC_HOST") + QLatin1Char(':') + v("EDOC_PORTA");
        const QStringList campos = {QStringLiteral("Grupo=") + CodificaURL(v("EDOC_GRUPO")), QStringLiteral("CNPJ=") + CodificaURL(v("CNPJ")),
                                    QStringLiteral("Ano=") + CodificaURL(v("ANO")),          QStringLiteral("Serie=") + CodificaURL(serie),
                                    QStringLiteral("NFIni=") + CodificaURL(numero_inicial), QStringLiteral("NFFin=") + CodificaURL(numero_final),
                                    QStringLiteral("Justificativa=") + CodificaURL(justificativa)};
        // What was built above is only text; the request goes out after this test. Because of the
        // inner join, a company missing from either table ends here.
        if (q.IsEmpty())
            throw Exception(QStringLiteral("Parâmetros não cadastrados para empresa %1!").arg(codigo_empresa));
        const QString resposta = posta(m_tipo != 0 ? QStringLiteral("nfse/inutiliza") : QStringLiteral("nfe/inutiliza"), v("CNPJ"), v("EDOC_GRUPO"),
                                       v("EDOC_USUARIO"), v("EDOC_SENHA"), campos);
        validaException(resposta);
        // validaRetornoInutilizacao receives only the reply, so the company of the request reaches
        // the insert through this member.
        m_codigoEmpresa = codigo_empresa;
        validaRetornoInutilizacao(resposta);
    } catch (const EAbort &) {
        // Caught ahead of the general handler, so that an abort passes on without the error
        // message below.
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + QString::fromUtf8(e.what()), Caption(), MB_OK | MB_ICONERROR);
    }
}

// "123|102|Homologado" becomes "123 102 Homologado", which gives the protocol "123" and leaves
// "102 Homologado" in resto. Without a blank the whole text is the protocol and resto is empty.
QString TF_InutilizacaoBase::protocoloDaResposta(const QString &retorno, QString &resto)
{
    QString t = retorno.trimmed();
    t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    const int branco = int(t.indexOf(QLatin1Char(' ')));
    const QString protocolo = branco < 0 ? t : t.left(branco);
    resto = branco < 0 ? QString() : t.mid(branco + 1);
    return protocolo;
}

// Takes the row from m_id, m_operacao and the edits, which must still hold what was sent; that is
// why limpaEdicao comes last.
void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const QString &retorno)
{
    QString resto;
    setarProtocolo(protocoloDaResposta(retorno, resto));
    // Of "102 SP,Homologada" only "Homologada" is shown to the user; without a comma the whole
    // rest is.
    const int virgula = int(resto.indexOf(QLatin1Char(',')));
    if (virgula >= 0)
        resto = resto.mid(virgula + 1);
    setarRetorno(resto.trimmed());
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("INSERT /*9037*/ INTO NOVRA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,\n"
                                 "       USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)\n"
                                 "VALUES (:ID, :SERIE, :INICIAL, :FINAL, SYSDATE, USER, :MOTIVO, :EMPRESA, :PROTOCOLO, :OPERACAO)"));
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(m_id);
    q.ParamByName(QStringLiteral("SERIE"))->SetAsString(DBEdit1->Text().trimmed());
    // A double holds nine digits exactly. The table gets the number where the service got the
    // text, so "007" is stored as 7.
    q.ParamByName(QStringLiteral("INICIAL"))->SetAsFloat(DBEdit2->Text().trimmed().toDouble());
    q.ParamByName(QStringLiteral("FINAL"))->SetAsFloat(DBEdit3->Text().trimmed().toDouble());
    q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(DBEdit4->Text());
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(m_codigoEmpresa);
    q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo());
    q.ParamByName(QStringLiteral("OPERACAO"))->SetAsInteger(m_operacao);
    q.ExecSQL();
    // The parameter hides the method of the same name, hence this->; the text shown is the
    // shortened one set above, not the raw reply.
    MessageBox(this->retorno(), Caption(), MB_OK | MB_ICONINFORMATION);
    atualizaGrid();
    limpaEdicao();
}
