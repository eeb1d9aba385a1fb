// Settlement by bank deposit and the line's amounts: gross and net from each other, the accounts
// the amounts need, the account and document a deposit may take, and the deposit as one unit of
// work: one movement of the summed net amounts and one receipt per title, nothing of either when a
// receipt fails, and never committed inside a caller's transaction.
#include "TituloReceberFixture.h"

#include "finance/receipts/U_Recebimento_Titulo_Banco.h"

namespace {

using namespace recebimento;

// Net is gross plus additions less discounts. The second half checks that an amount other than
// zero asks for its account, and that one message is given at a time.
TEST(LinhaRecebimento, GrossAndNetFollowEachOtherAndAmountsNeedAccounts)
{
    LinhaRecebimento l;
    l.bruto = 100;
    l.acrescimo1 = 2.5;
    l.desconto2 = 1;
    // With true the net follows from the gross: 100 + 2,5 - 1 = 101,5. With false the gross
    // follows from the net: 101,5 - 2,5 + 1 = 100.
    atualizaValor(l, true);
    EXPECT_DOUBLE_EQ(l.liquido, 101.5);
    l.liquido = 101.5;
    // The gross is cleared first, so that the 100 checked below can only come from the
    // calculation.
    l.bruto = 0;
    atualizaValor(l, false);
    EXPECT_DOUBLE_EQ(l.bruto, 100);
    const struct {
        double a1, a2, d1, d2;
        const char *mensagem;
    } casos[] = {
        {0, 0, 0, 0, ""},
        {0.01, 0, 0, 0, "Falta Conta Acréscimo 1 !"},
        {0, 0.01, 0, 0, "Falta Conta Acréscimo 2 !"},
        {0, 0, 3, 0, "Falta Conta Desconto 1 !"},
        {0, 0, 0, 3, "Falta Conta Desconto 2 !"},
        {0, 1, 1, 0, "Falta Conta Acréscimo 2 !"},  // in this order
    };
    // A fresh line per case keeps accounts set in one from hiding a message in the next.
    for (const auto &c : casos) {
        LinhaRecebimento s;
        s.acrescimo1 = c.a1;
        s.acrescimo2 = c.a2;
        s.desconto1 = c.d1;
        s.desconto2 = c.d2;
        EXPECT_EQ(faltaConta(s), QString::fromUtf8(c.mensagem));
        // With the four accounts filled in no message remains, whatever the amounts are.
        s.contaCa1 = s.contaCa2 = s.contaCd1 = s.contaCd2 = QStringLiteral("3.1.1");
        EXPECT_EQ(faltaConta(s), QString());
    }
}

// Prepares bank accounts that differ in one respect at a time, two settlement kinds and two titles
// of different companies, and offers a ready deposit and a dump of what it writes.
class DepositoBanco : public TituloReceberFixture {
protected:
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        // Account 11 is active and of company 1, 12 is inactive, and 13 is active but of company
        // 3. Kind 5 has no accounts linked to it, while kind 6 is linked to 13 alone.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 341, '0150')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_EMPRESA) VALUES (11, '1111', 1, 'S', 1)",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_EMPRESA) VALUES (12, '2222', 1, 'N', 1)",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_EMPRESA) VALUES (13, '3333', 1, 'S', 3)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (5, 'BANCO', 'B', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'BANCO 2', 'B', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (6, 13)",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
             })
            host(QString::fromUtf8(sql));
        // The values add up to 350, the amount of the single movement. Title 2 belongs to company
        // 2, which lets a test tell whose company the movement takes.
        titulo(1, {{"VALOR", 100}});
        titulo(2, {{"VALOR", 250}, {"CODIGO_EMPRESA", 2}});
    }
    // A failed ASSERT returns from this helper and not from the test that called it, so the test
    // goes on with the failure recorded.
    void prepara()
    {
        ASSERT_TRUE(preparaBaixa(recebimento::Baixa{5, {1, 2}, hoje, 1, false}).preparada);
    }
    // Title 2 is the last of the prepared list {1, 2}.
    recebimento::Deposito deposito() const { return recebimento::Deposito{11, hoje, 4, QStringLiteral("DEP"), QStringLiteral("9001"), QVariant(), 2}; }
    // What a deposit writes, and the titles' state.
    QString despejo()
    {
        // Three parts split by '/': movements, receipts and settlement dates. With nothing written
        // it reads "//-,-".
        return hostList(QStringLiteral("SELECT 'M' || SEQUENCIAL_MOVIMENTO_BANCARIO || ' ' || VALOR FROM NOVRA_FIN.MOVIMENTO_BANCARIO")) + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT 'R' || SEQUENCIAL_TITULO_RECEBER || ' ' || VALOR_LIQUIDO FROM NOVRA_FIN.RECEBIMENTO_TITULO "
                                         "ORDER BY SEQUENCIAL_TITULO_RECEBER"))
               + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    }
};

TEST_F(DepositoBanco, TheAccountMustBeActiveAllowedToTheKindAndOfTheCompany)
{
    // Spaces around the typed number are ignored, and kind 5, having no linked accounts, accepts
    // one that is not tied to it.
    EXPECT_EQ(contaDeposito(QStringLiteral(" 1111 "), 5, 1).toInt(), 11);
    EXPECT_TRUE(contaDeposito(QStringLiteral("2222"), 5, 1).isNull());  // inactive
    EXPECT_TRUE(contaDeposito(QStringLiteral("1111"), 6, 1).isNull());  // not among the kind's accounts
    EXPECT_EQ(contaDeposito(QStringLiteral("3333"), 6, 1).toInt(), 13);
    // Until this setting is on, account 3333 of company 3 is accepted for company 1. With it on,
    // the account needs the FILIAL row inserted below, which ties company 3 to company 1.
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_EMPRESA_LOCAL = 1"));
    EXPECT_TRUE(contaDeposito(QStringLiteral("3333"), 6, 1).isNull());  // company 3 is no company of the local one
    host(QStringLiteral("INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (3, 1)"));
    EXPECT_EQ(contaDeposito(QStringLiteral("3333"), 6, 1).toInt(), 13);
    EXPECT_EQ(mensagemContaInvalida(), QStringLiteral("Número de Conta Corrente Inválido !"));
}

TEST_F(DepositoBanco, TwoTitlesGiveOneMovementOfTheirNetAndTwoReceipts)
{
    // Must come before the deposit: the titles to settle come from the prepared list, as the
    // deposit itself names just the last one.
    prepara();
    EXPECT_EQ(faltaDados(deposito()), QString());
    recebimento::Deposito semEspecie = deposito();
    // A species made of spaces counts as missing.
    semEspecie.especie = QStringLiteral(" ");
    EXPECT_EQ(faltaDados(semEspecie), QStringLiteral("Falta Dados !"));
    // Documents typed by the user: no movement drawn, no duplicate check.
    EXPECT_TRUE(movimentoSequencial().isNull());
    const QVariant m = gravaDeposito(deposito());
    // One movement of 100 + 250 = 350, one receipt per title, and both titles settled on the
    // deposit's date, hence the date placed twice.
    EXPECT_EQ(despejo(), QStringLiteral("M%1 350/R1 100,R2 250/%2,%2").arg(m.toInt()).arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    // The 2 near the end is the company of title 2, the one named in deposito(), and not company 1
    // of account 11.
    EXPECT_EQ(hostList(QStringLiteral("SELECT DOCUMENTO || ' ' || CODIGO_ESPECIE_MOVIMENTO || ' ' || ORIGEM || ' ' || CODIGO_HISTORICO || ' ' || "
                                      "CODIGO_EMPRESA || ' ' || SEQUENCIAL_CONTA_CORRENTE FROM NOVRA_FIN.MOVIMENTO_BANCARIO")),
              QStringLiteral("9001 DEP R 4 2 11"));
    // DISTINCT reduces the two receipts to one row when they share the movement and the date; a
    // second movement would give a second row.
    EXPECT_EQ(hostList(QStringLiteral("SELECT DISTINCT SEQUENCIAL_MOVIMENTO_BANCARIO || ' ' || TO_CHAR(DATA, 'DD/MM/YYYY') FROM NOVRA_FIN.RECEBIMENTO_TITULO")),
              QStringLiteral("%1 %2").arg(m.toInt()).arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    // The document does exist by now, but without automatic numbering it is not reported as
    // repeated.
    EXPECT_FALSE(documentoRepetido(11, QStringLiteral("9001"), QStringLiteral("DEP")));
    // Numbered by the movement: the key drawn at show is the movement's, and a document of the
    // account and species is not taken twice.
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1"));
    // The same document is now reported, spaces around it ignored, whereas another species of the
    // same account may still use the number.
    EXPECT_TRUE(documentoRepetido(11, QStringLiteral(" 9001 "), QStringLiteral("DEP")));
    EXPECT_FALSE(documentoRepetido(11, QStringLiteral("9001"), QStringLiteral("TED")));
    EXPECT_EQ(mensagemDocumentoRepetido(), QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
    // Titles 1 and 2 are settled by now, so the second deposit needs an open one.
    titulo(3, {{"VALOR", 10}});
    ASSERT_TRUE(preparaBaixa(recebimento::Baixa{5, {3}, hoje, 1, false}).preparada);
    const QVariant sorteado = movimentoSequencial();
    ASSERT_FALSE(sorteado.isNull());
    recebimento::Deposito numerado = deposito();
    numerado.movimento = sorteado;
    numerado.documento = QString::number(sorteado.toInt());
    // The key drawn beforehand has to be the one saved; a new one would leave the document number
    // pointing at another movement.
    EXPECT_EQ(gravaDeposito(numerado).toInt(), sorteado.toInt());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT DOCUMENTO FROM NOVRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :m"), {{"m", sorteado}})
                  .toString(),
              QString::number(sorteado.toInt()));
}

TEST_F(DepositoBanco, AFailedReceiptLeavesNothingAndACallersTransactionStaysOpen)
{
    prepara();
    // Taken after the preparation, so that the comparisons measure the deposit alone.
    const QString antes = despejo();
    // The second title's receipt is refused by the database.
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_FIN.TESTE_RECUSA BEFORE INSERT ON NOVRA_FIN.RECEBIMENTO_TITULO FOR EACH ROW "
                                        "WHEN (NEW.SEQUENCIAL_TITULO_RECEBER = 2) BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    // The refusal hits title 2, the second of the list, so anything already written for title 1
    // and the movement has to be undone too.
    EXPECT_THROW(gravaDeposito(deposito()), EDatabaseError);
    EXPECT_EQ(despejo(), antes);
    // The failed deposit must also end the transaction it opened, or the next StartTransaction
    // would meet one already open.
    EXPECT_FALSE(database.host().InTransaction());
    // The trigger has to go, as the second half needs the same deposit to succeed.
    database.administer({QStringLiteral("DROP TRIGGER NOVRA_FIN.TESTE_RECUSA")});
    // Inside a caller's transaction (return mode): written in a savepoint, never committed.
    database.host().StartTransaction();
    gravaDeposito(deposito());
    EXPECT_TRUE(database.host().InTransaction());
    // The work is visible on this connection while the transaction is open, which shows that the
    // deposit did write something.
    EXPECT_NE(despejo(), antes);
    // The caller's rollback takes everything back, which would be impossible if the deposit had
    // committed on its own.
    database.host().Rollback();
    EXPECT_EQ(despejo(), antes);
}

}  // namespace
