// Amounts in Spanish and English words with the index's currency words, as printed invoices show them.
#include "ModuleFixture.h"

namespace {

// Selects the two amount-in-words functions from DUAL with an index code and compares each whole
// text with the expected one. Two index rows go in first, one with currency words and one without,
// and a table of calls then runs against them.
class ExtensoIdiomas : public ModuleFixture {};

TEST_F(ExtensoIdiomas, WordsWithTheIndexCurrency)
{
    host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MOEDA_SINGULAR_ESPANHOL, MOEDA_PLURAL_ESPANHOL, MOEDA_SINGULAR_INGLES, "
         "MOEDA_PLURAL_INGLES) VALUES (91, 'GUARANI', 'GUARANI', 'GUARANIES', 'GUARANI', 'GUARANIS')");
    // Index 92 leaves its currency columns null, so 45.07 ends as CUARENTA Y CINCO CON 07/100 with
    // no word before CON.
    host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (92, 'SEM MOEDA')");
    const struct {
        const char *sql;
        const char *esperado;
    } casos[] = {
        {"NOVRA.EXTENSO_ESPANHOL(1, 91)", "UN GUARANI CON 00/100"},
        {"NOVRA.EXTENSO_ESPANHOL(121.5, 91)", "CIENTO VEINTIUN GUARANIES CON 50/100"},
        {"NOVRA.EXTENSO_ESPANHOL(2001100, 91)", "DOS MILLONES MIL CIEN GUARANIES CON 00/100"},
        {"NOVRA.EXTENSO_ESPANHOL(45.07, 92)", "CUARENTA Y CINCO CON 07/100"},
        {"NOVRA.EXTENSO_INGLES(1, 91)", "ONE GUARANI AND 00/100"},
        {"NOVRA.EXTENSO_INGLES(1342.99, 91)", "ONE THOUSAND THREE HUNDRED AND FORTY-TWO GUARANIS AND 99/100"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(c.sql))).toString(), QString::fromUtf8(c.esperado)) << c.sql;
    // A null amount gives null, not the words for zero.
    EXPECT_TRUE(hostScalar("SELECT NOVRA.EXTENSO_INGLES(NULL, 91) FROM DUAL").isNull());
}

}  // namespace
