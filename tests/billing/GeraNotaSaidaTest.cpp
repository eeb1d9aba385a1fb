// Notes made by hand per client from a load list's shipped boxes.
#include "BillingFixture.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "db/DatabaseError.h"

#include <memory>

// Checks the screen that makes one client's note by hand: which shipped boxes an item takes, how
// they give its weight and value, and what is refused. Each test loads the order with carga(),
// opens the screen over load list 8101 directly or through the workspace button, and queues the
// answers on the modal and dialogs stubs before the click that needs them. Results are mostly read
// back with SQL, so they show what was stored. A box counts as used when its row has DISTRIBUIDO =
// 1 and names the note item in ID_ITEM_SAIDA_PRODUTO.
class GeraNotaFixture : public BillingFixture {
protected:
    void SetUp() override
    {
        // The base goes first: product 1 is updated below but not inserted here, so its row has to
        // exist already.
        BillingFixture::SetUp();
        // All six products share ICMS group 1, so one 12 % rule covers every item. A kit needs one
        // of each component. Client 11 has an 'L' and a 'B' row on the same day, so the date
        // cannot tell which is the latest and the higher id has to decide.
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG', SEQUENCIAL_GRUPO_ICMS = 1 WHERE SEQUENCIAL_PRODUTO = 1",
                 // 102: a kit loaded by its two components 103 and 104; 105 ships as its substitute 106.
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, ROMANEIO_COMPOSICAO) "
                 "VALUES (2, 102, 'Kit', 'UN', 1, 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) VALUES (3, 103, 'Picanha', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) VALUES (4, 104, 'Fraldinha', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) "
                 "VALUES (5, 105, 'Costela', 'UN', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) VALUES (6, 106, 'Costela janela', 1)",
                 "INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (2, 3, 1)",
                 "INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (2, 4, 1)",
                 "INSERT INTO NOVRA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (5, 6)",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 1, 1, 1, '000')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NATUREZA (ID_ITEM_GRUPO_ICMS, CODIGO_NATUREZA_OPERACAO) VALUES (1, 5101)",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS) VALUES (1, 12)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (10, 10, 'Açougue Teste', 'Açougue')",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, TRUNC(SYSDATE), 'L', 11)",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (2, TRUNC(SYSDATE), 'B', 11)",
             })
            host(QString::fromUtf8(sql));
        romaneio(8101, 1, "QKT4B21", "TO", "");
    }

    // Loads order 811 with three items whose shipped quantities match the boxes: 4 of product 1 at
    // 10, 2 kits at 30 and 1 of product 5 at 40. The tests call it before opening the screen.
    void carga()
    {
        // The update below and the first four boxes rely on this call having created order item
        // 8110.
        pedido(811, 8101, "A", 4, 1, 10, "CODIGO_REPRESENTANTE", "5");
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10, QUANTIDADE_EXPEDIDO = 4 WHERE SEQUENCIAL_ITEM_PEDIDO = 8110");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "QUANTIDADE_EXPEDIDO, VALOR_UNITARIO) VALUES (8111, 811, 2, 2, 2, 2, 30)");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "QUANTIDADE_EXPEDIDO, VALOR_UNITARIO) VALUES (8112, 811, 5, 1, 1, 1, 40)");
        // Four boxes of 101, two of each component under the kit, one of the substitute under 105.
        const char *caixas[] = {"1, 8110, 1, 20, 0.5", "2, 8110, 1, 21, 0.5", "3, 8110, 1, 22, 0.5", "4, 8110, 1, 23, 0.5",
                                "5, 8111, 3, 5, 0",    "6, 8111, 3, 6, 0",    "7, 8111, 4, 7, 0",    "8, 8111, 4, 8, 0",
                                "9, 8112, 6, 30, 1"};
        // The values stand for box id, order item, product in the box, gross weight and packaging.
        // The product may differ from the order item's: boxes 5 to 8 hold components 3 and 4 under
        // kit item 8111, and box 9 holds product 6 under the item for product 5.
        for (const char *c : caixas)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, "
                                "PESO_EMBALAGEM) VALUES (%1)")
                     .arg(QLatin1String(c)));
    }

    // Opens the screen the way the workspace would, but owned by the caller, so a test can reach
    // its fields and methods without a modal loop around it.
    std::unique_ptr<TF_Gera_Nota_Saida> abre()
    {
        empresaDaSessao(1);
        f = abreWorkspace();
        f->ReabreRomaneio(0);
        // The screen is built over the workspace's current load list, so the cursor has to stand
        // on 8101 first.
        EXPECT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 8101));
        auto tela = std::make_unique<TF_Gera_Nota_Saida>(f);
        tela->FormShow();
        return tela;
    }

    // One item typed in the product dialog; `quantidade` < 0 keeps the balance it proposes.
    void item(int produto, double quantidade = -1, bool recusado = false)
    {
        // This only queues the handler; it runs when a later click opens the product dialog.
        // Captures are by value because item() has returned by then.
        modal->expect([=](TForm *form) {
            auto *d = qobject_cast<TF_Gera_Nota_Saida_Produto *>(form);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            TQuery *q = d->MainTable;
            q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(produto);
            // The code is written straight into the query's field, so no edit control loses focus;
            // the exit handler is called by hand to let the dialog react to the product.
            d->DBEdit1Exit();
            if (quantidade >= 0)
                q->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
            // A refused save may leave the click as EAbort. It is swallowed here so the test can
            // go on to check the message and the stored boxes.
            try {
                d->B_Grava->Click();
            } catch (const EAbort &) {
            }
            if (recusado)
                dialogs->expect(IDNO);  // "Dados alterados": leave the refused item
            // The dialog is closed with Cancel after a good save as well, which ends the entry
            // after one item.
            return mrCancel;
        });
    }

    // Lists the boxes marked for one note item as comma-separated ids. The ordering makes the text
    // comparable, and an item without boxes gives an empty string.
    QString caixas(double itemSaida)
    {
        QStringList ids;
        // The key is a double, so it is formatted with no decimals; the default format could turn
        // a large key into exponent notation.
        const db::ExecResult r = host(QStringLiteral("SELECT ID_ITEM_PEDIDO_LOTE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = %1 "
                                                     "AND DISTRIBUIDO = 1 ORDER BY 1")
                                          .arg(itemSaida, 0, 'f', 0));
        for (const auto &row : r.result.rows)
            ids << row[0].toString();
        return ids.join(QLatin1Char(','));
    }
    double banco(const QString &sql) { return hostScalar(sql).toDouble(); }
    // Takes the highest id, so with the same product on two notes it means the later item. With no
    // such item MAX is null and the result is 0.
    double itemDe(int produto)
    {
        return banco(QStringLiteral("SELECT MAX(ID_ITEM_SAIDA_PRODUTO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = %1").arg(produto));
    }

    // Set by abre(), or by the test that opens the workspace itself. The fixture does not delete
    // it, and the screen is constructed with this pointer.
    TF_Faturamento *f = nullptr;
};

TEST_F(GeraNotaFixture, ChosenBoxesBecomeTheItemsWeightAndAreMarkedUsed)
{
    carga();
    auto tela = abre();
    EXPECT_EQ(tela->Label4->Caption(), QStringLiteral("Açougue"));
    item(101, 3);
    tela->b_executa->Click();
    // Nothing pending means the product dialog really opened; otherwise the checks below would
    // fail for a less obvious reason.
    EXPECT_EQ(modal->pending(), 0);
    const double nota = tela->nota_saida;
    // Later queries are built from this key, so the test stops here if no note was made.
    ASSERT_GT(nota, 0);
    // No NF-e in production: 200 above the company's highest "NF", series "U".
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOTA_SAIDA || '/' || ESPECIE || '/' || SERIE || '/' || SITUACAO || '/' || CODIGO_CLIENTE "
                                        "FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                             .arg(nota, 0, 'f', 0))
                  .toString(),
              QStringLiteral("200/NF/U/G/10"));
    const double id = itemDe(1);
    // Three units take three boxes and leave box 4 free for the rest of the test.
    EXPECT_EQ(caixas(id), QStringLiteral("1,2,3"));
    // Priced by the kilogram: 63 kg gross less 1.5 kg packaging, at 10.00.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT QUANTIDADE || '/' || PESO || '/' || PESO_BRUTO || '/' || TIPO_UNIDADE_MEDIDA || '/' || VALOR_TOTAL "
                                        "|| '/' || CODIGO_SITUACAO_TRIBUTARIA FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = %1")
                             .arg(id, 0, 'f', 0))
                  .toString(),
              QStringLiteral("3/61.5/63/P/615/000"));
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("SELECT PESO_LIQUIDO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(nota, 0, 'f', 0)), 61.5);
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(nota, 0, 'f', 0)), 615);

    // More than the balance is refused and leaves the boxes free.
    item(101, 2, true);
    // Adds a further item to the same note. The order has 4 and the first item took 3, so asking
    // for 2 exceeds the balance of 1.
    tela->SpeedButton1->Click();
    // All shown dialogs are searched because closing the refused item raises another question
    // after this message, so the last text would not be this one.
    EXPECT_TRUE(std::any_of(dialogs->shown.begin(), dialogs->shown.end(), [](const DialogRequest &r) {
        return r.text == QStringLiteral("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 1");
    }));
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 3);

    // The next note takes the box still free, never one already used.
    tela->SpeedButton3->Click();
    // 12 % of 615.00 is 73.80. Counting rows with that exact value also proves that the tax was
    // written once for the note.
    EXPECT_EQ(banco(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1 AND IMPOSTO_DEBITADO = 73.8")
                        .arg(nota, 0, 'f', 0)),
              1);
    tela->Edit2->SetText(QStringLiteral("10"));
    dialogs->expect(IDYES);  // "Já existe Nota para o cliente nesta data! Deseja continuar?"
    // No quantity is given, so the proposed balance of 1 is kept, which is what box 4 can satisfy.
    item(101);
    tela->b_executa->Click();
    EXPECT_EQ(caixas(itemDe(1)), QStringLiteral("4"));
}

TEST_F(GeraNotaFixture, ABoxAlreadyUsedIsRefusedWithTheWholeSave)
{
    carga();
    auto tela = abre();
    item(101, 1);
    tela->b_executa->Click();
    // Box 1 was read free, then another note took it before the marks were written.
    TDatabase *db = tela->Q_Item_Saida->database();
    // The list is set by hand to call the marking step alone, without the dialog reading the boxes
    // again.
    tela->caixasDoItem = {2, 1};
    // Item 999 takes box 2 before the transaction starts, so the rollback below does not undo this
    // change.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = 999 WHERE ID_ITEM_PEDIDO_LOTE = 2");
    db->StartTransaction();
    EXPECT_THROW(tela->marcaCaixas(false), EDatabaseError);
    // The exception leaves the transaction open. Rolling back drops any mark made before the
    // refusal, so no box is left half assigned.
    db->Rollback();
    EXPECT_EQ(banco("SELECT ID_ITEM_SAIDA_PRODUTO FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 2"), 999);
}

TEST_F(GeraNotaFixture, ComposedAndSubstituteProductsMarkEveryBoxTheyCount)
{
    carga();
    auto tela = abre();
    item(102, 2);
    tela->b_executa->Click();
    // Both components' boxes, not only the last selection's.
    EXPECT_EQ(caixas(itemDe(2)), QStringLiteral("5,6,7,8"));
    // Gross 5 + 6 + 7 + 8 is 26, and these boxes have no packaging to subtract.
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("SELECT PESO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = %1").arg(itemDe(2), 0, 'f', 0)), 26);
    // 105 has no boxes of its own: its substitute's box gives the weight and is marked.
    item(105, 1);
    tela->SpeedButton1->Click();
    EXPECT_EQ(caixas(itemDe(5)), QStringLiteral("9"));
    // One box of 30 gross less 1 of packaging gives 29.
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("SELECT PESO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = %1").arg(itemDe(5), 0, 'f', 0)), 29);

    // Removing an item frees exactly its boxes.
    tela->AtivaQuery();
    // The delete button works on the current row, so a failed search must stop the test before
    // another item is removed.
    ASSERT_TRUE(tela->Q_Item_Saida->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 2));
    dialogs->expect(IDYES);  // "Deseja excluir registro?"
    tela->SpeedButton2->Click();
    // Five boxes were marked, four for the kit and one for product 5; freeing the kit's four
    // leaves one.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 1);
    EXPECT_EQ(caixas(itemDe(5)), QStringLiteral("9"));
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO"), 1);
}

TEST_F(GeraNotaFixture, RefusalsAndClosing)
{
    carga();
    // A second order on the list, without items. It makes one note insufficient when the screen is
    // closed later in the test.
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (812, 812, 8101, 1, 10, 'A', 1)");
    auto tela = abre();
    tela->Edit3->SetText(QString());
    tela->b_executa->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário digitar os parâmetros corretamente! "));
    // A valid value goes back in first, so that the next refusal can only come from the client.
    tela->Edit3->SetText(QStringLiteral("1"));
    tela->Edit2->SetText(QStringLiteral("11"));  // blocked by its latest row of the day
    tela->b_executa->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    // Both refusals come before anything is written.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA"), 0);

    tela->Edit2->SetText(QStringLiteral("10"));
    item(101, 1);
    tela->b_executa->Click();
    // Leaving: No keeps the screen; one note for two orders is too few.
    bool fecha = true;
    dialogs->expect(IDNO);
    tela->FormCloseQuery(fecha);
    EXPECT_FALSE(fecha);
    // Reset to true, so that a false afterwards comes from this call and not from the one before.
    fecha = true;
    dialogs->expect(IDYES);
    tela->FormCloseQuery(fecha);
    EXPECT_FALSE(fecha);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade de Notas inferior à Quantidade de Pedidos! "));
    // An empty note made meanwhile is deleted on leaving.
    tela->SpeedButton3->Click();
    tela->Edit2->SetText(QStringLiteral("10"));
    dialogs->expect(IDYES);  // "Já existe Nota para o cliente nesta data! Deseja continuar?"
    // The note's item editor closed with no item typed: nothing asked, nothing kept.
    modal->expect([](TForm *) { return mrCancel; });
    tela->b_executa->Click();
    // The first note has an item and the second has none; both exist until the screen is left.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA"), 2);
    // With order 812 gone there is one order left, so the count of notes no longer blocks closing
    // and the empty note's removal can be seen.
    host("DELETE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 812");
    fecha = true;
    dialogs->expect(IDYES);
    tela->FormCloseQuery(fecha);
    EXPECT_TRUE(fecha);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA"), 1);
}

TEST_F(GeraNotaFixture, TheWorkspaceButtonOpensItForOtherDistributionModes)
{
    carga();
    // The steps of abre() are repeated without building the screen, because here the button has to
    // create it.
    empresaDaSessao(1);
    f = abreWorkspace();
    f->ReabreRomaneio(0);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 8101));
    // A note already made for the only order: leaving needs no undo.
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (5, 8101, 811, 'G')");
    // The note gets an item because leaving the screen deletes notes that have none.
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (5, 5, 1, 1)");
    modal->expect([](TForm *form) {
        EXPECT_TRUE(qobject_cast<TF_Gera_Nota_Saida *>(form));
        return mrCancel;
    });
    dialogs->expect(IDYES);  // "Deseja Sair?"
    f->b_distribuir->Click();
    EXPECT_EQ(modal->pending(), 0);
    // The global pointer must be null again after the modal closes, or later code could use a
    // destroyed screen.
    EXPECT_EQ(F_Gera_Nota_Saida, nullptr);
}
