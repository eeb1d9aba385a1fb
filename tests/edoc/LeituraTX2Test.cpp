// The rows a TX2 text is read from: the lines written from them are those of each value's text
// as a dataset field gives it (a number with a decimal point whatever the locale), and the values read back as the plain rows hold them.
#include "ModuleFixture.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "edoc/U_eDoc_LeituraTX2.h"

namespace {

using edoc_sql::Leitura;

class LeituraTX2 : public ModuleFixture {};

bool nula(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Texts that need trimming, one that is not ASCII, one of two lines, whole and broken numbers,
// a date, a NULL and an empty text; the last column is the row's key and is not written.
const char *const kSql =
    "SELECT '  Picanha  ' XPROD, :MUN XMUN, :OBS INFCPL, "
    "12 NITEM, 1.5 * :FATOR VPROD, -0.25 VDESC, NULL VOUTRO, TO_DATE('05/03/2024 14:30:00', 'DD/MM/YYYY HH24:MI:SS') DHEMI, "
    "CASE WHEN 1 = 0 THEN 'x' END CEST, 'ultimo' ID FROM DUAL";

const QString kMun = QStringLiteral("\tAraguaína ");
const QString kObs = QStringLiteral("linha 1\r\n  linha 2 ");

TEST_F(LeituraTX2, LinesAreTheFieldTextsOfTheValuesTrimmed)
{
    const Leitura l(&database.host(), QString::fromUtf8(kSql), {{QStringLiteral("fator"), 2}, {QStringLiteral("MUN"), kMun}, {QStringLiteral("OBS"), kObs}});
    ASSERT_EQ(l.linhas(), 1);
    QStringList linhas;
    l.tags(linhas, 0);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("XPROD=Picanha"), QStringLiteral("XMUN=Araguaína"), QStringLiteral("INFCPL=linha 1 linha 2"),
                                   QStringLiteral("NITEM=12"), QStringLiteral("VPROD=3"), QStringLiteral("VDESC=-0.25"),
                                   QStringLiteral("DHEMI=05/03/2024 14:30:00")}));

    // The same lines as the plain rows of the statement give through the field writer.
    const db::ExecResult plano = database.host().connection().execute(QString::fromUtf8(kSql), {db::Param{QStringLiteral("FATOR"), 2}, db::Param{QStringLiteral("MUN"), kMun}, db::Param{QStringLiteral("OBS"), kObs}});
    QStringList esperadas;
    for (size_t c = 0; c + 1 < plano.result.columns.size(); ++c)
        if (!nula(plano.result.rows[0][c]))
            esperadas << edoc_sql::linhaTX2(plano.result.columns[c].name, edoc_sql::valorTX2(plano.result.rows[0][c]));
    EXPECT_EQ(linhas, esperadas);

    QStringList parte;
    l.tags(parte, 0, 3, 6);
    EXPECT_EQ(parte, (QStringList{QStringLiteral("NITEM=12"), QStringLiteral("VPROD=3"), QStringLiteral("VDESC=-0.25")}));
}

TEST_F(LeituraTX2, ValuesReadBackAsThePlainRowsHoldThem)
{
    const Leitura l(&database.host(), QString::fromUtf8(kSql), {{QStringLiteral("FATOR"), 3}, {QStringLiteral("MUN"), kMun}, {QStringLiteral("OBS"), kObs}});
    const db::ExecResult plano = database.host().connection().execute(QString::fromUtf8(kSql), {db::Param{QStringLiteral("FATOR"), 3}, db::Param{QStringLiteral("MUN"), kMun}, db::Param{QStringLiteral("OBS"), kObs}});
    ASSERT_EQ(l.colunas(), int(plano.result.columns.size()));
    for (int c = 0; c < l.colunas(); ++c) {
        const QVariant esperado = plano.result.rows[0][size_t(c)];
        EXPECT_EQ(l.valor(0, c), esperado) << qPrintable(l.nome(c));
        EXPECT_EQ(l.valor(0, c).typeId(), esperado.typeId()) << qPrintable(l.nome(c));
        EXPECT_EQ(l.nulo(0, c), nula(esperado)) << qPrintable(l.nome(c));
    }
    EXPECT_EQ(l.inteiro(0, QStringLiteral("vprod")), 4);  // 4.5 rounds to even
    EXPECT_EQ(l.inteiro(0, QStringLiteral("VOUTRO")), 0);
    EXPECT_EQ(l.texto(0, QStringLiteral("ID")), QStringLiteral("ultimo"));
    EXPECT_THROW(l.texto(0, QString::fromLatin1("NADA")), EDatabaseError);
    // A name written as a literal: its column (the fifth of the statement) in any case, kept;
    // a missing one refused every time it is asked, not kept as some column.
    EXPECT_EQ(l.lugar("vProd"), 4);
    EXPECT_EQ(l.lugar("vProd"), 4);
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_THROW(l.lugar("NADA"), EDatabaseError);

    const Leitura vazia(&database.host(), QStringLiteral("SELECT 1 A FROM DUAL WHERE 1 = 0"), {});
    EXPECT_TRUE(vazia.vazia());
    EXPECT_EQ(vazia.colunas(), 1);
}

// A repeated name, in any case, gets "_1", "_2"... as a dataset's field does, and a name so made
// that the statement itself gives is made again from it.
TEST_F(LeituraTX2, RepeatedColumnNamesAreNumberedAsTheFieldsAre)
{
    const Leitura l(&database.host(), QStringLiteral("SELECT 1 A, 2 a, 3 B, 4 A_1, 5 A FROM DUAL"), {});
    QStringList nomes;
    for (int c = 0; c < l.colunas(); ++c)
        nomes << l.nome(c).toUpper();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("A"), QStringLiteral("A_1"), QStringLiteral("B"), QStringLiteral("A_1_1"), QStringLiteral("A_2")}));
    EXPECT_EQ(l.inteiro(0, QStringLiteral("a_2")), 5);
}

}  // namespace
