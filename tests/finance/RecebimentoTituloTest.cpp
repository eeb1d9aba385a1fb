// The receipt screen over the settlement units: titles gathered by key (once each), the kind
// refused or accepted, a single-title kind posted through the line editor (and nothing when it is
// left), a deposit posted through its dialog, the settled list and its reversals, the base date
// revaluing the list, and the line editor's amounts, accounts and unit of work.
#include "ScriptedDialogs.h"
#include "TituloReceberFixture.h"

#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "module/DataModule_Library.h"

#include <QApplication>
#include <QCursor>
#include <QImage>

namespace {

using namespace recebimento;

class RecebimentoTitulo : public TituloReceberFixture {
protected:
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (901, '3.1.1', 'Multas', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'A VISTA', 'D', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA, "
                 "CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_HISTORICO) VALUES (5, 'BANCO', 'B', 1, 11, 0, 40, 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (7, 'OUTRA', 'X', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (9, 'CAIXA', 'D', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (9, 'OUTRO')",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1_PERMITE_VALOR, REC_ACRESCIMO1_PERMITE_CONTA, REC_DESCONTO2_PERMITE_VALOR, "
                 "REC_DESCONTO2_PERMITE_CONTA) VALUES (1, 1, 1, 1, 1)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 341, '0150', 'Centro')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_EMPRESA) "
                 "VALUES (11, '1111', 'Movimento', 1, 'S', 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'Depósito', 'C')",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE) "
                 "VALUES (40, 'Recebimento de títulos', 'DEP', 0)",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'FATURISTA'",
             })
            host(QString::fromUtf8(sql));
        titulo(1, {{"VALOR", 100}, {"NUMERO_TITULO", "R-1"}});
        titulo(2, {{"VALOR", 250}, {"NUMERO_TITULO", "R-2"}});
    }
    void TearDown() override
    {
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = nullptr;
        TituloReceberFixture::TearDown();
    }
    TF_Recebimento_Titulo *aberta()
    {
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = CreateForm<TF_Recebimento_Titulo>();
        F_Recebimento_Titulo->FormShow();
        return F_Recebimento_Titulo;
    }
    // True when the key was taken; a refusal stops the exit.
    static bool junta(TF_Recebimento_Titulo *t, int chave)
    {
        t->Edit1->SetText(QString::number(chave));
        try {
            t->InsereTitulo(t->Edit1);
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
    // Chooses a criterion as the combo does.
    static void criterio(TF_Recebimento_Titulo *t, Criterio c)
    {
        t->ComboBox_Criterio->SetItemIndex(int(c));
        t->ComboBox_CriterioChange();
    }
    // Gathers by the title-number or barcode edit; true when taken.
    static bool juntaTexto(TF_Recebimento_Titulo *t, const QString &texto)
    {
        t->Edit4->SetText(texto);
        try {
            t->InsereTitulo(t->Edit4);
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
    // A refused kind stops the exit (the focus stays).
    static void tipo(TF_Recebimento_Titulo *t, int codigo)
    {
        t->Edit3->SetText(QString::number(codigo));
        try {
            t->Edit3Exit();
        } catch (const EAbort &) {
        }
    }
    static QList<int> listados(TF_Recebimento_Titulo *t)
    {
        QList<int> r;
        if (!t->Q_Titulo_Aberto->Active())
            return r;
        for (t->Q_Titulo_Aberto->First(); !t->Q_Titulo_Aberto->Eof(); t->Q_Titulo_Aberto->Next())
            r << t->Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger();
        std::sort(r.begin(), r.end());
        return r;
    }
    QString estado(int chave)
    {
        return hostList(QStringLiteral("SELECT NVL(TO_CHAR(VALOR_RECEBIDO), '-') || '|' || NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') || '|' || "
                                       "TO_CHAR(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER)) "
                                       "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c"),
                        {{"c", chave}});
    }
    ScopedDialogs dialogs;
    ScopedModal modal;
};

TEST_F(RecebimentoTitulo, EachOpeningStartsEmptyAndAKeyGatheredTwiceIsListedOnce)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIN.WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, "
                        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, 1, 3, 100, 100)"));
    for (int vez = 0; vez < 2; ++vez) {
        TF_Recebimento_Titulo *t = aberta();
        EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.WORK_RECEBIMENTO")), QStringLiteral("0"));
        EXPECT_FALSE(t->b_baixar->isEnabled());
        junta(t, 1);
        junta(t, 1);
        junta(t, 2);
        EXPECT_EQ(listados(t), (QList<int>{1, 2}));
        EXPECT_TRUE(t->b_detalhes->isEnabled());
        EXPECT_TRUE(t->Edit1->Text().isEmpty());
        // Leaves something behind for the next opening.
        ASSERT_TRUE(preparaBaixa(recebimento::Baixa{3, {1}, hoje, 1, false}).preparada);
    }
    // "&Detalhes": the current title in its editor, locked.
    bool travado = false;
    modal->expect([&](TForm *f) {
        travado = !f->findChild<QWidget *>(QStringLiteral("B_Grava")) || !f->findChild<QWidget *>(QStringLiteral("B_Grava"))->isEnabled();
        return mrCancel;
    });
    F_Recebimento_Titulo->b_detalhesClick();
    EXPECT_EQ(modal->shown, QStringList{QStringLiteral("TF_Titulo_Receber_Novo_Detalhe")});
    EXPECT_TRUE(travado);
    // An unknown key is refused and the list stays.
    EXPECT_FALSE(junta(F_Recebimento_Titulo, 77));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    EXPECT_EQ(listados(F_Recebimento_Titulo), (QList<int>{1, 2}));
}

TEST_F(RecebimentoTitulo, ALocalCompanyChosenBecomesTheFilter)
{
    TF_Recebimento_Titulo *t = aberta();
    EXPECT_EQ(t->localAtual().toInt(), 1);
    EXPECT_EQ(t->empresaAtual().toInt(), 0);  // "<Todas>"
    t->DBLookupComboBox_Local->SetKeyValue(2);
    t->DBLookupComboBox_Local->OnCloseUp(t->DBLookupComboBox_Local, 0);
    EXPECT_EQ(t->empresaAtual().toInt(), 2);
    t->DBLookupComboBox_Empresa->SetKeyValue(0);
    t->DBLookupComboBox_Local->SetKeyValue(1);
    t->DBLookupComboBox_Local->OnExit(t->DBLookupComboBox_Local);
    EXPECT_EQ(t->empresaAtual().toInt(), 1);
}

TEST_F(RecebimentoTitulo, OnlyAPermittedKindOfTheSixLettersEnablesPosting)
{
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 1);
    const struct {
        int codigo;
        bool habilita;
        const char *caixa;  // the box it shows, empty for none
    } casos[] = {
        {3, true, ""},
        {9, false, ""},   // not permitted to this user: silent
        {44, false, ""},  // no such kind: silent
        {7, false, "Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', 'Cancelamento', "
                   "'Desconto Folha', 'Conversão' e 'A Vista'."},
        {5, true, ""},
        {0, false, ""},
    };
    for (const auto &c : casos) {
        const size_t antes = dialogs->shown.size();
        tipo(t, c.codigo);
        EXPECT_EQ(t->b_baixar->isEnabled(), c.habilita) << c.codigo;
        EXPECT_EQ(dialogs->shown.size() > antes ? dialogs->lastText() : QString(), QString::fromUtf8(c.caixa)) << c.codigo;
    }
    // "&Baixar" with an empty kind says so.
    t->Edit3->SetText(QString());
    t->b_baixarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tipo de baixa inválida !"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA")), QStringLiteral("0"));
}

// Kind D: the line editor saves what was typed and the receipt carries it; the title leaves the
// list, shows on the settled tab, and the reversal reopens it.
TEST_F(RecebimentoTitulo, ASingleTitleKindPostsTheEditedLineAndTheSettledListReversesIt)
{
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 1);
    tipo(t, 3);
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f);
        EXPECT_TRUE(d->DBEdit_Data->isEnabled());
        EXPECT_EQ(d->DBEdit1->Text(), QStringLiteral("100,00"));
        d->DBEdit1->SetText(QStringLiteral("90,00"));
        d->DBEdit_Observacao->SetText(QStringLiteral("no caixa"));
        d->B_Grava->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || '|' || CODIGO_TIPO_BAIXA || '|' || VALOR_BRUTO || '|' || VALOR_LIQUIDO || '|' || "
                                      "OBSERVACAO FROM NOVRA_FIN.RECEBIMENTO_FATURA")),
              QStringLiteral("1|3|90|90|no caixa"));
    EXPECT_EQ(estado(1), QStringLiteral("90|-|10"));
    // Partly received, the title stays open and listed; the balance is what is left.
    EXPECT_EQ(listados(t), (QList<int>{1}));

    t->PageControl1->SetActivePage(t->TabSheet2);
    ASSERT_TRUE(t->Q_Baixa->Active());
    ASSERT_EQ(t->Q_Baixa->RecordCount(), 1);
    EXPECT_EQ(t->Q_Baixa->FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("T I T"));
    EXPECT_EQ(t->Label_Quantidade->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(t->b_cancelar->isEnabled());
    EXPECT_FALSE(t->b_cancelar_titulo->isEnabled());
    // "No" keeps it; "Yes" reverses it.
    dialogs->expect(IDNO);
    t->b_cancelarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA")), QStringLiteral("1"));
    dialogs->expect(IDYES);
    t->b_cancelarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA")), QStringLiteral("0"));
    EXPECT_EQ(estado(1).toStdString(), "0|-|100");
    EXPECT_EQ(t->Q_Baixa->RecordCount(), 0);
    EXPECT_FALSE(t->b_cancelar->isEnabled());
}

TEST_F(RecebimentoTitulo, ALineLeftUnsavedPostsNothingAndWithoutTheRightNothingIsCancelled)
{
    host(QStringLiteral("UPDATE NOVRA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 2"));
    TF_Recebimento_Titulo *t = aberta();
    EXPECT_EQ(t->permite_cancelar, 2);
    junta(t, 2);
    tipo(t, 3);
    modal->expect([&](TForm *f) {
        static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f)->B_Sair->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA")), QStringLiteral("0"));
    EXPECT_EQ(estado(2).toStdString(), "-|-|250");
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                        "VALUES (2, 3, 250, 250, TRUNC(SYSDATE))"));
    t->PageControl1->SetActivePage(t->TabSheet2);
    ASSERT_EQ(t->Q_Baixa->RecordCount(), 1);
    EXPECT_FALSE(t->b_cancelar->isEnabled());
    // Nor one title out of a movement.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, ORIGEM, DATA) VALUES (70, 100, 'R', TRUNC(SYSDATE))"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                        "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (70, 1, 5, 100, 100, TRUNC(SYSDATE))"));
    t->b_pesquisaClick();
    ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("MOVIMENTO_BANCARIO"), 70));
    EXPECT_FALSE(t->b_cancelar->isEnabled());
    EXPECT_FALSE(t->b_cancelar_titulo->isEnabled());
    t->b_cancelar_tituloClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_TITULO")), QStringLiteral("1"));
}

// Leaving the line editor with changes asks to save them: No keeps the work row as it was, Yes
// saves it (an amount without its account refused first); either way the kind posts nothing.
TEST_F(RecebimentoTitulo, LeavingAChangedLineAsksAndPostsNothing)
{
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 2);
    tipo(t, 3);
    const struct {
        int resposta;
        const char *acrescimo, *conta;
        const char *caixas;  // the boxes shown, in order
        const char *linha;   // the work row after: net|addition 1|its account code
    } casos[] = {
        {IDNO, "5,00", "", "Dados alterados. Deseja gravar o registro?", "250|0|-"},
        {IDYES, "5,00", "", "Dados alterados. Deseja gravar o registro?;Falta Conta Acréscimo 1 !", "250|0|-"},
        {IDYES, "5,00", "3.1.1", "Dados alterados. Deseja gravar o registro?", "255|5|901"},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(preparaBaixa(recebimento::Baixa{3, {2}, hoje, 1, false}).preparada);
        QStringList caixas;
        modal->expect([&](TForm *f) {
            auto *d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f);
            d->DBEdit7->SetText(QString::fromUtf8(c.acrescimo));
            d->DBEdit11->SetText(QString::fromUtf8(c.conta));
            const size_t antes = dialogs->shown.size();
            dialogs->expect(c.resposta);
            d->B_SairClick();
            for (size_t i = antes; i < dialogs->shown.size(); ++i)
                caixas << dialogs->shown[i].text;
            EXPECT_EQ(d->Tag, 0);
            if (d->ModalResult() == mrNone) {  // refused: still open, then left unsaved
                dialogs->expect(IDNO);
                d->B_Sair->Click();
            }
            return mrNone;
        });
        auto *d = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(t, t);
        d->AbreLinha(2, true);
        d->ShowModal();
        delete d;
        EXPECT_EQ(caixas.join(QLatin1Char(';')), QString::fromUtf8(c.caixas)) << c.resposta << c.conta;
        EXPECT_EQ(hostList(QStringLiteral("SELECT VALOR_LIQUIDO || '|' || ACRESCIMO1 || '|' || NVL(TO_CHAR(CONTA_ACRESCIMO1), '-') "
                                          "FROM NOVRA_FIN.WORK_RECEBIMENTO")),
                  QString::fromUtf8(c.linha))
            << c.resposta << c.conta;
    }
    // Through "&Baixar": left with a change answered Yes, the row is saved and no receipt written.
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f);
        d->DBEdit_Observacao->SetText(QStringLiteral("visto"));
        dialogs->expect(IDYES);
        d->B_Sair->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT OBSERVACAO FROM NOVRA_FIN.WORK_RECEBIMENTO")), QStringLiteral("visto"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA")), QStringLiteral("0"));
}

// The searches and the refresh after a posting run under the wait cursor; the line editor shows
// without it.
TEST_F(RecebimentoTitulo, SearchesAndPostingRunUnderTheWaitCursor)
{
    auto espera = [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; };
    TF_Recebimento_Titulo *t = aberta();
    QStringList vistos;
    t->Q_Titulo_Aberto->BeforeOpen = [&](TDataSet *) { vistos << QStringLiteral("lista:%1").arg(espera()); };
    t->Q_Baixa->BeforeOpen = [&](TDataSet *) { vistos << QStringLiteral("liquidados:%1").arg(espera()); };
    junta(t, 1);
    tipo(t, 3);
    modal->expect([&](TForm *f) {
        vistos << QStringLiteral("linha:%1").arg(espera());
        static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f)->B_Grava->Click();
        return mrNone;
    });
    t->b_baixarClick();
    t->PageControl1->SetActivePage(t->TabSheet2);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("lista:1"), QStringLiteral("linha:0"), QStringLiteral("lista:1"), QStringLiteral("liquidados:1")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA")), QStringLiteral("1"));
}

// Kind B over two gathered titles: the deposit proposes "DIVERSOS" and the sum, refuses an
// unknown account even while greyed, and writes one movement and two receipts; taking one title
// out keeps the movement with the other's amount, the second removes it.
TEST_F(RecebimentoTitulo, ADepositSettlesTheGatheredTitlesInOneMovement)
{
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 1);
    junta(t, 2);
    tipo(t, 5);
    t->DBGrid1->selectAll();
    host(QStringLiteral("UPDATE NOVRA_FIN.CONTA_CORRENTE SET ATIVA = 'N'"));
    modal->expect([&](TForm *f) {
        auto *b = static_cast<TF_Recebimento_Titulo_Banco *>(f);
        EXPECT_EQ(b->Edit7->Text(), QStringLiteral("DIVERSOS"));
        EXPECT_EQ(b->Label9->Caption(), QStringLiteral("350,00"));
        EXPECT_EQ(b->Label14->Caption(), QStringLiteral("Real"));
        EXPECT_TRUE(b->Edit3->isReadOnly());
        EXPECT_FALSE(b->b_conta->isEnabled());
        EXPECT_EQ(b->Edit3->Text(), QStringLiteral("1111"));
        EXPECT_EQ(b->Edit6->Text(), QStringLiteral("DEP"));
        EXPECT_EQ(b->Label13->Caption(), QStringLiteral("Recebimento de títulos"));
        b->B_OK->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Número de Conta Corrente Inválido !"));
        host(QStringLiteral("UPDATE NOVRA_FIN.CONTA_CORRENTE SET ATIVA = 'S'"));
        b->B_OK->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT VALOR || '|' || DOCUMENTO || '|' || CODIGO_ESPECIE_MOVIMENTO || '|' || SEQUENCIAL_CONTA_CORRENTE "
                                      "FROM NOVRA_FIN.MOVIMENTO_BANCARIO")),
              QStringLiteral("350|DIVERSOS|DEP|11"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_TITULO")), QStringLiteral("2"));
    EXPECT_EQ(listados(t), QList<int>());
    t->PageControl1->SetActivePage(t->TabSheet2);
    ASSERT_EQ(t->Q_Baixa->RecordCount(), 1);
    EXPECT_TRUE(t->b_cancelar_titulo->isEnabled());
    ASSERT_TRUE(t->Q_Titulos_Baixa->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 1));
    t->b_cancelar_tituloClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT VALOR FROM NOVRA_FIN.MOVIMENTO_BANCARIO")), QStringLiteral("250"));
    EXPECT_EQ(estado(1).toStdString(), "0|-|100");
    EXPECT_EQ(listados(t), (QList<int>{1}));  // reopened, and still among the gathered keys
    t->b_cancelar_tituloClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.MOVIMENTO_BANCARIO")), QStringLiteral("0"));
    EXPECT_EQ(estado(2).toStdString(), "0|-|250");
}

// The deposit's movement belongs to the company of the last title of the list as the clerk sees
// it: sorted by "Valor", title 3 of company 2 (40.00) comes first and title 2 of company 1
// (250.00) last, so the movement is company 1's although title 3 has the highest key. The current
// title, gathered by its key and not marked, joins the marked ones at its place in the list.
TEST_F(RecebimentoTitulo, TheDepositsMovementIsOfTheCompanyOfTheListsLastTitle)
{
    titulo(3, {{"VALOR", 40}, {"NUMERO_TITULO", "R-3"}, {"CODIGO_EMPRESA", 2}});
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 1);
    junta(t, 2);
    junta(t, 3);
    ASSERT_EQ(listados(t), (QList<int>{1, 2, 3}));
    t->DBGrid1->OnTitleClick(t->DBGrid1, 6);  // "Valor"
    tipo(t, 5);
    // Titles 3 and 1 marked; 2, the last of the list, is the current one.
    ASSERT_TRUE(t->Q_Titulo_Aberto->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 2));
    t->DBGrid1->clearSelection();
    for (int linha : {0, 1})
        t->DBGrid1->selectionModel()->select(t->DBGrid1->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(t->DBGrid1->SelectedRows().size(), 2u);
    modal->expect([&](TForm *f) {
        auto *b = static_cast<TF_Recebimento_Titulo_Banco *>(f);
        EXPECT_EQ(b->Label9->Caption(), QStringLiteral("390,00"));
        b->B_OK->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostList(QStringLiteral("SELECT VALOR || '|' || CODIGO_EMPRESA FROM NOVRA_FIN.MOVIMENTO_BANCARIO")), QStringLiteral("390|1"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_TITULO")), QStringLiteral("3"));
}

// "&Modifica" changes only the accounts of a settled title's receipt, of its own or of a movement.
TEST_F(RecebimentoTitulo, ASettledTitlesAccountsChangeAndNothingElse)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                        "ACRESCIMO1, CONTA_ACRESCIMO1, DATA) VALUES (1, 3, 100, 105, 5, 0, TRUNC(SYSDATE))"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, ORIGEM, DATA) VALUES (70, 252, 'R', TRUNC(SYSDATE))"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                        "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, CONTA_ACRESCIMO1, DATA) VALUES (70, 2, 5, 250, 252, 2, 0, TRUNC(SYSDATE))"));
    TF_Recebimento_Titulo *t = aberta();
    t->PageControl1->SetActivePage(t->TabSheet2);
    ASSERT_EQ(t->Q_Baixa->RecordCount(), 2);
    for (const char *especie : {"T I T", "DEP"}) {
        const bool proprio = QString::fromLatin1(especie) == QLatin1String("T I T");
        ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("MOVIMENTO_BANCARIO"), proprio ? 0 : 70)) << especie;
        EXPECT_TRUE(t->b_modifica->isEnabled());
        modal->expect([&](TForm *f) {
            auto *d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f);
            EXPECT_TRUE(d->DBEdit1->isReadOnly());
            EXPECT_TRUE(d->DBEdit7->isReadOnly());
            EXPECT_EQ(d->DBEdit7->Text(), proprio ? QStringLiteral("5,00") : QStringLiteral("2,00"));
            d->DBEdit11->SetText(QStringLiteral("3.1.1"));
            d->B_GravaClick();
            return mrNone;
        });
        t->b_modificaClick();
    }
    EXPECT_EQ(hostList(QStringLiteral("SELECT CONTA_ACRESCIMO1 || '|' || ACRESCIMO1 || '|' || VALOR_LIQUIDO FROM NOVRA_FIN.RECEBIMENTO_FATURA")),
              QStringLiteral("901|5|105"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT CONTA_ACRESCIMO1 || '|' || ACRESCIMO1 || '|' || VALOR_LIQUIDO FROM NOVRA_FIN.RECEBIMENTO_TITULO")),
              QStringLiteral("901|2|252"));
}

// A cheque that settled two titles: "&Modifica" on one of its titles changes that title's
// receipt accounts only, and nothing of the amounts.
TEST_F(RecebimentoTitulo, ASettledChequesTitleHasItsOwnAccountsChanged)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'CHEQUE', 'C', 1)",
             "INSERT INTO NOVRA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, NUMERO_CHEQUE, VALOR, DATA) VALUES (80, 341, 123, 355, TRUNC(SYSDATE))",
             "INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, ACRESCIMO1, CONTA_ACRESCIMO1, DATA) VALUES (90, 1, 6, 100, 103, 3, 0, TRUNC(SYSDATE))",
             "INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, ACRESCIMO1, CONTA_ACRESCIMO1, DATA) VALUES (91, 2, 6, 250, 252, 2, 0, TRUNC(SYSDATE))",
             "INSERT INTO NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (1, 90, 80)",
             "INSERT INTO NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (2, 91, 80)",
         })
        host(QString::fromUtf8(sql));
    TF_Recebimento_Titulo *t = aberta();
    t->PageControl1->SetActivePage(t->TabSheet2);
    ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("ESPECIE"), QStringLiteral("P R E")));
    ASSERT_EQ(t->Q_Titulos_Baixa->RecordCount(), 2);
    EXPECT_TRUE(t->b_modifica->isEnabled());
    ASSERT_TRUE(t->Q_Titulos_Baixa->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 2));
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f);
        EXPECT_TRUE(d->DBEdit1->isReadOnly());
        EXPECT_TRUE(d->DBEdit7->isReadOnly());
        EXPECT_EQ(d->DBEdit7->Text(), QStringLiteral("2,00"));  // the second title's own addition
        d->DBEdit11->SetText(QStringLiteral("3.1.1"));
        d->B_GravaClick();
        return mrNone;
    });
    t->b_modificaClick();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostList(QStringLiteral("SELECT ID_RECEBIMENTO_TITULO_CHEQUE || '|' || CONTA_ACRESCIMO1 || '|' || ACRESCIMO1 || '|' || VALOR_LIQUIDO "
                                      "FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE ORDER BY 1")),
              QStringLiteral("90|0|3|103,91|901|2|252"));
}

TEST_F(RecebimentoTitulo, TheBaseDateRevaluesTheListOnlyWhenItChanged)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MULTA = 'METODO_A', CALCULO_MORA = 'METODO_A'"));
    titulo(3, {{"VALOR", 1000}, {"MULTA", 2}, {"MORA_DIARIA", 0.5}});
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 3);
    EXPECT_DOUBLE_EQ(t->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat(), 1000);
    int aberturas = 0;
    t->Q_Titulo_Aberto->AfterOpen = [&](TDataSet *) { ++aberturas; };
    t->DataBase->OnEnter(t->DataBase);
    t->DataBaseExit();
    EXPECT_EQ(aberturas, 0);
    // Twelve days on: two days overdue, fine 2% of 1,000.00 and 0.50 a day.
    t->DataBase->OnEnter(t->DataBase);
    t->DataBase->SetDate(hoje.addDays(12));
    t->DataBaseExit();
    EXPECT_EQ(aberturas, 1);
    EXPECT_DOUBLE_EQ(t->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_MULTA"))->AsFloat(), 20);
    EXPECT_DOUBLE_EQ(t->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_MORA"))->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(t->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat(), 1021);
}

// The line editor: gross and net from each other, an amount without its account refused, and
// inside a caller's transaction the save is a savepoint of it, never a commit.
TEST_F(RecebimentoTitulo, TheLineEditorKeepsAmountsTogetherAndSavesInTheCallersTransaction)
{
    TF_Recebimento_Titulo *t = aberta();
    ASSERT_TRUE(preparaBaixa(recebimento::Baixa{3, {1}, hoje, 1, false}).preparada);
    auto *d = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(t, t);
    d->AbreLinha(1, false);
    d->FormShow();
    EXPECT_FALSE(d->DBEdit_Data->isEnabled());
    EXPECT_TRUE(d->DBEdit7->isEnabled());
    EXPECT_FALSE(d->DBEdit8->isEnabled());  // the parameters lock addition 2
    d->DBEdit7->SetText(QStringLiteral("2,50"));
    d->DBEdit10->SetText(QStringLiteral("1,00"));
    d->Atualiza_Valor();
    EXPECT_EQ(d->DBEdit6->Text(), QStringLiteral("101,50"));
    d->Radio_Liquido->SetChecked(true);
    d->Verifica_Opcao();
    EXPECT_FALSE(d->DBEdit1->isEnabled());
    d->DBEdit6->SetText(QStringLiteral("101,50"));
    d->DBEdit1->SetText(QStringLiteral("0"));
    d->Atualiza_Valor();
    EXPECT_EQ(d->DBEdit1->Text(), QStringLiteral("100,00"));
    // 2.50 of addition 1 with no account.
    d->B_GravaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Falta Conta Acréscimo 1 !"));
    EXPECT_EQ(d->Tag, 0);
    d->DBEdit11->SetText(QStringLiteral("3.1.1"));
    d->B_GravaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Falta Conta Desconto 2 !"));
    d->DBEdit14->SetText(QStringLiteral("3.1.1"));
    DataModule_Library->Database1->StartTransaction();
    d->B_GravaClick();
    EXPECT_EQ(d->Tag, 1) << dialogs->lastText().toStdString();
    EXPECT_TRUE(DataModule_Library->Database1->InTransaction());
    EXPECT_EQ(linhaTrabalho(1).linha.acrescimo1, 2.5);
    EXPECT_EQ(hostList(QStringLiteral("SELECT CONTA_ACRESCIMO1 || '|' || CONTA_DESCONTO2 || '|' || VALOR_BRUTO || '|' || VALOR_LIQUIDO "
                                      "FROM NOVRA_FIN.WORK_RECEBIMENTO")),
              QStringLiteral("901|901|100|101.5"));
    DataModule_Library->Database1->Rollback();
    EXPECT_EQ(linhaTrabalho(1).linha.acrescimo1, 0);
    delete d;
}

// One by one, "Chave" and "Número Título" take open titles only, each refusing a settled one with
// its own box; "Código Barras" finds a settled title too (the open list still leaves it out).
TEST_F(RecebimentoTitulo, ABarcodeFindsASettledTitleThatKeyAndNumberRefuse)
{
    titulo(3, {{"VALOR", 100}, {"NUMERO_TITULO", "R-3"}, {"NUMERO_TITULO_BANCO", "00190500954"}});
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00190500955' WHERE SEQUENCIAL_TITULO_RECEBER = 1"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                        "VALUES (3, 3, 100, 100, TRUNC(SYSDATE))"));
    ASSERT_EQ(estado(3).section(QLatin1Char('|'), 0, 0), QStringLiteral("100"));  // settled by its receipt
    TF_Recebimento_Titulo *t = aberta();
    EXPECT_FALSE(junta(t, 3));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    EXPECT_EQ(t->Edit1->Text(), QStringLiteral("3"));  // left for the user to mend
    EXPECT_FALSE(t->Q_Titulo_Aberto->Active());

    criterio(t, Criterio::NumeroTitulo);
    EXPECT_FALSE(juntaTexto(t, QStringLiteral("R-3")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
    EXPECT_TRUE(juntaTexto(t, QStringLiteral(" R-2 ")));
    EXPECT_EQ(listados(t), QList<int>{2});

    // A new criterion forgets what was gathered.
    criterio(t, Criterio::CodigoBarras);
    EXPECT_FALSE(t->Q_Titulo_Aberto->Active());
    EXPECT_FALSE(t->b_detalhes->isEnabled());
    const size_t caixas = dialogs->shown.size();
    EXPECT_TRUE(juntaTexto(t, QStringLiteral("00190500954")));
    EXPECT_EQ(dialogs->shown.size(), caixas);  // found: no box
    EXPECT_TRUE(t->Edit4->Text().isEmpty());
    EXPECT_EQ(listados(t), QList<int>());
    EXPECT_TRUE(juntaTexto(t, QStringLiteral("00190500955")));
    EXPECT_EQ(listados(t), QList<int>{1});
    EXPECT_FALSE(juntaTexto(t, QStringLiteral("99999")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Título receber inexistente nesta empresa!"));
    EXPECT_EQ(listados(t), QList<int>{1});
}

// "Cliente": the code's name shown, every due month with month 0, one month of any year
// otherwise, and the search runs on leaving the month; "Período" refuses a final date before
// the initial one.
TEST_F(RecebimentoTitulo, TheClientsTitlesByDueMonthAndThePeriodInOrder)
{
    // Titles 1 and 2 fall due in ten days; a month m after that one and the month after it.
    const int m = hoje.addDays(10).month() % 12 + 1;
    const int outro = m % 12 + 1;
    auto vence = [](int ano, int mes) { return QStringLiteral("SQL:TO_DATE('10/%1/%2', 'DD/MM/YYYY')").arg(mes, 2, 10, QLatin1Char('0')).arg(ano); };
    titulo(3, {{"DATA_VENCIMENTO", vence(hoje.year() - 1, m)}});
    titulo(4, {{"DATA_VENCIMENTO", vence(hoje.year() + 1, m)}});
    titulo(5, {{"DATA_VENCIMENTO", vence(hoje.year() + 1, outro)}});
    titulo(6, {{"DATA_VENCIMENTO", vence(hoje.year() + 1, m)}, {"CODIGO_CLIENTE", 21}});
    TF_Recebimento_Titulo *t = aberta();
    criterio(t, Criterio::Cliente);
    t->b_executaClick();
    EXPECT_FALSE(t->Q_Titulo_Aberto->Active());  // no client yet
    t->Edit2->SetText(QStringLiteral("20"));
    t->Edit2Exit();
    EXPECT_EQ(t->Label2->Caption(), QStringLiteral("CARNES BOI LTDA"));
    t->Edit_Mes->SetText(QStringLiteral("0"));
    t->b_executaClick();
    EXPECT_EQ(listados(t), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t->PageControl1->ActivePage(), t->TabSheet1);
    t->Edit_Mes->SetText(QString::number(m));
    t->Edit_Mes->OnExit(t->Edit_Mes);
    EXPECT_EQ(listados(t), (QList<int>{3, 4}));
    t->Edit2->SetText(QStringLiteral("21"));
    t->Edit2Exit();
    t->b_executaClick();
    EXPECT_EQ(listados(t), QList<int>{6});

    criterio(t, Criterio::Periodo);
    t->DataInicial->SetDate(hoje.addDays(5));
    t->DataFinal->SetDate(hoje.addDays(4));
    t->b_executaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
    EXPECT_FALSE(t->Q_Titulo_Aberto->Active());
    // The initial date is cleared for the clerk to type again.
    EXPECT_EQ(t->DataInicial->text().trimmed(), QString());
    t->DataInicial->SetDate(hoje.addDays(5));
    EXPECT_EQ(t->DataInicial->Date(), hoje.addDays(5));
    t->DataFinal->SetDate(hoje.addDays(10));
    t->b_executaClick();
    EXPECT_EQ(listados(t), (QList<int>{1, 2}));
    // The settled tab takes the search period once; the user's own period stays after that.
    t->PageControl1->SetActivePage(t->TabSheet2);
    EXPECT_EQ(t->DataInicial2->Date(), hoje.addDays(5));
    EXPECT_EQ(t->DataFinal2->Date(), hoje.addDays(10));
    t->DataInicial2->SetDate(hoje);
    t->PageControl1->SetActivePage(t->TabSheet1);
    t->PageControl1->SetActivePage(t->TabSheet2);
    EXPECT_EQ(t->DataInicial2->Date(), hoje);
}

// Through the screen, the line a single-title kind opens holds what the title owes on the base
// date: the fine in addition 1 and the interest in addition 2 once overdue and the early-payment
// discount up to its day, as the company's parameters place them; the rebate is already off the
// open balance.
TEST_F(RecebimentoTitulo, TheLineOnTheBaseDateHoldsFineInterestDiscountAndRebate)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MULTA = 'METODO_A', CALCULO_MORA = 'METODO_A'"));
    host(QStringLiteral("UPDATE NOVRA_FIN.PARAMETROS SET REC_ACRESCIMO1_MULTA = 1, REC_ACRESCIMO2_MORA = 1, REC_DESCONTO1_DESCONTO_ATE = 1, "
                        "REC_DESCONTO2_ABATIMENTO = 1"));
    // 3: 1,000.00 due in ten days, fine 2%, 0.50 a day, 2.5% off up to five days from now;
    // 4: 250.00 with a rebate of 50.00 (200.00 open) and the same discount day but no discount.
    titulo(3, {{"VALOR", 1000}, {"MULTA", 2}, {"MORA_DIARIA", 0.5}, {"DESCONTO", 2.5}, {"DATA_DESCONTO", "SQL:TRUNC(SYSDATE) + 5"}});
    titulo(4, {{"VALOR", 250}, {"ABATIMENTO", 50}, {"DATA_DESCONTO", "SQL:TRUNC(SYSDATE) + 5"}});
    const struct {
        int titulo, diasBase;
        const char *esperado;  // gross | addition 1 | addition 2 | discount 1 | discount 2
    } casos[] = {
        {3, 5, "1000,00|0,00|0,00|25,00|0,00"},   // on the discount day: 2.5% of 1,000.00
        {3, 6, "1000,00|0,00|0,00|0,00|0,00"},    // a day later, none
        {3, 10, "1000,00|0,00|0,00|0,00|0,00"},   // due today: not overdue
        {3, 11, "1000,00|20,00|0,50|0,00|0,00"},  // one day late: 2% of 1,000.00 and one day at 0.50
        {4, 5, "200,00|0,00|0,00|0,00|0,00"},     // 250.00 less the rebate: no discount again
        {4, 6, "200,00|0,00|0,00|0,00|0,00"},     // nor after the discount day
    };
    for (const auto &c : casos) {
        TF_Recebimento_Titulo *t = aberta();
        junta(t, c.titulo);
        t->DataBase->OnEnter(t->DataBase);
        t->DataBase->SetDate(hoje.addDays(c.diasBase));
        t->DataBaseExit();
        tipo(t, 3);
        QString visto;
        modal->expect([&](TForm *f) {
            auto *d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f);
            visto = QStringList{d->DBEdit1->Text(), d->DBEdit7->Text(), d->DBEdit8->Text(), d->DBEdit9->Text(), d->DBEdit10->Text()}.join(QLatin1Char('|'));
            d->B_Sair->Click();
            return mrNone;
        });
        t->b_baixarClick();
        EXPECT_EQ(visto, QString::fromLatin1(c.esperado)) << c.titulo << " +" << c.diasBase;
        EXPECT_EQ(hostList(QStringLiteral("SELECT TO_CHAR(DATA, 'DD/MM/YYYY') FROM NOVRA_FIN.WORK_RECEBIMENTO")),
                  hoje.addDays(c.diasBase).toString(QStringLiteral("dd/MM/yyyy")));
    }
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA")), QStringLiteral("0"));
}

// A 250.00 title with a 50.00 rebate owes 200.00: kind D saved as proposed receives 200.00 and
// settles it, though the parameters give the rebate to discount 2.
TEST_F(RecebimentoTitulo, TheRebateIsTakenOffOnceAndTheTitleSettlesForWhatItOwes)
{
    host(QStringLiteral("UPDATE NOVRA_FIN.PARAMETROS SET REC_DESCONTO2_ABATIMENTO = 1"));
    titulo(4, {{"VALOR", 250}, {"ABATIMENTO", 50}});
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 4);
    tipo(t, 3);
    modal->expect([&](TForm *f) {
        static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f)->B_Grava->Click();
        return mrNone;
    });
    t->b_baixarClick();
    // gross 250 - 50 = 200, no addition, no discount, net 200.
    EXPECT_EQ(hostList(QStringLiteral("SELECT VALOR_BRUTO || '|' || (NVL(DESCONTO1, 0) + NVL(DESCONTO2, 0)) || '|' || VALOR_LIQUIDO "
                                      "FROM NOVRA_FIN.RECEBIMENTO_FATURA")),
              QStringLiteral("200|0|200"));
    EXPECT_EQ(estado(4), QStringLiteral("200|%1|0").arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
}

// An amount is read as the clerk sees it: "2.50" of interest is 2.50 (100.00 + 2.50 = 102.50
// received), "1.2.3" is no amount and is refused in its field; the reading rule on its shapes.
TEST_F(RecebimentoTitulo, ATypedAmountIsReadAsShownOrRefused)
{
    const struct {
        const char *texto;
        double valor;  // -1: refused
    } casos[] = {{"2.50", 2.5}, {"2,50", 2.5}, {"1.234", 1234}, {"1.234,56", 1234.56}, {"1234.5", 1234.5}, {"12.345.678,9", 12345678.9},
                 {"", 0}, {"-3,25", -3.25}, {"1.2.3", -1}, {"1,2,3", -1}, {"2.5,0", -1}, {".", -1}, {"abc", -1}};
    for (const auto &c : casos) {
        const std::optional<double> v = valorDigitado(QString::fromLatin1(c.texto));
        if (c.valor == -1)
            EXPECT_FALSE(v) << c.texto;
        else
            EXPECT_NEAR(v.value_or(-99), c.valor, 1e-9) << c.texto;
    }
    TF_Recebimento_Titulo *t = aberta();
    junta(t, 1);
    tipo(t, 3);
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(f);
        d->DBEdit7->SetText(QStringLiteral("1.2.3"));
        EXPECT_THROW(d->B_GravaClick(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor inválido: 1.2.3 !"));
        d->DBEdit7->SetText(QStringLiteral("2.50"));
        d->DBEdit11->SetText(QStringLiteral("3.1.1"));
        d->B_GravaClick();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT VALOR_BRUTO || '|' || ACRESCIMO1 || '|' || VALOR_LIQUIDO FROM NOVRA_FIN.RECEBIMENTO_FATURA")),
              QStringLiteral("100|2.5|102.5"));
}

// Marked titles are written in white on the selection's colour; a title click sorts the list
// until a kind is chosen.
TEST_F(RecebimentoTitulo, MarkedTitlesAreWhiteAndTitleClicksSortUntilAKindIsChosen)
{
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 300 WHERE SEQUENCIAL_TITULO_RECEBER = 1"));
    TF_Recebimento_Titulo *t = aberta();
    t->resize(1000, 500);
    t->show();  // shown as its opener shows it
    QApplication::processEvents();
    junta(t, 1);
    junta(t, 2);
    auto ordem = [t] {
        QList<int> r;
        for (int i = 0; i < t->DBGrid1->RowCount(); ++i)
            r << t->DBGrid1->CellText(i, 1).toInt();
        return r;
    };
    t->DBGrid1->OnTitleClick(t->DBGrid1, 6);  // "Valor"
    EXPECT_EQ(ordem(), (QList<int>{2, 1}));   // 250.00 before 300.00
    tipo(t, 5);
    ASSERT_TRUE(t->b_baixar->isEnabled());
    t->DBGrid1->OnTitleClick(t->DBGrid1, 1);  // "Chave": no longer
    EXPECT_EQ(ordem(), (QList<int>{2, 1}));

    t->DBGrid1->selectRow(1);
    QApplication::processEvents();
    const QImage imagem = t->DBGrid1->grab().toImage();
    const QPoint origem = t->DBGrid1->viewport()->mapTo(t->DBGrid1, QPoint(0, 0));
    // The darkest pixel of a row's cells: the text's in an unmarked row, never darker than the
    // selection's colour in a marked one (white text on it).
    auto maisEscuro = [&](int linha) {
        int minimo = 255;
        for (int c = 1; c < 5; ++c) {
            const QRect r = t->DBGrid1->visualRect(t->DBGrid1->model()->index(linha, c)).adjusted(2, 2, -2, -2).translated(origem);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    minimo = std::min(minimo, qGray(imagem.pixel(x, y)));
        }
        return minimo;
    };
    const int selecao = std::min(qGray(t->DBGrid1->palette().color(QPalette::Active, QPalette::Highlight).rgb()),
                                 qGray(t->DBGrid1->palette().color(QPalette::Inactive, QPalette::Highlight).rgb()));
    EXPECT_LT(maisEscuro(0), selecao - 40);  // the unmarked row's dark text
    EXPECT_GE(maisEscuro(1), selecao - 8);
    t->hide();
}

}  // namespace
