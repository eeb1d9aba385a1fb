// The freight payment of a load list: its record and closing checks, its components and
// instalments, and the one transaction that stores them.
#include "RomaneioFixture.h"
#include "billing/U_Romaneio_PagamentoFrete.h"

namespace {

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
        p.contrato = 100;
        p.componentes = {{QStringLiteral("04"), 80.0, QString()}, {QStringLiteral("01"), 20.0, QString()}};
        return p;
    }
    int conta(const char *tabela) { return banco(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.%1").arg(QLatin1String(tabela))).toInt(); }
};

TEST_F(PagamentoFrete, RecordChecksInTheirOrder)
{
    struct Caso {
        const char *nome;
        std::function<void(TPagamentoFrete &)> muda;
        const char *mensagem;
    };
    const std::vector<Caso> casos = {
        {"no responsible", [](TPagamentoFrete &p) { p.responsavel = QVariant(); }, "É necessário informar o Responsável Pagamento. Por favor, verifique!"},
        {"no type", [](TPagamentoFrete &p) { p.tipo = QVariant(); }, "É necessário informar o Tipo do Pagamento. Por favor, verifique!"},
        {"no total", [](TPagamentoFrete &p) { p.valorTotal = QVariant(); }, "É necessário informar o Valor Total do Frete. Por favor, verifique!"},
        {"nothing of the account", [](TPagamentoFrete &p) { p.cnpj.clear(); }, "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
        {"bank, agency and institution",
         [](TPagamentoFrete &p) {
             p.banco = 1;
             p.agencia = QStringLiteral("1234");
         },
         "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem informados. "},
        {"agency without bank",
         [](TPagamentoFrete &p) {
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
             p.cnpj.clear();
             p.pix.clear();
             p.banco = 1;
             p.agencia = QStringLiteral("1234");
         },
         ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TPagamentoFrete p = valido();
        c.muda(p);
        EXPECT_EQ(p.VerificaRegistro(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(TPagamentoFrete::VerificaComponente({QStringLiteral("99"), 5.0, QStringLiteral("  ")}),
              QStringLiteral("É necessário informar a Descrição. Por favor, verifique!"));
    EXPECT_EQ(TPagamentoFrete::VerificaComponente({QStringLiteral("99"), 5.0, QStringLiteral("Escolta")}), QString());
    EXPECT_EQ(TPagamentoFrete::VerificaComponente({QStringLiteral("04"), QVariant(), QString()}),
              QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!"));
}

TEST_F(PagamentoFrete, ComponentsAndInstalmentsMustMatchTheContract)
{
    TPagamentoFrete p = valido();
    EXPECT_EQ(p.VerificaFechamento(), QString());
    p.componentes[1].valor = 20.005;  // less than a cent apart
    EXPECT_EQ(p.VerificaFechamento(), QString());
    p.componentes[1].valor = 20.02;
    EXPECT_EQ(p.VerificaFechamento(), QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!"));
    p.componentes[1].valor = 20.0;
    p.tipo = 1;
    EXPECT_EQ(p.VerificaFechamento(), QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!"));
    p.adiantamento = 30;
    const QDate d(2026, 12, 20);
    p.parcelas = {{d, 35.0}, {d.addDays(30), 30.0}};
    EXPECT_EQ(p.VerificaFechamento(),
              QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!"));
    p.parcelas[1].valor = 35.0;
    EXPECT_EQ(p.VerificaFechamento(), QString());

    // instalments: the same day as another passes, before a later one is refused
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({d, 10.0}, {{d, 10.0}}), QString());
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({d, 10.0}, {{d.addDays(1), 10.0}}),
              QStringLiteral("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!"));
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({d, 0.0}, {}), QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!"));
    EXPECT_EQ(TPagamentoFrete::VerificaParcela({QDate(), 10.0}, {}), QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!"));
}

TEST_F(PagamentoFrete, SavingStoresAllOrNothing)
{
    TPagamentoFrete p = valido();
    p.tipo = 1;
    p.adiantamento = 40;
    p.parcelas = {{QDate(2026, 12, 20), 30.0}, {QDate(2027, 1, 20), 30.0}};
    // a refused payment stores nothing
    p.componentes.pop_back();
    EXPECT_EQ(p.Grava(), QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!"));
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE"), 0);
    p.componentes.push_back({QStringLiteral("01"), 20.0, QString()});
    EXPECT_EQ(p.Grava(), QString());
    EXPECT_GT(p.id, 0);
    EXPECT_EQ(conta("ROM_COMPONENTES_PAG_FRETE"), 2);
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_PRAZO"), 2);
    TPagamentoFrete lido = TPagamentoFrete::Carrega(p.id);
    EXPECT_DOUBLE_EQ(lido.adiantamento, 40);
    ASSERT_EQ(lido.parcelas.size(), 2u);
    EXPECT_EQ(lido.parcelas[1].vencimento, QDate(2027, 1, 20));

    // a failure on the last statement leaves the stored payment as it was
    lido.componentes = {{QStringLiteral("04"), 50.0, QString()}, {QStringLiteral("99"), 50.0, QStringLiteral("Escolta")}};
    lido.adiantamento = 0;
    lido.parcelas = {{QDate(2026, 12, 20), 100.0}};
    host("DROP TABLE NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO");
    EXPECT_ANY_THROW(lido.Grava());
    host("CREATE TABLE NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO NUMBER(10) PRIMARY KEY, ID_ROMANEIO_PAGAMENTO_FRETE NUMBER(10), "
         "DATA_VENCIMENTO DATE, VALOR_PARCELA NUMBER(15,2))");
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_ADIANTAMENTO FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE").toDouble(), 40);
    EXPECT_EQ(conta("ROM_COMPONENTES_PAG_FRETE"), 2);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE TIPO_COMPONENTE = '99'").toInt(), 0);

    // a sight payment drops its instalments; deleting takes the children along
    lido.parcelas.clear();
    lido.tipo = 0;
    EXPECT_EQ(lido.Grava(), QString());
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_PRAZO"), 0);
    TPagamentoFrete::Exclui(lido.id);
    EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE") + conta("ROM_COMPONENTES_PAG_FRETE"), 0);
}

}  // namespace

#include "billing/U_Romaneio_ValePedagio.h"

namespace {

class ValePedagio : public RomaneioFixture {};

TEST_F(ValePedagio, VouchersArePostedAtOnceAndListedWithTheLoadList)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->Q_CteValePedagio->IsEmpty());
        d->btnAlterarValePedagio->Click();  // nothing to alter or delete
        d->btnExcluirValePedagio->Click();
        EXPECT_TRUE(dialogs->shown.empty());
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

}  // namespace

#include <QTableWidget>

namespace {

TEST_F(PagamentoFrete, TheDialogStoresAPaymentOnlyWhenItAddsUp)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_FALSE(d->B_ModPagFrete->isEnabled());
        modal->expect([&](TForm *form) {
            auto *p = dynamic_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete *>(form);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            p->edtResponsavel->SetText(QStringLiteral("50"));
            p->cmbTipoPagamento->SetItemIndex(2);  // on term
            p->edtValorContrato->SetText(QStringLiteral("100,00"));
            p->edtValorAdiantamento->SetText(QStringLiteral("40,00"));
            p->edtValorTotal->SetText(QStringLiteral("100,00"));
            p->edtBanco->SetText(QStringLiteral("341"));
            p->edtAgencia->SetText(QStringLiteral("1234"));
            auto linha = [](QTableWidget *g, const QStringList &valores) {
                const int r = g->rowCount();
                g->insertRow(r);
                for (int i = 0; i < valores.size(); ++i)
                    g->setItem(r, i, new QTableWidgetItem(valores[i]));
            };
            linha(p->grdComponentes, {QStringLiteral("04"), QStringLiteral("100,00"), QString()});
            p->B_Grava->Click();  // no instalment yet
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!"));
            EXPECT_TRUE(p->isVisible());
            linha(p->grdParcelas, {QStringLiteral("20/12/2026"), QStringLiteral("60,00")});
            p->B_Grava->Click();
            return p->isVisible() ? mrCancel : mrNone;
        });
        d->B_AddPagFrete->Click();
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE"), 1);
        EXPECT_EQ(conta("ROM_COMPONENTES_PAG_FRETE"), 1);
        EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_PRAZO"), 1);
        EXPECT_EQ(d->Q_PagamentoFrete->RecordCount(), 1);
        EXPECT_EQ(d->Q_PagamentoFrete->FieldByName(QStringLiteral("FANTASIA"))->AsString(), banco("SELECT FANTASIA FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 50").toString());
        EXPECT_TRUE(d->B_ModPagFrete->isEnabled());
        dialogs->expect(IDYES);
        d->B_ExcluiPagFrete->Click();
        EXPECT_EQ(conta("ROMANEIO_PAGAMENTO_FRETE") + conta("ROMANEIO_PAGAMENTO_PRAZO"), 0);
    });
}

}  // namespace
