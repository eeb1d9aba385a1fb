// The receipt screen's searches: titles gathered by key, number or bank number (a settled one
// found only by the bank number), each once; the client and agent by due month; the period with
// its dates checked; every list valued on the base date.
#include "TituloReceberFixture.h"

#include "finance/receipts/U_Recebimento_Titulo_Busca.h"

namespace {

using namespace recebimento;

class BuscaRecebimento : public TituloReceberFixture {
protected:
    // "key:updated value" of the listed titles, by key.
    QString lista(const BuscaTitulos::Consulta &c)
    {
        if (c.sql.isEmpty())
            return QStringLiteral("-");
        QStringList out;
        for (const auto &r : host(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_ATUALIZADO FROM (%1) X ORDER BY 1").arg(c.sql), c.binds).result.rows)
            out << QStringLiteral("%1:%2").arg(r[0].toInt()).arg(r[1].toDouble());
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(BuscaRecebimento, TitlesGatheredOneByOneAreListedOnce)
{
    cenario();
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00190500954' WHERE SEQUENCIAL_TITULO_RECEBER = 5"));
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00190500955' WHERE SEQUENCIAL_TITULO_RECEBER = 2"));
    BuscaTitulos b;
    b.mudaCriterio(Criterio::Chave);
    EXPECT_EQ(b.insere(QStringLiteral("0"), 0, 1), QString());
    EXPECT_EQ(b.insere(QStringLiteral("1"), 0, 1), QString());
    EXPECT_EQ(b.insere(QStringLiteral(" 1 "), 0, 1), QString());
    EXPECT_EQ(b.insere(QStringLiteral("4"), 0, 1), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    EXPECT_EQ(b.insere(QStringLiteral("6"), 0, 1), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));  // local 2
    EXPECT_EQ(b.insere(QStringLiteral("3"), 2, 1), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));  // company 1
    EXPECT_EQ(b.insere(QStringLiteral("3"), 1, 1), QString());
    EXPECT_EQ(b.chaves(), (QList<qint64>{1, 3}));
    EXPECT_EQ(lista(b.consulta(0, 1, hoje)), QStringLiteral("1:150 3:100"));
    // A new criterion starts again; the number is the trimmed text, of open titles only.
    b.mudaCriterio(Criterio::NumeroTitulo);
    EXPECT_TRUE(b.chaves().isEmpty());
    EXPECT_EQ(lista(b.consulta(0, 1, hoje)), QStringLiteral("-"));
    EXPECT_EQ(b.insere(QStringLiteral("ab-5"), 0, 1), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
    EXPECT_EQ(b.insere(QStringLiteral(" CD-2 "), 0, 1), QString());
    EXPECT_EQ(b.insere(QStringLiteral("x' OR '1'='1"), 0, 1), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
    EXPECT_EQ(b.chaves(), (QList<qint64>{2}));
    // By the bank number a settled title is found too; the open list still leaves it out.
    b.mudaCriterio(Criterio::CodigoBarras);
    EXPECT_EQ(b.insere(QStringLiteral("00190500954"), 0, 1), QString());
    EXPECT_EQ(b.insere(QStringLiteral("00190500955"), 0, 1), QString());
    EXPECT_EQ(b.insere(QStringLiteral("99999"), 0, 1), QStringLiteral("Título receber inexistente nesta empresa!"));
    EXPECT_EQ(b.chaves(), (QList<qint64>{5, 2}));
    EXPECT_EQ(lista(b.consulta(0, 1, hoje)), QStringLiteral("2:80"));
}

TEST_F(BuscaRecebimento, ClientAgentAndPeriodListsValuedOnTheBaseDate)
{
    const int ano = hoje.year();
    auto vence = [](int a, int m) { return QStringLiteral("SQL:TO_DATE('10/%1/%2', 'DD/MM/YYYY')").arg(m, 2, 10, QLatin1Char('0')).arg(a); };
    titulo(1, {{"DATA_VENCIMENTO", vence(ano - 1, 3)}, {"MULTA", 2}, {"VALOR", 100}});
    titulo(2, {{"DATA_VENCIMENTO", vence(ano + 1, 3)}, {"VALOR", 100}, {"CODIGO_REPRESENTANTE", 9}});
    titulo(3, {{"DATA_VENCIMENTO", vence(ano + 1, 4)}, {"VALOR", 100}, {"CODIGO_REPRESENTANTE", 9}});
    titulo(4, {{"DATA_VENCIMENTO", vence(ano + 1, 3)}, {"VALOR", 100}, {"CODIGO_CLIENTE", 21}});
    BuscaTitulos b;
    b.mudaCriterio(Criterio::Cliente);
    const QDate longe(ano + 1, 1, 1);
    EXPECT_EQ(lista(b.executa(0, 1, hoje, 0, 0, {}, {})), QStringLiteral("-"));  // no client yet
    // Month 0: every due month; month 3: March of any year. Title 1 is late: its fine follows the base.
    EXPECT_EQ(lista(b.executa(0, 1, hoje, 20, 0, {}, {})), QStringLiteral("1:102 2:100 3:100"));
    EXPECT_EQ(lista(b.executa(0, 1, hoje, 20, 3, {}, {})), QStringLiteral("1:102 2:100"));
    EXPECT_EQ(lista(b.executa(0, 1, QDate(ano - 1, 3, 10), 20, 3, {}, {})), QStringLiteral("1:100 2:100"));
    b.mudaCriterio(Criterio::Representante);
    EXPECT_EQ(lista(b.executa(0, 1, hoje, 9, 4, {}, {})), QStringLiteral("3:100"));
    b.mudaCriterio(Criterio::Periodo);
    const BuscaTitulos::Consulta errada = b.executa(0, 1, hoje, {}, 0, longe, longe.addDays(-1));
    EXPECT_EQ(errada.erro, QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
    EXPECT_TRUE(errada.sql.isEmpty());
    EXPECT_EQ(lista(b.executa(0, 1, hoje, {}, 0, longe, QDate(ano + 1, 3, 31))), QStringLiteral("2:100 4:100"));
    EXPECT_EQ(lista(b.executa(2, 1, hoje, {}, 0, longe, QDate(ano + 1, 3, 31))), QStringLiteral(""));
}

}  // namespace
