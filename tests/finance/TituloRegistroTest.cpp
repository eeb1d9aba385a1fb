// The title row as the list reads and stores it: derived values, how empty amounts, the bank
// number and dates are stored, the note kept whole, and the keys a new title takes.
#include "TituloFixture.h"

namespace {

using Registro = TituloFixture;

// Moves the dataset's cursor to the title with this key and leaves it there. The tests count on
// that: a plain q->FieldByName after a call reads the same title's row.
double campoDe(TDataSet *ds, int chave, const char *campo)
{
    EXPECT_TRUE(ds->Locate("SEQUENCIAL_TITULO_PAGAR", chave));
    return ds->FieldByName(QString::fromLatin1(campo))->AsFloat();
}

// Five titles of which each isolates one rule: own value, contract rate, contract title without a
// contract, foreign index, and payments with reversal. They all go in before the list is shown, so
// one read covers every case.
TEST_F(Registro, DerivedValuesFollowTheIndexTheContractAndThePayments)
{
    titulo(1, {{"VALOR", 200}});
    titulo(2, {{"CODIGO_INDICE", 2}, {"ORIGEM", "T"}, {"VALOR", 100}});
    // Only title 2 gets a contract. Its rate 4.5 differs from today's index value 5.2, so 100 ×
    // 4.5 = 450 and 100 × 5.2 = 520 show which rate was used.
    host("INSERT INTO NOVRA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO) VALUES (1, 2, 4.5)");
    titulo(3, {{"CODIGO_INDICE", 2}, {"ORIGEM", "T"}, {"VALOR", 100}});  // a contract title without exchange contract
    titulo(4, {{"CODIGO_INDICE", 2}, {"VALOR", 100}});
    // Title 5: paid twice from two accounts of one bank, one payment reversed; two modalities.
    titulo(5, {{"VALOR", 1000}});
    // The rows go in from bank to branch to account to movement to payment, since each refers to a
    // key inserted before it. Payment 1 runs through account 1, payments 2 and 3 through account
    // 2, and the third carries ESTORNO 1.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
             "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 341, '0150')",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (1, '1111', 1)",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (2, '2222', 1)",
             "INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (1, 1, 'TED', '77')",
             "INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (2, 2, 'CHQ', '88')",
             "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR_BRUTO, ESTORNO) "
             "VALUES (1, 5, 1, TRUNC(SYSDATE), 300, 0)",
             "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR_BRUTO, ESTORNO) "
             "VALUES (2, 5, 2, TRUNC(SYSDATE), 200, 0)",
             "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR_BRUTO, ESTORNO) "
             "VALUES (3, 5, 2, TRUNC(SYSDATE), 50, 1)",
             "INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE) VALUES (1, 5, 'TED')",
             "INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE) VALUES (2, 5, 'Boleto')",
             "INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE) VALUES (3, 1, 'PIX')",
             "INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE) VALUES (4, 1, 'PIX')",
         })
        host(QString::fromUtf8(sql));

    TF_Titulo_Pagar *l = lista();
    l->Show();
    TQuery *q = l->Q_TituloPagar;
    // A hard stop, because every later check locates one of these five rows. The comparison also
    // fixes their order.
    ASSERT_EQ(chaves(q), (QList<int>{1, 2, 3, 4, 5}));

    EXPECT_DOUBLE_EQ(campoDe(q, 1, "VALOR_TITULO"), 200);       // national index: the value itself
    EXPECT_DOUBLE_EQ(campoDe(q, 2, "VALOR_TITULO"), 450);       // the exchange contract's rate
    EXPECT_DOUBLE_EQ(campoDe(q, 2, "VALOR_CAMBIO"), 4.5);
    EXPECT_DOUBLE_EQ(campoDe(q, 3, "VALOR_TITULO"), 520);       // no contract: the index value of today
    EXPECT_DOUBLE_EQ(campoDe(q, 4, "VALOR_TITULO"), 520);
    EXPECT_DOUBLE_EQ(campoDe(q, 4, "COTACAO_HOJE"), 5.2);
    EXPECT_DOUBLE_EQ(campoDe(q, 4, "VALOR_ATUALIZADO"), 520);   // foreign: open value times the index
    EXPECT_DOUBLE_EQ(campoDe(q, 4, "VALOR_ATUALIZADO_DOLAR"), 100);
    // Read from title 4, where the campoDe calls above left the cursor. The text joins today's
    // date and the index value with three decimals and a comma.
    EXPECT_EQ(q->FieldByName("COTACAO_DIA")->AsString(), hoje.toString("dd/MM/yyyy") + QStringLiteral(" - 5,200"));
    EXPECT_EQ(q->FieldByName("CIFRA")->AsString(), QStringLiteral("US$"));
    EXPECT_EQ(q->FieldByName("SITUACAO")->AsString(), QStringLiteral("Pendente"));

    // 300 + 200 paid, 50 of them reversed.
    EXPECT_DOUBLE_EQ(campoDe(q, 5, "VALOR_ABERTO"), 550);
    // The net amount paid is 300 + 200 - 50 = 450, and the open value above is what remains of
    // 1000. A reversal therefore takes away from the payments instead of being ignored or added.
    EXPECT_DOUBLE_EQ(campoDe(q, 5, "VALOR_LIQUIDO_DOLAR"), 450);
    EXPECT_DOUBLE_EQ(campoDe(q, 5, "VALOR_ATUALIZADO"), 550);
    // Differing values collapse into one word, column by column: accounts 1111 and 2222 give
    // DIVERSAS here, while the bank they share is still shown as 341.
    EXPECT_EQ(q->FieldByName("NUMERO_CONTA_PAGAMENTO")->AsString(), QStringLiteral("DIVERSAS"));
    EXPECT_EQ(q->FieldByName("CODIGO_BANCO_PAGAMENTO")->AsString(), QStringLiteral("341"));  // one bank
    // Documents 77 and 88 differ, and so do the modalities TED and Boleto. The word follows the
    // gender of the column, DIVERSOS for documents and DIVERSAS for accounts and modalities.
    EXPECT_EQ(q->FieldByName("DOCUMENTO_PAGAMENTO")->AsString(), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(q->FieldByName("DESCRICAO_MODALIDADE_PAGAMENTO")->AsString(), QStringLiteral("DIVERSAS"));
    // Called for the cursor move alone: the checks below need title 1, and the returned value is
    // dropped.
    campoDe(q, 1, "VALOR");
    // Two modality rows with the same text count as one, so what matters is the number of distinct
    // descriptions and not the number of rows.
    EXPECT_EQ(q->FieldByName("DESCRICAO_MODALIDADE_PAGAMENTO")->AsString(), QStringLiteral("PIX"));  // one description twice
    EXPECT_TRUE(q->FieldByName("NUMERO_CONTA_PAGAMENTO")->IsNull());  // no payment
    EXPECT_EQ(q->FieldByName("VALOR")->DisplayText(), QStringLiteral("200,00"));
}

TEST_F(Registro, UpdatedValueAddsFineAndDailyInterestOnlyWhenLate)
{
    // Due a week ago (not on a weekend when today is Monday), fine 20, 1.50 a day, slip fee 3.50.
    QDate vencimento = hoje.addDays(-7);
    // The days late are counted from the due date to the date passed in: 7 × 1.5 = 10.5 of
    // interest, so the full sum is 1000 + 20 + 10.5 + 3.5 = 1034.
    titulo(1, {{"VALOR", 1000}, {"MULTA", 20}, {"MORA_DIARIA", 1.5}, {"TAXA_BOLETO", 3.5},
               {"DATA_VENCIMENTO_ORIGINAL", QDateTime(vencimento, QTime(0, 0))}, {"DATA_VENCIMENTO", QDateTime(vencimento, QTime(0, 0))}});
    // With type P the discount is a percentage: 10 % of 500 is 50, which leaves 450. Read as an
    // amount it would leave 490.
    titulo(2, {{"VALOR", 500}, {"DESCONTO", 10}, {"TIPO_DESCONTO", "P"}, {"DATA_DESCONTO", "SQL:TRUNC(SYSDATE)"}});
    const auto valor = [&](int chave) {
        return hostScalar("SELECT NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:c, TRUNC(SYSDATE)) FROM DUAL", {{"c", chave}}).toDouble();
    };
    const bool segunda = hoje.dayOfWeek() == Qt::Monday;
    if (!segunda)
        EXPECT_DOUBLE_EQ(valor(1), 1000 + 20 + 7 * 1.5 + 3.5);
    EXPECT_DOUBLE_EQ(valor(2), 450);  // 10 % off until today
    // Moving the discount day to yesterday brings back the full 500. Together with the check
    // before it this pins the limit: the discount day itself still counts, the day after does not.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_DESCONTO = TRUNC(SYSDATE) - 1 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    EXPECT_DOUBLE_EQ(valor(2), 500);
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    EXPECT_DOUBLE_EQ(valor(2), 0);  // settled
    // The settlement date alone brings both the updated and the open value to 0, although title 2
    // has no payment row.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(2, TRUNC(SYSDATE)) FROM DUAL").toDouble(), 0);
    // A title that does not exist gives null, which keeps it apart from a settled title with its
    // 0.
    EXPECT_TRUE(hostScalar("SELECT NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(99, TRUNC(SYSDATE)) FROM DUAL").isNull());
    // The index value of a day is its latest row not after that day.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT NOVRA_FIN.VALOR_INDICE(2, TRUNC(SYSDATE) - 5) FROM DUAL").toDouble(), 5);
    // Twenty days back lies before the first row of index 2. The function then gives null and does
    // not fall forward to a later value.
    EXPECT_TRUE(hostScalar("SELECT NOVRA_FIN.VALOR_INDICE(2, TRUNC(SYSDATE) - 20) FROM DUAL").isNull());
    // The favoured party: the stored name, else the favoured supplier, else the supplier.
    EXPECT_EQ(hostScalar("SELECT NOVRA_FIN.DESCRICAO_TITULO(1) FROM DUAL").toString(), QStringLiteral("FORNECEDOR ABC LTDA"));
    // Title 1 has no stored favoured name, so the supplier's name was returned above. Once
    // supplier 11 is set as favoured, its name takes precedence.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 11 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    EXPECT_EQ(hostScalar("SELECT NOVRA_FIN.DESCRICAO_TITULO(1) FROM DUAL").toString(), QStringLiteral("Beta Insumos"));
}

TEST_F(Registro, StoringKeepsDaysOnlyZeroesEmptyAmountsAndTheWholeNote)
{
    TQuery *q = abrePorChave(0);
    q->Insert();
    // The key is already there after Insert, before anything is posted. It is kept because the
    // stored row is looked up by it later.
    const int chave = q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    // The supplier's code is not enough: with the name left empty the post is refused, as the key
    // test below shows.
    q->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("FORNECEDOR ABC LTDA");
    q->FieldByName("NUMERO_TITULO")->SetAsString("NF-1");
    q->FieldByName("VALOR")->SetAsFloat(150);
    // Cleared explicitly, so that the save meets empty fields and not values that Insert may have
    // set.
    for (const char *c : {"MULTA", "JUROS_MULTA", "MORA_DIARIA", "JUROS_MORA", "VALOR_JUROS", "DESCONTO_DIARIO", "DESPESAS"})
        q->FieldByName(c)->Clear();
    // Both dates get a time of day, 15:45 and 9:05, so the 00:00 expected after the save can only
    // come from cutting the time off.
    q->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(hoje.addDays(30), QTime(15, 45)));
    q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(QDateTime(hoje.addDays(30), QTime(9, 5)));
    // Five x are replaced by the six letters of Início, which makes 1025 characters, and 1026
    // bytes in UTF-8 because of the í. A cut at 1024, in characters or bytes, would change the
    // note.
    const QString nota = QString(1024, QLatin1Char('x')).replace(0, 5, QStringLiteral("Início"));
    q->FieldByName("OBSERVACAO")->SetAsString(nota);
    grava(q);

    // The bank number was never filled in, and an unfilled one is stored as a single dot.
    EXPECT_EQ(armazenado(chave, "NUMERO_TITULO_BANCO").toString(), QStringLiteral("."));
    for (const char *c : {"MULTA", "JUROS_MULTA", "MORA_DIARIA", "JUROS_MORA", "VALOR_JUROS", "DESCONTO_DIARIO", "DESPESAS", "ABATIMENTO",
                          "VALOR_DOCUMENTO"})
        EXPECT_EQ(armazenado(chave, c).toDouble(), 0.0) << c;
    // The column argument also takes an SQL expression, which lets the database format the date
    // with its time.
    EXPECT_EQ(armazenado(chave, "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY HH24:MI')").toString(), hoje.addDays(30).toString("dd/MM/yyyy") + " 00:00");
    EXPECT_EQ(armazenado(chave, "TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'HH24:MI')").toString(), QStringLiteral("00:00"));
    EXPECT_EQ(armazenado(chave, "USUARIO_CRIACAO").toString(), QStringLiteral("FATURISTA"));
    EXPECT_EQ(armazenado(chave, "ORIGEM").toString(), QStringLiteral("D"));

    // Read back and stored again, twice: the note stays whole.
    for (int vez = 0; vez < 2; ++vez) {
        // Each pass opens the title anew, so the note compared is the one read from the database.
        // Changing VALOR to 160 and then 161 makes each save a real update that leaves the note
        // untouched.
        q = abrePorChave(chave);
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName("OBSERVACAO")->AsString(), nota);
        q->Edit();
        q->FieldByName("VALOR")->SetAsFloat(160 + vez);
        grava(q);
        EXPECT_EQ(armazenado(chave, "OBSERVACAO").toString(), nota);
    }
    // 161 is the second pass's value, which proves that both saves reached the database.
    EXPECT_EQ(armazenado(chave, "VALOR").toDouble(), 161.0);
}

TEST_F(Registro, EveryStartedTitleTakesAKeyAndNothingElseSkipsOne)
{
    TQuery *q = abrePorChave(0);
    q->Insert();
    const int primeira = q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    q->Cancel();
    q->Insert();
    // The number is drawn when a title is started, not when it is posted. If the first Insert took
    // 7, cancelling does not give it back and this one takes 8.
    const int segunda = q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    EXPECT_EQ(segunda, primeira + 1);  // the cancelled one keeps its number
    // A refused post, then a good one: the same key is stored.
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    // The supplier has a code but no name yet, so the post is refused. The row stays open with its
    // key, and the lines below complete that same row.
    postRecusado(q, QStringLiteral("Fornecedor inexistente ou inativo!"));
    q->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("FORNECEDOR ABC LTDA");
    q->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(hoje.addDays(5), QTime(0, 0)));
    grava(q);
    EXPECT_EQ(armazenado(segunda, "SEQUENCIAL_TITULO_PAGAR").toInt(), segunda);
    q->Insert();
    // One above the stored key: neither the refused post nor the good one drew a number of its
    // own.
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), segunda + 1);
    q->Cancel();
}

}  // namespace
