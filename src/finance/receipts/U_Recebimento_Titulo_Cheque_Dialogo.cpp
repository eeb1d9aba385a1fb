/*
 * Runs a posting of receipts paid by cheques: a main dialog lists the titles of the work table and
 * the cheques entered so far, and a second form edits one cheque at a time. AbreDialogoCheques
 * creates the main dialog, whose FormShow opens a unit of work before the user can change
 * anything. The editor works on a Cheque in memory and writes it inside that unit, and the main
 * dialog then requeries its lists and totals. OK compares both totals, creates the receipts and
 * confirms the unit; Cancel undoes it. With several titles a single cheque is allowed, so both
 * forms check the two counts before offering another.
 */
#include "finance/receipts/U_Recebimento_Titulo_Cheque_Dialogo.h"

#include "finance/receipts/LeitorCheque.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "db/DatabaseError.h"
#include "framework/BarraFerramentas.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/ComPort.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace recebimento;

namespace {

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The message comes first and the focus second, so the user lands on the field to correct once the
// box is closed. A null foco just shows the message.
void erro(const QString &mensagem, QWidget *foco)
{
    MessageBox(mensagem, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    if (foco)
        foco->setFocus();
}

// Reads an amount as the user types it; text that does not convert, the empty text included,
// counts as 0.
double valorDe(const QString &texto)
{
    double v = 0;
    QString t = texto.trimmed();
    // Dots are taken as thousands marks and dropped, so "1.234,56" goes to the conversion as
    // "1234,56". A dot is never a decimal mark here: "12.50" would go on as "1250".
    t.remove(QLatin1Char('.'));
    if (!sys::strToFloat(t, v))
        v = 0;
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QWidget *owner, TF_Recebimento_Titulo *tela, const QVariant &ultimaSequence)
    : TFilter(owner), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    KeyPreview = true;
    // It ends only through "&OK" or "&Cancela".
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto *v = new QVBoxLayout(Panel_Client);

    const GradeTitulosTrabalho titulos = MontaTitulosTrabalho(this, Panel_Client, QStringLiteral("Q_Titulos"), QStringLiteral("W.SEQUENCIAL_TITULO_RECEBER"),
                                                              QStringLiteral("Valor"), 120);
    Q_Titulos = titulos.query;
    DS_Titulos = titulos.fonte;
    DBGrid1 = titulos.grade;
    v->addWidget(DBGrid1, 1);
    auto *linhaTitulos = new QHBoxLayout();
    v->addLayout(linhaTitulos);
    b_modifica = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Modifica")), "b_modifica");
    b_exclui = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Exclui")), "b_exclui");
    Label_Total = nomeado(new TLabel(Panel_Client), "Label_Total");
    linhaTitulos->addWidget(b_modifica);
    linhaTitulos->addWidget(b_exclui);
    linhaTitulos->addStretch(1);
    linhaTitulos->addWidget(new TLabel(Panel_Client, QStringLiteral("Total")));
    linhaTitulos->addWidget(Label_Total);

    v->addWidget(new TLabel(Panel_Client, QStringLiteral("Cheques")));
    Q_Cheque_Pre = NovaQuery(this, QStringLiteral("Q_Cheque_Pre"), sqlChequesPre());
    // The base day is bound at midnight, without a time of day. cheques() reads this parameter and
    // the next one back, so both must be set before it is first called.
    Q_Cheque_Pre->ParamByName(QStringLiteral("DATA"))->SetValue(QDateTime(tela->DataBase->Date(), QTime(0, 0)));
    // Keeps cheques of the same day from earlier postings out of the list: those up to this key
    // are not part of this one.
    Q_Cheque_Pre->ParamByName(QStringLiteral("ultima_sequence"))->SetValue(ultimaSequence);
    // Done after each opening because abreCheques closes and reopens the query, and the field is
    // looked up in the result that was just opened.
    Q_Cheque_Pre->AfterOpen = [](TDataSet *d) {
        if (TField *f = static_cast<TQuery *>(d)->FindField(QStringLiteral("VALOR")))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
    };
    DS_Cheque_Pre = new TDataSource(this);
    DS_Cheque_Pre->SetDataSet(Q_Cheque_Pre);
    DBGrid2 = nomeado(new TDBGrid(Panel_Client), "DBGrid2");
    DBGrid2->SetDataSource(DS_Cheque_Pre);
    DBGrid2->SetReadOnly(true);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 50);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("Agência"), 60);
    DBGrid2->AddColumn(QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta"), 80);
    DBGrid2->AddColumn(QStringLiteral("NUMERO_CHEQUE"), QStringLiteral("Cheque"), 70);
    DBGrid2->AddColumn(QStringLiteral("CLIENTE"), QStringLiteral("Sacado"), 180);
    DBGrid2->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid2->setMinimumSize(560, 120);
    v->addWidget(DBGrid2, 1);
    auto *linhaCheques = new QHBoxLayout();
    v->addLayout(linhaCheques);
    b_adiciona = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Adiciona")), "b_adiciona");
    b_modifica_cheque = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Modifica")), "b_modifica_cheque");
    b_exclui_cheque = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Exclui")), "b_exclui_cheque");
    lbTotalCheque = nomeado(new TLabel(Panel_Client, QStringLiteral("0.00")), "lbTotalCheque");
    for (QWidget *w : std::initializer_list<QWidget *>{b_adiciona, b_modifica_cheque, b_exclui_cheque})
        linhaCheques->addWidget(w);
    linhaCheques->addStretch(1);
    linhaCheques->addWidget(new TLabel(Panel_Client, QStringLiteral("Total Cheques")));
    linhaCheques->addWidget(lbTotalCheque);

    auto *g = new QGridLayout();
    v->addLayout(g);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Conta")), 0, 0);
    Edit3 = nomeado(new TEdit(Panel_Client), "Edit3");
    g->addWidget(Edit3, 0, 1);
    b_conta = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("...")), "b_conta");
    g->addWidget(b_conta, 0, 2);
    int coluna = 3;
    for (auto [l, nome] : {std::pair{&Label12, "Label12"}, {&Label6, "Label6"}, {&Label22, "Label22"}, {&Label16, "Label16"}, {&Label11, "Label11"}}) {
        *l = nomeado(new TLabel(Panel_Client), nome);
        g->addWidget(*l, 0, coluna++);
    }
    // The five labels take columns 3 to 7 and leave coluna at 8, so the spare width goes to column
    // 7, the last label.
    g->setColumnStretch(coluna - 1, 1);

    auto *menuTitulos = new TPopupMenu(this);
    // The shortcut belongs to the whole form, so the focus test keeps Return from opening a title
    // while the user is elsewhere.
    menuTitulos->Add(QStringLiteral("Modifica"), QStringLiteral("Return"))->OnClick = [this](QObject *) {
        if (DBGrid1->hasFocus())
            b_modificaClick();
    };
    // One shortcut serves both grids and the focused grid decides what is deleted. The button
    // states are tested too, because the shortcut does not go through the buttons.
    menuTitulos->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *) {
        if (DBGrid1->hasFocus() && b_exclui->isEnabled())
            b_excluiClick();
        else if (DBGrid2->hasFocus() && b_exclui_cheque->isEnabled())
            b_exclui_chequeClick();
    };
    menuTitulos->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *) {
        if (b_adiciona->isEnabled())
            b_adicionaClick();
    };
    b_modifica->OnClick = [this](QObject *) { b_modificaClick(); };
    b_exclui->OnClick = [this](QObject *) { b_excluiClick(); };
    DBGrid1->OnDblClick = [this](QObject *) { b_modificaClick(); };
    b_adiciona->OnClick = [this](QObject *) { b_adicionaClick(); };
    b_modifica_cheque->OnClick = [this](QObject *) { b_modifica_chequeClick(); };
    b_exclui_cheque->OnClick = [this](QObject *) { b_exclui_chequeClick(); };
    DBGrid2->OnDblClick = [this](QObject *) { b_modifica_chequeClick(); };
    // An account that is not valid ends the exit event with Abort(), after Edit3Exit has shown its
    // message and put the focus back.
    Edit3->OnExit = [this](QObject *) {
        if (!Edit3Exit(true))
            Abort();
    };
    // Offers active accounts that the settlement type may use and that fit the local company's
    // condition, so the list depends on the type typed in the calling screen.
    b_conta->OnClick = [this](QObject *) {
        F_PesquisaGlobal2->Query->Close();
        // Goes through a number so that the query receives plain digits: " 7 " becomes "7", and a
        // text such as "abc" becomes "0".
        const QString tipo = QString::number(m_tela->Edit3->Text().trimmed().toDouble(), 'f', 0);
        const QVariant escolha = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\", B.NOME \"Banco\" FROM NOVRA_FIN.CONTA_CORRENTE C\n"
                           "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                           "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
                           " WHERE C.ATIVA = 'S' AND novra_fin.pkg_tipo_baixa.permissao_conta_corrente(%1, C.SEQUENCIAL_CONTA_CORRENTE) = 1%2")
                .arg(tipo, condicaoContaEmpresaLocal(m_tela->localAtual())),
            1, 2, 1, pgWordSearch);
        if (escolha.isNull() || !escolha.isValid())
            return;
        // Setting the text from code is not leaving the field, so the exit check is called by hand
        // to fill in the bank and agency labels.
        Edit3->SetText(TextoDoValor(escolha));
        Edit3Exit(true);
    };
    // One editor serves all the cheques of the dialog, so whatever it keeps between openings has
    // to be set again each time: NovoRegistro and AlteraRegistro do that.
    Detalhe = new TF_Recebimento_Titulo_Cheque_Detalhe(this);
}

// Defined here, where UnidadeTrabalho is a complete type, because destroying the m_unidade pointer
// needs its full definition.
TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() = default;

// Two different fields are called Edit3: the one of this dialog holds the account number, the one
// of m_tela holds the settlement type code. The result is null when they give no usable account.
QVariant TF_Recebimento_Titulo_Cheque::contaCorrente() const
{
    return contaDeposito(Edit3->Text(), m_tela->Edit3->Text().trimmed().toDouble(), m_tela->localAtual());
}

// Reads the keys with a query of its own, using the parameters of the grid's query. Walking
// Q_Cheque_Pre instead would move the row the user has selected. It asks the database on each
// call, so it also sees a cheque saved before the grid was refreshed.
QList<QVariant> TF_Recebimento_Titulo_Cheque::cheques() const
{
    QList<QVariant> out;
    auto q = consulta(sqlChequesPre(), {{QStringLiteral("DATA"), Q_Cheque_Pre->ParamByName(QStringLiteral("DATA"))->Value()},
                                       {QStringLiteral("ultima_sequence"), Q_Cheque_Pre->ParamByName(QStringLiteral("ultima_sequence"))->Value()}});
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        out << q->FieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))->Value();
    return out;
}

// Null when the list is closed or empty; the edit and delete handlers rely on that to do nothing.
QVariant TF_Recebimento_Titulo_Cheque::tituloAtual() const
{
    if (!Q_Titulos->Active() || Q_Titulos->IsEmpty())
        return QVariant();
    return Q_Titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
}

// A closed query counts as no titles, so the tests for several titles are false before the list is
// opened.
int TF_Recebimento_Titulo_Cheque::quantidadeTitulos() const { return Q_Titulos->Active() ? Q_Titulos->RecordCount() : 0; }

// Closing and opening again is what brings changed work rows into the grid. The total is
// calculated apart from the grid, so it has to be refreshed in the same place.
void TF_Recebimento_Titulo_Cheque::abreTitulos()
{
    Q_Titulos->Close();
    Q_Titulos->Open();
    Label_Total->SetCaption(FormatFloat(QStringLiteral(",0.00"), totalLiquidoTrabalho()));
}

// To be called after anything that may have written or deleted a cheque, as the grid and the total
// do not follow the table by themselves.
void TF_Recebimento_Titulo_Cheque::abreCheques()
{
    Q_Cheque_Pre->Close();
    Q_Cheque_Pre->Open();
    somaCheques();
}

void TF_Recebimento_Titulo_Cheque::somaCheques() { lbTotalCheque->SetCaption(FormatFloat(QStringLiteral(",0.00"), totalCheques(cheques()))); }

void TF_Recebimento_Titulo_Cheque::habilitaAdiciona()
{
    // One cheque may settle several titles, but then it is the only one.
    b_adiciona->setEnabled(!(quantidadeTitulos() > 1 && !cheques().isEmpty()));
}

// Sets the buttons by the kind of operation, opens the unit of work, loads both lists and proposes
// the account of the settlement type. The unit has to exist before the user can edit, or those
// writes would not be undone by Cancel. It is created only when there is none, so showing the form
// again keeps the one in progress.
void TF_Recebimento_Titulo_Cheque::FormShow()
{
    TFilter::FormShow();
    // Set by the caller before ShowModal. With another value the user can still modify rows, but
    // not add or delete them.
    const bool novo = operacao_cheque == QLatin1String("N");
    b_adiciona->setEnabled(novo);
    b_exclui->setEnabled(novo);
    b_exclui_cheque->setEnabled(novo);
    // Everything this dialog writes is one unit of work until "&OK" or "&Cancela".
    if (!m_unidade)
        m_unidade = std::make_unique<UnidadeTrabalho>(DataModule_Library->Database1, QStringLiteral("CHEQUES_RECEBIMENTO"));
    abreTitulos();
    abreCheques();
    // The outer join keeps the row of a type that has no account of its own, so its permission to
    // change the account can still be read.
    auto q = consulta(QStringLiteral("SELECT C.NUMERO_CONTA, T.PERMITE_ALTERAR_CONTA FROM NOVRA_FIN.TIPO_BAIXA T\n"
                                     "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
                                     " WHERE T.CODIGO_TIPO_BAIXA = :TIPO"),
                      {{QStringLiteral("TIPO"), m_tela->Edit3->Text().trimmed().toDouble()}});
    q->Open();
    if (!q->IsEmpty())
        Edit3->SetText(q->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString());
    // Checked without a message, as the user has typed nothing yet. With no valid account the
    // method stops before the locking below, which leaves the field free for typing one.
    if (!Edit3Exit(false))
        return;
    // The account is locked only when the type exists and its flag is 0. A type that is not found
    // leaves the account editable.
    const bool altera = q->IsEmpty() || q->FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA"))->AsFloat() != 0;
    Edit3->setReadOnly(!altera);
    Edit3->setStyleSheet(altera ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;"));
    b_conta->setEnabled(altera);
}

// F4 is cleared after the base class has seen it, whatever modifier keys are held, so it is not
// processed further from here.
void TF_Recebimento_Titulo_Cheque::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TFilter::FormKeyDown(key, shift);
    if (key == VK_F4)
        key = 0;
}

// Refuses to close while no modal result is set. The OK and Cancel handlers set one after dealing
// with the unit of work, so the dialog cannot go away with it still pending.
void TF_Recebimento_Titulo_Cheque::FormCloseQuery(bool &canClose) { canClose = ModalResult() != mrNone; }

// Checks the account and fills its labels. The parameter only decides whether the user is told: an
// invalid account clears the labels and returns false either way, so no name of an earlier account
// stays on screen.
bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool mensagem)
{
    const QVariant conta = contaCorrente();
    if (conta.isNull()) {
        for (TLabel *l : {Label12, Label6, Label22, Label16, Label11})
            l->SetCaption(QString());
        if (mensagem)
            erro(mensagemContaInvalida(), Edit3);
        return false;
    }
    auto q = consulta(QStringLiteral("SELECT C.NOME, A.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA\n"
                                     "  FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                                     "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                      {{QStringLiteral("CONTA"), conta}});
    q->Open();
    Label12->SetCaption(q->FieldByName(QStringLiteral("NOME"))->AsString());
    Label6->SetCaption(q->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString());
    Label22->SetCaption(q->FieldByName(QStringLiteral("NOME_BANCO"))->AsString());
    Label16->SetCaption(q->FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString());
    Label11->SetCaption(q->FieldByName(QStringLiteral("NOME_AGENCIA"))->AsString());
    return true;
}

// Also reached by the Ins shortcut, which is why the button state is tested again.
void TF_Recebimento_Titulo_Cheque::b_adicionaClick()
{
    if (!b_adiciona->isEnabled())
        return;
    operacao = QStringLiteral("N");
    // Only the first cheque is offered the whole amount: with titles of 100.00 and 50.00 net it
    // opens with 150.00. For later cheques the user types the value.
    Detalhe->mostra_valor = cheques().isEmpty();
    Detalhe->NovoRegistro();
    // Done whatever NovoRegistro returns, since the user may have saved cheques with "&Novo"
    // before leaving the editor.
    abreCheques();
    habilitaAdiciona();
}

void TF_Recebimento_Titulo_Cheque::b_modifica_chequeClick()
{
    if (!Q_Cheque_Pre->Active() || Q_Cheque_Pre->IsEmpty())
        return;
    operacao = QStringLiteral("A");
    Detalhe->B_Novo->setEnabled(true);
    Detalhe->AlteraRegistro(Q_Cheque_Pre->FieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))->Value());
    abreCheques();
    habilitaAdiciona();
}

void TF_Recebimento_Titulo_Cheque::b_exclui_chequeClick()
{
    if (!Q_Cheque_Pre->Active() || Q_Cheque_Pre->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    excluiCheque(Q_Cheque_Pre->FieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))->Value());
    abreCheques();
    // Deleting the only cheque of several titles makes adding possible again, so the button is
    // worked out anew.
    habilitaAdiciona();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick()
{
    const QVariant titulo = tituloAtual();
    if (titulo.isNull())
        return;
    // The line editor is created for this one use and deleted after it closes; the list is
    // reloaded however it was closed.
    auto *linha = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, m_tela);
    linha->AbreLinha(titulo, false);
    linha->ShowModal();
    delete linha;
    abreTitulos();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick()
{
    const QVariant titulo = tituloAtual();
    if (titulo.isNull() || !b_exclui->isEnabled())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Removes the title from the work table only, which takes it out of this posting.
    consulta(QStringLiteral("DELETE FROM NOVRA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), {{QStringLiteral("TITULO"), titulo}})
        ->ExecSQL();
    abreTitulos();
    // Going from two titles to one lifts the limit of a single cheque, so the button may have to
    // be enabled.
    habilitaAdiciona();
}

// Posts only when the totals agree at two decimals: 150.00 against 149.99 shows the warning and
// leaves the dialog open with nothing posted.
void TF_Recebimento_Titulo_Cheque::B_OKClick(QObject *)
{
    // Takes the focus off the field in use before anything is read.
    ClearFocus();
    // The list is read once, so the cheques that were added up are the same ones that get linked
    // to the receipts.
    const QList<QVariant> lista = cheques();
    if (!totaisIguais(totalLiquidoTrabalho(), totalCheques(lista))) {
        MessageBox(mensagemTotaisCheque(), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    {
        TWaitCursor espera;
        // A failure undoes the receipts and links only: the cheques stay for another try or "&Cancela".
        lancaCheques(lista);
        // Reached only if the receipts were created. An exception above skips this and the modal
        // result, so the unit stays open and the dialog stays on screen.
        m_unidade->confirma();
    }
    m_unidade.reset();
    SetModalResult(mrOk);
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick(QObject *)
{
    // Undoes what was written since FormShow, including cheques the editor had saved and work rows
    // deleted here.
    if (m_unidade)
        m_unidade->desfaz();
    m_unidade.reset();
    SetModalResult(mrCancel);
}

// ---------------------------------------------------------------------------------------------

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(TF_Recebimento_Titulo_Cheque *dialogo) : TForm(dialogo), m_dialogo(dialogo)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    SetCaption(QStringLiteral("Detalhe Recebimento Cheque"));
    KeyPreview = true;
    // Has to come before the buttons, which are added to the ToolBar1 handed over here.
    QWidget *corpo = MontaDialogo(this, ToolBar1);
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    B_Novo = ToolBar1->AddButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    auto *g = new QGridLayout(corpo);
    int linha = 0;
    // This helper and those below capture linha by reference, so they place widgets on the row
    // current at the time of the call. A new row starts only with ++linha.
    auto rotulo = [&](const QString &t) { g->addWidget(new TLabel(corpo, t), linha, 0); };
    auto edit = [&](const char *nome, int coluna = 1) {
        auto *e = nomeado(new TEdit(corpo), nome);
        g->addWidget(e, linha, coluna);
        return e;
    };
    auto label = [&](const char *nome, int coluna) {
        auto *l = nomeado(new TLabel(corpo), nome);
        g->addWidget(l, linha, coluna);
        return l;
    };
    auto botao = [&](const char *nome, const QString &texto, int coluna) {
        auto *b = nomeado(new TSpeedButton(corpo, texto), nome);
        g->addWidget(b, linha, coluna);
        return b;
    };
    auto data = [&](const char *nome) {
        auto *d = nomeado(new TDateTimePicker(corpo), nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        g->addWidget(d, linha, 1);
        return d;
    };
    rotulo(QStringLiteral("Banco"));
    DBEdit1 = edit("DBEdit1");
    b_banco = botao("b_banco", QStringLiteral("..."), 2);
    Label_Banco = label("Label_Banco", 3);
    ++linha;
    rotulo(QStringLiteral("Agência"));
    DBEdit7 = edit("DBEdit7");
    ++linha;
    rotulo(QStringLiteral("Conta"));
    DBEdit2 = edit("DBEdit2");
    ++linha;
    rotulo(QStringLiteral("Cheque"));
    DBEdit3 = edit("DBEdit3");
    ++linha;
    rotulo(QStringLiteral("Cliente"));
    Label_Cliente = label("Label_Cliente", 1);
    ++linha;
    Label_Empenho_Rotulo = label("Label_Empenho_Rotulo", 0);
    Label_Empenho = label("Label_Empenho", 1);
    ++linha;
    rotulo(QStringLiteral("Portador"));
    DBEdit5 = edit("DBEdit5");
    ++linha;
    rotulo(QStringLiteral("Espécie"));
    DBEdit12 = edit("DBEdit12");
    B_Especie = botao("B_Especie", QStringLiteral("..."), 2);
    Label_Especie = label("Label_Especie", 3);
    ++linha;
    rotulo(QStringLiteral("Vencimento Original"));
    DBDateEdit1 = data("DBDateEdit1");
    ++linha;
    rotulo(QStringLiteral("Vencimento"));
    DBDateEdit2 = data("DBDateEdit2");
    ++linha;
    rotulo(QStringLiteral("Valor"));
    DBEdit9 = edit("DBEdit9");
    ++linha;
    rotulo(QStringLiteral("Código Barra"));
    DBEdit4 = edit("DBEdit4");
    B_CodigoBarra = botao("B_CodigoBarra", QStringLiteral("..."), 2);
    B_Porta = botao("B_Porta", QStringLiteral("Configurar"), 3);
    auto *lampada = new QWidget(corpo);
    auto *lh = new QHBoxLayout(lampada);
    lh->setContentsMargins(0, 0, 0, 0);
    Leitor = new TLeitorCheque(this, lampada);
    lh->addWidget(Leitor->ComLed1);
    g->addWidget(lampada, linha, 4);
    g->setColumnStretch(3, 1);
    // The values go in the order that preenche declares, cheque before account. They are all
    // texts, so the compiler would not notice a swap.
    Leitor->OnLeitura = [this](const cheque::CamposCMC7 &c) { preenche(c.banco, c.agencia, c.cheque, c.conta, c.codigoBarra); };

    // The editor closes only after a successful save; a refused one leaves it open with what was
    // typed.
    B_Grava->OnClick = [this](QObject *) {
        if (B_GravaClick())
            SetModalResult(mrOk);
    };
    B_Novo->OnClick = [this](QObject *) { B_NovoClick(); };
    // Leaves without saving the fields on screen. Cheques already saved with "&Novo" remain, and
    // only Cancel in the main dialog undoes them.
    B_Sair->OnClick = [this](QObject *) { SetModalResult(mrCancel); };
    DBEdit1->OnExit = [this](QObject *) { DBEdit1Exit(); };
    DBEdit12->OnExit = [this](QObject *) { DBEdit12Exit(); };
    DBDateEdit1->OnExit = [this](QObject *) {
        if (!DBDateEdit1Exit())
            Abort();
    };
    DBDateEdit2->OnExit = [this](QObject *) { DBDateEdit2Exit(); };
    DBEdit4->OnExit = [this](QObject *) {
        if (!DBEdit4Exit())
            Abort();
    };
    B_CodigoBarra->OnClick = [this](QObject *) { B_CodigoBarraClick(); };
    B_Porta->OnClick = [this](QObject *) { Leitor->Configurar(); };
    b_banco->OnClick = [this](QObject *) {
        F_PesquisaGlobal2->Query->Close();
        const QVariant escolha =
            F_PesquisaGlobal2->Open(QStringLiteral("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM NOVRA_FIN.Banco"), 2, 1, 1, pgWordSearch);
        if (escolha.isNull() || !escolha.isValid())
            return;
        DBEdit1->SetText(TextoDoValor(escolha));
        DBEdit1Exit();
        DBEdit1->setFocus();
    };
    B_Especie->OnClick = [this](QObject *) {
        F_PesquisaGlobal2->Query->Close();
        const QVariant escolha = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM NOVRA_FIN.especie_titulo ORDER BY DESCRICAO"), 2, 1, 1, pgSingle);
        if (escolha.isNull() || !escolha.isValid())
            return;
        DBEdit12->SetText(TextoDoValor(escolha));
        DBEdit12Exit();
    };
}

// The colour applies to any widget, but the locking only to those that are line edits.
void TF_Recebimento_Titulo_Cheque_Detalhe::editavel(QWidget *w, bool livre)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(!livre);
    w->setStyleSheet(livre ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;"));
}

// Opens the editor on a new cheque for the selected title. Returns true if something was saved,
// and false if the user left without saving or a second cheque was not allowed.
bool TF_Recebimento_Titulo_Cheque_Detalhe::NovoRegistro()
{
    m_novo = true;
    m_cheque = novoCheque(m_dialogo->tituloAtual(), m_dialogo->Tela()->localAtual());
    // A second cheque for several titles is not taken: the one cheque settles them all.
    if (m_dialogo->quantidadeTitulos() >= 2 && !m_dialogo->cheques().isEmpty()) {
        m_dialogo->b_adiciona->setEnabled(false);
        return false;
    }
    if (mostra_valor)
        m_cheque.valor = totalLiquidoTrabalho();
    // Cleared because the editor is reused; B_GravaClick sets it to 1. It is not cleared again by
    // "&Novo", so saving one cheque and leaving the next still returns true.
    Tag = 0;
    ShowModal();
    return Tag == 1;
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::AlteraRegistro(const QVariant &chave)
{
    m_novo = false;
    m_cheque = leCheque(chave);
    Tag = 0;
    ShowModal();
    return Tag == 1;
}

// Copies m_cheque to the fields; le does the reverse.
void TF_Recebimento_Titulo_Cheque_Detalhe::mostra()
{
    DBEdit1->SetText(m_cheque.banco.isNull() ? QString() : QString::number(m_cheque.banco.toDouble(), 'f', 0));
    DBEdit7->SetText(m_cheque.agencia);
    DBEdit2->SetText(m_cheque.conta);
    DBEdit3->SetText(m_cheque.numero);
    DBEdit5->SetText(m_cheque.portador);
    DBEdit12->SetText(m_cheque.especie);
    DBDateEdit1->SetDate(m_cheque.vencimentoOriginal.isValid() ? m_cheque.vencimentoOriginal : m_dialogo->Tela()->DataBase->Date());
    // Falls back on the date just put in the first picker, so this line must stay after that one.
    DBDateEdit2->SetDate(m_cheque.vencimento.isValid() ? m_cheque.vencimento : DBDateEdit1->Date());
    // A value of 0 is shown as an empty field, which le turns back into 0.
    DBEdit9->SetText(m_cheque.valor == 0 ? QString() : FormatFloat(QStringLiteral("0.00"), m_cheque.valor));
    DBEdit4->SetText(m_cheque.codigoBarra);
    // The exit handlers are called directly because setting texts does not run them, and the bank
    // and species names would be those of the previous cheque.
    DBEdit1Exit();
    DBEdit12Exit();
    // MAX without grouping returns one row even when nothing matches, so the first field can be
    // read without testing for an empty result. An unknown code gives an empty name.
    auto nome = [](const QString &sql, const QVariant &v) {
        if (v.isNull())
            return QString();
        auto q = consulta(sql, {{QStringLiteral("V"), v}});
        q->Open();
        return q->Fields(0)->AsString();
    };
    Label_Cliente->SetCaption(nome(QStringLiteral("SELECT MAX(razao_social) FROM NOVRA_FIN.Cliente WHERE codigo_cliente = :V"), m_cheque.cliente));
    Label_Empenho->SetCaption(nome(QStringLiteral("SELECT MAX(descricao) FROM NOVRA_GER.Empenho WHERE codigo_empenho = :V"), m_cheque.empenho));
}

// Only what the user can edit is taken over. The key, client, commitment and agent keep the values
// from novoCheque or leCheque, so m_cheque must be loaded before this runs.
void TF_Recebimento_Titulo_Cheque_Detalhe::le()
{
    m_cheque.banco = numeroOuNulo(DBEdit1->Text());
    m_cheque.agencia = DBEdit7->Text().trimmed();
    m_cheque.conta = DBEdit2->Text().trimmed();
    m_cheque.numero = DBEdit3->Text().trimmed();
    m_cheque.portador = DBEdit5->Text().trimmed();
    m_cheque.especie = DBEdit12->Text().trimmed();
    m_cheque.vencimentoOriginal = DBDateEdit1->Date();
    m_cheque.vencimento = DBDateEdit2->Date();
    m_cheque.valor = valorDe(DBEdit9->Text());
    m_cheque.codigoBarra = DBEdit4->Text().trimmed();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow()
{
    TForm::FormShow();
    Label_Empenho_Rotulo->SetCaption(ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() != 0 ? QStringLiteral("Conta Contábil")
                                                                                                             : QStringLiteral("Empenho"));
    mostra();
    B_Novo->setEnabled(true);
    // Modifying the one cheque of several titles must not lead to a second. The button is enabled
    // first because the reused form may still have it disabled from an earlier opening.
    if (!m_novo && m_dialogo->quantidadeTitulos() >= 2 && !m_dialogo->cheques().isEmpty())
        B_Novo->setEnabled(false);
    configuraLeitor();
    // With a reader in use configuraLeitor has already put the focus on the barcode field, and
    // this must not take it away.
    if (utiliza_leitor_cheque != 1)
        DBEdit1->setFocus();
}

// Decides how a cheque is entered. Without a reader the bank, agency, account and cheque numbers
// are typed and the barcode is locked. With one those four are locked and come from the barcode,
// which is typed directly when the reader is not configured or is of type "L", and otherwise
// unlocked with its button.
void TF_Recebimento_Titulo_Cheque_Detalhe::configuraLeitor()
{
    utiliza_leitor_cheque = ValorConfiguracao(QStringLiteral("utiliza_leitor_cheque")).toInt();
    const bool leitor = utiliza_leitor_cheque == 1;
    B_Porta->setVisible(leitor);
    Leitor->ComLed1->setVisible(leitor);
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, DBEdit7, DBEdit2, DBEdit3})
        editavel(w, !leitor);
    b_banco->setEnabled(!leitor);
    if (!leitor) {
        editavel(DBEdit4, false);
        B_CodigoBarra->setEnabled(false);
        return;
    }
    const bool configurado = Leitor->ConfiguraLeitor();
    Tipo_Leitor = Leitor->Tipo_Leitor;
    const bool teclado = !configurado || Tipo_Leitor == QLatin1String("L");
    editavel(DBEdit4, teclado);
    B_CodigoBarra->setEnabled(!teclado);
    DBEdit4->setFocus();
}

// Puts a reading into the fields. The focus then goes to the first due date, as the dates and the
// value do not come with a reading.
void TF_Recebimento_Titulo_Cheque_Detalhe::preenche(const QString &banco, const QString &agencia, const QString &cheque, const QString &conta,
                                                   const QString &barra)
{
    DBEdit1->SetText(banco);
    DBEdit1Exit();
    DBEdit7->SetText(agencia);
    DBEdit3->SetText(cheque);
    DBEdit2->SetText(conta);
    DBEdit4->SetText(barra);
    if (DBDateEdit1->isEnabled())
        DBDateEdit1->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit()
{
    const QVariant banco = numeroOuNulo(DBEdit1->Text());
    QString nome;
    if (!banco.isNull()) {
        auto q = consulta(QStringLiteral("SELECT MAX(nome) FROM NOVRA_FIN.BANCO WHERE codigo_banco = :B"), {{QStringLiteral("B"), banco}});
        q->Open();
        nome = q->Fields(0)->AsString();
    }
    Label_Banco->SetCaption(nome);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit()
{
    auto q = consulta(QStringLiteral("SELECT MAX(Descricao) FROM NOVRA_FIN.especie_titulo WHERE Codigo_Especie = :E"),
                      {{QStringLiteral("E"), DBEdit12->Text().trimmed()}});
    q->Open();
    Label_Especie->SetCaption(q->Fields(0)->AsString());
}

// An existing cheque passes unchecked, so an old one with a past date can still be edited. On a
// new one an accepted date is copied to the second picker, replacing what was there.
bool TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit()
{
    if (!m_novo)
        return true;
    if (vencimentoPassado(DBDateEdit1->Date())) {
        erro(mensagemVencimento(), DBDateEdit1);
        return false;
    }
    DBDateEdit2->SetDate(DBDateEdit1->Date());
    return true;
}

// Gives the warning and nothing more: it returns no result, so the date typed remains.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit()
{
    if (vencimentoPassado(DBDateEdit2->Date()))
        erro(mensagemVencimento(), DBDateEdit2);
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit()
{
    const QString texto = DBEdit4->Text().trimmed();
    // The line is interpreted only when the user could type it. In a locked field the text was put
    // there by the program.
    if (utiliza_leitor_cheque == 1 && !DBEdit4->isReadOnly() && !texto.isEmpty()) {
        if (!Leitor->TrataLinha(texto)) {
            DBEdit4->setFocus();
            return false;
        }
    }
    // The field is read again here because a reading that reaches preenche replaces its text. A
    // new cheque may have no barcode or one of exactly 30 characters: 29 gives the message and
    // keeps the user in the field.
    if (m_novo && !DBEdit4->Text().trimmed().isEmpty() && DBEdit4->Text().trimmed().size() != 30) {
        erro(mensagemCodigoBarra(), DBEdit4);
        return false;
    }
    // Locks the field again after a manual entry that B_CodigoBarraClick allowed; the button is
    // enabled only when the reader normally fills it.
    if (B_CodigoBarra->isEnabled())
        editavel(DBEdit4, false);
    return true;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick()
{
    editavel(DBEdit4, true);
    DBEdit4->setFocus();
}

// Saves the cheque on screen into the dialog's unit of work and returns whether it did. The fields
// have to be read into m_cheque before the write.
bool TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick()
{
    ClearFocus();
    le();
    const QVariant conta = m_dialogo->contaCorrente();
    // The account is required only for a new cheque, which is stored with it. An existing one can
    // be saved with the account field empty.
    if (m_novo && conta.isNull()) {
        erro(mensagemContaInvalida(), m_dialogo->Edit3);
        return false;
    }
    {
        TWaitCursor espera;
        gravaCheque(m_cheque, m_dialogo->Tela()->DataBase->Date(), m_dialogo->Tela()->localAtual(), conta);
    }
    // Set after the write, so an exception from gravaCheque leaves the mark as it was.
    Tag = 1;
    Label_Cliente->SetCaption(QString());
    return true;
}

// Saves the current cheque and goes on to another without closing the form. If the save is refused
// nothing changes, and the user stays on the same cheque.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick()
{
    if (!B_GravaClick())
        return;
    m_dialogo->operacao = QStringLiteral("N");
    // A cheque opened for modification may have been on screen until now; from here on the rules
    // for a new one apply.
    m_novo = true;
    // One cheque for several titles: the editor closes instead of starting a second.
    if (m_dialogo->quantidadeTitulos() >= 2 && !m_dialogo->cheques().isEmpty()) {
        m_dialogo->b_adiciona->setEnabled(false);
        SetModalResult(mrOk);
        return;
    }
    // Starts from a fresh cheque, so the key of the one just saved is not carried over and the
    // next save does not overwrite it. The total of the titles is not proposed here.
    m_cheque = novoCheque(m_dialogo->tituloAtual(), m_dialogo->Tela()->localAtual());
    // The form is already visible, so this is called directly to show the new cheque, set the
    // buttons and place the focus.
    FormShow();
}

void AbreDialogoCheques(TF_Recebimento_Titulo *tela)
{
    // The starting key is taken here, before the dialog can write a cheque, so the ones it saves
    // come after it.
    auto *dialogo = CreateForm<TF_Recebimento_Titulo_Cheque>(tela, tela, inicioChequesPre());
    // Must be set before ShowModal, because FormShow reads it to enable the buttons.
    dialogo->operacao_cheque = QStringLiteral("N");
    dialogo->ShowModal();
    delete dialogo;
}
