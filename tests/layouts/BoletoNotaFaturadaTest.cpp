// The slips of invoiced notes on the dot-matrix printer: the slip form opened from the
// invoiced-notes form, its checks, the bank layout chosen by the bank the user picked, golden
// pages of the five slip layouts, and when numbers and the printed mark are recorded.
#include "AbreNotasFaturadas.h"
#include "BillingFixture.h"
#include "ConfereGolden.h"
#include "FilaRecusada.h"
#include "billing/U_Nota_Faturada_Boleto.h"
#include "billing/U_nota_faturada.h"
#include "layouts/U_ImpressaoBoleto.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/ExportacaoModulo.h"
#include "print/PrintDialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The pages of every job sent to the queue, read from the printer that sent them.
struct Fila {
    // Has to point at the form's printer before a job goes out, because the spooler function reads
    // its pages through it without a null check. The tests set it once the slip form exists.
    TRDprint *impressora = nullptr;
    // Pages of successive jobs pile up here in the order sent, so a test that prints twice on one
    // Fila clears it before looking at the second job.
    std::vector<QString> paginas;
    int trabalhos = 0;
    // The member initializer runs before the constructor's body, so this holds the spooler that
    // was in place before it is replaced below.
    TRDprint::SpoolFunction salvo = TRDprint::Spooler();
    Fila()
    {
        // The function captures this object's address, so a Fila must stay where it was built
        // while it is installed. The job's own arguments are ignored: the text comes from the
        // printer component, whose pages count from 1.
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &) {
            ++trabalhos;
            for (int i = 1; i <= impressora->PageCount(); ++i)
                paginas.push_back(impressora->PageText(i));
        };
    }
    // Puts back the spooler found at construction. Without this a later print would call a
    // function whose Fila no longer exists.
    ~Fila() { TRDprint::Spooler() = salvo; }
};

// Data shared by the cases: load list 600 with orders 601 and 602, their notes 6010 and 6020, and
// three open titles. Titles 701 and 702 belong to note 6010 at bank 1; 703 belongs to note 6020 at
// bank 237. The expected strings and page positions below depend on these rows, so a new title
// here changes most of the cases.
class BoletoNotaFaturadaTest : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        // PROCEDURE_IMPRIME_BOLETO names the layout a bank prints with. Bank 92 holds a name that
        // is no slip entry, for the case that expects a refusal. Customer 11 gets a billing
        // address in another city, which tells the two addresses apart on the form and on the
        // slips.
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 1, 'Faturista', 'FATURISTA')",
                 "UPDATE NOVRA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET PERCENTUAL_MORA_DIARIA = 3, VALOR_MINIMO = 500, TAXA_ADICIONAL = 2.5 WHERE ID_ESPECIE_COBRANCA = 1",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Araguaína', 'TO')",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'Imperatriz', 'MA')",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('77800000', 1)",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('65900000', 2)",
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '12345678000195', ENDERECO = 'Rua A', NUMERO = '10', BAIRRO = 'Centro', CEP = '77800000' "
                 "WHERE CODIGO_CLIENTE = 10",
                 // The second customer is billed at another address.
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '98765432000110', ENDERECO = 'Av. B', NUMERO = '20', BAIRRO = 'Vila', CEP = '77800000', "
                 "ENDERECO_COBRANCA = 'Rua Cobranca', NUMERO_COBRANCA = '5', BAIRRO_COBRANCA = 'Bacuri', CEP_COBRANCA = '65900000', "
                 "UTILIZA_MORA_DIARIA = 1, PERCENTUAL_MORA_DIARIA = 1 WHERE CODIGO_CLIENTE = 11",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES (1, 'Banco do Brasil', 'ex_imprime_boletos_nota_saida_banco_do_brasil')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES (237, 'Bradesco', '  ex_imprime_boletos_nota_saida_bradesco ')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES (356, 'Real', 'ex_imprime_boletos_nota_saida_real')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES (90, 'Credinosp', 'ex_imprime_boletos_nota_saida_credinosp')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES (91, 'Quorvela', 'ex_impressao_boleto_quorvela')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES (92, 'Sem layout', 'main')",
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (1, 701, '1001')",
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (2, 701, '1003')",
             })
            host(QString::fromUtf8(sql));
        host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME) VALUES (7, 7, 'Motorista Silva')");
        romaneio(600, 1, "ABC1234", "TO", "L-1", "SITUACAO, CODIGO_MOTORISTA", "'F', 7");
        pedido(601, 600, "F", 10, 1, 10, "CODIGO_REPRESENTANTE", "7");
        pedido(602, 600, "F", 10, 1, 11, "CODIGO_REPRESENTANTE", "8");
        nota(6010, 601, 600, "I", "A", 1);
        nota(6020, 602, 600, "I", "A", 1, QStringLiteral("TRUNC(SYSDATE)"), 1, 11);
        // The note number is worked out from the key: 6010 / 10 + 400 = 1001 and 6020 / 10 + 400 =
        // 1002, matching the numbers that the titles below begin with.
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA / 10 + 400, VALOR_TOTAL = 350.5 WHERE SEQUENCIAL_NOTA_SAIDA IN (6010, 6020)");
        // Ordered by title number the three run 1001-1, 1001-2, 1002-1, that is 701, 702, 703.
        // Slip numbers and pages follow this order.
        titulo(701, 601, 6010, 10, 1, "1001-1", "30/12/2026", 100);
        titulo(702, 601, 6010, 10, 1, "1001-2", "13/01/2027", 250.5);
        titulo(703, 602, 6020, 11, 237, "1002-1", "30/12/2026", 1234.5);
        empresaDaSessao(1);
    }

    // Stores a title in state 'G' without a bank number, and its link to the note and the order.
    // No representative is given on the title, so one that shows up for it comes from the order.
    void titulo(int seq, int pedido, int nota, int cliente, int banco, const char *numero, const char *vencimento, double valor)
    {
        // The bank fills %2 and the customer %3, the reverse of the parameter order. The
        // two-string arg() replaces %4 and %5 in one pass. A double goes in with six significant
        // digits by default, so 1234.5 is stored exactly but 12345.67 would be rounded to 12345.7.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                            "CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MORA_DIARIA, DESCONTO, DATA_DESCONTO, SITUACAO) "
                            "VALUES (%1, 1, 1, %2, %3, '%4', TO_DATE('16/12/2026', 'DD/MM/YYYY'), TO_DATE('%5', 'DD/MM/YYYY'), %6, 1.5, 2, "
                            "TO_DATE('20/12/2026', 'DD/MM/YYYY'), 'G')")
                 .arg(seq)
                 .arg(banco)
                 .arg(cliente)
                 .arg(QString::fromLatin1(numero), QString::fromLatin1(vencimento))
                 .arg(valor));
        // The link carries both keys, so a title can be reached by its note or through its order.
        // The stand-alone case below stores a link without an order.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, %2, %3)")
                 .arg(seq)
                 .arg(nota)
                 .arg(pedido));
    }

    // The invoiced-notes form of load list 600.
    TF_Nota_Faturada *abreNotas() { return AbreNotasFaturadas(600); }

    // Opens the slip form from the invoiced-notes form and runs `acao` on it while it is shown.
    void comFormulario(const std::function<void(TF_Nota_Faturada_Detalhe_Impressao *)> &acao)
    {
        TF_Nota_Faturada *n = abreNotas();
        // The answer is queued before the click, since the click returns only after the form has
        // been closed. Dialogs that the action itself brings up need their own answers, queued
        // inside the action.
        modal->expect([acao](TForm *f) {
            auto *d = qobject_cast<TF_Nota_Faturada_Detalhe_Impressao *>(f);
            EXPECT_NE(d, nullptr);
            if (d)
                acao(d);
            // Closes the slip form by cancelling, so whatever was printed or recorded came from
            // the action and not from closing the form.
            return mrCancel;
        });
        n->b_imprime_boletoClick(nullptr);
    }

    // Queues the answer to one print setup dialog, so it is called once before each print. With
    // preview on, the preview form comes next and needs an answer of its own.
    void confirmaSetup(bool preview = false)
    {
        modal->expect([preview](TForm *f) {
            qobject_cast<TPrintSetupForm *>(f)->CK_Preview->setChecked(preview);
            return mrOk;
        });
    }

    // The slip dataset of the slip form for these notes, closed, as the form hands it to a layout.
    void preparaDados(TF_Nota_Faturada_Detalhe_Impressao *d, std::initializer_list<int> notas, double banco, double primeiro)
    {
        // Key 0 is the one the query's subselect reads. It is emptied first so that notes of an
        // earlier call do not stay in the selection.
        LimpaClausulaIn(0);
        for (int n : notas)
            InsereClausulaIn(0, n);
        TQuery *q = d->Q_Impressao_Boleto;
        // The dataset is closed before its text and parameters change; it is left closed because
        // the layout opens it.
        q->Close();
        // The order by decides which slip takes which number: counting starts at
        // numero_primeiro_boleto and goes up along the title numbers.
        q->SQL.SetText(d->sql_impressao_boleto +
                       QStringLiteral("and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)  order by titulo_receber.numero_titulo "));
        q->ParamByName("numero_primeiro_boleto")->SetAsFloat(primeiro);
        // Bank 0 does not narrow the selection: with notes 6010 and 6020 the titles of banks 1 and
        // 237 both come out, three slips in all.
        q->ParamByName("banco")->SetAsFloat(banco);
        q->ParamByName("data_base")->SetAsDate(QDate(2026, 12, 16));
    }

    // The state of all titles in one string, ordered by key. "701:1000:I" is title 701 with bank
    // number 1000, printed; '-' stands for no number yet and G for generated.
    QString numeros()
    {
        return hostList("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || NVL(NUMERO_TITULO_BANCO, '-') || ':' || SITUACAO X "
                          "FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER");
    }

    ScopedModal modal;
};

TEST_F(BoletoNotaFaturadaTest, TheSlipFormListsTheLoadListsOpenTitlesAndSuggestsTheNextNumber)
{
    // Marking 702 as printed splits note 6010 into two rows, one for G and one for I, which with
    // note 6020 makes three. Its number also sets the proposal: 00000004999 is read as 4999, so
    // 5000 comes next.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000004999', SITUACAO = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    comFormulario([](TF_Nota_Faturada_Detalhe_Impressao *d) {
        EXPECT_EQ(d->Caption(), "Detalhe Nota Faturada");
        // One row per note, bank and title situation; every row selected; the first row's bank proposed.
        ASSERT_EQ(d->Q_Nota->RecordCount(), 3);
        EXPECT_EQ(d->DBGrid1->SelectedRows().size(), 3u);
        EXPECT_EQ(d->CurrencyEdit1->Value(), 1);
        EXPECT_EQ(d->Label5->Caption(), "Banco do Brasil");
        EXPECT_EQ(d->Q_Nota->FieldByName("SITUACAO")->AsString(), "Gerado");
        EXPECT_EQ(d->boleto_1->Value(), 5000);
        EXPECT_TRUE(d->b_imprime->isEnabled());
        EXPECT_TRUE(d->B_ImpressaoLaser->isHidden());
        // The billing address's CEP gives the city of the second customer.
        d->Q_Nota->Last();
        // CEP_COBRANCA 65900000 leads to city 2, Imperatriz. The customer's main CEP, 77800000,
        // would have given Araguaína.
        EXPECT_EQ(d->Q_Nota->FieldByName("CIDADE")->AsString(), "Imperatriz");
        EXPECT_EQ(d->Q_Nota->FieldByName("ENDERECO")->AsString(), "Rua Cobranca 5");
    });
}

// While the host's stand-alone invoice screen is open, the slips reach their note through the
// title's link to it, with the title's own species and representative: such a note has no order.
TEST_F(BoletoNotaFaturadaTest, StandAloneInvoicesTakeTheirSlipsByNote)
{
    nota(6030, 0, 0, "I", "A", 1);
    // Without order and load list the note can be reached only through the title's link, which is
    // the situation under test.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = NULL, SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 6030");
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, CODIGO_CLIENTE, "
         "CODIGO_REPRESENTANTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, SITUACAO) "
         "VALUES (704, 1, 1, 1, 10, 9, '1003-1', TO_DATE('16/12/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2027', 'DD/MM/YYYY'), 80, 'G')");
    host("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (704, 6030)");
    // Each case pairs the state of the stand-alone screen with a note. The rows show where the
    // representative comes from: 9 is the title's own, 7 is that of order 601.
    struct Caso {
        bool avulsa;
        int nota;
        QStringList esperado;  // title, customer/representative, representative, species minimum
    } casos[] = {
        {true, 6030, {"704|10/9|9|500"}},
        {false, 6030, {}},                                   // no order: the load-list variant finds nothing
        {false, 6010, {"701|10/7|7|500", "702|10/7|7|500"}},  // a load list's note, by its order
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("avulsa %1 nota %2").arg(c.avulsa).arg(c.nota).toStdString());
        // The global pointer tells the slip form whether the stand-alone screen is open. It is set
        // before the form is created and kept until the query has run.
        F_Nota_Avulsa = c.avulsa ? new TF_Nota_Avulsa : nullptr;
        auto *d = CreateForm<TF_Nota_Faturada_Detalhe_Impressao>();
        preparaDados(d, {c.nota}, 0, 1);
        TQuery *q = d->Q_Impressao_Boleto;
        q->Open();
        QStringList linhas;
        for (; !q->Eof(); q->Next())
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString(), q->FieldByName("CODIGO_CLIENTE_REPRESENTANTE")->AsString(),
                               q->FieldByName("CODIGO_REPRESENTANTE")->AsString(), q->FieldByName("VALOR_MINIMO_BOLETO")->AsString());
        EXPECT_EQ(linhas, c.esperado);
        delete d;
        // Deleting a null pointer does nothing, so the cases without the screen pass here too. The
        // pointer is then cleared, or the next slip form would find a screen that is gone.
        delete F_Nota_Avulsa;
        F_Nota_Avulsa = nullptr;
    }
}

TEST_F(BoletoNotaFaturadaTest, TheFirstNumberIsCheckedBeforeAnythingPrints)
{
    // First number and its repetition. The third case repeats its twelve digits correctly, so it
    // gets past the comparison and is refused for the number itself. A double holds twelve digits
    // exactly, which lets the test compare it with != below.
    struct Caso {
        double primeiro, confirmacao;
        const char *mensagem;
    };
    for (const Caso &c : {Caso{0, 0, "Digite o número do primeiro boleto!"},
                          Caso{100, 101, "Número do boleto não confere! Digite novamente!"},
                          Caso{123456789012, 123456789012, "Número de Boleto inválido!"}}) {
        SCOPED_TRACE(c.mensagem);
        Fila fila;
        comFormulario([&](TF_Nota_Faturada_Detalhe_Impressao *d) {
            fila.impressora = d->RDprint;
            d->boleto_1->SetValue(c.primeiro);
            d->boleto_2->SetValue(c.confirmacao);
            // The focus starts on the bank field, so finding it on boleto_1 afterwards proves that
            // the check moved it.
            d->SetActiveControl(d->CurrencyEdit1);
            // A failed check leaves the click through EAbort, before the setup dialog; that is why
            // no dialog answer is queued here.
            EXPECT_THROW(d->b_imprimeClick(nullptr), EAbort);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            // The keyboard goes to the number the message asks for, not the bank.
            if (c.primeiro != 123456789012)
                EXPECT_EQ(d->ActiveControl(), d->boleto_1);
            // After a mismatch both fields go back to 0, so the user types the pair again instead
            // of correcting one of them.
            if (c.primeiro == 100)
                EXPECT_TRUE(d->boleto_1->Value() == 0 && d->boleto_2->Value() == 0);
        });
        EXPECT_EQ(fila.trabalhos, 0);
    }
    EXPECT_EQ(numeros(), "701:-:G,702:-:G,703:-:G");
}

TEST_F(BoletoNotaFaturadaTest, TheLayoutIsTheOneOfTheBankChosenNotOfTheListsLastRow)
{
    // The list's last row is the Bradesco title; the user picks Banco do Brasil.
    Fila fila;
    comFormulario([&](TF_Nota_Faturada_Detalhe_Impressao *d) {
        // The printer belongs to the form, so it can be handed to the queue only while the form is
        // shown.
        fila.impressora = d->RDprint;
        d->CurrencyEdit1->SetValue(1);
        d->boleto_1->SetValue(1000);
        d->boleto_2->SetValue(1000);
        confirmaSetup();
        d->b_imprimeClick(nullptr);
        // The list is read again and shows the printed state.
        EXPECT_EQ(d->Q_Nota->FieldByName("SITUACAO")->AsString(), "Impresso");
    });
    // Two pages for the two titles of bank 1. Title 703, of bank 237, is neither printed nor
    // numbered.
    ASSERT_EQ(fila.paginas.size(), 2u);
    EXPECT_TRUE(fila.paginas[0].contains("Apos o vencimento pagar somente no Banco do Brasil."));
    // Consecutive numbers from the first, by title number, each slip with its own.
    EXPECT_EQ(numeros(), "701:1000:I,702:1001:I,703:-:G");
    EXPECT_TRUE(fila.paginas[1].contains("1.001"));
}

TEST_F(BoletoNotaFaturadaTest, ABankWithoutASlipEntryGivesTheMessageAndPrintsNothing)
{
    // Two ways of having no layout: bank 92 names something that is not a slip entry, and bank 356
    // has its name set to null.
    for (const char *banco : {"92", "356"}) {
        SCOPED_TRACE(banco);
        if (QByteArray(banco) == "356")
            host("UPDATE NOVRA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = NULL WHERE CODIGO_BANCO = 356");
        // All titles move to the bank under test, so it is the one the form proposes and the bank
        // field need not be set.
        host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_BANCO = %1").arg(QString::fromLatin1(banco)));
        Fila fila;
        comFormulario([&](TF_Nota_Faturada_Detalhe_Impressao *d) {
            fila.impressora = d->RDprint;
            d->boleto_1->SetValue(1000);
            d->boleto_2->SetValue(1000);
            // Unlike a failed number check, a missing layout ends the click normally with a
            // message, and no exception reaches the caller.
            d->b_imprimeClick(nullptr);
            EXPECT_EQ(dialogs->lastText(), "Não foi possível executar a impressão de boletos do banco");
        });
        EXPECT_EQ(fila.trabalhos, 0);
    }
    EXPECT_EQ(numeros(), "701:-:G,702:-:G,703:-:G");
}

TEST_F(BoletoNotaFaturadaTest, GoldenPagesOfTheFiveSlipLayouts)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_COOPERATIVA = 7");
    struct Caso {
        const char *exportacao;
        const char *golden;
        int linhas;
        TLpp lpp;
    };
    comFormulario([this](TF_Nota_Faturada_Detalhe_Impressao *d) {
        // Both page settings give the same height: 24 lines at six per inch and 32 at eight per
        // inch are each 4 inches. The order of the cases matters: Quorvela is expected to have the
        // 32 lines that Credinosp set just before it, so moving either one changes its result.
        for (const Caso &c : {Caso{"ex_imprime_boletos_nota_saida_banco_do_brasil", "boleto_banco_do_brasil", 24, TLpp::Seis},
                              Caso{"ex_imprime_boletos_nota_saida_bradesco", "boleto_bradesco", 24, TLpp::Seis},
                              Caso{"ex_imprime_boletos_nota_saida_real", "boleto_real", 24, TLpp::Seis},
                              Caso{"ex_imprime_boletos_nota_saida_credinosp", "boleto_credinosp", 32, TLpp::Oito},
                              // Quorvela prints on the page the component was left with.
                              Caso{"ex_impressao_boleto_quorvela", "boleto_quorvela", 32, TLpp::Oito}}) {
            SCOPED_TRACE(c.exportacao);
            // Titles that already have a number would keep it on a reprint. Clearing them lets
            // each layout number 4321, 4322 and 4323 again, as the golden pages need.
            host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, SITUACAO = 'G'");
            Fila fila;
            fila.impressora = d->RDprint;
            preparaDados(d, {6010, 6020}, 0, 4321);
            confirmaSetup();
            // The entry is looked up by name and called as an exported function would be: it
            // receives the addresses of the form's dataset and printer pointers, not the pointers
            // themselves.
            auto f = reinterpret_cast<void (*)(void *, void *)>(ExportacaoPropria(QString::fromLatin1(c.exportacao)));
            ASSERT_NE(f, nullptr);
            f(&d->Q_Impressao_Boleto, &d->RDprint);
            // Page 0 is title 701, page 1 is 702 and page 2 is 703; the middle one has no golden
            // page.
            ASSERT_EQ(fila.paginas.size(), 3u);
            EXPECT_EQ(d->RDprint->TamanhoQteLinhas, c.linhas);
            EXPECT_EQ(d->RDprint->TamanhoQteLPP, c.lpp);
            // Title 701 (invoice list, Banco do Brasil's values) and 703 (billing address, the
            // fee of a value above the species' minimum left out).
            confereGolden(QString::fromLatin1(c.golden) + QStringLiteral("_701"), fila.paginas[0]);
            confereGolden(QString::fromLatin1(c.golden) + QStringLiteral("_703"), fila.paginas[2]);
        }
    });
}

TEST_F(BoletoNotaFaturadaTest, NumbersAreRecordedOnlyWhenThePrintIsConfirmedAndAReprintKeepsItsNumber)
{
    comFormulario([this](TF_Nota_Faturada_Detalhe_Impressao *d) {
        Fila fila;
        fila.impressora = d->RDprint;
        // Calls the layout by name and skips the form's button, so the checks on the typed numbers
        // play no part and the first number can change from print to print.
        auto imprime = [&](int primeiro) {
            preparaDados(d, {6010, 6020}, 0, primeiro);
            ChamaExportacaoBoleto(QStringLiteral("ex_imprime_boletos_nota_saida_bradesco"), &d->Q_Impressao_Boleto, &d->RDprint);
        };
        // Cancelled: nothing numbered, nothing printed.
        modal->expectClose(mrCancel);
        imprime(1000);
        EXPECT_EQ(fila.trabalhos, 0);
        EXPECT_EQ(numeros(), "701:-:G,702:-:G,703:-:G");
        // Previewed: only looked at.
        confirmaSetup(true);
        // Two dialogs come up in turn, the setup and then the preview. The preview is closed with
        // OK but without its print button, so no job is sent.
        modal->expectClose(mrOk);
        imprime(1000);
        EXPECT_EQ(numeros(), "701:-:G,702:-:G,703:-:G");
        // Title 702 printed before keeps its number; the others take the next ones.
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '555', SITUACAO = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = 702");
        confirmaSetup();
        // A kept number uses up none of the sequence: 701 takes 1000, 702 stays at 555, and 703
        // takes 1001, not 1002.
        imprime(1000);
        // The count runs from the start of the case, so 1 also shows that neither the cancelled
        // print nor the preview sent a job.
        EXPECT_EQ(fila.trabalhos, 1);
        EXPECT_EQ(numeros(), "701:1000:I,702:555:I,703:1001:I");
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        ASSERT_EQ(fila.paginas.size(), 3u);
        EXPECT_TRUE(fila.paginas[1].contains("555"));
        // Printed again from another first number: every title keeps the number it has.
        fila.paginas.clear();
        confirmaSetup();
        // The first number 2000 goes unused, because no title is left without a number.
        imprime(2000);
        EXPECT_EQ(numeros(), "701:1000:I,702:555:I,703:1001:I");
    });
}

// The numbers are recorded once the printer has the slips: a queue that refuses the job numbers
// nothing; slips printed from the preview are numbered as a direct print is.
TEST_F(BoletoNotaFaturadaTest, SlipsAreNumberedOnceThePrinterHasThem)
{
    comFormulario([this](TF_Nota_Faturada_Detalhe_Impressao *d) {
        auto imprime = [&] {
            preparaDados(d, {6010, 6020}, 0, 1000);
            ChamaExportacaoBoleto(QStringLiteral("ex_imprime_boletos_nota_saida_bradesco"), &d->Q_Impressao_Boleto, &d->RDprint);
        };
        {
            // The refusing queue lasts for this block only, and ends before Fila installs its own
            // spooler.
            FilaRecusada recusa;
            confirmaSetup();
            EXPECT_THROW(imprime(), Exception);
        }
        EXPECT_EQ(numeros(), "701:-:G,702:-:G,703:-:G");
        // The failed print must not leave a transaction open on the shared connection, where it
        // would take in whatever is written next.
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        Fila fila;
        fila.impressora = d->RDprint;
        confirmaSetup(true);
        // The preview prints and is then closed with cancel, yet the titles are numbered: what
        // counts is that the job went out, not how the preview was closed.
        modal->expect([](TForm *f) {
            qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
            return mrCancel;
        });
        imprime();
        EXPECT_EQ(fila.trabalhos, 1);
        EXPECT_EQ(numeros(), "701:1000:I,702:1001:I,703:1002:I");
    });
}

TEST_F(BoletoNotaFaturadaTest, AnEmptyDatasetOpensAndClosesAnEmptyJob)
{
    comFormulario([this](TF_Nota_Faturada_Detalhe_Impressao *d) {
        Fila fila;
        fila.impressora = d->RDprint;
        // No note has the key 999, so the dataset opens without rows. The setup dialog still
        // appears and needs its answer, and one job is still sent.
        preparaDados(d, {999}, 0, 1000);
        confirmaSetup();
        ChamaExportacaoBoleto(QStringLiteral("ex_imprime_boletos_nota_saida_banco_do_brasil"), &d->Q_Impressao_Boleto, &d->RDprint);
        EXPECT_EQ(fila.trabalhos, 1);
        EXPECT_EQ(numeros(), "701:-:G,702:-:G,703:-:G");
    });
}

TEST_F(BoletoNotaFaturadaTest, TheSlipEntriesResolveByTheirExactNames)
{
    for (const QString &nome : ExportacoesImpressaoBoleto())
        EXPECT_NE(ExportacaoPropria(nome), nullptr) << nome.toStdString();
    // Comparing addresses shows that the name leads to its own function; the loop above shows only
    // that each name leads somewhere.
    EXPECT_EQ(ExportacaoPropria("ex_imprime_boletos_nota_saida_banco_do_brasil"),
              reinterpret_cast<void *>(&ex_imprime_boletos_nota_saida_banco_do_brasil));
    // The capital B is the sole difference from the real name, so the lookup must tell upper from
    // lower case.
    EXPECT_EQ(ExportacaoPropria("ex_imprime_boletos_nota_saida_Bradesco"), nullptr);
    // The name is refused before the dataset and the printer are used, so null pointers will do
    // here. This exception is for direct callers; the form's button shows a message for the same
    // bank entry.
    EXPECT_THROW(ChamaExportacaoBoleto(QStringLiteral("main"), nullptr, nullptr), ErroCarregandoDll);
}

}  // namespace
