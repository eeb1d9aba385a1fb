// The workspace on the demo database: its load lists in each state with their colours drawn in
// the grid, the dashboard of the open billing day and the MDF-e of the authorised load list.
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "ScriptedModal.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "db/DatabaseError.h"
#include "module/Library.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class BillingDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
    }
    void TearDown() override { LibExit(); }

    TestDatabase database{true};
    ScopedDialogs dialogs;
};

int pixelsDaCor(const QImage &image, const QColor &cor)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == cor.rgb())
                ++n;
    return n;
}

TEST_F(BillingDemo, WorkspaceShowsTheDemoLoadListsInTheirStates)
{
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    for (TCheckBox *b : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        b->SetChecked(true);
    TQuery *q = f->Q_Romaneio;
    QStringList estados;
    for (int r = 0; r < q->rowCount(); ++r)
        estados << q->rowDisplayText(r, q->FieldByName("SEQUENCIAL_ROMANEIO")->Index()) + QLatin1Char(':')
                       + q->rowValue(r, q->FieldByName("TIPO_ROMANEIO")->Index()).toString();
    EXPECT_EQ(estados, QStringList({"7001:P", "7002:A", "7003:F", "7004:I", "7005:P", "7006:F", "7007:I", "7008:I"}));

    // The day is open and its dashboard counts the day's notes: 7003's two, 7004's one, 7006's
    // two (still in entry, so neither authorised nor in processing), 7007's and 7008's one each.
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption, QStringLiteral("ABERTO"));
    EXPECT_EQ(f->DBTXT_Faturadas->text(), QString::number(2 + 1 + 2 + 1 + 1));
    EXPECT_EQ(f->DBTXT_Autorizadas->text(), QString::number(1 + 1 + 1 + 1));
    EXPECT_EQ(f->DBTXT_Processamento->text(), QStringLiteral("1"));
    // The billing notes follow the current load list.
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", 7002));
    EXPECT_FALSE(f->gpbObservacoesFaturamento->isHidden());
    EXPECT_EQ(f->Q_ObservacaoFaturamento->FieldByName("OBSERVACAO_NOTA")->AsString(), QStringLiteral("Mercadoria sob inspeção SIF 1234"));
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", 7001));
    EXPECT_TRUE(f->gpbObservacoesFaturamento->isHidden());

    // The rows are drawn in their states' colours.
    f->resize(1366, 768);
    f->cxGrid1DBTableView1->clearSelection();
    const QImage grade = f->cxGrid1DBTableView1->viewport()->grab().toImage();
    ASSERT_FALSE(grade.isNull());
    EXPECT_GT(pixelsDaCor(grade, QColor(62, 158, 255)), 0);
    EXPECT_GT(pixelsDaCor(grade, QColor(0, 0, 128)), 0);
    EXPECT_GT(pixelsDaCor(grade, QColor(0, 128, 0)), 0);

    // The MDF-e tab lists the authorised load list with its MDF-e beside the one carried without
    // (the "Sem MDFe" box is on by default); 7007's manifest in entry is not among the issued ones.
    f->cbMDFeEmitidos->SetChecked(true);
    f->pgcPrincipal->SetActivePage(f->tbsMDFe);
    ASSERT_TRUE(f->Q_MDFe->Active());
    QStringList listados;
    for (int r = 0; r < f->Q_MDFe->rowCount(); ++r)
        listados << f->Q_MDFe->rowValue(r, f->Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO")->Index()).toString();
    listados.sort();
    EXPECT_EQ(listados, QStringList({"7004", "7008"}));
    f->cbSemMDFe->SetChecked(false);
    ASSERT_TRUE(f->Q_MDFe->Active());
    ASSERT_EQ(f->Q_MDFe->RecordCount(), 1);
    EXPECT_EQ(f->Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 7004);
    EXPECT_EQ(f->Q_MDFe->FieldByName("SITUACAO_DESCRICAO")->AsString(), QStringLiteral("Emitido"));
    EXPECT_EQ(f->Q_MDFe->FieldByName("ESPECIE")->AsString(), QStringLiteral("MDF"));
    EXPECT_EQ(f->grdMDFeDBTableView1CustomDrawCell(0), f->cbMDFeEmitidos->palette().color(QPalette::WindowText));
    f->SelecionaMDFe(1);
    EXPECT_EQ(f->QtdMDFeSelecionados(), 1);
    f->InverteSelecaoMDFe();
    EXPECT_EQ(f->QtdMDFeSelecionados(), 0);
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace

namespace {

class BillingDemoRomaneio : public BillingDemo {
protected:
    ScopedModal modal;
};

TEST_F(BillingDemoRomaneio, ClosingThePendingHandLoadedListMakesItReadyToBill)
{
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 7005));
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Faturamento_Detalhe_Romaneio *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_TRUE(d->TabPedidoSemLeitor->TabVisible());
        EXPECT_TRUE(d->TabSheet3->TabVisible());
        TQuery *itens = d->Q_Item_Pedido;
        EXPECT_EQ(itens->RecordCount(), 3);
        // Pantanal's 500 kg: 700 kg go beyond its credit, 600 kg do not.
        auto digita = [itens](int item, double quantidade, double peso) {
            EXPECT_TRUE(itens->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
            itens->Edit();
            itens->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(quantidade);
            itens->FieldByName("QUANTIDADE_PESO")->SetAsFloat(peso);
            itens->Post();
        };
        EXPECT_THROW(digita(80071, 28, 700), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        itens->Cancel();
        digita(80071, 24, 600);
        digita(80081, 12, 302.5);
        digita(80082, 12, 298);
        f->Q_Romaneio->FieldByName("NUMERO_LACRE")->SetAsString("LAC-004520");
        dialogs->expect(IDYES);
        d->btnEncerrarClick(d->btnEncerrar);
        EXPECT_EQ(d->btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
        return mrCancel;
    });
    f->cxGrid1DBTableView1->OnDblClick(f->cxGrid1DBTableView1);
    EXPECT_EQ(modal->pending(), 0);
    f->cbAptosFaturar->SetChecked(true);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 7005));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), QStringLiteral("A"));
}

}  // namespace
