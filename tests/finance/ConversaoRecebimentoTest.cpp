// Conversion of open titles of one client into new titles from the receipt screen's kind V: the
// amount each new title proposes, the totals compared to the cent, the commitment a new title
// needs, the one unit of work of the dialog (nothing left after "&Cancela" or a failed save), the
// origins settled after "&OK", and the reversal that reopens them and removes the new titles.
#include "TituloReceberFixture.h"

#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Conversao.h"
#include "finance/receipts/U_Recebimento_Titulo_Conversao_Dialogo.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_Preview.h"
#include "vcl/Dialogs.h"

namespace {

using namespace recebimento;

// The proposal is the origins' total less the new titles' total, floored at zero: 1000 against 300
// gives 700, while 1000 against 1200 gives 0 and not -200.
TEST(ConversaoValor, TheProposalIsWhatTheOriginsStillExceedAndNeverNegative)
{
    // In the last row 0.001 is still open, which is less than a cent, and 0 is expected. With the
    // tolerance of 1e-9 below, a proposal of 0.001 would fail.
    const struct {
        double origem, destinos, proposta;
    } casos[] = {{1000, 0, 1000}, {1000, 300, 700}, {1000, 1000, 0}, {1000, 1200, 0}, {1000, 999.999, 0}};
    for (const auto &c : casos)
        EXPECT_NEAR(valorNovoTitulo(c.origem, c.destinos), c.proposta, 1e-9) << c.origem << " " << c.destinos;
}

// Prepares two open titles and a receipt form ready to convert them. The dialogs are modal, so a
// test queues a handler with modal->expect before the click that opens the dialog, and the handler
// then plays the user inside that click. Nested dialogs are queued from within the outer handler.
class ConversaoRecebimento : public TituloReceberFixture {
protected:
    // The base set-up has to run first: the UPDATE below changes an employee row that must already
    // exist, and would otherwise match nothing without any error.
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        // One statement is sent per call. Code 8, of TIPO 'V', is the kind that baixa() types into
        // the form to reach the conversion dialog.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (8, 'CONVERSAO', 'V', 1)",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'FATURISTA'",
             })
            host(QString::fromUtf8(sql));
        // 600 and 400 make the 1000 that the tests expect as the dialog's total and as the first
        // proposal; other amounts here would change both.
        titulo(1, {{"VALOR", 600}});
        titulo(2, {{"VALOR", 400}});
    }
    // The form goes before the base fixture is torn down. The global is set to null because
    // baixa() deletes whatever it points to, and a stale pointer would be deleted twice by the
    // next test.
    void TearDown() override
    {
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = nullptr;
        TituloReceberFixture::TearDown();
    }
    // Returns the receipt form with both titles inserted, kind 8 entered and the grid's rows
    // selected, so that b_baixarClick opens the conversion. The global keeps ownership: TearDown
    // deletes the form, and the caller must not.
    TF_Recebimento_Titulo *baixa()
    {
        // A second call within a test replaces the form; on the first call the pointer is null and
        // the delete does nothing.
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = CreateForm<TF_Recebimento_Titulo>();
        TF_Recebimento_Titulo *t = F_Recebimento_Titulo;
        t->FormShow();
        for (int c : {1, 2}) {
            t->Edit1->SetText(QString::number(c));
            t->InsereTitulo(t->Edit1);
        }
        // The text is set from code and focus does not move, so the exit handler is called by hand
        // to have the kind taken.
        t->Edit3->SetText(QStringLiteral("8"));
        t->Edit3Exit();
        // Both rows must be selected for the dialog to total 1.000,00 rather than the amount of
        // one title.
        t->DBGrid1->selectAll();
        return t;
    }
    // A new title typed and saved; what it proposed; false when the save was refused.
    bool novo(TF_Recebimento_Titulo_Conversao *d, const QString &valor, QString *proposto = nullptr, QString *especie = nullptr,
              const QString &empenho = QStringLiteral("500"))
    {
        // The handler runs inside b_adicionaClick below, so the reference to this local and the
        // pointers to the caller's strings are still valid when it writes through them.
        bool gravou = false;
        modal->expect([=, &gravou](TForm *f) {
            auto *e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(f);
            // The proposed value and species are read before anything is typed, because the lines
            // that follow overwrite both fields.
            if (proposto)
                *proposto = e->DBEdit_Valor->Text();
            if (especie)
                *especie = e->DBEdit_Especie->Text();
            e->DBEdit_Especie->SetText(QStringLiteral("DUP"));
            e->DBEdit_Empenho->SetText(empenho);
            // Both due dates are filled in, since the exit handler that carries the original date
            // over to the due date is not called here.
            e->DBEdit_Vencimento_Original->SetDate(hoje.addDays(30));
            e->DBEdit_Vencimento->SetDate(hoje.addDays(30));
            e->DBEdit_Valor->SetText(valor);
            gravou = e->B_GravaClick();
            // A refused save closes the editor with mrCancel, so the test goes on instead of
            // waiting for a correction.
            return gravou ? mrOk : mrCancel;
        });
        // The click comes after the handler is queued, because it returns when the editor has
        // closed. A database error raised by the save leaves through here to the caller of novo().
        d->b_adicionaClick();
        return gravou;
    }
    // Writes the state a conversion can change as one string of four parts split by '/': titles
    // with value and settlement date, number of conversions, number of their items, and receipts.
    // Before a conversion it reads "1 600 -,2 400 -/0/0/", with '-' for an open title and an empty
    // last part for no receipts.
    QString despejo()
    {
        // The value is rounded to the cent, so a title saved as 700,004 reads 700 here.
        return hostList(QStringLiteral("SELECT TO_CHAR(SEQUENCIAL_TITULO_RECEBER) || ' ' || ROUND(VALOR, 2) || ' ' || NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') "
                                       "FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"))
               + QLatin1Char('/') + hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER")) + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER")) + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || ' ' || CODIGO_TIPO_BAIXA || ' ' || VALOR_BRUTO FROM NOVRA_FIN.RECEBIMENTO_FATURA "
                                         "ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    }
    // Has the same layout as the 'DD/MM/YYYY' of despejo(), so the two compare as text. In Qt's
    // format capital MM is the month; mm would give minutes.
    QString hojeTexto() const { return hoje.toString(QStringLiteral("dd/MM/yyyy")); }
    // Presses F3 by calling the control's key handler directly, which spares the test from
    // depending on window focus.
    static void f3(QWidget *edit)
    {
        int key = VK_F3;
        controlEvents(edit)->OnKeyDown(edit, key, Qt::NoModifier);
    }
    // The rows a search listed, as the texts of one column, sorted.
    static QStringList listados(TDataSet *q, int coluna)
    {
        // Columns are counted from 1 by the callers and from 0 by Fields, hence the subtraction.
        // Sorting is by text and makes the expected lists independent of the order of the query.
        QStringList out;
        // The walk leaves the dataset at its end, so a caller that wants a particular row has to
        // position it again afterwards.
        for (q->First(); !q->Eof(); q->Next())
            out << q->Fields(coluna - 1)->AsString();
        out.sort();
        return out;
    }
    // A search answered by picking the row whose result column reads `escolha`.
    void escolhe(int coluna, const QString &escolha, QStringList *vistos)
    {
        // Captures by copy, because the handler runs after escolhe() has returned, when F3 opens
        // the search. The string list behind `vistos` belongs to the caller and must live until
        // then.
        modal->expect([=](TForm *) {
            TQuery *q = F_PesquisaGlobal->Query;
            *vistos = listados(q, coluna);
            // The empty body is intended: the loop exists to stop the cursor on the wanted row,
            // which is the one taken on mrOk. Without a match it runs to the end, and the caller's
            // check of the list or of the field reports it.
            for (q->First(); !q->Eof() && q->Fields(coluna - 1)->AsString() != escolha; q->Next()) {
            }
            return mrOk;
        });
    }
};

// Follows one conversion from start to reversal. 300,00 and 700,01 overshoot the origins by a cent
// and are refused, the second title is corrected to 700,004 and accepted, and the reversal must
// then bring back the starting state.
TEST_F(ConversaoRecebimento, TwoOriginsBecomeTwoNewTitlesOfTheSameTotal)
{
    TF_Recebimento_Titulo *t = baixa();
    QString primeiro, segundo, terceiro, especie;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Conversao *>(f);
        EXPECT_EQ(d->Caption(), QStringLiteral("Detalhes Recebimento"));
        EXPECT_EQ(d->Label_Total->Caption(), QStringLiteral("1.000,00"));
        EXPECT_TRUE(d->Label_Cliente->Caption().endsWith(QStringLiteral(" - CARNES BOI LTDA")));
        // Nothing has been converted yet, so this first editor proposes the whole 1.000,00, which
        // is checked after the dialog has closed.
        EXPECT_TRUE(novo(d, QStringLiteral("300,00"), &primeiro, &especie));
        // A commitment of an expense group is refused.
        EXPECT_FALSE(novo(d, QStringLiteral("700,00"), nullptr, nullptr, QStringLiteral("501")));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
        // An empty commitment is refused as well, so the two failed attempts together must leave
        // no title behind.
        EXPECT_FALSE(novo(d, QStringLiteral("700,00"), nullptr, nullptr, QString()));
        // The proposal read here is 1.000,00 less the 300,00 saved, that is 700,00; had a refused
        // attempt been counted, it would be 0,00.
        EXPECT_TRUE(novo(d, QStringLiteral("700,01"), &segundo));
        EXPECT_EQ(d->lbTotalTitulo->Caption(), QStringLiteral("1.000,01"));
        // 1.000,01 against 1.000,00 is a whole cent apart, so "&OK" refuses it. ModalResult stays
        // mrNone, which keeps the dialog open for the correction.
        d->B_OKClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), mensagemTotaisConversao());
        EXPECT_EQ(d->ModalResult(), mrNone);
        // The titles already exceed the origins: the proposal is 0, never negative.
        modal->expect([&](TForm *e) {
            // The editor is cancelled once its proposal is read, so no third title joins the two
            // already in the list.
            terceiro = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(e)->DBEdit_Valor->Text();
            return mrCancel;
        });
        d->b_adicionaClick();
        // "Modify" acts on the current row, so the cursor is put on the second new title, the one
        // of 700,01.
        d->Q_Titulo_Destino->Last();
        modal->expect([&](TForm *e) {
            auto *x = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(e);
            // 300 + 700,004 is 1.000,004, less than a cent from the origins, so the same "&OK"
            // that refused 1.000,01 now has to accept it.
            x->DBEdit_Valor->SetText(QStringLiteral("700,004"));
            return x->B_GravaClick() ? mrOk : mrCancel;
        });
        d->b_modificaClick();
        // The cursor is placed again before printing, because the check below expects the key of
        // destinos.at(1), the second new title.
        d->Q_Titulo_Destino->Last();
        // "Im&prime": the note of the current new title.
        modal->expect([&](TForm *p) {
            EXPECT_NE(qobject_cast<TF_Preview *>(p), nullptr);
            // The rows come back joined by commas, so a key left over from another title would
            // break this equality as surely as a wrong one.
            EXPECT_EQ(hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0")),
                      QString::number(d->destinos.at(1).toInt()));
            return mrCancel;
        });
        d->b_imprimeClick();
        d->B_OKClick(nullptr);
        // mrNone leaves the dialog's result to what B_OKClick has already set.
        return mrNone;
    });
    // The handler above runs inside this call, so the strings it fills can be checked from the
    // next line on.
    t->b_baixarClick();
    EXPECT_EQ(primeiro, QStringLiteral("1.000,00"));  // the value's format ",0.00"
    EXPECT_EQ(segundo, QStringLiteral("700,00"));
    EXPECT_EQ(terceiro, QStringLiteral("0,00"));
    EXPECT_EQ(especie, QString());  // no "NPR" species
    const QStringList novos = hostList(QStringLiteral("SELECT TO_CHAR(SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 2 "
                                                      "ORDER BY 1"))
                                  .split(QLatin1Char(','));
    // Has to be an ASSERT, as the lines below index both elements. Splitting an empty result still
    // gives one empty string, so a size of 2 is what proves both titles exist.
    ASSERT_EQ(novos.size(), 2);
    // The origins are settled today and the new titles are open. One conversion has four items,
    // two origins plus two new titles, and the receipts of kind 8 carry 600 and 400. Comparing as
    // std::string makes a failure print readable text.
    EXPECT_EQ(despejo().toStdString(), QStringLiteral("1 600 %1,2 400 %1,%2 300 -,%3 700 -/1/4/1 8 600,2 8 400").arg(hojeTexto(), novos[0], novos[1]).toStdString());
    // The title is numbered by its own key. Client 20 and company 1 were not typed in novo(), so
    // they have to come from the dialog.
    EXPECT_EQ(hostList(QStringLiteral("SELECT NUMERO_TITULO || ' ' || ORIGEM || ' ' || NUMERO_TITULO_BANCO || ' ' || CODIGO_CLIENTE || ' ' || CODIGO_EMPRESA "
                                      "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
                       {{"t", novos[0].toInt()}}),
              QStringLiteral("%1 D . 20 1").arg(novos[0]));

    // Reversal on "Títulos Liquidados": a new title already received refuses it, then it goes
    // with its new titles and the origins reopen.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'A VISTA', 'D', 1)"));
    // Another kind, 3, is used so that this receipt can later be deleted by its kind without
    // touching the conversion's own receipts of kind 8.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                        "VALUES (:t, 3, 10, 10, TRUNC(SYSDATE))"),
         {{"t", novos[0].toInt()}});
    t->PageControl1->SetActivePage(t->TabSheet2);
    ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("ESPECIE"), QStringLiteral("CONV.")));
    EXPECT_FALSE(t->b_imprime->isHidden());
    // For a conversion's row this column holds the conversion's key, which is what cancelaBaixa
    // expects along with OrigemBaixa::Conversao.
    QVariant conversao = t->Q_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"))->Value();
    EXPECT_THROW(cancelaBaixa(OrigemBaixa::Conversao, conversao), EDatabaseError);
    // The four items are still there, so the refused reversal did not stop halfway.
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER")), QStringLiteral("4"));
    host(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA = 3"));
    // The answer to the confirmation is queued before the click that asks for it.
    dialogs->expect(IDYES);
    t->b_cancelarClick();
    // The same string as before the conversion: both origins open, no new titles, and no
    // conversion, items or receipts left.
    EXPECT_EQ(despejo(), QStringLiteral("1 600 -,2 400 -/0/0/"));
}

// Every code field of the new title's editor: F3 lists what its search lists, the pick goes into
// the field and its description follows; the title is saved with what was picked.
TEST_F(ConversaoRecebimento, TheEditorsCodeFieldsSearchDescribeAndSave)
{
    // Gives the searches a second row, so that picking the last one listed shows the choice was
    // followed and not a default. Currency 2 has a mask of three decimals, which the checks on the
    // amounts rely on.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')",
             "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU UNIBANCO')",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'TIT', 'Título')",
             "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (5, 800, 'Agente Norte')",
             "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (6, 800, 'Agente Sul')",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (502, 'Outras receitas', 1, 1)",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (8, 'Carteira', 'CA')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (2, 'Dólar', 'US$', '#,##0.000')",
         })
        host(QString::fromUtf8(sql));
    TF_Recebimento_Titulo *t = baixa();
    QString chave;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Conversao *>(f);
        modal->expect([&](TForm *form) {
            auto *e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(form);
            // The key is already on show before the save. It is kept because the query after the
            // editor closes needs it to find the title.
            chave = e->Label_Chave->Caption();
            EXPECT_EQ(e->ActiveControl(), e->DBEdit_Local);  // the first field
            EXPECT_EQ(e->Label_Empenho_Rotulo->Caption(), QStringLiteral("Empenho"));
            // The origin's company shows its name before any search.
            EXPECT_EQ(e->Label_Empresa->Caption(), QStringLiteral("Frigorífico Modelo"));
            EXPECT_EQ(e->DBEdit_Valor->Text(), QStringLiteral("1.000,00"));
            // A row holds the field, the 1-based result column of its search, the listed values
            // sorted as text, the one to pick, and the label with its expected description. The
            // charging species has its code in column 1, the others in column 2.
            const struct {
                TEdit *edit;
                int coluna;
                QStringList lista;
                const char *escolha;
                TLabel *descricao;
                const char *texto;
            } casos[] = {
                {e->DBEdit_Local, 2, {"1", "2"}, "2", e->Label_Local, "Filial Norte"},  // company 3 is not the user's
                {e->DBEdit_Empresa, 2, {"1", "2"}, "2", e->Label_Empresa, "Filial Norte"},
                {e->DBEdit_Banco, 2, {"1", "341"}, "341", e->Label_Banco, "ITAU UNIBANCO"},
                {e->DBEdit_Especie, 2, {"DUP", "TIT"}, "TIT", e->Label_Especie, "Título"},
                {e->DBEdit_Agente, 2, {"5", "6"}, "6", e->Label_Agente, "Agente Sul"},
                {e->DBEdit_Empenho, 2, {"500", "502"}, "502", e->Label_Empenho, "Outras receitas"},  // 501 is an expense
                {e->DBEdit_Especie_Cobranca, 1, {"7", "8"}, "8", e->Label_Especie_Cobranca, "Carteira"},
                {e->DBEdit_Moeda, 2, {"1", "2"}, "2", e->Label_Moeda, "Dólar"},
            };
            for (const auto &c : casos) {
                // Names the field in a failure message, since the cases share the same lines.
                SCOPED_TRACE(c.edit->objectName().toStdString());
                QStringList vistos;
                escolhe(c.coluna, QString::fromUtf8(c.escolha), &vistos);
                f3(c.edit);
                // Zero pending shows that F3 did open the search. A handler left in the queue
                // would answer some later dialog and blur the cause.
                EXPECT_EQ(modal->pending(), 0);
                EXPECT_EQ(vistos, c.lista);
                EXPECT_EQ(c.edit->Text(), QString::fromUtf8(c.escolha));
                EXPECT_EQ(c.descricao->Caption(), QString::fromUtf8(c.texto));
                // A cancelled search keeps the field.
                modal->expectClose(mrCancel);
                f3(c.edit);
                EXPECT_EQ(c.edit->Text(), QString::fromUtf8(c.escolha));
            }
            // The currency's mask formats the value, the fine and the expenses.
            EXPECT_EQ(e->DBEdit_Valor->Text(), QStringLiteral("1.000,000"));
            // Currency 2 was the last case picked, so its mask '#,##0.000' is in force: the value
            // went from 1.000,00 to 1.000,000 and the empty amounts show three decimals too.
            EXPECT_EQ(e->DBEdit_Multa->Text(), QStringLiteral("0,000"));
            EXPECT_EQ(e->DBEdit_Despesas->Text(), QStringLiteral("0,000"));
            // An empty bank has no name; a disabled search is not run by F3.
            e->DBEdit_Banco->SetText(QString());
            e->DBEdit_BancoExit();
            EXPECT_EQ(e->Label_Banco->Caption(), QString());
            e->b_banco->setEnabled(false);
            // No answer is queued for this key, because no search should open. The bank is then
            // typed back in, as the saved row is expected to have 341.
            f3(e->DBEdit_Banco);
            e->DBEdit_Banco->SetText(QStringLiteral("341"));
            // The original due date becomes the due date, which is then locked; a discount date
            // without a discount is cleared.
            e->DBEdit_Vencimento_Original->SetDate(hoje.addDays(40));
            // Leaving the original date copies it to the due date, locks that field and moves the
            // focus past it to the currency.
            e->DBEdit_Vencimento_OriginalExit();
            EXPECT_EQ(e->DBEdit_Vencimento->Date(), hoje.addDays(40));
            EXPECT_FALSE(e->DBEdit_Vencimento->isEnabled());
            EXPECT_EQ(e->ActiveControl(), e->DBEdit_Moeda);
            // Entering the discount enables its date. Entering the date with no discount disables
            // it again and sends the focus on to the expenses; with 2,5 typed, further down, the
            // date stays enabled and is kept.
            e->DBEdit_DescontoEnter();
            EXPECT_TRUE(e->DBEdit_Data_Desconto->isEnabled());
            e->DBEdit_Data_DescontoEnter();
            EXPECT_FALSE(e->DBEdit_Data_Desconto->isEnabled());
            EXPECT_EQ(e->ActiveControl(), e->DBEdit_Despesas);
            e->DBEdit_Desconto->SetText(QStringLiteral("2,5"));
            e->DBEdit_DescontoEnter();
            e->DBEdit_Data_Desconto->SetDate(hoje.addDays(20));
            e->DBEdit_Data_DescontoEnter();
            EXPECT_TRUE(e->DBEdit_Data_Desconto->isEnabled());
            return e->B_GravaClick() ? mrOk : mrCancel;
        });
        d->b_adicionaClick();
        // In the row expected below, the third figure stays 1, the origin's company, although
        // company 2 was picked in the two fields before it. The last two are the discount date, 20
        // days ahead, and the due date copied from the original one, 40 days ahead.
        EXPECT_EQ(modal->pending(), 0);
        // The picks as the title was written (inside the dialog's unit of work).
        EXPECT_EQ(hostList(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL || '|' || CODIGO_EMPRESA || '|' || CODIGO_EMPRESA_ORIGEM || '|' || CODIGO_BANCO || '|' || "
                                          "SEQUENCIAL_ESPECIE_TITULO || '|' || CODIGO_REPRESENTANTE || '|' || CODIGO_EMPENHO || '|' || ID_ESPECIE_COBRANCA || '|' || "
                                          "CODIGO_INDICE || '|' || VALOR || '|' || DESCONTO || '|' || TO_CHAR(DATA_DESCONTO, 'DD/MM/YYYY') || '|' || "
                                          "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
                           {{"t", chave.toInt()}}),
                  QStringLiteral("2|2|1|341|2|6|502|8|2|1000|2.5|%1|%2")
                      .arg(hoje.addDays(20).toString(QStringLiteral("dd/MM/yyyy")), hoje.addDays(40).toString(QStringLiteral("dd/MM/yyyy"))));
        // Cancelling discards the new title, which is why the query had to run before this point.
        return mrCancel;
    });
    t->b_baixarClick();
    // Most checks sit inside handlers and would be skipped in silence if the dialog did not open;
    // a key read from the editor proves that it did.
    ASSERT_FALSE(chave.isEmpty());
}

// With a unified chart the commitment is an accounting account of the title's company (or of a
// company whose parent it is) without children, and so are the ones its search lists.
TEST_F(ConversaoRecebimento, AUnifiedChartListsAndTakesOnlyTheCompanysLeafAccounts)
{
    // Covers the ways an account can qualify or fail for company 1: 500 is its own, 502 belongs to
    // company 2, which FILIAL makes its parent, 503 has the child 5031 and so is no leaf, and 504
    // belongs to company 3.
    for (const char *sql : {
             "UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 1",
             "UPDATE NOVRA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 1",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (502, 'Outras receitas', 1, 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (503, 'Receitas (grupo)', 1, 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (504, 'Receita alheia', 1, 1, 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (900, '500', 'Vendas', 1)",
             "INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (901, '502', 'Outras', 2)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (902, '503', 'Grupo', 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, CODIGO_CONTA_PAI) VALUES (903, '5031', 'Filha', 1, 902)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (904, '504', 'Alheia', 3)",
         })
        host(QString::fromUtf8(sql));
    TF_Recebimento_Titulo *t = baixa();
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Conversao *>(f);
        modal->expect([&](TForm *form) {
            auto *e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(form);
            EXPECT_EQ(e->Label_Empenho_Rotulo->Caption(), QStringLiteral("Conta Contábil"));
            QStringList vistos;
            escolhe(2, QStringLiteral("502"), &vistos);
            f3(e->DBEdit_Empenho);
            // 503 and 504 are missing although their commitments are active and of the same group
            // as 502, so it is the account that keeps them out of the list.
            EXPECT_EQ(vistos, (QStringList{"500", "502"}));
            // Typing a code goes around the search, so the save has to apply the same rule by
            // itself.
            for (const char *conta : {"503", "504"}) {
                e->DBEdit_Empenho->SetText(QString::fromLatin1(conta));
                EXPECT_FALSE(e->B_GravaClick()) << conta;
                EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                                              "É necessário configurá-la no cadastro de Plano de Contas! "));
            }
            // 501 is an expense, and its refusal is about the group and not about the account, so
            // the two messages must stay distinct.
            e->DBEdit_Empenho->SetText(QStringLiteral("501"));
            EXPECT_FALSE(e->B_GravaClick());
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"));
            e->DBEdit_Empenho->SetText(QStringLiteral("502"));
            return e->B_GravaClick() ? mrOk : mrCancel;
        });
        d->b_adicionaClick();
        // The three refused saves added nothing; the single entry is the title saved with 502.
        EXPECT_EQ(d->destinos.size(), 1);
        return mrCancel;
    });
    t->b_baixarClick();
}

// Checks the unit of work from both sides: a title that fails in the database must not join the
// list, and cancelling must also remove the one that had been saved.
TEST_F(ConversaoRecebimento, AFailedSecondTitleAndCancelLeaveNoNewTitle)
{
    // With this species present the editor proposes "NPR"; the earlier test, without it, expects
    // an empty field.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (9, 'NPR', 'Nota Promissória')"));
    // The NULL insert is there to fail, and its error makes the title's own insert fail. 123,45
    // completes 876,55 to exactly 1.000,00, so the amounts give no reason for a refusal and the
    // error comes from the database.
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_FIN.TESTE_RECUSA_TITULO BEFORE INSERT ON NOVRA_FIN.TITULO_RECEBER FOR EACH ROW "
                                        "WHEN (NEW.VALOR = 123.45) BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    TF_Recebimento_Titulo *t = baixa();
    const QString antes = despejo();
    QString especie;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Conversao *>(f);
        EXPECT_TRUE(novo(d, QStringLiteral("876,55"), nullptr, &especie));
        // The exception passes through novo() to this check, and the list must still hold just the
        // first title.
        EXPECT_THROW(novo(d, QStringLiteral("123,45")), EDatabaseError);
        EXPECT_EQ(d->destinos.size(), 1);
        // The real button is clicked and mrNone returned, so the result is the one the button
        // sets.
        d->B_Cancela->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(especie, QStringLiteral("NPR"));
    // The title of 876,55 had been written inside the dialog, so equality with the earlier dump
    // shows that cancelling took it back.
    EXPECT_EQ(despejo(), antes);
}

}  // namespace
