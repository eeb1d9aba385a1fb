// The invoiced-notes form's prescriptions on an agribusiness load list: issued for the selected
// notes by the agronomist chosen once, all or none; listed again without new ones; printed one
// page each on the text printer.
#include "AbreNotasFaturadas.h"
#include "BillingFixture.h"
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "print/PrintDialogs.h"

#include <gtest/gtest.h>

namespace {

// Sets up a load list with three notes, then drives the invoiced-notes form through issuing,
// relisting and printing their prescriptions. Answers to modal dialogs are queued before the click
// that opens them; the queued handlers run inside that click, in order, where they check the
// dialog, fill the caller's lists and press further buttons. Outcomes are read back from the
// emission table, from the recorded names of the dialogs shown and from the pages the report
// keeps. Tests that print to the spooler first swap in a function that stores the bytes, and
// TearDown puts the former one back.
class NotaFaturadaReceituarioTest : public BillingFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the inserts below already go through its helpers.
        BillingFixture::SetUp();
        host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
             "VALUES (1, 1, 'Faturista', 'FATURISTA', 1, 1)");
        empresaDaSessao(2);
        romaneio(800, 2, "GOA1B23", "GO", "L-8", "SITUACAO", "'F'");
        pedido(801, 800, "F", 10, 2, 10, "ID_PROPRIEDADE_RURAL", "1");
        pedido(802, 800, "F", 10, 2, 11);
        pedido(803, 800, "F", 10, 2, 10);
        nota(8010, 801, 800, "I", "A", 1, "TRUNC(SYSDATE)", 2, 10);
        nota(8020, 802, 800, "I", "A", 1, "TRUNC(SYSDATE)", 2, 11);
        nota(8030, 803, 800, "C", "C", 1, "TRUNC(SYSDATE)", 2, 10);
        // Herbicide sold in boxes of 5 (the box count divided) and fertiliser in bags of 10,
        // each material also a product sold by the unit. Note 8010 sells 20 boxes and 3 bags,
        // 8020 10 boxes, the cancelled 8030 5 boxes. The orders sell the unit herbicide for soy
        // (801, 803) and for corn (802), the unit fertiliser with no crop (801).
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('L', 'Litro')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('ha', 'Hectare')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES (2, 202, 'Herbicida cx 5', 900, 'L', 5, 'E')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA) VALUES (4, 204, 'Herbicida', 900, 'L', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES (7, 207, 'Adubo sc 10', 902, 'KG', 10, 'M')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA) VALUES (8, 208, 'Adubo', 902, 'KG', 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (81, 8010, 2, 20)",
                 "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (82, 8010, 7, 3)",
                 "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (83, 8020, 2, 10)",
                 "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (84, 8030, 2, 5)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_CULTURA) VALUES (8011, 801, 4, 1, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (8012, 801, 8, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_CULTURA) VALUES (8021, 802, 4, 1, 2)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_CULTURA) VALUES (8031, 803, 4, 1, 1)",
                 "INSERT INTO NOVRA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (1, 'Soja')",
                 "INSERT INTO NOVRA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (2, 'Milho')",
                 "INSERT INTO NOVRA_AGR.PRAGA (ID_PRAGA, NOME_COMUM) VALUES (1, 'Buva')",
                 "INSERT INTO NOVRA_AGR.PRAGA (ID_PRAGA, NOME_COMUM) VALUES (2, 'Capim-amargoso')",
                 "INSERT INTO NOVRA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE) VALUES (1, 'Fazenda Boa Vista', 'GO-174 km 12', 'Montividiu')",
                 "INSERT INTO NOVRA_AGR.AGRONOMO (ID_AGRONOMO, NOME, ENDERECO, CPF, CREA, VISTO) "
                 "VALUES (1, 'Ana Lima', 'Rua das Flores 10, Rio Verde', '123.456.789-09', 'GO-12345', 'V-77')",
                 "INSERT INTO NOVRA_AGR.AGRONOMO (ID_AGRONOMO, NOME) VALUES (2, 'Bruno Encerrado')",
                 "INSERT INTO NOVRA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) VALUES (1, 1, '20250001', 1)",
                 "INSERT INTO NOVRA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) VALUES (2, 1, '20260045', 0)",
                 "INSERT INTO NOVRA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) VALUES (3, 2, '20240099', 1)",
                 "INSERT INTO NOVRA_AGR.RECOMENDACAO_PRODUTO (ID_RECOMENDACAO_PRODUTO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, NOME_COMERCIAL, DOSE, "
                 "UNIDADE_DOSE, UNIDADE_AREA, NUMERO_APLICACOES, FORMULACAO, FORMA_APLICACAO, CONCENTRACAO, EPOCA_APLICACAO, INTERVALO_SEGURANCA, "
                 "MANEJO, RECOMENDACAO) VALUES (1, 4, 1, 1, 'Glifosato 480', 3, 'L', 'ha', 2, 'Concentrado solúvel', 'Terrestre', '480 g/L', "
                 "'Pós-emergência', '30 dias', 'Manejo: aplicação com solo úmido', 'Use equipamento de proteção.\nNão reentre por 24 h.')",
                 "INSERT INTO NOVRA_AGR.RECOMENDACAO_PRODUTO (ID_RECOMENDACAO_PRODUTO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, NOME_COMERCIAL, DOSE, "
                 "UNIDADE_DOSE, UNIDADE_AREA, NUMERO_APLICACOES) VALUES (2, 4, 2, 2, 'Glifosato 480', 2.5, 'L', 'ha', 1)",
             })
            host(QString::fromUtf8(sql));
    }

    // Selects the rows of these note keys; the last one is the current row.
    static void marca(TF_Nota_Faturada *n, std::initializer_list<int> notas)
    {
        // Row numbers are gathered before any row is selected, because Locate moves the current
        // row while it searches. The selection is then built in one go from a cleared grid.
        std::vector<int> linhas;
        for (int nota : notas) {
            // A failed ASSERT leaves only this helper, not the calling test, which would go on
            // with the grid's selection as it was before.
            ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", nota)) << nota;
            linhas.push_back(n->Q_Nota_Fiscal->currentRow());
        }
        n->DBGrid1->clearSelection();
        for (int l : linhas)
            n->DBGrid1->selectionModel()->select(n->DBGrid1->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The agronomist search: only agronomists with an open ART; picks `codigo` or cancels (0).
    void escolheAgronomo(int codigo)
    {
        // Captures the code by value, since the handler runs later, when the search opens and this
        // function has long returned.
        modal->expect([codigo](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(f);
            EXPECT_TRUE(p) << ClassName(f).toStdString();
            // EXPECT_TRUE does not stop the handler, and ASSERT cannot be used in a lambda that
            // returns a value, so a wrong form is turned away here before p is used.
            if (!p || codigo == 0)
                return mrCancel;
            // Agronomist 1 has a closed and an open ART and must still give a single row;
            // agronomist 2 has just a closed one.
            EXPECT_EQ(p->Query->RecordCount(), 1) << "the agronomist without an open ART is not offered";
            EXPECT_TRUE(p->Query->Locate("Código", codigo));
            return mrOk;
        });
    }

    // The prescription list: its rows' emissions and notes, then (print) everything selected
    // and printed to the spooler, or only closed.
    void lista(QStringList *linhas, bool imprime)
    {
        // The list is filled through the pointer when the dialog appears, so the caller's
        // QStringList must live until after the click that opens it.
        modal->expect([this, linhas, imprime](TForm *f) {
            EXPECT_EQ(f, F_Receituarios);
            TQuery *q = F_Receituarios->Q_ReceituarioB;
            // Builds entries such as "1 Nota Fiscal Nr. 8010": the prescription number, a blank
            // and the note's text, in the order of the query.
            for (q->First(); !q->Eof(); q->Next())
                linhas->push_back(q->FieldByName("NUMERO_RECEITA")->AsString() + QLatin1Char(' ') + q->FieldByName("NOTA")->AsString());
            if (imprime) {
                // The printer set-up opens from inside this dialog, so its answer has to be queued
                // before B_Imprimir is clicked below.
                modal->expect([](TForm *s) {
                    EXPECT_TRUE(qobject_cast<TPrintSetupForm *>(s)) << ClassName(s).toStdString();
                    return mrOk;
                });
                F_Receituarios->B_Selecionar->Click();
                F_Receituarios->B_Imprimir->Click();
            }
            // The list closes with mrCancel whether or not it printed; printing has already
            // happened inside the click above.
            return mrCancel;
        });
    }

    // Counts the whole table, so a row a test inserts by hand is counted as well.
    int emitidas() { return hostScalar("SELECT COUNT(*) FROM NOVRA_AGR.EMISSAO_RECEITUARIO").toInt(); }

    // Lines and columns count from 1, as on the printed form, while section() and mid() count from
    // 0. Reading beyond the end of a line or page gives a shorter or empty string, not an error.
    static QString linha(TRDprint *p, int pagina, int numero) { return p->PageText(pagina).section(QLatin1Char('\n'), numero - 1, numero - 1); }
    static QString em(TRDprint *p, int pagina, int numero, int coluna, int largura)
    {
        return linha(p, pagina, numero).mid(coluna - 1, largura);
    }

    void SetUpSpooler()
    {
        // The spooler function is shared by all reports and its replacement points to this
        // fixture, so the former one is kept for TearDown. Call this once per test: a second call
        // would keep the replacement itself as the former function.
        guardado = TRDprint::Spooler();
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &d) { dados = d; };
    }
    void TearDown() override
    {
        // Empty in tests that did not call SetUpSpooler, whose spooler was not touched.
        if (guardado)
            TRDprint::Spooler() = guardado;
        BillingFixture::TearDown();
    }
    TRDprint::SpoolFunction guardado;
    // Bytes of the latest print job; a further job replaces them.
    QByteArray dados;
};

// Item 81 sells product 2 by the box, yet its emission names product 4, the unit product of the
// same material 900, which carries both the order's crop and the recommendation. Item 82 gets no
// row for want of a crop, item 84 because its note is cancelled.
TEST_F(NotaFaturadaReceituarioTest, IssuedForTheSelectedNotesByOneAgronomistAndPrintedOnePageEach)
{
    SetUpSpooler();
    TF_Nota_Faturada *n = AbreNotasFaturadas(800);
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 8010));
    // isHidden() tells the button's own state; isVisible() would also be false whenever a parent
    // window is not on screen.
    EXPECT_FALSE(n->b_receituario->isHidden());
    // Note 8020 is selected first, yet 8010 receives number 1 below: numbering does not follow the
    // order of selecting. Naming 8010 last makes it the current row, which is checked again after
    // the click.
    marca(n, {8020, 8030, 8010});
    escolheAgronomo(1);  // asked once for both notes
    QStringList listadas;
    lista(&listadas, true);
    n->b_receituario->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(modal->shown, (QStringList{"TF_PesquisaGlobal", "TF_Receituarios", "TPrintSetupForm"}));
    // The current note's fertiliser has no crop in its order.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // The message names the product sold, bag 207, although the crop is absent on the order's item
    // for the unit product 208.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("As receitas para os produtos 207 não foram geradas porque não possuem culturas no cadastro de pedidos !"));

    // One prescription per sold herbicide item, numbered on in the open ART; the cancelled note none.
    EXPECT_EQ(hostList("SELECT E.ID_ITEM_SAIDA_PRODUTO || ':' || E.NUMERO_RECEITA || ':' || E.NUMERO_ART || ':' || "
                         "E.ID_AGRONOMO || ':' || E.SEQUENCIAL_PRODUTO || ':' || E.ID_CULTURA || ':' || E.ID_PRAGA || ':' || NVL(E.ID_PROPRIEDADE_RURAL, 0) X "
                         "FROM NOVRA_AGR.EMISSAO_RECEITUARIO E ORDER BY E.ID_ITEM_SAIDA_PRODUTO"),
              "81:1:20260045:1:4:1:1:1,83:2:20260045:1:4:2:2:0");
    EXPECT_EQ(listadas, (QStringList{"1 Nota Fiscal Nr. 8010", "2 Nota Fiscal Nr. 8020"}));
    EXPECT_EQ(n->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 8010) << "back on the row it stood on";
    EXPECT_EQ(n->DBGrid1->SelectedRows().size(), 3u) << "the selection is kept";

    TRDprint *p = n->RDReceituario;
    ASSERT_EQ(p->PageCount(), 2);
    EXPECT_FALSE(dados.isEmpty());
    EXPECT_FALSE(n->Q_Receituario->Active());
    // A text expected at a 1-based line and column, compared over its own length only. Leading
    // blanks therefore matter: "    20260045" at column 70 proves that the number starts at column
    // 74.
    struct Campo {
        int linha, coluna;
        QString texto;
    };
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const std::vector<Campo> pagina1 = {
        {5, 49, "       1"},
        {5, 70, "    20260045"},
        {8, 5, "Açougue Teste"},
        {10, 60, "Nota Fiscal Nr. 8010"},
        {11, 5, "Fazenda Boa Vista / GO-174 km 12 - Montividiu"},
        {14, 5, "Soja"},
        {14, 30, "Buva"},
        {18, 5, "Glifosato 480"},
        {18, 30, "  1,333333"},  // 20 boxes of 5 are 4 litres, over 3 L/ha
        {18, 40, "Hectare"},
        {18, 50, "3.000 L/ha"},
        {18, 78, "  2"},
        {21, 5, "Concentrado solúvel"},
        {21, 30, "Terrestre"},
        {21, 71, "4,0000"},
        {21, 90, "Litro"},
        {24, 5, "480 g/L"},
        {24, 30, "Pós-emergência"},
        {24, 71, "30 dias"},
        {26, 5, "Manejo: aplicacao com solo umido"},
        {37, 5, "Use equipamento de protecao."},
        {38, 5, "Nao reentre por 24 h."},
        {52, 26, "Ana Lima"},
        {54, 12, "Rua das Flores 10, Rio Verde"},
        {56, 7, hoje},
        {56, 32, "123.456.789-09"},
        {56, 60, "GO-12345"},
        {56, 82, "V-77"},
    };
    for (const Campo &c : pagina1)
        EXPECT_EQ(em(p, 1, c.linha, c.coluna, c.texto.size()), c.texto) << c.linha << "," << c.coluna << "\n" << p->PageText(1).toStdString();
    EXPECT_EQ(em(p, 2, 10, 60, 20), "Nota Fiscal Nr. 8020");
    // 10 boxes / 5 = 2 litres, and 2 / 2.5 = 0.8 hectare, right-aligned in ten columns.
    EXPECT_EQ(em(p, 2, 18, 30, 10), "      0,80") << "10 boxes of 5 over 2.5 L/ha";
    EXPECT_EQ(em(p, 2, 11, 5, 5).trimmed(), "") << "no property on the order";
}

TEST_F(NotaFaturadaReceituarioTest, NotesWithPrescriptionsAreListedAgainWithoutNewOnes)
{
    TF_Nota_Faturada *n = AbreNotasFaturadas(800);
    marca(n, {8010, 8020});
    escolheAgronomo(1);
    QStringList primeira, segunda;
    lista(&primeira, false);
    n->b_receituario->Click();
    // Fatal on purpose: the second click proves nothing unless the first one issued both
    // prescriptions.
    ASSERT_EQ(emitidas(), 2);

    // No agronomist asked: both notes already have theirs.
    lista(&segunda, false);
    // Works on the selection the first click left in place. An agronomist search here would meet
    // the handler queued for the list, which expects F_Receituarios.
    n->b_receituario->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(emitidas(), 2);
    EXPECT_EQ(segunda, primeira);
    // The record spans both clicks, so the single search belongs to the first.
    EXPECT_EQ(modal->shown, (QStringList{"TF_PesquisaGlobal", "TF_Receituarios", "TF_Receituarios"}));
}

TEST_F(NotaFaturadaReceituarioTest, ANoteWithoutAnAgronomistChosenIsSkippedAndTheNextOneAsksAgain)
{
    TF_Nota_Faturada *n = AbreNotasFaturadas(800);
    marca(n, {8010, 8020});
    // The answers are used in queue order: the cancel goes to note 8010, the choice of agronomist
    // 1 to note 8020.
    escolheAgronomo(0);
    escolheAgronomo(1);
    QStringList listadas;
    lista(&listadas, false);
    n->b_receituario->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostList("SELECT ID_ITEM_SAIDA_PRODUTO FROM NOVRA_AGR.EMISSAO_RECEITUARIO"), "83");
    // The skipped note uses up no number, so 8020 starts at 1.
    EXPECT_EQ(listadas, (QStringList{"1 Nota Fiscal Nr. 8020"}));
}

// A note that cannot get its prescriptions leaves the notes before it without theirs as well.
TEST_F(NotaFaturadaReceituarioTest, AFailureForOneNoteIssuesNoneOfTheSelection)
{
    // Corn is on the order of 8020 only. Note 8010 could still be issued, which is what makes the
    // empty table below meaningful.
    host("DELETE FROM NOVRA_AGR.RECOMENDACAO_PRODUTO WHERE ID_CULTURA = 2");
    TF_Nota_Faturada *n = AbreNotasFaturadas(800);
    marca(n, {8010, 8020});
    escolheAgronomo(1);
    try {
        // The handler is called directly, not through the button, and its exception is caught
        // right here.
        n->b_receituarioClick(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("não possui recomendação cadastrada para a cultura Milho"))) << e.what();
    }
    EXPECT_EQ(emitidas(), 0);
    // Besides the emissions, no rows may stay under key 1 of the shared key table, nor may a
    // transaction stay open.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1").toInt(), 0);
    EXPECT_EQ(modal->shown, QStringList{"TF_PesquisaGlobal"}) << "the list is not shown";
    EXPECT_FALSE(F_Nota_Faturada->Q_Nota_Fiscal->database()->InTransaction());
}

TEST_F(NotaFaturadaReceituarioTest, SelectionIsRequiredAndACancelledPrinterSetupPrintsNothing)
{
    TF_Nota_Faturada *n = AbreNotasFaturadas(800);
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 8010));
    // Leaves 8010 as the current row but nothing selected: standing on a note does not count as
    // selecting it.
    n->DBGrid1->clearSelection();
    EXPECT_THROW(n->b_receituarioClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(emitidas(), 0);

    // Inserts an emission directly, so printing is tried without issuing first. It comes after the
    // count of zero above, which covers the whole table.
    host("INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, ID_CULTURA, DOSE) "
         "VALUES (900, 83, 5, 4, 2, 2.5)");
    // Printing takes its emissions from the keys stored under 0; clearing them first keeps
    // leftovers out of this run.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 900);
    modal->expectClose(mrCancel);
    EXPECT_THROW(n->Imprime_Receituario(), EAbort);
    // The abort must leave neither the report nor its query open.
    EXPECT_FALSE(n->RDReceituario->Aberto());
    EXPECT_FALSE(n->Q_Receituario->Active());
}

// Handling and recommendation texts print without accents, a line of 126 characters or more on
// two printed lines, each text in its own area of the form.
TEST_F(NotaFaturadaReceituarioTest, LongTextsPrintOnTwoLinesAndStayInTheirArea)
{
    SetUpSpooler();
    // Twelve text lines, the second of them 130 characters long, against an area of eleven printed
    // lines, 26 to 36.
    QStringList manejo{QStringLiteral("Época: pré-plantio"), QString(130, QLatin1Char('x'))};
    for (int i = 3; i <= 12; ++i)
        manejo << QStringLiteral("M%1").arg(i);
    QStringList recomendacao;
    for (int i = 1; i <= 14; ++i)
        recomendacao << QStringLiteral("R%1").arg(i);
    // The two texts use different line breaks, \n and \r\n. Both must split, and the exact
    // comparisons below would show a stray \r.
    host(QStringLiteral("INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, "
                        "ID_CULTURA, DOSE, MANEJO, RECOMENDACAO) VALUES (900, 83, 5, 4, 2, 2.5, '%1', '%2')")
             .arg(manejo.join(QLatin1Char('\n')), recomendacao.join(QStringLiteral("\r\n"))));
    TF_Nota_Faturada *n = AbreNotasFaturadas(800);
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 900);
    modal->expectClose(mrOk);
    n->Imprime_Receituario();
    TRDprint *p = n->RDReceituario;
    ASSERT_EQ(p->PageCount(), 1);
    EXPECT_EQ(linha(p, 1, 26), QStringLiteral("    Epoca: pre-plantio"));
    // The 130 characters split into 125 here and 5 on the next line, both indented by four blanks.
    EXPECT_EQ(linha(p, 1, 27), QStringLiteral("    ") + QString(125, QLatin1Char('x')));
    EXPECT_EQ(linha(p, 1, 28), QStringLiteral("    xxxxx"));
    EXPECT_EQ(linha(p, 1, 29), QStringLiteral("    M3"));
    // The long line takes one of the area's lines: M11, the eleventh text line, has no room left.
    EXPECT_EQ(linha(p, 1, 36), QStringLiteral("    M10"));
    EXPECT_EQ(linha(p, 1, 37), QStringLiteral("    R1"));
    EXPECT_EQ(linha(p, 1, 49), QStringLiteral("    R13"));
    EXPECT_EQ(linha(p, 1, 50).trimmed(), QString()) << "at most 13 lines of recommendation";
    EXPECT_FALSE(p->PageText(1).contains(QStringLiteral("M11")));
}

TEST_F(NotaFaturadaReceituarioTest, TheButtonShowsOnAgribusinessSalesNotCancelledNorDenied)
{
    host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, OPERACAO) VALUES (9, 'Remessa', 1, 'R')");
    // Done before the form opens, so the grid loads 8020 with its new category and status.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 9, SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 8020");
    TF_Nota_Faturada *n = AbreNotasFaturadas(800);
    struct Caso {
        int nota;
        bool visivel;
    };
    for (const Caso &c : {Caso{8010, true}, Caso{8020, false}, Caso{8030, false}}) {
        // Moving to the row is what makes the form decide about the button again.
        ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", c.nota));
        EXPECT_EQ(!n->b_receituario->isHidden(), c.visivel) << c.nota;
    }
    // A meat packer's notes never show it.
    host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 2");
    // The loop ended on 8030, so this really changes rows. The company's branch was altered with
    // the form already open, and the button must follow it without reopening.
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 8010));
    EXPECT_TRUE(n->b_receituario->isHidden());
}

}  // namespace
