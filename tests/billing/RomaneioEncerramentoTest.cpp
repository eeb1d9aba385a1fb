// Closing and reopening a load list, the weight files imported into boxes, the weighing link and
// the sanitary certificates.
#include "RomaneioFixture.h"
#include "framework/U_PesquisaGlobal5.h"
#include "sys/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Adds the closing helpers to the load list fixture. A test prepares rows directly in the
// database, opens the detail form, clicks through encerra and then compares three things: the
// dialog text, the stored row read by romaneioBanco and the values still held in the form's
// datasets.
class RomaneioEncerramento : public RomaneioFixture {
protected:
    // Gives items 111 and 121 a weight and a count so that the item checks pass on closing. Tests
    // that need a bad or a missing item call this first and then overwrite one row.
    void preencheItens()
    {
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 100, QUANTIDADE_EXPEDIDO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 111");
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 10, QUANTIDADE_EXPEDIDO = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 121");
    }
    // Presses "&Fechar Romaneio" or "&Reabrir Romaneio" answering Yes; true when it went through.
    bool encerra(TF_Faturamento_Detalhe_Romaneio *d)
    {
        // The click asks its question before it returns, so the answer has to be queued
        // beforehand.
        dialogs->expect(IDYES);
        try {
            d->btnEncerrarClick(d->btnEncerrar);
        } catch (const EAbort &) {
            // A refusal arrives as EAbort after its message was shown. Another kind of exception
            // is not caught here and fails the test instead of passing for a refusal.
            return false;
        }
        return true;
    }
    // Reads the stored row, which can differ from campo() while the form is still editing. The
    // column name is spliced into the SQL text, so pass a plain column name.
    QVariant romaneioBanco(const char *coluna)
    {
        return banco(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").arg(QLatin1String(coluna)));
    }
};

TEST_F(RomaneioEncerramento, ClosingRefusesWithItsMessagesAndWritesNothing)
{
    // One refusal: prepara breaks a single condition after the form is open, and mensagem is the
    // exact text expected as the last dialog.
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        const char *mensagem;
    };
    const std::vector<Caso> casos = {
        {"no seal",
         [&] {
             preencheItens();
             // Undoes the seal that the loop below types in before it calls prepara.
             campo("NUMERO_LACRE")->Clear();
         },
         "Atenção! É necessário informar o número do lacre!"},
        {"freight not closed",
         [&] {
             preencheItens();
             host("UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
             // The workspace opened this query before the update above, so it is reopened to read
             // the new parameter.
             f->Q_Parametros->Close();
             f->Q_Parametros->Open();
             campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(0);
         },
         "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"},
        {"weight missing", [&] {}, "Atenção! Informe o Peso para o Produto 101 - Dianteiro"},
        {"quantity missing", [&] { host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 100 WHERE SEQUENCIAL_ITEM_PEDIDO = 111"); },
         "Atenção! Informe a Quantidade para o Produto 101 - Dianteiro"},
        {"count against weight",
         [&] {
             preencheItens();
             // For a weight of 100 the form expects 10 units. 12 is two away, one more than the
             // tolerance.
             host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 12 WHERE SEQUENCIAL_ITEM_PEDIDO = 111");
             host("UPDATE NOVRA_VEN.PARAMETROS SET CONSISTE_EXPED_PESO_LIQUIDO = 1");
             f->Q_Parametros->Close();
             f->Q_Parametros->Open();
         },
         "Atenção! Quantidade x Peso divergente. Pedido: 11, Produto 101 - Dianteiro. Quantidade Prevista 10 quantidade informada 12"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears every item, since the cases share one database and an earlier one may have filled
        // them. The "weight missing" case depends on this: weight and count are both null, and the
        // weight is the one reported.
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = NULL, QUANTIDADE_EXPEDIDO = NULL");
        // Switches both optional checks off again, so that a parameter set by one case does not
        // decide the message of the next. It comes before abreWorkspace, which then starts from
        // the reset values.
        host("UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 0, CONSISTE_EXPED_PESO_LIQUIDO = 0");
        f = abreWorkspace();
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            campo("NUMERO_LACRE")->SetAsString("L-77");
            c.prepara();
            // prepara changed the items behind the form's back, so they are loaded again before
            // closing checks them.
            d->AbreItens();
            // Counted after the preparation, so the difference below covers the closing attempt
            // alone.
            const size_t antes = dialogs->shown.size();
            EXPECT_FALSE(encerra(d));
            // A failed ASSERT leaves just this lambda; the loop goes on with the next case.
            ASSERT_EQ(dialogs->shown.size(), antes + 2);  // the question and the refusal
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(romaneioBanco("NUMERO_LACRE").isNull());
            EXPECT_TRUE(romaneioBanco("DATA_LIBERACAO_FATURAMENTO").isNull());
            // The row must still be in edit after a refusal, so that the user can correct it and
            // try again.
            EXPECT_EQ(f->Q_Romaneio->State(), TDataSetState::dsEdit);
            // The typed seal stays in the row, whatever the refusal.
        });
    }
}

TEST_F(RomaneioEncerramento, ARefusalOfTheRowLeavesTheItemsAsTheyWere)
{
    // The items pass, then the row's rules refuse the seal: the missing item is not marked either.
    preencheItens();
    // A missing item has zero weight, zero count and CANCELADO = 1. In this form it passes the
    // item checks that would otherwise report the weight or the quantity.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0, CANCELADO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 121");
    // Order 12 not being shipped is what makes the row refuse the seal, after the items have
    // already passed.
    host("UPDATE NOVRA_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 12");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        campo("NUMERO_LACRE")->SetAsString("L-79");
        EXPECT_FALSE(encerra(d));
        EXPECT_EQ(dialogs->lastText(),
                  QStringLiteral("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram "
                                 "encerrados na Expedição. Por favor, verifique!"));
        // A successful closing sets ROTULO to CANCELADO and QUANTIDADE to 0 for such an item. Null
        // and 5 here show that the items and the row are stored together or not at all.
        EXPECT_TRUE(banco("SELECT ROTULO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").isNull());
        EXPECT_EQ(banco("SELECT QUANTIDADE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").toInt(), 5);
        EXPECT_TRUE(romaneioBanco("NUMERO_LACRE").isNull());
        EXPECT_EQ(f->Q_Romaneio->State(), TDataSetState::dsEdit);
        // The stored seal is null while the field keeps what was typed.
        EXPECT_EQ(campo("NUMERO_LACRE")->AsString(), QStringLiteral("L-79"));
    });
}

TEST_F(RomaneioEncerramento, CountAgainstWeightAllowsOneUnitEitherWay)
{
    // Set before the workspace is opened, so Q_Parametros needs no reopening here.
    host("UPDATE NOVRA_VEN.PARAMETROS SET CONSISTE_EXPED_PESO_LIQUIDO = 1");
    // The expected count is 10, so 9 and 11 are the outermost accepted values; 12 is refused in
    // the test of the messages.
    for (int unidades : {9, 10, 11}) {
        SCOPED_TRACE(unidades);
        preencheItens();
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = %1 WHERE SEQUENCIAL_ITEM_PEDIDO = 111").arg(unidades));
        // Each pass ends with a closed load list. Without this reset the next click would reopen
        // it instead of closing it.
        host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL, DATA_LIBERACAO_FATURAMENTO = NULL, USUARIO_LIBERACAO_FATURAMENTO = NULL");
        f = abreWorkspace();
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            campo("NUMERO_LACRE")->SetAsString("L-78");
            EXPECT_TRUE(encerra(d)) << dialogs->lastText().toStdString();
        });
    }
}

// The three parts build on each other's stored state: the list is closed, then reopened, then
// sealed directly in the database with one order billed.
TEST_F(RomaneioEncerramento, ClosingReleasesTheLoadListForBillingAndReopeningGivesItBack)
{
    preencheItens();
    // Item 121 goes in as missing, to follow its label and quantity through closing and back.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0, CANCELADO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 121");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        campo("NUMERO_LACRE")->SetAsString("L-900");
        ASSERT_TRUE(encerra(d)) << dialogs->lastText().toStdString();
        EXPECT_EQ(romaneioBanco("NUMERO_LACRE").toString(), QStringLiteral("L-900"));
        EXPECT_FALSE(romaneioBanco("DATA_LIBERACAO_FATURAMENTO").isNull());
        // The release is stamped with the user of the database session.
        EXPECT_EQ(romaneioBanco("USUARIO_LIBERACAO_FATURAMENTO").toString(), database.user());
        // The missing item is stored as such.
        EXPECT_EQ(banco("SELECT ROTULO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").toString(), QStringLiteral("CANCELADO"));
        EXPECT_EQ(banco("SELECT QUANTIDADE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").toInt(), 0);
        // The same button serves both directions, and its caption tells which one comes next.
        EXPECT_EQ(d->btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
        EXPECT_TRUE(d->DBEdit6->isReadOnly());
        EXPECT_FALSE(d->b_veiculo->isEnabled());
        // Closing writes the row and returns it to edit, so the open form goes on working on the
        // same record.
        EXPECT_EQ(f->Q_Romaneio->State(), TDataSetState::dsEdit);
    });
    // The workspace lists it ready to bill.
    f->cbAptosFaturar->SetChecked(true);
    // Must succeed before the next line, because campo reads the current row.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 1));
    EXPECT_EQ(campo("TIPO_ROMANEIO")->AsString(), QStringLiteral("A"));

    // Reopening clears the release and gives the controls back.
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // The form was opened anew, so the caption comes from the stored state and not from the
        // click of the first part.
        EXPECT_EQ(d->btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
        ASSERT_TRUE(encerra(d)) << dialogs->lastText().toStdString();
        EXPECT_TRUE(romaneioBanco("NUMERO_LACRE").isNull());
        EXPECT_TRUE(romaneioBanco("DATA_LIBERACAO_FATURAMENTO").isNull());
        EXPECT_TRUE(romaneioBanco("USUARIO_LIBERACAO_FATURAMENTO").isNull());
        // Reopening brings back the quantity of 5 and removes the label, but the item stays marked
        // as missing: CANCELADO is still 1, as the user had set it.
        EXPECT_EQ(banco("SELECT QUANTIDADE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").toInt(), 5);
        EXPECT_TRUE(banco("SELECT ROTULO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").isNull());
        EXPECT_EQ(banco("SELECT CANCELADO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").toInt(), 1);
        // No item may remain shipped. A sum of null also converts to 0, so null and 0 count alike
        // here.
        EXPECT_EQ(banco("SELECT SUM(EXPEDIDO) FROM NOVRA_VEN.ITEM_PEDIDO").toInt(), 0);
        EXPECT_EQ(d->btnEncerrar->text(), QStringLiteral("&Fechar Romaneio"));
        EXPECT_FALSE(d->DBEdit6->isReadOnly());
        EXPECT_TRUE(d->b_veiculo->isEnabled());
    });

    // Once an order is billed the load list cannot be reopened; answering No changes nothing.
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-901'");
    host("UPDATE NOVRA_VEN.PEDIDO SET DATA_FATURAMENTO = SYSDATE WHERE SEQUENCIAL_PEDIDO = 11");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // Called directly and not through encerra, since that helper answers Yes. Answering No
        // must return normally: an EAbort would escape the lambda and fail the test.
        dialogs->expect(IDNO);
        d->btnEncerrarClick(d->btnEncerrar);
        EXPECT_EQ(d->btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
        // This time the answer is Yes, and the refusal comes from order 11 being billed.
        EXPECT_FALSE(encerra(d));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"));
        EXPECT_EQ(romaneioBanco("NUMERO_LACRE").toString(), QStringLiteral("L-901"));
    });
}

// Adds a temporary folder for weight files, writers for their fixed-column lines and a helper that
// runs the import. The import finds the folder through the setting made in SetUp.
class RomaneioPesos : public RomaneioEncerramento {
protected:
    void SetUp() override
    {
        RomaneioEncerramento::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no import runs without
        // a folder.
        ASSERT_TRUE(pasta.isValid());
        sys::setSetting(QStringLiteral("romaneio/pasta_pesos"), pasta.path());
    }
    void TearDown() override
    {
        // The folder disappears when pasta is destroyed, so the setting must not go on naming it.
        sys::setSetting(QStringLiteral("romaneio/pasta_pesos"), QString());
        RomaneioEncerramento::TearDown();
    }
    // One line of a weight file with each field at its position.
    static QString linha(int pedido, const QString &caixa1, const QString &caixa2, int produto, const QString &peso, const QString &embalagem,
                         int quantidade, const QString &data = QStringLiteral("20240315"), const QString &hora = QStringLiteral("0930"))
    {
        // 75 blanks, as the last field, the minutes, ends in column 75. What is not filled below
        // stays blank and separates the fields.
        QString l(75, QLatin1Char(' '));
        // Columns are counted from 1 as in the layout, while QString counts from 0. The value
        // replaces as many characters as it has, so one that is too long runs into the next field.
        auto poe = [&l](int inicio, const QString &v) { l.replace(inicio - 1, v.size(), v); };
        // Zero-padded to six digits: order 11 becomes 000011 in columns 1 to 6.
        poe(1, QString::number(pedido).rightJustified(6, QLatin1Char('0')));
        poe(8, caixa1);
        poe(17, caixa2);
        poe(29, QString::number(produto).rightJustified(4, QLatin1Char('0')));
        // Right-aligned in columns 39 to 46 with a decimal comma. "25,500" gets two leading
        // blanks, while "0025,500" and "1024,250" fill the field exactly. rightJustified does not
        // shorten a longer text.
        poe(39, peso.rightJustified(8));
        poe(48, embalagem.rightJustified(7));
        poe(56, QString::number(quantidade).rightJustified(3, QLatin1Char('0')));
        poe(63, data);
        // The time is split in two: 0930 puts 09 in columns 72 and 73 and 30 in columns 74 and 75.
        poe(72, hora.left(2));
        poe(74, hora.mid(2));
        return l;
    }
    // Replaces the file if it exists and ends every line, the last one too, with a line feed. The
    // data is flushed when the local QFile goes out of scope, before an import can read it.
    void arquivo(const QString &nome, const QStringList &linhas)
    {
        // This f hides the fixture's f, the workspace, within the method.
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    // Counts the whole table, without a filter by order, so a count of 0 means that nothing was
    // stored for either file.
    int caixas() { return banco("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE").toInt(); }
    bool importa(TF_Faturamento_Detalhe_Romaneio *d)
    {
        // The handler is called explicitly after the box is ticked; together they must enable the
        // import button. EXPECT is used because ASSERT cannot return from a function with a
        // result.
        d->CheckBox1->SetChecked(true);
        d->CheckBox1Click(d->CheckBox1);
        EXPECT_TRUE(d->b_ImportaPesos->isEnabled());
        try {
            d->b_ImportaPesosClick(d->b_ImportaPesos);
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
    // googletest builds a new fixture for each test, so every test starts with an empty folder of
    // its own.
    QTemporaryDir pasta;
};

TEST_F(RomaneioPesos, WeightFilesBecomeBoxesAndTheItemsTheirSums)
{
    // Files are named after the order, padded to six digits. Order 11 gets two boxes of the same
    // product, one weight padded with zeros and one filling its field, so that summing is tested
    // too.
    arquivo("000011.EXP", {linha(11, "12345678", "001", 101, "0025,500", "0,800", 1), linha(11, "00000000", "", 101, "1024,250", "1,000", 1)});
    arquivo("000012.EXP", {linha(12, "22222222", "002", 102, "2,000", "0,100", 4, "20240229", "2359")});
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        ASSERT_TRUE(importa(d)) << dialogs->lastText().toStdString();
        EXPECT_EQ(caixas(), 3);
        // The two box parts are joined: 12345678 and 001.
        EXPECT_EQ(banco("SELECT NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 25.5").toString(), QStringLiteral("12345678001"));
        // A first part of zeros: 9, the product and the first six digits of the weight in grams.
        EXPECT_EQ(banco("SELECT NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 1024.25").toString(), QStringLiteral("90101102425"));
        // The lot id is built from fixed pieces: the 11-digit box number, nine zeros, the product
        // in four digits, the whole kilos 0025, the grams 500, a 0 and the date as yymmdd. That
        // makes 38 characters.
        EXPECT_EQ(banco("SELECT ID_LOTE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 25.5").toString(),
                  QStringLiteral("12345678001") + QStringLiteral("000000000") + QStringLiteral("0101") + QStringLiteral("0025")
                      + QStringLiteral("500") + QStringLiteral("0") + QStringLiteral("240315"));
        EXPECT_EQ(banco("SELECT PESO_EMBALAGEM FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 2").toDouble(), 0.1);
        // 2024 is a leap year, so 29 February is accepted; the same day of 2023 is refused in the
        // next test.
        EXPECT_EQ(banco("SELECT TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI') FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 2").toString(),
                  QStringLiteral("29/02/2024 23:59"));
        // The items take the sums of their boxes and are shipped.
        EXPECT_DOUBLE_EQ(banco("SELECT QUANTIDADE_PESO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 111").toDouble(), 1049.75);
        EXPECT_EQ(banco("SELECT EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 121").toInt(), 1);
        EXPECT_TRUE(d->Label3->Caption().isEmpty());
        ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 111));
        // The form's own dataset shows the sum as well, without the test reloading it.
        EXPECT_DOUBLE_EQ(d->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 1049.75);
    });
}

TEST_F(RomaneioPesos, AMissingOrMalformedFileWritesNothingAndNamesItsLine)
{
    // The file of order 11 is good in every case, so a box count of 0 shows that a fault in the
    // other file also keeps these boxes out.
    const QString boa = linha(11, "12345678", "001", 101, "25,500", "0,800", 1);
    // An empty arquivo12 means that the file is not written at all.
    struct Caso {
        const char *nome;
        QStringList arquivo12;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"file missing", {}, QStringLiteral("Arquivo: (000012.EXP) para importação não Encontrado!!!")},
        {"date that does not exist",
         {linha(12, "22222222", "002", 102, "2,000", "0,100", 4), linha(12, "2", "2", 102, "2,000", "0,100", 4, "20230229")},
         QStringLiteral("Arquivo: (000012.EXP) linha 2: a data de produção não existe. Nada foi importado.")},
        {"weight that is no number",
         {linha(12, "2", "2", 102, "dois", "0,100", 4)},
         QStringLiteral("Arquivo: (000012.EXP) linha 1: Peso \"dois\" não é um número válido. Nada foi importado.")},
        {"short line",
         {QStringLiteral("000012 22222222")},
         QStringLiteral("Arquivo: (000012.EXP) linha 1: a linha é curta demais para os campos do layout. Nada foi importado.")},
        {"product the order does not have",
         {linha(12, "2", "2", 101, "2,000", "0,100", 4)},
         QStringLiteral("Arquivo: (000012.EXP) linha 1: o pedido 12 não tem item do produto. Nada foi importado.")},
    };
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // All cases run in the same open form, so a refused import must leave it ready for another
        // attempt.
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            // Removes the previous case's file; otherwise the case without a file would find it.
            QFile::remove(pasta.filePath("000012.EXP"));
            arquivo("000011.EXP", {boa});
            if (!c.arquivo12.isEmpty())
                arquivo("000012.EXP", c.arquivo12);
            EXPECT_FALSE(importa(d));
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
            EXPECT_EQ(caixas(), 0);
            EXPECT_TRUE(banco("SELECT QUANTIDADE_PESO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 111").isNull());
        }
        // A name of the list that leads out of the folder is not followed.
        QTemporaryDir fora;
        // QFile::link does not overwrite, so the name has to be free first.
        QFile::remove(pasta.filePath("000012.EXP"));
        QFile alvo(fora.filePath("000012.EXP"));
        ASSERT_TRUE(alvo.open(QIODevice::WriteOnly));
        // The line uses a product that order 12 has, and the link carries the expected file name,
        // so the place it leads to is what sets this file apart.
        alvo.write((linha(12, "2", "2", 102, "2,000", "0,100", 4) + QLatin1Char('\n')).toUtf8());
        alvo.close();
        ASSERT_TRUE(QFile::link(alvo.fileName(), pasta.filePath("000012.EXP")));
        EXPECT_FALSE(importa(d));
        // The answer is the same as for a file that is not there.
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivo: (000012.EXP) para importação não Encontrado!!!"));
        EXPECT_EQ(caixas(), 0);
    });
}

TEST_F(RomaneioPesos, WeighingSearchLinkAndNetWeight)
{
    // Four days old, one day beyond the limit. It must be absent from the search and is typed in
    // by hand at the end.
    host("INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, CANCELADO, PLACA) "
         "VALUES (901, 1, 1, TRUNC(SYSDATE) - 4, 9000, 0, 'OLD1A11')");
    host("INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, CANCELADO, PLACA) "
         "VALUES (902, 2, 1, SYSDATE, 9000, 0, 'OTH1A11')");
    // 903 and 904 lie exactly on the two ends of the search period, which shows that both ends are
    // included.
    host("INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, CANCELADO, PLACA) "
         "VALUES (903, 1, 1, TRUNC(SYSDATE) - 3, 9000, 0, 'THR1A11')");
    host("INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, CANCELADO, PLACA) "
         "VALUES (904, 1, 1, TRUNC(SYSDATE), 9000, 0, 'MID1A11')");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // From midnight three days ago to midnight today: 903 and 904 are listed; 900 (today at
        // six), older ones and other companies' not.
        modal->expect([&](TForm *form) {
            // Gives null if another form was opened. The handler then cancels, so the test fails
            // without using a null pointer.
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(form);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            QStringList ids;
            for (int r = 0; r < p->Query->rowCount(); ++r)
                ids << p->Query->rowDisplayText(r, p->Query->FieldByName("Pesagem")->Index());
            // The rows are collected in display order, so this also checks that the newest
            // weighing comes first.
            EXPECT_EQ(ids, QStringList({"904", "903"}));
            // Makes 904 the current row, which mrOk then hands over to ID_PESAGEM.
            EXPECT_TRUE(p->Query->Locate("Pesagem", 904));
            return mrOk;
        });
        d->btn_pesagemClick(d->btn_pesagem);
        EXPECT_EQ(campo("ID_PESAGEM")->AsInteger(), 904);
        // Today's weighing is typed in.
        campo("ID_PESAGEM")->SetAsInteger(900);
        // Setting the field in code moves no focus, so the exit handler is called directly. It
        // looks the weighing up and fills in the plate and its state.
        d->DBEdit13Exit(d->DBEdit13);
        EXPECT_EQ(campo("PLACA_VEICULO")->AsString(), QStringLiteral("QKT4B21"));
        EXPECT_EQ(campo("UF_PLACA")->AsString(), QStringLiteral("TO"));
        EXPECT_FALSE(d->DBEdit1->isEnabled());
        // "Obter Peso" puts the weighing's net weight into the current item.
        ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 111));
        d->btnObterPesoClick(d->btnObterPeso);
        EXPECT_DOUBLE_EQ(d->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 450);
        // Drops the weight just obtained, so item 111 is not left in edit for the steps below.
        d->Q_Item_Pedido->Cancel();
        // An id that may not be used is reported and stays in the field.
        campo("ID_PESAGEM")->SetAsInteger(901);
        // The refusal is a message and not an EAbort, so the call needs no try block.
        d->DBEdit13Exit(d->DBEdit13);
        EXPECT_EQ(dialogs->lastText().trimmed(),
                  QStringLiteral("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!"));
        EXPECT_EQ(campo("ID_PESAGEM")->AsInteger(), 901);
    });
}

TEST_F(RomaneioEncerramento, CertificatesAreStoredOneByOneAndEmptyRowsNever)
{
    // Set before the form is opened; the certificate tab is visible because of it.
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CONTROLE_CSN = 1");
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (2, 1)");
    // A certificate of another load list, there to show that list 1 neither displays nor deletes
    // it.
    host("INSERT INTO NOVRA_VEN.ROMANEIO_CERTIFICADO VALUES (500, 2, 'CSN-OUTRO')");
    auto certificados = [this](int romaneio) {
        return banco(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO_CERTIFICADO WHERE SEQUENCIAL_ROMANEIO = %1").arg(romaneio)).toInt();
    };
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->TabSheet3->TabVisible());
        // Empty although the table holds row 500, because the query is limited to the open load
        // list.
        EXPECT_TRUE(d->Q_Certificado->IsEmpty());
        d->btn_excluirClick(d->btn_excluir);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe nenhum registro para ser excluído!"));
        d->btn_AdicionaClick(d->btn_Adiciona);
        d->Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->SetAsString("CSN-1");
        d->DBGrid2ColExit();  // posts, writes and starts the next row
        EXPECT_EQ(certificados(1), 1);
        // The row after CSN-1 is already being inserted, so CSN-2 can be entered without pressing
        // the add button again.
        EXPECT_EQ(d->Q_Certificado->State(), TDataSetState::dsInsert);
        d->Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->SetAsString("CSN-2");
        d->DBGrid2ColExit();
        EXPECT_EQ(certificados(1), 2);
        // The empty new row is dropped, not stored.
        d->GravaCertificados();
        EXPECT_EQ(certificados(1), 2);
        // The blank row is gone from the dataset too, not merely left out of the table.
        EXPECT_EQ(d->Q_Certificado->RecordCount(), 2);
        // Deletion acts on the current row, so the dataset is first placed on CSN-1.
        ASSERT_TRUE(d->Q_Certificado->Locate("CERTIFICADO_SANITARIO_NACIONAL", "CSN-1"));
        d->btn_excluirClick(d->btn_excluir);
        EXPECT_EQ(certificados(1), 1);
        EXPECT_EQ(certificados(2), 1);
    });
}

}  // namespace
