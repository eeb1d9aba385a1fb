// The freight payment of a load list: its record and closing checks, its components and
// instalments, and the one transaction that stores them.
#include "RomaneioFixture.h"
#include "billing/U_Romaneio_PagamentoFrete.h"

namespace {

// Builds one payment that passes the checks, then breaks or saves it to pin down each refusal text
// and each stored row. A payment passes its own field checks, then the closing check that compares
// components and instalments with the contract, and only then does Grava write it. Checks answer
// with a text, where an empty one means accepted, while a database failure comes out as an
// exception. The tests further down drive the same rules through the detail form and its dialogs,
// where every expected dialog or answer has to be queued before the click that raises it.
class PagamentoFrete : public RomaneioFixture {
protected:
    // A sight payment of 100 through an institution with a PIX key, in two components.
    TPagamentoFrete valido()
    {
        TPagamentoFrete p;
        p.romaneio = 1;
        p.responsavel = 50;
        p.tipo = 0;
        p.valorTotal = 100;
        p.cnpj = QStringLiteral("07.526.557/0001-00");
        p.pix = QStringLiteral("pagamentos@transportesnorte.com.br");
        // The contract is the figure that the other amounts are measured against: 80 + 20 below
        // equals 100, so an untouched copy also passes the closing check. The tests rely on the 20
        // being the second component, which they change by index or pop off the end.
        p.contrato = 100;
        p.componentes = {{QStringLiteral("04"), 80.0, QString()}, {QStringLiteral("01"), 20.0, QString()}};
        return p;
    }
    // Counts all rows of the table whatever payment they belong to, so the expected numbers hold
    // only while a test stores a single payment. The table name is pasted into the text because
    // SQL cannot bind an identifier.
    int conta(const char *tabela) { return banco(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.%1").arg(QLatin1String(tabela))).toInt(); }
};

TEST_F(PagamentoFrete, RecordChecksInTheirOrder)
{
    // One way to spoil the valid payment and the exact text it must give. An empty mensagem marks
    // a case that has to be accepted; it matches because a null QString and an empty one compare
    // equal.
    struct Caso {
        const char *nome;
        std::function<void(TPagamentoFrete &)> muda;
        const char *mensagem;
    };
    // Each case departs from the valid payment just enough to reach its own check. In the fourth
    // the PIX key stays, yet the CNPJ is still asked for: a key alone does not name the account.
    // The invalid CNPJ differs only in its last check digit, so neither length nor format can be
    // what refuses it.
    const std::vector<Caso> casos = {
        {"no responsible", [](TPagamentoFrete &p) { p.responsavel = QVariant(); }, "É necessário informar o Responsável Pagamento. Por favor, verifique!"},
        {"no type", [](TPagamentoFrete &p) { p.tipo = QVariant(); }, "É necessário informar o Tipo do Pagamento. Por favor, verifique!"},
        {"no total", [](TPagamentoFrete &p) { p.valorTotal = QVariant(); }, "É necessário informar o Valor Total do Frete. Por favor, verifique!"},
        {"nothing of the account", [](TPagamentoFrete &p) { p.cnpj.clear(); }, "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
        {"bank, agency and institution",
         [](TPagamentoFrete &p) {
             // The institution from valido() is still there, so the payment now names two
             // destinations, which exclude each other.
             p.banco = 1;
             p.agencia = QStringLiteral("1234");
         },
         "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem informados. "},
        {"agency without bank",
         [](TPagamentoFrete &p) {
             // With the institution gone, the agency is the only part of an account left, so the
             // refusal must be about the missing bank. The next case is its mirror.
             p.cnpj.clear();
             p.pix.clear();
             p.agencia = QStringLiteral("1234");
         },
         "É obrigatório informar o Código do Banco. Por favor, verifique!"},
        {"bank without agency",
         [](TPagamentoFrete &p) {
             p.cnpj.clear();
             p.pix.clear();
             p.banco = 1;
         },
         "É obrigatório informar a Agência. Por favor, verifique!"},
        {"institution without PIX", [](TPagamentoFrete &p) { p.pix.clear(); },
         "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."},
        {"invalid CNPJ", [](TPagamentoFrete &p) { p.cnpj = QStringLiteral("07.526.557/0001-01"); }, "CNPJ Inválido. Por favor, verifique!"},
        {"no contract", [](TPagamentoFrete &p) { p.contrato = QVariant(); }, "É necessário informar o Valor Contrato. Por favor, verifique!"},
        {"zero contract", [](TPagamentoFrete &p) { p.contrato = 0.0; }, "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!"},
        {"bank and agency, no PIX nor institution",
         [](TPagamentoFrete &p) {
             // A full bank account stands by itself. The PIX key is required only along with an
             // institution, so nothing is refused here.
             p.cnpj.clear();
             p.pix.clear();
             p.banco = 1;
             p.agencia = QStringLiteral("1234");
         },
         ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh payment for each case keeps one change from leaking into the next and hiding
        // which check answered.
        TPagamentoFrete p = valido();
        c.muda(p);
        EXPECT_EQ(p.VerificaRegistro(), QString::fromUtf8(c.mensagem));
    }
    // Type 99 needs a description of its own, and two blanks count as none.
    EXPECT_EQ(TPagamentoFrete::VerificaComponente({QStringLiteral("99"), 5.0, QStringLiteral("  ")}),
              QStringLiteral("É necessário informar a Descrição. Por favor, verifique!"));
    EXPECT_EQ(TPagamentoFrete::VerificaComponente({QStringLiteral("99"), 5.0, QStringLiteral("Escolta")}), QString());
    // Type 04 passes without a description, so only the value, which is not set at all, can cause
    // this refusal.
    EXPECT_EQ(TPagamentoFrete::VerificaComponente({QStringLiteral("04"), QVariant(), QString()}),
              QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!"));
}

TEST_F(PagamentoFrete, ComponentsAndInstalmentsMustMatchTheContract)
{
    TPagamentoFrete p = valido();
    EXPECT_EQ(p.VerificaFechamento(), QString());
    p.componentes[1].valor = 20.005;  // less than a cent apart
    EXPECT_EQ(p.VerificaFechamento(), QString());
    // 80 + 20.02 = 100.02 is two cents away from 100 and is refused, where 100.005 passed. The
    // comparison forgives rounding noise but not a real difference.
    p.componentes[1].valor = 20.02;
    EXPECT_EQ(p.VerificaFechamento(), QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!"));
    // The components must add up again first; otherwise their refusal would come before the rule
    // for payments on term.
    p.componentes[1].valor = 20.0;
    p.tipo = 1;
    EXPECT_EQ(p.VerificaFechamento(), QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!"));
    // 30 in advance plus 35 + 30 in instalments makes 95, five short of the contract. Raising the
    // second instalment to 35 below brings it to exactly 100.
    p.adiantamento = 30;
    const QDate d(2026, 12, 20);
    p.parcelas = {{d, 35.0}, {d.addDays(30), 30.0}};
    EXPECT_EQ(p.VerificaFechamento(),
              QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!"));
    p.parcelas[1].valor = 35.0;
    EXPECT_EQ(p.VerificaFechamento(), QString());

    // instalments: the same day as another passes, before a later one is refused
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({d, 10.0}, {{d, 10.0}}), QString());
    // The second argument holds the instalments already entered. The new one falls on 20 December
    // and the existing one on the 21st, so it would go backwards.
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({d, 10.0}, {{d.addDays(1), 10.0}}),
              QStringLiteral("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!"));
    // An empty list leaves no earlier due date to compare with, so the value alone decides here,
    // and the missing date alone in the next check.
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({d, 0.0}, {}), QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!"));
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({QDate(), 10.0}, {}), QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!"));
}

TEST_F(PagamentoFrete, SavingStoresAllOrNothing)
{
    TPagamentoFrete p = valido();
    p.tipo = 1;
    // 40 + 30 + 30 = 100, so the instalments are right from the start and the only fault in the
    // first save is the component taken away, which leaves 80 against 100.
    p.adiantamento = 40;
    p.parcelas = {{QDate(2026, 12, 20), 30.0}, {QDate(2027, 1, 20), 30.0}};
    // a refused payment stores nothing
    p.componentes.pop_back();
    // A refusal is returned as text, not thrown, and it comes before any row is written.
    EXPECT_EQ(p.Grava(), QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!"));
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE"), 0);
    p.componentes.push_back({QStringLiteral("01"), 20.0, QString()});
    EXPECT_EQ(p.Grava(), QString());
    // Grava puts the new key into the object; loading and deleting below depend on it.
    EXPECT_GT(p.id, 0);
    EXPECT_EQ(conta("ROM_COMPONENTES_PAG_FRETE"), 2);
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_PRAZO"), 2);
    // Reading into a new object shows what the database holds, not what is left in memory.
    TPagamentoFrete lido = TPagamentoFrete::Carrega(p.id);
    EXPECT_DOUBLE_EQ(lido.adiantamento, 40);
    // ASSERT stops the test here if an instalment is missing, since indexing the second one would
    // run past the end.
    ASSERT_EQ(lido.parcelas.size(), 2u);
    EXPECT_EQ(lido.parcelas[1].vencimento, QDate(2027, 1, 20));

    // a failure on the last statement leaves the stored payment as it was
    lido.componentes = {{QStringLiteral("04"), 50.0, QString()}, {QStringLiteral("99"), 50.0, QStringLiteral("Escolta")}};
    // The changed payment is itself valid: components 50 + 50 = 100, and no advance plus one
    // instalment of 100. It therefore passes the checks and fails only in the database.
    lido.adiantamento = 0;
    lido.parcelas = {{QDate(2026, 12, 20), 100.0}};
    // Without its table the instalment statement cannot run, and by then the payment and its
    // components have already been changed inside the transaction.
    database.administer({QStringLiteral("DROP TABLE NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO")});
    EXPECT_ANY_THROW(lido.Grava());
    // The table has to exist again for the later save and counts. It comes back empty, so the
    // rollback is judged by the payment and component rows instead.
    database.administer({QStringLiteral("CREATE TABLE NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO NUMBER(10) PRIMARY KEY, "
                                        "ID_ROMANEIO_PAGAMENTO_FRETE NUMBER(10), DATA_VENCIMENTO DATE, VALOR_PARCELA NUMBER(15,2))")});
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_ADIANTAMENTO FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE").toDouble(), 40);
    // The old and the new version both have two components, so this count alone cannot tell them
    // apart. The next check can: only the failed version had a component of type 99.
    EXPECT_EQ(conta("ROM_COMPONENTES_PAG_FRETE"), 2);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE TIPO_COMPONENTE = '99'").toInt(), 0);

    // a sight payment drops its instalments; deleting takes the children along
    lido.parcelas.clear();
    // The components still add up to 100, so a sight payment without instalments passes the
    // closing check.
    lido.tipo = 0;
    EXPECT_EQ(lido.Grava(), QString());
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_PRAZO"), 0);
    TPagamentoFrete::Exclui(lido.id);
    // Counts are never negative, so a sum of zero means that both tables are empty.
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE") + conta("ROM_COMPONENTES_PAG_FRETE"), 0);
}

}  // namespace

#include "billing/U_Romaneio_ValePedagio.h"
#include "db/EditMask.h"
#include "TestSupport.h"

namespace {

class ValePedagio : public RomaneioFixture {};

TEST_F(ValePedagio, VouchersArePostedAtOnceAndListedWithTheLoadList)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->Q_CteValePedagio->IsEmpty());
        // With no voucher to act on, both buttons must do nothing: no confirmation, no warning and
        // no dialog.
        d->btnAlterarValePedagio->Click();  // nothing to alter or delete
        d->btnExcluirValePedagio->Click();
        EXPECT_TRUE(dialogs->shown.empty());
        // Writes into the detail form's own dataset, which the voucher dialog edits, and then
        // calls the save handler directly so that its exception reaches the caller. A valor of 0
        // leaves VALOR unset, which is how the required-field refusal is provoked.
        auto preenche = [&](TF_Faturamento_Detalhe_RomaneioValePedagio *v, double valor) {
            TDataSet *q = d->Q_CteValePedagio;
            q->FieldByName(QStringLiteral("FORNECEDOR_CNPJ"))->SetAsString(QStringLiteral("04.252.011/0001-10"));
            q->FieldByName(QStringLiteral("NUM_COMPROVANTE"))->SetAsString(QStringLiteral("VP-1001"));
            q->FieldByName(QStringLiteral("RESPONSAVEL_CNPJ"))->SetAsString(QStringLiteral("11.222.333/0001-81"));
            if (valor > 0)
                q->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
            v->B_GravaClick(v->B_Grava);
        };
        // without a value: refused with the required-fields message, the dialog stays open
        modal->expect([&](TForm *form) {
            auto *v = qobject_cast<TF_Faturamento_Detalhe_RomaneioValePedagio *>(form);
            // EXPECT followed by a plain return is used because ASSERT returns without a value and
            // does not compile in a lambda that must return a modal result.
            EXPECT_TRUE(v);
            if (!v)
                return mrCancel;
            EXPECT_ANY_THROW(preenche(v, 0));
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Todos os campos são de preenchimento obrigatório"));
            // without type or vehicle combination it is accepted
            preenche(v, 57.4);
            return mrOk;
        });
        d->btnInserirValePedagio->Click();
        // Zero pending handlers proves that the click really opened the dialog; otherwise the
        // checks inside the handler would have been skipped unnoticed.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_FIS.ROMANEIO_VALE_PEDAGIO WHERE SEQUENCIAL_ROMANEIO = 1").toInt(), 1);
        EXPECT_DOUBLE_EQ(banco("SELECT VALOR FROM NOVRA_FIS.ROMANEIO_VALE_PEDAGIO").toDouble(), 57.4);
        EXPECT_EQ(banco("SELECT TIPO FROM NOVRA_FIS.ROMANEIO_VALE_PEDAGIO").toString(), QString());
        EXPECT_EQ(d->Q_CteValePedagio->RecordCount(), 1);
        dialogs->expect(IDYES);
        d->btnExcluirValePedagio->Click();
        EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_FIS.ROMANEIO_VALE_PEDAGIO").toInt(), 0);
        EXPECT_TRUE(d->Q_CteValePedagio->IsEmpty());
    });
}

// The voucher dialog types in upper case and both CNPJs in the configured mask (stored as
// digits: the mask keeps no literals); the list shows the value in money, "#,0.00", and sums it in
// the footer: 57,40 + 1.234,50 = 1.291,90.
TEST_F(ValePedagio, TheDialogTypesUpperCaseAndTheCnpjMaskAndTheListSumsTheValues)
{
    const QString mascara = QStringLiteral("99.999.999/9999-99;0;_");
    // The mask is configured before the form opens, so the dialogs opened from it can pick it up.
    host("UPDATE NOVRA.CONFIG_NOVRA SET MASCARA_CNPJ = :M", {{"M", mascara}});
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        auto inclui = [&](const QString &numero, double valor) {
            modal->expect([&, numero, valor](TForm *form) {
                auto *v = qobject_cast<TF_Faturamento_Detalhe_RomaneioValePedagio *>(form);
                EXPECT_TRUE(v);
                if (!v)
                    return mrCancel;
                for (TDBEdit *e : {v->edtFornecedorCNPJ, v->edtResponsavelCNPJ})
                    EXPECT_EQ(e->inputMask(), EditMaskToInputMask(mascara)) << e->objectName().toStdString();
                for (TDBEdit *e : {v->edtFornecedorCNPJ, v->edtNumComprovante, v->edtResponsavelCNPJ, v->edtValor})
                    EXPECT_EQ(e->CharCase(), TEditCharCase::ecUpperCase) << e->objectName().toStdString();
                v->edtNumComprovante->setFocus();
                // The number is typed key by key because the upper-casing under test belongs to
                // typing: "vp-1001" must read "VP-1001" in the field.
                for (QChar c : numero)
                    pressKey(v->edtNumComprovante, c.unicode(), QString(c));
                EXPECT_EQ(v->edtNumComprovante->text(), numero.toUpper());
                TDataSet *q = d->Q_CteValePedagio;
                // Only digits go into the field; the check below expects the edit to add the dots,
                // slash and dash from the mask.
                q->FieldByName(QStringLiteral("FORNECEDOR_CNPJ"))->SetAsString(QStringLiteral("04252011000110"));
                q->FieldByName(QStringLiteral("RESPONSAVEL_CNPJ"))->SetAsString(QStringLiteral("11222333000181"));
                q->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
                EXPECT_EQ(v->edtFornecedorCNPJ->text(), QStringLiteral("04.252.011/0001-10"));
                v->B_GravaClick(v->B_Grava);
                return mrOk;
            });
            d->btnInserirValePedagio->Click();
            EXPECT_EQ(modal->pending(), 0);
        };
        inclui(QStringLiteral("vp-1001"), 57.4);
        inclui(QStringLiteral("vp-1002"), 1234.5);
        // With two rows, the lowest and highest numbers joined show in one query that both were
        // stored in upper case.
        EXPECT_EQ(banco("SELECT MIN(NUM_COMPROVANTE) || ',' || MAX(NUM_COMPROVANTE) FROM NOVRA_FIS.ROMANEIO_VALE_PEDAGIO").toString(),
                  QStringLiteral("VP-1001,VP-1002"));
        TDataSet *q = d->Q_CteValePedagio;
        ASSERT_TRUE(q->Locate(QStringLiteral("VALOR"), 1234.5));
        EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR"))->DisplayText(), QStringLiteral("1.234,50"));
        EXPECT_EQ(q->FieldByName(QStringLiteral("FORNECEDOR_CNPJ"))->DisplayText(), QStringLiteral("04.252.011/0001-10"));
        EXPECT_EQ(d->viewValePedagio->FooterText(d->viewValePedagio->ColumnIndex(QStringLiteral("VALOR"))), QStringLiteral("1.291,90"));
    });
}

}  // namespace

#include <QRegularExpression>
#include <QTableWidget>

namespace {

// Drives the payment dialog and its child dialogs as a user would, reusing the row counter of
// PagamentoFrete. Handlers nest: the one for the payment dialog runs while that dialog is open and
// queues those for the dialogs it opens in turn.
class DialogoPagamento : public PagamentoFrete {
protected:
    void SetUp() override
    {
        // The base goes first because the UPDATE needs entity 50 to exist already. Entity 50 and
        // bank 341 are the codes that the tests look up, while 999 stands for an unknown one.
        PagamentoFrete::SetUp();
        host("UPDATE NOVRA_VEN.ENTIDADE SET FANTASIA = 'Norte' WHERE ID_ENTIDADE = 50");
        host("INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú')");
    }
    // Runs `acao` on the payment dialog the detail form's "Inclui" opens.
    void novoPagamento(const std::function<void(TF_Faturamento_Detalhe_RomaneioPagamentoFrete *)> &acao)
    {
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            modal->expect([&](TForm *form) {
                auto *p = dynamic_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete *>(form);
                EXPECT_TRUE(p);
                if (p)
                    acao(p);
                // An action that saved or left the dialog has already closed it; mrCancel is only
                // for one that is still open.
                return p && p->isVisible() ? mrCancel : mrNone;
            });
            d->B_AddPagFrete->Click();
            EXPECT_EQ(modal->pending(), 0);
        });
    }
    // A child dialog of type T filled by `preenche` and saved; false when its save was refused.
    template <class T> void filho(const std::function<void(T *)> &preenche)
    {
        // The handler keeps its own copy of preenche. It runs at a later click, after this method
        // has returned, when a reference to the argument would no longer be valid.
        modal->expect([this, preenche](TForm *form) {
            auto *c = dynamic_cast<T *>(form);
            EXPECT_TRUE(c);
            if (!c)
                return mrCancel;
            preenche(c);
            // A dialog still open with changes asks whether to save them as it closes, so the
            // answer has to be queued before mrCancel is returned.
            if (c->isVisible() && c->alterado)
                dialogs->expect(IDNO);  // refused: leave it without saving
            return c->isVisible() ? mrCancel : mrNone;
        });
    }
    // Going through DispatchEvent lets a test carry on after a refused save and read the message,
    // unlike a direct call to the handler, whose exception reaches the test.
    static void grava(TDialogoPagamentoFrete *c) { DispatchEvent([c] { c->B_Grava->Click(); }); }
    // An instalment typed in its dialog; `recusa`: the refusal its save must show.
    void parcela(TF_Faturamento_Detalhe_RomaneioPagamentoFrete *p, const QDate &d, const char *valor, const char *recusa = nullptr)
    {
        // Captured by value because the lambda runs only at the click below. The dialog type is
        // written out since it cannot be deduced from a lambda. Without recusa, the message is not
        // looked at.
        filho<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>([=, this](auto *c) {
            c->edtVencimento->SetDate(d);
            c->edtValorParcela->SetText(QString::fromLatin1(valor));
            grava(c);
            if (recusa)
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(recusa));
        });
        p->B_AddParcela->Click();
    }
};

TEST_F(DialogoPagamento, APaymentTypedThroughItsDialogsIsStoredWholeWhenItAddsUp)
{
    novoPagamento([&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete *p) {
        EXPECT_FALSE(p->B_ModComp->isEnabled());
        p->edtResponsavel->SetText(QStringLiteral("50"));
        // Setting the text does not leave the field, so the exit handler that looks up the name is
        // called by hand. The same goes for the change handlers of the combos.
        p->edtResponsavelExit();
        EXPECT_EQ(p->lblResponsavel->Caption(), QStringLiteral("Norte"));
        // The entry is found by its stored type code, so the test does not depend on the order of
        // the list.
        p->cmbTipoPagamento->SetItemIndex(p->cmbTipoPagamento->findData(1));  // on term
        p->cmbTipoPagamentoChange();
        EXPECT_TRUE(p->tbsParcelas->TabVisible());
        p->edtValorContrato->SetText(QStringLiteral("100,00"));
        p->edtValorAdiantamento->SetText(QStringLiteral("40,00"));
        p->edtValorAdiantamentoExit();
        EXPECT_TRUE(p->chkPermiteAntecipar->isEnabled());
        p->edtValorTotal->SetText(QStringLiteral("100,00"));
        p->edtBanco->SetText(QStringLiteral("341"));
        p->edtBancoExit();
        EXPECT_EQ(p->lblBanco->Caption(), QStringLiteral("Banco Itaú"));
        p->edtAgencia->SetText(QStringLiteral("1234"));
        // a component of type 99 needs its description; another type clears and locks it
        filho<TF_Faturamento_Detalhe_RomaneioCompPagFrete>([&](TF_Faturamento_Detalhe_RomaneioCompPagFrete *c) {
            c->cmbTipo->SetItemIndex(c->cmbTipo->findData(QStringLiteral("99")));
            c->cmbTipoChange();
            c->edtValorComponente->SetText(QStringLiteral("100,00"));
            grava(c);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar a Descrição. Por favor, verifique!"));
            c->edtDescricao->SetText(QStringLiteral("Escolta"));
            c->cmbTipo->SetItemIndex(c->cmbTipo->findData(QStringLiteral("04")));
            c->cmbTipoChange();
            EXPECT_TRUE(c->edtDescricao->Text().isEmpty());
            // Locked may mean read-only or disabled; the rule is that the user cannot type,
            // whichever way it is done.
            EXPECT_TRUE(c->edtDescricao->isReadOnly() || !c->edtDescricao->isEnabled());
            grava(c);
        });
        p->B_AddComp->Click();
        // ASSERT guards the next line, which would go through a null item if the grid had no row.
        ASSERT_EQ(p->grdComponentes->rowCount(), 1);
        EXPECT_TRUE(p->grdComponentes->item(0, 0)->text().startsWith(QStringLiteral("04 - ")));
        // The component of 100 already equals the contract, so the missing instalment is the only
        // thing left to refuse.
        grava(p);  // no instalment yet
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!"));
        EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE"), 0);
        const QDate d(2026, 12, 20);
        // This instalment falls due on 19 January 2027. The next, on 20 December 2026, is earlier
        // and is refused, so the grid stays at one row.
        parcela(p, d.addDays(30), "30,00");
        parcela(p, d, "30,00", "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
        EXPECT_EQ(p->grdParcelas->rowCount(), 1);
        parcela(p, d.addDays(30), "30,00");  // the same day passes
        p->grdParcelas->setCurrentCell(0, 0);
        grava(p);  // 40 + 60 = 100
        EXPECT_FALSE(p->isVisible());
    });
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE"), 1);
    // One row only: the attempt with type 99 was refused and left no component behind.
    EXPECT_EQ(conta("ROM_COMPONENTES_PAG_FRETE"), 1);
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_PRAZO"), 2);
    EXPECT_EQ(banco("SELECT AGENCIA FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE").toString(), QStringLiteral("1234"));
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_EQ(d->Q_PagamentoFrete->FieldByName(QStringLiteral("FANTASIA"))->AsString(), QStringLiteral("Norte"));
        EXPECT_TRUE(d->B_ModPagFrete->isEnabled());
        dialogs->expect(IDYES);
        d->B_ExcluiPagFrete->Click();
    });
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE") + conta("ROMANEIO_PAGAMENTO_PRAZO") + conta("ROM_COMPONENTES_PAG_FRETE"), 0);
}

TEST_F(DialogoPagamento, FieldRulesOfTheDialog)
{
    novoPagamento([&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete *p) {
        // unknown entity and bank: refused, code and name cleared
        p->edtResponsavel->SetText(QStringLiteral("999"));
        // The handler shows its message and then aborts. Since it is called directly here, the
        // abort reaches the test and must be expected.
        EXPECT_THROW(p->edtResponsavelExit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Entidade não encontrada. Por favor, verifique!"));
        EXPECT_TRUE(p->edtResponsavel->Text().isEmpty());
        p->edtBanco->SetText(QStringLiteral("999"));
        EXPECT_THROW(p->edtBancoExit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Banco não encontrado. Por favor, verifique!"));
        EXPECT_TRUE(p->edtBanco->Text().isEmpty());
        // an institution clears the account, an account clears the institution
        p->edtBanco->SetText(QStringLiteral("341"));
        p->edtAgencia->SetText(QStringLiteral("1234"));
        p->edtDigito->SetText(QStringLiteral("5"));
        p->edtCNPJ->SetText(QStringLiteral("07.526.557/0001-00"));
        p->edtCNPJExit();
        EXPECT_TRUE(p->edtBanco->Text().isEmpty() && p->edtAgencia->Text().isEmpty() && p->edtDigito->Text().isEmpty());
        EXPECT_TRUE(p->edtBanco->isReadOnly() || !p->edtBanco->isEnabled());
        p->edtCNPJ->clear();
        p->edtCNPJExit();
        EXPECT_FALSE(p->edtBanco->isReadOnly());
        // Both destinations are filled without running the exit handler of the CNPJ, so each still
        // has its text. Leaving the agency then decides: the field left last wins and the
        // institution is cleared.
        p->edtCNPJ->SetText(QStringLiteral("07.526.557/0001-00"));
        p->edtAgencia->SetText(QStringLiteral("1234"));
        p->ContaExit(p->edtAgencia);
        // An empty masked field may still show its dots and slash, so only digits count as
        // content.
        EXPECT_TRUE(p->edtCNPJ->Text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty());
        // sight: no instalments page, no advance
        p->cmbTipoPagamento->SetItemIndex(p->cmbTipoPagamento->findData(0));
        p->cmbTipoPagamentoChange();
        EXPECT_FALSE(p->tbsParcelas->TabVisible());
        EXPECT_TRUE(p->edtValorAdiantamento->isReadOnly() || !p->edtValorAdiantamento->isEnabled());
        EXPECT_FALSE(p->chkPermiteAntecipar->isEnabled());
        // on term with an instalment, going back to sight asks; No keeps it on term
        p->cmbTipoPagamento->SetItemIndex(p->cmbTipoPagamento->findData(1));
        p->cmbTipoPagamentoChange();
        parcela(p, QDate(2026, 12, 20), "50,00");
        ASSERT_EQ(p->pagamento.parcelas.size(), 1u);
        p->cmbTipoPagamento->SetItemIndex(p->cmbTipoPagamento->findData(0));
        // The combo already shows sight when its handler asks. Answering No must therefore put it
        // back on term as well as keep the instalment.
        dialogs->expect(IDNO);
        p->cmbTipoPagamentoChange();
        EXPECT_EQ(dialogs->lastText(),
                  QStringLiteral("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada."));
        EXPECT_EQ(p->cmbTipoPagamento->currentData().toInt(), 1);
        EXPECT_EQ(p->pagamento.parcelas.size(), 1u);
        // An advance enables the box, which is then ticked, so that the change to sight below has
        // an advance, a tick and an instalment to clear.
        p->edtValorAdiantamento->SetText(QStringLiteral("10,00"));
        p->edtValorAdiantamentoExit();
        p->chkPermiteAntecipar->SetChecked(true);
        p->cmbTipoPagamento->SetItemIndex(p->cmbTipoPagamento->findData(0));
        dialogs->expect(IDYES);
        p->cmbTipoPagamentoChange();
        EXPECT_TRUE(p->pagamento.parcelas.empty());
        EXPECT_DOUBLE_EQ(p->edtValorAdiantamento->Text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 0);
        EXPECT_FALSE(p->chkPermiteAntecipar->Checked());
        // leaving with unsaved changes asks; No stores nothing
        dialogs->expect(IDNO);
        p->B_Sair->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_FALSE(p->isVisible());
    });
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE") + conta("ROMANEIO_PAGAMENTO_PRAZO"), 0);
}

}  // namespace
