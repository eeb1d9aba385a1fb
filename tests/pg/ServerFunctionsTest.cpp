// The server functions SQL calls exist twice: as C++ routines (the embedded server) and as
// PostgreSQL functions (server/routines/*.pg.sql). The same rows and the same calls give the same
// values on both; the schema scripts build on PostgreSQL with them.
#include "BothServers.h"

#include "db/DatabaseError.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "Server.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using pgfuncs::Call;

// Rows both servers get: a company the user may see, screen rights, a payable title with
// payments (one reversed, one after the day asked) and a settled title.
const std::vector<const char *> kFixture = {
    "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 3 FROM DUAL",
    "INSERT INTO NOVRA.PERMISSAO_TELA (USERNAME, FORM, NO_INSERT, NO_UPDATE, NO_DELETE) SELECT USER, '*', 0, 1, 0 FROM DUAL",
    "INSERT INTO NOVRA.PERMISSAO_TELA (USERNAME, FORM, NO_INSERT, NO_UPDATE, NO_DELETE) SELECT USER, 'FRMPEDIDO', 1, 0, 0 FROM DUAL",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ABATIMENTO, DATA_VENCIMENTO_ORIGINAL) "
    "VALUES (1, 3, 1000, 50, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, DATA_BAIXA) "
    "VALUES (2, 3, 400, TO_DATE('05/12/2026 14:30', 'DD/MM/YYYY HH24:MI'))",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (1, 1, TO_DATE('01/12/2026 09:00', 'DD/MM/YYYY HH24:MI'), 300, 280, 0)",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (2, 1, TO_DATE('03/12/2026 23:59', 'DD/MM/YYYY HH24:MI'), 100, NULL, 0)",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (3, 1, TO_DATE('04/12/2026', 'DD/MM/YYYY'), 50, 50, 1)",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (4, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 200, 200, 0)",
};

std::vector<Call> calls()
{
    const char *dia = "TO_DATE('05/12/2026', 'DD/MM/YYYY')";
    auto at = [dia](const char *f, int titulo) {
        static std::vector<QByteArray> keep;
        keep.push_back(QByteArray(f) + "(" + QByteArray::number(titulo) + ", " + dia + ")");
        return keep.back().constData();
    };
    return {
        {nullptr, "NOVRA.SO_NUMERO('12.345.678/0001-90')", QStringLiteral("12345678000190")},
        {nullptr, "NOVRA.SO_NUMERO('sem dígitos')", QVariant()},
        {nullptr, "NOVRA.SO_NUMERO(12.5)", QStringLiteral("125")},
        {nullptr, "NOVRA_PDV.SO_NUMERO('(11) 9876-5432')", QStringLiteral("1198765432")},
        {nullptr, "NOVRA.FORMATA_CNPJ('12345678000190')", QStringLiteral("12.345.678/0001-90")},
        {nullptr, "NOVRA.FORMATA_CNPJ(345678000190)", QStringLiteral("00.345.678/0001-90")},
        {nullptr, "NOVRA.FORMATA_CNPJ('sem número')", QVariant()},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO(' a')", QStringLiteral("Autorizada")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('X')", QVariant()},
        {nullptr, "NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(9)", QStringLiteral("Contingência off-line NFC-e")},
        {nullptr, "NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(8)", QVariant()},
        {nullptr, "NOVRA.PERMISSAO_EMPRESA(3)", 1.0},
        {nullptr, "NOVRA.PERMISSAO_EMPRESA(4)", 0.0},
        {nullptr, "NOVRA.PERMISSAO_EMPRESA(NULL)", 0.0},
        {"BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(3); END;", "NOVRA.PKG_NOVRA.GET_EMPRESA", 3.0},
        {"BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(p_empresa => 7); END;", "NOVRA.PKG_NOVRA.GET_EMPRESA()", 7.0},
        {"BEGIN NOVRA.PKG_NOVRA.SET_TELA('*'); END;", "NVL(NOVRA.PKG_NOVRA.GET_NO_INSERT, 0) || '/' || NOVRA.PKG_NOVRA.GET_NO_UPDATE", QStringLiteral("0/1")},
        {"BEGIN NOVRA.PKG_NOVRA.SET_TELA('frmPedido'); END;", "NOVRA.PKG_NOVRA.GET_NO_INSERT || '/' || NOVRA.PKG_NOVRA.GET_NO_UPDATE", QStringLiteral("1/0")},
        {"BEGIN NOVRA.PKG_NOVRA.SET_TELA('frmOutra'); END;", "NOVRA.PKG_NOVRA.GET_NO_DELETE", 0.0},
        // Paid up to the day: 300 + 100 - 50 (reversed); settled: 280 + 100 (no settled value) - 50.
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 1), 350.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 1), 330.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 1), 620.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2), 0.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 99), QVariant()},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(2, TO_DATE('04/12/2026', 'DD/MM/YYYY'))", 400.0},
    };
}

class ServerFunctions : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kFixture; }
};

TEST_F(ServerFunctions, EachCallGivesTheSameValueOnBothServers)
{
    expectSameOnBoth(calls());
}

// Every function a .pg.sql script creates is one the C++ registry has under the same name (a
// renamed or dropped routine leaves no stale copy on the server).
TEST_F(ServerFunctions, EveryServerFunctionHasItsRoutine)
{
    static const QRegularExpression created(QStringLiteral(R"(CREATE OR REPLACE FUNCTION (\w+)\.(\w+)(?:\$(\w+))?\()"));
    int checked = 0;
    for (const QString &script : server::serverFunctionScripts()) {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = created.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QString name = m.captured(1) + QLatin1Char('.') + m.captured(2);
            if (!m.captured(3).isEmpty())
                name += QLatin1Char('.') + m.captured(3);
            // Helpers of a package (not called by the module) have no routine of their own.
            if (!m.captured(3).isEmpty() && text.contains(QStringLiteral("-- helper: ") + m.captured(3)))
                continue;
            const oracle::RoutineDef *r = oracle::findRoutine(name.toUpper());
            EXPECT_TRUE(r && r->name == name.toUpper()) << name.toStdString() << " in " << script.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ServerFunctions, BlocksCallTheRoutinesOverThePostgresSession)
{
    pg::Session &s = pgdb->owner();
    db::ParamList params{db::Param{QStringLiteral("E"), QVariant(), true}};
    s.execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(3); :e := NOVRA.PKG_NOVRA.GET_EMPRESA; END;"), params);
    const db::ExecResult r = s.execute(QStringLiteral(":e := NOVRA.PERMISSAO_EMPRESA(3)"), params);
    EXPECT_DOUBLE_EQ(r.outParams.value(QStringLiteral("E")).toDouble(), 1.0);
    // A failing routine fails the block with its own message.
    try {
        s.exec(QStringLiteral("BEGIN NOVRA.PKG_NAO_EXISTE.FAZ(1); END;"));
        ADD_FAILURE() << "unknown routine accepted";
    } catch (const EDatabaseError &) {
    }
    // The session's state reached the server: SQL reads what the routine stored.
    EXPECT_DOUBLE_EQ(s.scalar(QStringLiteral("select novra.pkg_novra.get_empresa from dual")).toDouble(), 3.0);
    s.startTransaction();
    s.exec(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(9); END;"));
    EXPECT_DOUBLE_EQ(s.scalar(QStringLiteral("select novra.pkg_novra.get_empresa from dual")).toDouble(), 9.0);
    s.rollback();
    // The package state is the session's, not the transaction's (as on Oracle).
    EXPECT_DOUBLE_EQ(s.scalar(QStringLiteral("select novra.pkg_novra.get_empresa from dual")).toDouble(), 9.0);
}

}  // namespace
