// The "Ordem Compra" group of the incoming detail and its editor "Detalhes Ordem Compra": the
// checks of a link (supplier family, trimmed number, issue date), the search's offer, the items
// and totals generated from the orders in the link's unit of work, and the order-item history.
// The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "db/Database.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "oracle/Registry.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridDetail.h"

#include <QApplication>
#include <QCursor>
#include <functional>

namespace {

using Editor = TF_Nota_Entrada_Detalhe_Ordem_Novo;

const char *const kVariasOrdens = "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de "
                                  "Compra para a mesma nota fiscal. Por favor verifique.";

class OrdemCompra : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // Supplier 10's head office is 40 (CNPJ 55.666.777/0001-00); 41 is another branch of
        // it; 11 is of no family of theirs.
        for (const char *sql : {
                 "UPDATE NOVRA_MAT.FORNECEDOR SET CGC_MATRIZ = '55.666.777/0001-00' WHERE CODIGO_FORNECEDOR = 10",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                 "VALUES (40, 'Fornecedor Matriz', 100, '55.666.777/0001-00', 'SP', 'A')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, CGC_MATRIZ, UF, SITUACAO) "
                 "VALUES (41, 'Fornecedor Filial', 100, '55.666.777/0002-00', '55.666.777/0001-00', 'SP', 'A')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (901, 9001, 'Sal grosso', 'KG')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (902, 9002, 'Embalagem', 'UN')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) "
                 "VALUES (903, 9003, 'Manutenção', 'SV', 'S')",
                 "INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CONSIDERA_DESC_OC_NE) VALUES (1, 1)",
                 // Generated items go to the company's default warehouse.
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "UPDATE NOVRA_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 1 WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA) VALUES (1, 1)",
                 // The invoice being worked on (issued 10/12/2026, products 100 less a discount of 7), an open
                 // and a closed one.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, DESCONTOS, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (920, 1, 10, 1, 900, '1', 'NFE', 'M', 'A', TO_DATE('10/12/2026', 'DD/MM/YYYY'), TRUNC(SYSDATE), 100, 93, 7, 2)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO) "
                 "VALUES (930, 1, 10, 800, 'A')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO) "
                 "VALUES (931, 1, 10, 700, 'F')",
             })
            host(QString::fromUtf8(sql));
        // Orders, each open to delivery unless said: 2026/1 "OC-100" of supplier 10, 10 of salt
        // at 5.00; 2026/2 "OC-200" of the head office, issued a day after the invoice, 2 boxes at
        // 20.00 with a discount of 5, IPI 3 and increases 2; 2026/3 "OC-300" of the branch, a
        // service of 250; 2026/4 "OC-400" of supplier 11; 2026/5 "OC-500" held by open invoice
        // 930; 2026/6 "OC-600" received by closed invoice 931.
        ordem(1, "OC-100", 10, "10/12/2026", 9001, 10, 5);
        ordem(2, "OC-200", 40, "11/12/2026", 9002, 2, 20);
        host(QStringLiteral("UPDATE NOVRA_MAT.ORDEM_COMPRA SET VALOR_DESCONTOS = 5, IPI = 3, VALOR_ACRESCIMOS = 2 WHERE NUMERO_ORDEM_COMPRA = 2"));
        ordem(3, "OC-300", 41, "09/12/2026", 9003, 1, 250);
        ordem(4, "OC-400", 11, "10/12/2026", 9001, 1, 1);
        ordem(5, "OC-500", 10, "10/12/2026", 9001, 1, 1);
        ordem(6, "OC-600", 10, "10/12/2026", 9001, 1, 1);
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (930, 2026, 5)"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (931, 2026, 6)"));
        configura(0);
    }
    void ordem(int numero, const char *documento, int fornecedor, const char *emissao, int material, double quantidade, double unitario)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                            "DATA_EMISSAO, ENVIADA, APROVADO, VALOR_TOTAL) VALUES (2026, :N, :D, 1, :F, TO_DATE(:E, 'DD/MM/YYYY'), 1, 1, :T)"),
             {{"N", numero}, {"D", QString::fromLatin1(documento)}, {"F", fornecedor}, {"E", QString::fromLatin1(emissao)}, {"T", quantidade * unitario}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
                            "QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, APROVADO) VALUES (:I, 2026, :N, :M, :Q, 0, :U, :T, 1)"),
             {{"I", numero * 10}, {"N", numero}, {"M", material}, {"Q", quantidade}, {"U", unitario}, {"T", quantidade * unitario}});
    }
    void configura(int gerar)
    {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET GERAR_ITEM_ENTRADA = :G"), {{"G", gerar}});
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (GERAR_ITEM_ENTRADA) VALUES (:G)"), {{"G", gerar}});
    }
    void abre()
    {
        abreLista();
        ASSERT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 920));
        ws->Q_Nota_Entrada->Edit();
        detalhe->FormShow();
    }
    TQuery *lista() { return detalhe->Q_Ordem_Compra_Entregue; }
    Editor *editor() { return F_Nota_Entrada_Detalhe_Ordem_Novo; }
    // "Adiciona" with the editor's steps; an editor left open is closed without saving.
    void adiciona(const std::function<void(Editor *, TDataSet *)> &passos)
    {
        bool aberto = false;
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<Editor *>(f);
            EXPECT_TRUE(e);
            aberto = true;
            if (e) {
                e->FormShow();
                passos(e, lista());
                deixaComEsc(dialogs, lista());
            }
            return mrCancel;
        });
        detalhe->b_add_ordemClick(detalhe->b_add_ordem);
        EXPECT_TRUE(aberto);
    }
    // The order typed and left, as the clerk does.
    static void digita(Editor *e, const QString &texto)
    {
        e->DBEdit1->setText(texto);
        e->DBEdit1Exit(e->DBEdit1);
    }
    QStringList ligadas(int nota = 920)
    {
        QStringList r;
        auto q = NovaConsulta(QStringLiteral("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :S "
                                             "ORDER BY NUMERO_ORDEM_COMPRA"));
        q->ParamByName(QStringLiteral("S"))->SetValue(nota);
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString() + QLatin1Char('/') + q->Fields(1)->AsString();
        return r;
    }
    int itens() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920")).toInt(); }
    double gravado(const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920").arg(QString::fromLatin1(coluna))).toDouble();
    }
    ScopedModal modal;
};

TEST_F(OrdemCompra, AdicionaStopsBeforeTheEditorOnOneOrderOnlyAndOnANoToTheItemsQuestion)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (920, 2026, 1)"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_PARAMETROS SET PERMITE_VARIAS_ORDENS_COMPRA = 0"));
    abre();
    detalhe->b_add_ordemClick(detalhe->b_add_ordem);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(kVariasOrdens));

    // The note has an item: No to the question stops without a word more.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (1, 920, 9001)"));
    dialogs->shown.clear();
    dialogs->expect(IDNO);
    detalhe->b_add_ordemClick(detalhe->b_add_ordem);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"));
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(ligadas(), QStringList{QStringLiteral("2026/1")});
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemCompra, ALinkIsCheckedAgainstTheSupplierFamilyTheTrimmedNumberAndTheIssueDate)
{
    const struct {
        const char *digitado;
        int validar;
        const char *mensagem;  // empty: linked
        const char *ligada;
    } casos[] = {
        {"  OC-100  ", 0, "", "2026/1"},
        {"OC-200", 0, "", "2026/2"},  // the head office's
        {"OC-300", 0, "", "2026/3"},  // a branch of the same head office
        {"OC-400", 0, "Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !", nullptr},
        {"OC-200", 1, "A emissão da ordem compra (11/12/2026) não pode ser maior que a emissão da nota (10/12/2026) !", nullptr},
        {"OC-100", 1, "", "2026/1"},  // issued the same day
    };
    abre();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " validar " + std::to_string(c.validar));
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
        host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = :V WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"),
             {{"V", c.validar}});
        adiciona([&](Editor *e, TDataSet *d) {
            // The post's checks stand on the stored number: it is put straight into the row.
            d->FieldByName(QStringLiteral("NUMERO_ORDEM"))->SetAsString(QString::fromLatin1(c.digitado));
            dialogs->shown.clear();
            // The post's checks, then the base save of the row they let through.
            QString r = tenta([&] { d->Post(); });
            if (r.isEmpty())
                r = tenta([&] { e->Grava(); });
            if (*c.mensagem) {
                EXPECT_EQ(r, QStringLiteral("Abort"));
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            } else {
                EXPECT_EQ(r, QString());
                EXPECT_TRUE(dialogs->shown.empty());
            }
        });
        EXPECT_EQ(ligadas(), c.ligada ? QStringList{QString::fromLatin1(c.ligada)} : QStringList());
    }
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemCompra, TheEditorsExitShowsTheOrderOrWarnsAndAnEmptyFieldIsNoOrder)
{
    abre();
    adiciona([&](Editor *e, TDataSet *d) {
        digita(e, QStringLiteral(" OC-100"));
        EXPECT_TRUE(dialogs->shown.empty());
        EXPECT_EQ(e->lblData->text(), QStringLiteral("10/12/2026"));
        EXPECT_EQ(e->lblValor->text(), FormatFloat(QStringLiteral("###,###,##0.00"), 50.0));
        EXPECT_EQ(d->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsInteger(), 1);
        // Of another supplier, and an empty field: the warning, the field cleared.
        for (const QString &t : {QStringLiteral("OC-400"), QString()}) {
            d->FieldByName(QStringLiteral("NUMERO_ORDEM"))->Clear();
            digita(e, t);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ordem de Compra não cadastrada ou já baixada!")) << t.toStdString();
            EXPECT_TRUE(d->FieldByName(QStringLiteral("NUMERO_ORDEM"))->IsNull());
        }
        // "&Grava" on it: refused, the editor stays with the row.
        e->B_GravaClick(e->B_Grava);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ordem de Compra inválida!"));
        EXPECT_EQ(d->State(), TDataSetState::dsInsert);
    });
    EXPECT_TRUE(ligadas().isEmpty());
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemCompra, TheSearchOffersTheFamilysOpenOrdersButNotThoseHeldByAnOpenInvoice)
{
    abre();
    QStringList oferecidas;
    adiciona([&](Editor *e, TDataSet *d) {
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal->Query;
            for (q->First(); !q->Eof(); q->Next())
                oferecidas << q->FieldByName(QStringLiteral("Documento"))->AsString();
            EXPECT_TRUE(q->Locate(QStringLiteral("Documento"), QStringLiteral("OC-300")));
            return mrOk;
        });
        int key = VK_F3;
        controlEvents(e->DBEdit1)->OnKeyDown(e->DBEdit1, key, Qt::NoModifier);
        EXPECT_EQ(d->FieldByName(QStringLiteral("NUMERO_ORDEM"))->AsString(), QStringLiteral("OC-300"));
        EXPECT_EQ(e->DBEdit1->text(), QStringLiteral("OC-300"));  // the edit shows the link's field
        EXPECT_EQ(d->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsInteger(), 3);
        EXPECT_EQ(e->lblData->text(), QStringLiteral("09/12/2026"));
    });
    // Not 2026/4 (another supplier) nor 2026/5 (held by open invoice 930); 2026/6 of closed 931 is.
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("OC-100"), QStringLiteral("OC-200"), QStringLiteral("OC-300"), QStringLiteral("OC-600")}));
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemCompra, TwoOrdersGenerateTheirItemsAndTheTotalsAndTheHistoryListsTheirInvoices)
{
    configura(1);
    abre();
    ASSERT_TRUE(detalhe->TabSheetItens->TabVisible());
    adiciona([&](Editor *e, TDataSet *) {
        digita(e, QStringLiteral("OC-100"));
        e->B_GravaClick(e->B_Grava);
    });
    EXPECT_EQ(ligadas(), QStringList{QStringLiteral("2026/1")});
    EXPECT_EQ(itens(), 1);
    // The second: the note has items now, Yes goes on.
    dialogs->expect(IDYES);
    adiciona([&](Editor *e, TDataSet *) {
        digita(e, QStringLiteral("OC-200"));
        e->B_GravaClick(e->B_Grava);
    });
    EXPECT_EQ(ligadas(), (QStringList{QStringLiteral("2026/1"), QStringLiteral("2026/2")}));
    EXPECT_EQ(itens(), 2);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT SUM(VALOR_TOTAL) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920")).toDouble(),
                     10 * 5.0 + 2 * 20.0);
    // Goods 50 + 40, IPI 3, the order's discount 5 (the company takes it) and increases 2.
    EXPECT_DOUBLE_EQ(gravado("TOTAL_PRODUTOS"), 90.0);
    EXPECT_DOUBLE_EQ(gravado("VALOR_SERVICO"), 0.0);
    EXPECT_DOUBLE_EQ(gravado("VALOR_IPI"), 3.0);
    EXPECT_DOUBLE_EQ(gravado("DESCONTOS"), 5.0);
    EXPECT_DOUBLE_EQ(gravado("DESPESAS_ACESSORIAS"), 2.0);
    ASSERT_EQ(lista()->RecordCount(), 2);

    // The salt's order line was also received by three other invoices of 2026/1.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, DATA_BAIXA_DIVERGENCIA) "
             "VALUES (940, 1, 10, 940, 'D', TRUNC(SYSDATE))",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO) VALUES (941, 1, 10, 941, 'C')",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO) VALUES (942, 1, 10, 942, 'V')",
         })
        host(QString::fromUtf8(sql));
    for (int n : {940, 941, 942})
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (:S, 2026, 1)"),
             {{"S", n}});
    ASSERT_EQ(detalhe->Q_Item_Entrada->RecordCount(), 2);
    ASSERT_TRUE(detalhe->Q_Item_Entrada->Locate(QStringLiteral("CODIGO_MATERIAL"), 9001));
    detalhe->ExibeBotaoHistoricoOC();
    EXPECT_FALSE(detalhe->b_Historico_OC->isHidden());
    QStringList notas, situacoes, modelos;
    QString quantidade, total, material, ordem;
    modal->expect([&](TForm *f) {
        auto *h = qobject_cast<TF_Nota_Entrada_Detalhe_OC_Novo *>(f);
        EXPECT_TRUE(h);
        if (!h)
            return mrCancel;
        for (h->Q_Notas->First(); !h->Q_Notas->Eof(); h->Q_Notas->Next()) {
            notas << h->Q_Notas->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
            situacoes << h->Q_Notas->FieldByName(QStringLiteral("SITUACAO"))->AsString();
            modelos << h->Q_Notas->FieldByName(QStringLiteral("MODELO"))->AsString();
        }
        quantidade = h->FooterText(9);
        total = h->FooterText(12);
        material = h->lblMaterial->text();
        ordem = h->lblOrdem->text();
        return mrCancel;
    });
    detalhe->b_Historico_OCClick(detalhe->b_Historico_OC);
    EXPECT_EQ(notas, (QStringList{QStringLiteral("942"), QStringLiteral("941"), QStringLiteral("940"), QStringLiteral("900")}));
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("ADVERTÊNCIAS"), QStringLiteral("CANCELADA"), QStringLiteral("FECHADA"), QStringLiteral("ABERTA")}));
    // Note 900's own model 01; the others have none, nor has a category of theirs.
    EXPECT_EQ(modelos, (QStringList{QString(), QString(), QString(), QStringLiteral("01")}));
    EXPECT_EQ(quantidade, FormatFloat(QStringLiteral(",0.0000"), 4 * 10.0));
    EXPECT_EQ(total, FormatFloat(QStringLiteral(",0.00"), 4 * 50.0));
    EXPECT_EQ(material, QStringLiteral("9001 - Sal grosso"));
    EXPECT_EQ(ordem, QStringLiteral("2026/1"));
    // Opening an item's order lines keeps the button; closing them hides it until the next item change.
    detalhe->view_ItensOrdemCompra->SetExpanded(0, true);
    EXPECT_FALSE(detalhe->b_Historico_OC->isHidden());
    detalhe->view_ItensOrdemCompra->SetExpanded(0, false);
    EXPECT_TRUE(detalhe->b_Historico_OC->isHidden());
    detalhe->ExibeBotaoHistoricoOC();
    EXPECT_FALSE(detalhe->b_Historico_OC->isHidden());

    // Both links removed: the button goes with the last.
    for (int i = 0; i < 2; ++i) {
        dialogs->expect(IDYES);
        detalhe->b_exclui_ordemClick(detalhe->b_exclui_ordem);
    }
    EXPECT_TRUE(ligadas().isEmpty());
    EXPECT_EQ(itens(), 2);  // the removal touches the links only
    detalhe->ExibeBotaoHistoricoOC();
    EXPECT_TRUE(detalhe->b_Historico_OC->isHidden());
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemCompra, AServicesOnlyOrderSetsTheServicesAndTheDiscount)
{
    configura(1);
    abre();
    adiciona([&](Editor *e, TDataSet *) {
        digita(e, QStringLiteral("OC-300"));
        e->B_GravaClick(e->B_Grava);
    });
    EXPECT_EQ(itens(), 1);
    EXPECT_DOUBLE_EQ(gravado("TOTAL_PRODUTOS"), 0.0);
    EXPECT_DOUBLE_EQ(gravado("VALOR_SERVICO"), 250.0);
    // The order has no discount: the note's 7 becomes 0.
    EXPECT_DOUBLE_EQ(gravado("DESCONTOS"), 0.0);
    ws->Q_Nota_Entrada->Cancel();
}

// The link is saved before its items; a failing generation undoes only the items it wrote and
// leaves a transaction the caller holds as it was.
TEST_F(OrdemCompra, AFailingGenerationKeepsTheLinkUndoesItsItemsAndLeavesTheCallersTransaction)
{
    const QString nome = QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA");
    const oracle::Routine original = oracle::findRoutine(nome)->body;
    // The items are written, then the generation fails; it runs under the wait cursor.
    int cursor = -1;
    oracle::registerProcedure(nome, [original, &cursor](oracle::Session &s, oracle::Args &a) -> QVariant {
        original(s, a);
        if (const QCursor *c = QApplication::overrideCursor())
            cursor = int(c->shape());
        oracle::raiseApplicationError(20001, QStringLiteral("falha na geração"));
    });
    struct Restaura {
        QString nome;
        oracle::Routine corpo;
        ~Restaura() { oracle::registerProcedure(nome, corpo); }
    } restaura{nome, original};
    configura(1);
    abre();
    adiciona([&](Editor *e, TDataSet *d) {
        digita(e, QStringLiteral("OC-100"));
        // An unrelated change of the caller's, pending in its transaction.
        TDatabase *db = lista()->database();
        db->StartTransaction();
        auto outro = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
                                                 "VALUES (77, 931, 9002)"));
        outro->ExecSQL();
        const QString r = tenta([&] { e->B_GravaClick(e->B_Grava); });
        EXPECT_NE(r.indexOf(QStringLiteral("falha na geração")), -1) << r.toStdString();
        EXPECT_TRUE(db->InTransaction());
        auto conta = [](const char *sql) {
            auto q = NovaConsulta(QString::fromLatin1(sql));
            q->Open();
            return q->Fields(0)->AsInteger();
        };
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 920"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 77"), 1);
        db->Rollback();
        (void)d;
    });
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(cursor, int(Qt::WaitCursor));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemCompra, TheListShowsTheQuotedConditionOrElseTheOrdersOwnPaymentDays)
{
    for (const char *sql : {
             // 2026/1 came from process 2026/7, whose quotation gave supplier 10 "28 DDL" and
             // another supplier "À vista"; 2026/2 has no process but its own days 30 and 45.
             "UPDATE NOVRA_MAT.ORDEM_COMPRA SET ANO_PROCESSO = 2026, NUMERO_PROCESSO = 7 WHERE NUMERO_ORDEM_COMPRA = 1",
             "INSERT INTO NOVRA_MAT.COTACAO_COMPRA (ID_COTACAO_COMPRA, ANO_PROCESSO, NUMERO_PROCESSO) VALUES (70, 2026, 7)",
             "INSERT INTO NOVRA_MAT.CONDICAO_PAGAMENTO_COMPRA (ID_CONDICAO_PAGAMENTO_COMPRA, DESCRICAO) VALUES (1, '28 DDL')",
             "INSERT INTO NOVRA_MAT.CONDICAO_PAGAMENTO_COMPRA (ID_CONDICAO_PAGAMENTO_COMPRA, DESCRICAO) VALUES (2, 'À vista')",
             "INSERT INTO NOVRA_MAT.COTACAO_COMPRA_FORNECEDOR (ID_COTACAO_COMPRA_FORNECEDOR, ID_COTACAO_COMPRA, CODIGO_FORNECEDOR, "
             "ID_CONDICAO_PAGAMENTO_COMPRA) VALUES (1, 70, 11, 2)",
             "INSERT INTO NOVRA_MAT.COTACAO_COMPRA_FORNECEDOR (ID_COTACAO_COMPRA_FORNECEDOR, ID_COTACAO_COMPRA, CODIGO_FORNECEDOR, "
             "ID_CONDICAO_PAGAMENTO_COMPRA) VALUES (2, 70, 10, 1)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIA, DIAS) VALUES (2026, 2, 1, 30)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIA, DIAS) VALUES (2026, 2, 2, 45)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (920, 2026, 1)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (920, 2026, 2)",
         })
        host(QString::fromUtf8(sql));
    abre();
    TQuery *l = lista();
    ASSERT_EQ(l->RecordCount(), 2);
    QStringList prazos, documentos;
    for (l->First(); !l->Eof(); l->Next()) {
        prazos << l->FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString();
        documentos << l->FieldByName(QStringLiteral("NUMERO_ORDEM"))->AsString();
    }
    EXPECT_EQ(prazos, (QStringList{QStringLiteral("28 DDL"), QStringLiteral("30/45")}));
    EXPECT_EQ(documentos, (QStringList{QStringLiteral("OC-100"), QStringLiteral("OC-200")}));
    ws->Q_Nota_Entrada->Cancel();
}

// "&Novo" saves the link and starts the next one; it generates items only where "&Grava" does
// (the configuration and the visible items tab), not on every save.
TEST_F(OrdemCompra, NovoGeneratesTheItemsOnlyWhenTheConfigurationDoes)
{
    for (int gerar : {0, 1}) {
        SCOPED_TRACE(gerar);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
        configura(gerar);
        abre();
        adiciona([&](Editor *e, TDataSet *d) {
            digita(e, QStringLiteral("OC-100"));
            e->B_NovoClick(e->B_Novo);
            // The next row is a new one, empty.
            EXPECT_EQ(d->State(), TDataSetState::dsInsert);
            EXPECT_TRUE(d->FieldByName(QStringLiteral("NUMERO_ORDEM"))->IsNull());
        });
        EXPECT_EQ(ligadas(), QStringList{QStringLiteral("2026/1")});
        EXPECT_EQ(itens(), gerar == 1 ? 1 : 0);
        ws->Q_Nota_Entrada->Cancel();
    }
}

}  // namespace
