// The client's name and the mix factor the order list asks once per row: a list of many rows of
// one client shows that client's current name, after a change on the same session (in its
// transaction and after the commit) and after another workstation's commit; the factor likewise
// follows a change to its price table.
#include "TestDatabase.h"
#include "db/Query.h"

#include <gtest/gtest.h>

namespace {

class NomeClienteLista : public ::testing::Test {
protected:
    TestDatabase database;
    const db::ParamList none{};

    void exec(TDatabase &d, const char *sql) { d.connection().execute(QString::fromUtf8(sql), none); }

    void SetUp() override
    {
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (1, 'F')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA) VALUES (7, 'Frigorífico Sete Ltda', 'Sete')",
                 "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FATOR) "
                 "VALUES (1, 3, 50, 2)",
             })
            exec(database.host(), sql);
        for (int p = 1; p <= 5; ++p)
            database.host().connection().execute(
                QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (:P, :P, 1, 7)"),
                {db::Param{QStringLiteral("P"), p}});
    }

    // Every row's name and factored quantity, "name:quantity" joined.
    std::string lista(TDatabase &d)
    {
        TQuery q;
        q.SetDatabaseName(d.DatabaseName());
        q.SQL.SetText(QStringLiteral("SELECT NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA) NOME,"
                                     "       NOVRA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(3, 50, 10) QUANTIDADE"
                                     "  FROM NOVRA_VEN.PEDIDO P ORDER BY P.SEQUENCIAL_PEDIDO"));
        q.Open();
        QStringList linhas;
        for (; !q.Eof(); q.Next())
            linhas << q.FieldByName(QStringLiteral("NOME"))->AsString() + QLatin1Char(':') + q.FieldByName(QStringLiteral("QUANTIDADE"))->AsString();
        return linhas.join(QLatin1Char(' ')).toStdString();
    }

    static std::string vezes(const QString &linha) { return QStringList(5, linha).join(QLatin1Char(' ')).toStdString(); }
};

TEST_F(NomeClienteLista, EachRowShowsTheCurrentNameAndFactor)
{
    TDatabase &host = database.host();
    EXPECT_EQ(lista(host), vezes(QStringLiteral("Sete:20")));
    // A change inside the session's transaction, seen at once; then rolled back.
    host.StartTransaction();
    exec(host, "UPDATE NOVRA_FIN.CLIENTE SET NOME_FANTAZIA = 'Sete Carnes' WHERE CODIGO_CLIENTE = 7");
    EXPECT_EQ(lista(host), vezes(QStringLiteral("Sete Carnes:20")));
    host.Rollback();
    EXPECT_EQ(lista(host), vezes(QStringLiteral("Sete:20")));
    // The company names its clients by company name: the parameter's change counts too.
    exec(host, "UPDATE NOVRA_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = 'R' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(lista(host), vezes(QStringLiteral("Frigorífico Sete Ltda:20")));

    // Another workstation's commit.
    TDatabase outra;
    outra.SetDatabaseName(QStringLiteral("OUTRA_ESTACAO"));
    outra.Params.Assign(database.connectionParams());
    outra.Open();
    database.takeRole(outra);
    exec(outra, "UPDATE NOVRA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Sete Alimentos S/A' WHERE CODIGO_CLIENTE = 7");
    exec(outra, "UPDATE NOVRA_VEN.ITEM_TABELA_PRECO SET FATOR = 3 WHERE SEQUENCIAL_ITEM_TABELA_PRECO = 1");
    EXPECT_EQ(lista(host), vezes(QStringLiteral("Sete Alimentos S/A:30")));
    outra.Close();
}

}  // namespace
