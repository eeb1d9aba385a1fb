// The re-billing order entry: its lookups and checks on a client and an agent whose registry
// codes are not their own codes, the credit box and discounts, and the load list made on closing.
#include "DevolucaoFixture.h"

namespace {

class DigitacaoPedidoDevolucao : public DevolucaoFixture {
protected:
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        a = assistente(1);
        cabecalhoNovo(a);
        // An open title of 1500 and a paid one of the client.
        host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (800, 30, 1500)");
        host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_BAIXA) VALUES (801, 30, 900, SYSDATE)");
    }

    // Opens the entry on a new header and runs `acao` on it while it is shown.
    void novo(const std::function<void(TF_DevolucaoDigitacaoPedido *)> &acao, TModalResult fecha = mrNone)
    {
        modal->expect([this, acao, fecha](TForm *) {
            acao(entrada());
            // Left with changes: "Dados alterados" drops them.
            if (fecha == mrCancel && DataSetModificado(a->Q_Pedido))
                dialogs->expect(IDNO);
            return fecha;
        });
        TQuery *q = a->Q_Pedido;
        entrada()->NovoRegistro(q);
    }

    TField *campo(const char *nome) { return a->Q_Pedido->FieldByName(QString::fromLatin1(nome)); }

    // Company, region, agent and client as the clerk types them.
    void cabecalho(TF_DevolucaoDigitacaoPedido *f)
    {
        digita(f, f->DBEdit2, 1, &TF_DevolucaoDigitacaoPedido::EmpresaExit);
        digita(f, f->DBEdit7, 4, &TF_DevolucaoDigitacaoPedido::RegiaoExit);
        digita(f, f->DBEdit1, 200, &TF_DevolucaoDigitacaoPedido::RepresentanteExit);
        digita(f, f->DBEdit4, 3000, &TF_DevolucaoDigitacaoPedido::ClienteExit);
    }

    void completo(TF_DevolucaoDigitacaoPedido *f)
    {
        cabecalho(f);
        digita(f, f->DBEdit3, 5, &TF_DevolucaoDigitacaoPedido::CategoriaExit);
        digita(f, f->DBEdit5, 70, &TF_DevolucaoDigitacaoPedido::TabelaPrecoExit);
        campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(5);
        campo("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(7);
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(8);
    }

    // An item of the order being keyed, as the item entry writes it.
    void item(double pedido, double unitario)
    {
        static int id = 1;
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:ID, :P, 50, 10, :U, 'P')"),
             {{"ID", id++}, {"P", pedido}, {"U", unitario}});
    }

    TF_DevolucaoMercadoriaAssistente *a = nullptr;
};

TEST_F(DigitacaoPedidoDevolucao, LookupsResolveTheRegistryCodesToTheClientAndAgent)
{
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO) VALUES (700, 1, 30, SYSDATE)");
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        EXPECT_TRUE(f->Panel_Regiao->isVisibleTo(f));
        EXPECT_FALSE(f->Panel_EquipeVenda->isVisibleTo(f));
        EXPECT_FALSE(f->Tab_Descontos->TabVisible());
        digita(f, f->DBEdit2, 1, &TF_DevolucaoDigitacaoPedido::EmpresaExit);
        EXPECT_EQ(campo("RAZAO_SOCIAL")->AsString(), "Frigorífico Teste Ltda");
        digita(f, f->DBEdit7, 4, &TF_DevolucaoDigitacaoPedido::RegiaoExit);
        EXPECT_EQ(campo("REGIAO_VENDA")->AsString(), "Norte");
        digita(f, f->DBEdit1, 200, &TF_DevolucaoDigitacaoPedido::RepresentanteExit);
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->AsInteger(), 20);
        EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE")->AsString(), "Carlos");
        EXPECT_EQ(campo("FORMA_PEDIDO")->AsString(), "T");

        // Another order of the client today: "No" stops, "Yes" goes on.
        campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
        dialogs->expect(IDNO);
        EXPECT_FALSE(passa([&] { f->ClienteExit(); }));
        EXPECT_EQ(dialogs->lastText(), "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?");
        EXPECT_TRUE(campo("CODIGO_CLIENTE")->IsNull());
        dialogs->expect(IDYES);
        EXPECT_TRUE(passa([&] { f->ClienteExit(); }));
        EXPECT_EQ(campo("CODIGO_CLIENTE")->AsInteger(), 30);
        EXPECT_EQ(campo("NOME_FANTASIA_CLIENTE")->AsString(), "São Jorge");
        // The client's only condition and default species are filled in.
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->AsString(), "30D");
        EXPECT_EQ(campo("DESCRICAO_CONDICAO_PAGAMENTO")->AsString(), "30 dias");
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->AsInteger(), 9);
        EXPECT_EQ(f->especie_pagamento_cliente, 1);

        // Each check takes the client 30, not the client whose code is the registry code 3000.
        struct Caso {
            TDBEdit *edit;
            QVariant valor;
            void (TF_DevolucaoDigitacaoPedido::*saida)();
            QString recusa;
        };
        const std::vector<Caso> casos = {
            {f->DBEdit6, "30D", &TF_DevolucaoDigitacaoPedido::CondicaoPagamentoExit, {}},
            {f->DBEdit6, "AV", &TF_DevolucaoDigitacaoPedido::CondicaoPagamentoExit, "Esta Condição de Pagamento não é autorizada para este Cliente!"},
            {f->DBEdit11, 9, &TF_DevolucaoDigitacaoPedido::EspeciePagamentoExit, {}},
            {f->DBEdit11, 91, &TF_DevolucaoDigitacaoPedido::EspeciePagamentoExit, "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
            {f->DBEdit3, 5, &TF_DevolucaoDigitacaoPedido::CategoriaExit, {}},
            {f->DBEdit3, 6, &TF_DevolucaoDigitacaoPedido::CategoriaExit, "Essa Categoria não pertence a este Cliente ou Representante!"},
            {f->DBEdit5, 70, &TF_DevolucaoDigitacaoPedido::TabelaPrecoExit, {}},
            {f->DBEdit5, 71, &TF_DevolucaoDigitacaoPedido::TabelaPrecoExit, "Essa Tabela de Preço não pertence a este Representante!"},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.valor.toString().toStdString());
            const size_t antes = dialogs->shown.size();
            c.edit->Field()->SetValue(c.valor);
            EXPECT_EQ(passa([&] { (f->*c.saida)(); }), c.recusa.isEmpty());
            EXPECT_EQ(dialogs->shown.size(), antes + (c.recusa.isEmpty() ? 0 : 1));
            if (!c.recusa.isEmpty()) {
                EXPECT_EQ(dialogs->lastText(), c.recusa);
            }
            EXPECT_EQ(a->Q_Pedido->State(), TDataSetState::dsInsert);  // the record stays in edit
        }
        EXPECT_EQ(campo("DESCRICAO_CATEGORIA")->AsString(), "Venda");
        EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->AsString(), "Tabela Atacado");
        EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA")->AsString(), "Boleto");
    }, mrCancel);
}

// Without billing criteria the three billing columns of the item grid are hidden, the unit
// value's among them.
TEST_F(DigitacaoPedidoDevolucao, TheBillingColumnsHideWithoutBillingCriteria)
{
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        QStringList vistas;
        for (const TColumn &c : f->grdItens->Columns)
            if (c.Title.endsWith(QStringLiteral(" Faturamento")))
                vistas << c.Title + (c.Visible ? QStringLiteral(":1") : QStringLiteral(":0"));
        EXPECT_EQ(vistas, (QStringList{QStringLiteral("Unidade Faturamento:0"), QStringLiteral("Quantidade Faturamento:0"),
                                       QStringLiteral("Vr. Unitário Faturamento:0")}));
    }, mrCancel);
}

TEST_F(DigitacaoPedidoDevolucao, BlockedClientAndClientOfAnotherAgent)
{
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        digita(f, f->DBEdit2, 1, &TF_DevolucaoDigitacaoPedido::EmpresaExit);
        digita(f, f->DBEdit1, 200, &TF_DevolucaoDigitacaoPedido::RepresentanteExit);
        campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
        // The latest block row decides.
        host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, SYSDATE - 2, 'D', 30)");
        host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (2, SYSDATE - 1, 'B', 30)");
        EXPECT_FALSE(passa([&] { f->ClienteExit(); }));
        EXPECT_EQ(dialogs->lastText(), "Não é possível realizar esta operação com um Cliente Bloqueado!");
        host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (3, SYSDATE, 'D', 30)");
        EXPECT_TRUE(passa([&] { f->ClienteExit(); }));
        host("DELETE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE");
        host("INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (3000, 200)");
        EXPECT_FALSE(passa([&] { f->ClienteExit(); }));
        EXPECT_EQ(dialogs->lastText(), "Esse Cliente não é desse Representante!");
        EXPECT_EQ(a->Q_Pedido->State(), TDataSetState::dsInsert);
    }, mrCancel);
}

TEST_F(DigitacaoPedidoDevolucao, ASearchRunsTheFieldsCheckAtOnce)
{
    host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, SYSDATE, 'B', 30)");
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        digita(f, f->DBEdit2, 1, &TF_DevolucaoDigitacaoPedido::EmpresaExit);
        // The agent's search lists the agents of the order's region.
        host("INSERT INTO NOVRA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (4, 20)");
        digita(f, f->DBEdit7, 4, &TF_DevolucaoDigitacaoPedido::RegiaoExit);
        modal->expect([](TForm *) {
            EXPECT_EQ(F_PesquisaGlobal2->Query->RecordCount(), 1);
            return mrOk;
        });
        f->b_representante->Click();
        EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE")->AsInteger(), 200);
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->AsInteger(), 20);
        // The chosen client is blocked: its box shows and the record stays in edit.
        modal->expect([](TForm *) {
            EXPECT_EQ(F_PesquisaGlobal2->Query->FieldByName("Código")->AsInteger(), 3000);
            return mrOk;
        });
        EXPECT_FALSE(passa([&] { f->b_Cliente->Click(); }));
        EXPECT_EQ(dialogs->lastText(), "Não é possível realizar esta operação com um Cliente Bloqueado!");
        EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE")->AsInteger(), 3000);
        EXPECT_TRUE(campo("CODIGO_CLIENTE")->IsNull());
        EXPECT_EQ(a->Q_Pedido->State(), TDataSetState::dsInsert);
        // F3 opens the field's search; closed without a choice it changes nothing.
        modal->expectClose();
        int tecla = VK_F3;
        f->DBEdit3->OnKeyDown(f->DBEdit3, tecla, Qt::NoModifier);
        EXPECT_EQ(modal->shown.last(), "TF_PesquisaGlobal2");
        EXPECT_TRUE(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull());
    }, mrCancel);
}

TEST_F(DigitacaoPedidoDevolucao, CreditBoxAndDiscounts)
{
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        digita(f, f->DBEdit2, 1, &TF_DevolucaoDigitacaoPedido::EmpresaExit);
        digita(f, f->DBEdit1, 200, &TF_DevolucaoDigitacaoPedido::RepresentanteExit);
        // The agent allows promotional and special discounts; special needs the client too.
        EXPECT_TRUE(f->Tab_Descontos->TabVisible());
        EXPECT_TRUE(f->edDescontoPromocional->isVisibleTo(f->Tab_Descontos));
        EXPECT_FALSE(f->edDescontoFinanceiro->isVisibleTo(f->Tab_Descontos));
        EXPECT_FALSE(f->edDescontoEspecial->isVisibleTo(f->Tab_Descontos));
        EXPECT_EQ(campo("DESCONTO_DUPLICATA")->AsFloat(), 0);
        EXPECT_FALSE(campo("DESCONTO_DUPLICATA")->IsNull());
        digita(f, f->DBEdit4, 3000, &TF_DevolucaoDigitacaoPedido::ClienteExit);
        EXPECT_TRUE(f->edDescontoEspecial->isVisibleTo(f->Tab_Descontos));
        // Credit of client 30: limit 10000, the open title, nothing pending yet.
        EXPECT_EQ(f->lbSituacao->Caption(), "Normal");
        EXPECT_EQ(f->lbLimitePedido->Caption(), FormatFloat("#,###,###,##0.00", 5000));
        EXPECT_EQ(f->lbLimiteCredito->Caption(), FormatFloat("#,###,###,##0.00", 10000));
        EXPECT_EQ(f->lbDebito->Caption(), FormatFloat("#,###,###,##0.00", 1500));
        EXPECT_EQ(f->lbSaldo->Caption(), FormatFloat("#,###,###,##0.00", 8500));
        // The agent without discounts hides the tab.
        host("UPDATE NOVRA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 0, DESCONTO_ESPECIAL = 0 WHERE CODIGO_REPRESENTANTE = 20");
        f->Visualiza_Descontos();
        EXPECT_FALSE(f->Tab_Descontos->TabVisible());
    }, mrCancel);
    // The user's right is read by the whole name: "_" is no wildcard.
    TQuery *p = entrada()->Q_VerificaPermissao;
    ASSERT_FALSE(p->IsEmpty());
    EXPECT_EQ(p->FieldByName("VISUALIZAR_PEDIDOS")->AsInteger(), 1);
    p->Close();
    p->ParamByName("USUARIO")->SetAsString("FATUR_STA");
    p->Open();
    EXPECT_TRUE(p->IsEmpty());
}

TEST_F(DigitacaoPedidoDevolucao, ClosingAfterTwoSavesPutsBothOrdersOnOneLoadList)
{
    double primeiro = 0, segundo = 0;
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        completo(f);
        primeiro = campo("SEQUENCIAL_PEDIDO")->AsFloat();
        item(primeiro, 12.5);
        dialogs->expect(IDYES);  // the other order of the client today: the first one
        f->B_Novo->Click();
        EXPECT_EQ(a->Q_Pedido->State(), TDataSetState::dsInsert);
        segundo = campo("SEQUENCIAL_PEDIDO")->AsFloat();
        EXPECT_NE(segundo, primeiro);
        completo(f);
        item(segundo, 8);
        f->Memo1->SetText("Levar pela manhã");
        f->B_Grava->Click();
        return;
    });
    EXPECT_TRUE(entrada()->efetivado);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO"), 1);
    const db::ExecResult r = host(
        "SELECT CODIGO_EMPRESA, TRUNC(DATA_SAIDA) - TRUNC(SYSDATE), TRUNC(DATA) - TRUNC(SYSDATE), SEQUENCIAL_REGIAO_VENDA, PLACA_VEICULO, "
        "NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, OBSERVACOES, LIBERADO, USUARIO_VISTO, SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO");
    QStringList v;
    for (const QVariant &c : r.result.rows[0])
        v << c.toString();
    const QString romaneio = v.takeLast();
    EXPECT_EQ(v, (QStringList{"1", "0", "0", "4", "ABC1D23", "L-998", "15", "Levar pela manhã", "1", "FATURISTA"}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1 AND ORDEM_CARREGAMENTO = 0 "
                                   "AND SEQUENCIAL_PEDIDO IN (%2, %3)")
                        .arg(romaneio)
                        .arg(primeiro)
                        .arg(segundo)),
              2);
    // All of it inside the return: cancelled, neither orders nor load list stay.
    dialogs->expect(IDYES);
    a->Cancelar[4]->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO"), 1);
}

TEST_F(DigitacaoPedidoDevolucao, NoLoadListAfterARefusedSaveNorForOrdersThatWentAway)
{
    // The header save refuses the order: the form stays open and closing makes no load list.
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        completo(f);
        item(campo("SEQUENCIAL_PEDIDO")->AsFloat(), 10);
        a->Q_Pedido->BeforePost = [](TDataSet *) { throw Exception("Pedido recusado"); };
        EXPECT_THROW(f->B_GravaClick(nullptr), std::exception);
        EXPECT_FALSE(f->efetivado);
        EXPECT_EQ(a->Q_Pedido->State(), TDataSetState::dsInsert);
        a->Q_Pedido->BeforePost = nullptr;
    }, mrCancel);
    EXPECT_EQ(dialogs->lastText(), "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO"), 0);

    // Saved, but without items: the order is deleted on closing and no empty load list is made.
    delete F_DevolucaoDigitacaoPedido;
    cabecalhoNovo(a);
    double pedido = 0;
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        completo(f);
        pedido = campo("SEQUENCIAL_PEDIDO")->AsFloat();
        host("INSERT INTO NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (77, :P)", {{"P", pedido}});
        f->B_Grava->Click();
    });
    EXPECT_TRUE(entrada()->efetivado);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO"), 0);

    // An item priced 0: "No" keeps the form open, "Yes" deletes the order with its items.
    delete F_DevolucaoDigitacaoPedido;
    cabecalhoNovo(a);
    novo([&](TF_DevolucaoDigitacaoPedido *f) {
        completo(f);
        pedido = campo("SEQUENCIAL_PEDIDO")->AsFloat();
        item(pedido, 0);
        dialogs->expect(IDNO);
        f->B_Grava->Click();
        EXPECT_EQ(dialogs->lastText(), "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?");
        EXPECT_TRUE(f->isVisible());
        dialogs->expect(IDYES);
        f->Close();
    });
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO"), 0);
}

// As "&Gerar Pedido" opens it, the header dataset stands on the returned order until the new
// header is inserted; left unsaved, the dataset is back on the returned order, whose items (one
// priced 0) and row stay: nothing is asked and nothing deleted.
TEST_F(DigitacaoPedidoDevolucao, ANewHeaderLeftUnsavedLeavesTheReturnedOrderAlone)
{
    item(500, 0);
    item(500, 12);
    TQuery *q = a->Q_Pedido;
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(500);
    q->Open();
    const size_t caixas = dialogs->shown.size();
    novo([&](TF_DevolucaoDigitacaoPedido *f) { completo(f); }, mrCancel);
    EXPECT_EQ(dialogs->lastText(), "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(dialogs->shown.size(), caixas + 1);
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO")->AsInteger(), 500);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500"), 2);
}

}  // namespace
