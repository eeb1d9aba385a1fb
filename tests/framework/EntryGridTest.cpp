// The list bases: rights on show, button states, the title sorts, the filters kept between uses
// and the editor hand-over of the list's own query.
#include "PesquisaFixture.h"

#include "framework/C_EntryGrid.h"
#include "print/Report.h"
#include "framework/U_FiltroGlobal.h"
#include "framework/U_FiltroGlobal2.h"
#include "module/U_NOVRA.h"

namespace {

using Lista = PesquisaFixture;

// A record editor stand-in: shows the row it was handed and counts the openings.
struct Editor : TForm {
    explicit Editor(QWidget *o = nullptr) : TForm(o) {}
    // The query pointer is stored before ShowModal, which returns only when the dialog ends, so a
    // test can compare it while the editor is up or afterwards. The editor does not own the query.
    void AlteraRegistro(TQuery *&MTable)
    {
        tabela = MTable;
        ShowModal();
    }
    TQuery *tabela = nullptr;
};

// A list on TF_EntryGrid2 that creates its own query, data source and grid, then hands them to the
// base through MainTable and Grid. The sort, filter and editor calls in the tests all work on that
// one query.
struct Pessoas : TF_EntryGrid2 {
    explicit Pessoas(QWidget *o = nullptr) : TF_EntryGrid2(o)
    {
        SetCaption(QStringLiteral("Pessoas"));
        Q_Pessoas = new TQuery(this);
        Q_Pessoas->SetDatabaseName(QStringLiteral("Data_Base"));
        // The text has no clause markers, so a title sort has to wrap it. The alias with a space
        // and an accent can only be named in quotes, and :minimo has to survive each rewrite.
        Q_Pessoas->SQL.Add(QStringLiteral("select codigo, nome \"Razão Social\", cidade from novra.teste_pessoa where codigo > :minimo"));
        Q_Pessoas->ParamByName("minimo")->SetAsInteger(0);
        // Counts openings, so a test can tell a list that was reopened from one left alone even
        // when both show the same rows.
        Q_Pessoas->AfterOpen = [this](TDataSet *) { ++aberturas; };
        MainTable = Q_Pessoas;
        DS = new TDataSource(this);
        DS->SetDataSet(Q_Pessoas);
        DBGrid1 = new TDBGrid(Panel_Client);
        DBGrid1->SetDataSource(DS);
        Grid = DBGrid1;
        DBGrid1->OnTitleClick = [this](QObject *, int c) { OnCliqueTitulo(DBGrid1, c); };
        editor = new Editor(this);
    }
    void B_AlteraClick(QObject *s) override
    {
        // The base handler runs first; the editor then gets MainTable itself, not a second query
        // on the same row.
        TF_EntryGrid2::B_AlteraClick(s);
        editor->AlteraRegistro(MainTable);
    }
    TQuery *Q_Pessoas;
    TDataSource *DS;
    TDBGrid *DBGrid1;
    Editor *editor;
    int aberturas = 0;
};

TEST_F(Lista, RightsDecideTheButtonsWhenTheListShows)
{
    // A 1 in the first three fields denies that right. Denied insert or delete disables the button
    // and its menu item, while denied update changes the caption from "&Altera" to "&Visualiza".
    struct Caso {
        int noInsert, noUpdate, noDelete;
        bool novo;
        const char *altera;
        bool exclui;
    } casos[] = {
        {0, 0, 0, true, "&Altera", true},
        {0, 1, 0, true, "&Visualiza", true},
        {1, 0, 1, false, "&Altera", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.altera);
        // Denials of the previous case would otherwise carry over. The first case writes none at
        // all, so it also shows that a screen without denials has every right.
        host("DELETE NOVRA.PERMISSAO_TELA");
        if (c.noInsert || c.noUpdate || c.noDelete)
            negaDireitos(c.noInsert, c.noUpdate, c.noDelete);
        // The flag is shared between forms. Without this reset the check after CreateForm could
        // pass on the value left by the previous turn of the loop.
        TelaComAuditoria = false;
        std::unique_ptr<Pessoas> f(CreateForm<Pessoas>());
        EXPECT_TRUE(TelaComAuditoria);
        f->Show();
        EXPECT_EQ(f->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(f->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(f->B_Altera->Caption(), QString::fromUtf8(c.altera));
        EXPECT_EQ(f->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(f->Exclui1->isEnabled(), c.exclui);
        // Printing stays disabled here whatever the rights are, even with five rows in the list.
        EXPECT_FALSE(f->B_Print->isEnabled());
        EXPECT_EQ(f->Q_Pessoas->RecordCount(), 5);
        EXPECT_EQ(f->MainTableFiltro, f->Q_Pessoas);
        EXPECT_EQ(f->GetSQLPrincipal(), f->Q_Pessoas->SQL.Text());
    }

    // "&Altera" (also from its menu shortcut) hands the list's own query to the editor.
    std::unique_ptr<Pessoas> f(CreateForm<Pessoas>());
    // The denials of the last case (insert and delete) still stand. The update right was left in
    // place, so the editor is reached through "&Altera".
    f->Show();
    // The answer has to be queued before the key is sent, because the editor's ShowModal runs
    // inside dispatchKey.
    modal->expect([&](TForm *shown) {
        EXPECT_EQ(shown, f->editor);
        return mrCancel;
    });
    f->dispatchKey(f->DBGrid1, Qt::Key_Return, Qt::AltModifier, QString());
    EXPECT_EQ(f->editor->tabela, f->Q_Pessoas);
    // Nothing pending means the editor really opened; otherwise the checks inside the handler
    // would have been skipped without notice.
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(Lista, TitleClicksSortAscendingThenDescendingAndWrapAQueryWithoutMarkers)
{
    std::unique_ptr<Pessoas> f(CreateForm<Pessoas>());
    f->Show();
    // The value goes from 0 to 1 before the first sort, so code 1 must be missing from the sorted
    // rows. It would come back if the wrapped query lost the value.
    f->Q_Pessoas->ParamByName("minimo")->SetAsInteger(1);
    f->DBGrid1->OnTitleClick(f->DBGrid1, 1);
    const QString texto = f->Q_Pessoas->SQL.Text();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("SELECT * FROM (\nselect codigo")));
    EXPECT_TRUE(texto.contains(QStringLiteral(") X\n/* Clausula ORDER BY */\nORDER BY \"Razão Social\" ASC /* ORDER ASC */")));
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{4, 5, 3, 2}));  // the parameter kept
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"Razão Social\""));
    // A second click on the same column reverses the order: 4, 5, 3, 2 becomes 2, 3, 5, 4.
    f->DBGrid1->OnTitleClick(f->DBGrid1, 1);
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{2, 3, 5, 4}));
    f->DBGrid1->OnTitleClick(f->DBGrid1, 2);  // another column: ascending, 4's empty city last as on Oracle
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{2, 5, 3, 4}));
    // Only the quoted column name is remembered here, without its direction. CIDADE is in capitals
    // because the select names it without quotes.
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"CIDADE\""));
    // Three sorts have run by now. A sort that wrapped its own result again would nest the query
    // one level deeper at each click.
    EXPECT_EQ(f->Q_Pessoas->SQL.Text().count(QStringLiteral("SELECT * FROM (")), 1);  // wrapped once

    // The shared ascending sort never toggles.
    OrdenaGridMarcador(f->DBGrid1, 0);
    // The second call on the same column is the point: a toggling sort would give 5, 4, 3, 2 here.
    OrdenaGridMarcador(f->DBGrid1, 0);
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{2, 3, 4, 5}));
    EXPECT_TRUE(f->Q_Pessoas->SQL.Text().trimmed().endsWith(QStringLiteral("ORDER BY \"CODIGO\"")));
}

// A column name is written into ORDER BY as a quoted identifier: a quote inside it cannot end
// the name early and add clauses of its own.
TEST_F(Lista, SortByMarkerQuotesTheColumnName)
{
    std::unique_ptr<Pessoas> f(CreateForm<Pessoas>());
    // Inside a quoted SQL name a doubled quote stands for one, so this alias reads N" DESC, "X
    // once it becomes a field name.
    f->Q_Pessoas->SQL.Assign({QStringLiteral("select nome \"N\"\" DESC, \"\"X\", codigo from novra.teste_pessoa where codigo > :minimo")});
    f->Q_Pessoas->ParamByName("minimo")->SetAsInteger(1);
    f->Show();
    // The test stops here if the field name did not come back with its bare quotes, since the sort
    // below would then prove nothing.
    ASSERT_EQ(f->Q_Pessoas->Fields(0)->FieldName(), QStringLiteral("N\" DESC, \"X"));
    OrdenaGridMarcador(f->DBGrid1, 0);
    // Both inner quotes are doubled again on the way into the SQL. Left single, the clause would
    // read as a descending sort on N followed by a second column X.
    EXPECT_TRUE(f->Q_Pessoas->SQL.Text().trimmed().endsWith(QStringLiteral("ORDER BY \"N\"\" DESC, \"\"X\"")));
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{4, 5, 3, 2}));  // by name, ascending
}

TEST_F(Lista, FilterIsKeptBetweenUsesAndOnlyAChangeReopensTheList)
{
    std::unique_ptr<Pessoas> f(CreateForm<Pessoas>());
    f->Show();
    // Queues the handler, then clicks the filter button, which opens the dialog. Each action must
    // press B_OK or B_Cancela itself, because the handler returns mrNone and so supplies no result
    // of its own.
    auto filtra = [&](std::function<void(TF_FiltroGlobal *)> acao) {
        modal->expect([acao](TForm *form) {
            acao(static_cast<TF_FiltroGlobal *>(form));
            return mrNone;
        });
        f->B_Filtro->Click();
    };
    // Showing the list has already opened the query, so later counts are measured from this value.
    const int inicio = f->aberturas;
    filtra([](TF_FiltroGlobal *d) {
        d->MemoWhere->SetText(QStringLiteral("CODIGO > 2"));
        d->B_OK->Click();
    });
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{3, 4, 5}));
    EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, QStringLiteral("CODIGO > 2"));
    EXPECT_EQ(f->aberturas, inicio + 1);

    // The same text with another value is another filter, though the SQL text is the same.
    filtra([](TF_FiltroGlobal *d) {
        // The dialog starts from the criterion kept by the list, not from an empty text.
        EXPECT_EQ(d->MemoWhere->Text(), QStringLiteral("CODIGO > 2"));
        d->MemoWhere->SetText(QStringLiteral("CODIGO > 3"));
        d->B_OK->Click();
    });
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{4, 5}));
    const int depois = f->aberturas;
    filtra([](TF_FiltroGlobal *d) { d->B_OK->Click(); });  // OK without a change
    EXPECT_EQ(f->aberturas, depois);

    // A title sort after the filter keeps the condition; the next filter starts from it.
    f->DBGrid1->OnTitleClick(f->DBGrid1, 2);
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{5, 4}));  // by city, the empty one last
    const int antes = f->aberturas;
    filtra([](TF_FiltroGlobal *d) {
        // The order set by the title click reaches the dialog too. It is given back as comma text,
        // where a name without spaces or quotes needs no quotes.
        EXPECT_EQ(d->Ordenacao(), QStringLiteral("CIDADE"));
        d->B_Cancela->Click();
    });
    EXPECT_EQ(f->aberturas, antes);

    // A refused criterion changes nothing.
    const QString texto = f->Q_Pessoas->SQL.Text();
    filtra([&](TF_FiltroGlobal *d) {
        d->MemoWhere->SetText(QStringLiteral("CODIGO > 0 OR 1 = (SELECT 1 FROM DUAL)"));
        d->B_OK->Click();
        // A refused criterion leaves the dialog open with its text, so the action has to cancel it
        // to let the click on B_Filtro return.
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("não aceito")));
        d->B_Cancela->Click();
    });
    EXPECT_EQ(f->Q_Pessoas->SQL.Text(), texto);
    // The last accepted criterion is kept, not the refused one, so the next use starts from
    // "CODIGO > 3".
    EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, QStringLiteral("CODIGO > 3"));
    EXPECT_EQ(f->aberturas, antes);

    // An ordering chosen in the dialog with a criterion emptied.
    filtra([](TF_FiltroGlobal *d) {
        d->MemoWhere->SetText(QString());
        // The list already holds CIDADE from the title sort, which would otherwise stay as the
        // first sort key.
        d->ListFieldOrderSelect->clear();
        // An entry is the column name followed by " desc" when it sorts downwards; without the
        // suffix it sorts upwards.
        d->ListFieldOrderSelect->addItem(QStringLiteral("Razão Social desc"));
        d->B_OK->Click();
    });
    // Code 1 is back because :minimo is still 0 and the criterion is gone.
    EXPECT_EQ(codigos(f->Q_Pessoas), (QList<int>{2, 3, 1, 5, 4}));
    // The order is kept as comma text, so the quotes enclose the whole entry, direction included.
    // They are not the quotes of an SQL name.
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"Razão Social desc\""));
    EXPECT_EQ(modal->pending(), 0);
}

// ---------------------------------------------------------------------------------------------

struct Pessoas5 : TF_EntryGrid5 {
    // A list on TF_EntryGrid5, whose base already brings MainTable, DS_MainTable and
    // UPD_MainTable. The caller's condition goes ahead of the WHERE marker, so an empty string
    // lists the whole table.
    Pessoas5(QWidget *o, const QString &condicao) : TF_EntryGrid5(o)
    {
        SetCaption(QStringLiteral("Pessoas"));
        // The markers stand on lines of their own, with the default order after the second one. A
        // title sort replaces that last line instead of wrapping the query.
        MainTable->SQL.Assign({QStringLiteral("select codigo, nome, cidade from novra.teste_pessoa ") + condicao, QStringLiteral("/* Clausula WHERE */"),
                               QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("order by codigo")});
        // Gives the update object the statement for new rows, which the button test needs when it
        // posts one.
        UPD_MainTable->InsertSQL.Add(QStringLiteral("insert into novra.teste_pessoa (codigo, nome) values (:codigo, :nome)"));
        DBGrid1 = new TDBGrid(Panel_Client);
        DBGrid1->SetDataSource(DS_MainTable);
        Grid = DBGrid1;
    }
    TDBGrid *DBGrid1;
};

TEST_F(Lista, Grid5ButtonsFollowTheRowsAndTheDeleteRight)
{
    // No code is below zero, so the list opens empty. Buttons that need a row must be off while
    // B_Novo stays on.
    std::unique_ptr<Pessoas5> f(CreateForm<Pessoas5>(nullptr, QStringLiteral("where codigo < 0")));
    f->Show();
    EXPECT_TRUE(f->MainTable->IsEmpty());
    for (TSpeedButton *b : {f->B_Altera, f->B_Exclui, f->B_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->Imprime1->isEnabled());
    EXPECT_TRUE(f->B_Novo->isEnabled());
    f->MainTable->Append();
    f->MainTable->FieldByName("CODIGO")->SetAsInteger(9);
    f->MainTable->FieldByName("NOME")->SetAsString(QStringLiteral("NOVA"));
    // The buttons have to follow the post by themselves: the test does not call
    // Ativa_Desativa_Botoes here.
    f->MainTable->Post();
    for (TSpeedButton *b : {f->B_Altera, f->B_Exclui, f->B_Print})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->Altera1->isEnabled());
    EXPECT_EQ(f->TituloListagem(), QStringLiteral("Listagem Pessoas"));
    // The title is built at each call, so the form already on screen answers in the new language.
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
    EXPECT_EQ(f->TituloListagem(), QStringLiteral("ReportPessoas"));
    // "&Imprime" previews the run-time listing of the grid under that title.
    QStringList previewed;
    // The preview hook is shared by all reports. It is copied here and put back after the click,
    // because the replacement refers to local variables of this test.
    auto previous = TCustomReport::ScreenDevice();
    TCustomReport::ScreenDevice() = [&](TCustomReport *r) {
        // The pages are laid out first, so that PageCount has something to count.
        r->Prepare();
        previewed << QString::number(r->PageCount());
        for (TReportComponent *c : r->Band(TBandType::rbPageHeader)->Components())
            if (auto *l = qobject_cast<TReportLabel *>(c))
                previewed << l->Caption;
    };
    f->B_Print->Click();
    TCustomReport::ScreenDevice() = previous;
    EXPECT_EQ(previewed, (QStringList{"1", "ReportPessoas"}));

    // The denials are written before the second form is created, so it takes them up when it
    // shows.
    negaDireitos(1, 0, 1);
    std::unique_ptr<Pessoas5> g(CreateForm<Pessoas5>(nullptr, QString()));
    g->B_Print->hide();
    g->Show();
    // This list has rows, so only the missing rights can keep B_Novo and B_Exclui disabled, while
    // B_Altera follows the rows.
    EXPECT_FALSE(g->B_Novo->isEnabled());
    EXPECT_TRUE(g->B_Altera->isEnabled());
    EXPECT_FALSE(g->B_Exclui->isEnabled());
    EXPECT_FALSE(g->Exclui1->isEnabled());
    g->MainTable->Close();
    // A closed table counts as one without rows: after a recalculation B_Altera goes off although
    // the update right is still there.
    g->Ativa_Desativa_Botoes();
    EXPECT_FALSE(g->B_Altera->isEnabled());
}

TEST_F(Lista, Grid5CriteriaSurviveBetweenFiltersAndTheTitleSortIsAscending)
{
    std::unique_ptr<Pessoas5> f(CreateForm<Pessoas5>(nullptr, QString()));
    f->Show();
    auto filtra = [&](std::function<void(TF_FiltroGlobal2 *)> acao) {
        // The list holds the dialog in F_FiltroGlobal2 only while the click on B_Filtro runs, and
        // the pointer must be null again afterwards. Criteria can therefore survive only in the
        // list's own Q_Criterio_Filtro2.
        modal->expect([&, acao](TForm *form) {
            EXPECT_EQ(static_cast<TF_FiltroGlobal2 *>(form), f->F_FiltroGlobal2);
            acao(static_cast<TF_FiltroGlobal2 *>(form));
            return mrNone;
        });
        f->B_Filtro->Click();
        EXPECT_EQ(f->F_FiltroGlobal2, nullptr);
    };
    filtra([](TF_FiltroGlobal2 *d) {
        d->B_Insere->Click();
        d->Q_Criterio->FieldByName("CAMPO")->SetAsString(QStringLiteral("CODIGO"));
        d->Q_Criterio->FieldByName("OPERADOR")->SetAsString(QStringLiteral("MAIOR"));
        d->Q_Criterio->FieldByName("VALOR1")->SetAsString(QStringLiteral("1"));
        d->B_OK->Click();
    });
    EXPECT_EQ(codigos(f->MainTable), (QList<int>{2, 3, 4, 5}));
    ASSERT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);

    filtra([](TF_FiltroGlobal2 *d) {
        ASSERT_EQ(d->Q_Criterio->RecordCount(), 1);
        EXPECT_EQ(d->Q_Criterio->FieldByName("VALOR1")->AsString(), QStringLiteral("1"));
        d->B_Insere->Click();
        d->Q_Criterio->FieldByName("CAMPO")->SetAsString(QStringLiteral("NOME"));
        d->Q_Criterio->FieldByName("VALOR1")->SetAsString(QStringLiteral("JOÃO PEREIRA"));
        // The dialog works on rows of its own: the added NOME row is dropped on cancel, and the
        // list still keeps its single criterion.
        d->B_Cancela->Click();  // nothing kept
    });
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(codigos(f->MainTable), (QList<int>{2, 3, 4, 5}));

    f->CliqueTitulo(1);
    // Unlike the title sort of the other list base, a second click on the same column does not
    // reverse the order.
    f->CliqueTitulo(1);
    EXPECT_EQ(codigos(f->MainTable), (QList<int>{4, 5, 3, 2}));  // by name, ascending both times
    EXPECT_TRUE(f->MainTable->SQL.Text().trimmed().endsWith(QStringLiteral("/* Clausula ORDER BY */\nORDER BY \"NOME\"")));

    // Removing every row gives the unfiltered list back, in the order last chosen.
    filtra([](TF_FiltroGlobal2 *d) {
        // Only one row was kept, so a single deletion empties the criteria.
        d->B_Apaga->Click();
        d->B_OK->Click();
    });
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 0);
    EXPECT_EQ(codigos(f->MainTable), (QList<int>{4, 5, 1, 3, 2}));
    // Closing the list drops the kept criteria.
    f->Close();
    EXPECT_FALSE(f->Q_Criterio_Filtro2->Active());
}

TEST_F(Lista, ConsultationBaseOffersItsButtons)
{
    std::unique_ptr<TF_Consult_Form5> f(CreateForm<TF_Consult_Form5>());
    EXPECT_EQ(f->B_Localiza->Caption(), QStringLiteral("&Localizar"));
    EXPECT_EQ(f->b_detalhe->Caption(), QStringLiteral("&Detalhes"));
    EXPECT_EQ(f->b_imprime->Caption(), QStringLiteral("&Imprime"));
    // The form is never shown, so isHidden is asked: it tells a button hidden on purpose from one
    // that merely sits on an unseen form.
    EXPECT_TRUE(f->b_grafico->isHidden());
    EXPECT_EQ(f->ToolBar1->Controls().last(), f->B_Sair);
    auto *edit = new TEdit(f->Panel_Client);
    QString saiu;
    edit->OnExit = [&](QObject *) { saiu = edit->Text(); };
    // The field is made active first, so that the click has an edit to end. OnExit then records
    // the text as it stood on leaving.
    f->SetActiveControl(edit);
    edit->SetText(QStringLiteral("123"));
    f->B_Localiza->Click();  // the pending edit leaves its field first
    EXPECT_EQ(saiu, QStringLiteral("123"));
    EXPECT_EQ(f->ActiveControl(), nullptr);
}

}  // namespace
