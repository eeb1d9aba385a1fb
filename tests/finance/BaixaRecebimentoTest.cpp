// Settlement by the database: receipt rows of every kind settle a title once their gross amounts
// cover its value less the rebate, and removing one reopens it from what remains; the removed
// receipt is kept for the cancellation history, and what the readers of received amounts show
// follows the receipts.
#include "TituloReceberFixture.h"

namespace {

class BaixaRecebimento : public TituloReceberFixture {
protected:
    // "received|day settled|kind|user|open today|received in all|open list" of a title.
    QString estado(int chave)
    {
        const auto r = host(QStringLiteral("SELECT T.VALOR_RECEBIDO, TO_CHAR(T.DATA_BAIXA, 'DD/MM/YYYY'), T.CODIGO_TIPO_BAIXA, T.USUARIO_BAIXA, "
                                           "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER), "
                                           "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER), "
                                           "(SELECT COUNT(*) FROM NOVRA_FIN.V_TITULO_RECEBER_ABERTO A WHERE A.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) "
                                           "FROM NOVRA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :c"),
                            {{"c", chave}})
                           .result.rows.at(0);
        QStringList out;
        for (const QVariant &v : r)
            out << (v.isNull() ? QStringLiteral("-") : v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble()));
        return out.join(QLatin1Char('|'));
    }
    void fatura(int titulo, double bruto, double liquido, int tipo, const char *dia)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                            "VALUES (:t, :k, :b, :l, TO_DATE(:d, 'DD/MM/YYYY'))"),
             {{"t", titulo}, {"k", tipo}, {"b", bruto}, {"l", liquido}, {"d", QString::fromLatin1(dia)}});
    }
    void banco(int movimento, int titulo, double bruto, double liquido, const char *dia)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                            "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:m, :t, 5, :b, :l, TO_DATE(:d, 'DD/MM/YYYY'))"),
             {{"m", movimento}, {"t", titulo}, {"b", bruto}, {"l", liquido}, {"d", QString::fromLatin1(dia)}});
    }
};

TEST_F(BaixaRecebimento, APartReceivedThenADepositSettleAndTakingTheDepositOutKeepsThePart)
{
    titulo(1, {{"VALOR", 1000}});
    EXPECT_EQ(estado(1), "-|-|-|-|1000|0|1");
    fatura(1, 400, 400, 3, "10/12/2026");
    EXPECT_EQ(estado(1), "400|-|-|-|600|400|1");
    // The deposit covers the rest, with 10.00 of interest: settled on its day, by its kind.
    banco(70, 1, 600, 610, "12/12/2026");
    EXPECT_EQ(estado(1), "1010|12/12/2026|5|FATURISTA|0|1010|0");
    // Taken out of the movement: open again with the part received before.
    host(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 70"));
    EXPECT_EQ(estado(1), "400|-|-|-|600|400|1");
    EXPECT_EQ(hostList(QStringLiteral("SELECT ORIGEM || ' ' || CHAVE || ' ' || VALOR_BRUTO || ' ' || VALOR_LIQUIDO || ' ' || TO_CHAR(DATA, 'DD/MM/YYYY') "
                                      "|| ' ' || USUARIO || ' ' || TO_CHAR(DATA_CANCELAMENTO, 'YYYY') FROM NOVRA_FIN.RECEBIMENTO_CANCELADO")),
              QStringLiteral("B 70 600 610 12/12/2026 FATURISTA %1").arg(QDate::currentDate().year()));
    // The whole settlement reversed: nothing received, nothing left of it.
    host(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA"));
    EXPECT_EQ(estado(1), "0|-|-|-|1000|0|1");
}

TEST_F(BaixaRecebimento, TheRebateCountsAndEachWayOfSettlingSettles)
{
    titulo(1, {{"VALOR", 1000}, {"ABATIMENTO", 100}});
    titulo(2, {{"VALOR", 250.10}});
    titulo(3, {{"VALOR", 80}});
    fatura(1, 899.99, 899.99, 3, "05/12/2026");
    EXPECT_EQ(estado(1), "899.99|-|-|-|0.01|899.99|1");
    fatura(1, 0.01, 0.01, 4, "06/12/2026");
    EXPECT_EQ(estado(1), "900|06/12/2026|4|FATURISTA|0|900|0");
    // Three parts of a value that floating point sums a hair under it.
    for (double parte : {83.37, 83.37, 83.36})
        fatura(2, parte, parte, 3, "07/12/2026");
    EXPECT_EQ(estado(2), "250.1|07/12/2026|3|FATURISTA|0|250.1|0");
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                        "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (9, 3, 8, 80, 80, TO_DATE('08/12/2026', 'DD/MM/YYYY'))"));
    EXPECT_EQ(estado(3), "80|08/12/2026|8|FATURISTA|0|80|0");
    host(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE"));
    EXPECT_EQ(estado(3), "0|-|-|-|80|0|1");
    EXPECT_EQ(hostList(QStringLiteral("SELECT ORIGEM || CHAVE FROM NOVRA_FIN.RECEBIMENTO_CANCELADO")), QStringLiteral("C9"));
}

TEST_F(BaixaRecebimento, TheReceiptKeyIsGivenAndTheSettlementBelongsToTheTransaction)
{
    titulo(1, {{"VALOR", 100}});
    fatura(1, 10, 10, 3, "01/12/2026");
    fatura(1, 20, 20, 3, "02/12/2026");
    const QString chaves = hostList(QStringLiteral("SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM NOVRA_FIN.RECEBIMENTO_FATURA ORDER BY DATA"));
    const QStringList k = chaves.split(QLatin1Char(','));
    ASSERT_EQ(k.size(), 2) << chaves.toStdString();
    EXPECT_GT(k[1].toDouble(), k[0].toDouble());
    database.host().StartTransaction();
    fatura(1, 70, 70, 4, "03/12/2026");
    EXPECT_EQ(estado(1), "100|03/12/2026|4|FATURISTA|0|100|0");
    database.host().Rollback();
    EXPECT_EQ(estado(1), "30|-|-|-|70|30|1");
    // The settling user stays the one who completed the settlement; a reopened title has none.
    fatura(1, 70, 70, 4, "03/12/2026");
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET USUARIO_BAIXA = 'CAIXA'"));
    fatura(1, 5, 6, 3, "04/12/2026");
    EXPECT_EQ(estado(1), "106|04/12/2026|3|CAIXA|0|106|0");
    host(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE VALOR_BRUTO = 70"));
    EXPECT_EQ(estado(1), "36|-|-|-|65|36|1");
}

}  // namespace
