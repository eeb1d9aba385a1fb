// The trip-expense picker of an incoming item: the supplier's free expenses with an account of
// the note's company, the selection buttons on the rows the grid shows, the quick search's
// predicates, and the save writing one line per selected expense with its link in one
// transaction, refused whole when an expense's account has no commitment. The same cases run on
// the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include <QGuiApplication>
#include <QLocale>

namespace {

// Drives the picker form directly, without showing it: rows are seeded through host, abre builds
// the form and opens its query for company 1 and supplier 10, and seleciona marks rows as an edit
// in the grid would. The tests then call the button handlers themselves and read the outcome back
// from the tables with linhas and hostScalar, not from the form. The form holds what it read when
// it was opened, so a test that changes the data afterwards calls abre again before it selects
// anything.
class ItemDespesa : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        // The base set-up comes first, since host and the form creation below work on what it
        // prepares.
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (81, '3.1.1', 'Pedágio', 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (82, '3.1.2', 'Diesel', 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (83, '3.1.3', 'Outra empresa', 2)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (84, '3.1.4', 'Sem empenho', 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO, CODIGO_CONTA_CONTABIL) "
                 "VALUES (311, 'Pedágio', 1, 1, 1, 81)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO, CODIGO_CONTA_CONTABIL) "
                 "VALUES (312, 'Diesel', 1, 1, 1, 82)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (501, 'Frota', 1)",
                 "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (41, 4100, 'Caminhão O''Brien')",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (60, 1)",
                 // Supplier 10's expenses: 900 and 901 free; 902 another company's account; 903
                 // without account; 904 already used; 905 another supplier's.
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, ID_BEM, CODIGO_CONTA_CONTABIL, "
                 "CODIGO_OBJETO_CUSTO, QUANTIDADE, VALOR) VALUES (900, 60, 10, 41, 81, 501, NULL, 30)",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, ID_BEM, CODIGO_CONTA_CONTABIL, "
                 "CODIGO_OBJETO_CUSTO, QUANTIDADE, VALOR) VALUES (901, 60, 10, 41, 82, NULL, 120, 450.5)",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL, VALOR) "
                 "VALUES (902, 60, 10, 83, 10)",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, VALOR) VALUES (903, 60, 10, 11)",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL, VALOR, "
                 "ID_OBJETO_CUSTO_ITEM_ENTRADA) VALUES (904, 60, 10, 81, 12, 77)",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL, VALOR) "
                 "VALUES (905, 60, 11, 81, 13)",
             })
            host(QString::fromUtf8(sql));
        // Opening comes after the seeding, because the query reads the expenses at this point.
        abre();
    }
    void TearDown() override
    {
        // The form is deleted before the base tear-down, so that it does not outlive what the
        // fixture gave it.
        delete picker;
        NotaEntradaFixture::TearDown();
    }
    // Can be called repeatedly: it drops the current form with its selections and builds another
    // on the present data. That is how a test sees expenses changed or linked since the last
    // opening.
    void abre()
    {
        // On the first call the pointer is null, and deleting null does nothing.
        delete picker;
        picker = CreateForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>();
        // These keys tell the save where its lines belong; item 7001 comes back as the first part
        // of each line it writes.
        picker->notaEntrada = 700;
        picker->material = 9001;
        picker->almoxarifado = 1;
        picker->itemEntrada = 7001;
        TQuery *q = picker->Q_ViagemDespesa;
        // The two parameters shut out expense 902, whose account is of company 2, and expense 905,
        // which is of supplier 11.
        q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(1);
        q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsInteger(10);
        q->Open();
        // The form is not really shown, so its show handler is called by hand, once the query is
        // open.
        picker->FormShow();
    }
    // Walks the query itself, so the order is the query's own and the cursor is left at the end.
    // Code that needs a certain row afterwards has to locate it, as seleciona does.
    QStringList listadas()
    {
        QStringList l;
        TQuery *q = picker->Q_ViagemDespesa;
        for (q->First(); !q->Eof(); q->Next())
            l << q->FieldByName(QStringLiteral("ID_CTE_VIAGEM_DESPESA"))->AsString();
        return l;
    }
    // Marks one expense and, when a value is given, overwrites its amount in the list. A failed
    // Locate leaves this helper only: the failure is recorded, but the calling test goes on.
    void seleciona(int despesa, const QVariant &valor = QVariant())
    {
        TQuery *q = picker->Q_ViagemDespesa;
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_CTE_VIAGEM_DESPESA"), despesa));
        q->Edit();
        q->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
        // The default argument is a null QVariant, which means that the amount read from the
        // expense stays.
        if (!valor.isNull())
            q->FieldByName(QStringLiteral("DESPESA_VALOR"))->SetValue(valor);
        q->Post();
    }
    // The lines as "item:commitment:object:value:asset:quantity" with the expense linked to each.
    QStringList linhas()
    {
        QStringList l;
        // The query starts from the lines and joins the expenses loosely, so a line without an
        // expense still appears, with nothing after the arrow. Null columns give empty parts: a
        // line with just an item and a value of 1 reads "7009:::1.00::<-".
        auto q = NovaConsulta(QStringLiteral("SELECT O.SEQUENCIAL_ITEM_ENTRADA, O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO, O.VALOR, O.ID_BEM, O.QUANTIDADE_COMBUSTIVEL,\n"
                                             "       D.ID_CTE_VIAGEM_DESPESA\n"
                                             "  FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                                             "  LEFT JOIN NOVRA_FIS.CTE_VIAGEM_DESPESA D ON D.ID_OBJETO_CUSTO_ITEM_ENTRADA = O.ID_OBJETO_CUSTO_ITEM_ENTRADA\n"
                                             " ORDER BY D.ID_CTE_VIAGEM_DESPESA"));
        q->Open();
        for (; !q->Eof(); q->Next())
            l << QStringLiteral("%1:%2:%3:%4:%5:%6<-%7")
                     .arg(q->Fields(0)->AsString(), q->Fields(1)->AsString(), q->Fields(2)->AsString(), QString::number(q->Fields(3)->AsFloat(), 'f', 2),
                          q->Fields(4)->AsString(), q->Fields(5)->AsString(), q->Fields(6)->AsString());
        return l;
    }
    ScopedModal modal;
    // Owned by the fixture; abre replaces it and TearDown deletes it.
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo *picker = nullptr;
};

// Of the six seeded expenses four must drop out, each for a different reason: 902 by its account's
// company, 903 for having no account, 904 for being linked already and 905 by its supplier.
TEST_F(ItemDespesa, OnlyTheSuppliersFreeExpensesWithAnAccountOfTheCompanyAreListed)
{
    EXPECT_EQ(listadas(), (QStringList{QStringLiteral("900"), QStringLiteral("901")}));
    EXPECT_EQ(picker->ComboCampo->Text(), QStringLiteral("Cód. Veiculo"));
    EXPECT_EQ(picker->ComboBox2->Text(), QStringLiteral("Contendo"));
}

TEST_F(ItemDespesa, TheSaveWritesTheSelectedLinesWithTheirLinksAndTheEditedValue)
{
    seleciona(900);
    seleciona(901, 400.25);  // edited in the grid: the line takes it, the expense keeps 450.50
    // The total follows the edited amount: 30.00 + 400.25 gives "430,25" in Brazilian format,
    // where the stored 450.50 would give "480,50".
    EXPECT_EQ(picker->lblTotal->text(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(30.0 + 400.25, 'f', 2));
    picker->btnGravarClick(picker->btnGravar);
    // The commitment is reached through the expense's account: 81 leads to 311 and 82 to 312.
    // Expense 900 has no quantity and 901 no cost object, so those parts stay empty.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("7001:311:501:30.00:41:<-900"), QStringLiteral("7001:312::400.25:41:120<-901")}));
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 901")).toDouble(), 450.5);
    // Linked expenses are not offered again.
    abre();
    EXPECT_TRUE(listadas().isEmpty());
}

// An empty selection is not an error: the save ends without a line and without a message.
TEST_F(ItemDespesa, NothingSelectedWritesNothing)
{
    picker->btnGravarClick(picker->btnGravar);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());
}

// Account 84 is of company 1, so expense 901 is still offered, and the missing commitment comes to
// light in the save. The valid expense 900 is selected too, to show that it is held back along
// with the other.
TEST_F(ItemDespesa, AnExpenseWhoseAccountHasNoCommitmentStopsTheWholeSave)
{
    host(QStringLiteral("UPDATE NOVRA_FIS.CTE_VIAGEM_DESPESA SET CODIGO_CONTA_CONTABIL = 84 WHERE ID_CTE_VIAGEM_DESPESA = 901"));
    // The form opened by SetUp still holds account 82 for expense 901, so it is rebuilt to read
    // 84.
    abre();
    seleciona(900);
    seleciona(901);
    picker->btnGravarClick(picker->btnGravar);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A despesa 901 da conta contábil 3.1.4 não possui empenho cadastrado. Nenhuma despesa foi gravada."));
    EXPECT_TRUE(linhas().isEmpty());
    // The one link counted is that of expense 904, which was there from the start.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL")).toInt(), 1);
}

TEST_F(ItemDespesa, AFailureAtTheSecondLineLeavesNoLineAndNoLink)
{
    // The second line's key is already taken.
    const double proximo = hostScalar(QStringLiteral("SELECT NOVRA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL FROM DUAL")).toDouble();
    // If the sequence just gave n, the save draws n + 1 for its first line and n + 2 for its
    // second. Planting a row at n + 2 lets the first insert pass and makes the second collide, so
    // there is something to undo.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                        "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES (:I, 7009, 700, 9001, 1, 1)"),
         {{"I", proximo + 2}});
    seleciona(900);
    seleciona(901);
    EXPECT_NE(tenta([&] { picker->btnGravarClick(picker->btnGravar); }), QString());
    // What remains is the planted row, which has no commitment, object, asset, quantity or
    // expense.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("7009:::1.00::<-")});
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL")).toInt(), 1);
}

TEST_F(ItemDespesa, TheSelectionButtonsActOnTheRowsTheGridShows)
{
    auto *v = picker->grdClientesDBBandedTableView1;
    const int chave = picker->Q_ViagemDespesa->FieldByName(QStringLiteral("ID_CTE_VIAGEM_DESPESA"))->Index();
    // The filter hides expense 900 from the view alone; the dataset underneath keeps both rows.
    // The key's column index is captured by value, so the lambda depends on no local variable.
    v->ViewFilter = [chave](TDataSet *ds, int row) { return ds->rowValue(row, chave).toInt() == 901; };
    v->RefreshFilter();
    // Reads by row number instead of moving the cursor, and so also sees rows that the view hides.
    auto selecionadas = [&] {
        QStringList l;
        TQuery *q = picker->Q_ViagemDespesa;
        for (int r = 0; r < q->rowCount(); ++r)
            if (q->rowValue(r, q->FieldByName(QStringLiteral("SELECIONADO"))->Index()).toInt() == 1)
                l << q->rowValue(r, chave).toString();
        return l;
    };
    picker->btnMarcarTodosImportarClick(nullptr);
    EXPECT_EQ(selecionadas(), QStringList{QStringLiteral("901")});
    v->ViewFilter = nullptr;
    v->RefreshFilter();
    // With both rows shown again the inversion clears 901 and marks 900, which leaves a total of
    // 30.00.
    picker->btnInverterTodosImportarClick(nullptr);
    EXPECT_EQ(selecionadas(), QStringList{QStringLiteral("900")});
    EXPECT_EQ(picker->lblTotal->text(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(30.0, 'f', 2));
    picker->btnDesmarcarTodosImportarClick(nullptr);
    EXPECT_TRUE(selecionadas().isEmpty());
}

TEST_F(ItemDespesa, TheQuickSearchBuildsItsPredicateByOperatorWithQuotesDoubled)
{
    struct Caso {
        const char *operador, *valor, *predicado;
    };
    const Caso casos[] = {
        {"Contendo", "AB", "LIKE '%AB%' "}, {"Iniciado", "AB", "LIKE 'AB%' "}, {"Finalizado", "AB", "LIKE '%AB' "},
        {"=", "AB", "= 'AB' "},             {"<>", "O'B", "<> 'O''B' "},        {"Contendo", "O'B", "LIKE '%O''B%' "},
    };
    // The predicate is built without a form. The trailing space belongs to the expected text.
    for (const Caso &c : casos)
        EXPECT_EQ(TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Predicado(QString::fromLatin1(c.operador), QString::fromLatin1(c.valor)),
                  QString::fromLatin1(c.predicado))
            << c.operador;
    // A quote in a text search reaches the list as part of the value.
    picker->ComboCampo->SetItemIndex(picker->ComboCampo->Items().indexOf(QStringLiteral("Descrição Veiculo")));
    // Both free expenses carry asset 41, "Caminhão O'Brien", so both are found, and the lower-case
    // text shows that case is ignored.
    picker->edPesquisa->setText(QStringLiteral("o'brien"));
    picker->btnLocalizarClick(nullptr);
    EXPECT_EQ(listadas(), (QStringList{QStringLiteral("900"), QStringLiteral("901")}));
    picker->edPesquisa->setText(QStringLiteral("nada"));
    picker->btnLocalizarClick(nullptr);
    EXPECT_TRUE(listadas().isEmpty());
    // A number column refuses a text that is not a number, the cursor given back.
    picker->ComboCampo->SetItemIndex(picker->ComboCampo->Items().indexOf(QStringLiteral("Viagem")));
    picker->edPesquisa->setText(QStringLiteral("abc"));
    // tenta gives the text of what was thrown, or an empty string when nothing was; here the
    // refusal shows its message and then aborts.
    EXPECT_EQ(tenta([&] { picker->btnLocalizarClick(nullptr); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor Inválido!"));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    // Blank: the whole list again.
    picker->edPesquisa->setText(QStringLiteral("  "));
    picker->btnLocalizarClick(nullptr);
    EXPECT_EQ(listadas(), (QStringList{QStringLiteral("900"), QStringLiteral("901")}));
}

}  // namespace
