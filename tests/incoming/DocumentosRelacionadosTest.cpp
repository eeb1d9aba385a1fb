// The "Documentos Relacionados" tab of the incoming-invoice detail and its editor, as the clerk
// uses them: the kind of the invoice's related documents, the manual apportionment of its value,
// the lookup and checks of a related incoming or outgoing invoice, the expansion of a load list
// into its notes, the references an XML import left, the typed producer invoice, the cattle
// receipt and the CT-e. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "sys/FormatSettings.h"
#include "vcl/cxGrid.h"

#include <functional>
#include <ostream>

// Texts in failure messages as text.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Editor = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// Fixture shared by the cases below. SetUp seeds suppliers, load lists and notes; abre gives
// invoice 500 a kind and shows the tab; adiciona and modifica press the detail's buttons and run a
// case's steps while the editor is open. The editor and the tab work on one dataset, docs(), so
// steps read and write the row through it, while linhas asks the database what was really stored.
// DocumentosProdutor extends this with rancher, cattle and CT-e data.
class DocumentosRelacionados : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        // The base goes first: the statements below run through its connection and build on rows
        // not inserted here, such as category 1, supplier 10 and client 30.
        NotaEntradaFixture::SetUp();
        // Order matters where one row points at another: entity 102 comes before supplier 13, load
        // list 80 before 81 and 82 that name it as master, entity 103 before client 31. The texts
        // are read as UTF-8 because names such as "Frigorífico" carry accents.
        for (const char *sql : {
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET PERMITIR_DIGITACAO_MANUAL = '1' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
                 // A second supplier with the same note numbers as supplier 10.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (102, 'Frigorífico Leste', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                 "VALUES (13, 'Frigorífico Leste', 102, '55.666.777/0001-90', 'SP', 'A')",
                 // Load lists: 70 carried by supplier 10's carrier (7); 80 the master of 81 (a transshipment) and of 82.
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, TRANSBORDO_CARGA) VALUES (70, 7, 0)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, TRANSBORDO_CARGA) VALUES (80, 7, 0)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, TRANSBORDO_CARGA, SEQUENCIAL_ROMANEIO_MESTRE) "
                 "VALUES (81, 7, 1, 80)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, TRANSBORDO_CARGA, SEQUENCIAL_ROMANEIO_MESTRE) "
                 "VALUES (82, 7, 0, 80)",
                 // A load list of another carrier with a note of client 31, of no supplier.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (103, 'Atacado Oeste', 1)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (31, 'Atacado Oeste', '66.777.888/0001-11', 'SP', 103)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, TRANSBORDO_CARGA) VALUES (90, 0)",
             })
            host(QString::fromUtf8(sql));
        // Outgoing notes: 701 to 703 on load list 70 (702 cancelled), 811 on 81, 821 on 82, 901 on 90.
        saida(701, 5001, 70, "A");
        saida(702, 5002, 70, "C");
        saida(703, 5003, 70, "A");
        saida(811, 5011, 81, "A");
        saida(821, 5021, 82, "A");
        // Client 31 in place of the default 30. Together with load list 90 having no carrier, this
        // leaves note 901 with no tie to supplier 10, which the refusal and lookup cases for
        // number 5091 depend on.
        saida(901, 5091, 90, "A", 31);
        // The invoice being edited (1000.00) and incoming notes it may relate to.
        entrada(500, 10, 4000, "A", 1000);
        // 501 and 502 add up to exactly the 1000.00 of invoice 500, so apportioning both in full
        // leaves nothing pending. 503 is the spare valid note, used where a further row is tried.
        // Changing these values breaks the sums in the manual apportionment case.
        entrada(501, 10, 4001, "A", 600);
        entrada(502, 10, 4002, "A", 400);
        entrada(503, 10, 4003, "A", 50);
        entrada(504, 10, 4004, "C", 50);
        entrada(505, 10, 4005, "R", 50);
        entrada(506, 10, 4006, "A", 70);
        entrada(507, 13, 4006, "A", 70);  // same number, series and species, another issuer
        // The search dialog is reached through a global pointer, so it has to exist before a
        // search button is clicked. The search cases receive this form in their modal handler.
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(nullptr);
    }
    void TearDown() override
    {
        // The form is deleted and the pointer cleared before the base tears down, so the global
        // does not dangle into the next test, whose SetUp creates a new one.
        delete F_PesquisaGlobal2;
        F_PesquisaGlobal2 = nullptr;
        NotaEntradaFixture::TearDown();
    }

    // Inserts an outgoing note directly. Company, series '1', species 'NFE', today's date and the
    // value 10 are the same for all of them, so cases tell notes apart by number, load list,
    // client and status ("A" is accepted, "C" counts as cancelled).
    void saida(int seq, int numero, int romaneio, const char *situacao, int cliente = 30)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                            "CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO, VALOR_TOTAL) VALUES (:S, :N, '1', 'NFE', 1, :R, :C, :SIT, TRUNC(SYSDATE), 10)"),
             {{"S", seq}, {"N", numero}, {"R", romaneio}, {"C", cliente}, {"SIT", QString::fromLatin1(situacao)}});
    }
    // Inserts an incoming invoice directly, issued two days ago and entered yesterday by the
    // database clock. The one value fills both the invoice total and the product total. Kind 'NE'
    // without manual apportionment is the starting point, which abre then changes for invoice 500.
    void entrada(int seq, int fornecedor, int numero, const char *situacao, double valor)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS, "
                            "TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL) "
                            "VALUES (:K, 1, :F, 1, 2, :N, '1', 'NFE', 'M', :S, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1, :V, :V, 'NE', 0)"),
             {{"K", seq}, {"F", fornecedor}, {"N", numero}, {"S", QString::fromLatin1(situacao)}, {"V", valor}});
    }
    // Writes a relation behind the editor's back, with a key chosen by the caller rather than
    // taken from the sequence. A default QVariant is stored as NULL, so a row for an incoming note
    // leaves the outgoing column empty and the other way round. Pass nota to hang the row on an
    // invoice other than 500.
    void documento(int id, const char *tipo, QVariant entrada, QVariant saida, QVariant rateio = QVariant(), int nota = 500)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
                            "NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, VALOR_RATEIO) VALUES (:I, :N, :T, :E, :S, :V)"),
             {{"I", id}, {"N", nota}, {"T", QString::fromLatin1(tipo)}, {"E", entrada}, {"S", saida}, {"V", rateio}});
    }
    // Invoice 500 of a kind, current in the list and shown by the detail's tab.
    void abre(const char *tipo, int rateio = 0, bool editar = false)
    {
        // The kind and the flag are written to the table before the list is opened, so that the
        // list and the detail read them as stored values and not as a pending change.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :T, RATEIO_MANUAL = :R WHERE SEQUENCIAL_NOTA_ENTRADA = 500"),
             {{"T", QString::fromLatin1(tipo)}, {"R", rateio}});
        abreLista();
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on, so
        // later failures in a case may only follow from this one.
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 500));
        // The dataset enters edit mode before the tab is shown, so the tab is built for a note in
        // edit. Cases that write to a field of the invoice itself need editar to be true.
        if (editar)
            nota()->Edit();
        detalhe->exibeDocumentosRelacionados();
    }
    // The detail's own query, also handed to the steps as the editor's dataset. In the list, TIPO
    // reads as a word such as "Saída", whereas the table stores a letter such as 'S'; conditions
    // for linhas therefore use the letter.
    TQuery *docs() { return detalhe->q_DocumentosRelacionados; }
    // Counts the stored rows of invoice 500, independent of what the dataset currently holds. The
    // condition is appended after an AND, so one containing OR needs its own parentheses or it
    // would escape the filter on the invoice.
    int linhas(const QString &condicao = QStringLiteral("1 = 1"))
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 500 AND ") + condicao).toInt();
    }
    // Turns the outcome of a handler into a text to compare: empty when it ran through, "Abort"
    // when it stopped with EAbort after refusing, and the exception's own message for a real
    // failure. EAbort has its own branch so that a refusal is not mistaken for an error, and
    // comparing with an empty text shows the error's message when a test fails.
    template <class F>
    static QString clica(F &&f)
    {
        try {
            f();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    // The editor on a new row (or on the current row): the steps act on it, then it is left.
    void adiciona(const std::function<void(Editor *, TDataSet *)> &passos)
    {
        // The handler is queued first because the click below opens the editor and does not come
        // back until it has been answered. It captures the steps by reference, so it has to run
        // before this method returns; the check that nothing is pending afterwards also proves the
        // editor really opened.
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<Editor *>(f);
            // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda must
            // return a modal result. The null test that follows keeps the steps from running on a
            // form of another type.
            EXPECT_TRUE(e);
            if (e)
                passos(e, docs());
            saiSemGravar(e);
            return mrCancel;
        });
        detalhe->b_addDocumentosRelacionadosClick(detalhe->b_addDocumentosRelacionados);
        EXPECT_EQ(modal->pending(), 0);
    }
    void modifica(int id, const std::function<void(Editor *, TDataSet *)> &passos)
    {
        // The button works on the current row, so the cursor is placed on the wanted one first. A
        // missing id ends this helper before the click.
        ASSERT_TRUE(docs()->Locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), id));
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<Editor *>(f);
            EXPECT_TRUE(e);
            if (e)
                passos(e, docs());
            saiSemGravar(e);
            return mrCancel;
        });
        detalhe->B_modificaRefClick(detalhe->B_modificaRef);
        EXPECT_EQ(modal->pending(), 0);
    }
    // Leaving a row the save refused: "No" to keeping what was typed.
    void saiSemGravar(Editor *e)
    {
        // An answer is queued just when leaving will raise the question: the editor still visible,
        // the row in insert or edit, and something changed in it. After a successful save or an
        // untouched row no question comes, and an answer queued anyway would be left over for the
        // next dialog.
        if (e && e->isVisible() && (docs()->State() == TDataSetState::dsInsert || docs()->State() == TDataSetState::dsEdit)
            && (docs()->UpdatesPending() || DataSetModificado(docs())))
            dialogs->expect(IDNO);
    }
    // Presses the editor's save button and returns clica's text: empty means saved, "Abort" means
    // one of the checks refused, and the reason is then in the last dialog, if there was one.
    static QString gravaEditor(Editor *e) { return clica([e] { e->B_GravaClick(e->B_Grava); }); }
    // Sets the field directly, which does not run the enter and exit handlers of the control bound
    // to it. A case that depends on what happens when a field is left must call those handlers
    // itself. A default QVariant clears the field.
    static void poe(TDataSet *d, const char *c, const QVariant &v) { d->FieldByName(QString::fromLatin1(c))->SetValue(v); }
    // Returns 1 or 0 so that tables of cases can hold the expected visibility as plain numbers.
    // The name must be that of a column in the grid, because the index found is used as it is.
    int colunaVisivel(const char *c)
    {
        auto *v = detalhe->view_DocRelacionados;
        return v->Columns[size_t(v->ColumnIndex(QString::fromLatin1(c)))].Visible ? 1 : 0;
    }

    // The queue of answers to modal forms. Steps that run inside the editor's handler may queue
    // another one for a form the editor opens itself, as the search cases do.
    ScopedModal modal;
};

// Starts from incoming notes with manual apportionment on, so the flag, its check box and the
// value column all have something to lose when the kind changes to outgoing notes. The result is
// checked twice, on the screen before saving and in the table after it.
TEST_F(DocumentosRelacionados, AKindOtherThanIncomingNotesSavesWithoutManualApportionmentAndHidesItsColumn)
{
    abre("NE", 1, true);
    EXPECT_TRUE(detalhe->checkRateioManual->isVisibleTo(detalhe->tsDocumentosRelacionados));
    EXPECT_TRUE(detalhe->dbcomboTipo->isEnabled());
    EXPECT_EQ(colunaVisivel("VALOR_RATEIO"), 1);
    f("TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QStringLiteral("NS"));
    // Writing the field does not close the combo's list, so the handler that reacts to a chosen
    // kind is called here. It is what resets RATEIO_MANUAL from 1 to 0.
    detalhe->dbcomboTipoCloseUp(detalhe->dbcomboTipo);
    EXPECT_EQ(f("RATEIO_MANUAL")->AsInteger(), 0);
    EXPECT_FALSE(detalhe->checkRateioManual->isVisibleTo(detalhe->tsDocumentosRelacionados));
    EXPECT_FALSE(detalhe->checkRateioManual->isEnabled());
    EXPECT_EQ(colunaVisivel("VALOR_RATEIO"), 0);
    EXPECT_EQ(NotaEntradaFixture::grava(), QString()) << qPrintable(dialogs->lastText());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT RATEIO_MANUAL FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 500")).toInt(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT TIPO_DOCUMENTOS_RELACIONADOS FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 500")).toString(),
              QStringLiteral("NS"));
}

// Covers the limits of the apportioned value: zero is refused, a sum above the invoice's value is
// refused, and a sum equal to it is accepted.
TEST_F(DocumentosRelacionados, ManualApportionmentRefusesZeroAndAnExcessAndAcceptsAChangeUpToTheValue)
{
    documento(9001, "E", 501, QVariant(), 600.0);
    documento(9002, "E", 502, QVariant(), 400.0);
    abre("NE", 1);
    EXPECT_EQ(detalhe->retornaValorPendenteRel(), 0.0);  // 1000.00 - (600.00 + 400.00)
    ASSERT_EQ(docs()->RecordCount(), 2);
    // The kind cannot change while related documents exist, since the rows belong to the kind they
    // were added under. Deleting the last row frees it again, as a later case shows.
    EXPECT_FALSE(detalhe->dbcomboTipo->isEnabled());
    EXPECT_FALSE(detalhe->checkRateioManual->isEnabled());

    // The message prints the sum with the decimal separator in force, so the expected text is
    // built from the same setting: "1000,01" or "1000.01".
    const QString total = QStringLiteral("1000") + sys::formatSettings().DecimalSeparator + QStringLiteral("01");
    adiciona([&](Editor *e, TDataSet *d) {
        EXPECT_TRUE(e->DBEditValorRateio->isVisibleTo(e));
        EXPECT_EQ(d->FieldByName(QStringLiteral("VALOR_RATEIO"))->AsFloat(), 0.0);
        // Setting the found note directly stands in for the number lookup, so the save gets as far
        // as the apportionment checks. The value is still zero here and is refused first.
        e->nota_entrada_relacionada = 503;
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é "
                                                      "obrigatório preencher o Valor de Rateio!"));
        EXPECT_EQ(dialogs->shown.back().flags & MB_ICONERROR, MB_ICONERROR);
        // One cent is the smallest excess: 600.00 + 400.00 already fill the invoice, so the sum
        // becomes 1000.01 against 1000.00. The row stays open after the first refusal, which lets
        // the same editor try again.
        poe(d, "VALOR_RATEIO", 0.01);
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ") + total
                                           + QStringLiteral(" ultrapassou o valor da nota Fiscal R$ 1000! Por Favor Verifique!"));
    });
    EXPECT_EQ(linhas(), 2);

    // The row's own stored value is left out of the sum: 600.00 + 300.00, then 600.00 + 400.00.
    for (double v : {300.0, 400.0}) {
        // Were the stored value counted as well, both rounds would be refused: 600 + 400 stored +
        // 300 typed gives 1300, and in the second round 600 + 300 stored + 400 typed gives 1300
        // again.
        modifica(9002, [&](Editor *e, TDataSet *d) {
            EXPECT_EQ(e->pc_Notas->ActivePage(), e->ts_nota_entrada);
            // On an existing row the related note is fixed: its number, the search and the button
            // for a new row are off, and the value is what remains to be changed.
            EXPECT_FALSE(e->edt_numero_nota_ne->isEnabled());
            EXPECT_FALSE(e->b_numero_nota_ne->isEnabled());
            EXPECT_FALSE(e->B_Novo->isEnabled());
            EXPECT_TRUE(e->B_Grava->isEnabled());
            poe(d, "VALOR_RATEIO", v);
            EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
        });
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT VALOR_RATEIO FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9002")).toDouble(), v);
    }
}

// Runs the lookup through the save button. The number field's exit handler is not called in these
// cases, so it is the save that finds the note by issuer, number, series and species and refuses
// what may not be related.
TEST_F(DocumentosRelacionados, TheIncomingNoteLookupRefusesItselfCancelledDeniedAndAmbiguousNotes)
{
    abre("NE");
    struct Caso {
        const char *cgc;
        int numero;
        const char *mensagem;  // empty: related
        int relacionada;
    };
    // Number 4006 appears twice on purpose. Without an issuer it matches both 506 of supplier 10
    // and 507 of supplier 13 and is refused as ambiguous; with supplier 13's CGC it matches 507
    // alone and is related. The accepted case is the one that leaves a row behind.
    const Caso casos[] = {
        {"11.222.333/0001-81", 4000, "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!", 0},
        {"11.222.333/0001-81", 4004, "Operação não permitida! Nota Fiscal Cancelada ou Denegada!", 0},
        {"11.222.333/0001-81", 4005, "Operação não permitida! Nota Fiscal Cancelada ou Denegada!", 0},
        {"", 4006, "Existe mais de uma nota de entrada cadastrada com os parametros informados. \nPor favor, localize a nota desejada pelo botão de pesquisa!", 0},
        {"11.222.333/0001-81", 9999, "A nota de entrada informada não foi localizada. Por favor, verifique os dados!", 0},
        {"55.666.777/0001-90", 4006, "", 507},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        adiciona([&](Editor *e, TDataSet *d) {
            // Without manual apportionment the value to apportion is not shown.
            EXPECT_FALSE(e->DBEditValorRateio->isVisibleTo(e->ts_nota_entrada));
            EXPECT_FALSE(e->lblValorRateio->isVisibleTo(e->ts_nota_entrada));
            // The issuer typed, then the number with the series and species the lookups leave.
            e->edt_fornecedor_cliente_neEnter(e->edt_fornecedor_cliente_ne);
            poe(d, "CODIGO_FORNECEDOR", QString::fromLatin1(c.cgc));
            e->edt_fornecedor_cliente_neExit(e->edt_fornecedor_cliente_ne);
            poe(d, "NUMERO_DOCUMENTO", c.numero);
            poe(d, "SERIE", QStringLiteral("1"));
            poe(d, "ESPECIE", QStringLiteral("NFE"));
            const QString r = gravaEditor(e);
            if (*c.mensagem) {
                EXPECT_EQ(r, QStringLiteral("Abort"));
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
                // A refused lookup leaves no note behind in the editor, so a second press of the
                // save button cannot relate the one that was refused.
                EXPECT_TRUE(e->nota_entrada_relacionada.isNull());
            } else {
                EXPECT_EQ(r, QString()) << qPrintable(dialogs->lastText());
            }
        });
    }
    // Five of the six cases were refused, so a single row exists, and it points at 507 and not at
    // 506.
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(linhas(QStringLiteral("NOTA_ENTRADA_RELACIONADA = 507 AND TIPO = 'E' AND NOTA_SAIDA_RELACIONADA IS NULL")), 1);

    // An empty number with no invoice found is refused before any lookup.
    adiciona([&](Editor *e, TDataSet *) {
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! Uma nota de entrada deve ser informada!"));
    });
}

// The duplicate check is tried for both kinds: for an incoming note already found, and for an
// outgoing note that the save has yet to look up by number.
TEST_F(DocumentosRelacionados, AnAlreadyRelatedNoteIsRefusedOnlyForANewRowOfIncomingNotes)
{
    documento(9001, "E", 503, QVariant());
    abre("NE");
    adiciona([&](Editor *e, TDataSet *) {
        // Row 9001 already relates note 503 to this invoice, so a new row with the same note is
        // the duplicate.
        e->nota_entrada_relacionada = 503;
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Documento já relacionado!"));
    });
    // Modifying the row runs no duplicate check.
    modifica(9001, [&](Editor *e, TDataSet *) { EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText()); });
    EXPECT_EQ(linhas(QStringLiteral("NOTA_ENTRADA_RELACIONADA = 503")), 1);

    // An outgoing note twice.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS"));
    // The table was emptied before this, so the invoice can be reopened as one of outgoing notes.
    // abre has to run again afterwards for the tab to read the new kind and row.
    documento(9002, "S", QVariant(), 701);
    abre("NS");
    adiciona([&](Editor *e, TDataSet *d) {
        // 5001 is the number of note 701, which row 9002 relates. The save looks the number up
        // first and then finds the duplicate.
        poe(d, "NUMERO_DOCUMENTO", 5001);
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Documento já relacionado!"));
    });
    EXPECT_EQ(linhas(), 1);
}

// Load list 70 holds 701, 702 and 703. With 702 cancelled and 703 related beforehand, saving the
// load list should add a row for 701 alone. The row the editor opened for the load list must not
// remain, and the unresolved XML reference must not be touched.
TEST_F(DocumentosRelacionados, ALoadListAddsOneRowPerNoteLeftAndNoneForItselfWhileAnXmlReferenceStays)
{
    documento(9001, "S", QVariant(), 703);
    // What a supplier XML referenced and the import did not find.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO, NUMERO_DOCUMENTO, "
                        "SERIE, CHAVE_ACESSO) VALUES (9002, 500, 'I', 'NFE', 777, '1', '35261211222333000181550010000007771000000010')"));
    abre("NS");
    adiciona([&](Editor *e, TDataSet *d) {
        EXPECT_EQ(e->pc_Notas->ActivePage(), e->ts_nota_saida);
        EXPECT_FALSE(e->ts_nota_entrada->TabVisible());
        e->edt_romaneio_nsEnter(e->edt_romaneio_ns);
        poe(d, "SEQUENCIAL_ROMANEIO", 70);
        // Leaving the field checks whether the load list suits the supplier; 70 was carried by
        // supplier 10's carrier and passes. Turning it into notes is left to the save.
        EXPECT_EQ(clica([&] { e->edt_romaneio_nsExit(e->edt_romaneio_ns); }), QString());
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    // 701 added; 702 cancelled and 703 already related are not.
    EXPECT_EQ(linhas(QStringLiteral("TIPO = 'S'")), 2);
    EXPECT_EQ(linhas(QStringLiteral("NOTA_SAIDA_RELACIONADA = 701 AND SEQUENCIAL_ROMANEIO = 70 AND NOTA_ENTRADA_RELACIONADA IS NULL")), 1);
    EXPECT_EQ(linhas(QStringLiteral("NOTA_SAIDA_RELACIONADA IS NULL")), 1);  // the XML reference, not the load list's own row
    EXPECT_EQ(linhas(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS = 9002")), 1);
    // Three rows in the dataset as well: 703 from the start, the XML reference, and the new 701.
    // This shows that the list was refreshed after the save.
    ASSERT_EQ(docs()->RecordCount(), 3);
    ASSERT_TRUE(docs()->Locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9002));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Inconsistência"));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("DESCRICAO_FORNECEDOR"))->AsString(), QStringLiteral("nfe não encontrada"));

    // Every note of load list 70 related now: the field accepts it, the save refuses it.
    adiciona([&](Editor *e, TDataSet *d) {
        // The same load list again. The exit handler still accepts it, since it does not look at
        // which notes are left; the save finds none to add and refuses, and the count stays at
        // three.
        poe(d, "SEQUENCIAL_ROMANEIO", 70);
        EXPECT_EQ(clica([&] { e->edt_romaneio_nsExit(e->edt_romaneio_ns); }), QString());
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existem notas disponíveis para o romaneio informado!"));
    });
    EXPECT_EQ(linhas(), 3);
}

// Load list 81 is a transshipment and 80 is its master. Entered on its own, 81 is refused because
// category 1 does not yet permit it; entered as 80, the notes of the lists below it are taken,
// although no note is on 80 itself.
TEST_F(DocumentosRelacionados, AMasterLoadListNamesTheTransshipmentNotesAndATransshipmentNeedsItsCategory)
{
    abre("NS");
    adiciona([&](Editor *e, TDataSet *d) {
        poe(d, "SEQUENCIAL_ROMANEIO", 81);
        // Earlier dialogs are cleared so that an empty list after the save proves this refusal
        // came without any message.
        dialogs->shown.clear();
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_TRUE(dialogs->shown.empty()) << "the refusal has no message of its own";
    });
    EXPECT_EQ(linhas(), 0);
    adiciona([&](Editor *e, TDataSet *d) {
        poe(d, "SEQUENCIAL_ROMANEIO", 80);
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    // 811 rides on transshipment 81 of master 80: the master is written; 821's load list 82 is none.
    EXPECT_EQ(linhas(QStringLiteral("NOTA_SAIDA_RELACIONADA = 811 AND SEQUENCIAL_ROMANEIO = 80")), 1);
    EXPECT_EQ(linhas(QStringLiteral("NOTA_SAIDA_RELACIONADA = 821 AND SEQUENCIAL_ROMANEIO = 82")), 1);
    EXPECT_EQ(linhas(), 2);
}

// Provokes a key collision halfway through the expansion of a load list, to show that the save is
// all or nothing: the rows inserted before the failing one have to disappear as well.
TEST_F(DocumentosRelacionados, AFailureInTheThirdInsertOfALoadListLeavesNoRowOfThatSave)
{
    // With 702 cancelled, load list 70 yields just two notes. This one makes three, which the key
    // arithmetic below counts on.
    saida(704, 5004, 70, "A");
    abre("NS");
    // The key the sequence gives the third note is already taken (by another invoice's row).
    const double proxima = ProximoSequencial(QStringLiteral("novra_mat.sq_nota_entrada_documentos"));
    // The editor's row takes the next key, the three notes the three after it.
    documento(int(proxima) + 4, "S", QVariant(), 999, QVariant(), 501);
    adiciona([&](Editor *e, TDataSet *d) {
        poe(d, "SEQUENCIAL_ROMANEIO", 70);
        // Any text will do, as the wording of a duplicate key error depends on the database
        // server.
        EXPECT_NE(gravaEditor(e), QString());
    });
    EXPECT_EQ(linhas(), 0);
}

// A relation to an outgoing note can be looked at in the editor but not changed there, so removing
// it is the way to correct it. Also follows the lock on the kind from a filled tab to an empty
// one.
TEST_F(DocumentosRelacionados, AnOutgoingNoteIsOnlyDeletedAndTheLastDeleteFreesTheKind)
{
    documento(9001, "S", QVariant(), 701);
    abre("NS");
    EXPECT_FALSE(detalhe->dbcomboTipo->isEnabled());
    // Entering the tab (the screen state enables the tab's controls first) keeps the kind locked.
    detalhe->PageControl1->SetActivePage(detalhe->tsDocumentosRelacionados);
    EXPECT_FALSE(detalhe->dbcomboTipo->isEnabled());
    EXPECT_TRUE(detalhe->b_delDocumentosRelacionados->isEnabled());
    // The steps change nothing, so closing the editor raises no question and saiSemGravar queues
    // no answer.
    modifica(9001, [&](Editor *e, TDataSet *) {
        EXPECT_EQ(e->pc_Notas->ActivePage(), e->ts_nota_saida);
        EXPECT_FALSE(e->B_Grava->isEnabled());
        EXPECT_FALSE(e->B_Novo->isEnabled());
        EXPECT_FALSE(e->edt_romaneio_ns->isEnabled());
        EXPECT_FALSE(e->b_numero_nota_ns->isEnabled());
    });
    // The delete asks first. "No" must leave the row in place, "Yes" removes it; both rounds press
    // the same button on the same row.
    dialogs->expect(IDNO);
    detalhe->b_delDocumentosRelacionadosClick(detalhe->b_delDocumentosRelacionados);
    EXPECT_EQ(linhas(), 1);
    dialogs->expect(IDYES);
    detalhe->b_delDocumentosRelacionadosClick(detalhe->b_delDocumentosRelacionados);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma exclusão do registro?"));
    EXPECT_EQ(linhas(), 0);
    // With no rows left the kind can be chosen again, the counterpart of the lock checked at the
    // start.
    EXPECT_TRUE(detalhe->dbcomboTipo->isEnabled());
    EXPECT_TRUE(docs()->IsEmpty());
}

// Runs for status "F" and status "C". The buttons are checked right after the tab is shown and
// again after entering it, because entering a tab sets its controls anew and could switch them
// back on.
TEST_F(DocumentosRelacionados, TheTabOfAClosedOrCancelledNoteIsLocked)
{
    for (const char *situacao : {"F", "C"}) {
        SCOPED_TRACE(situacao);
        // The status is written before abre, which opens the list again and so picks it up.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 500"), {{"S", QString::fromLatin1(situacao)}});
        abre("NE");
        EXPECT_FALSE(detalhe->b_addDocumentosRelacionados->isEnabled());
        // Going to the items tab first makes the next line a real change of page, whichever page
        // was active, so the code that runs on entering the tab is exercised.
        detalhe->PageControl1->SetActivePage(detalhe->TabSheetItens);
        detalhe->PageControl1->SetActivePage(detalhe->tsDocumentosRelacionados);
        EXPECT_FALSE(detalhe->b_addDocumentosRelacionados->isEnabled());
        EXPECT_FALSE(detalhe->b_delDocumentosRelacionados->isEnabled());
        detalhe->PageControl1->SetActivePage(detalhe->TabSheetItens);
    }
}

// A reference of type 'I' is one an import could not match. It is listed with the stored model in
// its description and species, and the modify button answers with a warning in place of the
// editor.
TEST_F(DocumentosRelacionados, AnUnresolvedReferenceIsShownAndCannotBeModifiedWhileTheNoteIsInEdit)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO, NUMERO_DOCUMENTO, "
                        "SERIE) VALUES (9003, 500, 'I', 'NFP', 88, '2')"));
    abre("NE", 0, true);
    ASSERT_EQ(docs()->RecordCount(), 1);
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Inconsistência"));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("DESCRICAO_FORNECEDOR"))->AsString(), QStringLiteral("NFP não encontrada"));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("NFP"));
    // The button is pressed directly and not through modifica, which expects an editor to open.
    // The count of shown modal forms below confirms that none did.
    detalhe->B_modificaRefClick(detalhe->B_modificaRef);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no sistema após a "
                                                  "importação!Por favor, exclua e lance-o novamente!"));
    // The icon value is compared whole because MB_ICONWARNING spans two bits, one of which is also
    // the error icon; a test for non-zero would accept an error as a warning.
    EXPECT_EQ(dialogs->shown.back().flags & MB_ICONWARNING, MB_ICONWARNING);
    EXPECT_EQ(modal->shown.size(), 0);
}

// The search returns a note's key, while the field shows its number. After choosing 503 the field
// must hold 4003, with the key kept aside in nota_entrada_relacionada for the save.
TEST_F(DocumentosRelacionados, TheNumberSearchFillsTheIssuerAndPutsTheRealNumberInPlaceOfTheKey)
{
    abre("NE");
    adiciona([&](Editor *e, TDataSet *d) {
        e->edt_numero_nota_neEnter(e->edt_numero_nota_ne);
        // A second handler, queued while the editor's own is still running, for the search form
        // that the button opens on top of it.
        modal->expect([&](TForm *p) {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal2 *>(p);
            EXPECT_TRUE(pesquisa);
            if (!pesquisa)
                return mrCancel;
            // Not the note itself, nor its cancelled and denied notes.
            EXPECT_FALSE(pesquisa->Query->Locate(QStringLiteral("Sequencial"), 500));
            EXPECT_FALSE(pesquisa->Query->Locate(QStringLiteral("Sequencial"), 504));
            // This Locate comes last because it leaves the cursor on the row to be chosen, and
            // mrOk then takes the current row. A search placed after it could change the choice.
            EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("Sequencial"), 503));
            return mrOk;
        });
        e->b_numero_nota_neClick(e->b_numero_nota_ne);
        EXPECT_EQ(d->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 4003);
        EXPECT_EQ(d->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(), QStringLiteral("Fornecedor Sul"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("SERIE"))->AsString(), QStringLiteral("1"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("NFE"));
        EXPECT_EQ(e->nota_entrada_relacionada.toInt(), 503);
        // No second lookup by hand is needed: the save relates the note the search left behind, as
        // the count for 503 confirms.
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    EXPECT_EQ(linhas(QStringLiteral("NOTA_ENTRADA_RELACIONADA = 503")), 1);
}

// The counterpart of load list 70: list 90 has no carrier, and its one note went to client 31, who
// is no supplier. Leaving the field aborts, explains why and empties the field, so the number
// cannot reach a save.
TEST_F(DocumentosRelacionados, ALoadListTheSupplierNeitherCarriedNorReceivedIsRefusedWhenItsFieldIsLeft)
{
    abre("NS");
    adiciona([&](Editor *e, TDataSet *d) {
        e->edt_romaneio_nsEnter(e->edt_romaneio_ns);
        poe(d, "SEQUENCIAL_ROMANEIO", 90);
        EXPECT_EQ(clica([&] { e->edt_romaneio_nsExit(e->edt_romaneio_ns); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota \nou não possue "
                                                      "nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!"));
        EXPECT_TRUE(d->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->IsNull());
    });
}

// Column visibility depends on three inputs. Freight appears for outgoing notes with the parameter
// on, in a category marked as freight; of the kinds tried, CT-e shows the issue date and the
// others the entry date.
TEST_F(DocumentosRelacionados, EnteringTheTabShowsTheFreightOfOutgoingNotesOfAFreightInvoiceAndTheDateByTheKind)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET EH_FRETE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    struct Caso {
        const char *tipo;
        int fechamentoFrete;
        int frete, emissao, entrada;
    };
    const Caso casos[] = {
        {"NS", 1, 1, 0, 1},
        {"NS", 0, 0, 0, 1},
        {"NE", 1, 0, 0, 1},
        {"CT", 1, 0, 1, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = :F WHERE CODIGO_EMPRESA = 1"), {{"F", c.fechamentoFrete}});
        // The parameters stay in an open query. Closing it makes the next use read the value just
        // written, otherwise a case could be judged by the previous one's setting.
        detalhe->Q_Parametros->Close();
        abre(c.tipo);
        // Calls the tab's entry code directly, so the columns are set again for each case even if
        // the page does not change.
        detalhe->entraDocumentosRelacionados();
        EXPECT_EQ(colunaVisivel("VALOR_FRETE"), c.frete);
        EXPECT_EQ(colunaVisivel("DATA_EMISSAO"), c.emissao);
        EXPECT_EQ(colunaVisivel("DATA_ENTRADA"), c.entrada);
    }
}

// Goes through the number field's exit handler, the path on which the note is found before the
// save, and then through the permission a transshipment needs.
TEST_F(DocumentosRelacionados, ATypedOutgoingNumberIsLookedUpAmongTheSuppliersLoadListsAndSaved)
{
    abre("NS");
    adiciona([&](Editor *e, TDataSet *d) {
        EXPECT_FALSE(e->DBEditValorRateio->isVisibleTo(e->ts_nota_entrada) && e->ts_nota_entrada->TabVisible());
        e->edt_numero_nota_nsEnter(e->edt_numero_nota_ns);
        poe(d, "NUMERO_DOCUMENTO", 5091);  // load list 90 is not the supplier's
        e->edt_numero_nota_nsExit(e->edt_numero_nota_ns);
        // Number 5091 does exist, as note 901, but on a load list unrelated to the supplier.
        // Nothing is found and the editor keeps no note, which leaves it ready for the next
        // number.
        EXPECT_TRUE(e->nota_saida_relacionada.isNull());
        e->edt_numero_nota_nsEnter(e->edt_numero_nota_ns);
        poe(d, "NUMERO_DOCUMENTO", 5011);
        e->edt_numero_nota_nsExit(e->edt_numero_nota_ns);
        EXPECT_EQ(e->nota_saida_relacionada.toInt(), 811);
        // The lookup fills in the rest of the row from note 811: its own load list 81, client 30's
        // name and the series.
        EXPECT_EQ(d->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger(), 81);
        EXPECT_EQ(d->FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(), QStringLiteral("Cliente Norte"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("SERIE"))->AsString(), QStringLiteral("1"));
        // Note 811 rides on transshipment 81: the category does not permit it, silently.
        dialogs->shown.clear();
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_TRUE(dialogs->shown.empty());
        // The permission is granted while the editor stays open, and the same save then passes, so
        // the save reads the category afresh and does not rely on what was loaded when the editor
        // opened.
        host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET PERMITE_RELACIONAR_ROMANEIO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    // Entered by number, the note keeps its own load list 81. Entered through master 80, the same
    // note is stored with 80, as the master load list case shows.
    EXPECT_EQ(linhas(QStringLiteral("TIPO = 'S' AND NOTA_SAIDA_RELACIONADA = 811 AND SEQUENCIAL_ROMANEIO = 81")), 1);
    ASSERT_EQ(docs()->RecordCount(), 1);
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Saída"));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 5011);
}

// ---- cattle receipts, typed producer invoices and CT-e ---------------------------------------

class DocumentosProdutor : public DocumentosRelacionados {
public:
    void SetUp() override
    {
        // The base data comes first: the rows below use the entity behind supplier 13, and one of
        // them hangs a CT-e on invoice 501.
        DocumentosRelacionados::SetUp();
        // The data sets up three people: 200 is a rancher with two properties, 201 owns property
        // 63 but is registered as a client, 202 is a rancher without property. CT-e 21, 22 and 23
        // name entity 100 as issuer, taker and sender in turn, so the reason two of them are not
        // offered lies in their state and not in the entity.
        for (const char *sql : {
                 // Rancher 5001 (entity 200, code 5001) with properties 61 and 62; entity 201 sells cattle but is no rancher.
                 "INSERT INTO NOVRA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (50, 5, 'Pecuarista')",
                 "INSERT INTO NOVRA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (51, 1, 'Cliente')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, CODIGO_ENTIDADE, ATIVA) VALUES (200, 'João Pecuarista', '123.456.789-09', 5001, 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, ATIVA) VALUES (201, 'Comprador', 5002, 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, ATIVA) VALUES (202, 'Maria Sem Terra', 5003, 1)",
                 "INSERT INTO NOVRA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, TIPO_RELACIONAMENTO) VALUES (1, 200, 50)",
                 "INSERT INTO NOVRA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, TIPO_RELACIONAMENTO) VALUES (2, 201, 51)",
                 "INSERT INTO NOVRA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, TIPO_RELACIONAMENTO) VALUES (3, 202, 50)",
                 "INSERT INTO NOVRA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, POSSUI_CNPJ, CPF_CNPJ, CNPJ) VALUES (1, 200, 1, '12345678909', '11222333000181')",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3550, 'Campinas', 'SP')",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13000-000', 3550)",
                 "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP) VALUES (61, 'Fazenda Boa Vista', 200, '13000-000')",
                 "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP) VALUES (62, 'Sítio Novo', 200, '13000-000')",
                 "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) VALUES (63, 'Fazenda Alheia', 201)",
                 // Cattle purchase 41 with receipts 411 and 412; producer invoice 31 of supplier 10's entity, 32 without receipt.
                 "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO) VALUES (41)",
                 "INSERT INTO NOVRA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, VALOR_FRETE) VALUES (411, 41, 150)",
                 "INSERT INTO NOVRA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, VALOR_FRETE) VALUES (412, 41, 90)",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, ID_ORDEM_COMPRA_GADO, "
                 "ID_ENTIDADE, VALOR_TOTAL, DATA_EMISSAO) VALUES (31, 7001, '2', 'NFP', 41, 100, 2500, TRUNC(SYSDATE) - 5)",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, ID_ENTIDADE, VALOR_TOTAL) "
                 "VALUES (32, 7002, '2', 'NFP', 102, 800)",
                 // CT-e of supplier 10's entity: 21 free, 22 related to invoice 501, 23 cancelled.
                 "INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, SERIE, ESPECIE, SITUACAO, EMITENTE_ID_ENTIDADE, CHAVE_ACESSO, VALOR_TOTAL) "
                 "VALUES (21, 3001, '1', 'CTE', 'A', 100, '35261211222333000181570010000030011000000010', 320)",
                 "INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, SERIE, ESPECIE, SITUACAO, TOMADOR_ID_ENTIDADE, VALOR_TOTAL) VALUES (22, 3002, '1', 'CTE', 'A', 100, 10)",
                 "INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, SERIE, ESPECIE, SITUACAO, REMETENTE_ID_ENTIDADE, VALOR_TOTAL) VALUES (23, 3003, '1', 'CTE', 'C', 100, 10)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, ID_CTE) VALUES (9100, 501, 'C', 22)",
             })
            host(QString::fromUtf8(sql));
    }
    // A key of the rancher's NF-e: state 35, the given document, model 55, series 1, number 123.
    static QString chave(const QString &documento14, const QDate &emissao)
    {
        // The parts add up to 43 digits: 2 for the state, 4 for year and month, 14 for the
        // document and 23 for the fixed remainder. The check digit computed over them makes the
        // 44th. The document has to be 14 bare digits, as punctuation would shift everything after
        // it.
        const QString c43 = QStringLiteral("35") + emissao.toString(QStringLiteral("yyMM")) + documento14 + QStringLiteral("55001000000123112345678");
        return c43 + QString::number(chaves::digito(c43));
    }
    // A typed producer invoice the checks accept, then one change.
    void produtor(TDataSet *d)
    {
        // Both the rancher's code and the entity's id are set, since the exit handler that derives
        // one from the other does not run here. Model, species and issue date are left out: a new
        // row already brings model 4, 'NFP' and the server's date.
        poe(d, "CODIGO_ENTIDADE", 5001);
        poe(d, "NP_ID_ENTIDADE", 200);
        poe(d, "NP_ID_PROPRIEDADE_RURAL", 61);
        poe(d, "NUMERO_DOCUMENTO", 123);
        poe(d, "SERIE", QStringLiteral("1"));
    }
};

// Checks the defaults of a new row, then the effect of each model on species and key, and last how
// the typed fields are stored.
TEST_F(DocumentosProdutor, ANewTypedProducerInvoiceStartsAsModel04AndTheModelSetsItsSpeciesAndKey)
{
    abre("NP");
    adiciona([&](Editor *e, TDataSet *d) {
        EXPECT_EQ(e->pc_Notas->ActivePage(), e->TabNP);
        EXPECT_FALSE(e->ts_nota_entrada->TabVisible());
        EXPECT_EQ(d->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("P"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("NP_MODELO_DOCUMENTO_FISCAL"))->AsInteger(), 4);
        EXPECT_EQ(d->FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("NFP"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date(), DataHoraServidor().date());
        EXPECT_FALSE(e->DBEdit10ChaveAcesso->isEnabled());
        EXPECT_EQ(e->DBLookupComboBox1->currentText(), QStringLiteral("04 - Nota Fiscal de Produtor"));
        // Model 5 is the one that opens the key field. Model 4 stands last so that the save
        // afterwards is that of a typed invoice without a key.
        const std::tuple<int, const char *, bool> modelos[] = {{5, "NFe", true}, {7, "GTA", false}, {6, "NF", false}, {1, "NFP", false}, {4, "NFP", false}};
        for (const auto &[modelo, especie, chaveAberta] : modelos) {
            // A key is put in before each change of model, so that finding it empty proves the
            // handler cleared it, and finding it kept under model 5 proves it did not.
            poe(d, "CHAVE_ACESSO", QStringLiteral("1"));
            poe(d, "NP_MODELO_DOCUMENTO_FISCAL", modelo);
            e->DBLookupComboBox1CloseUp(e->DBLookupComboBox1);
            EXPECT_EQ(d->FieldByName(QStringLiteral("ESPECIE"))->AsString(), QString::fromLatin1(especie)) << modelo;
            EXPECT_EQ(e->DBEdit10ChaveAcesso->isEnabled(), chaveAberta) << modelo;
            EXPECT_EQ(d->FieldByName(QStringLiteral("CHAVE_ACESSO"))->IsNull(), !chaveAberta) << modelo;
        }
        produtor(d);
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    // What the editor calls NUMERO_DOCUMENTO, SERIE and ESPECIE is stored in the NP_ columns for
    // this kind, which is why the conditions use other names than the steps.
    EXPECT_EQ(linhas(QStringLiteral("TIPO = 'P' AND NP_MODELO_DOCUMENTO_FISCAL = 4 AND NP_ESPECIE = 'NFP' AND NP_SERIE = '1' AND "
                                    "NP_NUMERO_NOTA_FISCAL_PRODUTOR = 123 AND NP_ID_ENTIDADE = 200 AND NP_ID_PROPRIEDADE_RURAL = 61 AND NP_DATA_EMISSAO IS NOT NULL")),
              1);
    ASSERT_EQ(docs()->RecordCount(), 1);
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Nota Fiscal Produtor"));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(), QStringLiteral("João Pecuarista"));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))->AsString(), QStringLiteral("Fazenda Boa Vista"));
}

TEST_F(DocumentosProdutor, EachProducerInvoiceCheckRefusesWithItsMessage)
{
    abre("NP");
    const QDate hoje = DataHoraServidor().date();
    struct Caso {
        const char *campo;
        QVariant valor;
        const char *mensagem;
    };
    // In the second case the id stays 200 and property 61 is really his; changing the code alone
    // to 5002, entity 201, is enough for the refusal. The check therefore follows the typed code
    // and not the id already in the row.
    const Caso casos[] = {
        {"NP_ID_PROPRIEDADE_RURAL", 63, "Propriedade Rural inválida para o Pecuarista informado ! "},
        {"CODIGO_ENTIDADE", 5002, "Propriedade Rural inválida para o Pecuarista informado ! "},
        {"NP_MODELO_DOCUMENTO_FISCAL", QVariant(), "O modelo do documento fiscal deve ser informado ! "},
        {"NUMERO_DOCUMENTO", QVariant(), "O número do documento fiscal deve ser informado ! "},
        {"SERIE", QString(), "A Série deve ser informada ! "},
        {"DATA_EMISSAO", QVariant(), "A Data de Emissão deve ser informada ! "},
        // Model 55 gives the species "NFe" (also when the model list is left).
        {"NP_MODELO_DOCUMENTO_FISCAL", 5, "A chave de acesso deve ser informada quando espécie for NFe! "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        adiciona([&](Editor *e, TDataSet *d) {
            // A row that would pass, with one field then spoiled, so the message can come from
            // that field alone. Nothing is saved, and the next case starts on a new row.
            produtor(d);
            poe(d, c.campo, c.valor);
            EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(dialogs->shown.back().flags & MB_ICONINFORMATION, MB_ICONINFORMATION);
        });
    }
    // The property of another rancher is cleared by the refusal.
    adiciona([&](Editor *e, TDataSet *d) {
        produtor(d);
        poe(d, "NP_ID_PROPRIEDADE_RURAL", 63);
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        // Besides refusing, the check empties the property, so the clerk has to choose one again
        // before saving.
        EXPECT_TRUE(d->FieldByName(QStringLiteral("NP_ID_PROPRIEDADE_RURAL"))->IsNull());
    });

    // An NF-e key: the registered document (the rancher's CNPJ, POSSUI_CNPJ 1) is compared first,
    // then the key's own checks, then it is accepted.
    const QString outro = chave(QStringLiteral("99888777000166"), hoje);
    const QString certa = chave(QStringLiteral("11222333000181"), hoje);
    // The last character is swapped for a different digit, '0' becoming '1' and anything else '0'.
    // The document inside stays right and just the check digit is wrong.
    QString quebrada = certa;
    quebrada[43] = QLatin1Char(quebrada.at(43) == QLatin1Char('0') ? '1' : '0');
    adiciona([&](Editor *e, TDataSet *d) {
        produtor(d);
        poe(d, "NP_MODELO_DOCUMENTO_FISCAL", 5);
        e->DBLookupComboBox1CloseUp(e->DBLookupComboBox1);
        poe(d, "CHAVE_ACESSO", outro);
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O CNPJ 99888777000166 informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural "
                                                      "ou Entidade 11222333000181 !"));
        EXPECT_EQ(dialogs->shown.back().flags & MB_ICONERROR, MB_ICONERROR);
        // The count shows that the second refusal raised exactly one message, and the text shows
        // it is not the one about the document. So the broken key passed the comparison of
        // documents and failed on its own check.
        const int antes = int(dialogs->shown.size());
        poe(d, "CHAVE_ACESSO", quebrada);
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(int(dialogs->shown.size()), antes + 1);
        EXPECT_FALSE(dialogs->lastText().contains(QStringLiteral("diverge"))) << qPrintable(dialogs->lastText());
        poe(d, "CHAVE_ACESSO", certa);
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    EXPECT_EQ(linhas(QStringLiteral("NP_CHAVE_ACESSO = '") + certa + QStringLiteral("' AND NP_ESPECIE = 'NFe'")), 1);
}

// Follows the rancher field from wrong to right codes on a new row, then on a saved one, where the
// property chosen earlier must survive.
TEST_F(DocumentosProdutor, TheRancherFieldChecksTheCodeAndANewRowTakesTheNewRanchersFirstProperty)
{
    abre("NP");
    adiciona([&](Editor *e, TDataSet *d) {
        e->DBEdit2Enter(e->DBEdit2);
        // 5002 exists as an entity but is related as 'Cliente', so it is no rancher. 5003 below is
        // a rancher, yet owns no property and gets a message of its own.
        poe(d, "CODIGO_ENTIDADE", 5002);
        EXPECT_EQ(clica([&] { e->DBEdit2Exit(e->DBEdit2); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Código selecionado não é um pecuarista válido! "));
        poe(d, "CODIGO_ENTIDADE", 5003);
        EXPECT_EQ(clica([&] { e->DBEdit2Exit(e->DBEdit2); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe Propriedade Rural cadastrada para o Pecuarista! "));
        EXPECT_TRUE(d->FieldByName(QStringLiteral("NP_ID_PROPRIEDADE_RURAL"))->IsNull());
        poe(d, "CODIGO_ENTIDADE", 5001);
        EXPECT_EQ(clica([&] { e->DBEdit2Exit(e->DBEdit2); }), QString());
        EXPECT_EQ(d->FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(), QStringLiteral("João Pecuarista"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("NP_ID_ENTIDADE"))->AsInteger(), 200);
        // Of properties 61 and 62 the first is taken for a new row, and its description comes with
        // it.
        EXPECT_EQ(d->FieldByName(QStringLiteral("NP_ID_PROPRIEDADE_RURAL"))->AsInteger(), 61);
        EXPECT_EQ(d->FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))->AsString(), QStringLiteral("Fazenda Boa Vista"));
        poe(d, "NP_ID_PROPRIEDADE_RURAL", 62);
        // Leaving the property field reads the description again; without it the row would still
        // show that of 61.
        e->DBEdit3Exit(e->DBEdit3);
        EXPECT_EQ(d->FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))->AsString(), QStringLiteral("Sítio Novo"));
        poe(d, "NUMERO_DOCUMENTO", 55);
        poe(d, "SERIE", QStringLiteral("1"));
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    ASSERT_EQ(docs()->RecordCount(), 1);
    // On a modified row the property stays as it is, and the save checks it belongs to the rancher.
    const int id = docs()->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->AsInteger();
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 10 WHERE SEQUENCIAL_NOTA_ENTRADA = 500"));
    modifica(id, [&](Editor *e, TDataSet *d) {
        EXPECT_EQ(e->pc_Notas->ActivePage(), e->TabNP);
        e->DBEdit2Enter(e->DBEdit2);
        poe(d, "CODIGO_ENTIDADE", 5001);
        EXPECT_EQ(clica([&] { e->DBEdit2Exit(e->DBEdit2); }), QString());
        // The same exit handler on a saved row keeps 62 and does not fall back to 61. Entity 201's
        // property 63 is refused by the save, so the stored row still has 62 afterwards.
        EXPECT_EQ(d->FieldByName(QStringLiteral("NP_ID_PROPRIEDADE_RURAL"))->AsInteger(), 62);
        poe(d, "NP_ID_PROPRIEDADE_RURAL", 63);
        EXPECT_EQ(gravaEditor(e), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! "));
    });
    EXPECT_EQ(linhas(QStringLiteral("NP_ID_PROPRIEDADE_RURAL = 62")), 1);
    // A modified typed invoice keeps its own columns: the grid shows its kind as a word.
    modifica(id, [&](Editor *e, TDataSet *d) {
        // One field changes, and the condition after it checks that the others were written back
        // unchanged, including the letter 'P', although the list shows the kind as a word.
        poe(d, "NUMERO_DOCUMENTO", 56);
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    EXPECT_EQ(linhas(QStringLiteral("TIPO = 'P' AND NP_NUMERO_NOTA_FISCAL_PRODUTOR = 56 AND NP_ID_ENTIDADE = 200 AND NP_ID_PROPRIEDADE_RURAL = 62 "
                                    "AND NP_ESPECIE = 'NFP' AND NP_MODELO_DOCUMENTO_FISCAL = 4")),
              1);
}

// Covers the kind that relates a producer invoice together with the cattle receipt of its
// purchase. The receipt is filled in from the invoice, unless one is already there.
TEST_F(DocumentosProdutor, TheCattleReceiptTabTakesAllSuppliersAndFillsTheReceiptOnlyWhenEmpty)
{
    abre("RG");
    adiciona([&](Editor *e, TDataSet *d) {
        EXPECT_EQ(e->pc_Notas->ActivePage(), e->TabNFP);
        e->edtfornExit(e->edtforn);
        EXPECT_EQ(d->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString(), QStringLiteral("0"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("DESCRICAO_FORNECEDOR"))->AsString(), QStringLiteral("<Todos>"));
        // With every supplier the search lists the producer invoices that have a cattle receipt.
        modal->expect([&](TForm *p) {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal2 *>(p);
            EXPECT_TRUE(pesquisa);
            if (!pesquisa)
                return mrCancel;
            // Invoice 31 is listed because its purchase 41 has receipts; 32 has no purchase and is
            // left out. The Locate then puts the cursor on the row that mrOk takes.
            EXPECT_EQ(pesquisa->Query->RecordCount(), 1);
            EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("Código"), 31));
            return mrOk;
        });
        e->BT_NFPClick(e->BT_NFP);
        EXPECT_EQ(d->FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->AsInteger(), 31);
        EXPECT_EQ(d->FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->AsInteger(), 411);  // the first receipt of its purchase
        // The freight follows the receipt: 150 for 411, then 90 once 412 is typed and its field is
        // left.
        EXPECT_EQ(d->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat(), 150.0);
        EXPECT_EQ(d->FieldByName(QStringLiteral("SERIE"))->AsString(), QStringLiteral("2"));
        EXPECT_FALSE(e->b_recebimento->isEnabled());
        // A receipt typed before stays.
        poe(d, "ID_RECEBIMENTO_GADO", 412);
        e->edtRecebimentoExit(e->edtRecebimento);
        EXPECT_EQ(d->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat(), 90.0);
        // Leaving the invoice field runs the code that fills the receipt. With 412 in place it
        // must not go back to 411, the first of the purchase.
        e->EDTnfpExit(e->EDTnfp);
        EXPECT_EQ(d->FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->AsInteger(), 412);
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    EXPECT_EQ(linhas(QStringLiteral("TIPO = 'R' AND ID_NOTA_FISCAL_PRODUTOR = 31 AND ID_RECEBIMENTO_GADO = 412 AND NP_ESPECIE IS NULL")), 1);
    ASSERT_EQ(docs()->RecordCount(), 1);
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Recebimento"));
    // The listed row joins two sources: the total of 2500 comes from the producer invoice and the
    // freight of 90 from receipt 412.
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 2500.0);
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat(), 90.0);
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(), QStringLiteral("Fornecedor Sul"));
}

// The search offers 21 alone: 22 is related to invoice 501 by row 9100, and 23 is cancelled. The
// same limit is then tried by typing the id instead of searching.
TEST_F(DocumentosProdutor, ACteRelatedToAnotherInvoiceOrCancelledIsNotOffered)
{
    abre("CT");
    adiciona([&](Editor *e, TDataSet *d) {
        EXPECT_EQ(e->pc_Notas->ActivePage(), e->TabCTe);
        modal->expect([&](TForm *p) {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal2 *>(p);
            EXPECT_TRUE(pesquisa);
            if (!pesquisa)
                return mrCancel;
            EXPECT_EQ(pesquisa->Query->RecordCount(), 1);
            EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("CTE"), 21));
            return mrOk;
        });
        e->edtNumeroCTeEnter(e->edtNumeroCTe);
        e->spbBuscaCTeClick(e->spbBuscaCTe);
        EXPECT_EQ(d->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("C"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 3001);
        EXPECT_EQ(d->FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(), QStringLiteral("Fornecedor Sul"));
        // Typed: the CT-e of another invoice fills nothing, an empty field clears the row.
        e->edtNumeroCTeEnter(e->edtNumeroCTe);
        poe(d, "ID_CTE", 22);
        e->edtNumeroCTeExit(e->edtNumeroCTe);
        // Nothing was filled for CT-e 22, so the number of 21 chosen before is still shown,
        // although the id field now says 22.
        EXPECT_EQ(d->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 3001);
        poe(d, "ID_CTE", QVariant());
        e->edtNumeroCTeExit(e->edtNumeroCTe);
        // An emptied id clears the kind as well, which shows that the row really is reset. Typing
        // 21 then has to fill it again from nothing before the save can pass.
        EXPECT_TRUE(d->FieldByName(QStringLiteral("TIPO"))->IsNull());
        poe(d, "ID_CTE", 21);
        e->edtNumeroCTeExit(e->edtNumeroCTe);
        EXPECT_EQ(gravaEditor(e), QString()) << qPrintable(dialogs->lastText());
    });
    EXPECT_EQ(linhas(QStringLiteral("TIPO = 'C' AND ID_CTE = 21")), 1);
    ASSERT_EQ(docs()->RecordCount(), 1);
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("CT-e"));
    EXPECT_EQ(docs()->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 320.0);
}

}  // namespace
