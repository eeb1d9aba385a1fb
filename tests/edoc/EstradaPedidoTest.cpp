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

// The order clerk's road: a new order typed in the detail for a demo client of the demo agent,
// with one item from his price table, saved and closed; put on a new load list from the order
// list; the load list closed, billed and its note sent and authorised.
TEST_F(PedidoEstrada, ANewOrderIsPutOnALoadListBilledAndItsNoteAuthorised)
{
    RegistraMontagemRomaneio();
    F_DigitacaoPedido = CreateForm<TF_DigitacaoPedido>();
    TF_DigitacaoPedido *l = F_DigitacaoPedido;
    l->FormShow();
    const int antes = valor("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO").toInt();
    // The registry's codes of the agent's and the client's entities, as its clerk gives them: each
    // differs from the entity's id and from the agent's (21) and client's (1001) codes, so a code
    // read as an id, or an entity taken for a client, names no one.
    sql(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 52101 WHERE ID_ENTIDADE = 2101"));
    sql(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 51001 WHERE ID_ENTIDADE = 1001"));

    // 1. The header: agent Marcos (entity code 52101), then the client Açougue São Jorge (entity
    // code 51001), which fills the rest of the header; "Adiciona" opens the item editor: 10 boxes
    // of short rib at 389.00 a box.
    bool item = false;
    int pedido = 0;
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_DigitacaoPedidoDetalhe *>(form);
        EXPECT_TRUE(d) << form->metaObject()->className();
        if (!d)
            return mrCancel;
        auto campo = [d](const char *n) { return d->MainTable->FieldByName(QString::fromLatin1(n)); };
        try {
            campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(52101);
            d->DBEdit1Exit(d->DBEdit1);
            modal->expect([&](TForm *fe) {
                auto *e = qobject_cast<TF_DigitacaoPedidoDetalheProduto *>(fe);
                EXPECT_TRUE(e) << fe->metaObject()->className();
                if (!e)
                    return mrCancel;
                try {
                    e->MainTable->FieldByName("CODIGO_PRODUTO")->SetAsInteger(103);
                    e->Codigo_ProdutoExit(e->Codigo_Produto);
                    // The short rib is shipped by hand, its boxes counted at the dock.
                    EXPECT_EQ(e->MainTable->FieldByName("MODO_EMBARQUE")->AsString(), QStringLiteral("B"));
                    e->DBEdit2Enter(e->DBEdit2);
                    e->MainTable->FieldByName("QUANTIDADE")->SetAsFloat(10);
                    e->DBEdit2Exit(e->DBEdit2);
                    // The agent's table lets the clerk type the price: the table's price for a box.
                    EXPECT_TRUE(e->AlteraPreco);
                    e->MainTable->FieldByName("VALOR_UNITARIO")->SetAsFloat(389.00);
                    e->B_GravaClick(e->B_Grava);
                    item = e->Gravou;
                } catch (const std::exception &x) {
                    ADD_FAILURE() << "item: " << x.what() << " / " << textos().toStdString();
                }
                return mrOk;
            });
            campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(51001);
            d->DBEdit4Exit(d->DBEdit4);
            d->B_Adiciona->Click();
            EXPECT_TRUE(item) << textos().toStdString();
            // 2. Save and close.
            d->fecharPedido();
            pedido = campo("SEQUENCIAL_PEDIDO")->AsInteger();
        } catch (const std::exception &x) {
            ADD_FAILURE() << "cabeçalho: " << x.what() << " / " << textos().toStdString();
        }
        return mrOk;
    });
    l->B_NovoClick(l->B_Novo);
    EXPECT_EQ(modal->pending(), 0) << modal->shown.join(" ").toStdString() << " / " << textos().toStdString();
    ASSERT_EQ(valor("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO").toInt(), antes + 1) << textos().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHADO || '|' || CODIGO_CLIENTE || '|' || CODIGO_REPRESENTANTE FROM NOVRA_VEN.PEDIDO "
                                   "WHERE SEQUENCIAL_PEDIDO = %1")
                        .arg(pedido))
                  .toString(),
              QStringLiteral("1|1001|21"));

    // 3. A new load list for it from the order list's assignment form, sent to the expedition.
    modal->expect([&](TForm *form) {
        auto *m = dynamic_cast<TMontagemRomaneio *>(form);
        EXPECT_TRUE(m) << form->metaObject()->className();
        if (!m)
            return mrCancel;
        TQuery *q = m->Q_Pedidos;
        const int c = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
        bool achou = false;
        for (int r = 0; r < q->rowCount(); ++r)
            if (q->rowValue(r, c).toInt() == pedido) {
                m->DBGrid1->selectionModel()->select(m->DBGrid1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                q->setCurrentRow(r);
                achou = true;
            }
        EXPECT_TRUE(achou) << "candidatos: " << q->rowCount();
        dialogs->expect(IDYES);  // "Deseja gerar um novo romaneio? "
        try {
            m->b_AdicionaClick();
            // Sent to the expedition past the registry check of its client.
            modal->expect([](TForm *c) {
                auto *r = qobject_cast<TConsultaClienteSefaz *>(c);
                EXPECT_TRUE(r) << c->metaObject()->className();
                if (r)
                    r->B_Sair->Click();
                return mrNone;
            });
            m->b_EnviarClick();
        } catch (const std::exception &x) {
            ADD_FAILURE() << "romaneio: " << x.what() << " / " << textos().toStdString();
        }
        return mrOk;
    });
    l->B_CarregamentoClick();
    const int romaneio = valor(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toInt();
    ASSERT_GT(romaneio, 0) << textos().toStdString();
    const int itemPedido = valor(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toInt();

    // 4. Shipped by hand in the workspace's "Expedição": 10 boxes, 248 kg.
    TF_Faturamento *f = workspace();
    f->edtPedidoExpedicao->SetText(QString::number(pedido));
    try {
        f->btnLocalizaPedidosClick(f->edtPedidoExpedicao);
        ASSERT_TRUE(f->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", itemPedido)) << textos().toStdString();
        f->Q_Item_Pedido->Edit();
        f->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(10);
        f->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->SetAsFloat(248);
        f->Q_Item_Pedido->Post();
        dialogs->expect(IDYES);  // "Deseja concluir a expedição do pedido?"
        f->btnConcluirExpedicaoClick(f->btnConcluirExpedicao);
    } catch (const std::exception &x) {
        ADD_FAILURE() << "expedição: " << x.what() << " / " << textos().toStdString();
    }

    // 5. Closed with the truck, its plate and a seal; billed; sent: authorised.
    fecha(f, romaneio, {{itemPedido, {10, 248}}}, QStringLiteral("LAC-004530"), -1,
          {{"PLACA_VEICULO", "QKT4B21"}, {"UF_PLACA", "TO"}, {"SEQUENCIAL_TRANSPORTADORA", 1}, {"CODIGO_MOTORISTA", 10}}, true);
    // The driver typed by his code 10 is the workspace's José (employee id 210).
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("MOTORISTA_NOME"))->AsString(), QStringLiteral("José Carlos Ribeiro"));
    fatura(f, romaneio);
    const QList<int> notas = notasDe({romaneio});
    ASSERT_EQ(notas.size(), 1);
    confereChave(notas[0]);
    // Ten boxes at 389.00 a box.
    EXPECT_NEAR(valoresDaNota(pedido).first, 10 * 389.00, 0.005);
    const QString log = envia(f, {romaneio});
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(notas[0])).toString(), QStringLiteral("A"))
        << log.toStdString() << "\n" << textos().toStdString();
    confereComOGerenciador("enviado");
}

}  // namespace
