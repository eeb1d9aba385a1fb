// The demo's orders on the clerk's road: an item sold by the box and one sold by the kilo valued
// alike by the order list, the order detail and the billed note.
#include "EstradaFixture.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_EditarPedido.h"

#include <QItemSelectionModel>

#include <map>

namespace {

class PedidoEstrada : public EstradaFixture {
protected:
    void TearDown() override
    {
        delete F_DigitacaoPedidoDetalhe;
        F_DigitacaoPedidoDetalhe = nullptr;
        delete F_DigitacaoPedido;
        F_DigitacaoPedido = nullptr;
        EstradaFixture::TearDown();
    }

    // The order list's value of each order of company 1, as a search over every date shows it; the
    // list is gone afterwards (the detail below brings its own).
    std::map<int, double> valoresDaLista()
    {
        F_DigitacaoPedido = CreateForm<TF_DigitacaoPedido>();
        TQuery *q = F_DigitacaoPedido->MainTable;
        q->Close();
        q->SQL.SetText(F_DigitacaoPedido->MainTableOriginal);
        for (const char *zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            q->ParamByName(QString::fromLatin1(zero))->SetAsFloat(0);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
        q->ParamByName(QStringLiteral("DATA"))->SetAsDate(QDate::currentDate());
        q->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(QDate::currentDate());
        q->Open();
        std::map<int, double> v;
        for (q->First(); !q->Eof(); q->Next())
            v[q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger()] = q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
        delete F_DigitacaoPedido;
        F_DigitacaoPedido = nullptr;
        return v;
    }

    // The order detail over that order, as the billing workspace opens it: the order's value and
    // each item's.
    std::pair<double, std::map<int, double>> valoresDoDetalhe(int pedido)
    {
        const QDate emissao = valor(QStringLiteral("SELECT DATA_EMISSAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toDate();
        std::pair<double, std::map<int, double>> r{-1, {}};
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_DigitacaoPedidoDetalhe *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            r.first = d->MainTable->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
            TQuery *q = d->Q_Item_Pedido;
            for (q->First(); !q->Eof(); q->Next())
                r.second[q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsInteger()] = q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
            return mrCancel;
        });
        EditarPedidoRomaneio(nullptr, 1, pedido, emissao);
        return r;
    }

    // The billed note of an order: its products' total and each item's value.
    std::pair<double, std::map<int, double>> valoresDaNota(int pedido)
    {
        std::pair<double, std::map<int, double>> r{
            valor(QStringLiteral("SELECT TOTAL_PRODUTOS FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toDouble(), {}};
        for (const auto &i : sql(QStringLiteral("SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.VALOR_TOTAL FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I "
                                                "JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                                                "WHERE N.SEQUENCIAL_PEDIDO = %1")
                                     .arg(pedido))
                                 .result.rows)
            r.second[i[0].toInt()] = i[1].toDouble();
        return r;
    }
};

// Worked out by hand: a box item ("U" of a product kept in boxes) is boxes x price per box; a
// weight item ("P") is kilos x price per kilo, the shipped weight once the load list is closed.
TEST_F(PedidoEstrada, BoxAndWeightItemsValuedAlikeInTheListTheDetailAndTheNote)
{
    struct Caso {
        int pedido;
        std::map<int, double> itens;
    };
    const Caso casos[] = {
        {8002, {{80021, 25 * 24.90}, {80022, 30 * 24.90}}},  // 4102: hind- and forequarter by the kilo
        {8003, {{80031, 60 * 389.00}}},                      // 4103: 60 boxes of short rib at 389.00 a box
        {8008, {{80081, 300 * 15.50}, {80082, 12 * 320.00}}},  // 4108 once closed: 300 kg weighed, 12 boxes counted
    };
    TF_Faturamento *f = workspace();
    fecha(f, 7005, {{80071, {20, 500}}, {80081, {12, 300}}, {80082, {12, 240}}}, QStringLiteral("LAC-004515"), 0.12);
    const std::map<int, double> lista = valoresDaLista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        double total = 0;
        for (const auto &[item, v] : c.itens)
            total += v;
        ASSERT_TRUE(lista.count(c.pedido));
        EXPECT_NEAR(lista.at(c.pedido), total, 0.005);
        const auto detalhe = valoresDoDetalhe(c.pedido);
        EXPECT_NEAR(detalhe.first, total, 0.005);
        ASSERT_EQ(detalhe.second.size(), c.itens.size());
        for (const auto &[item, v] : c.itens)
            EXPECT_NEAR(detalhe.second.at(item), v, 0.005) << item;
    }
    for (int romaneio : {7002, 7005})
        fatura(f, romaneio);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        double total = 0;
        for (const auto &[item, v] : c.itens)
            total += v;
        const auto nota = valoresDaNota(c.pedido);
        EXPECT_NEAR(nota.first, total, 0.005);
        ASSERT_EQ(nota.second.size(), c.itens.size());
        for (const auto &[item, v] : c.itens)
            EXPECT_NEAR(nota.second.at(item), v, 0.005) << item;
    }
}

}  // namespace
