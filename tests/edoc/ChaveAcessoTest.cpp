// Access keys of electronic documents: the rule for every kind against keys worked out by hand,
// the numeric code that never equals the number, the keys the billing run and the MDF-e record
// write, and the demo's own documents.
#include "ChaveAcessoCasos.h"
#include "TestDatabase.h"
#include "module/U_NOVRA_Fiscal.h"
#include "routines/ChaveAcesso.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Keeps digits and also the capitals A to Z, so a CNPJ with letters survives; punctuation and
// lower-case letters go. "11.222.333/0001-81" becomes "11222333000181". The argument is taken by
// value because remove() edits it in place.
QString soDigitos(QString cnpj) { return cnpj.remove(QRegularExpression(QStringLiteral("[^0-9A-Z]"))); }

// Each case is tested twice: the built key must equal the one from the case table, and
// ValidaChaveAcesso must accept it, which it reports by returning an empty text.
TEST(ChaveAcesso, KeysOfEveryKindFollowTheRuleAndPassTheCheck)
{
    for (const chaves::Caso &c : chaves::casos()) {
        // Names the case in any failure message, since all cases share the same lines of this
        // loop.
        SCOPED_TRACE(c.chave43);
        const int serie = QString::fromLatin1(c.serie).toInt();
        const QString chave = server::chaveAcesso(c.codigoUf, c.emissao, QString::fromLatin1(c.cnpj), c.modelo, serie, c.numero,
                                                  c.tipoEmissao, c.codigo);
        EXPECT_EQ(chave, chaves::esperada(c));
        QString mensagem;
        EXPECT_EQ(ValidaChaveAcesso(chave, c.codigoUf, soDigitos(QString::fromLatin1(c.cnpj)), QDateTime(c.emissao, QTime(10, 0)), c.modelo,
                                    serie, int(c.numero), QString(), mensagem),
                  QString());
        // One digit changed is refused by the check.
        QString errada = chave;
        // Position 30 lies within the document number, which fills positions 25 to 33. A '1'
        // becomes '2' and anything else becomes '1', so the key always differs from the right one
        // while keeping its length.
        errada[30] = errada[30] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
        EXPECT_EQ(ValidaChaveAcesso(errada, c.codigoUf, QString(), QDateTime(), 0, 0, 0, QString(), mensagem),
                  QStringLiteral("Chave de Acesso Inválida!\n"));
    }
    // Parts that do not fit their width give no key.
    const QDate dia(2026, 12, 19);
    // From here each call spoils one part and keeps the others usable: first the state code 0,
    // then a CNPJ of 13 characters instead of 14.
    EXPECT_EQ(server::chaveAcesso(0, dia, QStringLiteral("11222333000181"), 55, 1, 1, 1, 1), QString());
    EXPECT_EQ(server::chaveAcesso(17, dia, QStringLiteral("1122233300018"), 55, 1, 1, 1, 1), QString());
    // The series has three places, so 1000 does not fit; in the next call the number has ten
    // digits for nine places. Cutting either short would give the key of another document.
    EXPECT_EQ(server::chaveAcesso(17, dia, QStringLiteral("11222333000181"), 55, 1000, 1, 1, 1), QString());
    EXPECT_EQ(server::chaveAcesso(17, dia, QStringLiteral("11222333000181"), 55, 1, 1000000000, 1, 1), QString());
    EXPECT_EQ(server::chaveAcesso(17, QDate(), QStringLiteral("11222333000181"), 55, 1, 1, 1, 1), QString());
}

// The first argument is the document number and the second the proposed code. A proposal equal to
// the number moves up by one, and any other is kept, as 7 is for number 5.
TEST(ChaveAcesso, NumericCodeNeverEqualsTheNumber)
{
    EXPECT_EQ(server::codigoNumerico(12345678, 12345678), 12345679);
    // One above the highest code would need nine digits, so it wraps round to 0.
    EXPECT_EQ(server::codigoNumerico(99999999, 99999999), 0);
    EXPECT_EQ(server::codigoNumerico(5, 100000005), 6);  // only the last 8 digits count
    EXPECT_EQ(server::codigoNumerico(5, 7), 7);
    EXPECT_EQ(server::codigoNumerico(123456789, 23456789), 23456789);  // a 9-digit number is never an 8-digit code
    // The generated code is not known in advance, so many calls are made for each number and every
    // result must differ from it and stay within eight digits. ASSERT stops at the first bad one
    // instead of filling the log.
    for (qint64 numero : {qint64(1), qint64(7), qint64(42)})
        for (int i = 0; i < 2000; ++i) {
            const qint64 codigo = server::novoCodigoNumerico(numero);
            ASSERT_NE(codigo, numero);
            ASSERT_GE(codigo, 0);
            ASSERT_LE(codigo, 99999999);
        }
}

// A fresh demo database, and what its keys must carry.
class ChaveAcessoDemo : public ::testing::Test {
protected:
    // Runs one statement without bound values on the demo database, for PL/SQL blocks and queries
    // alike.
    db::ExecResult sql(const QString &texto) { return database.host().connection().execute(texto, {}); }

    // The key of a document is the rule's: the company's state (Tocantins, 17), the emission's
    // year and month, the CNPJ, model, series, number, emission type 1, a numeric code other than
    // the number and the check digit computed here; ValidaChaveAcesso accepts it.
    void confere(const QString &chave, const QDate &emissao, const char *cnpj, int modelo, int serie, qint64 numero)
    {
        SCOPED_TRACE(chave.toStdString());
        // The slices below rely on 44 characters. A failed ASSERT leaves only confere; the calling
        // test goes on with its next document.
        ASSERT_EQ(chave.size(), 44);
        // Builds the fixed part by hand, independently of server::chaveAcesso. Zero padding gives
        // each field its width, so number 123 becomes 000000123; the widths 2 + 4 + 14 + 2 + 3 + 9
        // + 1 make the 35 characters compared next.
        const QString inicio = QStringLiteral("17") + emissao.toString(QStringLiteral("yyMM")) + QString::fromLatin1(cnpj)
                             + QStringLiteral("%1").arg(modelo, 2, 10, QLatin1Char('0')) + QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0'))
                             + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("1");
        EXPECT_EQ(chave.left(35), inicio);
        // Positions 35 to 42 hold the numeric code. It is compared as a number, so leading zeros
        // make no difference.
        EXPECT_NE(chave.mid(35, 8).toLongLong(), numero);
        EXPECT_EQ(chave.mid(43).toInt(), chaves::digito(chave.left(43)));
        QString mensagem;
        // The cast to int loses nothing for a number of up to nine digits, the most the key can
        // hold.
        EXPECT_EQ(ValidaChaveAcesso(chave, 17, QString::fromLatin1(cnpj), QDateTime(emissao, QTime(12, 0)), modelo, serie, int(numero), QString(),
                                    mensagem),
                  QString());
    }

    // GoogleTest builds a new fixture for each test, so documents written by the billing run do
    // not reach the other test.
    TestDatabase database{true};
};

TEST_F(ChaveAcessoDemo, BillingRunAndMdfeRecordWriteValidKeys)
{
    // The two blocks write the invoices and the MDF-e of load 7002. Their results are not looked
    // at here; a block that wrote nothing shows up in the row counts below.
    sql(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(7002); END;"));
    sql(QStringLiteral("BEGIN NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(7002, 1); END;"));
    const db::ExecResult notas = sql(QStringLiteral(
        "SELECT NF.CHAVE_ACESSO, NF.DATA_EMISSAO, NF.SERIE, NF.NUMERO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL NF "
        "JOIN NOVRA_MAT.NOTA_SAIDA N ON N.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE N.SEQUENCIAL_ROMANEIO = 7002 ORDER BY NF.NUMERO_DOCUMENTO"));
    ASSERT_EQ(notas.result.rows.size(), 2u);  // orders 4102 and 4103
    // Columns come in the order key, date, series, number. The expected key is built from the
    // row's own values, so the test does not depend on which numbers the run assigned.
    for (const auto &n : notas.result.rows)
        confere(n[0].toString(), n[1].toDateTime().date(), "11222333000181", 55, n[2].toInt(), n[3].toLongLong());
    const db::ExecResult mdfe =
        sql(QStringLiteral("SELECT CHAVE_ACESSO, DATA_EMISSAO, SERIE, NUMERO_MDFE FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7002"));
    ASSERT_EQ(mdfe.result.rows.size(), 1u);
    // Model 58 is the MDF-e, where the invoices above use 55; the model is part of the key.
    confere(mdfe.result.rows[0][0].toString(), mdfe.result.rows[0][1].toDateTime().date(), "11222333000181", 58, mdfe.result.rows[0][2].toInt(),
            mdfe.result.rows[0][3].toLongLong());
}

// No billing is run here: these rows come with the demo data, and their stored keys must agree
// with the date, series and number beside them.
TEST_F(ChaveAcessoDemo, DemoDocumentsCarryValidKeys)
{
    const db::ExecResult notas = sql(QStringLiteral(
        "SELECT CHAVE_ACESSO, DATA_EMISSAO, SERIE, NUMERO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9004, 9005, 9006)"));
    ASSERT_EQ(notas.result.rows.size(), 3u);
    for (const auto &n : notas.result.rows)
        confere(n[0].toString(), n[1].toDateTime().date(), "11222333000181", 55, n[2].toInt(), n[3].toLongLong());
    const db::ExecResult mdfe =
        sql(QStringLiteral("SELECT CHAVE_ACESSO, DATA_EMISSAO, SERIE, NUMERO_MDFE FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7004"));
    // Checked before rows[0] is read, which would be out of bounds if the demo had no such
    // document.
    ASSERT_EQ(mdfe.result.rows.size(), 1u);
    confere(mdfe.result.rows[0][0].toString(), mdfe.result.rows[0][1].toDateTime().date(), "11222333000181", 58, mdfe.result.rows[0][2].toInt(),
            mdfe.result.rows[0][3].toLongLong());
    const db::ExecResult cte = sql(QStringLiteral("SELECT CHAVE_ACESSO, DATA_EMISSAO, SERIE, NUMERO_CTE FROM NOVRA_FIS.CTE WHERE ID_CTE = 9501"));
    ASSERT_EQ(cte.result.rows.size(), 1u);
    // Model 57, the CT-e, completes the three kinds of document that confere is used for.
    confere(cte.result.rows[0][0].toString(), cte.result.rows[0][1].toDateTime().date(), "11222333000181", 57, cte.result.rows[0][2].toInt(),
            cte.result.rows[0][3].toLongLong());
}

}  // namespace
