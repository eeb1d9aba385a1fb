// The "Distribuição Rede" tab: one row per item, one column per store of the chain chosen with
// "Destinos", the quantity of the item for each store; the total never above the item.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGridBanded.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using distribuicao_rede::kLojas;

namespace {

// Both limit checks show this text: the cell validation in the grid and
// Q_ItemDistribuicaoRedeBeforePost.
const QString kAcimaDoItem = QStringLiteral(
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor verifique.");

// Builds the text of Q_ItemDistribuicaoRede, with its store columns generated from kLojas. The
// left join keeps an item that has no distribution row yet; its store codes and quantities are
// then null and its total is 0.
QString sqlItens()
{
    // arg(n) fills every %1 in a text, so n = 2 gives D.CODIGO_CLIENTE_2, D.QUANTIDADE_2 and a
    // subquery named NOME_FANTASIA_2. montaGridDistribuicaoRede looks the fields up by these
    // names.
    QStringList colunas;
    for (int n = 1; n <= kLojas; ++n) {
        colunas << QStringLiteral("D.CODIGO_CLIENTE_%1").arg(n) << QStringLiteral("D.QUANTIDADE_%1").arg(n)
                << QStringLiteral("(SELECT C.NOME_FANTAZIA FROM NOVRA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE_%1) NOME_FANTASIA_%1").arg(n);
        // RAZAO_SOCIAL_n exists for columns 1 to 15 only, so it can't be read for a higher n.
        if (n <= 15)
            colunas << QStringLiteral("(SELECT C.RAZAO_SOCIAL FROM NOVRA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE_%1) RAZAO_SOCIAL_%1").arg(n);
    }
    // Without NVL one null store would make the whole sum null; with it 5, null and 3 give 8.
    QStringList soma;
    for (int n = 1; n <= kLojas; ++n)
        soma << QStringLiteral("NVL(D.QUANTIDADE_%1, 0)").arg(n);
    const QString medio = QStringLiteral("NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)");
    // While EXPEDIDO is not 1, a 'U' item of 10 with an average of 2.5 weighs 25 and counts 10; a
    // 'P' item of 50 weighs 50 and counts 50 / 2.5 = 20, with 1 as the lowest count. NULLIF turns
    // a zero average into null, so the comparison fails and the count is 1. The limit checks use
    // the plain QUANTIDADE, not QUANTIDADE_ITEM.
    return QStringLiteral(
               "SELECT /*PRG#270*/ D.ID_PEDIDO_DISTRIBUICAO_REDE, %1,\n"
               "       %2 TOTAL_DISTRIBUIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO,\n"
               "       CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN CASE WHEN NVL(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO ELSE IT.QUANTIDADE END\n"
               "            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 0) * NVL(%3, 0) ELSE IT.QUANTIDADE END PESO_ITEM,\n"
               "       CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN CASE WHEN NVL(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO ELSE IT.QUANTIDADE END\n"
               "            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)\n"
               "            WHEN NVL(IT.QUANTIDADE, 0) * 1.0 / NULLIF(%3, 0) >= 1 THEN IT.QUANTIDADE * 1.0 / NULLIF(%3, 0) ELSE 1 END QUANTIDADE_ITEM,\n"
               "       IT.QUANTIDADE, DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', IT.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA\n"
               "  FROM NOVRA_VEN.ITEM_PEDIDO IT\n"
               "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE D ON D.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO\n"
               " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO")
        .arg(colunas.join(QStringLiteral(", ")), soma.join(QStringLiteral(" + ")), medio);
}

// The name is both the dataset field and the key by which the grid column is found, so the two
// must stay equal.
QString nomeQuantidade(int n) { return QStringLiteral("QUANTIDADE_%1").arg(n); }

}  // namespace

// Builds the tab without opening a query. The store columns are all created here, hidden;
// montaGridDistribuicaoRede later shows the ones that have a store.
void TF_DigitacaoPedidoDetalhe::criaDistribuicao()
{
    auto *aba = new QVBoxLayout(tabDistribuicaoRede);
    auto *topo = new QHBoxLayout;
    btnDestinos = new TButton(tabDistribuicaoRede, QStringLiteral("Destinos"));
    btnDestinos->setObjectName(QStringLiteral("btnDestinos"));
    btnDestinos->setToolTip(QStringLiteral("Adicionar Clientes Distribuição"));
    btnDestinos->OnClick = [this](QObject *s) { btnDestinosClick(s); };
    topo->addWidget(btnDestinos);
    topo->addStretch(1);
    aba->addLayout(topo);

    Q_ItemDistribuicaoRede = new TQuery(this);
    Q_ItemDistribuicaoRede->SetName(QStringLiteral("Q_ItemDistribuicaoRede"));
    Q_ItemDistribuicaoRede->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_ItemDistribuicaoRede->SQL.SetText(sqlItens());
    // A posted row stays in the cache until Q_ItemDistribuicaoRedeAfterPost applies it through the
    // update object below.
    Q_ItemDistribuicaoRede->SetCachedUpdates(true);
    UPD_ItemDistribuicaoRede = new TUpdateSQL(this);
    QStringList sets;
    for (int n = 1; n <= kLojas; ++n)
        sets << QStringLiteral("QUANTIDADE_%1 = :QUANTIDADE_%1").arg(n);
    // Only quantities are written; the store codes come from geraLinhasDistribuicaoRede. The OLD_
    // parameter holds the key as it was read.
    UPD_ItemDistribuicaoRede->ModifySQL.SetText(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE SET %1\n"
                                                               " WHERE ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE")
                                                    .arg(sets.join(QStringLiteral(", "))));
    Q_ItemDistribuicaoRede->SetUpdateObject(UPD_ItemDistribuicaoRede);
    Q_ItemDistribuicaoRede->BeforePost = [this](TDataSet *d) { Q_ItemDistribuicaoRedeBeforePost(d); };
    Q_ItemDistribuicaoRede->AfterPost = [this](TDataSet *d) { Q_ItemDistribuicaoRedeAfterPost(d); };
    Q_ItemDistribuicaoRede->AfterOpen = [this](TDataSet *d) { Q_ItemDistribuicaoRedeAfterOpen(d); };
    DS_ItemDistribuicaoRede = new TDataSource(this);
    DS_ItemDistribuicaoRede->SetDataSet(Q_ItemDistribuicaoRede);

    Q_LocalizaColuna = new TQuery(this);
    Q_LocalizaColuna->SetName(QStringLiteral("Q_LocalizaColuna"));
    Q_LocalizaColuna->SetDatabaseName(QStringLiteral("Data_Base"));
    // The text from SqlColunas has to carry the SEQUENCIAL_PEDIDO parameter, because
    // geraLinhasDistribuicaoRede sets it before opening this query.
    Q_LocalizaColuna->SQL.SetText(QStringLiteral("SELECT CODIGO_CLIENTE, COLUNA FROM (%1) T ORDER BY COLUNA").arg(distribuicao_rede::SqlColunas()));

    cxGridDistribuicaoRede = new TcxGrid(tabDistribuicaoRede);
    cxGridDistribuicaoRede->setObjectName(QStringLiteral("cxGridDistribuicaoRede"));
    TcxGridDBBandedTableView *v = cxGridDistribuicaoRedeDBBTV = AddBandedView(cxGridDistribuicaoRede);
    v->setObjectName(QStringLiteral("cxGridDistribuicaoRedeDBBTV"));
    v->HeaderHeight = 32;
    v->ImmediatePost = true;
    // 531 is the sum of the six column widths, 61 + 205 + 74 + 78 + 29 + 84.
    // montaGridDistribuicaoRede sets the same number again, so change both together.
    v->AddBand(QString(), 531);
    v->AddBand(QStringLiteral("Distribuição"));
    for (const auto &[campo, titulo, largura] : {std::tuple{"CODIGO_PRODUTO", "Produto", 61}, std::tuple{"DESCRICAO", "Descrição", 205},
                                                 std::tuple{"QUANTIDADE_ITEM", "Qtde", 74}, std::tuple{"PESO_ITEM", "Peso", 78},
                                                 std::tuple{"TIPO_UNIDADE_MEDIDA", "Und.", 29}, std::tuple{"TOTAL_DISTRIBUIDO", "Total   Distribuido", 84}})
        v->AddColumn(0, QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    v->AddColumn(1, QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE"), QString()).Visible = false;
    for (int n = 1; n <= kLojas; ++n) {
        TcxGridDBColumn &c = v->AddColumn(1, nomeQuantidade(n), QString(), 100);
        c.Editing = true;
        c.Visible = false;
        // The typed value is not in the dataset yet, so it is passed on to stand in for column n.
        // Reaching the limit is allowed: for an item of 10, stores with 4 and 6 pass, 4 and 7 are
        // refused.
        c.OnValidate = [this, n](QVariant &valor, QString &erro) {
            if (calculaTotalDistribuido(valor, n) > Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()) {
                erro = kAcimaDoItem;
                return false;
            }
            return true;
        };
    }
    v->SetDataSource(DS_ItemDistribuicaoRede);
    v->OnExit = [this](QObject *) { cxGridDistribuicaoRedeExit(); };
    v->BandsChanged();
    aba->addWidget(cxGridDistribuicaoRede, 1);

    cbDistribuicaoRede->OnClick = [this](QObject *s) { ckbDistribuicaoRedeClick(s); };
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(QObject *)
{
    // A click event on a disabled box is ignored, so neither the order nor the tab changes.
    if (!cbDistribuicaoRede->isEnabled() || !MainTable)
        return;
    const bool marcado = cbDistribuicaoRede->isChecked();
    if (inserindo() || editando())
        campo("DISTRIBUICAO_REDE")->SetAsInteger(marcado ? 1 : 0);
    // Closing comes first for both choices: the parameter changes before the reopening, and an
    // unmarked order leaves the query closed.
    Q_ItemDistribuicaoRede->Close();
    if (marcado) {
        tabDistribuicaoRede->SetTabVisible(true);
        Q_ItemDistribuicaoRede->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
        Q_ItemDistribuicaoRede->Open();
    } else {
        tabDistribuicaoRede->SetTabVisible(false);
    }
}

void TF_DigitacaoPedidoDetalhe::geraLinhasDistribuicaoRede()
{
    const double pedido = campo("SEQUENCIAL_PEDIDO")->AsFloat();
    // The rows must exist before the loop below, which only updates them.
    distribuicao_rede::GeraLinhas(pedido);
    Q_LocalizaColuna->Close();
    Q_LocalizaColuna->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q_LocalizaColuna->Open();
    // With SITUACAO "C" the rows are still generated, but their store codes are left as they are.
    if (campo("SITUACAO")->AsString() == QLatin1String("C"))
        return;
    // New rows take the store of every column in use.
    for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next()) {
        const int coluna = Q_LocalizaColuna->FieldByName(QStringLiteral("COLUNA"))->AsInteger();
        // The number becomes part of a column name, so one outside 1 to kLojas would name a column
        // that the queries here don't know.
        if (coluna < 1 || coluna > kLojas)
            continue;
        // A column name can't be a bind parameter, hence the number in the text. The update
        // reaches every row of the order, not just new ones, and each pass commits, so a failure
        // halfway keeps the columns already done.
        auto q = NovaConsulta(QStringLiteral(
                                  "BEGIN\n"
                                  "  UPDATE NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_%1 = :CODIGO_CLIENTE\n"
                                  "   WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO);\n"
                                  "  COMMIT;\n"
                                  "END;")
                                  .arg(coluna));
        q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(Q_LocalizaColuna->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        q->ExecSQL();
    }
}

void TF_DigitacaoPedidoDetalhe::montaGridDistribuicaoRede()
{
    // Rows come first, then the reopened query that reads them, then the columns and captions
    // taken from its first row.
    geraLinhasDistribuicaoRede();
    Q_ItemDistribuicaoRede->Close();
    Q_ItemDistribuicaoRede->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    Q_ItemDistribuicaoRede->Open();
    TcxGridDBBandedTableView *v = cxGridDistribuicaoRedeDBBTV;
    const bool aberto = campo("FECHADO")->AsInteger() == 0;
    // Every store column is hidden again first, since a store shown last time may be gone.
    for (int n = 1; n <= kLojas; ++n) {
        TcxGridDBColumn &c = v->Columns[size_t(v->ColumnIndex(nomeQuantidade(n)))];
        c.Visible = false;
        c.Editing = aberto;
    }
    v->Bands[0].Width = 531;
    v->Bands[1].Visible = false;
    int mostradas = 0;
    if (!Q_ItemDistribuicaoRede->IsEmpty()) {
        // One row is enough to find the stores, because geraLinhasDistribuicaoRede gives a column
        // the same store in all rows of the order.
        Q_ItemDistribuicaoRede->First();
        for (int n = 1; n <= kLojas; ++n) {
            TField *codigo = Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n));
            if (codigo->IsNull())
                continue;
            TcxGridDBColumn &c = v->Columns[size_t(v->ColumnIndex(nomeQuantidade(n)))];
            // The caption has two lines: code 1234 with the name "MERCADO CENTRAL" shows "1234"
            // above "MERCADO CEN".
            c.Caption = codigo->AsString() + QLatin1Char('\r') + Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(n))->AsString().left(11);
            c.Visible = true;
            ++mostradas;
        }
    }
    if (mostradas > 0) {
        v->Bands[1].Visible = true;
        // Three visible stores make the band 240 wide.
        v->Bands[1].Width = 80 * mostradas;
    }
    v->BandsChanged();
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(QObject *)
{
    if (inserindo() || editando()) {
        // The order is saved before the dialog opens on its key, then put back into edit state if
        // saving ended it.
        Grava();
        if (MainTable->State() != TDataSetState::dsEdit)
            MainTable->Edit();
    }
    // Both ways out delete the dialog, null its pointer and rebuild the grid; a failure is then
    // passed on.
    try {
        F_DigitacaoPedidoDetalhesRedeLojas = CreateForm<TF_DigitacaoPedidoDetalhesRedeLojas>(this, campo("SEQUENCIAL_PEDIDO")->AsFloat());
        F_DigitacaoPedidoDetalhesRedeLojas->ShowModal();
    } catch (...) {
        delete F_DigitacaoPedidoDetalhesRedeLojas;
        F_DigitacaoPedidoDetalhesRedeLojas = nullptr;
        montaGridDistribuicaoRede();
        throw;
    }
    delete F_DigitacaoPedidoDetalhesRedeLojas;
    F_DigitacaoPedidoDetalhesRedeLojas = nullptr;
    montaGridDistribuicaoRede();
}

double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const QVariant &novoValor, int coluna)
{
    TQuery *q = Q_ItemDistribuicaoRede;
    if (!q->Active() || q->IsEmpty())
        return 0;
    // A cleared cell counts as 0. With stores at 3, 4 and 5, typing 6 in column 2 gives 3 + 6 + 5
    // = 14.
    const double novo = novoValor.toString().trimmed().isEmpty() ? 0 : novoValor.toDouble();
    double total = 0;
    for (int n = 1; n <= kLojas; ++n)
        total += n == coluna ? novo : q->FieldByName(nomeQuantidade(n))->AsFloat();
    return total;
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(TDataSet *d)
{
    // Here the record already holds all typed values, so the whole row is summed again before it
    // is posted.
    double total = 0;
    for (int n = 1; n <= kLojas; ++n)
        total += d->FieldByName(nomeQuantidade(n))->AsFloat();
    if (d->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() < total) {
        MessageBox(kAcimaDoItem, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        TcxGridDBBandedTableView *v = cxGridDistribuicaoRedeDBBTV;
        const QModelIndex atual = v->currentIndex();
        // The cell to the left becomes current, except in column 0, which has none.
        if (atual.isValid() && atual.column() > 0)
            v->setCurrentIndex(v->model()->index(atual.row(), atual.column() - 1));
        Abort();
    }
    // This refreshes the computed total on screen; the update statement doesn't store it.
    d->FieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->SetAsFloat(total);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(TDataSet *d)
{
    auto *q = static_cast<TQuery *>(d);
    if (q->UpdatesPending()) {
        // CommitUpdates empties the cache only after ApplyUpdates has succeeded; an exception
        // skips it.
        q->ApplyUpdates();
        q->CommitUpdates();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen(TDataSet *d)
{
    for (const char *c : {"TOTAL_DISTRIBUIDO", "PESO_ITEM"})
        d->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("###,###0.000");
    d->FieldByName(QStringLiteral("QUANTIDADE_ITEM"))->DisplayFormat = QStringLiteral("###,##0.#");
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit()
{
    // Leaving the grid posts a row still being edited, which runs the limit check and then the
    // saving.
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == TDataSetState::dsEdit)
        Q_ItemDistribuicaoRede->Post();
}
