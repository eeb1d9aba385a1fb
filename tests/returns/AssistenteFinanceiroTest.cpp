// The wizard's finance and stock steps as the shipped wizard runs them: the instruction dialog
// over the right order's titles with its default instruction, the settlement dialog on the
// client's titles with its searches locked, the receivable title editor in return mode, the
// payable title with its link to the return, and the manual entry of shipped quantities; every
// kind taken to "&Concluir" through the real steps, and cancelled after each step.
#include "DevolucaoFixture.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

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

    // A return worth 80,00 whose client is also supplier 3030, with what the payable title
    // editor needs to save.
    void pagavel()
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
    pagavel();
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
    // The columns typed in are pale yellow (14745341, blue-green-red 0xE0FFFD); code and product
    // keep the grid's own background.
    const QColor amarelo(14745341 & 0xFF, (14745341 >> 8) & 0xFF, (14745341 >> 16) & 0xFF);
    for (int coluna = 0; coluna < 4; ++coluna) {
        const QVariant fundo = f->DBGrid1->model()->data(f->DBGrid1->model()->index(0, coluna), Qt::BackgroundRole);
        EXPECT_EQ(fundo.value<QColor>(), coluna >= 2 ? amarelo : QColor()) << coluna;
        EXPECT_EQ(bool(f->DBGrid1->model()->flags(f->DBGrid1->model()->index(0, coluna)) & Qt::ItemIsEditable), coluna >= 2) << coluna;
    }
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

namespace {

// The shipped wizard taken to its end by every kind, each step through its real screen: the
// return recorded by "&Atualiza Pedido Devolvido", the instructions confirmed in "Instruções"
// (each related to the return), the settlement posted in "Liquidação de Títulos", the
// receivable and payable titles saved in their editors. Expected rows follow from the case.
class ConclusaoDevolucao : public AssistenteFinanceiro {
protected:
    void SetUp() override
    {
        AssistenteFinanceiro::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (101, 'Avaria', 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (5001, 500, 50, 40)",
                 // Instructions the user may give that leave the title as it is.
                 "UPDATE NOVRA_FIN.INSTRUCAO_COBRANCA SET CAMPO_MODIFICACAO = 'G', TIPO_COMPLEMENTO = 'N', COMPLEMENTO = 1, ATUALIZA_TITULO = 0",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) SELECT CODIGO_INSTRUCAO_COBRANCA, USER "
                 "FROM NOVRA_FIN.INSTRUCAO_COBRANCA",
                 // Settlement kinds that take one title each.
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'A VISTA', 'D', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (4, 'FOLHA', 'F', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'CANCELAMENTO', 'N', 1)",
                 // What the receivable title editor needs to save.
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Receita de vendas', 1, 1)",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1",
             })
            host(QString::fromUtf8(sql));
        pagavel();
    }

    struct Caso {
        int tipo;
        bool integral = false;
        bool quebra = false;
        bool pagar = false;       // page 9 or 11: the payable title instead of the instruction
        int categoria = 5;        // of the returned order (6 is a bonus category)
        int baixa = 0;            // the settlement kind of page 3 (entered from page 2), 0 for none
        QStringList rota;         // the pages whose step ran, in order
        bool concluido = true;
    };

    // The return type "&Atualiza Pedido Devolvido" records for the case.
    static QString tipoDevolucao(const Caso &c)
    {
        if (c.quebra)
            return QStringLiteral("Q");
        return QStringList{"D", "R", "D", "B", "B", "D", "D", "D", "O"}.at(c.tipo);
    }
    // The company's default instruction for the step, as its parameters read (11 partial, 12
    // integral, 13 bonus, 15 classification, 18 another sale); none gives the code typed (11).
    static int instrucaoEsperada(const Caso &c, bool pagina2)
    {
        if (pagina2)
            return (c.tipo == 0 || c.tipo == 1) && c.integral ? 12 : 11;
        if ((c.tipo == 0 && c.quebra) || c.tipo == 6)
            return 15;
        if (c.tipo == 0 || c.tipo == 1)
            return c.integral ? 12 : 11;
        if (c.tipo == 3 || c.tipo == 4)
            return 13;
        if (c.tipo == 8)
            return 18;
        return 11;
    }

    // "Instruções": the code proposed (or 11 typed when none is), every listed title added with
    // "Detalhes Instrução" accepted, "&Confirmar", then closed.
    void instrucao(const Caso &c, bool pagina2)
    {
        modal->expect([this, c, pagina2](TForm *f) {
            auto *d = qobject_cast<TF_Instrucao_Titulo *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            const int esperado = instrucaoEsperada(c, pagina2);
            if (d->Edit_Instrucao->Text().isEmpty()) {
                d->Edit_Instrucao->SetText(QString::number(esperado));
                d->Edit_InstrucaoExit();
            }
            EXPECT_EQ(d->Edit_Instrucao->Text(), QString::number(esperado));
            const QList<int> titulos = chaves(d->Q_Titulo);
            EXPECT_EQ(titulos, QList<int>{c.tipo == 8 && !pagina2 ? 601 : 501});
            for (int t : titulos) {
                d->Q_Titulo->Locate(QStringLiteral("Chave"), t);
                d->DBGrid1->clearSelection();
                modal->expect([](TForm *g) {
                    auto *detalhe = qobject_cast<TF_Instrucao_Titulo_Detalhe *>(g);
                    EXPECT_TRUE(detalhe);
                    if (!detalhe)
                        return mrCancel;
                    detalhe->B_OK->Click();
                    return mrNone;
                });
                d->b_adicionaClick();
            }
            d->b_confirmarClick();
            EXPECT_EQ(dialogs->lastText(), "Operação confirmada !");
            instrucoes << QStringLiteral("%1:%2").arg(titulos.value(0)).arg(esperado);
            return mrOk;
        });
    }

    // "Liquidação de Títulos": the returned order's title settled by the kind, its line as proposed.
    void baixa(int tipoBaixa)
    {
        modal->expect([this, tipoBaixa](TForm *f) {
            auto *d = qobject_cast<TF_Recebimento_Titulo *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            EXPECT_TRUE(d->Q_Titulo_Aberto->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 501));
            d->Edit3->SetText(QString::number(tipoBaixa));
            d->Edit3Exit();
            modal->expect([](TForm *g) {
                auto *linha = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(g);
                EXPECT_TRUE(linha);
                if (!linha)
                    return mrCancel;
                linha->B_Grava->Click();
                return mrNone;
            });
            d->b_baixarClick();
            return mrOk;
        });
    }

    // The receivable title of the returned value, saved.
    void tituloReceber()
    {
        modal->expect([](TForm *f) {
            auto *e = qobject_cast<TF_Titulo_Receber_Novo_Detalhe *>(f);
            EXPECT_TRUE(e);
            if (!e)
                return mrCancel;
            EXPECT_TRUE(F_DevolucaoMercadoriaAssistente->titulo_devolucao);
            TDataSet *q = e->MainTable;
            const QDateTime vencimento(QDate::currentDate().addDays(30), QTime(0, 0));
            q->FieldByName("NUMERO_TITULO")->SetAsString("DEV-R");
            q->FieldByName("CODIGO_CLIENTE")->SetAsFloat(30);
            q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(500);
            q->FieldByName("VALOR")->SetAsFloat(80);
            q->FieldByName("DATA_VENCIMENTO")->SetValue(vencimento);
            q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetValue(vencimento);
            DispatchEvent([e] { e->B_Grava->Click(); });
            return mrOk;
        });
    }

    // The payable title the editor starts with the return's company, supplier and value, saved.
    void tituloPagar()
    {
        modal->expect([](TForm *f) {
            auto *e = qobject_cast<TF_Titulo_Pagar_Detalhe *>(f);
            EXPECT_TRUE(e);
            if (!e)
                return mrCancel;
            TDataSet *q = F_Titulo_Pagar->Q_TituloPagar;
            q->FieldByName("NUMERO_TITULO")->SetAsString("DEV-P");
            q->FieldByName("CODIGO_ESPECIE")->SetAsString("DUP");
            e->B_Grava->Click();
            return mrOk;
        });
    }

    // Walks the wizard as the clerk does: on each page its step, then the forward button. With
    // ate >= 0 the wizard is cancelled once that many steps ran. Gives the pages whose step ran.
    QStringList percorre(TF_DevolucaoMercadoriaAssistente *a, const Caso &c, int ate = -1)
    {
        QStringList rota;
        bool pagina2 = c.baixa == 0;
        for (int volta = 0; volta < 12 && a->UnidadeAberta(); ++volta) {
            const int p = a->PaginaAtual();
            bool salta = false, pagarNoAvanco = false;
            switch (p) {
            case 0:
                if (a->B_GerarPedido->isEnabled()) {
                    dialogs->expect(IDYES);
                    a->B_GerarPedido->Click();
                    EXPECT_EQ(dialogs->lastText(), "Processamento Concluído!");
                    if (!pagina2) {
                        // No page of the graph leads a kind 0 return to page 8 and on to page 2;
                        // the integral instruction and the settlement are entered from here.
                        pagina2 = salta = true;
                    }
                }
                // Kind 7 makes its payable title with the forward button itself.
                pagarNoAvanco = c.tipo == 7 && a->Avancar[0]->Caption() != QStringLiteral("&Concluir");
                break;
            case 1: instrucao(c, false); a->B_Instrucao->Click(); break;
            case 2: instrucao(c, true); a->SpeedButton6->Click(); break;
            case 3: baixa(c.baixa); a->B_BaixaTitulo->Click(); break;
            case 4:
                // The entry opens on a new re-billing header, left with nothing typed: nothing
                // asked, nothing kept.
                modal->expect([](TForm *) { return mrCancel; });
                a->b_Pedido->Click();
                break;
            case 5: instrucao(c, false); a->B_Instrucao5->Click(); break;
            case 6:
                a->CurrencyEdit1->SetValue(101);
                a->CurrencyEdit1Exit();
                break;
            case 7: tituloReceber(); a->B_TituloReceber->Click(); break;
            case 8:
                // The move of the shipped boxes is optional (its screens are tested beside it);
                // an integral re-billing asks first, and No makes no transfer form.
                if (c.integral) {
                    dialogs->expect(IDNO);
                    a->B_Exportacao->Click();
                    EXPECT_EQ(F_ExportacaoProdutosExpedidos, nullptr);
                }
                break;
            case 9:
                if (c.pagar) {
                    tituloPagar();
                    a->B_TituloPagar9->Click();
                } else {
                    instrucao(c, false);
                    a->B_Instrucao9->Click();
                }
                break;
            case 10:
                a->CurrencyEdit2->SetValue(600);
                a->CurrencyEdit2Exit();
                break;
            case 11:
                // The payable title is made by the forward button itself, which then concludes.
                a->cxRadioGroup1->SetItemIndex(c.pagar ? 1 : 0);
                if (c.pagar) {
                    tituloPagar();
                    a->Avancar[11]->Click();
                    EXPECT_EQ(a->Avancar[11]->Caption(), "&Concluir");
                }
                break;
            default: break;
            }
            // No screen of a step commits: the return is still one open transaction.
            EXPECT_TRUE(DataModule_Library->Database1->InTransaction()) << "page " << p;
            if (rota.isEmpty() || rota.last() != QString::number(p))
                rota << QString::number(p);
            EXPECT_EQ(modal->pending(), 0) << "page " << p;
            if (ate >= 0 && rota.size() >= ate) {
                if (p != 6)
                    dialogs->expect(IDYES);
                a->Cancelar[size_t(p)]->Click();
                return rota;
            }
            if (salta) {
                a->Notebook1->setCurrentIndex(2);
                a->Voltar[2]->setEnabled(true);
                a->Avancar[2]->setEnabled(false);
                continue;
            }
            const QString antes = a->Avancar[size_t(p)]->Caption();
            if (pagarNoAvanco)
                tituloPagar();
            a->Avancar[size_t(p)]->Click();
            EXPECT_EQ(modal->pending(), 0) << "page " << p;
            if (a->UnidadeAberta() && a->PaginaAtual() == p && a->Avancar[size_t(p)]->Caption() == antes)
                break;  // the button leads nowhere
        }
        return rota;
    }

    // A fresh showing of the wizard for the case, the return screen's items back in place.
    TF_DevolucaoMercadoriaAssistente *novo(const Caso &c)
    {
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
        host(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = %1 WHERE SEQUENCIAL_PEDIDO = 500").arg(c.categoria));
        if (tela->Q_WorkItemPedido->IsEmpty()) {
            tela->AdicionaItem(50, 10, 1, QStringLiteral("P"), 20);
            tela->AdicionaItem(50, 5, 1, QStringLiteral("P"), 20);
        }
        tela->CheckBox1->SetChecked(c.quebra);
        tela->id_devolucao_pedido = 0;  // the screen hands no recorded return: the wizard records it
        tela->assistente_concluido = false;
        instrucoes.clear();
        return assistente(c.tipo, c.integral);
    }

    static std::vector<Caso> casos()
    {
        using L = QStringList;
        return {
            {0, false, false, false, 5, 0, L{"6", "0", "1"}},
            {0, true, false, false, 5, 0, L{"6", "0", "1"}},
            {0, false, true, false, 5, 0, L{"6", "0", "1"}},
            {1, false, false, false, 5, 0, L{"6", "0", "4", "8", "11", "1"}},
            {1, true, false, true, 5, 0, L{"6", "0", "4", "8", "11"}},
            {2, false, false, false, 5, 0, L{"5"}},
            {3, false, false, false, 5, 0, L{"6", "0", "1"}},
            {4, false, false, false, 5, 0, L{"6", "0", "1", "7"}},
            {4, false, false, false, 6, 0, L{"6", "0"}},
            {5, false, false, false, 5, 0, L{"6"}, false},
            {6, false, false, false, 5, 0, L{"6", "0", "9"}},
            {6, false, false, true, 5, 0, L{"6", "0", "9"}},
            {7, false, false, false, 5, 0, L{"6", "0"}},
            {8, false, false, false, 5, 0, L{"6", "10", "0", "5"}},
            // The settlement: an integral return receives nothing by kinds D, F and N; a partial one the open value.
            {0, true, false, false, 5, 3, L{"6", "0", "2", "3"}},
            {0, true, false, false, 5, 4, L{"6", "0", "2", "3"}},
            {0, true, false, false, 5, 6, L{"6", "0", "2", "3"}},
            {1, true, false, false, 5, 3, L{"6", "0", "2", "3"}},
            {0, false, false, false, 5, 3, L{"6", "0", "2", "3"}},
        };
    }

    static QString rotulo(const Caso &c)
    {
        return QStringLiteral("tipo %1 integral %2 quebra %3 pagar %4 categoria %5 baixa %6")
            .arg(c.tipo).arg(c.integral).arg(c.quebra).arg(c.pagar).arg(c.categoria).arg(c.baixa);
    }

    // Every table of the database, row by row (sequences live apart).
    QString dump()
    {
        QStringList out;
        for (const QString &t : database.tableNames()) {
            QStringList rows;
            for (const auto &row : host(QStringLiteral("SELECT * FROM %1").arg(t)).result.rows) {
                QStringList v;
                for (const QVariant &x : row)
                    v << (x.isNull() ? QStringLiteral("-") : x.toString());
                rows << v.join(QLatin1Char('|'));
            }
            rows.sort();
            out << t << rows;
        }
        return out.join(QLatin1Char('\n'));
    }

    QString lista(const QString &sql) { return hostList(sql); }

    QStringList instrucoes;  // "title:code" of each instruction confirmed
};

TEST_F(ConclusaoDevolucao, EveryKindConcludesThroughTheRealStepsAndCommitsOnce)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(rotulo(c).toStdString());
        // What earlier cases concluded is gone: each case starts from the same rows.
        for (const char *t : {"NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR", "NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO", "NOVRA_FIN.INSTRUCAO_TITULO",
                              "NOVRA_FIN.RECEBIMENTO_FATURA", "NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO", "NOVRA_VEN.DEVOLUCAO_PEDIDO", "NOVRA_FIN.TITULO_PAGAR"})
            host(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-R'");
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_RECEBIDO = NULL");
        TF_DevolucaoMercadoriaAssistente *a = novo(c);
        EXPECT_EQ(percorre(a, c), c.rota);
        EXPECT_EQ(tela->assistente_concluido, c.concluido);
        if (!c.concluido) {
            a->CancelarClick(a->PaginaAtual());
            EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO"), 0);
            continue;
        }
        EXPECT_FALSE(a->UnidadeAberta());
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());

        // The return, recorded once by the update; kind 2, which has neither the update nor the
        // reason page, records it without a reason before its instruction.
        EXPECT_EQ(lista("SELECT TIPO_DEVOLUCAO || ':' || CODIGO_MOTIVO_DEVOLUCAO FROM NOVRA_VEN.DEVOLUCAO_PEDIDO"),
                  tipoDevolucao(c) + (c.tipo == 2 ? ":" : ":101"));
        const QString id = QString::number(tela->id_devolucao_pedido, 'f', 0);
        EXPECT_NE(tela->id_devolucao_pedido, 0);
        EXPECT_EQ(lista("SELECT ID_DEVOLUCAO_PEDIDO FROM NOVRA_VEN.DEVOLUCAO_PEDIDO"), id);
        // Both returned lines of the screen: 10 and 5 of product 50, no discount.
        EXPECT_EQ(lista("SELECT ID_DEVOLUCAO_PEDIDO || ':' || SEQUENCIAL_PRODUTO || ':' || QUANTIDADE_DEVOLVIDA || ':' || DESCONTO "
                        "FROM NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO ORDER BY QUANTIDADE_DEVOLVIDA DESC"),
                  id + ":50:10:0," + id + ":50:5:0");
        // Each instruction confirmed is stored and related to the return.
        EXPECT_EQ(lista("SELECT I.SEQUENCIAL_TITULO_RECEBER || ':' || I.CODIGO_INSTRUCAO_COBRANCA || ':' || D.ID_DEVOLUCAO_PEDIDO\n"
                        "  FROM NOVRA_FIN.INSTRUCAO_TITULO I LEFT JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D\n"
                        "    ON D.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER ORDER BY 1"),
                  instrucoes.isEmpty() ? QString() : (instrucoes.join(':' + id + ',') + ':' + id));
        // The settlement: nothing received for an integral return, the open 100,00 for a partial one.
        const QString recebido = c.integral ? QStringLiteral("0") : QStringLiteral("100");
        EXPECT_EQ(lista("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || CODIGO_TIPO_BAIXA || ':' || VALOR_BRUTO || ':' || VALOR_LIQUIDO "
                        "FROM NOVRA_FIN.RECEBIMENTO_FATURA"),
                  c.baixa ? QStringLiteral("501:%1:%2:%2").arg(c.baixa).arg(recebido) : QString());
        // The receivable title, made in return mode (kind 4 outside a bonus category).
        const bool receber = c.tipo == 4 && c.categoria == 5;
        EXPECT_EQ(a->titulo_devolucao, receber);
        EXPECT_EQ(lista("SELECT CODIGO_CLIENTE || ':' || VALOR FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-R'"),
                  receber ? QStringLiteral("30:80") : QString());
        // The payable title with the return's company, supplier and value, linked to the return.
        const bool pagar = c.tipo == 7 || c.pagar;
        EXPECT_EQ(lista("SELECT T.CODIGO_EMPRESA || ':' || T.CODIGO_FORNECEDOR || ':' || T.VALOR || ':' || D.ID_DEVOLUCAO_PEDIDO\n"
                        "  FROM NOVRA_FIN.TITULO_PAGAR T JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR D ON D.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
                  pagar ? QStringLiteral("1:3030:80:") + id : QString());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR"), pagar ? 1 : 0);
        EXPECT_EQ(a->gerou_titulo != 0, pagar);
    }
}

TEST_F(ConclusaoDevolucao, CancellingAfterAnyStepLeavesEveryTableAsBefore)
{
    const QString antes = dump();
    // A case for every step: the update, the re-billing order, the box transfer, the choice and
    // payable title of page 11, the instructions of pages 1, 5 and 9, the receivable title, the
    // abatement order, the payable titles of pages 0 and 9, the integral instruction and the
    // settlement. (After page 0's payable title its "&Cancelar" is off.)
    const std::vector<Caso> todos = casos();
    for (size_t i : {size_t(4), size_t(7), size_t(11), size_t(12), size_t(13), size_t(14)}) {
        const Caso &c = todos[i];
        for (int ate = 1; ate <= c.rota.size(); ++ate) {
            SCOPED_TRACE((rotulo(c) + QStringLiteral(" cancelado após %1 passos").arg(ate)).toStdString());
            TF_DevolucaoMercadoriaAssistente *a = novo(c);
            EXPECT_EQ(percorre(a, c, ate), c.rota.mid(0, ate));
            EXPECT_FALSE(a->UnidadeAberta());
            EXPECT_FALSE(tela->assistente_concluido);
            EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
            EXPECT_TRUE(tela->Q_WorkItemPedido->IsEmpty());
            EXPECT_EQ(dump(), antes);
        }
    }
}

}  // namespace
