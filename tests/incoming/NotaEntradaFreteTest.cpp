// The "Rateio de Frete" tab of a freight invoice and its editor: a goods invoice named by its
// supplier and number, the choice among several of the same number, the question on a different
// entry date, and the refusal of a number that is no integer or names no invoice. The same cases
// run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Frete_Novo.h"

#include <functional>

namespace {

using Editor = TF_Nota_Entrada_Frete_Novo;

class FreteNotas : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // The freight invoice (entered today) and supplier 10's goods invoices: 5000 of today,
        // 6000 twice (series 1 and 2) of three days ago, 7000 of two days ago; 8000 of company 2.
        notaEntrada(920, 1, 900, "1", 0);
        notaEntrada(921, 1, 5000, "1", 0);
        notaEntrada(922, 1, 6000, "1", 3);
        notaEntrada(923, 1, 6000, "2", 3);
        notaEntrada(924, 1, 7000, "1", 2);
        notaEntrada(925, 2, 8000, "1", 0);
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        m_pesquisa.libera();
        NotaEntradaFixture::TearDown();
    }
    void notaEntrada(int chave, int empresa, int numero, const char *serie, int diasAtras)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                            "VALUES (:K, :E, 10, 1, :N, :S, 'NFE', 'M', 'A', TRUNC(SYSDATE) - :D - :K / 1000, TRUNC(SYSDATE) - :D, 100, 100, 2)"),
             {{"K", chave}, {"E", empresa}, {"N", numero}, {"S", QString::fromLatin1(serie)}, {"D", diasAtras}});
    }
    void abreFrete()
    {
        abreLista();
        ASSERT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 920));
        ws->Q_Nota_Entrada->Edit();
        detalhe->FormShow();
    }
    TQuery *lista() { return detalhe->Q_Frete_Nota; }
    // "Adiciona" with the editor's steps; the editor is left with Esc when the steps leave it open.
    void adiciona(const std::function<void(Editor *, TDataSet *)> &passos)
    {
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<Editor *>(f);
            EXPECT_TRUE(e);
            if (e) {
                e->FormShow();
                passos(e, lista());
                // Left with Esc: the base editor's question on the changed row, answered No.
                TDataSet *d = lista();
                if ((d->State() == TDataSetState::dsInsert || d->State() == TDataSetState::dsEdit) && (d->UpdatesPending() || DataSetModificado(d)))
                    dialogs->expect(IDNO);
            }
            return mrCancel;
        });
        detalhe->B_Adiciona_NotaClick(detalhe->B_Adiciona_Nota);
        EXPECT_EQ(modal->pending(), 0);
    }
    // The supplier and number typed and left, then "&Grava"; "Abort" when the editor stayed open.
    static QString grava(Editor *e, TDataSet *d, const QVariant &numero)
    {
        d->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(10);
        e->DBEdit1Exit(e->DBEdit1);
        d->FieldByName(QStringLiteral("NOTA_ENTRADA"))->SetValue(numero);
        try {
            e->B_GravaClick(e->B_Grava);
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        }
    }
    QList<int> ligadas()
    {
        QList<int> notas;
        auto q = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 920 "
                                             "ORDER BY SEQUENCIAL_FRETE_NOTA_ENTRADA"));
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            notas << q->Fields(0)->AsInteger();
        return notas;
    }
    static QString data(int diasAtras) { return QDate::currentDate().addDays(-diasAtras).toString(QStringLiteral("dd/MM/yyyy")); }
    ScopedModal modal;
    PesquisaDoTeste m_pesquisa;
};

TEST_F(FreteNotas, TheSameEntryDateTiesWithoutAQuestionAndTheLookupWaitsForASupplier)
{
    abreFrete();
    adiciona([&](Editor *e, TDataSet *d) {
        EXPECT_FALSE(e->b_Nota->isEnabled());
        e->DBEdit1Exit(e->DBEdit1);
        EXPECT_FALSE(e->b_Nota->isEnabled());
        EXPECT_EQ(grava(e, d, 5000), QString());
        EXPECT_TRUE(e->b_Nota->isEnabled());
        EXPECT_EQ(d->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), QStringLiteral("Fornecedor Sul"));
    });
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(ligadas(), QList<int>{921});
    // The list read again shows the goods invoice.
    ASSERT_EQ(lista()->RecordCount(), 1);
    EXPECT_EQ(lista()->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsInteger(), 5000);
    EXPECT_EQ(lista()->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), QStringLiteral("Fornecedor Sul"));
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(FreteNotas, ADifferentEntryDateAsksAndNoKeepsTheEditorOpen)
{
    abreFrete();
    adiciona([&](Editor *e, TDataSet *d) {
        dialogs->expect(IDNO);
        EXPECT_EQ(grava(e, d, 7000), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("A nota entrada 7000 a qual irá fazer o rateio possui data entrada ") + data(2)
                                           + QStringLiteral(" diferente da nota do frete ") + data(0) + QStringLiteral(", deseja prosseguir ?"));
        EXPECT_TRUE(ligadas().isEmpty());
        // The row is still the editor's: Yes stores it.
        dialogs->expect(IDYES);
        EXPECT_EQ(grava(e, d, 7000), QString());
    });
    EXPECT_EQ(ligadas(), QList<int>{924});
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(FreteNotas, TwoInvoicesOfTheSameNumberAreChosenAndACancelStoresNothing)
{
    const QString aviso = QStringLiteral("Existe  mais de uma Nota de Entrada com o Número 6000 cadastrada para este Fornecedor\r"
                                         "Por favor clique em OK e selecione a Nota desejada");
    abreFrete();
    adiciona([&](Editor *e, TDataSet *d) {
        modal->expect([](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(f);
            EXPECT_TRUE(p);
            // Both of supplier 10 in company 1, nothing else.
            if (p)
                EXPECT_EQ(p->Query->RecordCount(), 2);
            return mrCancel;
        });
        EXPECT_EQ(grava(e, d, 6000), QStringLiteral("Abort"));
        ASSERT_FALSE(dialogs->shown.empty());
        EXPECT_EQ(dialogs->shown.back().text, aviso);
        EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Atenção"));
        EXPECT_TRUE(d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull());
        EXPECT_TRUE(ligadas().isEmpty());
        // The second one chosen, its date (three days ago) accepted.
        modal->expect([](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(f);
            return p && p->Query->Locate(QStringLiteral("Sequencial"), 923) ? mrOk : mrCancel;
        });
        dialogs->expect(IDYES);
        EXPECT_EQ(grava(e, d, 6000), QString());
    });
    EXPECT_EQ(ligadas(), QList<int>{923});
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(FreteNotas, ANumberThatIsNoIntegerOrNamesNoInvoiceIsRefused)
{
    abreFrete();
    const struct {
        QVariant numero;
        const char *mensagem;
    } casos[] = {
        {12.5, "Número da Nota de Entrada inválido! Informe um número inteiro."},
        {9999, "Nenhuma Nota de Entrada com o Número 9999 cadastrada para este Fornecedor nesta Empresa!"},
        // Supplier 10's invoice of another company.
        {8000, "Nenhuma Nota de Entrada com o Número 8000 cadastrada para este Fornecedor nesta Empresa!"},
    };
    adiciona([&](Editor *e, TDataSet *d) {
        for (const auto &c : casos) {
            SCOPED_TRACE(c.numero.toString().toStdString());
            dialogs->shown.clear();
            EXPECT_EQ(grava(e, d, c.numero), QStringLiteral("Abort"));
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        }
    });
    EXPECT_TRUE(ligadas().isEmpty());
    ws->Q_Nota_Entrada->Cancel();
}

// The editor's edits as the clerk types in them, on the detail as the workspace binds it.
TEST_F(FreteNotas, TheSupplierTypedGoesToTheTieAndItsExitActsOnlyWhenItsTextChanged)
{
    abreFrete();
    adiciona([&](Editor *e, TDataSet *d) {
        TField *nome = d->FieldByName(QStringLiteral("RAZAO_SOCIAL"));
        // Left empty as it came: the lookup stays disabled.
        e->DBEdit1->DoEnter(e->DBEdit1);
        e->DBEdit1->DoExit(e->DBEdit1);
        EXPECT_FALSE(e->b_Nota->isEnabled());
        // Typed into the tie's row, not into the freight invoice the detail shows.
        EXPECT_EQ(e->DBEdit1->text(), QString());
        e->DBEdit1->DoEnter(e->DBEdit1);
        e->DBEdit1->setText(QStringLiteral("11"));
        e->DBEdit1->DoExit(e->DBEdit1);
        EXPECT_EQ(d->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(), 11);
        EXPECT_EQ(nome->AsString(), QStringLiteral("Inativo Ltda"));
        EXPECT_EQ(f("CODIGO_FORNECEDOR")->AsInteger(), 10);
        EXPECT_TRUE(e->b_Nota->isEnabled());
        // Entered and left unchanged: the name is not read again.
        nome->SetAsString(QStringLiteral("antigo"));
        e->DBEdit1->DoEnter(e->DBEdit1);
        e->DBEdit1->DoExit(e->DBEdit1);
        EXPECT_EQ(nome->AsString(), QStringLiteral("antigo"));
    });
    EXPECT_TRUE(ligadas().isEmpty());
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(FreteNotas, ANumberStillInItsEditWhenGravaIsPressedIsTheOneTied)
{
    abreFrete();
    adiciona([&](Editor *e, TDataSet *) {
        e->SetActiveControl(e->DBEdit1);
        e->DBEdit1->setText(QStringLiteral("10"));
        e->SetActiveControl(e->DBEditNota);
        // "&Grava" takes no focus: the number is still the edit's own.
        e->DBEditNota->setText(QStringLiteral("5000"));
        EXPECT_EQ(tenta([&] { e->B_GravaClick(e->B_Grava); }), QString());
    });
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(ligadas(), QList<int>{921});
    ws->Q_Nota_Entrada->Cancel();
}

}  // namespace

// The editors the detail holds (freight ties, tax lines, other taxes, purchase orders...) are forms
// of their own: binding the note to the detail, as the workspace does before each show, must leave
// every data-aware control of theirs on its own list, or what is typed there lands in the note.
class EditoresDoDetalhe : public NotaEntradaFixture {};

TEST_F(EditoresDoDetalhe, TheNotesBindingLeavesEveryEditorOnItsOwnList)
{
    abreLista();
    detalhe->LigaNota(ws->DS_Nota_Entrada);
    QStringList editores;
    for (TForm *editor : detalhe->findChildren<TForm *>()) {
        editores << editor->metaObject()->className();
        const auto naNota = [&](const TFieldDataLink &l, QWidget *c) {
            EXPECT_NE(l.DataSource(), ws->DS_Nota_Entrada) << editor->metaObject()->className() << " " << c->objectName().toStdString();
        };
        for (TDBEdit *c : editor->findChildren<TDBEdit *>())
            naNota(c->DataLink, c);
        for (TDBText *c : editor->findChildren<TDBText *>())
            naNota(c->DataLink, c);
        for (TDBMemo *c : editor->findChildren<TDBMemo *>())
            naNota(c->DataLink, c);
    }
    for (const char *esperado : {"TF_Nota_Entrada_Frete_Novo", "TF_Nota_Entrada_Detalhe_Tributacao_Novo", "TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"})
        EXPECT_TRUE(editores.contains(QLatin1String(esperado))) << esperado;
    // The detail's own edits still show the note.
    EXPECT_EQ(detalhe->DBEdit1->DataLink.DataSource(), ws->DS_Nota_Entrada);
}
