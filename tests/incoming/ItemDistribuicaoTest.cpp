// The cost distribution of an incoming item: its lines belong to the item (two items of one
// material and warehouse keep their own), the totals and the balance rule, the account, fuel and
// service-order rules, the freeing of a trip expense, the rateio table spread with the last line
// taking the rounding, the direct-application switch and its delete as one unit of work, and the
// line editor's account-driven cost object. The same cases run on the embedded server and on
// PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

namespace {

// Tests the item editor and its line editor on note 700, whose items 7001 and 7002 differ in
// little but their key. The usual path is to store lines with linha or change rows with host, call
// abreNota when the note or its items changed, call noItem to load one item's lines, act on the
// editor, and compare linhas with what is expected. Lines posted by gravaLinha stay in the query's
// cache and are dropped again, so that cases do not affect one another. Substituta swaps the body
// of a registered database routine for as long as the object lives, which lets a test inject a
// failure.
struct Substituta {
    Substituta(const char *nome, oracle::Routine corpo) : m_nome(QString::fromLatin1(nome))
    {
        // The body is saved before the name is registered again, as the original could not be put
        // back otherwise. The name must already be registered, because the result of the lookup is
        // used unchecked.
        m_original = oracle::findRoutine(m_nome)->body;
        oracle::registerProcedure(m_nome, std::move(corpo));
    }
    // Puts the original body back on leaving the scope, also when a failed assertion ends the test
    // early.
    ~Substituta() { oracle::registerProcedure(m_nome, m_original); }
    QString m_nome;
    oracle::Routine m_original;
};

class ItemDistribuicao : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // Accounts and commitments are tied by number: CONTA '311' goes with commitment 311, and
        // so on. The note's goods are 200, two items of 100 each, which is the base of the
        // discount shares below. Material 9002 is of type 'P' and serves the test in which a
        // product is refused.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES (901, 9001, 'Sal grosso', 'KG', 'M')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES (902, 9002, 'Linguiça', 'KG', 'P')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 200, 200, 0, 2)",
                 // Two items of the same material and warehouse, 100.00 each.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR_TOTAL, VALOR_MERCADORIA, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_DESCONTO_ITEM) "
                 "VALUES (7001, 700, 9001, 1, 100, 100, 10, 10, 10, 0)",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR_TOTAL, VALOR_MERCADORIA, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_DESCONTO_ITEM) "
                 "VALUES (7002, 700, 9001, 1, 100, 100, 10, 10, 10, 0)",
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (311, 'Manutenção', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (312, 'Limpeza', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (313, 'Fretes', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (501, 'Abate', 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (502, 'Desossa', 1)",
                 // Unified-chart accounts of company 1: 311 with cost centre and two objects, 312
                 // with exactly one, 313 without cost centre; 314 is a parent account.
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (81, '311', 'Manutenção', 1, 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (82, '312', 'Limpeza', 1, 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (83, '313', 'Fretes', 1, 0)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (81, 501)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (81, 502)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (82, 502)",
             })
            host(QString::fromUtf8(sql));
        editor = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>();
        // The global pointer is made to name this editor, so that code reaching the editor through
        // the global works on the same object as the tests. The former one is deleted first, as it
        // would leak.
        delete F_Nota_Entrada_Detalhe_Item_Novo;
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        // The editor works on the detail form's item dataset, so an edit begun through itens() is
        // what the editor sees.
        editor->LigaItem(detalhe->DS_Item_Entrada);
        abreNota();
        // Comes after abreNota, because the item is located in the dataset which that call opens.
        noItem(7001);
    }
    void TearDown() override
    {
        // The global is cleared before the editor is deleted, so it does not dangle while the base
        // fixture tears down.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    // Reads the note and its items again, which makes rows changed through host visible. It does
    // not load distribution lines, so noItem has to follow where a test needs them.
    void abreNota()
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        // The query is closed before its parameter is set, so that Open runs it again with the new
        // value.
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
    }
    // Moves to the item first and then loads its lines, since the load goes by the current item.
    // Lines stored with linha after this call do not show until it is called again.
    void noItem(int chave)
    {
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), chave));
        editor->abreLinhasDistribuicao();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TQuery *linhasItem() { return editor->Q_Objeto_Custo_Empenho; }
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *linhaEditor() { return editor->objetoCusto(); }
    // A stored line of an item; no commitment when `empenho` is 0.
    void linha(int id, int item, double valor, int empenho = 311, const QVariant &objeto = QVariant())
    {
        // Note, material and warehouse are the same for every line stored here, so the item key is
        // all that tells the lines of 7001 from those of 7002.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                            "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (:I, :IT, 700, 9001, 1, :E, :O, :V)"),
             {{"I", id}, {"IT", item}, {"E", empenho == 0 ? QVariant() : QVariant(empenho)}, {"O", objeto}, {"V", valor}});
    }
    // The stored lines as "id:item:commitment:object:value", in key order.
    QStringList linhas()
    {
        QStringList l;
        // Ordering by key makes the list comparable as a whole. Nulls become empty parts, so a
        // line without a cost object reads "3:7002:311::40.00".
        auto q = NovaConsulta(QStringLiteral("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR "
                                             "FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA"));
        q->Open();
        for (; !q->Eof(); q->Next())
            l << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(q->Fields(0)->AsString(), q->Fields(1)->AsString(), q->Fields(2)->AsString(), q->Fields(3)->AsString(),
                          QString::number(q->Fields(4)->AsFloat(), 'f', 2));
        return l;
    }
    // A new line of the current item with a value, checked as it is stored.
    QString gravaLinha(double valor, const QVariant &empenho = 311, const QVariant &objeto = QVariant())
    {
        TQuery *q = linhasItem();
        q->Insert();
        q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(empenho);
        q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
        q->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
        // The rules run when the line is posted; the result is empty if it was accepted and
        // "Abort" if a rule refused it.
        const QString r = tenta([&] { q->Post(); });
        // A refused post leaves the query in insert state, which has to be cancelled before the
        // next line can start.
        if (q->State() != TDataSetState::dsBrowse)
            q->Cancel();
        // An accepted line is waiting in the cache. Dropping it keeps it out of the table and out
        // of the balance for the next case.
        q->CancelUpdates();
        return r;
    }
    // Handlers queued here answer modal forms in the order in which they open; pending() tells how
    // many have not been used.
    ScopedModal modal;
    // Owned by the fixture and also reachable through the global pointer set in SetUp.
    TF_Nota_Entrada_Detalhe_Item_Novo *editor = nullptr;
};

// Both items share material and warehouse, so a query that went by those instead of the item key
// would mix up their lines and give wrong sums here.
TEST_F(ItemDistribuicao, EachItemListsCountsAndDeletesOnlyItsOwnLines)
{
    linha(1, 7001, 30);
    linha(2, 7001, 20);
    linha(3, 7002, 40);
    linha(4, 7001, 5, 0);  // no commitment: counted, not listed
    noItem(7001);
    EXPECT_EQ(linhasItem()->RecordCount(), 2);
    editor->reabreTotalCustoItem();
    TQuery *t = editor->Q_Total_Custo;
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat(), 30.0 + 20.0 + 5.0);
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat(), 100.0 - 55.0);
    // The close's check of the item sums its own lines only.
    detalhe->Verifica_RateioItem();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O total do rateio custo ( 55,00 ) não confere com o \nvalor da nota ( 100,00 ) !"));
    noItem(7002);
    EXPECT_EQ(linhasItem()->RecordCount(), 1);
    detalhe->Verifica_RateioItem();
    // Item 7002 has 40.00 of its own; lines picked by material and warehouse would have added up
    // to 95.00.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O total do rateio custo ( 40,00 ) não confere com o \nvalor da nota ( 100,00 ) !"));
    // Unticking direct application on 7001 removes its lines, the other item's stay.
    noItem(7001);
    editor->excluiLinhasDistribuicao();
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("3:7002:311::40.00")});
    EXPECT_TRUE(linhasItem()->IsEmpty());
}

// The amount left to distribute is worked out for the same item twice, once without a discount of
// its own and once with one, to show when the note's discount enters.
TEST_F(ItemDistribuicao, TheTotalsLeaveTheNoteDiscountsShareUnlessTheItemsCarryDiscounts)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET DESCONTOS = 10 WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_FRETE = 5 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    linha(1, 7001, 20);
    // The discount and the freight were changed behind the open datasets, so these are read again.
    abreNota();
    struct Caso {
        double descontoItem;
        double aDistribuir;
    };
    const double base = 200.0;  // the note's goods
    // The item holds 100 of the 200 in goods, or 50 percent, so its share of the note's discount
    // of 10 is 5.00. Without an item discount 100 + 5 - 5 - 20 leaves 80.00; with one the share
    // drops out and 100 + 5 - 20 leaves 85.00.
    const double descontoNota = std::round(10.0 * (100.0 * 100.0 / base) / 100.0 * 100) / 100;
    const Caso casos[] = {
        {0, std::round((100.0 + 5.0 - descontoNota) * 100) / 100 - 20.0},  // the note's discount shared by value
        {2, std::round((100.0 + 5.0) * 100) / 100 - 20.0},                 // an item discount: no share
    };
    for (const Caso &c : casos) {
        noItem(7001);
        // The discount is set on the item but not posted, so the total has to be taken from the
        // item as it is being edited.
        itens()->Edit();
        itens()->FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->SetAsFloat(c.descontoItem);
        editor->reabreTotalCustoItem();
        EXPECT_NEAR(editor->Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat(), c.aDistribuir, 0.001) << c.descontoItem;
        // Drops the pending discount so that the next case starts from the stored item.
        itens()->Cancel();
    }
}

// Item 7001 has 30 of its 100 distributed, so 70.00 fits and 70.01 does not. A freight of 5 moves
// the limit to 75.00. Each limit is tried at the last value accepted and one cent above it.
TEST_F(ItemDistribuicao, ALineAboveTheItemsBalanceAsItStandsIsRefusedAtTheCent)
{
    linha(1, 7001, 30);
    linha(2, 7002, 50);  // the other item's line does not count
    noItem(7001);
    // The item stays in edit through all the cases: the freight is not stored, and the balance
    // must count it all the same.
    itens()->Edit();
    const QString acima = QStringLiteral("Valor maior que saldo a ser Distribuído!!!");
    struct Caso {
        double frete, valor;
        bool aceita;
    };
    // The balance: goods + expenses + IPI + freight, less the item's other lines, + ICMS ST.
    const Caso casos[] = {{0, 70.00, true}, {0, 70.01, false}, {5, 75.00, true}, {5, 75.01, false}};
    for (const Caso &c : casos) {
        itens()->FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(c.frete);
        // Emptied for each case, since an accepted line is known by the absence of a message.
        dialogs->shown.clear();
        const QString r = gravaLinha(c.valor);
        EXPECT_EQ(r, c.aceita ? QString() : QStringLiteral("Abort")) << c.valor;
        EXPECT_EQ(dialogs->lastText(), c.aceita ? QString() : acima) << c.valor;
    }
    itens()->Cancel();
}

TEST_F(ItemDistribuicao, FuelAndServiceOrderRulesApplyToTheGroupsShownAndSkipAClosedNote)
{
    noItem(7001);
    auto *ed = linhaEditor();
    // The flags stand for the groups of fields shown and are set directly. With the fleet group
    // on, quantity and odometer reading are required, and gravaLinha fills in neither.
    ed->mostraFrotas = true;
    EXPECT_EQ(gravaLinha(10), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Material pertence a um Grupo da Família combustível. ") + QChar(13)
                                       + QStringLiteral("Os campos Quantidade e KM Atual são obrigatórios!"));
    // The fleet rule is switched off before the next one is tried, so that the refusal can come
    // from the service order alone.
    ed->mostraFrotas = false;
    ed->mostraManutencao = true;
    EXPECT_EQ(gravaLinha(10), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!"));
    // A closed note skips the service-order rules.
    if (nota()->State() != TDataSetState::dsEdit)
        nota()->Edit();
    // The status is changed in the pending edit of the note and not posted; the rule reads it from
    // there.
    f("SITUACAO")->SetAsString(QStringLiteral("F"));
    dialogs->shown.clear();
    // The maintenance group is still on and the order still missing, so it is the closed status
    // that lets this line pass.
    EXPECT_EQ(gravaLinha(10), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    // Cancelling takes the status back to what is stored.
    nota()->Cancel();
    ed->mostraManutencao = false;
}

TEST_F(ItemDistribuicao, UnderTheUnifiedChartTheAccountDecidesTheCostObject)
{
    noItem(7001);
    auto *ed = linhaEditor();
    // Switches the editor to the unified chart, where a commitment is checked against the
    // company's account of the same number.
    ed->plano_contas_unificado = 1;
    struct Caso {
        int conta;
        QVariant objeto;
        QString resultado, mensagem, objetoGravado;
    };
    const QString naoPermitido = QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    const Caso casos[] = {
        {311, 501, QString(), QString(), QStringLiteral("501")},          // one of the account's objects
        {311, QVariant(), QStringLiteral("Abort"), naoPermitido, {}},     // the account lists objects: one is needed
        {312, QVariant(), QString(), QString(), QStringLiteral("502")},   // its only object is filled in
        {313, 501, QString(), QString(), QString()},                      // without cost centre the typed object is cleared
    };
    for (const Caso &c : casos) {
        dialogs->shown.clear();
        TQuery *q = linhasItem();
        q->Insert();
        q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(c.conta);
        q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(c.objeto);
        q->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(10);
        // The account's rule runs in the post and may change the line, so the cost object is
        // compared after it.
        EXPECT_EQ(tenta([&] { q->Post(); }), c.resultado) << c.conta;
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.conta;
        // A refused line has no outcome to compare; its case gives just the message.
        if (c.resultado.isEmpty()) {
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString(), c.objetoGravado) << c.conta;
        }
        if (q->State() != TDataSetState::dsBrowse)
            q->Cancel();
        q->CancelUpdates();
    }
    // A commitment whose account is a parent (or of no account of the company) is invalid.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_PAI) "
                        "VALUES (84, '3131', 'Filha', 1, 0, 83)"));
    // Account 313 passed in the cases above. With 3131 entered below it, it has become a parent,
    // and the same commitment is refused.
    dialogs->shown.clear();
    EXPECT_EQ(gravaLinha(10, 313), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                                                  "configurá-la no cadastro de Plano de Contas! "));
    ed->plano_contas_unificado = 0;
}

// Calls the account check directly on a line being entered and looks at both the controls and the
// field, because the lock and the value have to change together.
TEST_F(ItemDistribuicao, TheLineEditorLocksTheCostObjectAsTheAccountSays)
{
    noItem(7001);
    auto *ed = linhaEditor();
    // Binds the line editor to the item's lines and totals; its controls then act on the line
    // inserted below.
    ed->Liga(editor->DS_Objeto_Custo_Empenho, editor->DS_Total_Custo);
    TQuery *q = linhasItem();
    q->Insert();
    // Starts with a typed object, so that both the replacement by 502 and the clearing can be
    // seen.
    q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsInteger(501);
    struct Caso {
        int conta;
        bool livre;
        QString objeto;
    };
    // The order matters, as all cases work on one line: 312 puts in its single object 502 and
    // locks the field, 313 clears it and keeps the lock, and 311, with two objects to choose from,
    // unlocks a field that is still empty.
    const Caso casos[] = {{312, false, QStringLiteral("502")}, {313, false, QString()}, {311, true, QString()}};
    for (const Caso &c : casos) {
        ed->verifica_conta_contabil(c.conta);
        EXPECT_EQ(ed->b_objeto_custo->isEnabled(), c.livre) << c.conta;
        EXPECT_EQ(ed->DBEdit1->ReadOnly(), !c.livre) << c.conta;
        EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString(), c.objeto) << c.conta;
    }
    q->Cancel();
}

TEST_F(ItemDistribuicao, DeletingATripExpenseLineFreesItsExpenseOnly)
{
    linha(1, 7001, 30);
    linha(2, 7001, 20);
    linha(3, 7002, 10);
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (60, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, VALOR, ID_OBJETO_CUSTO_ITEM_ENTRADA) "
                        "VALUES (900, 60, 10, 30, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, VALOR, ID_OBJETO_CUSTO_ITEM_ENTRADA) "
                        "VALUES (901, 60, 10, 10, 3)"));
    // Counts the links over all expenses, so one wrongly cleared on the other item would show.
    auto links = [&] {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL")).toInt();
    };
    noItem(7001);
    // The test calls the handler outside the normal editing flow, so it enables the button itself.
    editor->b_exc_obj_custo_empenho->setEnabled(true);
    ASSERT_TRUE(linhasItem()->Locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), 2));
    // The answer to the delete's question is queued before the click, because the question comes
    // up inside it.
    dialogs->expect(IDYES);
    editor->b_exc_obj_custo_empenhoClick(editor->b_exc_obj_custo_empenho);
    EXPECT_EQ(links(), 2);  // a plain line frees nothing
    ASSERT_TRUE(linhasItem()->Locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), 1));
    dialogs->expect(IDYES);
    editor->b_exc_obj_custo_empenhoClick(editor->b_exc_obj_custo_empenho);
    // The expense itself remains with an empty link and can be picked again.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM NOVRA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 900")), QVariant());
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("3:7002:311::10.00")});
}

// The item is worth 10 plus 0.50 of accessory expenses, so 10.50 is spread over three commitments.
// Its earlier line of 4.00 is replaced rather than kept: three new lines and the other item's one
// make four.
TEST_F(ItemDistribuicao, ARateioTableSpreadsTheItemAndTheLastLineTakesTheRounding)
{
    host(QStringLiteral("INSERT INTO NOVRA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'Terços')"));
    const double pesos[] = {33.3333, 33.3333, 33.3334};
    const int empenhos[] = {311, 312, 313};
    for (int k = 0; k < 3; ++k)
        host(QStringLiteral("INSERT INTO NOVRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, PERCENTUAL) VALUES (:I, 5, :E, :P)"),
             {{"I", k + 1}, {"E", empenhos[k]}, {"P", pesos[k]}});
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 10, DESPESAS_ACESSORIAS = 0.5 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    linha(1, 7001, 4);
    linha(2, 7002, 10);
    noItem(7001);
    // 10.50 by the thirds: 3.50, 3.50 and the rest.
    const double valor = 10.5, total = 100.0;
    // 10.5 * 33.3333 / 100 is 3.4999965, which rounds to 3.50. The first two lines take 7.00 and
    // the last one takes the remaining 3.50.
    const double um = std::round(valor * pesos[0] / total * 100) / 100, dois = std::round(valor * pesos[1] / total * 100) / 100;
    editor->aplicaTabelaRateio(5);
    QStringList l = linhas();
    // Has to stop the test on failure, since the entries are read by index from here on.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("2:7002:311::10.00"));  // the other item's line stays
    // The value is the fifth part of the text, which is section 4 when counting from 0.
    auto valorDe = [](const QString &s) { return s.section(QLatin1Char(':'), 4).toDouble(); };
    EXPECT_DOUBLE_EQ(valorDe(l[1]), um);
    EXPECT_DOUBLE_EQ(valorDe(l[2]), dois);
    // Compared with a tolerance, as the remainder comes from subtracting binary fractions.
    EXPECT_NEAR(valorDe(l[3]), valor - um - dois, 0.001);
    EXPECT_EQ(linhasItem()->RecordCount(), 3);
}

// Both operations run inside a transaction that the caller has already opened and written in. When
// they fail, their own work has to be undone without committing or rolling back the caller's.
TEST_F(ItemDistribuicao, AFailingTableOrDeleteLeavesTheLinesAndTheCallersPendingChangeUncommitted)
{
    host(QStringLiteral("INSERT INTO NOVRA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'Tudo')"));
    host(QStringLiteral("INSERT INTO NOVRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, PERCENTUAL) VALUES (1, 5, 312, 100)"));
    linha(1, 7001, 30);
    linha(2, 7002, 10);
    noItem(7001);
    const QStringList antes = linhas();
    TDatabase *db = linhasItem()->database();
    // Reads the series that the caller changed: 'P' while that change is pending, '1' as stored
    // before it.
    auto pendente = [&] {
        return hostScalar(QStringLiteral("SELECT SERIE FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 700")).toString();
    };
    struct Caso {
        const char *rotina;
        std::function<void()> acao;
    };
    // The delete has no routine to replace and is marked by a null name. It has to stay last,
    // since it leaves the listing's SQL pointing at a table that does not exist.
    const Caso casos[] = {
        {"NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA", [&] { editor->aplicaTabelaRateio(5); }},
        {nullptr, [&] { editor->excluiLinhasDistribuicao(); }},
    };
    for (const Caso &c : casos) {
        db->StartTransaction();
        // The caller's own change, made before the operation, is what must outlive the failure.
        auto u = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SERIE = 'P' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
        u->ExecSQL();
        {
            // Stays empty in the delete case. The block around it ends before the checks, so the
            // original routine is back in place by then.
            std::unique_ptr<Substituta> falha;
            if (c.rotina) {
                const oracle::Routine original = oracle::findRoutine(QString::fromLatin1(c.rotina))->body;
                // The original runs in full before the error is raised, so its rows have been
                // written when the failure strikes. An error raised at the start would leave
                // nothing to undo.
                falha = std::make_unique<Substituta>(c.rotina, [original](oracle::Session &s, oracle::Args &a) -> QVariant {
                    original(s, a);
                    oracle::raiseApplicationError(20099, QStringLiteral("falha injetada"));
                });
            } else {
                // The delete runs, then the listing's reopening fails.
                linhasItem()->SQL.SetText(QStringLiteral("SELECT * FROM NOVRA_MAT.TABELA_QUE_NAO_EXISTE WHERE 1 = :SEQUENCIAL_ITEM_ENTRADA"));
            }
            EXPECT_NE(tenta(c.acao), QString());
        }
        // The same lines as before, so neither the spread rows nor the delete remain.
        EXPECT_EQ(linhas(), antes);
        // The transaction must still be open and the change in it unharmed; a full rollback on
        // failure would have lost both.
        EXPECT_TRUE(db->InTransaction());
        EXPECT_EQ(pendente(), QStringLiteral("P"));
        // Rolling back restores '1', which shows that the failed operation did not commit the
        // caller's change on the way.
        db->Rollback();
        EXPECT_EQ(pendente(), QStringLiteral("1"));
    }
}

// Item 7002 is moved to material 9002, whose type is 'P'. The check then returns false, shows the
// message and takes the tick back in the item itself.
TEST_F(ItemDistribuicao, AProductRefusesDirectApplication)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 9002 WHERE SEQUENCIAL_ITEM_ENTRADA = 7002"));
    // The items are read again, as the open dataset still holds material 9001.
    abreNota();
    noItem(7002);
    itens()->Edit();
    itens()->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->SetAsInteger(1);
    EXPECT_FALSE(editor->VerificaAplicacaoDireta());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e Aplicação "
                                                  "Direta somente é permitido para Material e Serviço. Por favor verifique."));
    EXPECT_EQ(itens()->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger(), 0);
    itens()->Cancel();
}

// Calls the field-exit handlers by hand on one line being inserted. The line is not posted, so the
// fields carry over from one step to the next and the order of the steps matters.
TEST_F(ItemDistribuicao, TheLineEditorsOrderAndCommitmentLookupsRefuseWhatTheyDoNotFind)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO) VALUES (71, 'Troca de rolamento')"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (41, 4100, 'Caminhão')"));
    // The fleet order names a piece of equipment, and the equipment names the asset: order 81
    // leads to equipment 5, and that to asset 41 with code 4100.
    host(QStringLiteral("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, ID_BEM) VALUES (5, 'Caminhão', 41)"));
    host(QStringLiteral("INSERT INTO NOVRA_FRO.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, CODIGO_EQUIPAMENTO, DATA_ABERTURA) "
                        "VALUES (81, 5, TO_DATE('02/03/2026', 'DD/MM/YYYY'))"));
    noItem(7001);
    auto *ed = linhaEditor();
    ed->Liga(editor->DS_Objeto_Custo_Empenho, editor->DS_Total_Custo);
    TQuery *q = linhasItem();
    // The handlers read and write the line through this pointer, so it is set before they are
    // called.
    ed->MainTable = q;
    q->Insert();
    // Hides the fixture's f, which gives fields of the note; in this test f means a field of the
    // line.
    auto f = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
    // A maintenance order found gives its description; an unknown one is emptied silently.
    f("NUM_OS_MANUTENCAO_INDUSTRIAL")->SetAsInteger(71);
    ed->DBEditNROSExit(nullptr);
    EXPECT_EQ(f("DESC_ORDEM_SERVICO")->AsString(), QStringLiteral("Troca de rolamento"));
    f("NUM_OS_MANUTENCAO_INDUSTRIAL")->SetAsInteger(72);
    ed->DBEditNROSExit(nullptr);
    EXPECT_TRUE(f("NUM_OS_MANUTENCAO_INDUSTRIAL")->IsNull());
    EXPECT_TRUE(dialogs->shown.empty());
    // The fleet order needs the asset, and must be an open order of that asset.
    const QString semBem = QStringLiteral("É Necessário Infromar o Bem!");
    // With no asset on the line the search button shows the message and returns, while leaving the
    // field below also aborts.
    ed->b_OrdemServicoFrotasClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), semBem);
    f("NUM_OS_FROTAS")->SetAsInteger(81);
    EXPECT_EQ(tenta([&] { ed->DBEdit6Exit(nullptr); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), semBem);
    // With the asset filled in, the same order 81 is accepted, and its opening date becomes the
    // description.
    f("CODIGO_BEM")->SetAsInteger(4100);
    EXPECT_EQ(tenta([&] { ed->DBEdit6Exit(nullptr); }), QString());
    EXPECT_EQ(f("DESC_ORDEM_SERVICO")->AsString(), QStringLiteral("02/03/2026"));
    f("NUM_OS_FROTAS")->SetAsInteger(82);
    EXPECT_EQ(tenta([&] { ed->DBEdit6Exit(nullptr); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique."));
    // An unknown order is refused aloud here, unlike the maintenance order above, but its number
    // is emptied in the same way.
    EXPECT_TRUE(f("NUM_OS_FROTAS")->IsNull());
    // Each mode's commitment not found, with its own message.
    struct Caso {
        bool aplicacaoDireta;
        int unificado;
        const char *mensagem;
    };
    // The mode is chosen by the direct-application box and the unified-chart flag. The last case
    // leaves both off, so the lookup that succeeds further down runs in the plain mode.
    const Caso casos[] = {
        {true, 0, "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste material! Verifique o "
                  "cadastro de Conta Contábil!"},
        {false, 1, "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o módulo financeiro! "
                   "Verifique o cadastro de Conta Contábil!"},
        {false, 0, "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um empenho "
                   "financeiro! Verifique no cadastro de empenho!"},
    };
    // No commitment 999 exists, so the lookup fails in all three modes and just the message
    // differs.
    f("CODIGO_EMPENHO")->SetAsInteger(999);
    for (const Caso &c : casos) {
        editor->cbTipoAplicacao->SetChecked(c.aplicacaoDireta);
        ed->plano_contas_unificado = c.unificado;
        EXPECT_EQ(tenta([&] { ed->DBEdit2Exit(nullptr); }), QStringLiteral("Abort")) << c.unificado;
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.unificado;
    }
    // The commitment the user reaches through a cost object of the company is found.
    host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME) SELECT 1, 'Clerk', USER FROM DUAL"));
    // The chain that grants access: the connected user is employee 1, the employee has cost object
    // 501, and commitment 311 is tied to that object in company 1.
    host(QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (501, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (311, 1, 501)"));
    f("CODIGO_EMPENHO")->SetAsInteger(311);
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { ed->DBEdit2Exit(nullptr); }), QString());
    EXPECT_EQ(f("DESCRICAO_EMPENHO")->AsString(), QStringLiteral("Manutenção"));
    q->Cancel();
    // Detaches the line editor from the query once the test's line has been cancelled.
    ed->MainTable = nullptr;
}

// Opens the item editor through the detail form's own button, so that the add button is tried with
// the item really in edit. The work is done in the queued handlers, which run while that button's
// click is still under way.
TEST_F(ItemDistribuicao, AddOnAnItemWithNothingLeftRefusesAndOnAZeroItemOpensALineOfZero)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)"));
    // The line takes the item's whole 100, so the balance is 0 for an item that has a value.
    linha(1, 7001, 100);
    abreNota();
    detalhe->Estoque = 1;
    detalhe->b_modifica_item->setEnabled(true);
    const QString semSaldo = QStringLiteral("Não há mais Saldo a ser Distribuído!!!");
    // Searches all the messages shown, because the question asked on closing the item would hide
    // the notice if just the last one were read.
    auto temAviso = [&] {
        for (const auto &r : dialogs->shown)
            if (r.text == semSaldo)
                return true;
        return false;
    };
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    // Must be queued before the click further down, since that click does not return until the
    // modal form has closed.
    modal->expect([&](TForm *) {
        editor->b_add_obj_custo_empenho->setEnabled(true);
        editor->b_add_obj_custo_empenhoClick(nullptr);
        dialogs->expect(IDNO);  // the item's close asks about its pending edit
        return mrCancel;
    });
    detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    EXPECT_TRUE(temAviso());
    // Shows that the handler really ran; a form that did not open would leave it waiting.
    EXPECT_EQ(modal->pending(), 0);
    // An item of value 0 with nothing distributed opens the line editor on a line of 0.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 0, VALOR_MERCADORIA = 0, VALOR_UNITARIO_ITEM = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 7002"));
    abreNota();
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7002));
    dialogs->shown.clear();
    // Filled in by the second handler, as the line is gone by the time the click returns.
    QVariant proposto;
    // Two handlers are queued: this one answers the item editor, and its click on the add button
    // opens the line editor, which takes the next one while this one is still running.
    modal->expect([&](TForm *) {
        editor->b_add_obj_custo_empenho->setEnabled(true);
        editor->b_add_obj_custo_empenhoClick(nullptr);
        dialogs->expect(IDNO);
        return mrCancel;
    });
    modal->expect([&](TForm *f) {
        proposto = linhasItem()->FieldByName(QStringLiteral("VALOR"))->Value();
        EXPECT_EQ(f->objectName(), QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"));
        // The proposed line is dropped before the form closes, so nothing is left in insert state.
        linhasItem()->Cancel();
        return mrCancel;
    });
    detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    EXPECT_FALSE(temAviso());
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_DOUBLE_EQ(proposto.toDouble(), 0.0);
    // A null would also convert to 0.0, so this check is what proves that the line was given a
    // value.
    EXPECT_FALSE(proposto.isNull());
}

TEST_F(ItemDistribuicao, TheAssetRowFollowsTheCategoryAndAHiddenRowKeepsTheAsset)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (41, 4100, 'Caminhão')"));
    noItem(7001);
    auto *ed = linhaEditor();
    TQuery *q = linhasItem();
    ed->MainTable = q;
    // Category 1 is the category of note 700, and its setting is stored afresh before each showing
    // of the form.
    for (int informa : {0, 1}) {
        host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = :I WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"), {{"I", informa}});
        q->Insert();
        ed->FormShow();
        EXPECT_EQ(ed->mostraBem, informa == 1);
        // The form itself is not on screen, so isVisible() would be false in both cases;
        // isHidden() tells whether the control was hidden explicitly.
        EXPECT_EQ(ed->DBEdit4->isHidden(), informa != 1);
        EXPECT_EQ(ed->Label6->isHidden(), informa != 1);
        q->Cancel();
    }
    // Without the row the line keeps the asset it has; with it an empty code is refused.
    const QString semBem = QStringLiteral("É obrigatório a escolha um patrimônio.!");
    struct Caso {
        bool linhaBem;
        QString resultado;
        QString idBem;
    };
    // The line is given the asset's id but no code. With the row hidden the id 41 stays. With it
    // shown the empty code decides: the post is refused and the id is cleared too.
    const Caso casos[] = {{false, QString(), QStringLiteral("41")}, {true, QStringLiteral("Abort"), QString()}};
    for (const Caso &c : casos) {
        ed->mostraBem = c.linhaBem;
        dialogs->shown.clear();
        q->Insert();
        q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(311);
        q->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(10);
        // Sets the internal id, not the code 4100 that a user would type.
        q->FieldByName(QStringLiteral("ID_BEM"))->SetAsInteger(41);
        EXPECT_EQ(tenta([&] { q->Post(); }), c.resultado) << c.linhaBem;
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID_BEM"))->AsString(), c.idBem) << c.linhaBem;
        EXPECT_EQ(dialogs->lastText(), c.linhaBem ? semBem : QString());
        if (q->State() != TDataSetState::dsBrowse)
            q->Cancel();
        q->CancelUpdates();
    }
    ed->mostraBem = false;
    ed->MainTable = nullptr;
}

TEST_F(ItemDistribuicao, AWrittenOffAssetIsRefusedByItselfOrThroughTheFirstAssetOfTheCostObject)
{
    // One write-off date serves all the assets that are out of use; the others have none.
    const QVariant baixa = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (41, 4100, 'Caminhão')"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, DATA_BAIXA) VALUES (42, 4200, 'Trator vendido', :D)"), {{"D", baixa}});
    // Cost object 77: its first asset written off; 78: the first in use, a later one written off.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_OBJETO_CUSTO, DATA_BAIXA) VALUES (43, 4300, 'Câmara', 77, :D)"),
         {{"D", baixa}});
    host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (44, 4400, 'Caldeira', 78)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_OBJETO_CUSTO, DATA_BAIXA) VALUES (45, 4500, 'Bomba', 78, :D)"),
         {{"D", baixa}});
    noItem(7001);
    auto *ed = linhaEditor();
    TQuery *q = linhasItem();
    ed->MainTable = q;
    // With the asset row shown, the code on the line is what identifies the asset.
    ed->mostraBem = true;
    const QString bemBaixado = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.");
    const QString objetoBaixado =
        QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. Por favor verifique.");
    // Code 4200 is refused for its own write-off. Object 77 is refused through asset 43 although
    // the typed 4100 is in use. Object 78 passes, because asset 44 comes first and is in use, and
    // the written-off 45 after it does not count.
    const struct {
        int codigoBem;
        QVariant objeto;
        QString mensagem;  // empty: the line is stored
    } casos[] = {
        {4100, QVariant(), QString()},
        {4200, QVariant(), bemBaixado},
        {4100, 77, objetoBaixado},
        {4100, 78, QString()},
    };
    for (const auto &c : casos) {
        // Gives each case a number of its own in the failure output: asset 4100 with object 77 is
        // 410077, and without an object it is 410000.
        SCOPED_TRACE(c.codigoBem * 100 + c.objeto.toInt());
        dialogs->shown.clear();
        q->Insert();
        q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(311);
        q->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(10);
        q->FieldByName(QStringLiteral("CODIGO_BEM"))->SetAsInteger(c.codigoBem);
        q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(c.objeto);
        EXPECT_EQ(tenta([&] { q->Post(); }), c.mensagem.isEmpty() ? QString() : QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        if (q->State() != TDataSetState::dsBrowse)
            q->Cancel();
        q->CancelUpdates();
    }
    ed->mostraBem = false;
    ed->MainTable = nullptr;
}

// The accounts accepted depend on what the note refers to. The same three commitments are tried
// under two kinds of reference, and in each just one of them passes.
TEST_F(ItemDistribuicao, TheAccountTestFollowsTheNotesReferences)
{
    const QString invalida = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                                            "configurá-la no cadastro de Plano de Contas! ");
    auto *ed = linhaEditor();
    ed->plano_contas_unificado = 1;
    struct Caso {
        int conta;
        bool aceita;
    };
    // Tries a list of commitments on item 7001 and puts the label into the failure output, so that
    // the two rounds can be told apart.
    auto confere = [&](const char *rotulo, std::initializer_list<Caso> casos) {
        noItem(7001);
        for (const Caso &c : casos) {
            dialogs->shown.clear();
            // Account 311 lists two objects and would be refused without one. Giving it a valid
            // object makes sure that a refusal comes from the account test; 312 fills in its own
            // object and 313 needs none.
            const QVariant objeto = c.conta == 311 ? QVariant(501) : QVariant();
            EXPECT_EQ(gravaLinha(10, c.conta, objeto), c.aceita ? QString() : QStringLiteral("Abort")) << rotulo << " " << c.conta;
            EXPECT_EQ(dialogs->lastText(), c.aceita ? QString() : invalida) << rotulo << " " << c.conta;
        }
    };
    // References of kind 1: only the accounts of a related note's cost lines.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO) VALUES (701, 1, 7010, 'F')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, TIPO) "
                        "VALUES (1, 700, 701, 'E')"));
    // The related note 701 has a single cost line, on commitment 312, which is why 312 passes and
    // the other two do not.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) "
                        "VALUES (1, 701, 312, 82, 10, 'M')"));
    confere("kind 1", {{312, true}, {313, false}, {311, false}});
    // Kind 2: only the stock-expense account of the item's own material group for the company.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS"));
    // The two materials go into different groups, whose stock-expense accounts are 83 and 82, that
    // is commitments 313 and 312.
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 1 WHERE CODIGO_MATERIAL = 9001"));
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 2 WHERE CODIGO_MATERIAL = 9002"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.GRUPO_CONTA_CONTABIL (ID_GRUPO_CONTA_CONTABIL, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_DESPESA_ESTOQUE) "
                        "VALUES (1, 1, 1, 1, 83)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.GRUPO_CONTA_CONTABIL (ID_GRUPO_CONTA_CONTABIL, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_DESPESA_ESTOQUE) "
                        "VALUES (2, 1, 2, 1, 82)"));
    // Brings the second group into the same note, so that an account looked up for the whole note,
    // not for the item, would wrongly let 312 pass.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_TOTAL) "
                        "VALUES (7003, 700, 9002, 1, 5)"));
    // Has to hold before the next round: if the note were not of kind 2, the expectations would be
    // about another rule.
    ASSERT_EQ(hostScalar(QStringLiteral("SELECT NOVRA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(700) FROM DUAL")).toInt(), 2);
    // Reads the items again, as one has been added to the note.
    abreNota();
    // 312 is the other item's group account: not this item's.
    confere("kind 2", {{313, true}, {312, false}, {311, false}});
    ed->plano_contas_unificado = 0;
}

// The same material is checked before and after a purchase order exists. Without one the item is
// ticked and the box locked; with one the tick stays off and the box free. The check returns true
// both times, unlike for a product.
TEST_F(ItemDistribuicao, AMaterialOfDirectApplicationTicksAndLocksTheBoxUnlessAnApprovedOrderDeliveredIt)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 9001"));
    struct Caso {
        bool pedido;
        int aplicacao;
        bool caixaLivre;
    };
    // The order's rows are added in the second case and remain, so the case without an order has
    // to come first.
    const Caso casos[] = {{false, 1, false}, {true, 0, true}};
    for (const Caso &c : casos) {
        if (c.pedido) {
            // Three rows make up the link: the order, its delivery on note 700, and an approved
            // order item for material 9001.
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2026, 1, 1)"));
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (700, 2026, 1)"));
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, APROVADO) "
                                "VALUES (1, 2026, 1, 9001, 1)"));
        }
        EXPECT_EQ(editor->ExisteOrdemCompraMaterial(9001, 700), c.pedido);
        // Material 9002 is not on the order, so the answer is no even when the note has one.
        EXPECT_FALSE(editor->ExisteOrdemCompraMaterial(9002, 700));
        noItem(7001);
        itens()->Edit();
        // Starts unticked and with the box enabled, so that a tick or a lock found afterwards
        // comes from the check.
        itens()->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->SetAsInteger(0);
        editor->cbTipoAplicacao->setEnabled(true);
        EXPECT_TRUE(editor->VerificaAplicacaoDireta());
        EXPECT_EQ(itens()->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger(), c.aplicacao) << c.pedido;
        EXPECT_EQ(editor->cbTipoAplicacao->isEnabled(), c.caixaLivre) << c.pedido;
        itens()->Cancel();
    }
}

// Unticks the box inside the real modal editor and expects the refusal to put the tick back and
// leave the stored line of 40.00 alone.
TEST_F(ItemDistribuicao, DirectApplicationCannotBeUntickedWhileTheItemHasLines)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)"));
    // Both items are ticked in the table, so the editor opens with direct application on.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1"));
    linha(1, 7001, 40);
    abreNota();
    detalhe->Estoque = 1;
    detalhe->b_modifica_item->setEnabled(true);
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    // Set inside the handler and checked after the click, which shows that the editor was really
    // open when the box was changed.
    bool visivel = false;
    modal->expect([&](TForm *) -> TModalResult {
        visivel = editor->isVisible();
        EXPECT_FALSE(editor->Q_Objeto_Custo_Empenho->IsEmpty());
        // The change and the click handler are separate steps here: the box is unticked first and
        // the handler then judges the new state.
        editor->cbTipoAplicacao->SetChecked(false);
        editor->cbTipoAplicacaoClick(nullptr);
        dialogs->expect(IDNO);
        return mrCancel;
    });
    detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    ASSERT_TRUE(visivel);
    bool recusou = false;
    // Looks through all the messages, since the question on closing comes after the refusal.
    for (const auto &r : dialogs->shown)
        recusou |= r.text == QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras relacionadas !");
    EXPECT_TRUE(recusou);
    EXPECT_TRUE(editor->cbTipoAplicacao->Checked());
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1:7001:311::40.00")});
}

}  // namespace
