/*
 * Extends the quantity-based distribution screen and its item dialog so that an order is split by
 * weight too, with a proposed weight for an item and a charge species for the distribution.
 * Leaving the client field looks for a distribution of that client in the order, puts its id into
 * Edit_Distribuicao and loads it. Whether that field is visible is shared state: Grava reads it to
 * choose between changing the row and inserting a new one. Leaving the quantity in the dialog
 * calls PesoProposto, which multiplies it by one of three averages from sqlProdutos, picked in the
 * radio group.
 */
#include "billing/U_DistribuicaoMarchantPeso.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>

TF_DistribuicaoMarchantPeso *F_DistribuicaoMarchantPeso = nullptr;
// Set by the constructor of the weight screen, which creates the dialog, and cleared again by its
// destructor.
TF_DistribuicaoMarchantDetalhePeso *F_DistribuicaoMarchantDetalhePeso = nullptr;

TF_DistribuicaoMarchantDetalhePeso::TF_DistribuicaoMarchantDetalhePeso(TF_DistribuicaoMarchant *tela) : TF_DistribuicaoMarchantDetalhe(tela)
{
    setObjectName(QStringLiteral("F_DistribuicaoMarchantDetalhePeso"));
}

// Runs the base handling of the quantity first, then writes the proposed weight for the quantity
// now in the item row. Without a proposal the weight in the row stays as it is; with one it is
// replaced, each time the field is left.
void TF_DistribuicaoMarchantDetalhePeso::DBEdit_QuantidadeExit()
{
    TF_DistribuicaoMarchantDetalhe::DBEdit_QuantidadeExit();
    TQuery *itens = m_tela->Q_ItemDistribuicao;
    // A dataset field takes a value only in edit or insert state, so a row that is merely shown
    // gets no proposal.
    if (itens->State() == TDataSetState::dsBrowse)
        return;
    // The cast holds because TF_DistribuicaoMarchantPeso creates this dialog with itself as
    // `tela`; creating it for the plain quantity screen would break it.
    auto *tela = static_cast<TF_DistribuicaoMarchantPeso *>(m_tela);
    const std::optional<double> peso = tela->PesoProposto(itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat(),
                                                          itens->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    if (peso)
        itens->FieldByName(QStringLiteral("PESO_MARCHANT"))->SetAsFloat(*peso);
}

TF_DistribuicaoMarchantPeso::TF_DistribuicaoMarchantPeso(QWidget *owner) : TF_DistribuicaoMarchant(owner, true)
{
    // The base constructor must have left m_cabecalho with a QFormLayout, since the extra rows go
    // into it.
    auto *f = qobject_cast<QFormLayout *>(m_cabecalho->layout());
    cxRadioGroup1 = new TRadioGroup(m_cabecalho, QStringLiteral("Distribuição por peso:"));
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    // The order of these entries is a contract with the switch in PesoProposto: index 1 is the
    // shipped average, 2 the average still to distribute, and 0 falls into its default branch, the
    // product's own average.
    cxRadioGroup1->SetItems({QStringLiteral("Peso Médio Produto"), QStringLiteral("Peso Médio Embarcado"), QStringLiteral("Peso Médio Distribuído")});
    cxRadioGroup1->SetItemIndex(0);
    cxRadioGroup1->setToolTip(QStringLiteral(
        "Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = Peso total do produto / quantidade - Peso Médio "
        "Distribuído = Peso que falta distribuir do romaneio / pela quantidade restante"));
    Edit_Especie = new TEdit(m_cabecalho);
    Edit_Especie->setObjectName(QStringLiteral("Edit_Especie"));
    // 0 stands for "no species": the label stays blank and Grava skips both the check and the
    // column.
    Edit_Especie->SetText(QStringLiteral("0"));
    Label_especie = new TLabel(m_cabecalho);
    Label_especie->setObjectName(QStringLiteral("Label_especie"));
    auto *h = new QHBoxLayout;
    h->addWidget(Edit_Especie);
    h->addWidget(Label_especie, 1);
    // Goes in before the last row the base built, while the radio group is appended after it. With
    // 5 rows the species takes index 4, the former last row moves to 5 and the radio group gets 6.
    f->insertRow(f->rowCount() - 1, QStringLiteral("Espécie Cobrança"), h);
    f->addRow(cxRadioGroup1);
    Edit_Especie->OnExit = [this](QObject *) { Edit_EspecieExit(); };
    Edit_Especie->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            PesquisaEspecie();
    };
    Edit_Especie->OnKeyPress = [this](QObject *, QChar &key) {
        // Enter goes straight on to adding an item while no existing distribution is shown. The
        // key is cleared so that the edit does not handle it as well.
        if (key.unicode() == 13 && Edit_Distribuicao->isHidden()) {
            key = QChar();
            b_adiciona->Click();
        }
    };
    auto *d = new TF_DistribuicaoMarchantDetalhePeso(this);
    Detalhe = d;
    F_DistribuicaoMarchantDetalhePeso = d;
}

// The globals are cleared only if they still point at this screen and its dialog, so closing one
// instance does not wipe the pointers of another. Detalhe can still be compared here because the
// base destructor runs afterwards.
TF_DistribuicaoMarchantPeso::~TF_DistribuicaoMarchantPeso()
{
    if (F_DistribuicaoMarchantDetalhePeso == Detalhe)
        F_DistribuicaoMarchantDetalhePeso = nullptr;
    if (F_DistribuicaoMarchantPeso == this)
        F_DistribuicaoMarchantPeso = nullptr;
}

double TF_DistribuicaoMarchantPeso::especie() const { return NumeroDigitado(Edit_Especie->Text()); }

// Sums the order's items per product and subtracts the quantity and weight its distributions
// already hold. Products with nothing left to distribute drop out, but a negative remainder stays
// listed. Example: 300 shipped for 12 pieces gives a shipped average of 25; once 5 pieces weighing
// 130 are distributed, 170 / 7 gives about 24.29 for the rest. A quantity that truncates to 0,
// such as 0.5, is replaced by the divisor 1, which also avoids a division by zero.
QString TF_DistribuicaoMarchantPeso::sqlProdutos() const
{
    // Shipped weight of an order item: the boxes of its own product, or of its components when
    // the product is loaded by its composition.
    return QStringLiteral(
        "SELECT /*PRG#8768*/ Y.*,\n"
        "       Y.PESO_DISTRIBUICAO / CASE WHEN TRUNC(Y.QUANTIDADE_DISTRIBUICAO) = 0 THEN 1 ELSE Y.QUANTIDADE_DISTRIBUICAO END PESO_MEDIO_EMBARCADO,\n"
        "       Y.PESO_A_DISTRIBUIR / CASE WHEN TRUNC(Y.QUANTIDADE) = 0 THEN 1 ELSE Y.QUANTIDADE END PESO_MEDIO_DISTRIBUIR\n"
        "  FROM (SELECT X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA UNID_MEDIDA,\n"
        "               MAX(X.VALOR_UNITARIO) VALOR_UNITARIO, SUM(X.QUANTIDADE) QUANTIDADE_DISTRIBUICAO,\n"
        "               SUM(X.QUANTIDADE) - NVL((SELECT SUM(DI.QUANTIDADE) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI\n"
        "                  JOIN NOVRA_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT\n"
        "                 WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) QUANTIDADE,\n"
        "               SUM(X.PESO) PESO_DISTRIBUICAO,\n"
        "               SUM(X.PESO) - NVL((SELECT SUM(DI.PESO_MARCHANT) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI\n"
        "                  JOIN NOVRA_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT\n"
        "                 WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) PESO_A_DISTRIBUIR,\n"
        "               NVL(PR.PESO_BRUTO, 0) PESO_MEDIO_PRODUTO\n"
        "          FROM (SELECT I.SEQUENCIAL_PRODUTO, I.QUANTIDADE_FATURAR QUANTIDADE, I.VALOR_UNITARIO,\n"
        "                       NVL((SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
        "                             WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
        "                               AND ((NVL(P.ROMANEIO_COMPOSICAO, 0) = 0 AND NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO) = I.SEQUENCIAL_PRODUTO)\n"
        "                                 OR (P.ROMANEIO_COMPOSICAO = 1 AND L.SEQUENCIAL_PRODUTO IN (SELECT C.SEQUENCIAL_PRODUTO_FILHO\n"
        "                                       FROM NOVRA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)))), 0) PESO\n"
        "                  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "                 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO) X\n"
        "          JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
        "         GROUP BY X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_BRUTO) Y\n"
        " WHERE Y.QUANTIDADE <> 0\n"
        " ORDER BY Y.CODIGO_PRODUTO");
}

// Proposes a weight only when the order's distributions already hold the product with a weight
// above zero; the first item of a product therefore gets none and its weight is left to the user.
// Moves the cursor of Q_Produto to the product as a side effect.
std::optional<double> TF_DistribuicaoMarchantPeso::PesoProposto(double sequencialProduto, double qtde)
{
    // Matches by product code rather than by key, so items under another key with the same code
    // count as well. The averages further down are looked up by the key itself.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#8769*/ COUNT(*), NVL(SUM(DI.PESO_MARCHANT), 0) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI\n"
                                         "  JOIN NOVRA_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT\n"
                                         "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO\n"
                                         " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.CODIGO_PRODUTO = (SELECT CODIGO_PRODUTO FROM NOVRA_VEN.PRODUTO\n"
                                         "                                                          WHERE SEQUENCIAL_PRODUTO = :PRODUTO)"));
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido());
    q->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(sequencialProduto);
    q->Open();
    if (q->Fields(0)->AsFloat() < 1 || q->Fields(1)->AsFloat() <= 0)
        return std::nullopt;
    // The averages of the item's own product, not of whatever row the list stands on.
    if (!Q_Produto->Active())
        Atualiza();
    // A product whose quantity is fully distributed has no row in the list, and so no average to
    // propose from.
    if (!Q_Produto->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto))
        return std::nullopt;
    switch (cxRadioGroup1->ItemIndex()) {
    case 1:
        return qtde * Q_Produto->FieldByName(QStringLiteral("PESO_MEDIO_EMBARCADO"))->AsFloat();
    case 2:
        // Quantities below 1 count as one whole piece here, unlike in the other two choices: with
        // an average of 25, a quantity of 0.5 proposes 25 here but 12.5 there, and 4 proposes 100
        // in both.
        return Q_Produto->FieldByName(QStringLiteral("PESO_MEDIO_DISTRIBUIR"))->AsFloat() * (qtde < 1 ? 1 : qtde);
    default:
        return qtde * Q_Produto->FieldByName(QStringLiteral("PESO_MEDIO_PRODUTO"))->AsFloat();
    }
}

// More than appearance: Grava changes an existing row only while the id is visible, and Enter in
// the species field adds an item only while it is hidden.
void TF_DistribuicaoMarchantPeso::mostraDistribuicao(bool visivel)
{
    Edit_Distribuicao->setVisible(visivel);
    Label_Distribuicao->setVisible(visivel);
    b_pesquisaDistribuicao->setVisible(visivel);
}

// The id is hidden after the base has run, so the screen starts out in the state where Grava
// inserts a new distribution.
void TF_DistribuicaoMarchantPeso::FormShow()
{
    TF_DistribuicaoMarchant::FormShow();
    Label_especie->SetCaption(QString());
    mostraDistribuicao(false);
}

void TF_DistribuicaoMarchantPeso::Edit_ClienteExit()
{
    // Reset before the client is checked, so that a blocked client does not leave the id of the
    // previous client's distribution behind.
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    const double cli = cliente();
    if (!clienteValido(cli)) {
        ShowMessage(QStringLiteral("Cliente bloqueado!"));
        SetActiveControl(Edit_Cliente);
        return;
    }
    Label_Cliente->SetCaption(
        BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), cli).toString());
    Atualiza();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#8768*/ D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO,\n"
                                         "       CP.DESCRICAO\n"
                                         "  FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D\n"
                                         "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                         " WHERE D.CODIGO_CLIENTE = :CLIENTE AND D.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY D.ID_DISTRIBUICAO_MARCHANT"));
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cli);
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido());
    q->Open();
    // With several distributions for the same client and order, the first row is the one with the
    // lowest id: of 12 and 15, 12 is loaded.
    if (!q->IsEmpty()) {
        if (!q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->IsNull()) {
            Edit_Condicao->SetText(q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString());
            Label_Condicao->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        }
        sequencial_condicao = q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat();
        sequencial_distribuicao = q->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))->AsFloat();
        // The fixed format keeps the id readable as digits; the default one would turn 1234567
        // into 1.23457e+06.
        Edit_Distribuicao->SetText(QString::number(sequencial_distribuicao, 'f', 0));
        mostraDistribuicao(true);
        b_desfaz->setEnabled(true);
    } else {
        AbreDistribuicao(distribuicaoDigitada(), cli, pedido());
        AbreItens(distribuicaoDigitada());
        Label_Condicao->SetCaption(QString());
        mostraDistribuicao(false);
    }
    b_executa->Click();
}

void TF_DistribuicaoMarchantPeso::b_executaClick()
{
    if (cliente() == 0) {
        ShowMessage(QStringLiteral("Informe um Cliente !"));
        SetActiveControl(Edit_Cliente);
        return;
    }
    Atualiza();
    AbreDistribuicao(distribuicaoDigitada(), cliente(), pedido());
    AbreItens(distribuicaoDigitada());
    // Replaces whatever state the button had before: undo is offered only when the loaded
    // distribution has items.
    b_desfaz->setEnabled(!Q_ItemDistribuicao->IsEmpty());
}

void TF_DistribuicaoMarchantPeso::Edit_CondicaoExit()
{
    // A typed 0 means no condition was entered; the stored key and the label stay untouched. An
    // empty text does not match and goes on to the checks.
    if (Edit_Condicao->Text().trimmed() == QLatin1String("0"))
        return;
    if (Q_ItemDistribuicao->RowsAffected() != 0) {
        ShowMessage(QStringLiteral("Informe uma Condição de Pagamento! "));
        SetActiveControl(Edit_Condicao);
        return;
    }
    QString descricao;
    // The key is overwritten even when the code is refused, so it becomes 0 and an earlier
    // accepted condition does not linger in it.
    sequencial_condicao = condicaoPermitida(Edit_Condicao->Text(), cliente(), &descricao);
    if (sequencial_condicao != 0)
        Label_Condicao->SetCaption(descricao);
    else
        ShowMessage(QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "));
}

void TF_DistribuicaoMarchantPeso::Edit_EspecieExit()
{
    Label_especie->SetCaption(especie() == 0 ? QString()
                                             : BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                          QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie())
                                                   .toString());
}

void TF_DistribuicaoMarchantPeso::PesquisaEspecie()
{
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG#8768*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIN.ESPECIE_COBRANCA"), 1, 2, 1,
        pgWordSearch);
    // A cancelled search leaves the species and its label unchanged.
    if (r.isNull())
        return;
    Edit_Especie->SetText(TextoDoValor(r));
    // Setting the text from code does not fire the exit event, so the label is refreshed by hand.
    Edit_EspecieExit();
}

// Checks the client and the species, then fills and posts the header row. Every return of false
// comes before Edit or Insert, so a refused save leaves no half-changed row; errors while filling
// the row reach the caller as exceptions.
bool TF_DistribuicaoMarchantPeso::Grava()
{
    const double cli = cliente();
    // A distribution without client would bill nobody.
    if (cli == 0) {
        ShowMessage(QStringLiteral("Informe um Cliente !"));
        SetActiveControl(Edit_Cliente);
        return false;
    }
    // The species must be one the billing can charge: type "CO" needs its account set-up.
    if (especie() != 0) {
        auto e = NovaConsulta(QStringLiteral("SELECT /*PRG#8768*/ E.TIPO, (SELECT COUNT(*) FROM NOVRA_FIN.CONTA_CORRENTE_ESPECIE CE\n"
                                             "                  WHERE CE.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA) CONTAS\n"
                                             "  FROM NOVRA_FIN.ESPECIE_COBRANCA E WHERE E.ID_ESPECIE_COBRANCA = :ID"));
        e->ParamByName(QStringLiteral("ID"))->SetAsFloat(especie());
        e->Open();
        // An unknown id is refused, and so is type "CO" with 0 accounts. "CO" with 1 account
        // passes, as does another type without any.
        if (e->IsEmpty() || (e->Fields(0)->AsString() == QLatin1String("CO") && e->Fields(1)->AsFloat() == 0)) {
            ShowMessage(QStringLiteral("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! "));
            SetActiveControl(Edit_Especie);
            return false;
        }
    }
    // isVisible is true only while the parent widgets are shown too, so this choice relies on the
    // screen being open. An id that is hidden or 0 leads to a new distribution.
    const bool existente = Edit_Distribuicao->isVisible() && distribuicaoDigitada() != 0;
    if (existente) {
        AbreDistribuicao(distribuicaoDigitada(), cli, pedido());
        if (Q_Distribuicao->IsEmpty()) {
            MessageBox(QStringLiteral("Distribuição não Cadastrada. Por Favor Verifique!"), Caption(), MB_OK | MB_ICONWARNING);
            return false;
        }
        Q_Distribuicao->Edit();
    } else {
        // Opened for id 0 and client 0 because Insert needs an open dataset, not because a row is
        // expected.
        AbreDistribuicao(0, 0, pedido());
        Q_Distribuicao->Insert();
        // The key is drawn before the row is filled, so an insert cancelled below leaves a gap in
        // the numbering.
        Q_Distribuicao->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_DISTRIBUICAO_MARCHANT")));
        Q_Distribuicao->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido());
    }
    // If filling fails, the pending edit or insert is cancelled before the error goes on, so the
    // dataset does not stay in that state for the next attempt.
    try {
        sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cli);
        // With species 0 this step leaves the column alone: an existing row is not reset by it.
        if (especie() != 0)
            Q_Distribuicao->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(especie());
    } catch (...) {
        Q_Distribuicao->Cancel();
        throw;
    }
    postaDistribuicao();
    return true;
}
