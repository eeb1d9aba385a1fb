/*
 * Implements the small dialogs opened around the invoiced-notes form: asking for a form number, a
 * yes/no message, cancelling a note, changing note texts and volumes, and choosing prescriptions
 * to print. They mostly work on that form's own dataset and grid, reached through F_Nota_Faturada
 * or the owner, so its current row and selection decide what is changed. Answers go back through
 * flags such as ok and confirma or through the form's v_aux. The prescription list reads its notes
 * from key 1 of NOVRA.CLAUSULA_IN and passes the chosen prescriptions on under key 0.
 */
#include "billing/U_Nota_Faturada_Dialogos.h"

#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Null until a dialog is assigned. The volumes and prescriptions forms clear their own pointer
// when destroyed.
TF_Numero_Nota *F_Numero_Nota = nullptr;
TF_Faturamento_Mensagem *F_Faturamento_Mensagem = nullptr;
TF_Nota_Fiscal_Cancela *F_Nota_Fiscal_Cancela = nullptr;
TF_AtualizaObservacaoNota *F_AtualizaObservacaoNota = nullptr;
TF_Nota_Faturada_Volumes *F_Nota_Faturada_Volumes = nullptr;
TF_Receituarios *F_Receituarios = nullptr;

namespace {

// Per prescription of an item of the notes under key 1: the prescribed product is sold by the unit,
// is the sold product's material in the same unit and is an item of the note's order for the
// prescription's crop. The quantity to buy is the sold quantity in units.
const QString kQuantidadeAdquirir = QStringLiteral(
    "DECODE(PV.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / NULLIF(PV.QUANTIDADE_CAIXA, 0), I.QUANTIDADE * PV.QUANTIDADE_CAIXA)");
// arg puts the quantity expression in both places of %1, so kQuantidadeAdquirir must stay defined
// above this string. With QUANTIDADE_CAIXA 12, a sale of 60 gives 60 / 12 = 5 under method 'E' and
// 60 * 12 = 720 otherwise; at a dose of 2 the latter covers an area of 360. A dose of 0 gives a
// null area instead of a division error.
const QString kSqlReceituario = QStringLiteral(
    "SELECT /*PRG#4492*/ E.ID_EMISSAO_RECEITUARIO, E.NUMERO_RECEITA, 'Nota Fiscal Nr. ' || NS.NOTA_SAIDA NOTA,\n"
    "       PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO, C.RAZAO_SOCIAL CLIENTE,\n"
    "       CASE WHEN PRP.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PRP.NOME || ' / ' || PRP.ENDERECO || ' - ' || PRP.CIDADE END PROPRIEDADE,\n"
    "       CU.DESCRICAO CULTURA, PG.NOME_COMUM DIAGNOSTICO, E.NUMERO_ART, E.NOME_COMERCIAL, E.DADOS_APLICACAO,\n"
    "       %1 QUANTIDADE_ADQUIRIR, ROUND(%1 / NULLIF(E.DOSE, 0), 6) AREA,\n"
    "       TO_CHAR(E.DOSE, 'FM999999990.000') || ' ' || E.UNIDADE_DOSE || '/' || E.UNIDADE_AREA DOSAGEM,\n"
    "       A.NOME NOME_AGRONOMO, A.ENDERECO ENDERECO_AGRONOMO, A.CPF CPF_AGRONOMO, A.CREA CREA_AGRONOMO, A.VISTO VISTO_AGRONOMO,\n"
    "       NS.DATA_EMISSAO, NS.SEQUENCIAL_NOTA_SAIDA\n"
    "  FROM NOVRA_AGR.EMISSAO_RECEITUARIO E\n"
    "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PV ON PV.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_AGR.CULTURA CU ON CU.ID_CULTURA = E.ID_CULTURA\n"
    "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_AGR.PRAGA PG ON PG.ID_PRAGA = E.ID_PRAGA\n"
    "  LEFT JOIN NOVRA_AGR.PROPRIEDADE_RURAL PRP ON PRP.ID_PROPRIEDADE_RURAL = E.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_AGR.AGRONOMO A ON A.ID_AGRONOMO = E.ID_AGRONOMO\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
    "   AND PR.QUANTIDADE_CAIXA = 1 AND PR.CODIGO_MATERIAL = PV.CODIGO_MATERIAL\n"
    "   AND NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ') = NVL(PV.CODIGO_UNIDADE_MEDIDA, ' ')\n"
    "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                  AND IP.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO AND IP.ID_CULTURA = E.ID_CULTURA)\n"
    " ORDER BY NS.NOTA_SAIDA, E.NUMERO_RECEITA")
                                          .arg(kQuantidadeAdquirir);

}  // namespace

TF_Numero_Nota::TF_Numero_Nota(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Numero_Nota"));
    SetCaption(QStringLiteral("Formulário Inicial"));
    auto *l = new QFormLayout(Panel_Client);
    CurrencyEdit1 = new TEdit(Panel_Client);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    l->addRow(new TLabel(Panel_Client, QStringLiteral("Número do formulário Inicial:")), CurrencyEdit1);
}

// ok starts as false at each showing, so closing the window without the OK button does not count
// as a confirmation.
void TF_Numero_Nota::FormShow()
{
    TFilter::FormShow();
    ok = false;
    // The cast to an integer keeps the number in plain digits: QString::number on a double would
    // turn 1234567 into 1.23457e+06.
    if (F_Nota_Faturada)
        CurrencyEdit1->SetText(QString::number(qint64(F_Nota_Faturada->v_numero_aux)));
    SetActiveControl(CurrencyEdit1);
}

void TF_Numero_Nota::B_OKClick(QObject *sender)
{
    if (F_Nota_Faturada)
        F_Nota_Faturada->v_aux = CurrencyEdit1->Text().trimmed();
    ok = true;
    TFilter::B_OKClick(sender);
}

// Cancelling hands the typed text to v_aux just as OK does, so v_aux alone does not tell the two
// apart; ok does.
void TF_Numero_Nota::B_CancelaClick(QObject *sender)
{
    if (F_Nota_Faturada)
        F_Nota_Faturada->v_aux = CurrencyEdit1->Text().trimmed();
    ok = false;
    TFilter::B_CancelaClick(sender);
}

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Mensagem"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Lets the form see a key before the focused button does, which FormKeyPress relies on.
    KeyPreview = true;
    auto *l = new QVBoxLayout(this);
    Label1 = new TLabel(this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new TLabel(this);
    Label2->setAlignment(Qt::AlignCenter);
    l->addWidget(Label1);
    l->addWidget(Label2);
    // The buttons are placed by hand and not by a layout, so this widget needs its own minimum
    // height to keep room for them.
    auto *botoes = new QWidget(this);
    botoes->setMinimumHeight(36);
    BitBtn3 = new TBitBtn(botoes, QStringLiteral("&Sim"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->move(160, 4);
    BitBtn2 = new TBitBtn(botoes, QStringLiteral("&Não"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->move(320, 4);
    l->addWidget(botoes);
    BitBtn3->OnClick = [this](QObject *) {
        confirma = true;
        Close();
    };
    BitBtn2->OnClick = [this](QObject *) {
        confirma = false;
        Close();
    };
    resize(520, 140);
}

void TF_Faturamento_Mensagem::FormKeyPress(QChar &key)
{
    TForm::FormKeyPress(key);
    // Enter closes the form only when the Yes button has been hidden, that is, when there is
    // nothing to choose, and it counts as No. With both buttons shown, Enter gives no answer here.
    if (key.unicode() == 13 && BitBtn3->isHidden()) {
        confirma = false;
        Close();
    }
}

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Nota_Fiscal_Cancela"));
    SetCaption(QStringLiteral("Cancelamento de Nota Fiscal de Saída"));
    auto *l = new QFormLayout(Panel_Client);
    Edit1 = new TEdit(Panel_Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(40);
    CheckBox1 = new TCheckBox(Panel_Client, QStringLiteral("Gerar uma nova nota para re-impressão"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    l->addRow(new TLabel(Panel_Client, QStringLiteral("Motivo do Cancelamento")), Edit1);
    l->addRow(CheckBox1);
}

// A new note for reprinting can be asked for only when the current note is printed ('I') and the
// calculation method is neither METODO_B nor METODO_H; otherwise the box is disabled.
void TF_Nota_Fiscal_Cancela::FormShow()
{
    TFilter::FormShow();
    const QString calculo = ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    const bool impressa = F_Nota_Faturada && F_Nota_Faturada->Q_Nota_Fiscal->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("I");
    CheckBox1->setEnabled(impressa && calculo != QLatin1String("METODO_B") && calculo != QLatin1String("METODO_H"));
    SetActiveControl(Edit1);
}

// Cancels the current note: stores the reason, runs the package for the companies that use it,
// then marks the order as cancelled. The note, order and company are read from the grid's row up
// front, and the statements after that use these values.
void TF_Nota_Fiscal_Cancela::B_OKClick(QObject *sender)
{
    // Runs the base class's OK on each way out, including the answer No and an exception. It is
    // declared before unidade and so destroyed after it: the unit has ended by the time the base
    // handler runs.
    struct Fecha {
        TF_Nota_Fiscal_Cancela *f;
        QObject *s;
        ~Fecha() { f->TFilter::B_OKClick(s); }
    } fecha{this, sender};
    if (MessageBox(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), Caption(), MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    TQuery *nf = F_Nota_Faturada->Q_Nota_Fiscal;
    const double nota = nf->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    const double pedido = nf->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    const double empresa = nf->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // The enabled test matters because a disabled box may still be checked; it then counts as not
    // asked for.
    const bool reimprimir = CheckBox1->isEnabled() && CheckBox1->Checked();
    const bool marchant = F_Nota_Faturada->romaneioDeMarchant();
    // The reason, the package's work, the freed boxes and the order go together or not at all.
    UnidadeTrabalho unidade(nf->database(), QStringLiteral("cancela_nota_saida"));
    {
        auto motivo = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_LIVROS_FISCAIS = :motivo WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
        motivo->ParamByName(QStringLiteral("motivo"))->SetAsString(Edit1->Text());
        motivo->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
        motivo->ExecSQL();
        const QString ramo = RamoAtividadeEmpresa(empresa).toUpper();
        const bool pacote = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP") || ramo == QLatin1String("AGRI") ||
                            ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_B");
        // Taken for FRIG, SOAP and AGRI companies and, whatever the line of business, under
        // METODO_B. The line of business is that of the note's company.
        if (pacote) {
            auto pkg = NovaConsulta(QStringLiteral("BEGIN NOVRA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, :SEQUENCIAL_NOTA_SAIDA, :REIMPRIMIR_NOTA); END;"));
            pkg->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
            pkg->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
            pkg->ParamByName(QStringLiteral("REIMPRIMIR_NOTA"))->SetAsInteger(reimprimir ? 1 : 0);
            pkg->ExecSQL();
            // The boxes are freed only when no new note is to be printed.
            if (!reimprimir && marchant)
                TF_Nota_Faturada::LiberaCaixasNota(nota);
        }
        const QString atualiza = QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C', REIMPRIMIR_NOTA = :reimprimir WHERE SEQUENCIAL_PEDIDO = :pedido");
        // Without the package and outside a marchant load the order is cancelled outright.
        // Otherwise it is cancelled only once none of its notes is left uncancelled: with one note
        // in 'C' and another in 'G' the UPDATE changes no row. A note without a situation counts
        // as not cancelled, thanks to the NVL.
        auto ped = NovaConsulta(!marchant && !pacote ? atualiza
                                                     : atualiza + QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA N\n"
                                                                                 "                    WHERE N.SEQUENCIAL_PEDIDO = :pedido AND NVL(N.SITUACAO, ' ') <> 'C')"));
        ped->ParamByName(QStringLiteral("reimprimir"))->SetAsInteger(reimprimir ? 1 : 0);
        ped->ParamByName(QStringLiteral("pedido"))->SetAsFloat(pedido);
        ped->ExecSQL();
    }
    // Comes after the last statement, so an error in one of them leaves the whole unit unconfirmed
    // and skips the message.
    unidade.confirma();
    MessageBox(QStringLiteral("Cancelamento Concluído!"), Caption(), MB_OK | MB_ICONINFORMATION);
}

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_AtualizaObservacaoNota"));
    SetCaption(QStringLiteral("Atualizar Observação das Notas "));
    auto *l = new QVBoxLayout(Panel_Client);
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Observação Corpo")));
    Memo1 = new TMemo(Panel_Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    l->addWidget(Memo1, 1);
    auto *opcao = new QHBoxLayout;
    opcao->addWidget(new TLabel(Panel_Client, QStringLiteral("Opção")));
    AdrockRadioButton1 = new TRadioButton(Panel_Client, QStringLiteral("Sobrepor"));
    AdrockRadioButton1->setObjectName(QStringLiteral("AdrockRadioButton1"));
    AdrockRadioButton2 = new TRadioButton(Panel_Client, QStringLiteral("Acrescentar"));
    AdrockRadioButton2->setObjectName(QStringLiteral("AdrockRadioButton2"));
    opcao->addWidget(AdrockRadioButton1);
    opcao->addWidget(AdrockRadioButton2);
    opcao->addStretch(1);
    l->addLayout(opcao);
    resize(520, 260);
}

void TF_AtualizaObservacaoNota::FormShow()
{
    TFilter::FormShow();
    // Each showing starts with replacing the text, whatever was chosen the last time.
    AdrockRadioButton1->SetChecked(true);
    const QString atual = F_Nota_Faturada->Q_Nota_Fiscal->FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->AsString();
    if (!atual.isEmpty())
        Memo1->SetText(atual);
    SetActiveControl(Memo1);
}

// Writes the memo's text to the selected notes, replacing or appending. Appending 'B' to 'A' gives
// 'A B', and to a note without text ' B', since DECODE treats a null as equal to NULL. The
// situation is tested in the statement, so a selected note that isn't 'G' is passed over without a
// message.
void TF_AtualizaObservacaoNota::B_OKClick(QObject *sender)
{
    // Only generated notes take the new text; each note's own text is read from the database.
    auto q = NovaConsulta(AdrockRadioButton2->Checked()
                              ? QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA\n"
                                               "   SET OBSERVACOES_CORPO = DECODE(OBSERVACOES_CORPO, NULL, ' ' || :texto, OBSERVACOES_CORPO || ' ' || :texto)\n"
                                               " WHERE SEQUENCIAL_NOTA_SAIDA = :nota AND SITUACAO = 'G'")
                              : QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :texto\n"
                                               " WHERE SEQUENCIAL_NOTA_SAIDA = :nota AND SITUACAO = 'G'"));
    TQuery *nf = F_Nota_Faturada->Q_Nota_Fiscal;
    const TBookmark atual = nf->GetBookmark();
    nf->DisableControls();
    try {
        // The statement is prepared once and bound anew for each selected row. With no row
        // selected nothing is updated and the dialog simply closes.
        for (TBookmark b : F_Nota_Faturada->DBGrid1->SelectedRows()) {
            nf->GotoBookmark(b);
            q->ParamByName(QStringLiteral("texto"))->SetAsString(Memo1->Text());
            q->ParamByName(QStringLiteral("nota"))->SetAsFloat(nf->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
            q->ExecSQL();
        }
    } catch (...) {
        nf->GotoBookmark(atual);
        nf->EnableControls();
        throw;
    }
    // Returns to the row the user was on before the controls are enabled, as the catch does.
    nf->GotoBookmark(atual);
    nf->EnableControls();
    TFilter::B_OKClick(sender);
}

// Lets the user edit volumes directly in the invoiced-notes form's dataset, as the grid shares
// that form's data source. The volume is the only column open to editing, and the button for new
// rows is hidden.
TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_Volumes"));
    SetCaption(QStringLiteral("Alterar Volumes Nota Fiscal Saída"));
    B_Novo->setVisible(false);
    auto *l = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Created by the invoiced-notes form before its global is set.
    TF_Nota_Faturada *notas = qobject_cast<TF_Nota_Faturada *>(owner);
    // The cast gives null for a missing owner or one of another class; the global is then tried,
    // and without either the grid has no data source.
    if (!notas)
        notas = F_Nota_Faturada;
    if (notas)
        DBGrid1->SetDataSource(notas->DS_Nota_Fiscal);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("No. Pedido"), 70).ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("No. Nota"), 70).ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social Cliente"), 250).ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE_VOLUMES"), QStringLiteral("Volume"), 60);
    l->addWidget(DBGrid1);
    resize(520, 320);
}

// The pointer is cleared only if it still refers to this form, so destroying one instance doesn't
// lose another that has taken its place.
TF_Nota_Faturada_Volumes::~TF_Nota_Faturada_Volumes()
{
    if (F_Nota_Faturada_Volumes == this)
        F_Nota_Faturada_Volumes = nullptr;
}

void TF_Nota_Faturada_Volumes::FormShow()
{
    TF_DetailGrid2::FormShow();
    SetActiveControl(DBGrid1);
}

// Lists the prescriptions of the notes under key 1 and sends the selected ones to print. m_notas
// stays null when the owner isn't an invoiced-notes form, and printing then falls back on the
// global.
TF_Receituarios::TF_Receituarios(QWidget *owner) : TF_Single_Form(owner), m_notas(qobject_cast<TF_Nota_Faturada *>(owner))
{
    setObjectName(QStringLiteral("F_Receituarios"));
    SetCaption(QStringLiteral("Receituarios"));
    Q_ReceituarioB = new TQuery(this);
    Q_ReceituarioB->setObjectName(QStringLiteral("Q_ReceituarioB"));
    Q_ReceituarioB->SetDatabaseName(QStringLiteral("Data_Base"));
    // The query is only set up here, not opened. Key 1 has to be filled before it is opened, as
    // the list takes its notes from there.
    Q_ReceituarioB->SQL.SetText(kSqlReceituario);
    DS_ReceituarioB = new TDataSource(this);
    DS_ReceituarioB->SetDataSet(Q_ReceituarioB);
    auto *l = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_ReceituarioB);
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_RECEITA"), QStringLiteral("Receita"), 60);
    DBGrid1->AddColumn(QStringLiteral("NOTA"), QStringLiteral("Nota"), 130);
    DBGrid1->AddColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 200);
    DBGrid1->AddColumn(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 180);
    DBGrid1->AddColumn(QStringLiteral("PROPRIEDADE"), QStringLiteral("Propriedade"), 220);
    DBGrid1->AddColumn(QStringLiteral("CULTURA"), QStringLiteral("Cultura"), 100);
    DBGrid1->AddColumn(QStringLiteral("DIAGNOSTICO"), QStringLiteral("Diagnóstico"), 150);
    l->addWidget(DBGrid1);
    B_Selecionar = ToolBar1->AddButton(QStringLiteral("B_Selecionar"), QStringLiteral("S&elecionar Todos"));
    B_Imprimir = ToolBar1->AddButton(QStringLiteral("B_Imprimir"), QStringLiteral("&Imprimir"));
    ToolBar1->addControl(B_Sair);
    B_Selecionar->OnClick = [this](QObject *s) { B_SelecionarClick(s); };
    B_Imprimir->OnClick = [this](QObject *s) { B_ImprimirClick(s); };
    Imprimir1 = PopupMenu3->Add(QStringLiteral("&Imprimir"), QStringLiteral("Ctrl+P"));
    // Goes through the button, so the menu and its shortcut follow the same path as a click.
    Imprimir1->OnClick = [this](QObject *) { B_Imprimir->Click(); };
    resize(900, 420);
}

TF_Receituarios::~TF_Receituarios()
{
    if (F_Receituarios == this)
        F_Receituarios = nullptr;
}

void TF_Receituarios::B_SelecionarClick(QObject *)
{
    // To the first row first: moving the current row afterwards would leave only that row selected.
    if (Q_ReceituarioB->Active())
        Q_ReceituarioB->First();
    DBGrid1->selectAll();
}

// Puts the ids of the selected prescriptions under key 0 and then calls the printing routine set
// on the invoiced-notes form. Key 0 is emptied first, so a refused click leaves no ids of an
// earlier print behind.
void TF_Receituarios::B_ImprimirClick(QObject *)
{
    LimpaClausulaIn(0);
    // A closed or empty list yields an empty selection and so ends in the same message as
    // selecting nothing; the current row is not asked for in that case.
    const bool aberta = Q_ReceituarioB->Active() && !Q_ReceituarioB->IsEmpty();
    const std::vector<TBookmark> selecao = aberta ? TF_Nota_Faturada::SelecaoNaOrdem(DBGrid1, Q_ReceituarioB) : std::vector<TBookmark>();
    const TBookmark atual = aberta ? Q_ReceituarioB->GetBookmark() : TBookmark();
    if (selecao.empty() || std::find(selecao.begin(), selecao.end(), atual) == selecao.end()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) receituario(s) !"), Caption(), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(DBGrid1);
        return;
    }
    // Read in place: moving the current row would clear the grid's selection.
    const int campo = Q_ReceituarioB->FieldByName(QStringLiteral("ID_EMISSAO_RECEITUARIO"))->Index();
    // Each bookmark is turned into a row number and the id is read from that row by column index,
    // which leaves the cursor and the selection as they are.
    for (TBookmark b : selecao)
        InsereClausulaIn(0, Q_ReceituarioB->rowValue(Q_ReceituarioB->bookmarkRow(b), campo));
    TF_Nota_Faturada *notas = m_notas ? m_notas.data() : F_Nota_Faturada;
    // Imprime_Receituario may be unset; the ids are then left under key 0 and nothing is printed.
    if (notas && notas->Imprime_Receituario)
        notas->Imprime_Receituario();
}
