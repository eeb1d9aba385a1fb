// The filter and sort dialogs: criteria read into conditions over the list's own columns with
// bound values, refused criteria that change nothing, the database check, the ordering, and the
// criteria rows of the second dialog.
#include "PesquisaFixture.h"

#include "framework/U_FiltroGlobal.h"
#include "framework/U_FiltroGlobal2.h"

namespace {

using Filtro = PesquisaFixture;

// The inner query of most filter tests. It has a condition and a parameter of its own, which the
// filter must keep beside the values it adds.
const QString kLista = QStringLiteral("select codigo, nome \"Razão Social\", cidade, nascimento from novra.teste_pessoa where codigo > :minimo");

// An open list to filter, standing in for the forms. With :minimo at 0 it shows codes 1 to 5; a
// query without that parameter is accepted as well.
struct Lista {
    std::unique_ptr<TQuery> q;
    explicit Lista(const QString &sql = kLista)
    {
        q = PesquisaFixture::consulta(sql);
        if (q->Params.FindParam("minimo"))
            q->ParamByName("minimo")->SetAsInteger(0);
        q->Open();
    }
    // Runs a filter result on the list as the list bases do.
    QList<int> aplica(const QString &sql, const std::vector<TParametroFiltro> &parametros)
    {
        q->Close();
        q->SQL.Clear();
        q->SQL.Add(sql);
        for (const TParametroFiltro &p : parametros)
            if (TParam *x = q->Params.FindParam(p.Nome)) {
                // The type is set before the value, so a date or number is bound as such and not
                // as text. Names absent from the SQL are passed over.
                x->DataType = p.Tipo;
                x->SetValue(p.Valor);
            }
        q->Open();
        return PesquisaFixture::codigos(q.get());
    }
};

// Makes a dialog that is ready but not shown. SQL_MAINTABLE is the text the filter builds on, and
// the criterion is placed where a user would type it.
std::unique_ptr<TF_FiltroGlobal> dialogo(const QString &criterio)
{
    std::unique_ptr<TF_FiltroGlobal> f(CreateForm<TF_FiltroGlobal>());
    f->SQL_MAINTABLE = kLista;
    f->MemoWhere->SetText(criterio);
    return f;
}

TEST_F(Filtro, AcceptedCriteriaBecomeConditionsWithBoundValues)
{
    struct Caso {
        QString criterio;
        // Codes in list order. A row with no city is neither equal nor unequal, so NOT (CIDADE =
        // 'SÃO PAULO') leaves out code 4. Division keeps its fraction: (4 + 1) / 2 is 2.5, so only
        // code 3 gives 2.
        QList<int> esperado;
    } casos[] = {
        {QStringLiteral("\"Razão Social\" like 'JO%' AND CIDADE = 'SÃO PAULO'"), {1, 3}},
        {QStringLiteral("codigo between 2 and 3"), {2, 3}},
        {QStringLiteral("NOT (CIDADE = 'SÃO PAULO') OR CODIGO = -1"), {2, 5}},
        {QStringLiteral("CIDADE IS NULL"), {4}},
        {QStringLiteral("CIDADE is not null and codigo not in (1, 2.0)"), {3, 5}},
        {QStringLiteral("\"Razão Social\" LIKE '%''%'"), {5}},
        {QStringLiteral("NASCIMENTO >= TO_DATE('15/01/2024','DD-MM-YYYY') and nascimento < to_date('01/02/2024','DD-MM-YYYY')"), {2, 4}},
        {QStringLiteral("CIDADE = 'x'' OR ''1''=''1'"), {}},
        {QString(), {1, 2, 3, 4, 5}},
        // The user's own condition over the columns: functions, arithmetic, ||, SYSDATE, IS NULL
        // (rows: 1 São Paulo 05/01/2024, 2 Curitiba 20/01/2024, 3 São Paulo 10/02/2024, 4 no city
        // 31/01/2024, 5 Recife no date).
        {QStringLiteral("UPPER(cidade) = 'RECIFE'"), {5}},
        {QStringLiteral("CIDADE || '-' || CODIGO = 'CURITIBA-2'"), {2}},
        {QStringLiteral("CODIGO * 2 + 1 > 7"), {4, 5}},
        {QStringLiteral("(CODIGO + 1) / 2 = 2"), {3}},
        {QStringLiteral("NVL(CIDADE, 'SEM') = 'SEM'"), {4}},
        {QStringLiteral("NASCIMENTO < SYSDATE AND MOD(CODIGO, 2) = 1"), {1, 3}},
        {QStringLiteral("TRUNC(NASCIMENTO) = TO_DATE('20/01/2024', 'DD/MM/YYYY') OR NASCIMENTO IS NULL"), {2, 5}},
        {QStringLiteral("-CODIGO < -4"), {5}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.criterio.toStdString());
        // A fresh list and dialog for each case, so the conditions and values of one cannot help
        // the next.
        Lista lista;
        auto f = dialogo(c.criterio);
        // With true as second argument the criterion is worked out without showing the dialog, so
        // no modal answer is queued.
        const QString sql = f->Filtro(lista.q.get(), true);
        EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
        EXPECT_EQ(f->ResultCommand, sql);
        EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT * FROM ( ") + kLista + QStringLiteral(") X")));
        // No value of the criterion is written into the SQL.
        for (const char *literal : {"'JO%'", "SÃO PAULO", "15/01/2024", "'1'", "2.0"})
            EXPECT_FALSE(sql.section(QStringLiteral(") X"), -1).contains(QString::fromUtf8(literal)));
        EXPECT_EQ(f->ParametersCount, int(f->ParametersValues.size()));
        // The list's own parameter comes first, and is there even when the criterion is empty. The
        // comparison ignores case, since the query writes the name in small letters.
        EXPECT_EQ(f->ParametersValues.front().Nome.toUpper(), QStringLiteral("MINIMO"));
        EXPECT_EQ(lista.aplica(sql, f->ParametersValues), c.esperado);
        // The record of shown messages outlives the turn of the loop; left uncleared, it would
        // fail the next case's check for an empty one.
        dialogs->shown.clear();
    }
}

TEST_F(Filtro, RefusedCriteriaChangeNothing)
{
    // Each text breaks one rule of the criterion reader: a second statement, a subquery, a
    // function or column that is not accepted, a qualified name, a comment, a parameter, a missing
    // operand or operator, or an attempt to close the bracket and add a UNION.
    const QString refused[] = {
        QStringLiteral("CODIGO = 1; DELETE FROM NOVRA.TESTE_PESSOA"),
        QStringLiteral("CODIGO IN (SELECT CODIGO FROM NOVRA.TESTE_PESSOA)"),
        QStringLiteral("CODIGO = (SELECT MAX(CODIGO) FROM NOVRA.TESTE_PESSOA)"),
        QStringLiteral("EXISTS (SELECT 1 FROM DUAL)"),
        QStringLiteral("NOVRA.PKG_NOVRA.GET_EMPRESA() = 1"),
        QStringLiteral("DBMS_PIPE(CODIGO) = 1"),
        QStringLiteral("X.CODIGO = 1"),
        QStringLiteral("UPPER(SENHA) = 'x'"),
        QStringLiteral("SENHA = 'x'"),
        QStringLiteral("CODIGO = 1 -- resto"),
        QStringLiteral("CODIGO = 1 /* x */"),
        QStringLiteral("CODIGO = :MINIMO"),
        QStringLiteral("CODIGO = 1 OR"),
        QStringLiteral("CODIGO 1"),
        QStringLiteral("CODIGO = 1 AND"),
        QStringLiteral("\"Razão Social\" = 'a') UNION SELECT USER, 1, 1, 1 FROM DUAL --"),
    };
    for (const QString &c : refused) {
        SCOPED_TRACE(c.toStdString());
        Lista lista;
        const QString antes = lista.q->SQL.Text();
        auto f = dialogo(c);
        // On refusal the caller gets the list's present text back, so running the result would
        // simply repeat the same list.
        EXPECT_EQ(f->Filtro(lista.q.get(), true), antes);
        // Exactly one message is required, and the test stops without it, because the next checks
        // read the last entry.
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro no filtro!\rCritério de seleção não aceito: ")));
        EXPECT_EQ(dialogs->shown.back().flags & MB_ICONERROR, MB_ICONERROR);
        // An empty ResultCommand is what marks the refusal, as the returned text alone looks like
        // a usable query.
        EXPECT_TRUE(f->ResultCommand.isEmpty());
        EXPECT_EQ(lista.q->SQL.Text(), antes);
        EXPECT_EQ(codigos(lista.q.get()).size(), 5);
        dialogs->shown.clear();
    }
    // Counted directly in the table: the DELETE in the first text must not have reached the
    // database.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.TESTE_PESSOA").toInt(), 5);
}

TEST_F(Filtro, TheDatabaseCheckKeepsTheDialogOpenWithItsMessage)
{
    Lista lista;
    auto f = dialogo(QStringLiteral("CODIGO = 1"));
    // This condition does not pass through the criterion reader, so a bad column in it comes to
    // light only when the database checks the finished query.
    f->CONDICAO_EXTRA = QStringLiteral("NAO_EXISTE = 1");  // the caller's own condition, checked too
    // Both attempts happen within one showing of the dialog. The first OK fails and leaves it
    // open, and the second succeeds once the extra condition is valid.
    modal->expect([&](TForm *) {
        f->B_OK->Click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")));
        EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("NAO_EXISTE"), Qt::CaseInsensitive));
        f->CONDICAO_EXTRA = QStringLiteral("CIDADE IS NOT NULL");
        f->B_OK->Click();
        return mrNone;
    });
    const QString sql = f->Filtro(lista.q.get(), false);
    // Each part gets its own brackets, so an OR in either could not change the meaning of the
    // other. The criterion's value is bound, while the extra condition is written as given.
    EXPECT_TRUE(sql.contains(QStringLiteral(" where (\"CODIGO\" = :FILTRO_VALOR_1) AND (CIDADE IS NOT NULL)")));
    EXPECT_EQ(lista.aplica(sql, f->ParametersValues), QList<int>{1});

    // Cancel gives the list's own text back.
    auto g = dialogo(QStringLiteral("CODIGO = 2"));
    modal->expect([&](TForm *) {
        g->B_Cancela->Click();
        return mrNone;
    });
    // By now aplica has put the filtered text into the query. Cancel must give back that present
    // text, not the kLista text stored in SQL_MAINTABLE.
    EXPECT_EQ(g->Filtro(lista.q.get(), false), lista.q->SQL.Text());
}

TEST_F(Filtro, ButtonsWriteTheCriterionAndOrderingIsChosen)
{
    Lista lista;
    auto f = dialogo(QString());
    modal->expect([&](TForm *) {
        // One entry for each column of kLista, under its alias where it has one.
        EXPECT_EQ(f->ListFieldWhere->count(), 4);
        // No column chosen.
        dialogs->expect(IDOK, QStringLiteral("3"));
        f->B_Igual->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um campo disponível!"));
        // With no column selected, B_Igual answers with a message but B_Contendo raises an
        // exception.
        EXPECT_THROW(f->B_Contendo->Click(), Exception);
        auto escolhe = [&](const QString &campo) { f->ListFieldWhere->findItems(campo, Qt::MatchExactly).first()->setSelected(true); };
        escolhe(QStringLiteral("Razão Social"));
        // The outer spaces are dropped, the apostrophe is doubled and percent signs are added
        // around it, so the memo receives '%D''Á%'.
        dialogs->expect(IDOK, QStringLiteral(" D'Á "));
        f->B_Contendo->Click();
        EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Contendo"));
        f->B_OU->Click();
        escolhe(QStringLiteral("NASCIMENTO"));
        // There is no 32 January. The refusal must write nothing to the memo, and NASCIMENTO stays
        // chosen for the period that follows.
        dialogs->expect(IDOK, QStringLiteral("32/01/2024"));
        f->B_MaiorIgual->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
        // The period asks for two dates, answered in the order queued. The first is padded to
        // 01/01/2024 in the text.
        dialogs->expect(IDOK, QStringLiteral("1/1/2024"));
        dialogs->expect(IDOK, QStringLiteral("25/01/2024"));
        f->B_Periodo->Click();
        EXPECT_EQ(f->MemoWhere->Text(), QStringLiteral(" \"Razão Social\" like '%D''Á%' OR  \"NASCIMENTO\" BETWEEN "
                                                       "TO_DATE('01/01/2024','DD-MM-YYYY') AND TO_DATE('25/01/2024','DD-MM-YYYY')"));
        // Ordering: a descending column, and one removed again.
        f->CheckDecrescente->SetChecked(true);
        f->ListFieldOrder->setCurrentItem(f->ListFieldOrder->findItems(QStringLiteral("Razão Social"), Qt::MatchExactly).first());
        f->B_AdicionaClick(nullptr);
        f->CheckDecrescente->SetChecked(false);
        f->ListFieldOrder->setCurrentItem(f->ListFieldOrder->findItems(QStringLiteral("CIDADE"), Qt::MatchExactly).first());
        f->B_AdicionaClick(nullptr);
        // Row 1 is CIDADE, added second. Removing it must offer it once more among the available
        // columns, and exactly once.
        f->ListFieldOrderSelect->setCurrentRow(1);
        f->B_RemoveClick(nullptr);
        f->ListFieldOrder->setCurrentItem(f->ListFieldOrder->findItems(QStringLiteral("CODIGO"), Qt::MatchExactly).first());
        f->B_AdicionaClick(nullptr);
        EXPECT_EQ(f->ListFieldOrder->findItems(QStringLiteral("CIDADE"), Qt::MatchExactly).size(), 1);
        EXPECT_EQ(f->Ordenacao(), QStringLiteral("\"Razão Social desc\",CODIGO"));
        f->B_OK->Click();
        return mrNone;
    });
    const QString sql = f->Filtro(lista.q.get(), false);
    // In the SQL the direction stands outside the quoted name, whereas the comma text above has it
    // inside the quotes.
    EXPECT_TRUE(sql.endsWith(QStringLiteral("/* Clausula ORDER BY */ order by \"Razão Social\" desc,CODIGO"))) << sql.toStdString();
    // Codes 1 and 2 were born within the period. Code 5 has no date and comes in through its name
    // alone, while code 4, born on 31/01, is past the end.
    EXPECT_EQ(lista.aplica(sql, f->ParametersValues), (QList<int>{2, 1, 5}));

    // "&Restaurar" goes back to the criterion the dialog started with; "&Limpar" empties it.
    auto g = dialogo(QStringLiteral("CODIGO = 4"));
    // Loading an order moves its columns out of the offered list: two of the four are chosen, so
    // two remain.
    g->SetOrdenacao(QStringLiteral("\"Razão Social desc\",CODIGO"));
    modal->expect([&](TForm *) {
        EXPECT_EQ(g->ListFieldOrder->count(), 2);  // the chosen ones are not offered again
        g->B_Limpar->Click();
        EXPECT_TRUE(g->MemoWhere->Text().isEmpty());
        g->B_Restaurar->Click();
        EXPECT_EQ(g->MemoWhere->Text(), QStringLiteral("CODIGO = 4"));
        g->B_OK->Click();
        return mrNone;
    });
    // The query still holds the previous filter, which leaves code 4 out. Finding it shows that
    // the new filter is built on SQL_MAINTABLE and not on top of the last result.
    EXPECT_EQ(lista.aplica(g->Filtro(lista.q.get(), false), g->ParametersValues), QList<int>{4});
}

TEST_F(Filtro, CommaTextRoundTrip)
{
    // Covers the three forms of an entry: a space calls for quotes, a plain name stays bare, and
    // an inner quote is doubled as well as enclosed.
    const QStringList linhas{QStringLiteral("Razão Social desc"), QStringLiteral("CODIGO"), QStringLiteral("a\"b")};
    EXPECT_EQ(TextoVirgulas(linhas), QStringLiteral("\"Razão Social desc\",CODIGO,\"a\"\"b\""));
    EXPECT_EQ(LinhasDoTextoVirgulas(TextoVirgulas(linhas)), linhas);
    // Quotes that were not needed are accepted and removed, and an empty text gives no lines
    // instead of one empty line.
    EXPECT_EQ(LinhasDoTextoVirgulas(QStringLiteral("\"NOME\"")), QStringList{"NOME"});
    EXPECT_TRUE(LinhasDoTextoVirgulas(QString()).isEmpty());
}

// ---------------------------------------------------------------------------------------------

struct Lista5 {
    std::unique_ptr<TQuery> q;
    Lista5()
    {
        q = PesquisaFixture::consulta(QString());
        q->SQL.Assign({QStringLiteral("select codigo, nome, cidade, nascimento from novra.teste_pessoa"), QStringLiteral("/* Clausula WHERE */"),
                       QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("order by codigo")});
        q->Open();
    }
};

// Adds and posts one criteria row before the dialog is shown. An empty campo is not written, so
// the row keeps the default column.
void criterio(TF_FiltroGlobal2 *f, const QString &conector, const QString &campo, const QString &operador, const QString &v1,
              const QString &v2 = QString())
{
    f->Q_Criterio->Append();
    if (!campo.isEmpty())
        f->Q_Criterio->FieldByName("CAMPO")->SetAsString(campo);
    f->Q_Criterio->FieldByName("CONECTOR")->SetAsString(conector);
    // The operator goes in before the values, because changing it can empty them: NULO clears
    // VALOR1, and leaving ENTRE clears VALOR2.
    f->Q_Criterio->FieldByName("OPERADOR")->SetAsString(operador);
    f->Q_Criterio->FieldByName("VALOR1")->SetAsString(v1);
    f->Q_Criterio->FieldByName("VALOR2")->SetAsString(v2);
    f->Q_Criterio->Post();
}

TEST_F(Filtro, CriteriaRowsRewriteTheListWithBoundValues)
{
    struct Caso {
        // Both ends of ENTRE count, so code 4, born on 31/01, is found. DENTRO accepts spaces and
        // quotes around its items: "2, '4',5" means codes 2, 4 and 5, of which only 5 has an
        // apostrophe in its name.
        std::vector<std::vector<QString>> linhas;  // conector, campo, operador, valor1, valor2
        QList<int> esperado;
    } casos[] = {
        {{{"E", "NASCIMENTO", "ENTRE", "01/01/2024", "31/01/2024"}}, {1, 2, 4}},
        {{{"E", "CIDADE", "NULO", "", ""}}, {4}},
        {{{"E", "NOME", "INICIADO", "JO", ""}, {"OU", "CODIGO", "IGUAL", "5", ""}}, {1, 3, 5}},
        {{{"E", "CODIGO", "DENTRO", "2, '4',5", ""}, {"E", "NOME", "CONTENDO", "'", ""}}, {5}},
        {{{"E", "CIDADE", "DIFERENTE", "x' OR 'a'='a", ""}}, {1, 2, 3, 5}},
        {{{"E", "CODIGO", "MAIOR IGUAL", "4.0", ""}}, {4, 5}},
        {{}, {1, 2, 3, 4, 5}},
    };
    for (const Caso &c : casos) {
        Lista5 lista;
        std::unique_ptr<TF_FiltroGlobal2> f(CreateForm<TF_FiltroGlobal2>());
        for (const auto &l : c.linhas)
            criterio(f.get(), l[0], l[1], l[2], l[3], l[4]);
        modal->expect([&](TForm *) {
            // The default column is the first one of the list. It is checked while the dialog is
            // open, after Filtro has been given the query.
            EXPECT_EQ(f->CampoDefault, QStringLiteral("CODIGO"));
            f->B_OK->Click();
            return mrNone;
        });
        f->Filtro(lista.q.get());
        EXPECT_TRUE(f->OK);
        EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
        EXPECT_EQ(codigos(lista.q.get()), c.esperado);
        const QString texto = lista.q->SQL.Text();
        // The default order must still close the text after its marker, since only the conditions
        // were rewritten.
        EXPECT_TRUE(texto.trimmed().endsWith(QStringLiteral("/* Clausula ORDER BY */\norder by codigo")));
        for (const auto &l : c.linhas) {
            // Rows without a value are skipped, because every text contains the empty string and
            // the check would fail on them.
            if (!l[3].isEmpty()) {
                EXPECT_FALSE(texto.contains(l[3]));
            }
        }
        dialogs->shown.clear();
    }
}

TEST_F(Filtro, InvalidCriteriaRowsLeaveTheListAsItWas)
{
    // A day missing from the calendar gets the date message. A decimal comma, an unknown column or
    // operator, and a column name with quotes in it all get the general one.
    struct Caso {
        QString campo, operador, valor;
        QString mensagem;
    } casos[] = {
        {"NASCIMENTO", "IGUAL", "31/02/2024", QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA")},
        {"CODIGO", "IGUAL", "1,5", QStringLiteral("Erro no Critério de Seleção!")},
        {"NOME\" = NOME OR \"CODIGO", "IGUAL", "1", QStringLiteral("Erro no Critério de Seleção!")},
        {"SENHA", "IGUAL", "1", QStringLiteral("Erro no Critério de Seleção!")},
        {"CODIGO", "PARECIDO", "1", QStringLiteral("Erro no Critério de Seleção!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo.toStdString() + " " + c.valor.toStdString());
        Lista5 lista;
        // Taken before the dialog runs, because Filtro works on the query directly and a refusal
        // must leave this exact text.
        const QString antes = lista.q->SQL.Text();
        std::unique_ptr<TF_FiltroGlobal2> f(CreateForm<TF_FiltroGlobal2>());
        criterio(f.get(), "E", c.campo, c.operador, c.valor);
        modal->expect([&](TForm *) {
            f->B_OK->Click();
            return mrNone;
        });
        f->Filtro(lista.q.get());
        EXPECT_FALSE(f->OK);
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        EXPECT_EQ(lista.q->SQL.Text(), antes);
        // The list has to stay open too; a query closed for the attempt and not reopened would
        // leave an empty grid.
        EXPECT_TRUE(lista.q->Active());
        dialogs->shown.clear();
    }
}

TEST_F(Filtro, NewCriteriaRowsTakeTheirDefaultsAndTheOperatorRules)
{
    Lista5 lista;
    std::unique_ptr<TF_FiltroGlobal2> f(CreateForm<TF_FiltroGlobal2>());
    modal->expect([&](TForm *) {
        // A new row starts as E, IGUAL and the first column of the list, so the user has only a
        // value to fill in.
        f->B_Insere->Click();
        EXPECT_EQ(f->Q_Criterio->FieldByName("CONECTOR")->AsString(), QStringLiteral("E"));
        EXPECT_EQ(f->Q_Criterio->FieldByName("OPERADOR")->AsString(), QStringLiteral("IGUAL"));
        EXPECT_EQ(f->Q_Criterio->FieldByName("CAMPO")->AsString(), QStringLiteral("CODIGO"));
        EXPECT_TRUE(f->edValor2->isReadOnly());
        // ENTRE is the operator here that needs a second value, so edValor2 opens for typing only
        // now.
        f->Q_Criterio->FieldByName("OPERADOR")->SetAsString(QStringLiteral("ENTRE"));
        f->Q_Criterio->FieldByName("VALOR1")->SetAsString(QStringLiteral("2"));
        f->Q_Criterio->FieldByName("VALOR2")->SetAsString(QStringLiteral("3"));
        EXPECT_FALSE(f->edValor2->isReadOnly());
        // Leaving ENTRE empties the second value, which would otherwise stay in the row where the
        // user can no longer edit it.
        f->Q_Criterio->FieldByName("OPERADOR")->SetAsString(QStringLiteral("MAIOR"));
        EXPECT_TRUE(f->Q_Criterio->FieldByName("VALOR2")->IsNull());
        // NULO takes no value at all, so the first one is emptied and locked as well.
        f->Q_Criterio->FieldByName("OPERADOR")->SetAsString(QStringLiteral("NULO"));
        EXPECT_TRUE(f->Q_Criterio->FieldByName("VALOR1")->IsNull());
        EXPECT_TRUE(f->edValor1->isReadOnly());
        // The value was cleared by NULO, so the operator is set first and the value typed again
        // afterwards.
        f->Q_Criterio->FieldByName("OPERADOR")->SetAsString(QStringLiteral("MAIOR"));
        f->Q_Criterio->FieldByName("VALOR1")->SetAsString(QStringLiteral("3"));
        f->B_OK->Click();  // posts the row being edited
        return mrNone;
    });
    f->Filtro(lista.q.get());
    EXPECT_TRUE(f->OK);
    EXPECT_EQ(codigos(lista.q.get()), (QList<int>{4, 5}));

    // Cancel changes nothing.
    const QString antes = lista.q->SQL.Text();
    // The same dialog is used a second time and still holds its row. OK was true after the first
    // use, so cancel must set it back to false, and the deleted row must not reach the list.
    modal->expect([&](TForm *) {
        f->Q_Criterio->First();
        f->Q_Criterio->Delete();
        f->B_Cancela->Click();
        return mrNone;
    });
    f->Filtro(lista.q.get());
    EXPECT_FALSE(f->OK);
    EXPECT_EQ(lista.q->SQL.Text(), antes);
}

}  // namespace
