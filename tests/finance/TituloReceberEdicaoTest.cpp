// The receivable title editor's field entry and history: the instalments of "G&erar Parcelas"
// (numbering, due dates, a duplicate or a failure writing nothing), the header fields' exits
// (unknown and inactive parties, commitments, the collection species' bank with the value's
// interest and fine, the bank's account proposal, an account number at two agencies) and the
// history tabs (a settlement without receipts, receipts awaiting approval, the batch's
// counterpart, a conversion's commission, the totals by currency).
#include "TituloReceberEditorFixture.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "framework/U_PesquisaGlobal.h"

#include <memory>

namespace {

class EdicaoReceber : public DetalheReceber {
protected:
    // One text per row of a query, its columns joined by "|" (numbers without trailing zeros).
    QStringList linhas(const QString &sql)
    {
        QStringList out;
        for (const auto &row : host(sql).result.rows) {
            QStringList campos;
            for (const QVariant &v : row) {
                bool numeroOk = false;
                const double d = v.toString().toDouble(&numeroOk);
                campos << (v.isNull() ? QStringLiteral("-") : numeroOk ? QString::number(d, 'g', 15) : v.toString());
            }
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList parcelas(int origem)
    {
        return linhas(QStringLiteral("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY'), "
                                     "VALOR, CODIGO_CLIENTE, CODIGO_EMPENHO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER <> %1 "
                                     "ORDER BY SEQUENCIAL_TITULO_RECEBER")
                           .arg(origem));
    }
    // The dialog as "G&erar Parcelas" prepares it, over the list opened on the source title.
    std::unique_ptr<TF_GerarParcelasContasReceber> dialogo(int chave, const QString &vencimento, int quantas, bool fixo, int dias = 30)
    {
        lista()->AbreUmTitulo(0, chave);
        std::unique_ptr<TF_GerarParcelasContasReceber> d(CreateForm<TF_GerarParcelasContasReceber>());
        d->Label3->SetCaption(vencimento);
        d->Edit1->SetText(QString::number(quantas));
        d->AdrockRadioGroup1->SetItemIndex(fixo ? 0 : 1);
        d->AdrockRadioGroup1Click();
        d->Edit2->SetText(QString::number(dias));
        return d;
    }
    static QDateTime dia(int d, int m, int a) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
};

// 1234-1 into three instalments every 30 days from 10/01/2025: copies of the title with the next
// numbers and the due dates of the example (09/02, 11/03, 10/04), each with the title's value.
TEST_F(EdicaoReceber, InstalmentsTakeTheNextNumbersEveryThirtyDays)
{
    titulo(50, {{"NUMERO_TITULO", "1234-1"}, {"VALOR", 250}, {"DATA_VENCIMENTO", dia(10, 1, 2025)}, {"DATA_VENCIMENTO_ORIGINAL", dia(10, 1, 2025)}});
    auto d = dialogo(50, QStringLiteral("10/01/2025"), 3, false);
    dialogs->expect(IDYES);
    d->B_OKClick();
    EXPECT_EQ(dialogs->shown.front().text, "Confirma a criação das parcelas?");
    EXPECT_EQ(dialogs->lastText(), "Parcelas geradas com sucesso !");
    EXPECT_EQ(parcelas(50), (QStringList{"1234-2|09/02/2025|09/02/2025|250|20|500", "1234-3|11/03/2025|11/03/2025|250|20|500",
                                        "1234-4|10/04/2025|10/04/2025|250|20|500"}));
    EXPECT_EQ(d->v_numero_titulo, "1234-4");
    EXPECT_EQ(armazenado(int(d->v_new_sequencial), "NUMERO_TITULO").toString(), "1234-4");
    // Created by the session's user, so a user who sees only his own titles lists them.
    EXPECT_EQ(armazenado(int(d->v_new_sequencial), "USUARIO_CRIACAO").toString().trimmed(), UsuarioBanco().trimmed());
}

// Instalments of a manual title awaiting approval are manual and pending ("Pendente"), each to be
// sent for approval itself; those of a title outside the approval stay outside it.
TEST_F(EdicaoReceber, InstalmentsOfATitleUnderApprovalArePending)
{
    titulo(50, {{"NUMERO_TITULO", "77-1"}, {"ORIGEM", "D"}, {"MANUAL", 1}, {"SITUACAO_APROVACAO", "N"}, {"DATA_VENCIMENTO", dia(10, 1, 2025)}});
    titulo(51, {{"NUMERO_TITULO", "88-1"}, {"ORIGEM", "F"}, {"MANUAL", 0}, {"DATA_VENCIMENTO", dia(10, 1, 2025)}});
    for (int chave : {50, 51}) {
        auto d = dialogo(chave, QStringLiteral("10/01/2025"), 2, false);
        dialogs->expect(IDYES);
        d->B_OKClick();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_TITULO, MANUAL, NVL(SITUACAO_APROVACAO, '-') FROM NOVRA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER NOT IN (50, 51) ORDER BY NUMERO_TITULO")),
              (QStringList{"77-2|1|P", "77-3|1|P", "88-2|0|-", "88-3|0|-"}));
    // The list tells them "Pendente", not "Aprovado".
    auto *l = lista();
    l->AbreUmTitulo(0, int(hostScalar("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '77-2'").toDouble()));
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO"))->AsString(), QStringLiteral("Pendente"));
}

// The number's parts, for the shapes title numbers take, and "Fixo": every instalment on the title's due date.
TEST_F(EdicaoReceber, TheNumberIsSplitAsTheExamplesShowAndFixoKeepsTheDueDate)
{
    const struct {
        const char *numero;
        int quantas;
        QStringList esperado;
    } casos[] = {
        {"1234-1/3", 1, {"1234-2/3|15/05/2025"}},
        {"1234", 1, {"-1235|15/05/2025"}},
        {"NF-A", 1, {"NF-1|15/05/2025"}},
        {"F-1", 4, {"F-2|15/05/2025", "F-3|15/05/2025", "F-4|15/05/2025", "F-5|15/05/2025"}},
    };
    int chave = 60;
    for (const auto &c : casos) {
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER");
        titulo(chave, {{"NUMERO_TITULO", c.numero}, {"DATA_VENCIMENTO", dia(15, 5, 2025)}, {"DATA_VENCIMENTO_ORIGINAL", dia(15, 5, 2025)}});
        auto d = dialogo(chave, QStringLiteral("15/05/2025"), c.quantas, true);
        dialogs->expect(IDYES);
        d->B_OKClick();
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_RECEBER "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER <> %1 ORDER BY SEQUENCIAL_TITULO_RECEBER")
                             .arg(chave)),
                  c.esperado)
            << c.numero;
        ++chave;
    }
}

// A second run on the same title stops at its first number already used, before writing any.
TEST_F(EdicaoReceber, RunningTwiceIsRefusedBeforeWritingAnything)
{
    titulo(50, {{"NUMERO_TITULO", "1234-1"}, {"DATA_VENCIMENTO", dia(10, 1, 2025)}});
    auto d = dialogo(50, QStringLiteral("10/01/2025"), 2, false);
    dialogs->expect(IDYES);
    d->B_OKClick();
    ASSERT_EQ(parcelas(50).size(), 2);
    const QStringList antes = linhas(QStringLiteral("SELECT * FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    // Three this time: the third number is new, the first two are not.
    d->Edit1->SetText(QStringLiteral("3"));
    dialogs->expect(IDYES);
    EXPECT_THROW(d->B_OKClick(), EAbort);
    EXPECT_EQ(dialogs->lastText(),
              "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, espécie e empresa!");
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER")), antes);
}

// A failure at the third insert (its key already taken) leaves none of the series.
TEST_F(EdicaoReceber, AFailureAtTheThirdInsertLeavesNoInstalment)
{
    titulo(50, {{"NUMERO_TITULO", "1234-1"}, {"DATA_VENCIMENTO", dia(10, 1, 2025)}});
    // The key the module's session will draw for the third instalment is taken beforehand.
    const double a = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_RECEBER"));
    const double b = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_RECEBER"));
    titulo(int(b + 3 * (b - a)), {{"NUMERO_TITULO", "OCUPADO"}});
    const QString dump = QStringLiteral("SELECT * FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER");
    const QStringList antes = linhas(dump);
    auto d = dialogo(50, QStringLiteral("10/01/2025"), 3, false);
    dialogs->expect(IDYES);
    EXPECT_ANY_THROW(d->B_OKClick());
    EXPECT_EQ(d->v_new_sequencial, 0);
    EXPECT_EQ(linhas(dump), antes);
    EXPECT_NE(dialogs->lastText(), "Parcelas geradas com sucesso !");
}

// "G&erar Parcelas" with an empty value opens nothing; with a value the title is saved, two
// instalments made and the list reopened on the last one, in edit.
TEST_F(EdicaoReceber, GerarParcelasNeedsAValueThenSavesAndReopensOnTheLastInstalment)
{
    novo([&](Editor *e) {
        EXPECT_TRUE(e->b_parcela->isEnabled());
        DispatchEvent([e] { e->b_parcelaClick(); });
        EXPECT_EQ(dialogs->lastText(), "Valor deve ser digitado !");
    });
    EXPECT_EQ(modal->shown, QStringList{"TF_Titulo_Receber_Novo_Detalhe"});

    const QDate vence = diaUtil(20);
    double ultima = 0;
    novo([&](Editor *e) {
        preenche(e->MainTable, vence);
        e->MainTable->FieldByName("NUMERO_TITULO")->SetAsString("P-1");
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_GerarParcelasContasReceber *>(f);
            EXPECT_EQ(d->Label3->Caption(), vence.toString("dd/MM/yyyy"));
            EXPECT_EQ(d->Label7->Caption(), "120,00");
            EXPECT_EQ(d->Edit1->Text(), "1");
            EXPECT_EQ(d->AdrockRadioGroup1->ItemIndex(), 1);
            d->Edit1->SetText("2");
            dialogs->expect(IDYES);
            d->B_OKClick();
            ultima = d->v_new_sequencial;
            return mrCancel;
        });
        e->b_parcelaClick();
        EXPECT_EQ(e->gerou_parcela, 1);
        TQuery *q = lista()->Q_Titulo_Receber;
        EXPECT_EQ(q->FieldByName("CHAVE")->AsFloat(), ultima);
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO")->AsString(), "P-3");
        EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    });
    EXPECT_EQ(linhas("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"),
              (QStringList{"P-1|" + vence.toString("dd/MM/yyyy"), "P-2|" + vence.addDays(30).toString("dd/MM/yyyy"),
                           "P-3|" + vence.addDays(60).toString("dd/MM/yyyy")}));
}

// A client code naming no client says nothing and leaves name and CNPJ empty; an inactive one is refused.
TEST_F(EdicaoReceber, AnUnknownClientIsSilentAndAnInactiveOneRefused)
{
    titulo(1);
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (801, 'Inativos', 0)");
    host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (22, 'FECHADA LTDA', 801, '11222333000181')");
    altera(1, [&](Editor *e) {
        const size_t caixas = dialogs->shown.size();
        e->MainTable->FieldByName("CODIGO_CLIENTE")->SetAsFloat(999);
        e->DBEdit2Exit();
        EXPECT_EQ(dialogs->shown.size(), caixas);
        EXPECT_TRUE(e->MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE")->IsNull());
        EXPECT_EQ(e->Label32->Caption(), "");
        e->MainTable->FieldByName("CODIGO_CLIENTE")->SetAsFloat(22);
        EXPECT_THROW(e->DBEdit2Exit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    });
}

// A commitment code naming nothing reads as inactive, in either chart.
TEST_F(EdicaoReceber, AnUnknownCommitmentIsInactiveInEitherChart)
{
    titulo(1);
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (1, '500', 'Receita de vendas', 1)");
    const std::pair<int, const char *> casos[] = {{0, "Empenho Desativado!!"}, {1, "Conta Contábil Desativada!!"}};
    for (const auto &[plano, texto] : casos) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = %1").arg(plano));
        altera(1, [&, texto = texto](Editor *e) {
            e->MainTable->FieldByName("CODIGO_EMPENHO")->SetAsFloat(999);
            EXPECT_THROW(e->DBEdit3Exit(), EAbort);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(texto));
        });
    }
}

// A "CO" species under "Diversos" fills and locks the bank; the value's exit then computes the
// daily interest and the fine from the species' 2 and 2 by the two configured methods.
TEST_F(EdicaoReceber, ACollectionSpeciesLocksTheBankAndTheValueComputesInterestAndFine)
{
    host("INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
    host("UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 341, PERCENTUAL_MORA_DIARIA = 2, MULTA = 2 WHERE ID_ESPECIE_COBRANCA = 7");
    const struct {
        const char *metodo;
        double mora, multa;
    } casos[] = {
        // "METODO_C": the interest as it stands, the fine 2% of 1000; otherwise the reverse.
        {"METODO_C", 2, 1000 * 2 / 100.0},
        {"METODO_A", 1000 * 2 / 100.0, 2},
    };
    for (const auto &c : casos) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MORA = '%1', CALCULO_MULTA = '%1'").arg(QLatin1String(c.metodo)));
        novo([&](Editor *e) {
            TDataSet *t = e->MainTable;
            ASSERT_EQ(e->AdrockDBRadioGroup1->ItemIndex(), 0);
            t->FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(7);
            e->DBEdit8Exit();
            EXPECT_EQ(t->FieldByName("CODIGO_BANCO")->AsInteger(), 341);
            EXPECT_EQ(t->FieldByName("NOME_BANCO")->AsString(), "Itaú");
            EXPECT_FALSE(e->DBEdit27->isEnabled());
            EXPECT_FALSE(e->b_banco->isEnabled());
            t->FieldByName("VALOR")->SetAsFloat(1000);
            e->DBEdit4Exit();
            EXPECT_DOUBLE_EQ(t->FieldByName("MORA_DIARIA")->AsFloat(), c.mora) << c.metodo;
            EXPECT_DOUBLE_EQ(t->FieldByName("MULTA")->AsFloat(), c.multa) << c.metodo;
            EXPECT_FALSE(e->DBEdit6->isEnabled());
            EXPECT_FALSE(e->DBEdit5->isEnabled());
        });
    }
}

// A new billing title takes billing's exchange rate, as the list shows it; any other its index's
// value on the emission day (the national index: 1).
TEST_F(EdicaoReceber, TheValueOfABillingTitleTakesTheBillingExchangeRate)
{
    const std::tuple<const char *, QVariant, double> casos[] = {{"F", 5.25, 5.25}, {"F", QVariant(), 1}, {"D", 5.25, 1}};
    for (const auto &[origem, cambio, esperado] : casos) {
        novo([&, origem = origem, cambio = cambio, esperado = esperado](Editor *e) {
            TDataSet *t = e->MainTable;
            t->FieldByName("ORIGEM")->SetAsString(origem);
            t->FieldByName("VALOR_CAMBIO_FATURAMENTO")->SetValue(cambio);
            t->FieldByName("VALOR")->SetAsFloat(100);
            e->DBEdit4Exit();
            EXPECT_DOUBLE_EQ(t->FieldByName("VALOR_CAMBIO")->AsFloat(), esperado) << origem << cambio.toString().toStdString();
            EXPECT_DOUBLE_EQ(t->FieldByName("VALOR_CONVERTIDO")->AsFloat(), 100);
        });
    }
}

// The bank's account is proposed only when the bank changed on the way through the edit.
TEST_F(EdicaoReceber, LeavingTheBankUnchangedProposesNoAccount)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTA_CORRENTE_TITULO_RECEBER = 1");
    host("INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 341, '0001')");
    host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA) "
         "VALUES (60, '12345', 'Itaú movimento', 1, 1)");
    host("INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (341, 'Itaú', 60)");
    titulo(1, {{"CODIGO_BANCO", 341}});
    titulo(2);
    altera(1, [](Editor *e) {
        e->DBEdit27Enter();
        e->DBEdit27Exit();
        EXPECT_TRUE(e->MainTable->FieldByName("NUMERO_CONTA")->IsNull());
    });
    altera(2, [](Editor *e) {
        e->DBEdit27Enter();
        e->MainTable->FieldByName("CODIGO_BANCO")->SetAsFloat(341);
        e->DBEdit27Exit();
        EXPECT_EQ(e->MainTable->FieldByName("NUMERO_CONTA")->AsString(), "12345");
        EXPECT_EQ(e->MainTable->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 60);
        EXPECT_EQ(e->MainTable->FieldByName("NOME_CONTA_CORRENTE")->AsString(), "Itaú movimento");
    });
}

// An account number at two agencies of the bank opens the account search; cancelling it empties
// the number. A number found once is taken at once.
TEST_F(EdicaoReceber, AnAccountAtTwoAgenciesOpensTheSearchAndCancelEmptiesIt)
{
    host("INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
    for (const char *sql : {"INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 341, '0001', 'Centro')",
                            "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (2, 341, '0002', 'Norte')",
                            "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA) VALUES (61, '777', 'Centro', 1)",
                            "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA) VALUES (62, '777', 'Norte', 2)",
                            "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA) VALUES (63, '555', 'Única', 2)"})
        host(sql);
    titulo(1, {{"CODIGO_BANCO", 341}});
    altera(1, [&](Editor *e) {
        TDataSet *t = e->MainTable;
        t->FieldByName("NUMERO_CONTA")->SetAsString("777");
        e->PesquisarConta = true;
        int linhasPesquisa = -1;
        modal->expect([&](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(f);
            if (p)
                linhasPesquisa = p->Query->RecordCount();
            return mrCancel;
        });
        e->DBEdit17Exit();
        // Every account of the title's bank, to choose from.
        EXPECT_EQ(linhasPesquisa, 3);
        EXPECT_TRUE(dialogs->lastText().startsWith("Existem várias contas correntes com o número informado.."));
        EXPECT_TRUE(t->FieldByName("NUMERO_CONTA")->IsNull());
        EXPECT_TRUE(t->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->IsNull());
        t->FieldByName("NUMERO_CONTA")->SetAsString("555");
        e->PesquisarConta = true;
        e->DBEdit17Exit();
        EXPECT_EQ(t->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 63);
        EXPECT_EQ(t->FieldByName("NOME_CONTA_CORRENTE")->AsString(), "Única");
    });
}

// A title settled without receipt rows shows its own settlement as "BAI"; pending workflow
// receipts show as waiting beside the approved ones.
TEST_F(EdicaoReceber, TheHistoryShowsASettlementWithoutReceiptsAndPendingReceipts)
{
    host("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (2, 'Dinheiro', 'D')");
    titulo(4, {{"DATA_BAIXA", dia(3, 2, 2026)}, {"VALOR", 300}, {"VALOR_RECEBIDO", 300.5}, {"CODIGO_TIPO_BAIXA", 2}});
    titulo(5, {{"VALOR", 1000}});
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "VALUES (5, 2, 100, 100, TO_DATE('01/02/2026', 'DD/MM/YYYY'))");
    for (const char *sql : {"INSERT INTO NOVRA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, SITUACAO, CODIGO_TIPO_BAIXA, "
                            "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 5, 'P', 2, 200, 200, TO_DATE('02/02/2026', 'DD/MM/YYYY'))",
                            "INSERT INTO NOVRA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, SITUACAO, CODIGO_TIPO_BAIXA, "
                            "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (2, 5, 'A', 2, 50, 50, TO_DATE('03/02/2026', 'DD/MM/YYYY'))"})
        host(sql);
    auto historico = [](Editor *e) {
        QStringList out;
        TQuery *b = e->Q_Baixa;
        for (b->First(); !b->Eof(); b->Next())
            out << QStringList{b->FieldByName("ESPECIE")->AsString(), b->FieldByName("DESCRICAO_BAIXA")->AsString(), b->FieldByName("DOCUMENTO")->AsString(),
                               QString::number(b->FieldByName("VALOR")->AsFloat()), QString::number(b->FieldByName("VALOR_LIQUIDO")->AsFloat()),
                               b->FieldByName("SITUACAO")->AsString(), b->FieldByName("CIFRA")->AsString()}
                       .join('|');
        return out;
    };
    altera(4, [&](Editor *e) { EXPECT_EQ(historico(e), QStringList{"BAI|Dinheiro|T4|300|300.5|Aprovação|R$"}); });
    altera(5, [&](Editor *e) {
        EXPECT_EQ(historico(e), (QStringList{"FAT|Dinheiro|T5|100|100|Aprovação|R$", "FAT|Dinheiro|T5|200|200|Aguardando Aprovação|R$"}));
    });
}

// A receipt taken back shows in the cancellation history with the day it had settled and its amount.
TEST_F(EdicaoReceber, AReceiptTakenBackShowsInTheCancellationHistory)
{
    titulo(5, {{"VALOR", 1000}});
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "VALUES (5, 100, 95, TO_DATE('01/02/2026', 'DD/MM/YYYY'))");
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "VALUES (5, 200, 200, TO_DATE('02/02/2026', 'DD/MM/YYYY'))");
    host("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE VALOR_BRUTO = 100");
    altera(5, [](Editor *e) {
        TQuery *c = e->Q_HistCancelamentoBaixa;
        ASSERT_EQ(c->RecordCount(), 1);
        EXPECT_EQ(c->FieldByName("DATA_BAIXA")->AsDateTime().date(), QDate(2026, 2, 1));
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR")->AsFloat(), 95);
        EXPECT_FALSE(c->FieldByName("DATA_CANCELAMENTO")->IsNull());
        EXPECT_EQ(e->Q_Baixa->RecordCount(), 1);
    });
}

// The batch's counterpart: the bank without an associated company, the factoring with neither,
// nothing marked when an associated company took the batch.
TEST_F(EdicaoReceber, TheBatchMarksBankOrFactoringButNeitherForAnAssociatedCompany)
{
    host("INSERT INTO NOVRA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO) VALUES ('109', 'Descontada')");
    host("INSERT INTO NOVRA_FIN.FACTORING (CODIGO_FACTORING, RAZAO_SOCIAL) VALUES (5, 'Fomento Sul')");
    const struct {
        int bordero;
        const char *banco, *factoring, *coligada;
        bool marcaBanco, marcaFactoring;
    } casos[] = {
        {9, "341", "NULL", "NULL", true, false},
        {10, "NULL", "5", "NULL", false, true},
        {11, "341", "NULL", "2", false, false},
        {12, "NULL", "5", "2", false, false},
    };
    for (const auto &c : casos) {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, VALOR, CODIGO_BANCO, CODIGO_FACTORING, CODIGO_EMPRESA_COLIGADA) "
                            "VALUES (%1, 1, 500, %2, %3, %4)")
                 .arg(c.bordero)
                 .arg(QLatin1String(c.banco), QLatin1String(c.factoring), QLatin1String(c.coligada)));
        titulo(c.bordero, {{"SEQUENCIAL_BORDERO", c.bordero}});
        host(QStringLiteral("INSERT INTO NOVRA_FIN.CARTEIRA_ATUAL (SEQUENCIAL_TITULO_RECEBER, CODIGO_CARTEIRA) VALUES (%1, '109')").arg(c.bordero));
        altera(c.bordero, [&](Editor *e) {
            ASSERT_TRUE(e->TabSheet4->TabVisible()) << c.bordero;
            EXPECT_EQ(e->rbBanco->Checked(), c.marcaBanco) << c.bordero;
            EXPECT_EQ(e->rbFactoring->Checked(), c.marcaFactoring) << c.bordero;
            EXPECT_EQ(e->Q_Bordero->FieldByName("DESCRICAO_CARTEIRA")->AsString(), "Descontada");
            EXPECT_EQ(e->Q_Bordero->FieldByName("QUANTIDADE_TITULOS")->AsInteger(), 1);
        });
    }
}

// A title converted into two under a kind that moves the commission names both in the
// commission panel; the conversion tab lists its origins and the last conversion's destinations.
TEST_F(EdicaoReceber, AConversionIntoTwoTitlesListsBothInTheCommissionPanel)
{
    host("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, GERAR_ESTORNO_COMISSAO) VALUES (30, 'Conversão', 'V', 2)");
    host("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, GERAR_ESTORNO_COMISSAO) VALUES (31, 'Conversão sem comissão', 'V', 0)");
    titulo(70, {{"CODIGO_TIPO_BAIXA", 30}, {"VALOR", 300}});
    titulo(73, {{"CODIGO_TIPO_BAIXA", 31}});
    titulo(71, {{"NUMERO_TITULO", "C-1"}, {"VALOR", 100}});
    titulo(72, {{"NUMERO_TITULO", "C-2"}, {"VALOR", 200}});
    titulo(74, {{"NUMERO_TITULO", "C-3"}});
    for (const char *sql : {"INSERT INTO NOVRA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, CODIGO_CLIENTE) VALUES (1, 20)",
                            "INSERT INTO NOVRA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, CODIGO_CLIENTE) VALUES (2, 20)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM) VALUES (1, 1, 70)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (2, 1, 71)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (3, 1, 72)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM) VALUES (4, 2, 73)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (5, 2, 74)"})
        host(sql);
    auto chaves = [](TQuery *q) {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("CHAVE")->AsString();
        return out;
    };
    // The origin items' receipts are the database's (its conversion triggers); the kinds the
    // titles were settled under are this case's.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_TIPO_BAIXA = 30 WHERE SEQUENCIAL_TITULO_RECEBER = 70");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_TIPO_BAIXA = 31 WHERE SEQUENCIAL_TITULO_RECEBER = 73");
    altera(70, [&](Editor *e) {
        e->PageControl1->SetActivePage(e->TabSheet8);
        e->PageControl1Change();
        EXPECT_EQ(e->Lbl_TituloConversao->Caption(), "C-1, chave 71\nC-2, chave 72");
        EXPECT_GT(e->Pnl_ComissaoConversao->maximumHeight(), 0);
        e->PageControl1->SetActivePage(e->TabConversao);
        e->PageControl1Change();
        EXPECT_EQ(e->Pnl_ComissaoConversao->maximumHeight(), 0);
        EXPECT_EQ(chaves(e->Q_Origem), QStringList{"70"});
        EXPECT_EQ(chaves(e->Q_Destino), (QStringList{"71", "72"}));
        EXPECT_EQ(e->lbTotalOrigem->Caption(), FormatFloat(",0.00", 300));
        EXPECT_EQ(e->lbTotalDestino->Caption(), FormatFloat(",0.00", 100 + 200));
    });
    altera(73, [&](Editor *e) {
        e->PageControl1->SetActivePage(e->TabSheet8);
        e->PageControl1Change();
        EXPECT_EQ(e->Lbl_TituloConversao->Caption(), "");
        EXPECT_EQ(e->Pnl_ComissaoConversao->maximumHeight(), 0);
    });
    // From a destination the conversion it came from is listed.
    altera(72, [&](Editor *e) {
        e->PageControl1->SetActivePage(e->TabConversao);
        e->PageControl1Change();
        EXPECT_EQ(chaves(e->Q_Origem), QStringList{"70"});
        EXPECT_EQ(chaves(e->Q_Destino), (QStringList{"71", "72"}));
    });
}

// The commission grid: each entry with its agent's commission type and, for a commission a return
// of its order took back, the instruction that return gave the title; a credited entry has none.
TEST_F(EdicaoReceber, TheCommissionGridNamesTheAgentsTypeAndTheReturnsInstruction)
{
    titulo(80, {{"VALOR", 500}});
    for (const char *sql :
         {"INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (7, 'Marchand', 'R')",
          "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) VALUES (41, 4107, 'Agente Norte', 7)",
          "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (63, 'Abatimento por devolução')",
          "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (64, 'Prorrogação')",
          "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (901, 8801)",
          // The return's instruction, and one given without a return.
          "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
          "ID_BOLETIM_OCORRENCIA_DEV) VALUES (902, 80, 63, 901)",
          "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) "
          "VALUES (903, 80, 64)",
          "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, "
          "SEQUENCIAL_TITULO_RECEBER, TIPO_LIBERACAO, VALOR) VALUES (611, 41, 8801, 80, 'C', 25)",
          "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, "
          "SEQUENCIAL_TITULO_RECEBER, TIPO_LIBERACAO, VALOR) VALUES (612, 41, 8801, 80, 'D', 5)"})
        host(sql);
    altera(80, [&](Editor *e) {
        e->PageControl1->SetActivePage(e->TabSheet8);
        e->PageControl1Change();
        QStringList titulos;
        for (const TColumn &c : e->grdComissao->Columns)
            titulos << c.Title;
        EXPECT_EQ(titulos, (QStringList{"Conta Corrente Agente", "Empresa", "Criação", "Liberação", "Status", "Agente", "Razão Social",
                                        "Cód. Especie Comissão", "Descrição Espec. Comissão", "Documento", "Valor Base", "Aliquota", "Comissão",
                                        "Tipo Comissão", "Descrição Tipo Comissão", "Operação", "Pedido", "Cód. Instrução",
                                        "Descrição Instrução", "Titulo Pagar", "Emissão Titulo Pagar", "Vencimento Titulo Pagar"}));
        QStringList linhas;
        for (int r = 0; r < e->grdComissao->RowCount(); ++r) {
            QStringList celulas;
            for (const char *c : {"Conta Corrente Agente", "Tipo Comissão", "Descrição Tipo Comissão", "Cód. Instrução", "Descrição Instrução"})
                celulas << e->grdComissao->CellText(r, int(titulos.indexOf(QString::fromUtf8(c))));
            linhas << celulas.join('|');
        }
        EXPECT_EQ(linhas, (QStringList{"611|7|Marchand||", QStringLiteral("612|7|Marchand|63|Abatimento por devolução")}));
    });
}

// Received 400 in reais, 100 in the configured dollar and 50 in euros (not configured): the
// national line, the first foreign line (the dollar) and the second (the euros, received second).
TEST_F(EdicaoReceber, TheReceiptTotalsAreKeptByCurrency)
{
    host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
    host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
    titulo(80, {{"VALOR", 1000}});
    const std::tuple<int, int, double, const char *> recebimentos[] = {{1, 1, 400, "NULL"}, {2, 2, 100, "2"}, {3, 3, 50, "3"}};
    for (const auto &[mov, id, valor, moeda] : recebimentos)
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO, "
                            "VALOR_BRUTO, VALOR_LIQUIDO, DATA, MOEDA_RECEBIMENTO) VALUES (%1, 80, %2, %3, %3, TO_DATE('01/02/2026', 'DD/MM/YYYY'), %4)")
                 .arg(mov)
                 .arg(id)
                 .arg(valor)
                 .arg(QLatin1String(moeda)));
    for (int conta : {0, 1}) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET MOEDA_ESTRANGEIRA1 = 2, CONTA_MOEDA_INTERNACIONAL = %1").arg(conta));
        altera(80, [&](Editor *e) {
            ASSERT_FALSE(e->Q_Resumo->IsEmpty());
            EXPECT_EQ(e->Q_ConfigNovra->FieldByName("MOEDA_INTERNACIONAL1")->AsInteger(), 2) << conta;
            EXPECT_EQ(e->Q_ConfigNovra->FieldByName("MOEDA_INTERNACIONAL2")->AsInteger(), 3) << conta;
            EXPECT_DOUBLE_EQ(e->Q_Resumo->FieldByName("VALOR_LIQUIDO_N")->AsFloat(), 400) << conta;
            EXPECT_DOUBLE_EQ(e->Q_Resumo->FieldByName("VALOR_LIQUIDO_E1")->AsFloat(), 100) << conta;
            EXPECT_DOUBLE_EQ(e->Q_Resumo->FieldByName("VALOR_LIQUIDO_E2")->AsFloat(), 50) << conta;
            EXPECT_DOUBLE_EQ(e->Q_Resumo->FieldByName("VALOR_LIQUIDO_DOLAR")->AsFloat(), 400) << conta;
            EXPECT_EQ(e->LbEstrangeira1->Caption(), "Liquidado (US$) ") << conta;
            EXPECT_EQ(e->LbEstrangeira2->Caption(), "Liquidado (EUR) ") << conta;
        });
    }
}

}  // namespace
