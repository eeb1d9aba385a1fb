// The header and the amounts of the payable title editor as the user fills them: F3 on each code
// field with its search, the company, contract and favoured-party checks, blocked suppliers, the
// origin change that removes the note links only with the save, the index with its quotation and
// exchange closing, the due-date and discount-limit exits and the total paid without modality.
#include "TituloFixture.h"

#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"

namespace {

// Each test stores a title, opens it through edita() or abrePorChave(), and then calls the
// editor's exit and click handlers itself, reading the outcome from the dataset, the recorded
// dialogs and the stored rows. The search and editor windows are answered by callbacks queued on
// modal, message boxes by answers queued on dialogs, and both must be queued before the call that
// opens the window. The tests share the rows seeded in SetUp, so a changed row there can alter the
// lists expected in several of them.
struct Cabecalho : TituloFixture {
    void SetUp() override
    {
        // Runs first because the statements below build on the base fixture's data: one of them
        // updates supplier 11, which nothing here inserts.
        TituloFixture::SetUp();
        // The rows come in pairs that differ in what a search must filter on. Contract 53 names
        // supplier 10 just as 51 does, but its type is 'XX' instead of 'FO'. Enrolment 901
        // belongs, through its series and course, to company 2, while 900 belongs to company 1.
        // The tests expect 51 and 900 to be listed and the other two left out.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU UNIBANCO')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')",
                 // A contract type whose titles go to supplier 11 when the contract names none.
                 "INSERT INTO NOVRA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO, CODIGO_FORNECEDOR_TIT) VALUES (1, 'FO', 11)",
                 "INSERT INTO NOVRA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (2, 'XX')",
                 "INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA) VALUES (50, 1, 1)",
                 "INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, CODIGO_EMPRESA) VALUES (51, 1, 10, 1)",
                 "INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, CODIGO_EMPRESA) VALUES (52, 1, 11, 1)",
                 "INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, CODIGO_EMPRESA) VALUES (53, 2, 10, 1)",
                 // Supplier 10's account pays supplier 11; supplier 11's account pays supplier 13.
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, "
                 "AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA) VALUES (1, 100, 101, 341, '1234', '5', '98765', '0', 'J')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, "
                 "AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA) VALUES (2, 101, 102, 1, '10', '1', '555', '2', 'F')",
                 "UPDATE NOVRA_MAT.FORNECEDOR SET CGC = '11.111.111/0001-11', TIPO_PESSOA = 'J' WHERE CODIGO_FORNECEDOR = 11",
                 "INSERT INTO NOVRA_ACAD.PESSOA (ID_PESSOA, NOME) VALUES (1, 'Ana')",
                 "INSERT INTO NOVRA_ACAD.PESSOA (ID_PESSOA, NOME) VALUES (2, 'Bruno')",
                 "INSERT INTO NOVRA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (1, 1)",
                 "INSERT INTO NOVRA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (2, 2)",
                 "INSERT INTO NOVRA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (1, 1)",
                 "INSERT INTO NOVRA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (2, 2)",
                 "INSERT INTO NOVRA_ACAD.MATRICULA (ID_MATRICULA, ANO, ID_PESSOA_MATRICULADA, ID_SERIE, SITUACAO) VALUES (900, 2026, 2, 1, 'A')",
                 "INSERT INTO NOVRA_ACAD.MATRICULA (ID_MATRICULA, ANO, ID_PESSOA_MATRICULADA, ID_SERIE, SITUACAO) VALUES (901, 2026, 1, 2, 'A')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (700, 1)",
             })
            host(QString::fromUtf8(sql));
    }

    // Calls the field's key handler directly, so the whole search, dialog included, has finished
    // when this returns. Queue the modal answer before calling it.
    void f3(QWidget *edit)
    {
        int key = VK_F3;
        controlEvents(edit)->OnKeyDown(edit, key, Qt::NoModifier);
    }
    // The rows the last search of either dialog listed, as the result column's texts.
    static QStringList linhas(TDataSet *q, int coluna)
    {
        // The column is counted from 1 as in the case table, while Fields() counts from 0, hence
        // the subtraction. The walk starts with First(), so it can be repeated on one query, but
        // it leaves the cursor at the end, and a caller that wants a row picked must position it
        // again.
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->Fields(coluna - 1)->AsString();
        return out;
    }
};

// F3 in every code field runs its search; the pick is written and the field's exit rule runs.
TEST_F(Cabecalho, F3OnEachCodeFieldSearchesWritesThePickAndRunsTheExit)
{
    titulo(1);
    // resultado is the 1-based column that holds the value written to campo. listados is that
    // column sorted as text, and escolhido counts from 1 within it: for DBEdit2, row 2 of 10, 11,
    // 13 gives supplier 11. A null derivado means the pick has no description field to check.
    struct Caso {
        const char *edit, *campo;
        bool global5;  // which of the two search dialogs
        int resultado;
        QStringList listados;
        int escolhido;  // row picked, 1-based
        QVariant esperado;
        const char *derivado, *valorDerivado;
    } casos[] = {
        {"DBEdit20", "CODIGO_EMPRESA", true, 1, {"1", "2"}, 2, 2, "RAZAO_SOCIAL_EMPRESA", "Filial Norte"},
        {"DBEdit13", "CODIGO_EMPRESA_LOCAL", true, 1, {"1", "2"}, 2, 2, "RAZAO_SOCIAL_LOCAL", "Filial Norte"},
        {"DBEdit15", "CODIGO_ESPECIE", false, 2, {"DUP", "NF", "TIT"}, 3, "TIT", "DESCRICAO_ESPECIE_TITULO", "Título"},
        {"DBEdit2", "CODIGO_FORNECEDOR", true, 2, {"10", "11", "13"}, 2, 11, "RAZAO_SOCIAL_FORNECEDOR", "Beta Insumos"},
        {"DBEdit10", "CODIGO_BANCO", false, 2, {"1", "341"}, 2, 341, "NOME_BANCO", "ITAU UNIBANCO"},
        {"DBEdit18", "ID_CONTRATO", true, 2, {"50", "51"}, 1, 50, nullptr, nullptr},
        {"dbdtDocumento", "DOCUMENTO", true, 1, {"900"}, 1, "900", nullptr, nullptr},
        {"edtFavorecido", "CODIGO_FAVORECIDO", true, 1, {"11"}, 1, 11, "RAZAO_FAVORECIDO", "Beta Insumos"},
        {"DBEdit4", "CODIGO_INDICE", false, 2, {"1", "2"}, 2, 2, "DESCRICAO_INDICE", "Dólar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.edit);
        TDataSet *ds = edita(1);
        TF_Titulo_Pagar_Detalhe *e = editor();
        e->AplicaEstado();
        QWidget *edit = e->findChild<QWidget *>(c.edit);
        ASSERT_NE(edit, nullptr);
        QStringList vistos;
        // This runs while the search window is open. The listed values are sorted before the
        // comparison, so the query's own order does not matter here. Returning mrOk accepts the
        // row on which the cursor stands.
        modal->expect([&](TForm *) {
            TQuery *q = c.global5 ? F_PesquisaGlobal5->Query : F_PesquisaGlobal->Query;
            vistos = linhas(q, c.resultado);
            vistos.sort();
            // The empty loop is the pick: it stops on the first row whose result column equals the
            // chosen text. It has to restart from First() because linhas() left the query at its
            // end.
            for (q->First(); !q->Eof() && q->Fields(c.resultado - 1)->AsString() != c.listados.value(c.escolhido - 1); q->Next()) {
            }
            return mrOk;
        });
        f3(edit);
        // Nothing pending proves that the key really opened a search; without this, a field that
        // ignores F3 would show up only through its later values.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(vistos, c.listados);
        // Both sides are compared as text so that one line serves numeric codes and text ones: the
        // 2 of a company becomes "2", and "TIT" stays as it is.
        EXPECT_EQ(ds->FieldByName(c.campo)->AsString(), c.esperado.toString());
        if (c.derivado)
            EXPECT_EQ(ds->FieldByName(c.derivado)->AsString(), QString::fromUtf8(c.valorDerivado));
        // A cancelled search changes nothing.
        modal->expectClose(mrCancel);
        f3(edit);
        EXPECT_EQ(ds->FieldByName(c.campo)->AsString(), c.esperado.toString());
        e->HabilitaTudo();
        // Dropping the edit keeps one case's pick out of the next. If supplier 11 stayed after the
        // DBEdit2 case, the contract search would list 50 and 52 instead of the expected 50 and
        // 51.
        ds->Cancel();
    }
}

// Covers both sides of the contract rule: what the search button offers for a supplier, and what
// the exit accepts when the number is typed. The two must agree, or a user could type a contract
// that the list hides.
TEST_F(Cabecalho, AContractWithoutSupplierServesEverySupplierAndOthersAreRefused)
{
    titulo(1, {{"ORIGEM", "T"}});
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    for (int fornecedor : {10, 11}) {
        SCOPED_TRACE(fornecedor);
        ds->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(fornecedor);
        QStringList contratos, nomes;
        modal->expect([&](TForm *) {
            contratos = linhas(F_PesquisaGlobal5->Query, 2);
            nomes = linhas(F_PesquisaGlobal5->Query, 3);
            return mrCancel;
        });
        e->B_ContratoClick();
        // Contract 50 names no supplier and so appears for both; 51 belongs to 10 and 52 to 11.
        // Contract 53 is missing for supplier 10 because of its type. This list is not sorted, so
        // 50 must really come first, and the name check on the next line relies on that.
        EXPECT_EQ(contratos, (QStringList{"50", fornecedor == 10 ? "51" : "52"}));
        EXPECT_EQ(nomes.first(), QStringLiteral("Beta Insumos"));  // the type's supplier names the contract without one
    }
    ds->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    // These two must pass without a stop. There is no explicit check because an EAbort leaving
    // ContratoExit would itself fail the test.
    for (int contrato : {50, 51}) {
        ds->FieldByName("ID_CONTRATO")->SetAsInteger(contrato);
        e->ContratoExit();
    }
    // Contract 52 fails on its supplier, 11 against the title's 10. Contract 53 has the right
    // supplier and fails on its type, yet gives the same message.
    for (int contrato : {52, 53}) {
        SCOPED_TRACE(contrato);
        ds->FieldByName("ID_CONTRATO")->SetAsInteger(contrato);
        EXPECT_THROW(e->ContratoExit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este contrato não pertence a este fornecedor !"));
    }
    ds->Cancel();
}

// The favoured party is valid only in relation to the title's supplier, so the test keeps supplier
// 10 and changes the party. Accepting one also fills the display fields from the supplier's
// account row.
TEST_F(Cabecalho, TheFavouredPartyMustBeOneOfTheSuppliersAccounts)
{
    titulo(1);
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    ds->FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(11);
    e->FavorecidoExit();
    EXPECT_EQ(ds->FieldByName("RAZAO_FAVORECIDO")->AsString(), QStringLiteral("Beta Insumos"));
    EXPECT_EQ(ds->FieldByName("CGC_FAVORECIDO")->AsString(), QStringLiteral("11.111.111/0001-11"));
    // The texts are joined from separate columns of account 1: bank 341 with its name, branch 1234
    // with digit 5, and account 98765 with digit 0. CONTA_FAVORECIDO_CCE below holds the account
    // number without its digit.
    EXPECT_EQ(ds->FieldByName("BANCO_FAV")->AsString(), QStringLiteral("341-ITAU UNIBANCO"));
    EXPECT_EQ(ds->FieldByName("CODIGO_AGENCIA_FAV")->AsString(), QStringLiteral("1234-5"));
    EXPECT_EQ(ds->FieldByName("CONTA_CORRENTE_FAV")->AsString(), QStringLiteral("98765-0"));
    EXPECT_EQ(ds->FieldByName("CONTA_FAVORECIDO_CCE")->AsString(), QStringLiteral("98765"));
    EXPECT_EQ(e->lblCgcFavorecido->Caption(), QStringLiteral("CNPJ"));

    // Supplier 13 is the favoured party of supplier 11's account, not of supplier 10's.
    ds->FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(13);
    EXPECT_THROW(e->FavorecidoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"));
    // A refusal must also empty what the accepted party 11 had filled, otherwise its bank details
    // would remain on display beside the refused code 13.
    for (const char *c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
        EXPECT_TRUE(ds->FieldByName(c)->AsString().isEmpty()) << c;

    ds->FieldByName("CODIGO_FORNECEDOR")->Clear();
    // The list of favoured parties depends on the supplier, so with that field empty the button
    // stops with a message before any search.
    EXPECT_THROW(e->btnFavorecidoClick(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o Fornecedor!"));
    EXPECT_EQ(modal->pending(), 0);
    ds->Cancel();
}

// One new title goes through four company exits: a company not permitted, one with a default
// collection local, one without, and one under another origin. The steps share the dataset and the
// controls, so each starts from the state the previous one left.
TEST_F(Cabecalho, CompanyMustBePermittedAndTheUsersCollectionLocalIsTheDefault)
{
    host("INSERT INTO NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) VALUES (1, 'faturista', 2)");
    TQuery *ds = abrePorChave(0);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->AtivaOuDesativa = true;
    ds->Insert();
    ds->FieldByName("ORIGEM")->SetAsString("M");
    ds->FieldByName("CODIGO_EMPRESA")->SetAsInteger(3);
    // Tells three outcomes apart: no exception, a silent EAbort, and an error with text, which is
    // the one wanted. EAbort has to be caught first because, as in the VCL, it descends from
    // Exception and the general handler would take it.
    try {
        e->EmpresaExit();
        ADD_FAILURE() << "company 3 passed";
    } catch (const EAbort &) {
        ADD_FAILURE() << "silent stop instead of the error";
    } catch (const Exception &x) {
        EXPECT_STREQ(x.what(), "Empresa não permitida!");
    }
    // Company 1 has the user's default local: taken for a new title, and locked.
    ds->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
    e->EmpresaExit();
    EXPECT_EQ(ds->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(ds->FieldByName("RAZAO_SOCIAL_LOCAL")->AsString(), QStringLiteral("Filial Norte"));
    EXPECT_EQ(ds->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString(), QStringLiteral("Frigorífico Modelo"));
    EXPECT_FALSE(e->DBEdit13->isEnabled());
    EXPECT_FALSE(e->B_Local->isEnabled());
    // Company 2 has none: the local is the user's to choose.
    ds->FieldByName("CODIGO_EMPRESA")->SetAsInteger(2);
    e->EmpresaExit();
    // The exit for company 1 had disabled this field, so the exit must also unlock it and not
    // merely refrain from locking.
    EXPECT_TRUE(e->DBEdit13->isEnabled());
    EXPECT_EQ(ds->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    // Another origin leaves the local alone.
    ds->FieldByName("ORIGEM")->SetAsString("D");
    ds->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
    // Company 1 locked the local under origin "M". Setting the field enabled beforehand means that
    // a lock applied under origin "D" would be seen by the check after the exit.
    e->DBEdit13->setEnabled(true);
    e->EmpresaExit();
    EXPECT_TRUE(e->DBEdit13->isEnabled());
    ds->Cancel();
}

// A block counts from its start date until its release date, and its row stays in the table
// afterwards. The test therefore ends the block by dating the release and does not delete the row.
TEST_F(Cabecalho, ABlockedSupplierIsRefusedWhileTheBlockLasts)
{
    titulo(1);
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    host("INSERT INTO NOVRA_MAT.BLOQUEIO_FORNECEDOR (ID_BLOQUEIO_FORNECEDOR, CODIGO_FORNECEDOR, DATA_BLOQUEIO) VALUES (1, 11, SYSDATE - 1)");
    // The database function is checked by itself first, for the blocked supplier and for a free
    // one, so that a failure further down points to the editor and not to the function.
    EXPECT_EQ(hostScalar("SELECT NOVRA_MAT.SITUACAO_FORNECEDOR(11) FROM DUAL").toString(), QStringLiteral("B"));
    EXPECT_EQ(hostScalar("SELECT NOVRA_MAT.SITUACAO_FORNECEDOR(10) FROM DUAL").toString(), QStringLiteral("A"));
    ds->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(11);
    EXPECT_THROW(e->FornecedorExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Fornecedor bloqueado"));
    // The block now runs from 24 hours ago to 12 hours ago, so it exists but is over.
    host("UPDATE NOVRA_MAT.BLOQUEIO_FORNECEDOR SET DATA_DESBLOQUEIO = SYSDATE - 0.5");
    // The count is taken before the exit because lastText() would still return the earlier
    // refusal; an unchanged count shows that no new message appeared.
    const size_t caixas = dialogs->shown.size();
    e->FornecedorExit();
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_EQ(ds->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Beta Insumos"));
    ds->Cancel();
}

// Choosing "Outras Despesas" for a title with linked notes: No keeps the origin; Yes removes the
// links with the title's save, and leaving without saving keeps them.
TEST_F(Cabecalho, OtherExpensesRemovesTheNoteLinksOnlyWithTheSave)
{
    titulo(1, {{"ORIGEM", "M"}, {"SEQUENCIAL_NOTA_ENTRADA", 700}});
    host("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (700, 1, 100)");
    // Counts the two places where a link is stored: the due-date rows of the note, and the note
    // key in the title itself. The start value is 1 + 1 = 2. Both are read from the database, so
    // changes pending in the dataset do not show.
    auto vinculos = [this] {
        return hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 1").toInt() +
               (armazenado(1, "SEQUENCIAL_NOTA_ENTRADA").isNull() ? 0 : 1);
    };
    // The order matters: "no" and "leave" must leave both links stored for the next pass, while
    // "save" removes them and can only come last.
    for (const char *fim : {"no", "leave", "save"}) {
        SCOPED_TRACE(fim);
        TDataSet *ds = edita(1);
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
            EXPECT_EQ(e->RG_Origem->ItemIndex(), e->IndiceOrigem("M"));
            // The enter handler is called by hand, before the index changes, to keep the order a
            // user's action would have: enter the group, choose, click.
            e->RG_OrigemEnter();
            e->RG_Origem->SetItemIndex(e->IndiceOrigem("D"));
            // The answer is queued before the click handler because the question is asked inside
            // that call.
            dialogs->expect(QString::fromLatin1(fim) == QLatin1String("no") ? IDNO : IDYES);
            e->RG_OrigemClick();
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"));
            EXPECT_EQ(vinculos(), 2);  // nothing removed yet
            if (QString::fromLatin1(fim) == QLatin1String("no")) {
                // After No, the radio group and the field must both show "M" again; if only one
                // went back, the screen and the record would disagree.
                EXPECT_EQ(e->RG_Origem->ItemIndex(), e->IndiceOrigem("M"));
                EXPECT_EQ(ds->FieldByName("ORIGEM")->AsString(), QStringLiteral("M"));
                e->B_Sair->Click();
            } else if (QString::fromLatin1(fim) == QLatin1String("leave")) {
                EXPECT_EQ(ds->FieldByName("ORIGEM")->AsString(), QStringLiteral("D"));
                EXPECT_FALSE(e->TabSheet6->TabVisible());
                // Leaving with the origin changed asks a question of its own. Answering No
                // discards the edit, and with it the removal that was confirmed earlier.
                dialogs->expect(IDNO);
                e->B_Sair->Click();
            } else {
                e->B_Grava->Click();
            }
            return mrCancel;
        });
        editor()->ShowModal();
        EXPECT_EQ(modal->pending(), 0);
        const bool gravou = QString::fromLatin1(fim) == QLatin1String("save");
        // Read after the editor has closed, so this is the final stored result: 2 links for "no"
        // and "leave", 0 for "save". The origin below must change together with them.
        EXPECT_EQ(vinculos(), gravou ? 0 : 2);
        EXPECT_EQ(armazenado(1, "ORIGEM").toString(), gravou ? QStringLiteral("D") : QStringLiteral("M"));
    }
}

// The exchange closing makes sense only for a foreign index. The title is stored with one, and the
// test moves the index from foreign to national to empty, checking what is shown and what is
// cleared each time.
TEST_F(Cabecalho, TheIndexShowsItsQuotationAndTheExchangeClosingFollowsIt)
{
    titulo(1, {{"DATA_FECHAMENTO_CAMBIO", "SQL:TRUNC(SYSDATE)"}, {"VALOR_FECHAMENTO_CAMBIO", 5.1}});
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    ds->FieldByName("CODIGO_INDICE")->SetAsInteger(2);
    e->IndiceExit();
    EXPECT_EQ(ds->FieldByName("DESCRICAO_INDICE")->AsString(), QStringLiteral("Dólar"));
    EXPECT_FALSE(e->lblCotacaoDia->isHidden());
    // Only the start of the text is compared, today's date followed by the first digit of the
    // rate, so the number of decimals displayed is left open.
    EXPECT_TRUE(ds->FieldByName("COTACAO_DIA")->AsString().startsWith(QDate::currentDate().toString("dd/MM/yyyy") + " - 5"))
        << ds->FieldByName("COTACAO_DIA")->AsString().toStdString();
    EXPECT_FALSE(e->pnlFechamentoCambio->isHidden());
    EXPECT_DOUBLE_EQ(ds->FieldByName("VALOR_FECHAMENTO_CAMBIO")->AsFloat(), 5.1);
    // The first foreign currency shows no quotation line.
    host("UPDATE NOVRA.CONFIG_NOVRA SET MOEDA_ESTRANGEIRA1 = 2");
    e->IndiceExit();
    EXPECT_TRUE(e->lblCotacaoDia->isHidden());
    // Back to the national currency: the closing goes.
    ds->FieldByName("CODIGO_INDICE")->SetAsInteger(1);
    e->IndiceExit();
    EXPECT_TRUE(e->pnlFechamentoCambio->isHidden());
    EXPECT_TRUE(ds->FieldByName("DATA_FECHAMENTO_CAMBIO")->IsNull());
    // AsFloat reads a null field as 0, so this accepts either a cleared or a zeroed amount; the
    // date above must be truly null.
    EXPECT_EQ(ds->FieldByName("VALOR_FECHAMENTO_CAMBIO")->AsFloat(), 0.0);
    // No index: warned, not stopped.
    ds->FieldByName("CODIGO_INDICE")->Clear();
    e->IndiceExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Moeda Inválida"));
    // Cancelling matters for the next part: the clearing above was never saved, so the stored
    // title still has its closing date and the 5.1 to be found again.
    ds->Cancel();

    // Shown read-only, a national title with a closing still recorded is put in edit to clear it.
    TQuery *q = abrePorChave(1);
    // The starting state is asserted because the point is the move from browse to edit. A dataset
    // in browse state refuses field writes, so the check has to call for edit before it can clear
    // the closing.
    ASSERT_EQ(q->State(), TDataSetState::dsBrowse);
    e->VerificaFechamentoCambio();
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(q->FieldByName("DATA_FECHAMENTO_CAMBIO")->IsNull());
    q->Cancel();
}

TEST_F(Cabecalho, DueDateAndDiscountLimitExits)
{
    titulo(1);
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    // Sets a date field to today plus the given days, at midnight so that no time of day enters
    // the comparisons; a negative number clears the field.
    auto dia = [&](const char *c, int dias) {
        if (dias < 0)
            ds->FieldByName(c)->Clear();
        else
            ds->FieldByName(c)->SetAsDateTime(QDateTime(QDate::currentDate().addDays(dias), QTime(0, 0)));
    };
    // The original due date fills an empty due date.
    dia("DATA_VENCIMENTO", -1);
    dia("DATA_VENCIMENTO_ORIGINAL", 12);
    e->VencimentoOriginalExit();
    EXPECT_EQ(ds->FieldByName("DATA_VENCIMENTO")->AsDateTime().date(), QDate::currentDate().addDays(12));
    dia("DATA_VENCIMENTO", -1);
    EXPECT_THROW(e->VencimentoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Informe a data de vencimento! "));
    // A discount limit after the due date is cleared, from the due date and from the fine.
    const QString limite = QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!");
    // Pass 0 goes through the due-date exit and pass 1 through the fine's exit. The dates are set
    // again in each pass because the first one cleared the limit: due in 10 days, limit in 11, one
    // day too late.
    for (int caminho = 0; caminho < 2; ++caminho) {
        dia("DATA_VENCIMENTO", 10);
        dia("DATA_DESCONTO", 11);
        caminho == 0 ? e->VencimentoExit() : e->MultaExit();
        EXPECT_EQ(dialogs->lastText(), limite);
        EXPECT_TRUE(ds->FieldByName("DATA_DESCONTO")->IsNull());
    }
    // The boundary: the due date is still 10 days ahead from the loop, and a limit on that same
    // day is allowed, so no message may appear.
    dia("DATA_DESCONTO", 10);
    const size_t caixas = dialogs->shown.size();
    e->MultaExit();
    EXPECT_EQ(dialogs->shown.size(), caixas);
    // Without a discount the type clears and locks the limit.
    ds->FieldByName("DESCONTO")->SetAsFloat(0);
    e->TipoDescontoExit();
    EXPECT_TRUE(ds->FieldByName("DATA_DESCONTO")->IsNull());
    EXPECT_FALSE(e->DBDateEdit4->isEnabled());
    ds->Cancel();
    e->HabilitaTudo();
}

// The payment history and the total follow different rules: the history lists every payment of the
// title, while the total leaves some out and subtracts others.
TEST_F(Cabecalho, TotalPaidCountsOnlyPaymentsWithoutModalityLessReversals)
{
    titulo(1);
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, DATA_PAGAMENTO) VALUES (1, 1, 100, SYSDATE - 3)",
             "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, ESTORNO, DATA_PAGAMENTO) VALUES (2, 1, 30, 1, SYSDATE - 2)",
             "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, ID_TITULO_PAGAR_MODALIDADE, DATA_PAGAMENTO) VALUES (3, 1, 50, 7, SYSDATE - 1)",
         })
        host(sql);
    edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->AbreHistoricoPagamento();
    EXPECT_EQ(e->Q_Baixa->RecordCount(), 3);
    EXPECT_TRUE(e->b_imprimir->isEnabled());
    // 100 paid less the 30 marked as a reversal gives 70. The 50 has a modality and is left out,
    // although it is one of the 3 rows in the history.
    EXPECT_DOUBLE_EQ(e->TotalPagoTitulo(), 70.0);
    titulo(2);
    edita(2);
    // A title without payments must give 0. The history is not reopened for title 2, so the total
    // has to follow the title now being edited and not the rows loaded for title 1.
    EXPECT_DOUBLE_EQ(e->TotalPagoTitulo(), 0.0);
    F_Titulo_Pagar->Q_TituloPagar->Cancel();
}

}  // namespace
