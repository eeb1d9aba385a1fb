/*
 * Lists credit limit requests by period and customer and edits them through a second form that
 * works on the list's own dataset. SqlPrincipal builds the query, and AbreLista binds the filter
 * to it and reopens it. The list creates the editor in FormCreate and frees it in its destructor,
 * while the editor points back through Lista. A new row takes its defaults from the list's
 * MainTableAfterInsert, and DBE_CodigoExit copies in the customer columns that the query would
 * otherwise join.
 */
#include "orders/U_SolicitacaoLimiteCredito.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The list's destructor resets this pointer when it refers to the form being destroyed, so it does
// not dangle after that form is gone.
TF_Solicita_Alteracao_Limite_Credito *F_Solicita_Alteracao_Limite_Credito = nullptr;
// Created by the list's FormCreate without an owner, so its lifetime is handled by hand there and
// in the list's destructor.
TF_Solicita_Alteracao_Limite_Credito_Detalhe *F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

const QString kPesquisaCliente = QStringLiteral(
    "SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\" FROM NOVRA_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL");
const QString kFormatoValor = QStringLiteral("###,###,##0.00");

// Shared by the list's filter and the editor. Both callers take a null or empty result as nothing
// chosen and leave their current customer as it is.
QVariant pesquisaCliente() { return pedido_detalhe_sql::Pesquisa(kPesquisaCliente, {}, 1, 2, 3, true); }

// Builds an Oracle DECODE over a column from code and name pairs: P/Pendente and A/Aprovada on
// LS.SITUACAO give DECODE(LS.SITUACAO, 'P', 'Pendente', 'A', 'Aprovada'). There is no default
// branch, so an unlisted code comes back as NULL. The texts go in unescaped, so a name with an
// apostrophe would break the statement.
QString decodifica(const QList<QPair<const char *, const char *>> &nomes, const QString &coluna)
{
    QString r = QStringLiteral("DECODE(%1").arg(coluna);
    for (const auto &n : nomes)
        r += QStringLiteral(", '%1', '%2'").arg(QLatin1String(n.first), QString::fromUtf8(n.second));
    return r + QLatin1Char(')');
}

// These tables feed both the DECODE in the query and the lookup in nome, so a row just inserted
// shows the same text as one read back. The text "Pendente" is also compared literally in the
// list's row colour and in the editor's FormShow; renaming it here means changing it there too.
const QList<QPair<const char *, const char *>> kSituacoes{{"P", "Pendente"}, {"E", "Em Avaliação"}, {"A", "Aprovada"}, {"C", "Recusada"}};
const QList<QPair<const char *, const char *>> kOrigens{{"MA", "Manual"},         {"TE", "Telemarketing"},        {"EN", "Entidade Novo"},
                                                        {"ES", "Entidade Solicitação"}, {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},
                                                        {"FC", "Perfil Cliente"}};

// Linear search by code. An unknown code gives a null string, the counterpart of the NULL that the
// DECODE returns for it.
QString nome(const QList<QPair<const char *, const char *>> &nomes, const QString &codigo)
{
    for (const auto &n : nomes)
        if (codigo == QLatin1String(n.first))
            return QString::fromUtf8(n.second);
    return QString();
}

}  // namespace

namespace solicitacao_limite {

QString NomeSituacao(const QString &situacao) { return nome(kSituacoes, situacao); }
QString NomeOrigem(const QString &origem) { return nome(kOrigens, origem); }

// A customer of 0 or NULL switches the customer condition off. The period is half open on whole
// days: with 10 March as both start and end, rows from 10 March 00:00 up to but not including 11
// March 00:00 match, so a request made at 23:59:59 still counts. The left join keeps a request
// whose customer row is not found. Both DECODE texts go in through one two-argument arg call, so
// the text put in for the first marker is not searched for the second.
QString SqlPrincipal()
{
    // The editor reopens the list with the dates it holds, unbound at first: cast, a Null is
    // still a date to a server that types each bind.
    return QStringLiteral("SELECT /*PRG# 9086*/ LS.ID_LIMITE_SOLICITACAO, LS.CODIGO_CLIENTE, LS.DATA, LS.USUARIO, LS.MOTIVO, LS.VALOR_SOLICITADO,\n"
                          "       LS.SITUACAO, LS.ORIGEM, LS.DATA_SITUACAO, LS.VALOR_APROVADO, LS.DATA_APROVACAO, LS.USUARIO_APROVACAO,\n"
                          "       %1 INFO_SITUACAO, %2 ORIGEM_SOLICITACAO,\n"
                          "       C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA\n"
                          "  FROM NOVRA_FIN.LIMITE_SOLICITACAO LS\n"
                          "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = LS.CODIGO_CLIENTE\n"
                          " WHERE (NVL(:codigo_cliente, 0) = 0 OR LS.CODIGO_CLIENTE = :codigo_cliente)\n"
                          "   AND LS.DATA >= TRUNC(CAST(:DATA_INICIO AS DATE)) AND LS.DATA < TRUNC(CAST(:DATA_FINAL AS DATE)) + 1\n"
                          " ORDER BY LS.DATA")
        .arg(decodifica(kSituacoes, QStringLiteral("LS.SITUACAO")), decodifica(kOrigens, QStringLiteral("LS.ORIGEM")));
}

}  // namespace solicitacao_limite

// ---- List ----

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    SetCaption(QStringLiteral("Solicitação de Limite de Crédito"));
    B_Filtro->hide();
    Filtro1->setVisible(false);
    B_Localiza->setShortcut(QKeySequence(Qt::Key_F9));

    MainTable->SQL.SetText(solicitacao_limite::SqlPrincipal());
    MainTable->AddField(QStringLiteral("DATA"), TFieldType::DateTime);
    MainTable->AddField(QStringLiteral("DATA_APROVACAO"), TFieldType::DateTime);
    MainTable->AddField(QStringLiteral("DATA_SITUACAO"), TFieldType::DateTime);
    // Writes the columns of the request table alone. INFO_SITUACAO, ORIGEM_SOLICITACAO and the
    // customer's name and document also live in the dataset, but they are computed or joined by
    // the query and have no place here.
    UPD_MainTable->InsertSQL.SetText(QStringLiteral(
        "INSERT /*PRG# 9086*/ INTO NOVRA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, VALOR_SOLICITADO,\n"
        "       SITUACAO, ORIGEM)\n"
        "VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)"));
    // Just the reason and the requested value are stored on a change. A different customer set on
    // an existing row would not reach the table, which is why the editor locks the customer code
    // in edit state.
    UPD_MainTable->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG# 9086*/ NOVRA_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = :VALOR_SOLICITADO\n"
                                                    " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    UPD_MainTable->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG# 9086*/ FROM NOVRA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    MainTable->AfterInsert = [this](TDataSet *ds) { MainTableAfterInsert(ds); };
    MainTable->AfterOpen = [this](TDataSet *ds) { MainTableAfterOpen(ds); };

    // The inner join ties the permission to the database session user and the company, so a user
    // with no permission row there gets an empty result, not a zero. VerificaPermissao has to
    // handle that case as well as the two flags.
    Q_ValidaUsuario = NovaQuery(this, QStringLiteral("Q_ValidaUsuario"), QStringLiteral("SELECT /*PRG# 9086*/ NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,\n"
                                                "       NVL(PA.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO\n"
                                                "  FROM NOVRA_VEN.PARAMETROS P\n"
                                                "  JOIN NOVRA_VEN.PERMISSAO_ANALISE_CREDITO PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PA.USUARIO = USER\n"
                                                " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    auto *l = new QVBoxLayout(Panel_Client);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new TLabel(Panel_Client, QStringLiteral("Período")));
    edtDataInicial = new TDateTimePicker(Panel_Client);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataFinal = new TDateTimePicker(Panel_Client);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    edtDataFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(edtDataInicial);
    filtro->addWidget(edtDataFinal);
    filtro->addWidget(new TLabel(Panel_Client, QStringLiteral("Cliente")));
    edtCliente = new TEdit(Panel_Client);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->SetText(QStringLiteral("0"));
    edtCliente->OnExit = [this](QObject *s) { edtClienteExit(s); };
    edtCliente->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            B_ClienteSolicitaLimiteClick(B_ClienteSolicitaLimite);
    };
    filtro->addWidget(edtCliente);
    B_ClienteSolicitaLimite = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    B_ClienteSolicitaLimite->setObjectName(QStringLiteral("B_ClienteSolicitaLimite"));
    B_ClienteSolicitaLimite->OnClick = [this](QObject *s) { B_ClienteSolicitaLimiteClick(s); };
    filtro->addWidget(B_ClienteSolicitaLimite);
    lblCliente = new TLabel(Panel_Client, QStringLiteral("< Todos >"));
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    filtro->addWidget(lblCliente, 1);
    l->addLayout(filtro);

    gridManutencaoCredito = new TcxGrid(Panel_Client);
    gridManutencaoCredito->setObjectName(QStringLiteral("gridManutencaoCredito"));
    gridManutencaoCreditoView = AddBandedView(gridManutencaoCredito);
    gridManutencaoCreditoView->SetDataSource(DS_MainTable);
    gridManutencaoCreditoView->ReadOnly = true;
    auto &v = *gridManutencaoCreditoView;
    // The bands are numbered in the order they are added, and the first argument of AddColumn is
    // that number: 0 puts a column under the request, 1 under the approval. Swapping these two
    // lines would move the columns to the wrong heading.
    v.AddBand(QStringLiteral("Solicitação"));
    v.AddBand(QStringLiteral("Aprovação"));
    v.AddColumn(0, QStringLiteral("ID_LIMITE_SOLICITACAO"), QStringLiteral("ID"), 50);
    v.AddColumn(0, QStringLiteral("ORIGEM_SOLICITACAO"), QStringLiteral("Origem"), 100);
    v.AddColumn(0, QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código Cliente"), 70);
    v.AddColumn(0, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 200);
    v.AddColumn(0, QStringLiteral("DATA"), QStringLiteral("Data"), 110);
    v.AddColumn(0, QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 80);
    v.AddColumn(0, QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 200);
    v.AddColumn(0, QStringLiteral("VALOR_SOLICITADO"), QStringLiteral("Valor"), 90);
    v.AddColumn(1, QStringLiteral("VALOR_APROVADO"), QStringLiteral("Valor"), 90);
    v.AddColumn(1, QStringLiteral("DATA_APROVACAO"), QStringLiteral("Data"), 110);
    v.AddColumn(1, QStringLiteral("USUARIO_APROVACAO"), QStringLiteral("Usuário"), 80);
    v.AddColumn(1, QStringLiteral("INFO_SITUACAO"), QStringLiteral("Situação"), 90);
    v.BandsChanged();
    // Takes the value of the row being painted by field index instead of the current record, since
    // the grid paints rows other than the selected one. The test is on the display text, not on
    // the code P.
    v.RowColor = [](TDataSet *ds, int row) {
        return ds->rowValue(row, ds->FieldByName(QStringLiteral("INFO_SITUACAO"))->Index()).toString() == QLatin1String("Pendente") ? QColor(Qt::red)
                                                                                                                                 : QColor();
    };
    // A double click follows the same gate as the button, so it does nothing while altering is
    // disabled.
    v.OnDblClick = [this](QObject *) {
        if (B_Altera->isEnabled())
            B_AlteraClick(B_Altera);
    };
    cxGridBandTV = gridManutencaoCreditoView;
    l->addWidget(gridManutencaoCredito, 1);
    resize(900, 480);
}

// The editor may by now belong to a newer list, because FormCreate replaces it. It is deleted here
// only when its Lista is this form; otherwise the newer list would lose its editor.
TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito()
{
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe && F_Solicita_Alteracao_Limite_Credito_Detalhe->Lista == this) {
        delete F_Solicita_Alteracao_Limite_Credito_Detalhe;
        F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
    }
    if (F_Solicita_Alteracao_Limite_Credito == this)
        F_Solicita_Alteracao_Limite_Credito = nullptr;
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    // At most one editor is kept. One left by an earlier list is dropped first, and deleting a
    // null pointer on the first run has no effect.
    delete F_Solicita_Alteracao_Limite_Credito_Detalhe;
    F_Solicita_Alteracao_Limite_Credito_Detalhe = CreateForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(nullptr);
    // DadosCliente reaches the dataset through this pointer, so it must be set before the editor
    // is used.
    F_Solicita_Alteracao_Limite_Credito_Detalhe->Lista = this;
    // The period starts as today alone; the query's end bound of the final date plus one day makes
    // that the whole day.
    edtDataInicial->SetDate(QDate::currentDate());
    edtDataFinal->SetDate(QDate::currentDate());
}

// The parameters take effect at Open, hence the close first. Text that is empty or not a number
// converts to 0, so it lists the requests of every customer instead of failing.
void TF_Solicita_Alteracao_Limite_Credito::AbreLista()
{
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(edtCliente->Text().trimmed().toDouble());
    MainTable->ParamByName(QStringLiteral("DATA_INICIO"))->SetAsDate(edtDataInicial->Date());
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(edtDataFinal->Date());
    MainTable->Open();
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow()
{
    // Bound ahead of the base class, so that an open done there already finds the filter's values.
    // AbreLista afterwards binds them again and reopens the list.
    MainTable->ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(edtCliente->Text().trimmed().toDouble());
    MainTable->ParamByName(QStringLiteral("DATA_INICIO"))->SetAsDate(edtDataInicial->Date());
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(edtDataFinal->Date());
    TF_EntryGrid5::FormShow();
    AbreLista();
    // The result is not needed here: on refusal the method has already shown the message and
    // closed the form.
    VerificaPermissao();
}

// Reads the sales parameter and the user's right afresh at each call, so a change made in the
// database counts the next time the list is shown. The parameter is tested before the right, and
// at most one message appears.
bool TF_Solicita_Alteracao_Limite_Credito::VerificaPermissao()
{
    Q_ValidaUsuario->Close();
    Q_ValidaUsuario->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaAtual());
    Q_ValidaUsuario->Open();
    QString erro;
    // The empty test must come first: it stops the evaluation before a field is read from a result
    // without rows. A NULL flag arrives as 0 through the query's NVL and so counts as off.
    if (Q_ValidaUsuario->IsEmpty() || Q_ValidaUsuario->FieldByName(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"))->AsInteger() == 0)
        erro = QStringLiteral("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\" estiver "
                              "marcado. Por favor, verifique!");
    else if (Q_ValidaUsuario->FieldByName(QStringLiteral("SOLICITAR_CREDITO"))->AsInteger() == 0)
        erro = QStringLiteral("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros de Vendas, "
                              "abas Crédito e Cobrança, Análise de Crédito.");
    if (erro.isEmpty())
        return true;
    MessageBox(erro, QStringLiteral(".:: Erro ::."), MB_OK | MB_ICONERROR);
    Close();
    return false;
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(TDataSet *ds)
{
    TF_EntryGrid5::MainTableAfterOpen(ds);
    // The display format is set again after each open. FindField allows for a column that the
    // dataset does not have, which is then skipped.
    for (const char *c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        if (TField *f = MainTable->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = kFormatoValor;
}

// Runs inside Insert, before the caller gets control back, so values the caller sets afterwards
// replace these defaults. DadosCliente relies on that to put its own origin over MA.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(TDataSet *)
{
    auto f = [this](const char *c) { return MainTable->FieldByName(QString::fromLatin1(c)); };
    f("ID_LIMITE_SOLICITACAO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_LIMITE_SOLICITACAO")));
    // The request is stamped with the server's clock, so the dates do not depend on the setting of
    // each workstation.
    f("DATA")->SetAsDateTime(DataHoraServidor());
    f("USUARIO")->SetAsString(UsuarioBanco());
    f("SITUACAO")->SetAsString(QStringLiteral("P"));
    // The name columns are computed by the query, which has not run for this row, so they are
    // filled by hand together with their codes. Without this, the editor would show an empty
    // situation and not colour it as pending.
    f("INFO_SITUACAO")->SetAsString(solicitacao_limite::NomeSituacao(QStringLiteral("P")));
    f("ORIGEM")->SetAsString(QStringLiteral("MA"));
    f("ORIGEM_SOLICITACAO")->SetAsString(solicitacao_limite::NomeOrigem(QStringLiteral("MA")));
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(QObject *s)
{
    TF_EntryGrid5::B_LocalizaClick(s);
    TWaitCursor espera;
    AbreLista();
    // The F9 shortcut can fire while the customer field still has the focus, and then its exit
    // handler has not run. Calling it here brings the name beside the code in line with the
    // filter.
    edtClienteExit(edtCliente);
}

// Resolves the typed code to the company name shown next to it. It does not reload the list: that
// waits for B_LocalizaClick.
void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit(QObject *)
{
    const double codigo = edtCliente->Text().trimmed().toDouble();
    if (codigo == 0) {
        lblCliente->SetCaption(QStringLiteral("< Todos >"));
        return;
    }
    const QVariant razao = BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    if (razao.isNull()) {
        MessageBox(QStringLiteral("Cliente não Cadastrado no Sistema!"), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        // An emptied field reads as 0 in AbreLista, so the unknown code does not stay behind as a
        // filter. The focus returns for another try.
        edtCliente->clear();
        SetActiveControl(edtCliente);
        return;
    }
    lblCliente->SetCaption(razao.toString());
}

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick(QObject *)
{
    const QVariant codigo = pesquisaCliente();
    if (codigo.isNull() || codigo.toString().isEmpty())
        return;
    edtCliente->SetText(codigo.toString());
    // Setting the text from code involves no loss of focus, so the exit handler is called directly
    // to look up the name.
    edtClienteExit(edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(QObject *)
{
    F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
    // The reload puts the list back under its filter and date order. A new request is dated now,
    // so it drops out of view when the chosen period does not include today.
    B_LocalizaClick(B_Localiza);
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(QObject *)
{
    // With no rows there is no current request to hand to the editor.
    if (MainTable->IsEmpty())
        return;
    F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(QObject *)
{
    if (MainTable->IsEmpty())
        return;
    F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(MainTable, true, 0);
    // The deletion may have removed the last row, so the state of the buttons is worked out again.
    Ativa_Desativa_Botoes();
}

// ---- Editor ----

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    // Created without a dataset, so that the controls below can bind to it now. FormShow connects
    // it to the dataset in use.
    DS_Principal = new TDataSource(this);
    // Without an order category the category's tolerance is 0.
    Q_Situacao_Cliente = NovaQuery(this, QStringLiteral("Q_Situacao_Cliente"), QStringLiteral(
        "SELECT /*PRG# 9086*/ X.*, X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO - X.VALOR_DEBITO_PED_EXIBICAO\n"
        "       VALOR_DISPONIVEL_EXIBICAO\n"
        "  FROM (SELECT C.CGC_MATRIZ, SC.DESCRICAO DESCRICAO_SITUACAO,\n"
        "               NVL(NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) VALOR_CREDITO_TOTAL,\n"
        "               NVL(NOVRA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) VALOR_DEBITO_FINANCEIRO,\n"
        "               NVL(NOVRA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DEBITO_PED_EXIBICAO,\n"
        "               NVL(NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) * NVL((SELECT CT.TOLERANCIA FROM NOVRA_VEN.CATEGORIA_PEDIDO CT\n"
        "                   WHERE CT.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) / 100 VALOR_TOLERANCIA_CTG,\n"
        "               NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
        "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM NOVRA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE\n"
        "          FROM NOVRA_FIN.CLIENTE C\n"
        "          LEFT JOIN NOVRA_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
        "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X"));

    auto *l = new QVBoxLayout(Panel_Client);
    auto *g = new QGridLayout;
    // Grid row counter. It is advanced by the last widget placed in each row, so a new widget must
    // go before that one to stay on the same row.
    int linha = 0;
    // Creates a bound text into the member passed by reference and also returns it, so creation
    // and layout fit in one call.
    auto texto = [&](TDBText *&t, const char *nome, const char *campo) {
        t = new TDBText(Panel_Client);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(DS_Principal);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Cliente")), linha, 0);
    DBE_Codigo = new TDBEdit(Panel_Client);
    DBE_Codigo->setObjectName(QStringLiteral("DBE_Codigo"));
    DBE_Codigo->SetDataSource(DS_Principal);
    DBE_Codigo->SetDataField(QStringLiteral("CODIGO_CLIENTE"));
    DBE_Codigo->OnExit = [this](QObject *s) { DBE_CodigoExit(s); };
    // F3 works as the search button does and must respect its state: the button is disabled when
    // the customer is fixed, and the key would otherwise still allow a change.
    DBE_Codigo->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && B_ProcuraCliente->isEnabled())
            B_ProcuraClienteClick(B_ProcuraCliente);
    };
    g->addWidget(DBE_Codigo, linha, 1);
    B_ProcuraCliente = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    B_ProcuraCliente->setObjectName(QStringLiteral("B_ProcuraCliente"));
    B_ProcuraCliente->OnClick = [this](QObject *s) { B_ProcuraClienteClick(s); };
    g->addWidget(B_ProcuraCliente, linha++, 2);
    LBL_CNPJ = new TLabel(Panel_Client, QStringLiteral("CNPJ "));
    LBL_CNPJ->setObjectName(QStringLiteral("LBL_CNPJ"));
    g->addWidget(LBL_CNPJ, linha, 0);
    g->addWidget(texto(DBT_CNPJ, "DBT_CNPJ", "CGC"), linha++, 1);
    LBL_RazaoSocial = new TLabel(Panel_Client, QStringLiteral("Razão Social "));
    LBL_RazaoSocial->setObjectName(QStringLiteral("LBL_RazaoSocial"));
    g->addWidget(LBL_RazaoSocial, linha, 0);
    g->addWidget(texto(DBT_RazaoSocial, "DBT_RazaoSocial", "RAZAO_SOCIAL"), linha++, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Nome Fantasia")), linha, 0);
    g->addWidget(texto(DBT_NomeFantasia, "DBT_NomeFantasia", "NOME_FANTAZIA"), linha++, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Limite Solicitado")), linha, 0);
    DBE_LimiteSolicitado = new TDBEdit(Panel_Client);
    DBE_LimiteSolicitado->setObjectName(QStringLiteral("DBE_LimiteSolicitado"));
    DBE_LimiteSolicitado->SetDataSource(DS_Principal);
    DBE_LimiteSolicitado->SetDataField(QStringLiteral("VALOR_SOLICITADO"));
    g->addWidget(DBE_LimiteSolicitado, linha++, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Motivo")), linha, 0);
    DBM_Motivo = new TDBMemo(Panel_Client);
    DBM_Motivo->setObjectName(QStringLiteral("DBM_Motivo"));
    DBM_Motivo->SetDataSource(DS_Principal);
    DBM_Motivo->SetDataField(QStringLiteral("MOTIVO"));
    // Holds the reason to 128 characters, also when text is pasted. With 130 characters,
    // setPlainText stores the first 128 and fires textChanged again; that second pass finds 128,
    // does nothing, and the recursion ends. The cursor is moved because setPlainText puts it back
    // at the start, which would make further typing land there.
    QObject::connect(DBM_Motivo, &QPlainTextEdit::textChanged, DBM_Motivo, [m = DBM_Motivo] {
        if (m->toPlainText().size() > 128) {
            m->setPlainText(m->toPlainText().left(128));
            m->moveCursor(QTextCursor::End);
        }
    });
    g->addWidget(DBM_Motivo, linha++, 1, 1, 2);
    l->addLayout(g);

    auto *esta = new TGroupBox(Panel_Client, QStringLiteral("Esta Solicitação"));
    {
        auto *e = new QGridLayout(esta);
        e->addWidget(new TLabel(esta, QStringLiteral("Situação")), 0, 0);
        e->addWidget(texto(DBT_Situacao, "DBT_Situacao", "INFO_SITUACAO"), 0, 1);
        e->addWidget(new TLabel(esta, QStringLiteral("Solicitado Por")), 1, 0);
        e->addWidget(texto(DBT_Usuario, "DBT_Usuario", "USUARIO"), 1, 1);
        e->addWidget(texto(DBT_DataSituacao, "DBT_DataSituacao", "DATA_SITUACAO"), 1, 2);
        e->addWidget(new TLabel(esta, QStringLiteral("Aprovado Por")), 2, 0);
        e->addWidget(texto(DBT_UsuarioAprovacao, "DBT_UsuarioAprovacao", "USUARIO_APROVACAO"), 2, 1);
        e->addWidget(new TLabel(esta, QStringLiteral("Origem")), 3, 0);
        e->addWidget(texto(DBT_Origem, "DBT_Origem", "ORIGEM_SOLICITACAO"), 3, 1);
    }
    l->addWidget(esta);

    gbSituacaoCliente = new TGroupBox(Panel_Client, QStringLiteral("Situação do Cliente"));
    gbSituacaoCliente->setObjectName(QStringLiteral("gbSituacaoCliente"));
    {
        auto *s = new QGridLayout(gbSituacaoCliente);
        s->addWidget(new TLabel(gbSituacaoCliente, QStringLiteral("Cliente")), 0, 1);
        auto *rede = new TLabel(gbSituacaoCliente, QStringLiteral("Rede"));
        s->addWidget(rede, 0, 2);
        // Keeps the column heading, so that mostraSituacaoCliente can hide it together with the
        // network figures.
        pnlRede = rede;
        // The order of these captions must match the two label arrays below and the field list in
        // mostraSituacaoCliente, since they are paired by position. Index 4, for example, is the
        // limit per order in each of them.
        const QStringList rotulos{QStringLiteral("Saldo"),       QStringLiteral("Débito"),           QStringLiteral("Limite Crédito"),
                                  QStringLiteral("Tolerância Categ."), QStringLiteral("Limite p/ Pedido"), QStringLiteral("Pedidos Pendentes")};
        // The arrays hold the addresses of the member pointers, not their values, because the
        // labels do not exist yet: the loop creates each one and stores it in its member.
        TLabel **cliente[] = {&lblSaldo, &lblDebito, &lblLimiteCredito, &lblTolerancia, &lblLimitePedido, &lblPedidosPendentes};
        TLabel **redes[] = {&lblSaldoRede, &lblDebitoRede, &lblLimiteCreditoRede, &lblToleranciaRede, &lblLimitePedidoRede, &lblPedidosPendentesRede};
        for (int i = 0; i < rotulos.size(); ++i) {
            s->addWidget(new TLabel(gbSituacaoCliente, rotulos[i]), i + 1, 0);
            *cliente[i] = new TLabel(gbSituacaoCliente);
            *redes[i] = new TLabel(gbSituacaoCliente);
            s->addWidget(*cliente[i], i + 1, 1);
            s->addWidget(*redes[i], i + 1, 2);
        }
        lblDescricaoSituacao = new TLabel(gbSituacaoCliente);
        lblDescricaoSituacao->setObjectName(QStringLiteral("lblDescricaoSituacao"));
        // Six captions fill rows 1 to 6 under the heading, so the description goes to row 7 and
        // spans the three columns.
        s->addWidget(lblDescricaoSituacao, int(rotulos.size()) + 1, 0, 1, 3);
    }
    l->addWidget(gbSituacaoCliente);
    FirstTabField = DBE_Codigo;
    resize(560, 560);
}

// Switches captions and document mask between a person (F, 3+3+3+2 = 11 digits) and a company (J,
// 2+3+3+4+2 = 14 digits). Any other type, including the empty one passed for an unknown customer,
// leaves the previous captions and mask in place.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::configuraPessoa(const QString &tipo)
{
    TField *cgc = MainTable ? MainTable->FindField(QStringLiteral("CGC")) : nullptr;
    if (tipo == QLatin1String("F")) {
        LBL_CNPJ->SetCaption(QStringLiteral("CPF "));
        LBL_RazaoSocial->SetCaption(QStringLiteral("Nome "));
        if (cgc)
            cgc->EditMask = QStringLiteral("999.999.999-99;0;_");
    } else if (tipo == QLatin1String("J")) {
        LBL_CNPJ->SetCaption(QStringLiteral("CNPJ "));
        LBL_RazaoSocial->SetCaption(QStringLiteral("Razão Social "));
        if (cgc)
            cgc->EditMask = QStringLiteral("99.999.999/9999-99;0;_");
    }
}

// Fills the credit panel for the customer of the current row. The balance is limit plus tolerance
// minus debt minus pending orders: a limit of 10,000, a debt of 4,000 and 2,500 in pending orders
// leave 3,500. A category tolerance of 10 % would add 1,000 and give 4,500, but no category is
// passed here.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::mostraSituacaoCliente()
{
    Q_Situacao_Cliente->Close();
    Q_Situacao_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    // A null category matches no row, so the subquery yields nothing and its NVL turns the
    // tolerance into 0.
    Q_Situacao_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetValue(QVariant());
    Q_Situacao_Cliente->Open();
    const QString formato = QStringLiteral("#,###,###,##0.00");
    // When the customer is not found the labels become empty instead of showing zeros, which could
    // be read as real figures.
    auto valor = [&](const char *c) {
        return Q_Situacao_Cliente->IsEmpty() ? QString() : FormatFloat(formato, Q_Situacao_Cliente->FieldByName(QString::fromLatin1(c))->AsFloat());
    };
    // Paired by position with the label arrays below and with the captions laid out in the
    // constructor.
    const char *campos[] = {"VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO", "VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_LIMITE_PEDIDO",
                            "VALOR_DEBITO_PED_EXIBICAO"};
    TLabel *cliente[] = {lblSaldo, lblDebito, lblLimiteCredito, lblTolerancia, lblLimitePedido, lblPedidosPendentes};
    TLabel *rede[] = {lblSaldoRede, lblDebitoRede, lblLimiteCreditoRede, lblToleranciaRede, lblLimitePedidoRede, lblPedidosPendentesRede};
    // A customer counts as part of a network when its CGC_MATRIZ holds something other than
    // blanks. Otherwise the second column is still filled but hidden.
    const bool temRede = !Q_Situacao_Cliente->IsEmpty() && !Q_Situacao_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->AsString().trimmed().isEmpty();
    for (int i = 0; i < 6; ++i) {
        cliente[i]->SetCaption(valor(campos[i]));
        // The network column shows the same figures, but its own limit per order.
        rede[i]->SetCaption(valor(i == 4 ? "VALOR_LIMITE_PEDIDO_REDE" : campos[i]));
        rede[i]->setVisible(temRede);
    }
    pnlRede->setVisible(temRede);
    lblDescricaoSituacao->SetCaption(Q_Situacao_Cliente->IsEmpty() ? QString() : Q_Situacao_Cliente->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow()
{
    // Attached at each showing, because the dataset is assigned after the constructor has run.
    DS_Principal->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow();
    configuraPessoa(MainTable->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString());
    // The customer of an existing request is fixed, as the update statement does not store it. In
    // insert state nothing is locked here; when DadosCliente opens the form, it has already
    // disabled these controls itself.
    if (MainTable->State() == TDataSetState::dsEdit) {
        for (QWidget *w : std::initializer_list<QWidget *>{DBE_Codigo, B_ProcuraCliente, B_Novo})
            w->setEnabled(false);
        Novo1->setEnabled(false);
        // A alone locks the remaining fields and saving; pending, under evaluation and refused
        // requests stay editable.
        if (MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A")) {
            // An approved request can only be viewed.
            for (QWidget *w : std::initializer_list<QWidget *>{DBE_LimiteSolicitado, DBM_Motivo, B_Grava})
                w->setEnabled(false);
            Grava1->setEnabled(false);
        }
    }
    mostraSituacaoCliente();
    const bool pendente = MainTable->FieldByName(QStringLiteral("INFO_SITUACAO"))->AsString() == QLatin1String("Pendente");
    DBT_Situacao->setStyleSheet(pendente ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
    // The code field is disabled for an existing request or a preset customer, and a disabled
    // control cannot take the focus.
    if (DBE_Codigo->isEnabled())
        SetActiveControl(DBE_Codigo);
    MainTable->FieldByName(QStringLiteral("VALOR_SOLICITADO"))->DisplayFormat = QStringLiteral("###,###,##0.00");
}

// The same editor instance serves one request after another, so what FormShow or DadosCliente
// disabled has to be released here. Otherwise a new request opened after an approved one would
// still be locked. A control added to either of those lists belongs in this one too.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(TCloseAction &action)
{
    TF_DetailGrid5::FormClose(action);
    for (QWidget *w : std::initializer_list<QWidget *>{DBE_Codigo, B_ProcuraCliente, B_Novo, DBE_LimiteSolicitado, DBM_Motivo, B_Grava})
        w->setEnabled(true);
    Novo1->setEnabled(true);
    Grava1->setEnabled(true);
}

// Copies the customer's name and document into the row being edited, since the query's join does
// not run until the next reopen. An unknown code blanks the three columns without a message. None
// of them is part of the insert or update statement.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(QObject *)
{
    // Fields can be assigned in insert or edit state alone; leaving the control while merely
    // browsing must not touch the row.
    if (!MainTable || (MainTable->State() != TDataSetState::dsInsert && MainTable->State() != TDataSetState::dsEdit))
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 9086*/ CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    q->Open();
    for (const char *c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        MainTable->FieldByName(QString::fromLatin1(c))->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QString::fromLatin1(c))->Value());
    configuraPessoa(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(QObject *)
{
    const QVariant codigo = pesquisaCliente();
    if (codigo.isNull() || codigo.toString().isEmpty())
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(codigo);
    // Assigning the field does not raise the control's exit event, so the customer data is fetched
    // by calling the handler.
    DBE_CodigoExit(DBE_Codigo);
}

// Opens a request for a customer chosen elsewhere, using the list's dataset without needing the
// list on screen. It returns once the modal editor is closed, and nothing is reported back to the
// caller.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const QString &AOrigem)
{
    MainTable = Lista->MainTable;
    // Reopens with whatever parameters the dataset holds. If the list was never shown the dates
    // are NULL, the period test matches nothing and the dataset opens empty, which is enough for
    // an insert.
    MainTable->Close();
    MainTable->Open();
    MainTable->Insert();
    MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(ACodigoCliente);
    // Must follow Insert, whose handler has just set MA. Code and name are replaced together so
    // that the stored origin and the displayed one agree.
    MainTable->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(AOrigem);
    MainTable->FieldByName(QStringLiteral("ORIGEM_SOLICITACAO"))->SetAsString(solicitacao_limite::NomeOrigem(AOrigem));
    DBE_CodigoExit(DBE_Codigo);
    // The customer is given by the caller, so it cannot be changed and no further request can be
    // started from here. FormClose enables these controls again.
    for (QWidget *w : std::initializer_list<QWidget *>{B_Novo, DBE_Codigo, B_ProcuraCliente})
        w->setEnabled(false);
    Novo1->setEnabled(false);
    ShowModal();
    // A row still in insert or edit state after the dialog was not saved. It is cancelled so that
    // the dataset shared with the list does not keep a half-entered request.
    if (MainTable->State() == TDataSetState::dsInsert || MainTable->State() == TDataSetState::dsEdit)
        MainTable->Cancel();
}
