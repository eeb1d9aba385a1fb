// The incoming invoice's header totals and weights, the item cost-distribution comparison before
// payables are added, and the spread of the note's discount and expenses over its items with the
// remainder, the cost-object lines and the unit values; a failure at any point leaves the items,
// their cost-object lines and the tax lines as they were. The same cases run on both servers.
#include "NotaEntradaFixture.h"
#include "db/DatabaseError.h"

#include <QGuiApplication>
#include <cmath>
#include <functional>

namespace {

double r2(double v) { return std::round(v * 100.0) / 100.0; }

// The detail with its writes observed: a failure can be injected at the n-th item of a spread or
// after the tax lines were generated again.
class DetalheObservado : public TF_Nota_Entrada_Detalhe_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo;
    // Runs in place of the form's own write of one item's share, so it sees each item as the
    // spread reaches it. The real write is still made through the base method; around it the call
    // is counted, the cursor is sampled and a failure may be thrown.
    void gravaRateioItem(const RateioItem &r) override
    {
        ++itensGravados;
        // Latched: once the wait cursor was seen during any write the flag stays true, so a test
        // can ask after the spread has put the normal cursor back. overrideCursor() returns null
        // when no cursor is set, hence the test before shape().
        cursorDeEspera = cursorDeEspera || (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
        TF_Nota_Entrada_Detalhe_Novo::gravaRateioItem(r);
        // Thrown after the base write, so the n-th item has already been changed when the error
        // arises and a rollback has something to undo. The counter was raised above and starts at
        // 1, which is why a falhaNoItem of 0 matches no item.
        if (falhaNoItem == itensGravados)
            throw EDatabaseError(QStringLiteral("ORA-00060: deadlock detected while waiting for resource"), 60);
    }
    // The base method runs first, so the generated tax lines have already been replaced when the
    // error is thrown. A test that then finds the old lines proves they were restored, not merely
    // left untouched.
    void regeraTributacaoGerada(const QVariant &nota) override
    {
        TF_Nota_Entrada_Detalhe_Novo::regeraTributacaoGerada(nota);
        if (falhaNaGeracao)
            throw EDatabaseError(QStringLiteral("ORA-01438: value larger than specified precision"), 1438);
    }
    // Counts across spreads and is not reset here. A test that injects a failure again on the same
    // object has to set it back to 0 first, or the n-th item would be counted from the earlier
    // spread.
    int itensGravados = 0;
    // Position of the item whose write fails, counted from 1 in the order the spread visits the
    // items; 0 lets every write through.
    int falhaNoItem = 0;
    bool falhaNaGeracao = false;
    bool cursorDeEspera = false;
};

// Tests built on this fixture store rows by SQL, open note 800 with abre(), change a header field
// and call the exit handler the edit would call. Results are then read back by SQL, so they show
// what was stored rather than what the form holds in memory. Items and cost lines have to be
// stored before abre(), because it loads the item list once.
class Totais : public NotaEntradaFixture {
public:
    // The base SetUp has to run first: it supplies the workspace and the form that are used and
    // replaced below. The rows stored here are the ones the item and note inserts refer to, such
    // as materials 9001 to 9003, warehouse 1 and category 20.
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (901, 9001, 'Sal grosso', 'KG')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (902, 9002, 'Caixa de bife', 'CX')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (903, 9003, 'Arame', 'UN')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'Isenta', 0, 2)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, OBJETO_CUSTO_ITEM_NOTA_ENTRADA) "
                 "VALUES (20, 'Rateio por item', 1, 1)",
                 // Note 800 of company 1, open, products 100.00.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (800, 1, 10, 1, 8000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 0, 2)",
             })
            host(QString::fromUtf8(sql));
        // The global form pointer is cleared before the form is deleted, so nothing can reach a
        // destroyed object through it. The observed form then takes its place in both the global
        // and detalhe, so code going through either one meets the overridden methods.
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        delete detalhe;
        obs = new DetalheObservado(ws.get());
        obs->LigaNota(ws->DS_Nota_Entrada);
        obs->MainTable = ws->Q_Nota_Entrada;
        F_Nota_Entrada_Detalhe_Novo = detalhe = obs;
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    // A stored item of note 800: ICMS taxed at 12 % (or of another situation), one unit per 10 of value.
    void item(int chave, int material, double valor, double mercadoria = -1, const char *situacao = "000")
    {
        // The quantity is 10 in both columns whatever the value, so an expected unit value is the
        // net value divided by 10. The rate stays 12 % for another tax situation too. A negative
        // mercadoria stands for "same as valor"; passing it separately makes the goods value
        // differ from the item total, as with 33.34 against 33.00.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, ALIQUOTA_ICMS_NFE, "
                            "VALOR_TOTAL, VALOR_MERCADORIA, QUANTIDADE, QUANTIDADE_UND) "
                            "VALUES (:K, 800, :M, 1, 1102, :S, 12, :V, :I, 12, :V, :VM, 10, 10)"),
             {{"K", chave}, {"M", material}, {"S", QString::fromLatin1(situacao)}, {"V", valor}, {"I", r2(valor * 0.12)},
              {"VM", mercadoria < 0 ? valor : mercadoria}});
    }
    // The line is tied to the item through the note, the material and warehouse 1, not through the
    // item's key. The id is therefore free: custo(1, 9002, ...) belongs to the item of material
    // 9002 even when that item has key 2.
    void custo(int id, int material, double valor)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                            "CODIGO_ALMOXARIFADO, VALOR) VALUES (:K, 800, :M, 1, :V)"),
             {{"K", id}, {"M", material}, {"V", valor}});
    }
    // Note 800 chosen, its items listed, in edit with the amounts it was shown with.
    void abre()
    {
        // The list is opened again on each call, so rows changed by SQL since the last call are
        // seen. A test that calls this twice cancels the edit in between.
        abreLista();
        // ASSERT_TRUE leaves this helper but not the test that called it: after a failed Locate
        // the test goes on with the items closed or stale, so read the first failure reported.
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 800));
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(800);
        itens()->Open();
        nota()->Edit();
        // Old and new amounts start equal to the header's, which is the state of a note just
        // shown. An exit handler then finds a change only in what the test types afterwards.
        detalhe->old_total_produtos = detalhe->new_total_produtos = f("TOTAL_PRODUTOS")->AsFloat();
        detalhe->old_descontos = detalhe->new_descontos = f("DESCONTOS")->AsFloat();
        detalhe->old_despesas_acessorias = detalhe->new_despesas_acessorias = f("DESPESAS_ACESSORIAS")->AsFloat();
    }
    double coluna(int item, const char *c)
    {
        // NVL makes an unwritten column read as 0, so this cannot tell Null from 0. Where that
        // difference matters the tests count rows with "= 0" or compare dump() instead.
        return hostScalar(QStringLiteral("SELECT NVL(%1, 0) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %2").arg(QString::fromLatin1(c)).arg(item))
            .toDouble();
    }
    // Everything a spread may write, as text, to compare before and after.
    QString dump()
    {
        // Each row becomes one line of text, so two dumps can be compared with a single equality.
        // Null is written as -1 in the item columns, which keeps a column that went from Null to 0
        // visible. The LIBERADO_ flags and the note's header are not included and need their own
        // checks.
        QString t;
        for (const char *sql : {
                 "SELECT SEQUENCIAL_ITEM_ENTRADA || ':' || NVL(DESCONTO_NOTA, -1) || ':' || NVL(DESPESAS_ACESSORIAS, -1) || ':' || NVL(ACRESCIMO_NOTA, -1) "
                 "|| ':' || NVL(BASE_CALCULO_ICMS, -1) || ':' || NVL(VALOR_ICMS_NFE, -1) || ':' || NVL(TRIBUTACAO_ALTERADA_MANUAL, -1) || ':' "
                 "|| NVL(VALOR_UNITARIO, -1) FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY 1",
                 "SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA || ':' || VALOR FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY 1",
                 "SELECT SEQUENCIAL_TRIBUTACAO_ENTRADA || ':' || CODIGO_TIPO_IMPOSTO || ':' || BASE_CALCULO || ':' || IMPOSTO_CREDITADO || ':' || ORIGEM "
                 "FROM NOVRA_MAT.TRIBUTACAO_ENTRADA ORDER BY 1",
             }) {
            auto q = NovaConsulta(QString::fromUtf8(sql));
            q->Open();
            for (; !q->Eof(); q->Next())
                t += q->Fields(0)->AsString() + QLatin1Char('\n');
            // The separator ends each query's block, so a row missing from one table cannot be
            // made up for by a row of the next.
            t += QStringLiteral("--\n");
        }
        return t;
    }
    // The user leaves the discount or the expenses edit with a new amount.
    QString saiDoDesconto(double valor)
    {
        // The field is set first because the exit handler reads the new amount from the note. The
        // result is the text of the exception that left the handler, or an empty string when none
        // did, so a refusal and a database error can both be told from success.
        f("DESCONTOS")->SetAsFloat(valor);
        return tenta([&] { detalhe->DBEdit8Exit(detalhe->DBEdtDescontos); });
    }
    QString saiDasDespesas(double valor)
    {
        f("DESPESAS_ACESSORIAS")->SetAsFloat(valor);
        return tenta([&] { detalhe->DBEdit9Exit(detalhe->DBEdtDespesas); });
    }

    // The same object as detalhe, kept under its own type to reach the counters and failure
    // switches.
    DetalheObservado *obs = nullptr;
};

// Products less discount plus freight, expenses, IPI, ST and services: 1000 - 50 + 30 + 20 + 10 +
// 5 + 0 = 1015. Without the freight it is 985, and 15 of services brings it to 1000.
TEST_F(Totais, TheTotalIsTheSumOfTheHeaderAmountsAndATypedImportTotalStays)
{
    abre();
    // The non-zero amounts all differ, so leaving one out or giving it the wrong sign changes the
    // total by a recognisable figure.
    const std::pair<const char *, double> valores[] = {{"TOTAL_PRODUTOS", 1000.00}, {"DESCONTOS", 50.00},       {"FRETE", 30.00}, {"DESPESAS_ACESSORIAS", 20.00},
                                                       {"VALOR_IPI", 10.00},         {"SUBSTITUICAO_ICMS", 5.00}, {"VALOR_SERVICO", 0}};
    for (const auto &v : valores)
        f(v.first)->SetAsFloat(v.second);
    detalhe->Valor_Total();
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 1000.00 - 50.00 + 30.00 + 20.00 + 10.00 + 5.00);
    // Empty amounts count as 0; the freight, ST and services exits recompute.
    f("FRETE")->Clear();
    detalhe->DBEdit6Exit(detalhe->DBEdtFrete);
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 985.00);
    f("VALOR_SERVICO")->SetAsFloat(15);
    detalhe->DBEdit29Exit(detalhe->DBEdtValorServico);
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 1000.00);

    // With this flag set the total belongs to the user. The products go to 2000, for which the sum
    // would be 2000 - 50 + 20 + 10 + 5 + 15 = 2000.00, so a stored 777.77 shows that the exit did
    // not recompute.
    detalhe->v_nf_importacao_cat108 = true;
    f("VALOR_TOTAL")->SetAsFloat(777.77);
    f("TOTAL_PRODUTOS")->SetAsFloat(2000);
    detalhe->DBEdit7Exit(detalhe->DBEdtTotalProdutos);
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 777.77);
}

// The failure is raised as the note enters edit, which Valor_Total has to do before it can write
// the total. The error is expected to end inside Valor_Total as a single message, unlike a failed
// spread, whose exception reaches the caller.
TEST_F(Totais, AFailingTotalKeepsThePreviousValueAndSaysWhy)
{
    abre();
    // abre() leaves the note in edit, where BeforeEdit would not fire again. Cancelling puts it
    // back to browsing, so that the injected handler is reached.
    nota()->Cancel();
    const double antes = f("VALOR_TOTAL")->AsFloat();
    auto original = nota()->BeforeEdit;
    nota()->BeforeEdit = [](TDataSet *) { throw EDatabaseError(QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified"), 54); };
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { detalhe->Valor_Total(); }), QString());
    // Put back before any further check, so that a failing assertion below cannot leave the
    // throwing handler on the shared dataset.
    nota()->BeforeEdit = original;
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), antes);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Não foi possível calcular o Valor Total da nota; o valor anterior foi mantido.")));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("ORA-00054")));
}

// Two items with the same amounts each give twice the value: ST 2 x 1.5 = 3.0, freight 2 x 2.25 =
// 4.5, import tax 2 x 3 = 6.0.
TEST_F(Totais, TheItemSumsGoIntoTheStoredNote)
{
    item(1, 9001, 60);
    item(2, 9002, 40);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_ICMS_ST = 1.5, VALOR_FRETE = 2.25, VALOR_IMPOSTO_IMPORTACAO = 3"));
    abre();
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { detalhe->AtualizaValorNota(); }), QString()) << dialogs->lastText().toStdString();
    // The sums are read from the table below, so they were stored, yet the note has to be in edit
    // afterwards for the user to go on typing.
    EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT SUBSTITUICAO_ICMS FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800")).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT FRETE FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR_IMPOSTO_IMPORTACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800")).toDouble(), 6.0);
}

// Net weight comes from the item's quantity when its unit is KG, otherwise from the boxes times
// the product's net weight; the gross weight adds the packing. Without items both are 0.
TEST_F(Totais, TheWeightsFollowTheItemsAndTheirProducts)
{
    abre();
    detalhe->PesoNota();
    EXPECT_DOUBLE_EQ(f("PESO_LIQUIDO")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(f("PESO_BRUTO")->AsFloat(), 0);

    // A 'KG' item of 120 whatever its product says; a box item of 10 boxes at 2.5 net; packing
    // 2 x 0.1 individual + 0.5 packaging + 0.3 collective per row.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)"));
    // The product's net weight of 99 is deliberately far from the item's: if it were used for the
    // 'KG' item, the result could not come to 120.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, PESO_LIQUIDO, APURACAO_QUANTIDADE_EXPEDIDA) "
                        "VALUES (51, 51, 'Sal', 9001, 99, 0)"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, PESO_LIQUIDO, APURACAO_QUANTIDADE_EXPEDIDA, "
                        "QUANTIDADE_EMBALAGEM, EMBALAGEM_INDIVIDUAL, SEQUENCIAL_EMBALAGEM, EMBALAGEM_COLETIVA) VALUES (52, 52, 'Bife', 9002, 2.5, 0, 2, 0.1, 1, 0.3)"));
    item(1, 9001, 60);
    item(2, 9002, 40);
    item(3, 9003, 10);  // a material without product weighs nothing
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_UNIDADE_MEDIDA = 'KG', QUANTIDADE = 120 WHERE SEQUENCIAL_ITEM_ENTRADA = 1"));
    // Quantity and boxes differ on purpose. The weight has to be 10 boxes x 2.5 = 25; using the
    // quantity would give 250 x 2.5 = 625.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE = 250, QUANTIDADE_CAIXA = 10 WHERE SEQUENCIAL_ITEM_ENTRADA = 2"));
    detalhe->PesoNota();
    // 0.2 + 0.5 + 0.3 = 1.0, added once for the row and not once per box. Net is then 145 and
    // gross 146.
    const double tara = 2 * 0.1 + 0.5 + 0.3;
    EXPECT_DOUBLE_EQ(f("PESO_LIQUIDO")->AsFloat(), 120 + 10 * 2.5);
    // The packing is a sum of fractions that binary floating point cannot hold exactly, so a small
    // tolerance replaces the exact comparison.
    EXPECT_NEAR(f("PESO_BRUTO")->AsFloat(), 120 + 10 * 2.5 + tara, 1e-9);

    // A material with two products counts its item twice (kept as it has always summed).
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (53, 53, 'Sal fino', 9001)"));
    // The second product of material 9001 brings the 'KG' item into the sum a second time: 120 +
    // 120 + 25 = 265. Removing the duplicate would change the stored weights of such notes.
    detalhe->PesoNota();
    EXPECT_DOUBLE_EQ(f("PESO_LIQUIDO")->AsFloat(), 2 * 120 + 10 * 2.5);
}

// Note and item discounts exclude each other: a note discount of 5 locks the item discount, and
// going back to 0 frees it. The total follows each time, 100 - 5 = 95 and then 100. No items are
// stored, so only the header and the lock are exercised.
TEST_F(Totais, TheDiscountExitReleasesTheItemDiscountOnlyWithoutANoteDiscount)
{
    abre();
    EXPECT_EQ(saiDoDesconto(5), QString());
    EXPECT_FALSE(detalhe->descontoItemLiberado());
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 95);
    EXPECT_EQ(saiDoDesconto(0), QString());
    EXPECT_TRUE(detalhe->descontoItemLiberado());
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 100);
}

// The distributed cost is compared with item value + freight + expenses, less the item's discount
// share when the note itself has a discount.
TEST_F(Totais, AnItemsDistributionIsComparedWithItsValueAtTheCent)
{
    item(1, 9001, 100);
    // The item keeps its share of 10 in every case while the note's discount varies. Without a
    // note discount that share is ignored, so the same item has to add up to 100 + 5 + 2 = 107
    // instead of 97.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 10, VALOR_FRETE = 5, DESPESAS_ACESSORIAS = 2"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET DESCONTOS = 10 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    const struct {
        const char *caso;
        double distribuido, valorTotal, descontoNota;
        bool divergente;
    } casos[] = {
        {"100 - 10 + 5 + 2 = 97.00", 97.00, 100, 10, false},
        {"one cent short", 96.99, 100, 10, true},
        {"no note discount: the share is not taken off", 97.00, 100, 0, true},
        {"no note discount, 107", 107.00, 100, 0, false},
        {"an item without value always differs", 0, 0, 10, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The distribution is the sum of the cost lines, so a line left from the previous case
        // would be added to this one.
        host(QStringLiteral("DELETE FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"));
        custo(1, 9001, c.distribuido);
        host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = :V"), {{"V", c.valorTotal}});
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET DESCONTOS = :D WHERE SEQUENCIAL_NOTA_ENTRADA = 800"), {{"D", c.descontoNota}});
        abre();
        EXPECT_EQ(detalhe->RateioItemDivergente(), c.divergente);
        // Ends the edit, so that the next case can change the note by SQL and open it afresh.
        nota()->Cancel();
    }
}

// Category 20 asks for a cost distribution by item, so every item is compared. 49 against 50 and
// 21 against 20 differ, and their material codes are named in item order.
TEST_F(Totais, TheItemsWithADivergentDistributionAreNamedBeforePayables)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    item(1, 9003, 50);
    item(2, 9001, 30);
    item(3, 9002, 20);
    custo(1, 9003, 49);  // differs
    custo(2, 9001, 30);  // agrees
    custo(3, 9002, 21);  // differs
    abre();
    // The check starts from the last item, so it has to go back to the first by itself to find
    // both differences. Afterwards the list stands on record 1.
    itens()->Last();
    dialogs->shown.clear();
    EXPECT_FALSE(detalhe->verificaDivergenciaRateioItem());
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Existem os itens (9003,9002) com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!"));
    EXPECT_EQ(itens()->RecNo(), 1);

    // Another category distributes by item only where the item is of direct application.
    nota()->Cancel();
    // Category 1 does not distribute by item, so item 1 still differs by 1.00 but is no longer
    // named; item 3 is, because it is marked for direct application.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 3"));
    abre();
    dialogs->shown.clear();
    EXPECT_FALSE(detalhe->verificaDivergenciaRateioItem());
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Existem os itens (9002) com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!"));
    // The note is not opened again here: the check has to read the cost lines from the table each
    // time, or it would still see 21.
    host(QStringLiteral("UPDATE NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 20 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 3"));
    dialogs->shown.clear();
    EXPECT_TRUE(detalhe->verificaDivergenciaRateioItem());
    EXPECT_TRUE(dialogs->shown.empty());
}

// One exit runs the whole chain: shares per item, the remainder, the cost lines, the unit values
// and the generated tax lines. The item totals add up to the note's products, 33.33 + 33.34 +
// 33.33 = 100.00, which is the condition for handing out the remainder.
TEST_F(Totais, TheDiscountIsSpreadByValueWithTheRemainderOnTheLargestItem)
{
    item(1, 9001, 33.33);
    item(2, 9002, 33.34);
    item(3, 9003, 33.33);
    custo(1, 9002, 33.34);
    // The manual mark is Null and not 0, so the spread must cope with an unset flag without asking
    // the user. The release flags start at 1 so that a change to 0 is visible.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = NULL, LIBERADO_VALOR_ICMS_NFE = 1, LIBERADO_VALOR_IPI_NFE = 1, "
                        "LIBERADO_VALOR_PIS_NFE = 1, LIBERADO_VALOR_COFINS_NFE = 1, LIBERADO_VALOR_ISS = 1"));
    abre();
    EXPECT_EQ(saiDoDesconto(10.00), QString());
    EXPECT_TRUE(obs->cursorDeEspera);
    // 10 % of each: 3.333 and 3.334 give 3.33; the cent left goes to the 33.34 item.
    EXPECT_DOUBLE_EQ(coluna(1, "DESCONTO_NOTA"), 3.33);
    // The rounded shares add up to 9.99, so this item takes 3.33 + 0.01 and the three together
    // give exactly the note's 10.00.
    EXPECT_DOUBLE_EQ(coluna(2, "DESCONTO_NOTA"), 3.34);
    EXPECT_DOUBLE_EQ(coluna(3, "DESCONTO_NOTA"), 3.33);
    // The ICMS on the base less the share (computed before the remainder): 30.00 x 12 %.
    EXPECT_DOUBLE_EQ(coluna(1, "BASE_CALCULO_ICMS"), 30.00);
    EXPECT_DOUBLE_EQ(coluna(1, "VALOR_ICMS_NFE"), 3.60);
    // 30.01, although the stored share is 3.34: the base was reduced by the first share of 3.33
    // and is not changed by the remainder.
    EXPECT_DOUBLE_EQ(coluna(2, "BASE_CALCULO_ICMS"), r2(33.34 - 3.33));
    // The cost object follows the item: 33.34 - 3.34.
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 1")).toDouble(), 30.00);
    // The unit value after the discount: (33.34 - 33.34 x 10 / 100) / 10 units.
    EXPECT_DOUBLE_EQ(coluna(2, "VALOR_UNITARIO"), r2(33.34 - 33.34 * 10 / 100) / 10);
    // Flags all Null before: respread all the same, and everything released is locked again.
    for (const char *c : {"TRIBUTACAO_ALTERADA_MANUAL", "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE",
                          "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS"}) {
        SCOPED_TRACE(c);
        // A Null does not satisfy "= 0", so a count of 3 proves that the flag was written with an
        // explicit 0 on each item.
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE %1 = 0").arg(QString::fromLatin1(c))).toInt(), 3);
    }
    // The generated tax lines follow the new bases: 30.00 + 30.01 + 30.00.
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT SUM(BASE_CALCULO) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800 "
                                               "AND CODIGO_TIPO_IMPOSTO = 1 AND ORIGEM = 'A'"))
                         .toDouble(),
                     90.01);
    // The old amount advances only after the spread has succeeded. It is what the next exit
    // compares with, so the repeated exit below finds no change.
    EXPECT_DOUBLE_EQ(detalhe->old_descontos, 10.00);

    // Leaving again without a change does nothing.
    const QString antes = dump();
    // The dump alone would not notice items rewritten with the same values; the write counter
    // does.
    const int gravados = obs->itensGravados;
    EXPECT_EQ(saiDoDesconto(10.00), QString());
    EXPECT_EQ(obs->itensGravados, gravados);
    EXPECT_EQ(dump(), antes);
}

// The cost lines of the item that takes the remainder are recalculated on their own, so this
// checks that they use the same formula as RateioItemDivergente, down to the cent.
TEST_F(Totais, TheRemainderItemsCostLinesKeepItsFreightAndLeaveItsRetainedSTOut)
{
    // Items 33.33 / 33.34 / 33.33 of products 100.00, note discount 10.00: the 33.34 item takes the
    // remainder (share 3.34). Its cost lines add up to what the divergence check and the item's
    // distribution count: value + freight + expenses - discount share, retained ST left out.
    const struct {
        // coluna is the item column that receives 5, distribuidoAntes the cost line before the
        // discount and esperado the line after it: 35.00 with freight, 30.00 with retained ST.
        const char *caso, *coluna;
        double distribuidoAntes, esperado;
    } casos[] = {
        {"freight 5: 33.34 + 5 - 3.34", "VALOR_FRETE", 33.34 + 5, 33.34 + 5 - 3.34},
        {"retained ST 5: 33.34 - 3.34", "VALOR_ICMS_ST_RETIDO", 33.34, 33.34 - 3.34},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The same keys are stored again in each case, so cost lines, tax lines and items are
        // emptied first. The note's discount goes back to 0 too, otherwise typing 10.00 would not
        // be a change and nothing would be spread.
        host(QStringLiteral("DELETE FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"));
        host(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA"));
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA"));
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET DESCONTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
        item(11, 9001, 33.33);
        item(12, 9002, 33.34);
        item(13, 9003, 33.33);
        host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET %1 = 5 WHERE SEQUENCIAL_ITEM_ENTRADA = 12").arg(QString::fromLatin1(c.coluna)));
        custo(21, 9002, c.distribuidoAntes);
        abre();
        EXPECT_EQ(saiDoDesconto(10.00), QString());
        EXPECT_DOUBLE_EQ(coluna(12, "DESCONTO_NOTA"), 3.34);
        EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 21")).toDouble(),
                         r2(c.esperado));
        // So the item is not divergent and its payables may be added.
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 12));
        EXPECT_FALSE(detalhe->RateioItemDivergente());
        nota()->Cancel();
    }
}

// The unit values must be 3.60 and 5.40. An update that found its items by material instead of by
// key would give both rows the same value.
TEST_F(Totais, TwoItemsOfOneMaterialEachTakeTheirOwnUnitValue)
{
    // Material 9001 twice: 40.00 and 60.00 of products 100.00, ten units each, note discount 10.00.
    item(1, 9001, 40);
    item(2, 9001, 60);
    abre();
    EXPECT_EQ(saiDoDesconto(10.00), QString());
    EXPECT_DOUBLE_EQ(coluna(1, "VALOR_UNITARIO"), r2(40 - 40.0 * 10 / 100) / 10);
    EXPECT_DOUBLE_EQ(coluna(2, "VALOR_UNITARIO"), r2(60 - 60.0 * 10 / 100) / 10);
}

// Item 2 has a total of 33.00 but goods of 33.34. Its share follows the goods, 3.334 giving 3.33,
// while the totals add up to 99.66 and not to the note's 100.00. The missing cent is then a
// difference in the note and not a rounding remainder, so the shares stay at 9.99.
TEST_F(Totais, NoRemainderWhenTheItemsDoNotAddUpToTheNote)
{
    item(1, 9001, 33.33);
    item(2, 9002, 33.00, 33.34);
    item(3, 9003, 33.33);
    abre();
    EXPECT_EQ(saiDoDesconto(10.00), QString());
    for (int k : {1, 2, 3})
        EXPECT_DOUBLE_EQ(coluna(k, "DESCONTO_NOTA"), 3.33) << k;
}

// One exit spreads both amounts, so typing a discount and leaving the expenses edit exercises the
// two rules together. The discount of item 1 alone keeps the note discount off both items, while
// the expenses of 5 are still divided 40 to 60.
TEST_F(Totais, AnItemDiscountStopsTheNoteDiscountButNotTheExpenses)
{
    item(1, 9001, 40);
    item(2, 9002, 60);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 1"));
    abre();
    f("DESCONTOS")->SetAsFloat(10);
    EXPECT_EQ(saiDasDespesas(5.00), QString());
    EXPECT_DOUBLE_EQ(coluna(1, "DESCONTO_NOTA"), 0);
    EXPECT_DOUBLE_EQ(coluna(2, "DESCONTO_NOTA"), 0);
    EXPECT_DOUBLE_EQ(coluna(1, "DESPESAS_ACESSORIAS"), 2.00);
    EXPECT_DOUBLE_EQ(coluna(2, "DESPESAS_ACESSORIAS"), 3.00);
    EXPECT_DOUBLE_EQ(coluna(2, "ACRESCIMO_NOTA"), 3.00);
    // Base: 60 + 3 of expenses, taxed at 12 %.
    EXPECT_DOUBLE_EQ(coluna(2, "BASE_CALCULO_ICMS"), 63.00);
    EXPECT_DOUBLE_EQ(coluna(2, "VALOR_ICMS_NFE"), r2(63 * 0.12));
}

// The expenses are divided by a header amount, and with neither products nor services there is
// nothing to divide by. The exit refuses with a message and an abort before any item is written.
TEST_F(Totais, ExpensesNeedProductsOrServices)
{
    item(1, 9001, 40);
    item(2, 9002, 60);
    abre();
    f("TOTAL_PRODUTOS")->SetAsFloat(0);
    // The form keeps its own copy of the products total next to the field. The products exit is
    // not called here, so both have to be set.
    detalhe->new_total_produtos = 0;
    dialogs->shown.clear();
    EXPECT_EQ(saiDasDespesas(10), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"));
    EXPECT_DOUBLE_EQ(coluna(1, "DESPESAS_ACESSORIAS"), 0);

    // With services of 100.00 the expenses spread by the goods' value against them.
    f("VALOR_SERVICO")->SetAsFloat(100);
    dialogs->shown.clear();
    EXPECT_EQ(saiDasDespesas(10), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_DOUBLE_EQ(coluna(1, "DESPESAS_ACESSORIAS"), 4.00);
    EXPECT_DOUBLE_EQ(coluna(2, "DESPESAS_ACESSORIAS"), 6.00);
}

// One item with a manually changed tax is enough for the question. A No takes back every pending
// header amount, not just the one whose edit was left: products 120 to 100, discount 7 to 2,
// expenses stay 3.
TEST_F(Totais, ANoToTheManualChangesQuestionPutsTheThreeAmountsBack)
{
    item(1, 9001, 40);
    item(2, 9002, 60);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 2"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET DESCONTOS = 2, DESPESAS_ACESSORIAS = 3 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    abre();
    const QString antes = dump();
    f("TOTAL_PRODUTOS")->SetAsFloat(120);
    detalhe->new_total_produtos = 120;
    // The answer is queued before the exit, because the question is asked and answered inside the
    // handler.
    dialogs->expect(IDNO);
    EXPECT_EQ(saiDoDesconto(7), QString());
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Existem tributações que foram alteradas manualmente")));
    EXPECT_DOUBLE_EQ(f("TOTAL_PRODUTOS")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(f("DESCONTOS")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(f("DESPESAS_ACESSORIAS")->AsFloat(), 3);
    // The form's new amounts have to go back together with the fields, or the next exit would
    // still see a change to 7 and 120.
    EXPECT_DOUBLE_EQ(detalhe->new_descontos, 2);
    EXPECT_DOUBLE_EQ(detalhe->new_total_produtos, 100);
    EXPECT_EQ(dump(), antes);

    // Yes respreads and clears the manual mark.
    dialogs->expect(IDYES);
    EXPECT_EQ(saiDoDesconto(10), QString());
    EXPECT_DOUBLE_EQ(coluna(2, "DESCONTO_NOTA"), 6.00);
    EXPECT_DOUBLE_EQ(coluna(2, "TRIBUTACAO_ALTERADA_MANUAL"), 0);
}

// The spread is all or nothing. The failures strike after a write, once in the middle of the items
// and once after the tax lines were replaced, and the dump must equal the one taken before.
TEST_F(Totais, AFailureAtTheSecondItemOrInTheGeneratorLeavesEverythingAsBefore)
{
    // Values of 50, 30 and 20 give whole shares of 5, 3 and 2, so no remainder step interferes
    // with the count of writes.
    item(1, 9001, 50);
    item(2, 9002, 30);
    item(3, 9003, 20);
    custo(1, 9001, 50);
    custo(2, 9002, 30);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                        "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO, ORIGEM) VALUES (9901, 800, 1, 1, 100, 12, 'A')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                        "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO, ORIGEM) VALUES (9902, 800, 2, 2, 40, 0, 'M')"));
    abre();
    const QString antes = dump();
    // falhaNoItem and falhaNaGeracao choose where the failure strikes; transacaoDoChamador opens a
    // transaction beforehand, so that the spread runs inside one it does not own.
    const struct {
        const char *caso;
        int falhaNoItem;
        bool falhaNaGeracao;
        bool transacaoDoChamador;
    } casos[] = {
        {"second item", 2, false, false},
        {"generator", 0, true, false},
        {"second item inside the caller's transaction", 2, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The failure is tied to the count of writes, so each case has to start from 0 for "second
        // item" to mean the second of this spread.
        obs->itensGravados = 0;
        obs->falhaNoItem = c.falhaNoItem;
        obs->falhaNaGeracao = c.falhaNaGeracao;
        TDatabase *db = itens()->database();
        if (c.transacaoDoChamador) {
            db->StartTransaction();
            // A change of the caller that has not been committed. It must still be readable after
            // the failure, which holds only if the spread undoes its own part and leaves the rest
            // of the transaction alone.
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'pendente' WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
        }
        // The error has to come out of the exit handler; an empty text here would mean that it was
        // swallowed.
        EXPECT_FALSE(saiDoDesconto(10).isEmpty());
        EXPECT_EQ(dump(), antes);
        // Not advanced: the next exit tries again.
        EXPECT_DOUBLE_EQ(detalhe->old_descontos, 0);
        if (c.transacaoDoChamador) {
            EXPECT_TRUE(db->InTransaction());
            EXPECT_EQ(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800")).toString(),
                      QStringLiteral("pendente"));
            // Ends the transaction the test opened and drops the pending remark.
            db->Rollback();
        }
        // Field and new amount go back to 0, the amount the note was opened with, so the next
        // attempt starts as a fresh change from 0 to 10.
        f("DESCONTOS")->SetAsFloat(0);
        detalhe->new_descontos = 0;
    }
    obs->falhaNoItem = 0;
    obs->falhaNaGeracao = false;
    // Succeeds on the same form without opening the note again, which shows that the failed
    // attempts left no state behind to block a retry.
    EXPECT_EQ(saiDoDesconto(10), QString());
    EXPECT_DOUBLE_EQ(coluna(1, "DESCONTO_NOTA"), 5.00);
    // The typed line survives the regeneration.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 9902")).toInt(), 1);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 9901")).toInt(), 0);
}

}  // namespace

namespace {

// The "Imp&ostos" tab's nature, observations and "Processar" on the same note.
class Tributacao : public Totais {
public:
    // Adds three natures of different kinds to the base data: 1102 of kind DE, 2102 of kind FE and
    // 3102 of kind EI. The kind is what the nature check compares with the states of company and
    // supplier.
    void SetUp() override
    {
        Totais::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2102, 'Compra fora', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('EI', 3102, 'Importação', 'E')",
             })
            host(QString::fromUtf8(sql));
    }
    // Stores a tax line directly, without the generator. A null origem is written as SQL Null, for
    // a line that carries no origin at all.
    void linha(int chave, int imposto, double base, const char *origem)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO, ORIGEM) VALUES (:K, 800, :I, 2, 1102, :B, 0, :O)"),
             {{"K", chave}, {"I", imposto}, {"B", base}, {"O", origem ? QVariant(QString::fromLatin1(origem)) : QVariant()}});
    }
    int existe(int chave)
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = %1").arg(chave)).toInt();
    }
    QString natureza(const QString &texto)
    {
        detalhe->Edit1->setText(texto);
        // The divergence flag and the dialogs are cleared first, so what a test reads afterwards
        // comes from this exit alone. A refused nature shows there and not in the returned text,
        // which carries just an exception.
        detalhe->encontrouDivergencia = false;
        dialogs->shown.clear();
        return tenta([&] { detalhe->Edit1Exit(detalhe->Edit1); });
    }
};

// Lines of origin 'A' and those without an origin are removed and generated again from the items;
// 'M' lines stay. The bases 999 and 777 match no item, so a line that survived would stand out.
TEST_F(Tributacao, ProcessarReplacesTheGeneratedLinesAndKeepsTheTypedOnes)
{
    item(1, 9001, 100);
    linha(9901, 1, 999, "A");
    linha(9902, 2, 50, "M");
    linha(9903, 1, 777, nullptr);
    abre();
    detalhe->Edit1->setText(QStringLiteral("1102"));
    // Enabled by hand because the test sets the text without running Edit1Exit, which is what
    // enables the button for a user.
    detalhe->b_gera_tributacao->setEnabled(true);
    EXPECT_EQ(tenta([&] { detalhe->b_gera_tributacaoClick(detalhe->b_gera_tributacao); }), QString());
    EXPECT_EQ(existe(9901) + existe(9903), 0);
    EXPECT_EQ(existe(9902), 1);
    // The item's ICMS: 100 at 12 %.
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT IMPOSTO_CREDITADO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800 "
                                               "AND ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO = 1"))
                         .toDouble(),
                     12.0);
    EXPECT_EQ(detalhe->lblNatureza->text(), QStringLiteral("Compra"));
}

// The failure comes after the generator has replaced the lines, so the old ones can be there only
// if the work was undone. The same is then repeated inside a transaction opened by the caller,
// whose pending remark and open transaction must both survive.
TEST_F(Tributacao, AFailingGeneratorLeavesTheOldLinesAndTheCallersTransaction)
{
    item(1, 9001, 100);
    linha(9901, 1, 999, "A");
    linha(9902, 2, 50, "M");
    abre();
    const QString antes = dump();
    obs->falhaNaGeracao = true;
    detalhe->Edit1->setText(QStringLiteral("1102"));
    detalhe->b_gera_tributacao->setEnabled(true);
    EXPECT_TRUE(tenta([&] { detalhe->b_gera_tributacaoClick(detalhe->b_gera_tributacao); }).contains(QStringLiteral("ORA-01438")));
    EXPECT_EQ(dump(), antes);

    TDatabase *db = itens()->database();
    db->StartTransaction();
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'pendente' WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    EXPECT_FALSE(tenta([&] { detalhe->b_gera_tributacaoClick(detalhe->b_gera_tributacao); }).isEmpty());
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(dump(), antes);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800")).toString(),
              QStringLiteral("pendente"));
    db->Rollback();
}

// A nature that does not fit is reported and flagged but raises no exception. Only the entry 0
// disables "Processar".
TEST_F(Tributacao, TheNatureIsCheckedAgainstTheNotesStates)
{
    abre();
    // Company 1 and supplier 10 are both of SP.
    EXPECT_EQ(natureza(QStringLiteral("0")), QString());
    EXPECT_FALSE(detalhe->b_gera_tributacao->isEnabled());
    const struct {
        const char *texto;
        QString mensagem;
        bool divergencia;
    } casos[] = {
        {"9999", QStringLiteral("CFOP inexistente !"), true},
        {"2102", QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"), true},
        {"1102", QString(), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(natureza(QString::fromLatin1(c.texto)), QString());
        // With the dialogs cleared before each exit, an empty text for 1102 means that no message
        // was shown.
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        EXPECT_EQ(detalhe->encontrouDivergencia, c.divergencia);
        // Enabled even for a nature that was refused, so the button's state says nothing about
        // validity; encontrouDivergencia does.
        EXPECT_TRUE(detalhe->b_gera_tributacao->isEnabled());
    }
    EXPECT_EQ(detalhe->lblNatureza->text(), QStringLiteral("Compra"));

    // A freight note takes any existing nature.
    f("EH_FRETE")->SetValue(1);
    EXPECT_EQ(natureza(QStringLiteral("2102")), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(detalhe->encontrouDivergencia);
    EXPECT_EQ(detalhe->lblNatureza->text(), QStringLiteral("Compra fora"));
}

// A row of the company itself wins over the row with a Null company, which serves every company
// without one of its own. A row of another company is not used, and without a match the result is
// empty.
TEST_F(Tributacao, TheObservationIsTheCompanysOrTheOneForEveryCompany)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
                        "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (1, 1102, 1, 2, NULL, 'Isento por lei')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
                        "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (2, 1102, 1, 2, 1, 'Isento: regime da empresa 1')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
                        "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (3, 1102, 2, 3, 2, 'Só da empresa 2')"));
    // The arguments are company, taxation type, tax type and nature, so the two types come in the
    // opposite order to the columns of the inserts above.
    EXPECT_EQ(detalhe->Observacao_Imposto(1, 2, 1, 1102).toString(), QStringLiteral("Isento: regime da empresa 1"));
    EXPECT_EQ(detalhe->Observacao_Imposto(2, 2, 1, 1102).toString(), QStringLiteral("Isento por lei"));
    // The only row for tax 2 and taxation 3 belongs to company 2, and no row with a Null company
    // covers it, so company 1 gets nothing.
    EXPECT_EQ(detalhe->Observacao_Imposto(1, 3, 2, 1102).toString(), QString());
    EXPECT_EQ(detalhe->Observacao_Imposto(2, 3, 2, 1102).toString(), QStringLiteral("Só da empresa 2"));
    EXPECT_EQ(detalhe->Observacao_Imposto(1, 2, 1, 2102).toString(), QString());
}

}  // namespace
