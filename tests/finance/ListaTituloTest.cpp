// The titles list: its state on show, the situation boxes, the field and operator search, keys,
// the company choice, who sees which titles, the grid colours and the listing.
#include "ListagemFixture.h"
#include "TituloFixture.h"


namespace {

using Lista = TituloFixture;

// Open and due later (1, 2), open and overdue (3), settled (4 due later, 5 overdue), another
// company (6), a species the user may not use (7), a company the user may not see (8).
void cenario(TituloFixture &f)
{
    // The keys chosen here are the expected results of the tests below, so a changed date, value
    // or number shifts several lists at once. Values with the "SQL:" mark are database
    // expressions, which keeps the dates relative to the day of the run.
    f.titulo(1, {{"NUMERO_TITULO", "XAB-1"}, {"VALOR", 150}});
    f.titulo(2, {{"NUMERO_TITULO", "CD-2"}, {"VALOR", 80}, {"CODIGO_FORNECEDOR", 11}});
    f.titulo(3, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 3"}, {"VALOR", 100}});
    f.titulo(4, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}, {"VALOR", 300}});
    // Settled and also past its due date, and with a lower-case number: it tells apart the
    // situation boxes and the two letter-case modes of the search.
    f.titulo(5, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE) - 1"}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 5"}, {"NUMERO_TITULO", "ab-5"}});
    f.titulo(6, {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL", 2}});
    f.titulo(7, {{"SEQUENCIAL_ESPECIE_TITULO", 4}});
    f.titulo(8, {{"CODIGO_EMPRESA", 3}});
}

// With just the open box ticked, 3 drops out as overdue, 4 and 5 as settled, 7 for its species and
// 8 for its company.
TEST_F(Lista, ShowsOpenTitlesNotYetDueOfAllPermittedCompaniesAndSpecies)
{
    cenario(*this);
    TF_Titulo_Pagar *l = lista();
    l->Show();
    EXPECT_EQ(l->Combo_Empresa->KeyValue().toInt(), 0);
    EXPECT_EQ(l->Combo_Empresa->Text(), QStringLiteral("<Todas>"));
    EXPECT_TRUE(l->CheckBox1->Checked());
    EXPECT_FALSE(l->CheckBox2->Checked() || l->CheckBox3->Checked() || l->CheckBox4->Checked());
    EXPECT_EQ(l->ComboBox1->Text(), QStringLiteral("Numero_Titulo"));
    EXPECT_EQ(l->ComboBox2->Text(), QStringLiteral("Contendo"));
    EXPECT_EQ(l->v_origem, QStringLiteral("T"));
    EXPECT_EQ(chaves(l->Q_TituloPagar), (QList<int>{1, 2, 6}));
    EXPECT_EQ(l->Q_Empresa->RecordCount(), 3);  // the two permitted companies and "<Todas>"
}

// The overdue box does not simply add titles. Left off, it hides the open overdue title 3 but not
// the settled 5. Ticked without the open box it narrows the list to past-due titles: settled with
// overdue gives 3 and 5, without 4. No box ticked gives the same list as all three.
TEST_F(Lista, SituationBoxesChooseTheTitles)
{
    cenario(*this);
    TF_Titulo_Pagar *l = lista();
    l->Show();
    struct Caso {
        bool abertos, liquidados, vencidos;
        QList<int> esperado;
    } casos[] = {
        {true, false, false, {1, 2, 6}}, {true, true, false, {1, 2, 4, 5, 6}}, {true, false, true, {1, 2, 3, 6}},
        {false, true, false, {4, 5}},    {false, true, true, {3, 5}},          {false, false, true, {3}},
        {true, true, true, {1, 2, 3, 4, 5, 6}}, {false, false, false, {1, 2, 3, 4, 5, 6}},
    };
    for (const Caso &c : casos) {
        l->CheckBox1->SetChecked(c.abertos);
        l->CheckBox2->SetChecked(c.liquidados);
        l->CheckBox3->SetChecked(c.vencidos);
        l->B_Pesquisa->Click();
        EXPECT_EQ(chaves(l->Q_TituloPagar), c.esperado) << c.abertos << c.liquidados << c.vencidos;
    }
    // "PagFor": only open titles waiting for the bank's return, and the boxes follow it.
    host("INSERT INTO NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 3)");
    host("INSERT INTO NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR, RETORNO) VALUES (2, 1, 'OK')");
    l->CheckBox2->SetChecked(true);
    // click() acts as the user does. It has to tick open and overdue and untick settled, which was
    // set just above to show the change.
    l->CheckBox4->click();
    EXPECT_TRUE(l->CheckBox1->Checked() && l->CheckBox3->Checked());
    EXPECT_FALSE(l->CheckBox2->Checked());
    l->B_Pesquisa->Click();
    EXPECT_EQ(chaves(l->Q_TituloPagar), (QList<int>{3}));
    // The item's own RETORNO was left unset, so the 1 here is a mark made by the list's query and
    // not the stored column.
    EXPECT_EQ(l->Q_TituloPagar->FieldByName("RETORNO")->AsInteger(), 1);
    // Asking for settled titles switches "PagFor" off again.
    l->CheckBox2->click();
    EXPECT_FALSE(l->CheckBox4->Checked());
}

TEST_F(Lista, FieldAndOperatorSearchAndKeys)
{
    cenario(*this);
    TF_Titulo_Pagar *l = lista();
    l->Show();
    // Runs one search as the panel does. ComboBox1Change must come before the operator is chosen,
    // because the operators on offer depend on the field: for "Valor" the list starts with "=".
    auto busca = [&](int campo, const QString &operador, const QString &texto) {
        l->ComboBox1->SetItemIndex(campo);
        l->ComboBox1Change();
        l->ComboBox2->SetItemIndex(l->ComboBox2->findText(operador));
        l->Word_Search->SetText(texto);
        l->B_Pesquisa->Click();
        return chaves(l->Q_TituloPagar);
    };
    // Together with the open box, ticked on show, this lets titles 1 to 6 through, so the results
    // below differ by the search alone.
    l->CheckBox2->SetChecked(true);
    l->CheckBox3->SetChecked(true);
    // The limit is included: title 3 is worth exactly 100, while title 2, worth 80, is out.
    EXPECT_EQ(busca(9, ">=", "100"), (QList<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(l->ComboBox2->Items().first(), QStringLiteral("="));  // "Valor" compares only
    EXPECT_EQ(busca(0, "Contendo", "ab"), (QList<int>{1}));  // upper-cased: "AB"; "ab-5" does not match
    // The text is now taken as typed, so "ab" finds "ab-5" and no longer "XAB-1".
    l->RadioIdentico->SetChecked(true);
    EXPECT_EQ(busca(0, "Iniciado", "ab"), (QList<int>{5}));
    l->RadioMaiuscula->SetChecked(true);
    EXPECT_EQ(busca(4, "Finalizado", "ltda"), (QList<int>{1, 3, 4, 5, 6}));
    // Title 2 is the one title in the scenario given supplier 11.
    EXPECT_EQ(busca(10, "=", "11"), (QList<int>{2}));

    // A key typed in the panel still obeys the boxes; a key in CHAVE does not.
    l->CheckBox2->SetChecked(false);
    l->CheckBox3->SetChecked(false);
    // Title 4 is settled and just the open box is left ticked, so its key finds nothing here,
    // though abrePorChave finds it below.
    EXPECT_EQ(busca(1, "=", "4"), QList<int>{});
    l->Word_Search->SetText(QString());
    EXPECT_EQ(chaves(abrePorChave(4)), (QList<int>{4}));

    // A value that is not a number fails the search with the conversion error.
    l->Word_Search->SetText("abc");
    l->ComboBox1->SetItemIndex(9);
    // The handler is called directly, so the exception reaches EXPECT_THROW without passing
    // through the button's click.
    EXPECT_THROW(l->B_PesquisaClick(l->B_Pesquisa), Exception);
}

TEST_F(Lista, CompanyChoiceKeepsTheSearchedFieldOperatorAndPagFor)
{
    cenario(*this);
    // Company 2 now has a title under 90. If the choice of company lost the value search, the list
    // would be 6 and 9 instead of 6.
    titulo(9, {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL", 2}, {"VALOR", 50}});
    TF_Titulo_Pagar *l = lista();
    l->Show();
    l->ComboBox1->SetItemIndex(9);
    l->ComboBox1Change();
    l->ComboBox2->SetItemIndex(l->ComboBox2->findText(">="));
    l->Word_Search->SetText("90");
    l->B_Pesquisa->Click();
    EXPECT_EQ(chaves(l->Q_TituloPagar), (QList<int>{1, 6}));
    l->Combo_Empresa->SetKeyValue(2);
    // The key is set from code, so the closing of the drop-down, which repeats the search, is
    // called by hand.
    l->Combo_Empresa->OnCloseUp(l->Combo_Empresa, l->Combo_Empresa->currentIndex());
    EXPECT_EQ(chaves(l->Q_TituloPagar), (QList<int>{6}));  // company 2, still value >= 90
    l->Combo_Empresa->SetKeyValue(1);
    l->Combo_Empresa->OnCloseUp(l->Combo_Empresa, l->Combo_Empresa->currentIndex());
    // Title 2 is also open in company 1, but its 80 stays below the 90 still in force.
    EXPECT_EQ(chaves(l->Q_TituloPagar), (QList<int>{1}));

    // "PagFor" set by the last search stays in force too.
    host("INSERT INTO NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 6)");
    l->Word_Search->SetText(QString());
    l->Combo_Empresa->SetKeyValue(0);
    l->CheckBox4->click();
    l->B_Pesquisa->Click();
    EXPECT_EQ(chaves(l->Q_TituloPagar), (QList<int>{6}));
    // Unticked without a new search. The company choice repeats the last search and not the boxes
    // as they stand now, so 6 comes back alone, without 9.
    l->CheckBox4->SetChecked(false);
    l->Combo_Empresa->SetKeyValue(2);
    l->Combo_Empresa->OnCloseUp(l->Combo_Empresa, l->Combo_Empresa->currentIndex());
    EXPECT_EQ(chaves(l->Q_TituloPagar), (QList<int>{6}));
}

TEST_F(Lista, UsersWithoutTheRightSeeOnlyTheirOwnTitles)
{
    cenario(*this);
    // Open and not yet due like 1, 2 and 6, so its creator is what can keep it out of the list.
    titulo(10, {{"USUARIO_CRIACAO", "OUTRO"}});
    struct Caso {
        const char *sql;
        QList<int> esperado;
    } casos[] = {
        {"UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 1", {1, 2, 6, 10}},
        {"UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0", {1, 2, 6}},
        {"UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = NULL", {1, 2, 6}},
        {"DELETE NOVRA_RH.FUNCIONARIO", {1, 2, 6}},
    };
    // Only the value 1 shows title 10; 0, NULL and a missing employee record all restrict the
    // user. The DELETE comes last because the updates need a record to change.
    for (const Caso &c : casos) {
        host(QString::fromLatin1(c.sql));
        SCOPED_TRACE(c.sql);
        TF_Titulo_Pagar *l = lista();
        l->Show();
        EXPECT_EQ(chaves(l->Q_TituloPagar), c.esperado);
        // Opened by key from another screen: the other user's title is not returned.
        EXPECT_EQ(abrePorChave(10)->RecordCount(), c.esperado.contains(10) ? 1 : 0);
        // The user's own title still opens by key, so the missing 10 is a matter of rights and not
        // of a failed search.
        EXPECT_EQ(abrePorChave(1)->RecordCount(), 1);
        delete F_Titulo_Pagar;
        F_Titulo_Pagar = nullptr;
    }
}

TEST_F(Lista, GridColoursAgainstTheWorkstationDate)
{
    // Settled and nine days past due: being settled must win over the overdue red.
    titulo(1, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 9"}});
    titulo(2, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 1"}});
    titulo(3, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE)"}});
    TF_Titulo_Pagar *l = lista();
    l->Show();
    l->CheckBox2->SetChecked(true);
    l->CheckBox3->SetChecked(true);
    l->B_Pesquisa->Click();
    TQuery *q = l->Q_TituloPagar;
    // Locate moves the query to the title first, because the colour is asked for by row number.
    auto cor = [&](int chave) {
        EXPECT_TRUE(q->Locate("SEQUENCIAL_TITULO_PAGAR", chave));
        return l->CorTextoTitulo(q, q->currentRow());
    };
    EXPECT_FALSE(cor(1).isValid());            // settled: the grid's own colour
    EXPECT_EQ(cor(2), clr::clRed);             // overdue
    EXPECT_EQ(cor(3), QColor(Qt::blue));       // due today
    // The database date and the rows read stay as they were, so the turn from blue to red shows
    // that the colour follows the workstation's date.
    hoje = hoje.addDays(1);                    // the workstation's clock moves on
    EXPECT_EQ(cor(3), clr::clRed);
    EXPECT_TRUE(l->DBGrid1->Columns[10].CheckBox);
    EXPECT_EQ(l->DBGrid1->Columns[10].Title, QStringLiteral("PagFor"));
}

TEST_F(Lista, ListingGoesToThePreviewAndToPdf)
{
    cenario(*this);
    TF_Titulo_Pagar *l = lista();
    l->Show();
    // The reference is to the document kept by the report, so it is good only while the list form
    // exists.
    const prn::Document &doc = imprimeListagem(*modal, l->B_Print, l->ppRelatorio);
    EXPECT_EQ(l->ckAbertos->Caption, QStringLiteral("X"));
    EXPECT_TRUE(l->ckLiquidados->Caption.isEmpty());
    EXPECT_EQ(l->lbEmpresa->Caption, QStringLiteral("<Todas>"));
    EXPECT_EQ(l->lbUsuario->Caption, QStringLiteral("Usuário: FATURISTA"));
    EXPECT_EQ(l->lbRodape->Caption, QStringLiteral("Contas a Pagar"));
    EXPECT_EQ(doc.pageCount(), 1);
    // The grid shares this query with the listing, so printing must leave it open.
    EXPECT_TRUE(l->Q_TituloPagar->Active());
}

}  // namespace
