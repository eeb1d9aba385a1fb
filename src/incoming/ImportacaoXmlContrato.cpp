// The import form's "Contrato Despesas": the expense contract of the document's supplier and the
// open instalment of it that the invoice settles. A contract is offered while it has a pending
// value; the instalment chosen goes to the incoming-invoice workspace as its title number.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/ContratoDespesa.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

namespace {

// Open instalments here are those of no other invoice than the payable's own.
QString notaPropria() { return QStringLiteral("NVL(T.SEQUENCIAL_NOTA_ENTRADA, -1)"); }

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

// A hidden or disabled widget is passed over quietly. montaContrato creates the instalment edit
// disabled, so while it stays that way the focus requests made for it below have no effect.
void focaSePuder(QWidget *w)
{
    if (w->isVisible() && w->isEnabled())
        w->setFocus();
}

}  // namespace

// Lays the panel out in three rows: the contract, the instalment with its value, and the due date.
// The handlers are connected at the end, once the widgets they read and write exist. The widgets
// are children of the panel, itself a child of gbContratoDespesas, so they are destroyed with the
// group box.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaContrato()
{
    auto *painel = new QWidget(gbContratoDespesas);
    painel->setObjectName(QStringLiteral("pnContrato"));
    auto *g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new TLabel(painel, QStringLiteral("Contrato")), 0, 0);
    edtContrato = new TEdit(painel);
    edtContrato->setObjectName(QStringLiteral("edtContrato"));
    edtContrato->setMaximumWidth(90);
    g->addWidget(edtContrato, 0, 1);
    btnContrato = new TSpeedButton(painel, QStringLiteral("..."));
    btnContrato->setObjectName(QStringLiteral("btnContrato"));
    g->addWidget(btnContrato, 0, 2);
    txtContrato = new TLabel(painel);
    txtContrato->setObjectName(QStringLiteral("txtContrato"));
    g->addWidget(txtContrato, 0, 3, 1, 3);
    g->addWidget(new TLabel(painel, QStringLiteral("Parcela")), 1, 0);
    edtParcela = new TEdit(painel);
    edtParcela->setObjectName(QStringLiteral("edtParcela"));
    edtParcela->setMaximumWidth(90);
    edtParcela->setEnabled(false);  // chosen through its search only
    g->addWidget(edtParcela, 1, 1);
    btnParcela = new TSpeedButton(painel, QStringLiteral("..."));
    btnParcela->setObjectName(QStringLiteral("btnParcela"));
    g->addWidget(btnParcela, 1, 2);
    g->addWidget(new TLabel(painel, QStringLiteral("Valor")), 1, 3);
    txtValor = new TLabel(painel);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    g->addWidget(txtValor, 1, 4);
    g->addWidget(new TLabel(painel, QStringLiteral("Vencimento")), 2, 0);
    edtDataVencimento = new TDBDateEdit(painel);
    edtDataVencimento->setObjectName(QStringLiteral("edtDataVencimento"));
    edtDataVencimento->setMaximumWidth(90);
    g->addWidget(edtDataVencimento, 2, 1);
    // The spare width goes to column 5. The description label spans columns 3 to 5, so it is the
    // text that gains room when the form is widened.
    g->setColumnStretch(5, 1);
    gbContratoDespesas->layout()->addWidget(painel);

    btnContrato->OnClick = [this](QObject *s) { btnContratoClick(s); };
    btnParcela->OnClick = [this](QObject *s) { btnParcelaClick(s); };
    edtContrato->OnExit = [this](QObject *s) { edtContratoExit(s); };
    edtParcela->OnExit = [this](QObject *s) { edtParcelaExit(s); };
    edtDataVencimento->OnExit = [this](QObject *s) { edtDataVencimentoExit(s); };
    // F3 in either edit searches while its button is enabled.
    const std::pair<TEdit *, TSpeedButton *> teclas[] = {{edtContrato, btnContrato}, {edtParcela, btnParcela}};
    for (const auto &t : teclas)
        nota_entrada::lupaNoF3(t.first, t.second);
}

// Runs when the supplier or the contract number is missing, so that the description, value and due
// date of an earlier contract do not stay beside an empty edit.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::limpaContrato()
{
    edtContrato->clear();
    txtContrato->clear();
    edtParcela->clear();
    txtValor->clear();
    edtDataVencimento->clear();
}

// The callers take zero or less as no contract typed and stop before they query.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::contratoDigitado() const { return TextoParaValor(edtContrato->text(), 0); }

// The search lists the contracts of the current supplier, so codFornec must be known first;
// without it the panel is emptied and the clerk is told why.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnContratoClick(QObject *)
{
    focaSePuder(edtContrato);
    if (codFornec <= 0) {
        limpaContrato();
        aviso(QStringLiteral("É necessário informar o fornecedor!"));
        return;
    }
    // The same expression fills the "Valor Pendente" column and the WHERE clause, so the amount
    // listed is the one that qualified the contract.
    const QString pendente = contrato_despesa::ValorPendente(notaPropria());
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\",\n"
                                                      "       TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(")
                                           + pendente
                                           + QStringLiteral(", 'FM999G999G990D90') \"Valor Pendente\"\n"
                                                            "  FROM NOVRA_FIN.CONTRATO C\n"
                                                            "  LEFT JOIN NOVRA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                                                            " WHERE C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND ")
                                           + pendente + QStringLiteral(" > 0\n ORDER BY C.ID_CONTRATO"),
                                       {{QStringLiteral("CODIGO_FORNECEDOR"), codFornec}}, 1, 1, 1, pgWordSearch);
    // A search closed without a choice leaves the panel as it was.
    if (v.isNull() || v.toString().isEmpty())
        return;
    edtContrato->setText(v.toString());
    // Setting the text by code does not leave the edit, so the exit handler is called by hand to
    // load the description, as it would be for a typed number.
    edtContratoExit(edtContrato);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoExit(QObject *)
{
    const double contrato = contratoDigitado();
    // An empty edit is a valid way to drop the contract: the panel is cleared without a message.
    if (contrato <= 0) {
        limpaContrato();
        return;
    }
    if (codFornec <= 0) {
        limpaContrato();
        aviso(QStringLiteral("É necessário informar o fornecedor!"));
        // Abort() ends the exit after the message has been shown, before the query below. A call
        // coming from btnContratoClick does not get here, because that handler has already tested
        // the supplier.
        Abort();
    }
    // Any supplier's contract: the description tells the clerk whose it is.
    auto q = NovaConsulta(QStringLiteral("SELECT C.DESCRICAO FROM NOVRA_FIN.CONTRATO C WHERE C.ID_CONTRATO = :ID_CONTRATO AND ")
                          + contrato_despesa::ValorPendente(notaPropria()) + QStringLiteral(" > 0"));
    q->ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(contrato);
    q->Open();
    // A number that is unknown, or whose contract has nothing pending, gives an empty description
    // and no message.
    txtContrato->setText(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
    focaSePuder(edtParcela);
}

// Lists the free instalments of the typed contract, the latest due date first. The row chosen is
// identified by its sequential, from which the title number is then read.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnParcelaClick(QObject *)
{
    focaSePuder(edtParcela);
    const double contrato = contratoDigitado();
    if (contrato <= 0) {
        aviso(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
        return;
    }
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\",\n"
                                                      "       T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"\n"
                                                      "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
                                                      " WHERE T.ID_CONTRATO = :ID_CONTRATO AND ")
                                           + contrato_despesa::ParcelaLivre(notaPropria()) + QStringLiteral("\n ORDER BY T.DATA_VENCIMENTO DESC"),
                                       {{QStringLiteral("ID_CONTRATO"), contrato}}, 1, 2, 1, pgWordSearch);
    if (v.isNull() || v.toString().isEmpty())
        return;
    // The search returns SEQUENCIAL_TITULO_PAGAR, while the edit and the workspace work with
    // NUMERO_TITULO, hence this second read by the sequential.
    NumeroTitulo = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), QStringLiteral("NUMERO_TITULO"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), v)
                       .toString();
    edtParcela->setText(NumeroTitulo);
    edtParcelaExit(edtParcela);
}

// Loads the due date and value of the instalment in the edit and hands its title number on. An
// empty edit resets the number and the value; an instalment without a contract is refused, since
// the query needs both.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaExit(QObject *)
{
    const QString parcela = edtParcela->text().trimmed();
    if (parcela.isEmpty()) {
        NumeroTitulo.clear();
        txtValor->clear();
        return;
    }
    const double contrato = contratoDigitado();
    if (contrato <= 0) {
        NumeroTitulo.clear();
        txtValor->clear();
        aviso(QStringLiteral("É necessário informar o contrato!"));
        Abort();
    }
    // Applies the same ParcelaLivre condition as the search, so a listed instalment is also found
    // here. Only the first row is read: if number 10 occurs twice in the contract, due on 05/03
    // and 05/04, the one of 05/03 is taken.
    auto q = NovaConsulta(QStringLiteral("SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
                                         "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
                                         " WHERE T.ID_CONTRATO = :ID_CONTRATO AND T.NUMERO_TITULO = :NUMERO_TITULO AND ")
                          + contrato_despesa::ParcelaLivre(notaPropria()) + QStringLiteral("\n ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"));
    q->ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(contrato);
    q->ParamByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(parcela);
    q->AddField(QStringLiteral("DATA_VENCIMENTO"), TFieldType::DateTime);
    q->Open();
    if (q->IsEmpty())
        return;
    const QDateTime vencimento = q->Fields(1)->AsDateTime();
    // A title without a due date empties the edit instead of showing an invalid date.
    edtDataVencimento->setText(vencimento.isValid() ? vencimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    NumeroTitulo = q->Fields(0)->AsString();
    txtValor->setText(FormatFloat(QStringLiteral(",0.00"), q->Fields(2)->AsFloat()));
    // The workspace's detail takes it as the title number of the note it opens.
    if (F_Nota_Entrada_Novo)
        F_Nota_Entrada_Novo->v_numero_titulo = NumeroTitulo;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtDataVencimentoExit(QObject *)
{
    // Here the name is a variable of the form; in contrato_despesa::ParcelaLivre it is a
    // namespace. C++ looks only for namespaces and types before "::", so the two can live side by
    // side. With any value but 1 the due date is not checked.
    if (contrato_despesa != 1)
        return;
    const QDate vencimento = edtDataVencimento->DateTime().date();
    // With entry date 10/05 a due date of 09/05 is refused and 10/05 passes. If the entry date is
    // missing there is nothing to compare with, and only a missing due date is refused.
    const QDate entrada = edt_Data->DateTime().date();
    // An empty due date is earlier than any entry date.
    if (!vencimento.isValid() || (entrada.isValid() && vencimento < entrada)) {
        aviso(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!"));
        Abort();
    }
}
