/*
 * Asks for the parameters of a billing print in a dialog whose controls are built in code. The
 * constructor wires the edits and buttons to the handlers, FormShow clears the numbers, and the
 * handlers keep the dependent state (print method, base date, bank name) in step with what is
 * typed. B_OKClick checks the range, the slip numbers and the bank, and only a full pass reaches
 * mrOk. MostraControlesBoleto doubles as a mode switch, because B_OKClick reads the hidden state
 * of boleto_1 to decide whether the slip checks apply.
 */
#include "billing/U_Faturamento_Impressao_Parametros.h"

#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

TF_Faturamento_Impressao_Parametros *F_Faturamento_Impressao_Parametros = nullptr;

namespace {

TNumEdit *inteiro(QWidget *parent, const QString &nome)
{
    auto *e = new TNumEdit(parent);
    e->setObjectName(nome);
    e->SetDecimals(0);
    return e;
}

// Enabled edits take the window colour, disabled ones the menu colour.
void habilita(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clBtnFace);
}

}  // namespace

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Impressao_Parametros"));
    SetCaption(QStringLiteral("Impressão"));
    auto *l = new QGridLayout(Panel_Client);
    Romaneio_Inicial = inteiro(Panel_Client, QStringLiteral("Romaneio_Inicial"));
    Romaneio_Final = inteiro(Panel_Client, QStringLiteral("Romaneio_Final"));
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Romaneio Inicial")), 0, 0);
    l->addWidget(Romaneio_Inicial, 0, 1);
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Romaneio Final")), 1, 0);
    l->addWidget(Romaneio_Final, 1, 1);
    lblBoleto1 = new TLabel(Panel_Client, QStringLiteral("Nro. 1º Boleto"));
    boleto_1 = inteiro(Panel_Client, QStringLiteral("boleto_1"));
    lblBoleto2 = new TLabel(Panel_Client, QStringLiteral("Confirma Nro. 1º Boleto"));
    boleto_2 = inteiro(Panel_Client, QStringLiteral("boleto_2"));
    l->addWidget(lblBoleto1, 2, 0);
    l->addWidget(boleto_1, 2, 1);
    l->addWidget(lblBoleto2, 3, 0);
    l->addWidget(boleto_2, 3, 1);
    lblBanco = new TLabel(Panel_Client, QStringLiteral("Banco"));
    CurrencyEdit1 = inteiro(Panel_Client, QStringLiteral("CurrencyEdit1"));
    b_banco = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setToolTip(QStringLiteral("Pesquisa Bancos"));
    Label5 = new TLabel(Panel_Client, QStringLiteral("<Todos>"));
    Label5->setObjectName(QStringLiteral("Label5"));
    l->addWidget(lblBanco, 4, 0);
    l->addWidget(CurrencyEdit1, 4, 1);
    l->addWidget(b_banco, 4, 2);
    l->addWidget(Label5, 4, 3);
    rgTipoImpressao = new TRadioGroup(Panel_Client, QStringLiteral("Tipo de Impressão"));
    rgTipoImpressao->setObjectName(QStringLiteral("rgTipoImpressao"));
    rgTipoImpressao->SetItems({QStringLiteral("&Matricial"), QStringLiteral("&Laser")});
    rgTipoImpressao->SetItemIndex(0);
    l->addWidget(rgTipoImpressao, 5, 0, 1, 4);
    lblDataBase = new TLabel(Panel_Client, QStringLiteral("Data Base"));
    AdrockDateTimeEdit1 = new TcxDateEdit(Panel_Client);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setEnabled(false);
    l->addWidget(lblDataBase, 6, 0);
    l->addWidget(AdrockDateTimeEdit1, 6, 1);

    // The lookup comes after SetItems, which supplies the buttons. QAbstractButton::clicked fires
    // for user clicks and not for a checked state set in code, which is why FormShow calls the
    // handler itself.
    for (QAbstractButton *b : rgTipoImpressao->findChildren<QAbstractButton *>())
        connect(b, &QAbstractButton::clicked, this, [this] { rgTipoImpressaoClick(rgTipoImpressao); });
    Romaneio_Final->OnExit = [this](QObject *s) { Romaneio_FinalExit(s); };
    CurrencyEdit1->OnExit = [this](QObject *s) { CurrencyEdit1Exit(s); };
    b_banco->OnClick = [this](QObject *s) { b_bancoClick(s); };
}

// The range and the base date stay visible in both modes. Hiding also switches off the two
// slip-number checks in B_OKClick.
void TF_Faturamento_Impressao_Parametros::MostraControlesBoleto(bool mostra)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblBoleto1, boleto_1, lblBoleto2, boleto_2, lblBanco, CurrencyEdit1, b_banco, Label5,
                                                       rgTipoImpressao})
        w->setVisible(mostra);
}

void TF_Faturamento_Impressao_Parametros::FormShow()
{
    TFilter::FormShow();
    Romaneio_Inicial->SetValue(0);
    Romaneio_Final->SetValue(0);
    boleto_1->SetValue(0);
    boleto_2->SetValue(0);
    CurrencyEdit1->SetValue(0);
    Label5->SetCaption(QStringLiteral("<Todos>"));
    SetActiveControl(Romaneio_Inicial);
    // The print type keeps its last choice between showings; running the handler brings
    // Metodo_Impressao and the enabled state of the slip edits back in line with it.
    rgTipoImpressaoClick(rgTipoImpressao);
}

void TF_Faturamento_Impressao_Parametros::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TFilter::FormKeyDown(key, shift);
    if (key == VK_F3 && ActiveControl() == CurrencyEdit1) {
        // The key is passed by reference; zeroing it marks F3 as handled.
        key = 0;
        b_bancoClick(CurrencyEdit1);
    }
}

// Index 1 is laser; any other index, even none selected, gives "M". Laser disables the slip edits
// without clearing them.
void TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick(QObject *)
{
    const bool laser = rgTipoImpressao->ItemIndex() == 1;
    Metodo_Impressao = laser ? QStringLiteral("L") : QStringLiteral("M");
    habilita(boleto_1, !laser);
    habilita(boleto_2, !laser);
}

// Counts the orders of the range whose price table has an index other than 1; a single one in
// loads 100 to 120 is enough to open the base date. Orders without a price table fall out of the
// join, and a null index fails the comparison, so neither counts.
void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(QObject *)
{
    // Price tables linked to an index other than 1 need the base date of their index.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(*) QTD FROM NOVRA_VEN.PEDIDO P\n"
                                         "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
                                         " WHERE P.SEQUENCIAL_ROMANEIO BETWEEN :INICIAL AND :FINAL AND T.CODIGO_INDICE <> 1"));
    q->ParamByName(QStringLiteral("INICIAL"))->SetAsFloat(Romaneio_Inicial->Value());
    q->ParamByName(QStringLiteral("FINAL"))->SetAsFloat(Romaneio_Final->Value());
    q->Open();
    const bool indexada = q->Fields(0)->AsInteger() > 0;
    AdrockDateTimeEdit1->setEnabled(indexada);
    if (indexada)
        AdrockDateTimeEdit1->SetDate(DataHoraServidor().date());
}

void TF_Faturamento_Impressao_Parametros::b_bancoClick(QObject *)
{
    SetActiveControl(CurrencyEdit1);
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM NOVRA_FIN.BANCO\n"
                                                        " WHERE UPPER(NOME) LIKE '%' || UPPER(:WordSearch) || '%'\n"
                                                        " ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Leaving the search without a choice keeps the bank already typed and its caption.
    if (v.isNull() || !v.isValid())
        return;
    CurrencyEdit1->SetValue(v.toDouble());
    // A value set from code does not go through leaving the edit, so the name is looked up by
    // hand.
    CurrencyEdit1Exit(CurrencyEdit1);
}

// Bank 0 stands for all banks and skips the lookup. A null lookup result becomes an empty caption.
void TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit(QObject *)
{
    const double banco = CurrencyEdit1->Value();
    if (banco == 0) {
        Label5->SetCaption(QStringLiteral("<Todos>"));
        return;
    }
    Label5->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), banco).toString());
}

// Each failed check returns without a modal result, so the dialog stays open for correction.
void TF_Faturamento_Impressao_Parametros::B_OKClick(QObject *)
{
    ClearFocus();  // a pending edit reaches its value first
    if (Romaneio_Inicial->Value() <= 0 || Romaneio_Final->Value() <= 0) {
        MessageBox(QStringLiteral("Romaneio inicial e/ou final deve ser maior que ZERO !"), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(Romaneio_Inicial);
        return;
    }
    if (Romaneio_Inicial->Value() > Romaneio_Final->Value()) {
        MessageBox(QStringLiteral("Romaneio inicial não pode ser maior que o final !"), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(Romaneio_Inicial);
        return;
    }
    // isHidden reports the flag set by MostraControlesBoleto; isVisible would also depend on the
    // window being shown.
    const bool boletos = !boleto_1->isHidden();
    const bool laser = Metodo_Impressao == QLatin1String("L");
    if (boletos && !laser && boleto_1->Value() == 0) {
        MessageBox(QStringLiteral("Digite o número do primeiro boleto!"), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(boleto_1);
        return;
    }
    // The two entries must agree: 1500 and 1501 clear both, so the number is typed twice again.
    // With laser chosen and both still at 0 they are equal and pass.
    if (boletos && boleto_1->Value() != boleto_2->Value()) {
        MessageBox(QStringLiteral("Número do boleto não confere! Digite novamente!"), Caption(), MB_OK | MB_ICONWARNING);
        boleto_1->SetValue(0);
        boleto_2->SetValue(0);
        SetActiveControl(boleto_1);
        return;
    }
    if (laser && CurrencyEdit1->Value() == 0) {
        MessageBox(QStringLiteral("Na Impressão a Laser não é permitido o banco 0!"), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    // Banco changes only after the checks pass, while Metodo_Impressao follows each click at once.
    Banco = CurrencyEdit1->Value();
    SetModalResult(mrOk);
}
