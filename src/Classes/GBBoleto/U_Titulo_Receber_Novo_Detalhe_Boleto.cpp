/*
 * Drives a dialog over one receivable title: setSequencialTitulo names the title before the form
 * is shown, FormShow resets the inputs and decides whether e-mailing is offered, and the buttons
 * check the inputs before a new slip is generated. View and print share VisualizaOuImprime, which
 * branches on the remittance type of the title's account. NovoBoletoGerado links the buttons: once
 * Servico has generated a slip, later clicks show, print or mail that one instead of generating
 * another. A refused input ends the click with EAbort, after its own message.
 */
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "Classes/GBBoleto/U_PlugBoleto.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QLabel>

TF_Titulo_Receber_Novo_Detalhe_Boleto *F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kErro = QStringLiteral(".:: Erro ::.");
const QString kInformacao = QStringLiteral(".:: Informação ::.");

void informa(const QString &texto) { MessageBox(texto, kInformacao, MB_OK | MB_ICONINFORMATION); }
void avisa(const QString &texto) { MessageBox(texto, kAdvertencia, MB_OK | MB_ICONWARNING); }
void erro(const QString &texto) { MessageBox(texto, kErro, MB_OK | MB_ICONERROR); }

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget *owner) : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    SetCaption(QStringLiteral("Impressão Boleto"));
    resize(460, 300);

    ToolButton1 = new QFrame(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    // The member is declared as a plain QWidget, and the frame shape belongs to QFrame, hence the
    // cast.
    static_cast<QFrame *>(ToolButton1)->setFrameShape(QFrame::VLine);
    ToolButton1->setFixedWidth(8);
    ToolBar1->addControl(ToolButton1);
    B_Envia->OnClick = [this](QObject *s) { B_EnviaClick(s); };

    auto *grade = new QGridLayout(Panel_Client);
    edtDataBase = new TMaskEdit(Panel_Client);
    edtDataBase->setObjectName(QStringLiteral("edtDataBase"));
    // The 1 in the mask keeps the slashes in the text, which DataBase needs because it parses
    // dd/MM/yyyy. A partly filled date fails that parse and comes back invalid.
    edtDataBase->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    rdgValorDocumento = new TRadioGroup(Panel_Client, QStringLiteral("Valor Documento"));
    rdgValorDocumento->setObjectName(QStringLiteral("rdgValorDocumento"));
    // The position of each entry is its meaning: the index goes out unchanged as OPCAO_VALOR and
    // to GerarBoleto, and index 2 switches on the date rules. Reordering the entries would change
    // the value on the slip.
    rdgValorDocumento->SetItems({QStringLiteral("Valor Original"), QStringLiteral("Valor Em Aberto"), QStringLiteral("Valor Atualizado")});
    rdgValorDocumento->SetItemIndex(0);
    rdgValorDocumento->OnClick = [this](QObject *s) { rdgValorDocumentoClick(s); };
    mmJustificativa = new TMemo(Panel_Client);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    auto *rotuloData = new TLabel(Panel_Client, QStringLiteral("Data Base"));
    rotuloData->setBuddy(edtDataBase);
    auto *rotuloJustificativa = new TLabel(Panel_Client, QStringLiteral("Justificativa"));
    rotuloJustificativa->setBuddy(mmJustificativa);
    grade->addWidget(rotuloData, 0, 0);
    grade->addWidget(edtDataBase, 1, 0);
    grade->addWidget(rdgValorDocumento, 0, 1, 3, 1);
    grade->addWidget(rotuloJustificativa, 3, 0, 1, 2);
    grade->addWidget(mmJustificativa, 4, 0, 1, 2);
    grade->setRowStretch(4, 1);

    // The inner join gives no row when the title's company has no parameter row; FormShow reads
    // that as e-mailing switched off.
    qryParametrosFinanceiro = CriaConsulta(this, QStringLiteral("qryParametrosFinanceiro"), QStringLiteral(
        "SELECT P.ENVIAR_EMAIL_BOLETO FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    Q_ParametrosPlugBoleto = CriaConsulta(this, QStringLiteral("Q_ParametrosPlugBoleto"), SqlParametrosPlugBoleto());
    Q_Obs_Banco = CriaConsulta(this, QStringLiteral("Q_Obs_Banco"), SqlObservacaoBancoPlugBoleto());
    Q_SolicitaPlugBoleto = CriaConsulta(this, QStringLiteral("Q_SolicitaPlugBoleto"), QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO FROM NOVRA_FIN.TITULO_RECEBER "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER"));
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto()
{
    // Only the instance the global points to clears it, so destroying a second dialog leaves the
    // pointer to the first one intact.
    if (F_Titulo_Receber_Novo_Detalhe_Boleto == this)
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate()
{
    TF_Print_Form5::FormCreate();
    NovoBoletoGerado = false;
    // The form gets this dialog as its owner, and the global F_eDocImpressaoBoleto is pointed at
    // the same instance, so code that goes through the global and code that goes through Servico
    // work on one object.
    Servico = CreateForm<TF_eDocImpressaoBoleto>(this);
    F_eDocImpressaoBoleto = Servico;
    // Keeps the query text as built in the constructor; RecarregaParametrosPlugBoleto puts it back
    // before each reload.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL.Text();
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::Hoje() const { return DataHoraServidor().date(); }

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBase() const
{
    return QDate::fromString(edtDataBase->text(), QStringLiteral("dd/MM/yyyy"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::SetDataBase(const QDate &data)
{
    edtDataBase->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo)
{
    // Must be set before the form is shown: FormShow, the account lookup and the registration
    // queries all bind this number.
    SequencialTitulo = vSequencialTitulo;
    // Clearing first means that list 10 ends up with this title alone, however often the dialog is
    // pointed at another one.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, SequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar)
{
    // True is the locked state: the date is emptied, both inputs stop accepting changes and the
    // choice falls back to the original value. False fills in today's date and opens both inputs
    // again.
    if (habilitar) {
        SetDataBase(QDate());
        edtDataBase->setReadOnly(true);
        SetColor(edtDataBase, clr::clBtnFace);
        SetTabStop(edtDataBase, false);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->setEnabled(false);
    } else {
        SetDataBase(Hoje());
        edtDataBase->setReadOnly(false);
        SetColor(edtDataBase, clr::clWindow);
        SetTabStop(edtDataBase, true);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->setEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow()
{
    TF_Print_Form5::FormShow();
    // Date, justification and value choice start afresh on every show. The read-only and enabled
    // states are not touched here, so those set by habilitaOpcaoValorDocumento stay in force.
    SetDataBase(Hoje());
    mmJustificativa->SetText(QString());
    rdgValorDocumento->SetItemIndex(0);
    qryParametrosFinanceiro->Close();
    qryParametrosFinanceiro->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    qryParametrosFinanceiro->Open();
    // A missing parameter row, or a flag other than 1, hides the e-mail button as well as
    // disabling it.
    const bool envia = !qryParametrosFinanceiro->IsEmpty() && qryParametrosFinanceiro->Fields(0)->AsInteger() == 1;
    B_Envia->setEnabled(envia);
    B_Envia->setVisible(envia);
    // The toolbar order is rebuilt on each show, because the e-mail button takes a place in it
    // only when it is offered; the separator always follows the last slip button.
    QList<QWidget *> ordem{B_Visualiza, B_Imprime};
    if (envia)
        ordem << B_Envia;
    ordem << ToolButton1 << B_Sair << B_Exportar;
    ToolBar1->Reorder(ordem);
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::VencimentoOriginal()
{
    // The receivables list keeps its current row on this dialog's title; without that screen the
    // title itself says. A title without an original due date counts with its due date.
    QVariant v;
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->Q_Titulo_Receber->Active() && !F_Titulo_Receber_Novo->Q_Titulo_Receber->IsEmpty())
        v = F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Value();
    else
        v = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_RECEBER"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                       QString(), SequencialTitulo);
    if (v.isNull())
        v = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_RECEBER"), QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                       QString(), SequencialTitulo);
    // An invalid date means that neither due date is filled in. Both callers test isValid and then
    // fall back to the rule for today's date.
    return v.isNull() ? QDate() : v.toDateTime().date();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(QObject *)
{
    // Only the updated value depends on the base date, so the other two choices leave the typed
    // date alone.
    if (rdgValorDocumento->ItemIndex() != 2)
        return;
    const QDate original = VencimentoOriginal();
    // Proposes the later of original due date and today. With today on 10 March, a title due on 20
    // March gets 20 March, and one due on 1 March gets 10 March.
    SetDataBase(original.isValid() && original >= Hoje() ? original : DataHoraServidor().date());
}

// Enforces the lower limit that rdgValorDocumentoClick proposes, since the user can still edit the
// date afterwards. With today on 10 March and the original due date on 20 March, 19 March is
// refused and 20 March passes; if the title was due on 1 March, the limit is 10 March. The caller
// has already ruled out an invalid date.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase()
{
    if (rdgValorDocumento->ItemIndex() != 2)
        return;
    const QDate original = VencimentoOriginal(), hoje = Hoje(), base = DataBase();
    if (original.isValid() && original >= hoje) {
        if (base < original) {
            informa(QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"));
            // EAbort is the silent exception of the VCL: the user has just read the reason, and
            // the throw only stops the rest of the click.
            throw EAbort();
        }
    } else if (base < hoje) {
        informa(QStringLiteral("A Data Base não pode ser menor que a data corrente!"));
        throw EAbort();
    }
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo(double titulo)
{
    auto q = NovaConsulta({QStringLiteral("SELECT C.TIPO_REMESSA, C.NOME, C.NUMERO_CONTA FROM NOVRA_FIN.TITULO_RECEBER T"),
                           QStringLiteral("  JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"),
                           QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(titulo);
    q->Open();
    // The type is read by position, so TIPO_REMESSA has to stay the first column. A title without
    // an account gives an empty text, which sends it down the route of the slip service form.
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// The order matters: the bank and account that select the notes in Q_Obs_Banco are taken from the
// row of Q_ParametrosPlugBoleto, so that query has to be open first.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::AbreConsultasPlugBoleto()
{
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDate(DataBase());
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(rdgValorDocumento->ItemIndex());
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    Q_ParametrosPlugBoleto->Open();
    Q_Obs_Banco->Close();
    Q_Obs_Banco->ParamByName(QStringLiteral("BANCO"))->SetValue(Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    Q_Obs_Banco->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetValue(Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    Q_Obs_Banco->Open();
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    Q_SolicitaPlugBoleto->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::RecarregaParametrosPlugBoleto()
{
    Q_ParametrosPlugBoleto->Close();
    // The saved text goes in before the parameters are filled, so the values set below belong to
    // the statement that is opened.
    Q_ParametrosPlugBoleto->SQL.SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDate(DataBase());
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(rdgValorDocumento->ItemIndex());
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    Q_ParametrosPlugBoleto->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroTitulo(int titulo)
{
    // A failed numbering is rolled back and dropped: the registration goes on with the number the
    // title holds, and the service's answer says what became of it.
    try {
        // Each title has its own try, so one that cannot be numbered does not keep the caller's
        // loop from reaching the next.
        GerarNossoNumeroPlugBoleto(titulo);
    } catch (const std::exception &) {
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::VisualizaOuImprime(bool visualizar)
{
    Servico->Imprimir = visualizar ? 0 : 1;
    if (!DataBase().isValid()) {
        avisa(QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."));
        throw EAbort();
    }
    // Nine characters are refused and ten pass. The text is handed on as the justification of the
    // slip, on both routes.
    if (mmJustificativa->Text().size() < 10) {
        avisa(QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        throw EAbort();
    }
    ValidaDataBase();
    const QString tipo = TipoRemessaTitulo(SequencialTitulo);
    // Any type other than these two, the empty one included, takes the route of the slip service
    // form.
    if (tipo != QLatin1String("PM") && tipo != QLatin1String("PA")) {
        // A slip generated earlier in this dialog is shown or printed as stored. Generating again
        // would create another slip for the same title on every click.
        if (NovoBoletoGerado)
            Servico->ImprimeBoletoGerado(SequencialTitulo, visualizar);
        else
            NovoBoletoGerado = Servico->GerarBoleto(QStringLiteral("M"), visualizar ? QStringLiteral("V") : QStringLiteral("I"),
                                                                  rdgValorDocumento->ItemIndex(), DataBase(), mmJustificativa->Text(), true, true,
                                                                  false);
    } else {
        AbreConsultasPlugBoleto();
        RecarregaParametrosPlugBoleto();
        const TField *numero = Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"));
        // A single dot counts as no number, just like null. The test looks at the current row, the
        // first one after the reload.
        if (numero->IsNull() || numero->AsString() == QLatin1String(".")) {
            // The title numbers are copied out first, so the numbering below does not depend on
            // the cursor of the open query.
            QList<int> titulos;
            for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
                titulos << Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger();
            for (int t : titulos)
                GeraNossoNumeroTitulo(t);
            // The rows in memory predate the numbering; without this reload the registration below
            // would be given the old, empty numbers.
            RecarregaParametrosPlugBoleto();
        }
        IncluirBoletosPlugBoleto(nullptr, Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
        // This query was opened before the registration. Reopening it with the same title rereads
        // the row, so an integration id stored in the meantime reaches the PDF and print steps.
        Q_SolicitaPlugBoleto->Close();
        Q_SolicitaPlugBoleto->Open();
        GravarPDFBoletosPlugBoleto(nullptr, Q_SolicitaPlugBoleto, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"), mmJustificativa->Text());
        ImprimirBoletosPlugBoleto(nullptr, Q_SolicitaPlugBoleto, visualizar ? QStringLiteral("Open") : QStringLiteral("Print"), nullptr, QString());
        // The detail screen may be closed; if it is open, its slip list is read again so that it
        // shows the new state.
        if (F_Titulo_Receber_Novo_Detalhe) {
            F_Titulo_Receber_Novo_Detalhe->qryTituloReceberBoleto->Close();
            F_Titulo_Receber_Novo_Detalhe->qryTituloReceberBoleto->Open();
        }
    }
    // Once a slip has been handled, its value choice is frozen. An input refused above leaves by
    // exception and never gets here, so the user can still correct it.
    rdgValorDocumento->setEnabled(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(QObject *) { VisualizaOuImprime(true); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(QObject *) { VisualizaOuImprime(false); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(QObject *)
{
    if (!B_Envia->isEnabled())
        return;
    // With a slip already generated here, only the notification is queued: no new slip, and no
    // check of date or justification, which were checked when it was generated.
    if (NovoBoletoGerado) {
        if (Servico->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            informa(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"));
        else
            erro(QStringLiteral("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está preenchido!"));
        return;
    }
    if (!DataBase().isValid()) {
        avisa(QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."));
        throw EAbort();
    }
    if (mmJustificativa->Text().size() < 10) {
        avisa(QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        throw EAbort();
    }
    // The run stores the new slip without its e-mail; the one e-mail is queued below, with it
    // (queued by the run as well, one click would mail the customer the same slip twice).
    NovoBoletoGerado = Servico->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), rdgValorDocumento->ItemIndex(), DataBase(),
                                                          mmJustificativa->Text(), true, false, false);
    // Without a new slip there is nothing to mail, so no notification is queued; the flag stays
    // false and the next click tries to generate again.
    if (!NovoBoletoGerado)
        return;
    if (Servico->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        informa(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"));
    else
        erro(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."));
}
