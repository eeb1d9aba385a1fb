// The collection-instruction routines give the same results on the embedded server (C++) and on
// PostgreSQL (PKG_INSTRUCAO_COBRANCA.pg.sql): who may use an instruction, how a complement reads,
// and what an instruction that updates its title does to the title when stored and undoes when
// removed (its triggers), by the title field it changes.
#include "BothServers.h"

#include <gtest/gtest.h>

namespace {

using pgfuncs::Call;

const std::vector<const char *> kRows = {
    "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')",
    "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'Banco Dois')",
    "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) VALUES (7, 'Banco Um', 'CO', 1)",
    "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) VALUES (8, 'Banco Dois', 'CO', 2)",
    // Value, discount, local company, species, rebate, rebate taken back, a change that does
    // not update the title, and an instruction of another user.
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) "
    "VALUES (1, 'Valor', 'V', 'N', 1)",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) "
    "VALUES (2, 'Desconto', 't', 'N', 1)",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) "
    "VALUES (3, 'Local', 'L', 'N', 1)",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) "
    "VALUES (4, 'Espécie', 'I', 'N', 1)",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, TIPO_MODIFICACAO, "
    "ATUALIZA_TITULO) VALUES (5, 'Abatimento', 'A', 'N', 'A', 1)",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, TIPO_MODIFICACAO, "
    "ATUALIZA_TITULO) VALUES (6, 'Estorno de abatimento', 'A', 'N', 'S', 1)",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) "
    "VALUES (7, 'Valor informativo', 'V', 'N', 0)",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) SELECT 1, LOWER(USER) FROM DUAL",
    "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) VALUES (2, 'OUTRO')",
    "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, CODIGO_BANCO, ABATIMENTO) "
    "VALUES (1, 500, 1, 7, 1, 10)",
    "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
    "SEQUENCIAL_CONTA_CORRENTE, ABATIMENTO, DESCONTO) VALUES (2, 300, 1, 7, 1, 55, 100, 2)",
};

class ServerFunctionsInstrucao : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kRows; }

    // Each step runs on both servers: its statement, then the title's columns.
    struct Passo {
        const char *sql;      // an instruction row stored, a call, or a removal
        QVariant devolve;     // what the call gives (invalid: not a call)
        int titulo;
        const char *colunas;  // VALOR|DESCONTO|LOCAL|ESPECIE|BANCO|CONTA|ABATIMENTO after it, as numbers
    };
    void roda(const std::vector<Passo> &passos)
    {
        const QString titulo = QStringLiteral(
            "SELECT VALOR || '|' || NVL(DESCONTO, -1) || '|' || CODIGO_EMPRESA_LOCAL || '|' || ID_ESPECIE_COBRANCA || '|' || CODIGO_BANCO\n"
            "       || '|' || NVL(SEQUENCIAL_CONTA_CORRENTE, -1) || '|' || ABATIMENTO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1");
        for (oracle::Session *s : {&embedded(), static_cast<oracle::Session *>(&pgdb->owner())}) {
            SCOPED_TRACE(s == &embedded() ? "embedded" : "PostgreSQL");
            for (const Passo &p : passos) {
                SCOPED_TRACE(p.sql);
                if (p.devolve.isValid())
                    EXPECT_EQ(pgfuncs::shown(s->scalar(QString::fromUtf8(p.sql))), pgfuncs::shown(p.devolve));
                else
                    s->exec(QString::fromUtf8(p.sql));
                // The expected values written as numbers joined the same way, so both sides
                // take the server's own number text.
                const QString esperado = QString::fromUtf8(p.colunas).split(QLatin1Char('|')).join(QStringLiteral(" || '|' || "));
                EXPECT_EQ(s->scalar(titulo.arg(p.titulo)).toString(), s->scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(esperado)).toString());
            }
        }
    }
};

TEST_F(ServerFunctionsInstrucao, PermissionIsTheUsersRowOfTheInstruction)
{
    expectSameOnBoth({
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(1)", 1.0},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(2)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(3)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(NULL)", 0.0},
    });
}

TEST_F(ServerFunctionsInstrucao, TheComplementReadsAsANumberOrASpecies)
{
    expectSameOnBoth({
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.NUMERO_COMPLEMENTO('450,25')", 450.25},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.NUMERO_COMPLEMENTO(' 5.5 ')", 5.5},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.NUMERO_COMPLEMENTO('1.234,56')", 1234.56},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.NUMERO_COMPLEMENTO('-30')", -30.0},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.ESPECIE_COMPLEMENTO('8')", 8.0},
        // Not applying: not read, so not refused.
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.NUMERO_COMPLEMENTO('.', 0)", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.ESPECIE_COMPLEMENTO('99', 0)", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.NUMERO_COMPLEMENTO('7', 1)", 7.0},
    });
}

// Stored and removed as any writer does it; the expected columns are written from the rows
// above: title 1 is 500|-1|1|7|1|-1|10, title 2 300|2|1|7|1|55|100.
TEST_F(ServerFunctionsInstrucao, EachFieldChangesWhenStoredAndComesBackWhenRemoved)
{
    roda({
        // The value becomes the complement (decimal comma).
        {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (10, 1, 1, '450,25')",
         QVariant(), 1, "450.25|-1|1|7|1|-1|10"},
        // The discount (a point as decimal mark, the field in lower case in the catalogue).
        {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (11, 1, 2, ' 5.5 ')",
         QVariant(), 1, "450.25|5.5|1|7|1|-1|10"},
        // The local company.
        {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (12, 1, 3, '2')",
         QVariant(), 1, "450.25|5.5|2|7|1|-1|10"},
        // The rebate adds the complement (thousands point, decimal comma).
        {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (13, 1, 5, '1.234,56')",
         QVariant(), 1, "450.25|5.5|2|7|1|-1|1244.56"},
        // An instruction that does not update the title leaves it, stored and removed.
        {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (14, 1, 7, '1')",
         QVariant(), 1, "450.25|5.5|2|7|1|-1|1244.56"},
        {"DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 14", QVariant(), 1, "450.25|5.5|2|7|1|-1|1244.56"},
        // What the row keeps of the title.
        {"SELECT VALOR_ANTERIOR FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 13", 10.0, 1, "450.25|5.5|2|7|1|-1|1244.56"},
        {"SELECT TITULO_ATUALIZADO || '|' || VALOR_ANTERIOR FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 10",
         QStringLiteral("1|500"), 1, "450.25|5.5|2|7|1|-1|1244.56"},
        // Removed newest first, each puts back what it replaced.
        {"DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 13", QVariant(), 1, "450.25|5.5|2|7|1|-1|10"},
        {"DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 12", QVariant(), 1, "450.25|5.5|1|7|1|-1|10"},
        {"DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 11", QVariant(), 1, "450.25|-1|1|7|1|-1|10"},
        {"DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 10", QVariant(), 1, "500|-1|1|7|1|-1|10"},
        // The species brings its bank and the instruction's account, and goes back with both.
        {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, "
         "SEQ_CONTA_CORRENTE) VALUES (20, 2, 4, '8', 100)",
         QVariant(), 2, "300|2|1|8|2|100|100"},
        // A rebate taken back subtracts.
        {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (21, 2, 6, '30')",
         QVariant(), 2, "300|2|1|8|2|100|70"},
        {"DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 21", QVariant(), 2, "300|2|1|8|2|100|100"},
        {"DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 20", QVariant(), 2, "300|2|1|7|1|55|100"},
    });
}

TEST_F(ServerFunctionsInstrucao, AComplementThatIsNoNumberOrNoSpeciesIsRefusedAndNothingIsStored)
{
    for (oracle::Session *s : {&embedded(), static_cast<oracle::Session *>(&pgdb->owner())}) {
        SCOPED_TRACE(s == &embedded() ? "embedded" : "PostgreSQL");
        for (const char *sql : {"INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                                "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (30, 1, 1, 'quinhentos')",
                                "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                                "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (31, 1, 4, '99')"}) {
            try {
                s->exec(QString::fromUtf8(sql));
                ADD_FAILURE() << sql << " was accepted";
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.ErrorCode(), 20001) << e.Message().toStdString();
            }
        }
        EXPECT_EQ(s->scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO")).toInt(), 0);
        EXPECT_EQ(s->scalar(QStringLiteral("SELECT VALOR || '|' || ID_ESPECIE_COBRANCA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"))
                      .toString(),
                  QStringLiteral("500|7"));
    }
}

}  // namespace
