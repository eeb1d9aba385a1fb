// The look-up dialogs: results and Null, options kept between uses, searches with bound values,
// the title sorts, the multi-select dialog, and their life from start-up to shut-down.
#include "PesquisaFixture.h"

#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "module/Library.h"

namespace {

using Pesquisa = PesquisaFixture;

const QString kSqlPessoas = QStringLiteral("select codigo, nome \"Razão Social\", cidade from novra.teste_pessoa");

TEST_F(Pesquisa, StartUpCreatesTheFourDialogsAndShutDownFreesThem)
{
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_PesquisaGlobal2, nullptr);
    EXPECT_NE(F_PesquisaGlobal5, nullptr);
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
    QPointer<TForm> um = F_PesquisaGlobal, cinco = F_PesquisaGlobal5Report;
    LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_TRUE(um.isNull());
    EXPECT_TRUE(cinco.isNull());
    LibInit();  // for TearDown
}

TEST_F(Pesquisa, Global2SearchesWithTheTypedValueBoundAndReturnsTheChosenRow)
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    struct Caso {
        const char *operador;
        TRadioButton *caixa;
        QString valor;
        QList<int> esperado;
    } casos[] = {
        {"Contendo", f->RadioMaiuscula, QStringLiteral("  josé "), {1}},  // trimmed, accented upper case
        {"Iniciado", f->RadioMaiuscula, QStringLiteral("jo"), {1, 3}},
        {"Finalizado", f->RadioMaiuscula, QStringLiteral("souza"), {2}},
        {"Contendo", f->RadioIdentico, QStringLiteral("silva"), {}},
        {"Contendo", f->RadioMinuscula, QStringLiteral("MARIA"), {2}},
        {"=", f->RadioMaiuscula, QStringLiteral(" maria souza "), {2}},
        {"Contendo", f->RadioMaiuscula, QStringLiteral("50%"), {4}},           // the percent sign is a wildcard
        {"Contendo", f->RadioMaiuscula, QStringLiteral("d'á"), {5}},           // a quote is compared as typed
        {"Contendo", f->RadioMaiuscula, QStringLiteral("x' OR '1'='1"), {}},  // never part of the SQL
        {"Contendo", f->RadioMaiuscula, QString(), {1, 2, 3, 4, 5}},
    };
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->ComboBox1->Items(), (QStringList{"CODIGO", QStringLiteral("Razão Social"), "CIDADE"}));
        EXPECT_EQ(f->ComboBox1->Text(), QStringLiteral("Razão Social"));
        EXPECT_EQ(f->ComboBox2->Text(), QStringLiteral("Contendo"));  // DefaultOperator 1
        EXPECT_EQ(f->Query->RecordCount(), 5);                         // the whole result first
        EXPECT_EQ(f->ActiveControl(), f->Word_Search);
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.operador) + " " + c.valor.toStdString());
            f->ComboBox2->setCurrentText(QString::fromUtf8(c.operador));
            c.caixa->SetChecked(true);
            f->Word_Search->SetText(c.valor);
            f->B_Pesquisa->Click();
            EXPECT_EQ(codigos(f->Query), c.esperado);
            EXPECT_TRUE(f->Query->SQL.Text().contains(QStringLiteral(":PG_VALOR_PESQUISA")));
            if (!c.valor.trimmed().isEmpty()) {
                EXPECT_FALSE(f->Query->SQL.Text().contains(c.valor.trimmed(), Qt::CaseInsensitive));
            }
        }
        f->ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        f->RadioMaiuscula->SetChecked(true);
        f->Word_Search->SetText(QStringLiteral("jo"));
        f->B_Pesquisa->Click();
        f->Query->Last();  // JOÃO PEREIRA
        f->B_OK->Click();
        return mrNone;
    });
    EXPECT_EQ(f->Open(kSqlPessoas, 1, 2, 1, pgWordSearch).toInt(), 3);
    EXPECT_FALSE(f->Query->Active());

    // The typed text and the case buttons survive; Cancel, Esc and OK on an empty list give Null.
    f->RadioIdentico->SetChecked(true);
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->Word_Search->Text(), QStringLiteral("jo"));
        EXPECT_TRUE(f->RadioIdentico->Checked());
        EXPECT_EQ(f->ComboBox1->Text(), QStringLiteral("CIDADE"));
        f->B_Cancela->Click();
        return mrNone;
    });
    EXPECT_TRUE(f->Open(kSqlPessoas, 1, 3, 1, pgWordSearch).isNull());
    modal->expect([&](TForm *) {
        tecla(f, f->DBGrid1, Qt::Key_Escape);
        return mrNone;
    });
    EXPECT_TRUE(f->Open(kSqlPessoas, 1, 2, 1, pgWordSearch).isNull());
    modal->expect([&](TForm *) {
        f->Word_Search->SetText(QStringLiteral("ninguém"));
        tecla(f, f->Word_Search, Qt::Key_Return, "\r");  // searches, then the grid
        EXPECT_EQ(f->ActiveControl(), f->DBGrid1);
        EXPECT_TRUE(f->Query->IsEmpty());
        tecla(f, f->DBGrid1, Qt::Key_Return, "\r");  // OK
        return mrNone;
    });
    EXPECT_TRUE(f->Open(kSqlPessoas, 1, 2, 1, pgWordSearch).isNull());
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(Pesquisa, TitleSortOrdersByTheShownNameAndKeepsTheCondition)
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    modal->expect([&](TForm *) {
        f->DBGrid1TitleClick(1);  // "Razão Social"
        EXPECT_EQ(codigos(f->Query), (QList<int>{4, 5, 1, 3, 2}));
        EXPECT_TRUE(f->Query->SQL.Text().trimmed().endsWith(QStringLiteral("ORDER BY \"Razão Social\"")));
        f->ComboBox1->setCurrentText(QStringLiteral("CIDADE"));
        f->Word_Search->SetText(QStringLiteral("a"));
        f->B_Pesquisa->Click();  // a search keeps the order
        EXPECT_EQ(codigos(f->Query), (QList<int>{1, 3, 2}));
        f->DBGrid1TitleClick(0);  // a sort keeps the condition
        EXPECT_EQ(codigos(f->Query), (QList<int>{1, 2, 3}));
        f->B_OK->Click();
        return mrNone;
    });
    EXPECT_EQ(f->Open(kSqlPessoas, 2, 2, 1, pgWordSearch).toString(), QStringLiteral("JOSÉ DA SILVA"));

    // pgSingle: no search panel, no F3.
    modal->expect([&](TForm *) {
        EXPECT_TRUE(f->Panel1->isHidden());
        EXPECT_FALSE(f->Pesquisar1->isEnabled());
        EXPECT_EQ(f->Query->RecordCount(), 5);
        f->B_Cancela->Click();
        return mrNone;
    });
    EXPECT_TRUE(f->Open(kSqlPessoas, 1, 1, 1, pgSingle).isNull());
}

TEST_F(Pesquisa, AFailedSearchRestoresTheCursorAndLeavesTheQueryClosed)
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    modal->expect([&](TForm *) {
        f->ComboBox2->setCurrentText(QStringLiteral("="));
        f->Query->SetDatabaseName(QStringLiteral("SEM_BANCO"));
        EXPECT_THROW(f->B_Pesquisa->Click(), EDatabaseError);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(f->Query->Active());
        EXPECT_TRUE(f->isVisible());
        f->Query->SetDatabaseName(QStringLiteral("Data_Base"));
        f->Word_Search->SetText(QStringLiteral("2"));
        f->B_Pesquisa->Click();  // a new search replaces the failed lines
        EXPECT_EQ(codigos(f->Query), QList<int>{2});
        f->B_Cancela->Click();
        return mrNone;
    });
    f->Open(kSqlPessoas, 1, 1, 1, pgWordSearch);
}

TEST_F(Pesquisa, Global5HidesRowIdTakesASingleMatchAtOnceAndStaysOnSeveral)
{
    TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
    const QString sql = QStringLiteral("select rowid, nome \"Razão Social\", cidade from novra.teste_pessoa");
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->ComboBox1->Items(), (QStringList{QStringLiteral("Razão Social"), "CIDADE"}));
        EXPECT_EQ(f->ComboBox1->Text(), QStringLiteral("Razão Social"));  // DefaultField 2 counts ROWID
        EXPECT_EQ(f->ComboBox2->Text(), QStringLiteral("Iniciado"));       // DefaultOperator 1
        EXPECT_EQ(f->DBGrid1->Columns[0].FieldName.toUpper(), QStringLiteral("ROWID"));
        EXPECT_TRUE(f->DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(f->B_Localiza->isEnabled());
        EXPECT_EQ(f->Tag, 1);
        f->Word_Search->SetText(QStringLiteral("jo"));
        EXPECT_TRUE(f->B_Localiza->isEnabled());
        tecla(f, f->Word_Search, Qt::Key_Return, "\r");  // two rows: back to the first, focus stays
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Query->RecordCount(), 2);
        EXPECT_EQ(f->Query->RecNo(), 1);
        EXPECT_EQ(f->ActiveControl(), f->Word_Search);
        f->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        f->Word_Search->SetText(QStringLiteral("pereira"));
        tecla(f, f->Word_Search, Qt::Key_F3);  // one row: OK at once
        EXPECT_FALSE(f->isVisible());
        return mrNone;
    });
    const QVariant rowid = f->Open(sql, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(hostScalar("SELECT CODIGO FROM NOVRA.TESTE_PESSOA WHERE ROWID = :r", {{"r", rowid}}).toInt(), 3);

    // The text is kept and selected; without the panel the focus is on the grid.
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->Word_Search->Text(), QStringLiteral("pereira"));
        EXPECT_EQ(f->Word_Search->selectedText(), QStringLiteral("pereira"));
        EXPECT_EQ(f->ActiveControl(), f->Word_Search);
        f->B_Cancela->Click();
        return mrNone;
    });
    EXPECT_TRUE(f->Open(sql, 1, 2, 3, pgWordSearch).isNull());
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->Tag, 0);
        EXPECT_EQ(f->ActiveControl(), f->DBGrid1);
        f->B_OK->Click();
        return mrNone;
    });
    EXPECT_FALSE(f->Open(sql, 2, 1, 1, pgSingle, QStringLiteral(" Razão Social ")).isNull());
    EXPECT_TRUE(f->Query->SQL.Text().contains(QStringLiteral("/* Clausula ORDER BY */\nORDER BY \"Razão Social\"")));
}

TEST_F(Pesquisa, GlobalSearchFillsWordSearchAndSortsTheCallersQuery)
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL.Clear();
    f->Query->SQL.Add(QStringLiteral("select codigo, nome from novra.teste_pessoa where upper(nome) like :wordsearch"));
    f->ResultField = 2;
    f->WordSearch = true;
    f->Word_Search->SetText(QStringLiteral("resto do uso anterior"));
    modal->expect([&](TForm *) {
        EXPECT_TRUE(f->Word_Search->Text().isEmpty());
        EXPECT_EQ(f->Query->ParamByName("WordSearch")->AsString(), QStringLiteral("%%"));
        EXPECT_EQ(f->Query->RecordCount(), 5);
        f->RadioIniciado->SetChecked(true);
        f->Word_Search->SetText(QStringLiteral(" jo "));
        tecla(f, f->Word_Search, Qt::Key_Escape);  // Esc only acts from the grid
        EXPECT_TRUE(f->isVisible());
        tecla(f, f->Word_Search, Qt::Key_Return, "\r");
        EXPECT_EQ(f->Query->ParamByName("WordSearch")->AsString(), QStringLiteral("JO%"));
        EXPECT_EQ(f->ActiveControl(), f->DBGrid1);
        EXPECT_EQ(codigos(f->Query), (QList<int>{1, 3}));
        // Three clicks on a title: ascending, descending, ascending, the condition kept.
        OrdenaGridTitulo(f->DBGrid1, 1);
        EXPECT_EQ(codigos(f->Query), (QList<int>{1, 3}));
        OrdenaGridTitulo(f->DBGrid1, 1);
        EXPECT_EQ(codigos(f->Query), (QList<int>{3, 1}));
        EXPECT_TRUE(f->Query->SQL.Text().contains(QStringLiteral("order by \"NOME\" DESC /* ORDER DESC */")));
        OrdenaGridTitulo(f->DBGrid1, 1);
        EXPECT_EQ(codigos(f->Query), (QList<int>{1, 3}));
        f->Query->Last();
        EXPECT_TRUE(f->Query->SQL.Text().contains(QStringLiteral(" where upper(nome) like :wordsearch order by \"NOME\" ASC")));
        tecla(f, f->DBGrid1, Qt::Key_Return, "\r");  // OK on JOÃO PEREIRA, the last row
        return mrNone;
    });
    EXPECT_EQ(f->Open().toString(), QStringLiteral("JOÃO PEREIRA"));
    EXPECT_EQ(f->GetResults(1).toInt(), 3);
    EXPECT_FALSE(f->Query->Active());
    // Mode buttons survive; Esc from the grid cancels.
    modal->expect([&](TForm *) {
        EXPECT_TRUE(f->RadioIniciado->Checked());
        tecla(f, f->DBGrid1, Qt::Key_Escape);
        return mrNone;
    });
    EXPECT_TRUE(f->Open().isNull());
    EXPECT_TRUE(f->Results.isEmpty());
}

TEST_F(Pesquisa, OrdenaGridTituloPutsTheTextBackWhenTheSortFails)
{
    auto q = consulta(QStringLiteral("select codigo, nome from novra.teste_pessoa where codigo > :minimo order by codigo desc"));
    q->ParamByName("minimo")->SetAsInteger(2);
    q->Open();
    TDataSource ds;
    ds.SetDataSet(q.get());
    TDBGrid grid;
    grid.AddColumn(QStringLiteral("NAO\"EXISTE"), QStringLiteral("?"));
    grid.AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    grid.SetDataSource(&ds);
    const QString antes = q->SQL.Text();
    OrdenaGridTitulo(&grid, 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Erro no filtro!"));
    EXPECT_EQ(dialogs->shown.back().flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(q->SQL.Text(), antes);
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(codigos(q.get()), (QList<int>{5, 4, 3}));
    OrdenaGridTitulo(&grid, 1);  // the old ordering goes, the parameter stays
    EXPECT_EQ(codigos(q.get()), (QList<int>{4, 5, 3}));
}

TEST_F(Pesquisa, ASortColumnNameWithAQuoteStaysOneName)
{
    // The column's name is everything between the quotes: nothing in it reaches the SQL as text.
    const QString nome = QStringLiteral("CODIGO\" DESC --");
    auto q = consulta(QStringLiteral("select codigo, nome \"CODIGO\"\" DESC --\" from novra.teste_pessoa"));
    q->Open();
    ASSERT_EQ(q->Fields(1)->FieldName(), nome);
    AplicaOrdemPesquisa(q.get(), nome);
    EXPECT_EQ(codigos(q.get()), (QList<int>{4, 5, 1, 3, 2}));  // by the name column, not CODIGO DESC

    auto t = consulta(QStringLiteral("select codigo, nome \"CODIGO\"\" DESC --\" from novra.teste_pessoa"));
    t->Open();
    TDataSource ds;
    ds.SetDataSet(t.get());
    TDBGrid grid;
    grid.AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"));
    grid.AddColumn(nome, QStringLiteral("Nome"));
    grid.SetDataSource(&ds);
    OrdenaGridTitulo(&grid, 1);
    EXPECT_EQ(codigos(t.get()), (QList<int>{4, 5, 1, 3, 2}));
    OrdenaGridTitulo(&grid, 1);
    EXPECT_EQ(codigos(t.get()), (QList<int>{2, 3, 1, 5, 4}));
    EXPECT_TRUE(dialogs->shown.empty());
}

// ---------------------------------------------------------------------------------------------

TEST_F(Pesquisa, Report5WithOnlyTheSqlSearchesTheSecondColumnAndReturnsTheFirst)
{
    TF_PesquisaGlobal5Report *f = F_PesquisaGlobal5Report;
    f->parametrosPesquisa.Sql = QStringLiteral("select codigo, nome, cidade from novra.teste_pessoa");
    modal->expect([&](TForm *) {
        EXPECT_TRUE(f->pnlAtivo->isHidden());
        EXPECT_TRUE(f->pnlMultiplasSelecao->isHidden());
        EXPECT_EQ(f->ComboBox1->Text(), QStringLiteral("NOME"));
        EXPECT_EQ(f->ComboBox2->Text(), QStringLiteral("Contendo"));
        EXPECT_EQ(f->Query->RecordCount(), 5);
        EXPECT_TRUE(f->cxGrid1DBTableView1->isColumnHidden(f->grdColunSelecionado()));
        EXPECT_TRUE(f->cxGrid1DBTableView1->isColumnHidden(4));  // beyond the last result column
        f->Word_Search->SetText(QStringLiteral("silva"));
        tecla(f, f->Word_Search, Qt::Key_Return, "\r");  // one row: closes with it
        return mrNone;
    });
    std::unique_ptr<QStringList> r = f->Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList{"1"});
    EXPECT_TRUE(f->parametrosPesquisa.Sql.isEmpty());

    // The remembered text already narrows the first list to one row: no user action needed.
    f->parametrosPesquisa.Sql = QStringLiteral("select codigo, nome, cidade from novra.teste_pessoa");
    f->parametrosPesquisa.ResultField = 2;
    r = f->Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList{QStringLiteral("JOSÉ DA SILVA")});

    // Cancel gives null and leaves the parameters reset; a failing SQL ends silently.
    f->parametrosPesquisa.Sql = QStringLiteral("select codigo, nome from novra.teste_pessoa");
    f->parametrosPesquisa.DefaultField = 1;
    f->Word_Search->SetText(QString());
    modal->expect([&](TForm *) {
        f->B_Cancela->Click();
        return mrNone;
    });
    EXPECT_FALSE(f->Open());
    EXPECT_EQ(f->parametrosPesquisa.DefaultField.toInt(), 2);
    f->parametrosPesquisa.Sql = QStringLiteral("select nada from tabela_que_nao_existe");
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(f->parametrosPesquisa.Sql.isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(Pesquisa, Report5FiltersByTheActiveFlag)
{
    TF_PesquisaGlobal5Report *f = F_PesquisaGlobal5Report;
    f->parametrosPesquisa.Sql = QStringLiteral("select codigo, nome, ativo from novra.teste_pessoa");
    modal->expect([&](TForm *) {
        EXPECT_FALSE(f->pnlAtivo->isHidden());
        EXPECT_TRUE(f->chkAtivos->Checked());
        EXPECT_FALSE(f->chkInativos->Checked());
        EXPECT_EQ(f->ComboBox1->Items(), (QStringList{"CODIGO", "NOME"}));
        EXPECT_TRUE(f->cxGrid1DBTableView1->isColumnHidden(3));  // the flag column
        EXPECT_EQ(codigos(f->Query), (QList<int>{1, 2, 4}));
        f->chkInativos->click();
        EXPECT_EQ(codigos(f->Query), (QList<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(f->CorTexto(2, false), clr::clRed);
        EXPECT_EQ(f->CorTexto(0, false), clr::clBlack);
        EXPECT_EQ(f->CorTexto(2, true), clr::clWhite);
        f->chkAtivos->click();
        EXPECT_EQ(codigos(f->Query), (QList<int>{3, 5}));
        f->chkInativos->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_EQ(codigos(f->Query), (QList<int>{3, 5}));
        f->B_Cancela->Click();
        return mrNone;
    });
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(f->parametrosPesquisa.nomeCampoAtivo.isEmpty());
}

TEST_F(Pesquisa, Report5MultipleSelectionReturnsTheTickedRowsWithoutWritingThem)
{
    TF_PesquisaGlobal5Report *f = F_PesquisaGlobal5Report;
    auto configura = [&] {
        f->parametrosPesquisa.Sql = QStringLiteral("select 0 sel, codigo, nome from novra.teste_pessoa order by codigo");
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        f->parametrosPesquisa.ResultField = 1;
    };
    configura();
    modal->expect([&](TForm *) {
        EXPECT_FALSE(f->pnlMultiplasSelecao->isHidden());
        EXPECT_FALSE(f->cxGrid1DBTableView1->isColumnHidden(0));
        EXPECT_EQ(f->ComboBox1->Items(), (QStringList{"CODIGO", "NOME"}));
        EXPECT_EQ(f->ComboBox1->Text(), QStringLiteral("NOME"));
        f->b_SelecionarTodos->Click();
        EXPECT_EQ(coluna(f->Query, "SEL"), (QVariantList{1, 1, 1, 1, 1}));
        f->b_InverterSelecao->Click();
        EXPECT_EQ(coluna(f->Query, "SEL"), (QVariantList{0, 0, 0, 0, 0}));
        f->cxGrid1DBTableView1->ToggleCheck(3, 0);
        f->cxGrid1DBTableView1->ToggleCheck(1, 0);
        f->B_OK->Click();
        return mrNone;
    });
    std::unique_ptr<QStringList> r = f->Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{"2", "4"}));

    // One row in the list: that row, ticked or not.
    configura();
    f->Word_Search->SetText(QStringLiteral("maria"));
    r = f->Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList{"2"});
    // An empty list gives an empty list.
    configura();
    f->Word_Search->SetText(QStringLiteral("ninguém"));
    modal->expect([&](TForm *) {
        f->b_SelecionarTodos->Click();  // nothing to tick
        f->B_OK->Click();
        return mrNone;
    });
    r = f->Open();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isEmpty());
}

}  // namespace
