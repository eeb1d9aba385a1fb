// The demo orders opened as the billing workspace's order edit will open them.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "module/Library.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_EditarPedido.h"

#include <gtest/gtest.h>

namespace {

// Does without PedidoFixture and its small seeded rows: the orders come from the demo data of its
// own TestDatabase.
class PedidosDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library is initialised first, then the session rows are written, and then DBSync
        // hands over the connection the forms will use.
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
    }
    void TearDown() override { LibExit(); }

    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
};

TEST_F(PedidosDemo, EachDemoOrderOfALoadListOpensInTheDetail)
{
    const db::ExecResult r = database.host().connection().execute(
        // The meat packer's orders (the farm-supply store's one is there for its prescriptions).
        QStringLiteral("SELECT SEQUENCIAL_PEDIDO, TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD') FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL "
                       "AND CODIGO_EMPRESA = 1 ORDER BY 1"),
        {});
    // Without this the loop below could run over no rows and pass.
    ASSERT_GE(r.result.rows.size(), 3u);
    for (const auto &row : r.result.rows) {
        const double pedido = row[0].toDouble();
        bool aberto = false;
        // Runs in place of the modal loop when the detail opens, so it must be registered before
        // the call. Returning mrCancel closes the detail again.
        modal->expect([&](TForm *f) {
            auto *d = static_cast<TF_DigitacaoPedidoDetalhe *>(f);
            TQuery *q = d->MainTable;
            EXPECT_EQ(q->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat(), pedido);
            EXPECT_FALSE(q->FieldByName("NOME_CLIENTE")->AsString().isEmpty());
            EXPECT_GT(q->FieldByName("VALOR_TOTAL")->AsFloat(), 0);
            EXPECT_EQ(q->FieldByName("NOME_FANTASIA_REPRESENTANTE")->AsString(), QStringLiteral("Marcos Representante"));
            aberto = true;
            return mrCancel;
        });
        EditarPedidoRomaneio(nullptr, 1, pedido, QDate::fromString(row[1].toString(), QStringLiteral("yyyy-MM-dd")));
        // The checks sit in the callback, so this flag is what shows that the detail was opened at
        // all.
        EXPECT_TRUE(aberto) << pedido;
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
