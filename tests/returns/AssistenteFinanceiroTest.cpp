// The wizard's finance and stock steps as the shipped wizard runs them: the instruction dialog
// over the right order's titles with its default instruction, the settlement dialog on the
// client's titles with its searches locked, the receivable title editor in return mode, the
// payable title with its link to the return, and the manual entry of shipped quantities.
#include "DevolucaoFixture.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"

namespace {

class AssistenteFinanceiro : public DevolucaoFixture {
protected:
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (11, 'Abatimento parcial')",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (12, 'Abatimento integral')",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (13, 'Bonificação')",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (15, 'Classificação')",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (18, 'Outra venda')",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO, "
                 "CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO) VALUES (1, 11, 12, 13, 15, 18)",
                 // Open titles: 501 of the returned order, 601 of the abatement order 600, 701 of the grouping order 700.
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (600, 1, 30, 20)",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (700, 1, 30, 20)",
             })
            host(QString::fromUtf8(sql));
        for (const auto &[titulo, pedido] : {std::pair{501, 500}, std::pair{601, 600}, std::pair{701, 700}}) {
            host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
                                "NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (%1, 1, 1, 30, 'T%1', 100, TRUNC(SYSDATE), TRUNC(SYSDATE) + 20)")
                     .arg(titulo));
            host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (%1, %2)")
                     .arg(titulo)
                     .arg(pedido));
        }
        host("INSERT INTO NOVRA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 700)");
        host("INSERT INTO NOVRA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 1, 500)");
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (9700, 700)");
        tela->AbreParametros();
    }

    static QList<int> chaves(TDataSet *ds)
    {
        QList<int> out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QStringLiteral("Chave"))->AsInteger();
        return out;
    }
};

TEST_F(AssistenteFinanceiro, TheInstructionListsTheRightOrdersTitlesWithTheKindsDefault)
{
    struct Caso {
        int tipo;
        bool integral, quebra, agrupado, pagina2;
        QString tipoDevolucao;
        QList<int> titulos;
        QString instrucao;
    };
    const std::vector<Caso> casos = {
        {0, false, false, false, false, "D", {501}, "11"},  {0, true, false, false, false, "D", {501}, "12"},
        {0, false, true, false, false, "Q", {501}, "15"},   {6, false, false, false, false, "D", {501}, "15"},
        {1, false, false, false, false, "R", {501}, "11"},  {3, false, false, false, false, "B", {501}, "13"},
        {4, false, false, false, false, "B", {501}, "13"},  {8, false, false, false, false, "O", {601}, "18"},
        {2, false, false, false, false, "D", {501}, ""},    {5, false, false, false, false, "D", {501}, ""},
        {7, false, false, false, false, "D", {501}, ""},    {0, false, false, true, false, "D", {701}, "11"},
        // Page 2: always the returned order; its own defaults.
        {0, true, false, true, true, "D", {501}, "12"},     {3, true, false, false, true, "B", {501}, ""},
        {0, true, true, false, true, "Q", {501}, "12"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1 integral %2 quebra %3 agrupado %4 página 2 %5")
                         .arg(c.tipo).arg(c.integral).arg(c.quebra).arg(c.agrupado).arg(c.pagina2).toStdString());
        tela->CheckBox1->SetChecked(c.quebra);
        tela->pedido_agrupado = c.agrupado ? 1 : 0;
        TF_DevolucaoMercadoriaAssistente *a = assistente(c.tipo, c.integral);
        a->tipo_devolucao = c.tipoDevolucao;
        a->sequencial_pedido_abatimento = 600;
        a->B_TituloPagar9->setEnabled(true);
        bool visto = false;
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Instrucao_Titulo *>(f);
            EXPECT_TRUE(d && d == F_Instrucao_Titulo);
            if (!d)
                return mrCancel;
            visto = true;
            EXPECT_TRUE(d->devolucao);
            EXPECT_EQ(chaves(d->Q_Titulo), c.titulos);
            EXPECT_EQ(d->Edit_Instrucao->Text(), c.instrucao);
            if (c.instrucao == "11") {
                EXPECT_EQ(d->Lb_Instrucao->Caption(), "Abatimento parcial");
            }
            EXPECT_FALSE(d->B_Pesquisa->isEnabled());
            EXPECT_FALSE(d->ComboBox1->isEnabled());
            EXPECT_EQ(d->b_seleciona->isEnabled(), c.pagina2);
            return mrCancel;
        });
        (c.pagina2 ? a->SpeedButton6 : a->B_Instrucao)->Click();
        EXPECT_TRUE(visto);
        EXPECT_EQ(F_Instrucao_Titulo, nullptr);
        // Pages 1, 5 and 9 take the payable title away on page 9; page 2 leaves it.
        EXPECT_EQ(a->B_TituloPagar9->isEnabled(), c.pagina2);
        EXPECT_EQ(c.pagina2 ? a->Avancar[2]->isEnabled() : a->Avancar[1]->isEnabled(), true);
        a->CancelarClick(6);
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
    }
    tela->pedido_agrupado = 0;
    tela->CheckBox1->SetChecked(false);
}

TEST_F(AssistenteFinanceiro, TheSettlementOpensOnTheClientsTitlesWithItsSearchesLocked)
{
    for (const auto &[tipo, integral, zerada] : {std::tuple{0, true, true}, std::tuple{1, true, true}, std::tuple{0, false, false},
                                                 std::tuple{3, true, false}}) {
        SCOPED_TRACE(QStringLiteral("tipo %1 integral %2").arg(tipo).arg(integral).toStdString());
        TF_DevolucaoMercadoriaAssistente *a = assistente(tipo, integral);
        const bool esperaZerada = zerada;  // clang before 16 cannot capture a structured binding
        bool visto = false;
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Recebimento_Titulo *>(f);
            EXPECT_TRUE(d && d == F_Recebimento_Titulo);
            if (!d)
                return mrCancel;
            visto = true;
            EXPECT_TRUE(d->devolucao);
            EXPECT_EQ(d->devolucao_integral, esperaZerada);
            EXPECT_EQ(d->ComboBox_Criterio->ItemIndex(), 2);
            EXPECT_EQ(d->Edit2->Text(), "30");
            EXPECT_EQ(d->Label2->Caption(), "Açougue São Jorge Ltda");
            EXPECT_EQ(d->DataBase->Date(), QDate::currentDate());
            for (QWidget *w : std::initializer_list<QWidget *>{d->DBLookupComboBox_Local, d->DBLookupComboBox_Empresa, d->DataBase,
                                                               d->ComboBox_Criterio, d->Edit2, d->Edit_Mes, d->b_cliente})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            // Searched at once over every local company: the client's three open titles,
            // each posting under the title's own local company.
            EXPECT_TRUE(d->Q_Titulo_Aberto->Active());
            EXPECT_EQ(d->Q_Titulo_Aberto->RecordCount(), 3);
            EXPECT_EQ(d->localPesquisa().toInt(), 0);
            EXPECT_EQ(d->localAtual().toInt(), 1);
            return mrCancel;
        });
        a->B_BaixaTitulo->Click();
        EXPECT_TRUE(visto);
        EXPECT_EQ(F_Recebimento_Titulo, nullptr);
        EXPECT_TRUE(a->Avancar[3]->isEnabled());
        a->CancelarClick(6);
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
    }
}

TEST_F(AssistenteFinanceiro, TheReceivableTitleOpensOnANewTitleInReturnMode)
{
    TF_DevolucaoMercadoriaAssistente *a = assistente(4);
    EXPECT_FALSE(a->titulo_devolucao);
    bool visto = false;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_Titulo_Receber_Novo_Detalhe *>(f);
        EXPECT_TRUE(e && e == F_Titulo_Receber_Novo_Detalhe);
        EXPECT_TRUE(F_Titulo_Receber_Novo != nullptr);
        visto = e != nullptr;
        // The editor reads the running wizard's flag; it made no wizard of its own.
        EXPECT_EQ(F_DevolucaoMercadoriaAssistente, a);
        EXPECT_TRUE(a->titulo_devolucao);
        if (F_Titulo_Receber_Novo) {
            EXPECT_EQ(F_Titulo_Receber_Novo->Q_Titulo_Receber->State(), TDataSetState::dsInsert);
        }
        return mrCancel;
    });
    a->B_TituloReceber->Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    EXPECT_TRUE(a->Avancar[7]->isEnabled());
    EXPECT_TRUE(a->titulo_devolucao);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER"), 3);
}

TEST_F(AssistenteFinanceiro, APayableTitleLeftUnsavedLinksNothing)
{
    host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (3030, 'Açougue São Jorge (fornecedor)')");
    // Another title of the company, which the list may show as its current row.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR) "
         "VALUES (9, 1, 3030, 'T9', 10)");
    tela->fornecedor_cliente = 3030;
    tela->valor_devolucao = 123.45;
    TF_DevolucaoMercadoriaAssistente *a = assistente(7);
    a->CurrencyEdit1->SetValue(0);
    a->Notebook1->setCurrentIndex(0);
    bool visto = false;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_Titulo_Pagar_Detalhe *>(f);
        EXPECT_TRUE(e && e == F_Titulo_Pagar_Detalhe);
        if (!e)
            return mrCancel;
        visto = true;
        TDataSet *q = F_Titulo_Pagar->Q_TituloPagar;
        EXPECT_EQ(F_Titulo_Pagar->utiliza_devolucao, 1);
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 3030);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 123.45);
        EXPECT_FALSE(e->b_parcela->isEnabled());
        // Leaving it: the editor's own question, answered No.
        dialogs->expect(IDNO);
        return mrCancel;
    });
    a->Avancar[0]->Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(a->gerou_titulo, 0);
    EXPECT_EQ(F_Titulo_Pagar, nullptr);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR"), 1);
    // The page stays for another try.
    EXPECT_EQ(a->Avancar[0]->Caption(), "&Avançar");
    EXPECT_TRUE(a->Cancelar[0]->isEnabled());
}

// Two payable titles made on page 9 are each linked to the return; cancelling the wizard takes
// the titles and their links back with the rest, concluding keeps them.
TEST_F(AssistenteFinanceiro, EachPayableTitleMadeIsLinkedToTheReturnUntilTheWizardIsCancelled)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
             "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 1)",
             "UPDATE NOVRA_FIS.EMPRESA SET CODIGO_INDICE = 1",
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'FATURISTA')",
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (3030, 'Açougue São Jorge (fornecedor)', 'A')",
         })
        host(QString::fromUtf8(sql));
    tela->fornecedor_cliente = 3030;
    tela->valor_devolucao = 80;
    for (bool conclui : {false, true}) {
        SCOPED_TRACE(conclui ? "concluído" : "cancelado");
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
        TF_DevolucaoMercadoriaAssistente *a = assistente(6);
        a->Notebook1->setCurrentIndex(9);
        QList<double> feitos;
        for (const char *numero : {"DEV-1", "DEV-2"}) {
            modal->expect([&, numero](TForm *f) {
                auto *e = qobject_cast<TF_Titulo_Pagar_Detalhe *>(f);
                if (!e)
                    return mrCancel;
                TDataSet *q = F_Titulo_Pagar->Q_TituloPagar;
                q->FieldByName("NUMERO_TITULO")->SetAsString(QString::fromLatin1(numero));
                q->FieldByName("CODIGO_ESPECIE")->SetAsString("DUP");
                e->B_Grava->Click();
                return mrOk;
            });
            a->B_TituloPagar9->Click();
            EXPECT_EQ(modal->pending(), 0);
            EXPECT_GT(a->gerou_titulo, 0);
            feitos << a->gerou_titulo;
            EXPECT_TRUE(a->Avancar[9]->isEnabled());
            EXPECT_FALSE(a->Voltar[9]->isEnabled());
            EXPECT_FALSE(a->B_Instrucao9->isEnabled());
        }
        ASSERT_EQ(feitos.size(), 2);
        EXPECT_NE(feitos[0], feitos[1]);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR WHERE ID_DEVOLUCAO_PEDIDO = 77 "
                                       "AND SEQUENCIAL_TITULO_PAGAR IN (%1, %2)").arg(feitos[0]).arg(feitos[1])),
                  2);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 3030 AND VALOR = 80 AND CODIGO_EMPRESA = 1"), 2);
        if (conclui) {
            a->Avancar[9]->Click();
            EXPECT_TRUE(tela->assistente_concluido);
            EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
            EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), 2);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR"), 2);
        } else {
            dialogs->expect(IDYES);
            a->Cancelar[9]->Click();
            EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), 0);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR"), 0);
            tela->AdicionaItem(50, 10, 1, QStringLiteral("P"), 20);
        }
    }
}

class ExportacaoManual : public DevolucaoFixture {
protected:
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (51, 400, 'Acém')");
        for (const auto &[pedido, item, produto] : {std::tuple{900, 1, 50}, std::tuple{900, 2, 51}, std::tuple{901, 3, 50}, std::tuple{902, 4, 50}}) {
            if (item != 2)
                host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (%1, 1, %2)")
                         .arg(pedido)
                         .arg(pedido == 901 ? 3000 : 30));
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_EXPEDIDO, "
                                "QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (%1, %2, %3, 1, 1, 1)")
                     .arg(item)
                     .arg(pedido)
                     .arg(produto));
        }
        LimpaClausulaIn(0);
    }
    void TearDown() override
    {
        delete F_DevolucaoExportacaoProdutosManual;
        DevolucaoFixture::TearDown();
    }
    TF_DevolucaoExportacaoProdutosManual *abre()
    {
        F_DevolucaoExportacaoProdutosManual = CreateForm<TF_DevolucaoExportacaoProdutosManual>();
        F_DevolucaoExportacaoProdutosManual->FormShow();
        return F_DevolucaoExportacaoProdutosManual;
    }
    QVariant item(int i, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(QLatin1String(coluna)).arg(i));
    }
};

TEST_F(ExportacaoManual, NoOrderHandedOverShowsNothing)
{
    TF_DevolucaoExportacaoProdutosManual *f = abre();
    EXPECT_EQ(f->EditPedido->Value(), 0);
    EXPECT_TRUE(f->Q_Item_Pedido->Active());
    EXPECT_TRUE(f->Q_Item_Pedido->IsEmpty());
    EXPECT_EQ(f->Label4->Caption(), "-");
}

TEST_F(ExportacaoManual, TypedQuantitiesAreStoredAsShippedAndToInvoice)
{
    InsereClausulaIn(0, 900);
    InsereClausulaIn(0, 902);
    TF_DevolucaoExportacaoProdutosManual *f = abre();
    EXPECT_EQ(f->EditPedido->Value(), 900);
    EXPECT_EQ(f->Label4->Caption(), "Açougue São Jorge Ltda");
    TQuery *q = f->Q_Item_Pedido;
    ASSERT_EQ(q->RecordCount(), 2);
    // Ordered by product code: Acém (400) first.
    EXPECT_EQ(q->FieldByName("CODIGO_PRODUTO")->AsInteger(), 400);
    EXPECT_EQ(q->FieldByName("QUANTIDADE_EXPEDIDO")->DisplayFormat, ",0.00");
    q->Edit();
    q->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(12);
    q->FieldByName("QUANTIDADE_PESO")->SetAsFloat(250.5);
    q->Next();  // leaving the row writes it
    EXPECT_EQ(item(2, "QUANTIDADE_EXPEDIDO").toDouble(), 12);
    EXPECT_EQ(item(2, "QUANTIDADE_FATURAR").toDouble(), 12);
    EXPECT_EQ(item(2, "QUANTIDADE_PESO").toDouble(), 250.5);
    EXPECT_EQ(item(1, "QUANTIDADE_EXPEDIDO").toDouble(), 1);

    // A row inserted goes at once.
    q->Append();
    EXPECT_NE(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(q->RecordCount(), 2);

    // An order that does not exist keeps the label and the list.
    f->EditPedido->SetValue(555);
    f->EditPedidoExit();
    EXPECT_EQ(f->Label4->Caption(), "Açougue São Jorge Ltda");
    EXPECT_EQ(q->RecordCount(), 2);

    // An order not handed over is refused.
    f->EditPedido->SetValue(901);
    EXPECT_THROW(f->EditPedidoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Pedido não pertence à devolução em andamento!");
    EXPECT_EQ(q->RecordCount(), 2);

    // Another handed-over order; a row still in edit is saved on close.
    f->EditPedido->SetValue(902);
    f->EditPedidoExit();
    ASSERT_EQ(q->RecordCount(), 1);
    q->Edit();
    q->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(7);
    bool fecha = true;
    f->FormCloseQuery(fecha);
    EXPECT_TRUE(fecha);
    EXPECT_EQ(item(4, "QUANTIDADE_EXPEDIDO").toDouble(), 7);
    EXPECT_EQ(item(4, "QUANTIDADE_FATURAR").toDouble(), 7);
}

}  // namespace
