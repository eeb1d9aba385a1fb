// The freight of a load list in the detail form: the Frete tab, the per-order freight lists of
// both modes, "Calcular Frete" (automatic), leaving the freight price (manual), closing and
// reopening the freight and the change confirmed by a user who holds the right.
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_IcmsFrete.h"
#include "billing/U_Romaneio_SQL.h"
#include "framework/U_Login_Confirmacao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <memory>

namespace {

// Goes into the SELECT texts through arg(kTag) at %1. To the database it is a plain SQL comment,
// so it changes no result. A further percent sign followed by a digit in those texts would be
// taken as a placeholder by arg().
const QString kTag = QStringLiteral("/*PRG#4407*/");

// One row per order of the load list with its freight and retention columns, and the list's
// totals.
QString pedidosFrete()
{
    // The OVER () sums repeat the list's totals on each row, so a caller can read a total from
    // whatever row is current, but must first check that the list has a row. The LEFT JOINs keep
    // an order whose client, category or company is not found; a null UF on either side makes the
    // comparison unknown and the order counts as not interstate. Item weight example without
    // QUANTIDADE_PESO_BRUTO: quantity 10, packaging 0.2 x 5 + 0.5 + 0.3 = 1.8 gives 10 + 1.8 x 10
    // = 28; a 'CCO' product gives just 10.
    return QStringLiteral(
               "SELECT %1 X.*, SUM(X.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL, SUM(X.DESPESA_ADICIONAL) OVER () DESPESA_ADICIONAL_TOTAL,\n"
               "       SUM(X.VALOR_FRETE_PAGAR) OVER () TOTAL_FRETE_PAGAR, SUM(X.VALOR_FRETE_PAGAR) OVER () VALOR_FRETE_PAGAR_TOTAL,\n"
               "       SUM(NVL(X.VALOR_FRETE, 0)) OVER () VALOR_FRETE_TOTAL, COUNT(*) OVER () QUANTIDADE_PEDIDO,\n"
               "       SUM(X.PEDIDO_INTERESTADUAL) OVER () POSSUI_PEDIDO_INTERESTADUAL, MAX(X.HABILITA_FRETE_CLIENTE) OVER () COBRAR_FRETE_VENDA\n"
               "  FROM (SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA, C.RAZAO_SOCIAL, C.CIDADE, C.UF, R.FRETE,\n"
               "       P.VALOR_FRETE, NVL(P.VALOR_FRETE_PAGAR, 0) VALOR_FRETE_PAGAR, NVL(P.RATEIO_FRETE, 1) RATEIO_FRETE,\n"
               "       NVL(P.DESPESA_ADICIONAL, 0) DESPESA_ADICIONAL, NVL(P.COBRAR_FRETE_VENDA, 0) HABILITA_FRETE_CLIENTE,\n"
               "       NVL(P.VALOR_FRETE_PAGAR, 0) FRETE_PEDIDO, P.FRETE_VALOR_SERVICO_RETENCAO, P.FRETE_BASE_ICMS_RETENCAO,\n"
               "       P.FRETE_ALIQUOTA_ICMS_RETENCAO, P.FRETE_VALOR_ICMS_RETENCAO, P.FRETE_CFOP_RETENCAO,\n"
               "       CASE WHEN C.UF <> E.UF THEN 1 ELSE 0 END PEDIDO_INTERESTADUAL,\n"
               "       (SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_FATURAR, 0) +\n"
               "          CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0 ELSE\n"
               "            (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(EB.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))\n"
               "            * NVL(I.QUANTIDADE_FATURAR, 0) END)), 0)\n"
               "          FROM NOVRA_VEN.ITEM_PEDIDO I\n"
               "          LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "          LEFT JOIN NOVRA_VEN.EMBALAGEM EB ON EB.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_BRUTO\n"
               "  FROM NOVRA_VEN.PEDIDO P\n"
               "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
               "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
               " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X\n"
               " ORDER BY X.NUMERO_PEDIDO")
        .arg(kTag);
}

// The rows' own formats, set each time a list opens.
void formatos(TDataSet *ds, bool manual)
{
    // A name the dataset does not have is passed over, so the name lists below can be changed
    // without breaking the opening of a list.
    auto formato = [ds](const char *campo, const char *f) {
        if (TField *c = ds->FindField(QString::fromLatin1(campo)))
            c->DisplayFormat = QString::fromLatin1(f);
    };
    // Both lists come from the same SELECT but are shown differently: VALOR_FRETE_PAGAR has four
    // decimals in the manual list and two in the automatic one. The formats touch the display, not
    // the stored values.
    if (manual) {
        for (const char *c : {"VALOR_FRETE", "VALOR_FRETE_PAGAR"})
            formato(c, "#,###,###,##0.0000");
        for (const char *c : {"DESPESA_ADICIONAL", "PESO_BRUTO", "FRETE_PEDIDO", "TOTAL_FRETE_PAGAR", "DESPESA_ADICIONAL_TOTAL", "FRETE_BASE_ICMS_RETENCAO",
                              "FRETE_VALOR_ICMS_RETENCAO", "FRETE_VALOR_SERVICO_RETENCAO"})
            formato(c, "#,###,###,##0.00");
        formato("FRETE_ALIQUOTA_ICMS_RETENCAO", "#0.00");
    } else {
        for (const char *c : {"VALOR_FRETE", "FRETE_BASE_ICMS_RETENCAO"})
            formato(c, ",0.0000");
        for (const char *c : {"PESO_BRUTO", "VALOR_FRETE_TOTAL", "FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO", "VALOR_FRETE_PAGAR",
                              "VALOR_FRETE_PAGAR_TOTAL"})
            formato(c, ",0.00");
    }
}

}  // namespace

// Builds the tab once, in an order that matters: the queries first, then their data sources, then
// the edits and grids that take those as arguments, and the events last. criaGradePedidos captures
// the query pointers as they are when it runs, so the two order lists must exist by then.
void TF_Faturamento_Detalhe_Romaneio::criaFrete()
{
    Q_Distancia_km = NovaQuery(this, QStringLiteral("Q_Distancia_km"),
                              QStringLiteral("SELECT %1 NVL(DISTANCIA_KM, 0) DISTANCIA_KM FROM NOVRA_VEN.SETOR_ENTREGA WHERE ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA").arg(kTag));
    // Reads the freight as stored in the database, apart from the copy being edited in the load
    // list. CopiaTotalFrete uses it to bring in what the database procedures wrote.
    Q_ValorFrete = NovaQuery(this, QStringLiteral("Q_ValorFrete"),
                            QStringLiteral("SELECT %1 VALOR_FRETE FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO").arg(kTag));
    // Asked by b_CalcularFreteClick alone, which looks at the first row to refuse the price type
    // 'K' before anything is calculated.
    Q_VerificaTipoTabelaFrete = NovaQuery(
        this, QStringLiteral("Q_VerificaTipoTabelaFrete"),
        QStringLiteral("SELECT %1 I.TIPO_VALOR FROM NOVRA_VEN.TRANSPORTADORA_FRETE_VENDA T\n"
                       "  JOIN NOVRA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE\n"
                       "  JOIN NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO\n"
                       " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND I.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA")
            .arg(kTag));
    // The join to the price items accepts the load list's sector and also items without a sector.
    // Oracle puts nulls last in an ascending sort, so the sector's own price comes first and the
    // general one serves when there is none; AtualizaValoresTela reads the first row, so the ORDER
    // BY decides the price. The freight is the highest value among the fleet types that match the
    // vehicle, or 0 when none does.
    Q_ValoresTelaAutomatico = NovaQuery(
        this, QStringLiteral("Q_ValoresTelaAutomatico"),
        QStringLiteral(
            "SELECT %1 CASE WHEN NVL(C.UTILIZA_DESPESAS_DESCARGA, 0) = 1 THEN ROUND(NVL(C.VALOR_DESCARGA_TONELADA, 0) / 1000, 2) ELSE 0 END VALOR_DESCARGA,\n"
            "       CASE WHEN :QUANTIDADE_PEDIDO > NVL(C.QUANTIDADE_ENTREGA, 0) AND :PAGAR_ENTREGA = 1 THEN ROUND(NVL(C.VALOR_ENTREGA, 0) / 1000, 2) ELSE 0 END VALOR_ENTREGA,\n"
            "       CASE NVL(I.TIPO_VALOR, 'P') WHEN 'F' THEN 'Valor Frete' WHEN 'P' THEN 'Valor Frete (Kg)' WHEN 'C' THEN 'Frete Combinado'\n"
            "            WHEN 'M' THEN 'Valor Frete (Km)' ELSE NULL END LABEL_FRETE,\n"
            "       NVL((SELECT MAX(F.VALOR) FROM NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA F JOIN NOVRA_FRO.EQUIPAMENTO E ON E.CODIGO_TIPO = F.TIPO_FROTA\n"
            "             WHERE F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM AND E.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO), 0) VALOR_FRETE,\n"
            "       NVL(C.UTILIZA_DESPESAS_PEDAGIO, 0) UTILIZA_DESPESAS_PEDAGIO, NVL(C.UTILIZA_DESPESAS_SEGURO, 0) UTILIZA_DESPESAS_SEGURO,\n"
            "       NVL(C.UTILIZA_DESPESAS_DESCARGA, 0) UTILIZA_DESPESAS_DESCARGA, NVL(C.UTILIZA_DESPESAS_ADICIONAIS, 0) UTILIZA_DESPESAS_ADICIONAIS,\n"
            "       NVL(C.VALOR_PEDAGIO, 0) VALOR_PEDAGIO, NVL(C.VALOR_SEGURO, 0) VALOR_SEGURO, NVL(C.VALOR_DESPESAS_ADICIONAIS, 0) VALOR_DESPESAS_ADICIONAIS,\n"
            "       NVL(C.PERMITE_ALTERAR_PEDAGIO, 0) PERMITE_ALTERAR_PEDAGIO, NVL(C.PERMITE_ALTERAR_SEGURO, 0) PERMITE_ALTERAR_SEGURO,\n"
            "       NVL(C.PERMITE_ALTERAR_DESCARGA, 0) PERMITE_ALTERAR_DESCARGA, NVL(C.PERMITE_ALTERAR_DESP_ADICIO, 0) PERMITE_ALTERAR_DESP_ADICIO,\n"
            "       NVL(C.VALOR_DESCARGA_TONELADA, 0) VALOR_DESCARGA_TONELADA, NVL(C.DESCONSIDERAR_CAPACIDADE, 0) DESCONSIDERAR_CAPACIDADE\n"
            "  FROM NOVRA_VEN.TRANSPORTADORA_FRETE_VENDA T\n"
            "  JOIN NOVRA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE\n"
            "  LEFT JOIN NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO\n"
            "   AND (I.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA OR I.ID_SETOR_ENTREGA IS NULL)\n"
            " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            " ORDER BY I.ID_SETOR_ENTREGA")
            .arg(kTag));
    // Both modes share one SELECT; they differ in formats, grid columns, the UPDATE that stores a
    // row and what follows a post.
    Q_PedidoFrete = NovaQuery(this, QStringLiteral("Q_PedidoFrete"), pedidosFrete());
    Q_FretePedidoAutomatico = NovaQuery(this, QStringLiteral("Q_FretePedidoAutomatico"), pedidosFrete());
    auto *dsDistancia = new TDataSource(this);
    dsDistancia->SetDataSet(Q_Distancia_km);
    auto *dsValor = new TDataSource(this);
    dsValor->SetDataSet(Q_ValorFrete);
    DS_PedidoFrete = new TDataSource(this);
    DS_PedidoFrete->SetDataSet(Q_PedidoFrete);
    DS_FretePedidoAutomatico = new TDataSource(this);
    DS_FretePedidoAutomatico->SetDataSet(Q_FretePedidoAutomatico);

    // Without the main form the edits are still created, but with no data behind them.
    TDataSource *fonte = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    auto *g = new QGridLayout(pFrete);
    // Hands the label back through the reference and the edit as the result. The label of the
    // first row is kept because AtualizaValoresTela changes its caption with the price type; the
    // other rows share one throwaway pointer.
    auto edita = [&](int linha, TLabel *&rotulo, const QString &caption, const QString &nome, const QString &coluna) {
        rotulo = new TLabel(pFrete, caption);
        g->addWidget(rotulo, linha, 0);
        auto *e = new TDBEdit(pFrete);
        e->setObjectName(nome);
        e->SetDataSource(fonte);
        e->SetDataField(coluna);
        g->addWidget(e, linha, 1);
        return e;
    };
    TLabel *l = nullptr;
    DBEdit101 = edita(0, lblValorFrete, QStringLiteral("Valor Frete (Kg)"), QStringLiteral("DBEdit101"), QStringLiteral("VALOR_FRETE_TABELA"));
    edtFreteDescarga = edita(1, l, QStringLiteral("Valor Descarga"), QStringLiteral("edtFreteDescarga"), QStringLiteral("VALOR_DESCARGA"));
    edtFretePedagio = edita(2, l, QStringLiteral("Valor Pedágio"), QStringLiteral("edtFretePedagio"), QStringLiteral("VALOR_PEDAGIO"));
    edtFreteSeguro = edita(3, l, QStringLiteral("Valor Seguro"), QStringLiteral("edtFreteSeguro"), QStringLiteral("VALOR_SEGURO"));
    edtFreteDespesa = edita(4, l, QStringLiteral("Despesa Adicional"), QStringLiteral("edtFreteDespesa"), QStringLiteral("DESPESA_ADICIONAL_FRETE"));
    g->addWidget(new TLabel(pFrete, QStringLiteral("Distância Km")), 5, 0);
    auto *distancia = new TDBText(pFrete);
    distancia->SetDataSource(dsDistancia);
    distancia->SetDataField(QStringLiteral("DISTANCIA_KM"));
    g->addWidget(distancia, 5, 1);
    g->addWidget(new TLabel(pFrete, QStringLiteral("Total Frete")), 6, 0);
    // Shows Q_ValorFrete, not the load list being edited, so a new total appears here only after
    // that query is reopened.
    lblTotalFrete = new TDBText(pFrete);
    lblTotalFrete->setObjectName(QStringLiteral("lblTotalFrete"));
    lblTotalFrete->SetDataSource(dsValor);
    lblTotalFrete->SetDataField(QStringLiteral("VALOR_FRETE"));
    g->addWidget(lblTotalFrete, 6, 1);
    b_AlterarFrete = new TSpeedButton(pFrete, QStringLiteral("&Alterar"));
    b_AlterarFrete->setObjectName(QStringLiteral("b_AlterarFrete"));
    g->addWidget(b_AlterarFrete, 7, 1);
    criaTabelaFrete(g, 8);
    g->setRowStretch(9, 1);
    tvPedidoFrete = criaGradePedidos(TabSheet2, DS_PedidoFrete, QStringLiteral("grdPedidoFrete"), true, grdPedidoFrete);
    tvFretePedidoAutomatico =
        criaGradePedidos(TabFreteAutomatico, DS_FretePedidoAutomatico, QStringLiteral("grdFretePedidoAutomatico"), false, grdFretePedidoAutomatico);
    // Each posted row is its order's own write.
    auto grava = [this](TQuery *q, const QString &sql, const QString &nome) {
        // With cached updates a Post stays in memory until ApplyUpdates sends it through the
        // ModifySQL given here, which the AfterPost handlers do. The SELECT joins and sums several
        // tables, so the statement that writes the row has to be spelled out. A list without an
        // AfterPost that applies the cache would lose its rows at the next Close.
        q->SetCachedUpdates(true);
        auto *u = new TUpdateSQL(this);
        u->SetName(nome);
        u->ModifySQL.SetText(sql);
        q->SetUpdateObject(u);
        q->BeforeInsert = [](TDataSet *) { Abort(); };  // the lists hold the orders there are
    };
    // The OLD_ prefix binds the key as it was read. VALOR_FRETE_PAGAR is left out of both
    // statements: the grids show what the carrier is paid, but a posted row does not write it. A
    // new editable column also needs its place in this SET list, or the typed value is gone after
    // the reopening.
    grava(Q_PedidoFrete,
          QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET DESPESA_ADICIONAL = :DESPESA_ADICIONAL, FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO,\n"
                         "       FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO, FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO,\n"
                         "       FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO, FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO,\n"
                         "       VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE\n"
                         " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"),
          QStringLiteral("UpdatePedidoFrete"));
    grava(Q_FretePedidoAutomatico,
          QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"),
          QStringLiteral("UpdateFretePedidoAutomatico"));
    // Kept before the post because applying the row, committing the cache and reopening the list
    // all lose the old value, and Q_PedidoFreteAfterPost needs it to see whether the apportionment
    // changed.
    Q_PedidoFrete->BeforePost = [this](TDataSet *ds) { oldRateioFreteManual = ds->FieldByName(QStringLiteral("RATEIO_FRETE"))->OldValue(); };
    Q_PedidoFrete->AfterPost = [this](TDataSet *ds) { Q_PedidoFreteAfterPost(ds); };
    Q_FretePedidoAutomatico->AfterPost = [this](TDataSet *ds) { Q_FretePedidoAutomaticoAfterPost(ds); };
    for (TQuery *q : {Q_PedidoFrete, Q_FretePedidoAutomatico}) {
        const bool manual = q == Q_PedidoFrete;
        // Opening a list can change the load list: when the orders' sum differs from its
        // VALOR_FRETE, the load list goes into edit and takes the sum. Orders paying 120 and 80
        // turn a stored 150 into 200.
        q->AfterOpen = [this, manual](TDataSet *ds) {
            formatos(ds, manual);
            // An open freight is what its orders pay.
            TQuery *r = Romaneio();
            // An empty list has no row to read the total from, and a closed freight keeps the
            // value it was closed with, so both leave the load list alone.
            if (ds->IsEmpty() || FreteFechado() || !r->Active())
                return;
            const double total = ds->FieldByName(QStringLiteral("TOTAL_FRETE_PAGAR"))->AsFloat();
            // Comparing first keeps a plain reopening from putting the load list into edit when
            // nothing changed.
            if (r->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat() != total) {
                if (!EmEdicao(r))
                    r->Edit();
                r->FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(total);
            }
        };
        // HABILITA_FRETE_CLIENTE differs from order to order, so whether the client's freight can
        // be typed is worked out again at each row.
        q->AfterScroll = [this](TDataSet *) { AjustaEdicaoPedidos(); };
    }
    Q_Distancia_km->AfterOpen = [](TDataSet *ds) {
        if (TField *c = ds->FindField(QStringLiteral("DISTANCIA_KM")))
            c->DisplayFormat = QStringLiteral("#,###,###,##0.00");
    };
    Q_ValorFrete->AfterOpen = [](TDataSet *ds) {
        if (TField *c = ds->FindField(QStringLiteral("VALOR_FRETE")))
            c->DisplayFormat = QStringLiteral("#,###,###,##0.0000");
    };

    // The Transporte tab's voucher and payment pages.
    pgcTransporteFrete = new TPageControl(tbsTransporte);
    pgcTransporteFrete->setObjectName(QStringLiteral("pgcTransporteFrete"));
    auto *pagVale = new TTabSheet(pgcTransporteFrete, QStringLiteral("Vale Pedágio"));
    auto *pagPagamento = new TTabSheet(pgcTransporteFrete, QStringLiteral("Pagamento Frete"));
    criaValePedagio(pagVale);
    criaPagamentoFrete(pagPagamento);
    // Takes a new last row of the tab's grid layout; the column span of -1 stretches it to the
    // right edge. With another kind of layout the pages are created but not placed here.
    if (auto *gt = qobject_cast<QGridLayout *>(tbsTransporte->layout()))
        gt->addWidget(pgcTransporteFrete, gt->rowCount(), 0, 1, -1);

    b_CalcularFrete->OnClick = [this](QObject *s) { b_CalcularFreteClick(s); };
    b_FecharFrete->OnClick = [this](QObject *s) { b_FecharFreteClick(s); };
    b_AlterarFrete->OnClick = [this](QObject *s) { b_AlterarFreteClick(s); };
    // In manual mode leaving the price is what starts the calculation; there is no button for it,
    // while the automatic mode waits for b_CalcularFrete.
    DBEdit101->OnExit = [this](QObject *s) { DBEdit101Exit(s); };
}

// Used once for each mode. The view is returned and the grid handed back through grade; the manual
// list adds the category, the additional expenses and the retention columns, which MostraFrete
// shows or hides.
TcxGridDBTableView *TF_Faturamento_Detalhe_Romaneio::criaGradePedidos(TTabSheet *aba, TDataSource *fonte, const QString &nome, bool manual, TcxGrid *&grade)
{
    grade = new TcxGrid(aba);
    grade->setObjectName(nome);
    TcxGridDBTableView *v = grade->AddView();
    v->setObjectName(nome + QStringLiteral("DBTableView1"));
    v->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
    if (manual)
        v->AddColumn(QStringLiteral("DESCRICAO_CATEGORIA"), QStringLiteral("Categoria"), 120);
    v->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente"), 200);
    v->AddColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 120);
    v->AddColumn(QStringLiteral("UF"), QStringLiteral("UF"), 30);
    auto soma = [](TcxGridDBColumn &c) {
        c.FooterKind = TcxSummaryKind::skSum;
        c.FooterFormat = QStringLiteral(",0.00");
    };
    soma(v->AddColumn(QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso Bruto"), 90));
    soma(v->AddColumn(QStringLiteral("VALOR_FRETE"), QStringLiteral("Frete à Receber Cliente"), 110));
    soma(v->AddColumn(QStringLiteral("VALOR_FRETE_PAGAR"), QStringLiteral("Frete à Pagar Transp."), 110));
    TcxGridDBColumn &rateio = v->AddColumn(QStringLiteral("RATEIO_FRETE"), QStringLiteral("Rateio Frete"), 70);
    // Shown as a tick: 1 means the order shares in the freight, which is also what the SELECT
    // gives for a null.
    rateio.CheckBox = true;
    if (manual) {
        v->AddColumn(QStringLiteral("DESPESA_ADICIONAL"), QStringLiteral("Despesas Adicionais"), 100).Editing = true;
        v->AddColumn(QStringLiteral("FRETE_BASE_ICMS_RETENCAO"), QStringLiteral("Base Retenção ICMS"), 100).Editing = true;
        v->AddColumn(QStringLiteral("FRETE_ALIQUOTA_ICMS_RETENCAO"), QStringLiteral("Alíquota Retenção"), 80).Editing = true;
        // Not set as editable like its neighbours, though the manual UPDATE does store it, so a
        // value put into the dataset by code is kept.
        v->AddColumn(QStringLiteral("FRETE_VALOR_ICMS_RETENCAO"), QStringLiteral("Valor ICMS Retido"), 100);
        v->AddColumn(QStringLiteral("FRETE_CFOP_RETENCAO"), QStringLiteral("Nat. Operação"), 80).Editing = true;
    }
    v->ColumnsChanged();
    v->SetDataSource(fonte);
    (new QVBoxLayout(aba))->addWidget(grade);
    // Chosen now and captured by value in OnExit, so each grid posts and reopens its own list.
    TQuery *q = manual ? Q_PedidoFrete : Q_FretePedidoAutomatico;
    // Entering the list saves the load list first; leaving it stores a pending row.
    v->OnEnter = [this](QObject *) { GravaRomaneioFrete(); };
    // A row still being typed would otherwise stay unposted when the user goes to another control.
    // The automatic list's AfterPost writes the row without rereading it, so the reopening here is
    // what refreshes its totals and, through AfterOpen, the freight of an open load list.
    v->OnExit = [this, q](QObject *) {
        if (!EmEdicao(q))
            return;
        q->Post();
        if (q->Active()) {
            q->Close();
            q->Open();
        }
    };
    return v;
}

namespace {

// Keeps the parameters but not the position: the list comes back on its first row. Whatever is
// needed from the current row has to be read before the call.
void relista(TQuery *q)
{
    q->Close();
    q->Open();
}

// Null when the view has no column for the field, as with the retention columns in the automatic
// list, so callers test it. The pointer goes into the view's own Columns and is meant for
// immediate use.
TcxGridDBColumn *coluna(TcxGridDBTableView *v, const char *campo)
{
    const int i = v->ColumnIndex(QString::fromLatin1(campo));
    return i < 0 ? nullptr : &v->Columns[size_t(i)];
}

}  // namespace

// Stores the row, then decides whether the whole freight must be calculated again: yes when the
// orders' additional expenses no longer match the load list's, or when this row's apportionment
// changed. A change of just the client's freight or of a retention field is stored without a
// calculation.
void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost(TDataSet *ds)
{
    auto *q = static_cast<TQuery *>(ds);
    NumaTransacao(q->database(), [q] { q->ApplyUpdates(); });
    // Comes after the transaction, so a failed write throws before the cache is cleared and the
    // typed row is still pending.
    q->CommitUpdates();
    // Read before relista, which moves the list back to its first row, possibly another order.
    const int rateio = q->FieldByName(QStringLiteral("RATEIO_FRETE"))->AsInteger();
    // The window sums come from the database, so the new DESPESA_ADICIONAL_TOTAL exists only after
    // this reopening. Through AfterOpen it can also put the load list into edit, which the next
    // test then sees.
    relista(q);
    TQuery *r = Romaneio();
    if (EmEdicao(r)) {
        // The save leaves the load list in edit again, which the field writes below depend on.
        GravaRomaneioFrete();
        const double despesas = q->IsEmpty() ? 0.0 : q->FieldByName(QStringLiteral("DESPESA_ADICIONAL_TOTAL"))->AsFloat();
        // Example: two orders with 30 and 20 of expenses, the second changed to 45, give 75
        // against a stored 50; both load list fields become 75 and the freight is calculated
        // again.
        if (despesas != r->FieldByName(QStringLiteral("DESPESA_ADICIONAL_PEDIDO"))->AsFloat()) {
            r->FieldByName(QStringLiteral("DESPESA_ADICIONAL_PEDIDO"))->SetAsFloat(despesas);
            r->FieldByName(QStringLiteral("DESPESA_ADICIONAL_FRETE"))->SetAsFloat(despesas);
            AtualizaFretePedidos();
        } else if (rateio != (oldRateioFreteManual.isNull() ? 1 : oldRateioFreteManual.toInt())) {
            AtualizaFretePedidos();
        }
    }
    // Shows what the calculation wrote to each order. It also covers the path where the load list
    // was not in edit and nothing was calculated.
    relista(q);
}

// Only writes the row. No total is recalculated at this point: in this mode the freight is
// calculated by the button, and the list is reread when the user leaves the grid.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost(TDataSet *ds)
{
    auto *q = static_cast<TQuery *>(ds);
    NumaTransacao(q->database(), [q] { q->ApplyUpdates(); });
    q->CommitUpdates();
}

// Which columns of the per-order lists show: what is paid to the carrier and the apportionment
// only at the sender's account, the client's freight only when some order charges it.
void TF_Faturamento_Detalhe_Romaneio::AjustaColunasPedidos(TcxGridDBTableView *v, TQuery *q)
{
    // AsInteger reads a null as 0, which is also the sender's code, so the null has to be ruled
    // out separately or a load list without a modality would show the carrier's columns.
    const bool remetente = Romaneio()->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsInteger() == 0
                           && !Romaneio()->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->IsNull();
    // COBRAR_FRETE_VENDA is the highest flag of the whole list, repeated on each row, so the
    // current row answers for all orders. A closed or empty list hides the client's freight.
    const bool cobra = q->Active() && !q->IsEmpty() && q->FieldByName(QStringLiteral("COBRAR_FRETE_VENDA"))->AsInteger() > 0;
    for (auto [campo, visivel] : {std::pair{"VALOR_FRETE_PAGAR", remetente}, std::pair{"RATEIO_FRETE", remetente}, std::pair{"VALOR_FRETE", cobra}})
        if (TcxGridDBColumn *c = coluna(v, campo))
            c->Visible = visivel;
    v->ColumnsChanged();
}

// What can be typed in the lists: the client's freight only on rows that charge it, nothing of a
// closed freight but what the closing leaves editable.
void TF_Faturamento_Detalhe_Romaneio::AjustaEdicaoPedidos()
{
    // criaFrete creates the two views together, so this test covers both.
    if (!tvPedidoFrete)
        return;
    const bool fechado = Romaneio()->Active() && FreteFechado();
    auto habilita = [](TQuery *q) { return q->Active() && !q->IsEmpty() && q->FieldByName(QStringLiteral("HABILITA_FRETE_CLIENTE"))->AsInteger() != 0; };
    // A closed freight locks the whole manual grid, whatever its columns allow. The automatic grid
    // is locked by the two flags from HabilitaBotoesFrete instead, because one of them can stay on
    // after the closing.
    tvPedidoFrete->ReadOnly = fechado;
    if (TcxGridDBColumn *c = coluna(tvPedidoFrete, "VALOR_FRETE"))
        c->Editing = habilita(Q_PedidoFrete);  // the grid asks at each cell: no re-layout
    tvFretePedidoAutomatico->ReadOnly = !vColunasFreteAutomaticoEditaveis && !vRateioAutomaticoEditavel;
    // Three conditions together: the mode lets the column be typed, the current order charges
    // freight to its client, and the freight is open. With just the apportionment editable, the
    // grid is unlocked but this column stays locked.
    if (TcxGridDBColumn *c = coluna(tvFretePedidoAutomatico, "VALOR_FRETE"))
        c->Editing = vColunasFreteAutomaticoEditaveis && habilita(Q_FretePedidoAutomatico) && !fechado;
}

// Chooses between the two modes throughout this code. A parameter other than 1 means manual.
bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const { return parametro(QStringLiteral("CALCULA_FRETE_AUTOMATICO")) == 1; }

// The closing date alone marks a closed freight. It is read from the record in memory, so the
// answer changes as soon as b_FecharFreteClick sets or clears the field.
bool TF_Faturamento_Detalhe_Romaneio::FreteFechado() const { return !Romaneio()->FieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE"))->IsNull(); }

// Posts and writes the load list in a transaction, then edits it again.
void TF_Faturamento_Detalhe_Romaneio::GravaRomaneioFrete()
{
    // Does nothing when the load list is not in edit, so callers can use it before any step that
    // reads the database. The empty function passed along means no closing fields are set, unlike
    // in b_FecharFreteClick.
    if (EmEdicao(Romaneio())) {
        F_Faturamento->grava_romaneio = true;
        gravaEncerramento([] {});
    }
}

// Opens the list of the current mode and leaves the other closed, so code that reads a list has to
// test Active(). The parameters are set again each time because the form may have moved to another
// load list. Opening the list runs its AfterOpen, which can put the load list into edit.
void TF_Faturamento_Detalhe_Romaneio::ReabreFrete()
{
    TQuery *r = Romaneio();
    for (TQuery *q : {Q_PedidoFrete, Q_FretePedidoAutomatico, Q_ValorFrete}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    }
    (FreteAutomatico() ? Q_FretePedidoAutomatico : Q_PedidoFrete)->Open();
    Q_ValorFrete->Open();
    Q_Distancia_km->Close();
    Q_Distancia_km->ParamByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetValue(r->FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->Value());
    Q_Distancia_km->Open();
}

// Fills the freight fields from the carrier's calculation setup, in automatic mode and while the
// load list is in edit. ReabreFrete has to run first, since the number of orders is taken from the
// open automatic list.
void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela()
{
    // Cleared before the early returns, so a load list without a setup, or one not in edit, does
    // not keep the permissions of the one shown before.
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    TQuery *r = Romaneio();
    if (!EmEdicao(r) || !FreteAutomatico())
        return;
    auto *q = Q_ValoresTelaAutomatico;
    q->Close();
    auto f = [r](const char *c) { return r->FieldByName(QString::fromLatin1(c)); };
    q->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetValue(f("SEQUENCIAL_TRANSPORTADORA")->Value());
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(f("CODIGO_EMPRESA")->Value());
    q->ParamByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetValue(f("ID_SETOR_ENTREGA")->Value());
    q->ParamByName(QStringLiteral("CODIGO_VEICULO"))->SetValue(f("CODIGO_VEICULO")->Value());
    q->ParamByName(QStringLiteral("PAGAR_ENTREGA"))->SetAsInteger(f("PAGAR_ENTREGA")->AsInteger() == 1 ? 1 : 0);
    // The query compares this with the deliveries covered by the setup; a list that is not open
    // counts as no orders.
    q->ParamByName(QStringLiteral("QUANTIDADE_PEDIDO"))->SetAsInteger(Q_FretePedidoAutomatico->Active() ? Q_FretePedidoAutomatico->RecordCount() : 0);
    q->Open();
    if (q->IsEmpty())
        return;
    auto v = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
    // An expense can be changed only when the setup both uses it and permits the change; a
    // permission on an unused expense has no effect.
    auto ambos = [&](const char *usa, const char *permite) { return v(usa)->AsInteger() == 1 && v(permite)->AsInteger() == 1; };
    vPermiteAlterarPedagio = ambos("UTILIZA_DESPESAS_PEDAGIO", "PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = ambos("UTILIZA_DESPESAS_SEGURO", "PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = ambos("UTILIZA_DESPESAS_DESCARGA", "PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = ambos("UTILIZA_DESPESAS_ADICIONAIS", "PERMITE_ALTERAR_DESP_ADICIO");
    lblValorFrete->SetCaption(v("LABEL_FRETE")->AsString());
    // A closed freight, or one changed by hand with a justification, keeps its own values. The
    // permissions and the label are set before this point because they are needed in those cases
    // too. A justification made of spaces counts as none.
    if (FreteFechado() || !f("JUSTIFICATIVA_ALTERACAO_FRETE")->AsString().trimmed().isEmpty())
        return;
    f("VALOR_FRETE_TABELA")->SetAsFloat(v("VALOR_FRETE")->AsFloat());
    f("VALOR_PEDAGIO")->SetAsFloat(v("VALOR_PEDAGIO")->AsFloat());
    f("VALOR_SEGURO")->SetAsFloat(v("VALOR_SEGURO")->AsFloat());
    f("DESPESA_ADICIONAL_FRETE")->SetAsFloat(v("VALOR_DESPESAS_ADICIONAIS")->AsFloat());
    // Reopened so that the weight is the current one and not that of an earlier display.
    Q_PesoBruto->Close();
    Q_PesoBruto->Open();
    const double bruto = Q_PesoBruto->FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat();
    const double capacidade = f("CAPACIDADE_CARGA")->AsFloat();
    // The price per tonne becomes a price per kilo. With 50 a tonne (0.05) and a capacity of
    // 10000, a load of 8000 costs 0.05 x 10000 = 500, one of 12000 costs 600, and the load of 8000
    // costs 400 when the setup ignores the capacity.
    const double tonelada = v("VALOR_DESCARGA_TONELADA")->AsFloat() / 1000.0;
    // A truck loaded above its capacity, or a calculation that ignores it, unloads by weight.
    f("VALOR_DESCARGA")->SetAsFloat(capacidade >= bruto && v("DESCONSIDERAR_CAPACIDADE")->AsInteger() != 1 ? tonelada * capacidade : tonelada * bruto);
}

// Brings the orders' freight up to date after a change. In automatic mode it only rereads the
// list, since the calculation belongs to the button; in manual mode it saves the load list, runs
// the database procedure and reads the results back.
void TF_Faturamento_Detalhe_Romaneio::AtualizaFretePedidos()
{
    TQuery *r = Romaneio();
    if (FreteAutomatico()) {
        ReabreFrete();
        AjustaColunasPedidos(tvFretePedidoAutomatico, Q_FretePedidoAutomatico);
        return;
    }
    // Its destructor adjusts the columns on each way out of the manual part, early returns and
    // exceptions included, and so after the list has been reopened with its final rows.
    struct Colunas {
        TF_Faturamento_Detalhe_Romaneio *d;
        ~Colunas() { d->AjustaColunasPedidos(d->tvPedidoFrete, d->Q_PedidoFrete); }
    } colunas{this};
    const TField *preco = r->FieldByName(QStringLiteral("VALOR_FRETE_TABELA"));
    // No price at all is kept apart from a price of zero: the freight goes to zero and the lists
    // are not reread.
    if (preco->IsNull()) {
        if (!EmEdicao(r))
            r->Edit();
        r->FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(0);
        return;
    }
    // Without a positive price and a vehicle the procedure is not run; the lists are reread from
    // the database all the same.
    if (preco->AsFloat() <= 0 || r->FieldByName(QStringLiteral("CODIGO_VEICULO"))->AsFloat() == 0) {
        if (!EmEdicao(r))
            r->Edit();
        r->FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(0);
        ReabreFrete();
        return;
    }
    try {
        // The procedure receives nothing but the load list's key, so the price and vehicle on
        // screen have to be written before it runs.
        GravaRomaneioFrete();
        ExecutaBloco(QStringLiteral("BEGIN NOVRA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(:SEQUENCIAL_ROMANEIO); END;"));
    } catch (...) {
        // After a failed save or calculation the lists are reread to show what the database holds,
        // and the error still reaches the caller.
        ReabreFrete();
        throw;
    }
    ReabreFrete();
    // A closed freight keeps the total it was closed with, even though its lists were reread.
    if (!FreteFechado())
        CopiaTotalFrete();
}

// The load list takes the total its orders now pay.
void TF_Faturamento_Detalhe_Romaneio::CopiaTotalFrete()
{
    TQuery *r = Romaneio();
    if (!EmEdicao(r))
        r->Edit();
    r->FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(Q_ValorFrete->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat());
}

// For blocks whose one parameter is the load list's key; a block with another parameter would need
// its own call.
void TF_Faturamento_Detalhe_Romaneio::ExecutaBloco(const QString &bloco)
{
    auto q = NovaConsulta(bloco);
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    q->ExecSQL();
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(QObject *)
{
    // Withdraws the request to save that GravaRomaneioFrete and the closing make; in manual mode
    // the calculation below raises it again when it saves.
    F_Faturamento->grava_romaneio = false;
    if (!FreteAutomatico()) {
        if (Romaneio()->FieldByName(QStringLiteral("CODIGO_VEICULO"))->AsFloat() == 0) {
            MessageBox(QStringLiteral("ATENÇÃO! É necessário informar o veículo."), Caption(), MB_OK | MB_ICONWARNING);
            // Abort raises the silent exception, so the handler ends here without a second message
            // and nothing is calculated.
            Abort();
        }
        validarFreteContainer(false);
        AtualizaFretePedidos();
        // Follows the calculation because the retention works on the order list that was just
        // reread with its new freight. The reopening afterwards shows the stored retention.
        // vReterICMSFrete comes from MostraFrete, so it reflects the load list as it was shown
        // then.
        if (vReterICMSFrete) {
            RetencaoICMSFrete(Q_PedidoFrete, parametroValor(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")),
                              parametroValor(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")));
            Q_PedidoFrete->Close();
            Q_PedidoFrete->Open();
        }
    }
    // Runs in both modes, so the total on the tab is reread even when leaving the field calculated
    // nothing.
    Q_ValorFrete->Close();
    Q_ValorFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_ValorFrete->Open();
}

double TF_Faturamento_Detalhe_Romaneio::parametroValor(const QString &coluna) const
{
    // A missing parameter row and a null value both come back as 0, so the caller cannot tell them
    // from a configured zero.
    return Q_ParametrosForm->IsEmpty() ? 0.0 : Q_ParametrosForm->FieldByName(coluna)->AsFloat();
}

// Saves, checks, calculates and reads back, in that order. The save comes before the checks, so a
// refused calculation still leaves the load list written. Each refusal shows its message and ends
// with Abort.
void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(QObject *)
{
    // Repeats the button's state here, so a call that does not come from a click cannot calculate
    // while HabilitaBotoesFrete has it disabled.
    if (!b_CalcularFrete->isEnabled())
        return;
    if (MessageBox(QStringLiteral("Deseja calcular o frete ?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TQuery *r = Romaneio();
    GravaRomaneioFrete();
    auto *t = Q_VerificaTipoTabelaFrete;
    t->Close();
    t->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetValue(r->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value());
    t->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(r->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    t->ParamByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetValue(r->FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->Value());
    t->Open();
    // No price item for this carrier, company and sector is not a refusal here; the check of the
    // price below still applies.
    if (!t->IsEmpty() && t->Fields(0)->AsString() == QLatin1String("K")) {
        MessageBox(
            QStringLiteral("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no programa de Fechamento Frete Venda."),
            Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
    if (FreteFechado()) {
        MessageBox(QStringLiteral("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação deverá ser desfeito o fechamento do mesmo !"),
                   Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
    // A null price reads as 0 and is refused as well. The message names the field by its current
    // caption, which follows the price type, such as "Valor Frete (Km)".
    if (r->FieldByName(QStringLiteral("VALOR_FRETE_TABELA"))->AsFloat() == 0) {
        MessageBox(QStringLiteral("ATENÇÃO: Para calcular o frete é necessário informar o ") + lblValorFrete->Caption()
                       + QStringLiteral(", existente no quadro \"Fretes\" !"),
                   Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
    validarFreteContainer(false);
    // Posting runs the AfterPost that writes the row, so an apportionment still being typed is in
    // the database before the procedure reads the orders.
    if (EmEdicao(Q_FretePedidoAutomatico))
        Q_FretePedidoAutomatico->Post();
    ExecutaBloco(QStringLiteral("BEGIN NOVRA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(:SEQUENCIAL_ROMANEIO); END;"));
    // Has to come between the procedure and the copy: it rereads Q_ValorFrete, from which
    // CopiaTotalFrete takes the new total.
    ReabreFrete();
    CopiaTotalFrete();
    MessageBox(QStringLiteral("Frete Calculado !"), Caption(), MB_OK | MB_ICONINFORMATION);
    ReabreTabelaPreco();
    MostraTabelaFrete(TLayoutTabela::Dados);
}

// ---- closing and change rights ----------------------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::UsuarioPermiteFrete(const QString &usuario)
{
    // Blanks around the name and its case do not matter. An unknown user and a null right both end
    // as no permission, and just the value 1 grants it.
    auto q = NovaConsulta(QStringLiteral("SELECT %1 NVL(PERMITE_FECHAMENTO_FRETE_VENDA, 0) FROM NOVRA_RH.FUNCIONARIO WHERE TRIM(UPPER(USERNAME)) = TRIM(UPPER(:USUARIO))").arg(kTag));
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

bool TF_Faturamento_Detalhe_Romaneio::PermiteFechamentoFrete()
{
    // Read again at each call, so a right given or withdrawn while the form is open counts from
    // the next check.
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    return !Q_Funcionario->IsEmpty() && Q_Funcionario->Fields(0)->AsInteger() == 1;
}

// A second user logs in on a connection of their own; true only when the login holds and that
// user has the freight right (else the refusal is shown).
bool TF_Faturamento_Detalhe_Romaneio::ConfirmaUsuarioFrete()
{
    auto login = std::unique_ptr<TF_Login_Confirmacao>(CreateForm<TF_Login_Confirmacao>(this));
    login->ShowModal();
    if (!login->conectou)
        return false;
    // Copied out before the login form is destroyed by reset(), so the check and the refusal
    // message run with that form already gone.
    const QString usuario = login->current_user.trimmed();
    login.reset();
    if (!UsuarioPermiteFrete(usuario)) {
        MessageBox(QStringLiteral("Usuário sem permissão para alterar o frete !"), Caption(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Sets the buttons, the caption of the closing button and what can be typed, from the mode, the
// modality, the user's right and the closing date. It has to run again whenever one of these
// changes, as b_FecharFreteClick does after closing or reopening.
void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete()
{
    const bool direito = PermiteFechamentoFrete();
    const bool fechado = FreteFechado();
    // Taken as a variant to keep null apart from 0; a load list without a modality must not be
    // treated as one at the sender's account.
    const QVariant modalidade = Romaneio()->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value();
    const bool zero = !modalidade.isNull() && modalidade.toInt() == 0;
    if (FreteAutomatico()) {
        // Modality 0 alone is managed here: with the right, open or closed; without it nothing
        // of the freight or the transport data can change.
        const bool aberto = zero && direito && !fechado;
        // Never true together with aberto, as they differ in the closing date. Without the right
        // both are false, and the calculation, the change and the tab are disabled.
        const bool reabre = zero && direito && fechado;
        b_CalcularFrete->setEnabled(aberto);
        b_AlterarFrete->setEnabled(aberto);
        TBS_frete->setEnabled(aberto);
        // Other modalities keep the transport data open. With modality 0 the panel is open only
        // while the freight can be worked on, so closing the freight locks it even for a user with
        // the right.
        pnlPainelDados->setEnabled(!zero || aberto);
        b_FecharFrete->SetCaption(reabre ? QStringLiteral("Reabrir Frete") : QStringLiteral("Fechar Frete"));
        b_FecharFrete->setEnabled(zero && direito);
        // The button is made visible here but not hidden otherwise; whoever lacks the right finds
        // it as other code left it.
        if (zero && direito)
            b_FecharFrete->setVisible(true);
        if (aberto) {
            ReabreTabelaPreco();
            MostraTabelaFrete(TLayoutTabela::Botoes);
        }
        // The client's freight and the apportionment are typed only in freight mode, and not
        // once the freight is closed; a load list of one order keeps its apportionment editable.
        const bool frete = F_Faturamento->frete;
        vColunasFreteAutomaticoEditaveis = frete && !reabre;
        // A null becomes -1, which matches neither 0 nor 3 in the test below.
        const int modalidadeAtual = modalidade.isNull() ? -1 : modalidade.toInt();
        // The second part matters once a freight is closed: in freight mode with modality 0, a
        // closed load list of one order has the first flag off and this one on, while with two
        // orders both are off.
        vRateioAutomaticoEditavel = vColunasFreteAutomaticoEditaveis
                                    || ((modalidadeAtual == 0 || modalidadeAtual == 3) && frete && Q_FretePedidoAutomatico->Active()
                                        && Q_FretePedidoAutomatico->RecordCount() == 1);
    } else if (zero) {
        // In manual mode just modality 0 is handled; for other modalities the button and the price
        // field stay as they were, the field as MostraFrete set it.
        b_FecharFrete->SetCaption(direito && fechado ? QStringLiteral("Reabrir Frete") : QStringLiteral("Fechar Frete"));
        b_FecharFrete->setEnabled(direito);
        if (direito)
            b_FecharFrete->setVisible(true);
        HabilitaCampo(DBEdit101, !fechado);
    }
    // Last, because it reads the two column flags set above.
    AjustaEdicaoPedidos();
}

// Closes or reopens the freight according to its present state. Carrier and vehicle are required
// in both directions, a null counting as 0. The change goes out through gravaEncerramento together
// with the rest of the load list's pending data.
void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(QObject *)
{
    if (!b_FecharFrete->isEnabled())
        return;
    TQuery *r = Romaneio();
    if (r->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsFloat() == 0) {
        MessageBox(QStringLiteral("Atenção! É necessário informar a Transportadora. Por favor verifique."), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (r->FieldByName(QStringLiteral("CODIGO_VEICULO"))->AsFloat() == 0) {
        MessageBox(QStringLiteral("Atenção! É necessário informar o Veículo. Por favor verifique."), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Kept in a variable because FreteFechado reads the very field that is changed below; the
    // question and the change must agree on the same state.
    const bool fechado = FreteFechado();
    if (MessageBox(fechado ? QStringLiteral("Deseja desfazer o fechamento do cálculo do frete ?") : QStringLiteral("Deseja fechar o cálculo do frete ?"),
                   Caption(), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    // A load list that is not in edit cannot take the new fields, so nothing happens, even after a
    // yes.
    if (!EmEdicao(r))
        return;
    // The load list's seal state enables the button for everyone once the form is shown; a user
    // without the right closes or reopens only with the login of one who has it.
    if (!PermiteFechamentoFrete() && !ConfirmaUsuarioFrete())
        return;
    F_Faturamento->grava_romaneio = true;
    gravaEncerramento(
        [&] {
            // Date and user are set and cleared together, so a reopened freight keeps no trace of
            // its last closing in these fields.
            if (fechado) {
                r->FieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE"))->Clear();
                r->FieldByName(QStringLiteral("USUARIO_FECHAMENTO_FRETE"))->Clear();
            } else {
                // The time comes from the server, so it does not depend on the clock of the
                // workstation.
                r->FieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE"))->SetAsDateTime(DataHoraServidor());
                r->FieldByName(QStringLiteral("USUARIO_FECHAMENTO_FRETE"))->SetAsString(UsuarioBanco());
            }
        },
        {QStringLiteral("DATA_FECHAMENTO_FRETE")});
    // The date has just changed, so the caption, the locks and the editable columns are worked out
    // again.
    HabilitaBotoesFrete();
}

// Freight mode being shown: the lists, the automatic values, the buttons, which freight fields
// can be typed and whether ICMS is retained on the freight.
void TF_Faturamento_Detalhe_Romaneio::MostraFrete()
{
    TQuery *r = Romaneio();
    // First, because the steps below count and read the open list: the automatic values, the
    // interstate orders and the test for a single order.
    ReabreFrete();
    const bool automatico = FreteAutomatico();
    // In automatic mode these amounts come from the carrier's setup and in manual mode they are
    // typed.
    for (TDBEdit *e : {edtFreteDescarga, edtFretePedagio, edtFreteSeguro, edtFreteDespesa})
        HabilitaCampo(e, !automatico);
    b_AlterarFrete->setVisible(automatico);
    if (automatico) {
        HabilitaCampo(DBEdit101, false);
        AtualizaValoresTela();
    } else {
        // A null modality reads as 0 here, so the price can be typed on a load list that has none
        // yet.
        const int modalidade = r->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsInteger();
        HabilitaCampo(DBEdit101, modalidade == 0 || modalidade == 3);
    }
    int interestaduais = 0;
    // Q_PedidoFrete is open only in manual mode, so in automatic mode the loop does not run and
    // the count stays 0. The walk leaves the list past its last row and runs AfterScroll on the
    // way.
    for (Q_PedidoFrete->Active() ? Q_PedidoFrete->First() : void(); Q_PedidoFrete->Active() && !Q_PedidoFrete->Eof(); Q_PedidoFrete->Next())
        interestaduais += Q_PedidoFrete->FieldByName(QStringLiteral("PEDIDO_INTERESTADUAL"))->AsInteger();
    // One interstate order is enough: with flags 0, 1 and 0 the count is 1 and the retention
    // applies to the load list, provided the parameter and FRETE agree.
    vReterICMSFrete = !automatico && interestaduais >= 1 && parametro(QStringLiteral("RETENCAO_ICMS_FRETE")) == 1
                      && r->FieldByName(QStringLiteral("FRETE"))->AsString() == QLatin1String("E");
    // Goes by the field name, so a new retention column follows along if its name contains
    // RETENCAO. The new visibility is laid out by the ColumnsChanged inside AjustaColunasPedidos,
    // called next.
    for (auto &c : tvPedidoFrete->Columns)
        if (c.FieldName.contains(QLatin1String("RETENCAO")))
            c.Visible = vReterICMSFrete;
    AjustaColunasPedidos(tvPedidoFrete, Q_PedidoFrete);
    AjustaColunasPedidos(tvFretePedidoAutomatico, Q_FretePedidoAutomatico);
    // Last, so that in manual mode a closed freight of modality 0 locks the price field again
    // after it was enabled above.
    HabilitaBotoesFrete();
}
