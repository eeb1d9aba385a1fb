/*
 * Shows the packs behind a load list in a read-only grid and sums them up below it. The
 * constructor builds the query, its data source, the grid and three total labels, but opens
 * nothing; AbreLotes then has to be called with the number of a load list. That call opens the
 * query, walks its rows once to add weight and quantity, and fills the labels. The grid keeps its
 * own footer sums beside those labels, and the two quantities measure different things.
 */
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

#include "db/Field.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_Romaneio_Remessa"));
    SetCaption(QStringLiteral("Detalhes Pedidos Remessa Armazenagem"));
    // QUANTIDADE is the constant 1 on each row, so its footer sum counts the packs. The units
    // inside a pack come as QUANTIDADE_LOTE, which has no column in the grid and feeds the totals
    // below it. Two packs of 2 and 3 units show 2 in the footer and 5 as the total quantity.
    Q_Lotes = NovaQuery(this, QStringLiteral("Q_Lotes"),
                        QStringLiteral("SELECT /*PRG#4407*/ IP.SEQUENCIAL_PEDIDO, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO,\n"
                                       "       L.ID_ITEM_RECEPCAO_PRODUTO, 1 QUANTIDADE, L.QUANTIDADE QUANTIDADE_LOTE, PR.CODIGO_PRODUTO,\n"
                                       "       PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO, L.ID_ITEM_PEDIDO_LOTE\n"
                                       "  FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                       "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                       "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                                       "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                       " ORDER BY IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, L.ID_ITEM_PEDIDO_LOTE DESC"));
    DS_Lotes = new TDataSource(this);
    DS_Lotes->SetDataSet(Q_Lotes);
    auto *v = new QVBoxLayout(Panel_Client);
    grdLotes = new TcxGrid(Panel_Client);
    grdLotes->setObjectName(QStringLiteral("grdLotes"));
    viewLotes = grdLotes->AddView();
    viewLotes->setObjectName(QStringLiteral("viewLotes"));
    viewLotes->ReadOnly = true;
    // Grouped by order and product: both lead and the packs follow in their order.
    viewLotes->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedido"), 70);
    viewLotes->AddColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 220);
    viewLotes->AddColumn(QStringLiteral("ID_LOTE"), QStringLiteral("Código Barra"), 150);
    TcxGridDBColumn &p = viewLotes->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 80);
    p.FooterKind = TcxSummaryKind::skSum;
    p.FooterFormat = QStringLiteral(",0.000");
    viewLotes->AddColumn(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Número Caixa"), 90);
    viewLotes->AddColumn(QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"), 90);
    viewLotes->AddColumn(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"), QStringLiteral("Item Recepção"), 90);
    TcxGridDBColumn &q = viewLotes->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 70);
    q.FooterKind = TcxSummaryKind::skSum;
    q.FooterFormat = QStringLiteral(",0");
    viewLotes->SetDataSource(DS_Lotes);
    viewLotes->ColumnsChanged();
    v->addWidget(grdLotes, 1);
    auto *totais = new QHBoxLayout;
    // Adds a caption and an empty value label to the totals row and returns the value label, so
    // that AbreLotes can write into it later.
    auto rotulo = [this, totais](const QString &texto, const QString &nome) {
        totais->addWidget(new TLabel(Panel_Client, texto));
        auto *l = new TLabel(Panel_Client);
        l->setObjectName(nome);
        totais->addWidget(l);
        totais->addSpacing(16);
        return l;
    };
    lblPesoTotal = rotulo(QStringLiteral("Peso Total"), QStringLiteral("lblPesoTotal"));
    lblQuantidadeTotal = rotulo(QStringLiteral("Quantidade Total"), QStringLiteral("lblQuantidadeTotal"));
    lblPesoMedio = rotulo(QStringLiteral("Peso Médio"), QStringLiteral("lblPesoMedio"));
    totais->addStretch(1);
    v->addLayout(totais);
    resize(900, 480);
}

// Can be called again for another load list: the query is closed before its parameter changes, and
// the labels are overwritten.
void TF_Faturamento_Detalhe_Romaneio_Remessa::AbreLotes(double romaneio)
{
    Q_Lotes->Close();
    Q_Lotes->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_Lotes->Open();
    // Totals over every pack: the weights and the packs' own quantities.
    double pesoTotal = 0, quantidade = 0;
    for (Q_Lotes->First(); !Q_Lotes->Eof(); Q_Lotes->Next()) {
        pesoTotal += Q_Lotes->FieldByName(QStringLiteral("PESO"))->AsFloat();
        quantidade += Q_Lotes->FieldByName(QStringLiteral("QUANTIDADE_LOTE"))->AsFloat();
    }
    // The summing loop leaves the cursor behind the last row; this puts the grid back on the first
    // pack.
    Q_Lotes->First();
    lblPesoTotal->SetCaption(FormatFloat(QStringLiteral(",0.000"), pesoTotal));
    lblQuantidadeTotal->SetCaption(FormatFloat(QStringLiteral(",0.000"), quantidade));
    // The average is weight per unit, not per pack: 10.5 kg with 2 units and 9.5 kg with 3 units
    // give 20 / 5 = 4.000. A total quantity of 0, as with a load list without packs, gives 0
    // instead of a division by zero.
    lblPesoMedio->SetCaption(FormatFloat(QStringLiteral(",0.000"), quantidade == 0 ? 0 : pesoTotal / quantidade));
}
