// The amounts of a receivable title as the list asks them, once per listed row of a statement,
// are those a block asks of the same routines on the same day: received, open, updated with the
// fine and the interest, cancelled, profit and loss in the national currency, an index's value.
#include "TestDatabase.h"
#include "db/Database.h"

#include <gtest/gtest.h>

namespace {

class ValoresTituloLista : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *sql : {
                 "INSERT INTO NOVRA.CONFIG_NOVRA (MOEDA_NACIONAL, CALCULO_MULTA, CALCULO_MORA) VALUES (1, 'METODO_A', 'METODO_A')",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar')",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('05/12/2026 10:30', 'DD/MM/YYYY HH24:MI'), 5.3)",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('06/12/2026', 'DD/MM/YYYY'), 5.5)",
                 // 31: 1,000 due on 1 Dec, a 2% fine and 1.50 a day late, 400 received on the 3rd.
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, MULTA, MORA_DIARIA, DATA_VENCIMENTO) "
                 "VALUES (31, 1000, 2, 1.5, TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                 "VALUES (31, 400, 400, TO_DATE('03/12/2026 15:00', 'DD/MM/YYYY HH24:MI'))",
                 // 32: 500 with a rebate of 50, 100 received on the 2nd, cancelled on the 6th.
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, ABATIMENTO, DATA_VENCIMENTO, DATA_CANCELAMENTO) "
                 "VALUES (32, 500, 50, TO_DATE('20/12/2026', 'DD/MM/YYYY'), TO_DATE('06/12/2026', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                 "VALUES (32, 100, 100, TO_DATE('02/12/2026', 'DD/MM/YYYY'))",
                 // 33: a profit or loss of 100 kept in index 2.
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, VALOR_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, DATA_VENCIMENTO) "
                 "VALUES (33, 100, 100, 2, TO_DATE('20/12/2026', 'DD/MM/YYYY'))",
             })
            database.host().connection().execute(QString::fromUtf8(sql), {});
    }

    // The routine over the listed titles of the key, by one statement, as a list reads it.
    QVariant naLista(const char *funcao, int chave, const QDate &dia)
    {
        const db::ExecResult r = database.host().connection().execute(
            QStringLiteral("SELECT %1(T.SEQUENCIAL_TITULO_RECEBER, :D) FROM NOVRA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN (31, 32, 33) "
                           "ORDER BY CASE WHEN T.SEQUENCIAL_TITULO_RECEBER = :C THEN 0 ELSE 1 END")
                .arg(QString::fromLatin1(funcao)),
            {{QStringLiteral("D"), QDateTime(dia, QTime(0, 0))}, {QStringLiteral("C"), chave}});
        return r.result.rows.at(0).at(0);
    }
    // The same routine from a block.
    QVariant noBloco(const char *funcao, const QVariant &chave, const QDate &dia)
    {
        db::ParamList p{db::Param{QStringLiteral("R"), QVariant(), true}, db::Param{QStringLiteral("S"), chave},
                        db::Param{QStringLiteral("D"), QDateTime(dia, QTime(0, 0))}};
        const db::ExecResult r = database.host().connection().execute(QStringLiteral("BEGIN :R := %1(:S, :D); END;").arg(QString::fromLatin1(funcao)), p);
        return r.outParams.value(QStringLiteral("R"));
    }

    TestDatabase database;
};

TEST_F(ValoresTituloLista, AListAsksTheAmountsABlockComputes)
{
    const char *lq = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", *ab = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
               *at = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", *ca = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO",
               *lp = "NOVRA_FIN.VALOR_TITULO_LUCRO_PERDA", *vi = "NOVRA_FIN.VALOR_INDICE";
    const struct {
        const char *funcao;
        int chave;
        QDate dia;
        double esperado;
    } casos[] = {
        {lq, 31, QDate(2026, 12, 2), 0},
        {lq, 31, QDate(2026, 12, 3), 400},  // received that afternoon: it counts on the day
        {ab, 31, QDate(2026, 12, 5), 1000 - 400},
        {at, 31, QDate(2026, 12, 1), 1000},  // the due day adds nothing
        {at, 31, QDate(2026, 12, 5), 600 + 600 * 0.02 + 4 * 1.5},
        {ab, 32, QDate(2026, 12, 5), 500 - 50 - 100},
        {ab, 32, QDate(2026, 12, 6), 0},  // cancelled: owed nothing from that day
        {ca, 32, QDate(2026, 12, 5), 0},
        {ca, 32, QDate(2026, 12, 7), 500 - 50 - 100},
        {lp, 33, QDate(2026, 12, 5), 100 * 5.3},  // the value of the 5th, taken that morning
        {lp, 33, QDate(2026, 12, 8), 100 * 5.5},
        {lp, 31, QDate(2026, 12, 5), 0},
        {vi, 2, QDate(2026, 12, 5), 5.3},
        {vi, 2, QDate(2026, 12, 9), 5.5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1(%2, %3)").arg(QString::fromLatin1(c.funcao)).arg(c.chave).arg(c.dia.toString(Qt::ISODate)).toStdString());
        const QVariant lista = c.funcao == vi ? database.host().connection().execute(
                                                                QStringLiteral("SELECT NOVRA_FIN.VALOR_INDICE(T.CODIGO_INDICE_LUCRO_PERDA, :D) "
                                                                               "FROM NOVRA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = 33"),
                                                                {{QStringLiteral("D"), QDateTime(c.dia, QTime(0, 0))}})
                                                       .result.rows.at(0)
                                                       .at(0)
                                              : naLista(c.funcao, c.chave, c.dia);
        EXPECT_NEAR(lista.toDouble(), c.esperado, 1e-9);
        EXPECT_NEAR(noBloco(c.funcao, c.chave, c.dia).toDouble(), c.esperado, 1e-9);
    }
    // No index value yet, no title: Null both ways.
    EXPECT_TRUE(noBloco(vi, 2, QDate(2026, 12, 4)).isNull());
    EXPECT_TRUE(noBloco(at, 99, QDate(2026, 12, 5)).isNull());
    EXPECT_TRUE(noBloco(vi, QVariant(), QDate(2026, 12, 5)).isNull());
    const db::ExecResult nulos = database.host().connection().execute(
        QStringLiteral("SELECT NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(99, :D), NOVRA_FIN.VALOR_INDICE(2, :D) FROM DUAL"),
        {{QStringLiteral("D"), QDateTime(QDate(2026, 12, 4), QTime(0, 0))}});
    EXPECT_TRUE(nulos.result.rows.at(0).at(0).isNull());
    EXPECT_TRUE(nulos.result.rows.at(0).at(1).isNull());
}

}  // namespace
