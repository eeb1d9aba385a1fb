// The frame routines the titles list leans on: names that reach SQL are plain names only, values
// are bound, and switching the list's blocks keeps the parameters' values by name.
#include "TituloFixture.h"

#include "finance/U_Titulo_Pagar_SQL.h"

namespace {

using Rotinas = TituloFixture;

// Every position that takes a name gets the same bad names: column, table, key column and
// configuration item. All of them must be refused with an exception.
TEST_F(Rotinas, LookupsTakeOnlyPlainNamesAndBindEveryValue)
{
    EXPECT_EQ(BuscaValor("NOVRA_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO", "", 2).toString(), QStringLiteral("TIT"));
    // Names in lower case are accepted; the check is on their form and not on their case.
    EXPECT_EQ(BuscaValor("novra_fin.especie_titulo", "descricao", "codigo_especie", "", "NF").toString(), QStringLiteral("Nota Fiscal"));
    // A value is bound, never spliced.
    EXPECT_TRUE(BuscaValor("NOVRA_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "CODIGO_ESPECIE", "", "x' OR '1'='1").isNull());
    // One schema prefix is allowed, as in the table name used here, but a second dot is not.
    for (const char *nome : {"NVL(DESCRICAO,0)", "DESCRICAO FROM NOVRA_FIN.ESPECIE_TITULO --", "A.B.C", "", "1X", "DESCRICAO;"}) {
        SCOPED_TRACE(nome);
        EXPECT_THROW(BuscaValor("NOVRA_FIN.ESPECIE_TITULO", QString::fromLatin1(nome), "CODIGO_ESPECIE", "", "DUP"), Exception);
        EXPECT_THROW(BuscaValor(QString::fromLatin1(nome), "DESCRICAO", "CODIGO_ESPECIE", "", "DUP"), Exception);
        EXPECT_THROW(BuscaValor("NOVRA_FIN.ESPECIE_TITULO", "DESCRICAO", QString::fromLatin1(nome), "", "DUP"), Exception);
        EXPECT_THROW(ValorConfiguracao(QString::fromLatin1(nome)), Exception);
    }
    EXPECT_EQ(ValorConfiguracao("MOEDA_NACIONAL").toInt(), 1);

    // The blanks around the name must be ignored; the last check gets the next number from the
    // same sequence without them.
    const double a = ProximoSequencial(" NOVRA_FIN.SQ_TITULO_PAGAR ");
    try {
        ProximoSequencial("NOVRA_FIN.SQ_TITULO_PAGAR.NEXTVAL S FROM DUAL UNION SELECT NOVRA_FIN.SQ_TITULO_PAGAR");
        ADD_FAILURE() << "an expression passed as a sequence";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Sequence "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" não existe!")));
    }
    EXPECT_EQ(ProximoSequencial("NOVRA_FIN.SQ_TITULO_PAGAR"), a + 1);  // the refused call took nothing
}

// Changing the SQL text rebuilds the parameters, so the values are set once and read again after
// each switch.
TEST_F(Rotinas, SwitchingBlocksKeepsParametersByName)
{
    auto q = NovaConsulta(titulo_pagar_sql::principal());
    q->ParamByName("VALOR")->SetAsFloat(42);
    q->ParamByName("USUARIO")->SetAsString("FATURISTA");
    q->ParamByName("NUMERO_TITULO")->SetAsString("%AB%");
    AtivaBlocosSQL(q.get(), titulo_pagar_sql::blocos(), false);
    QString desligado = q->SQL.Text();
    // A block switched off becomes a single SQL comment, and its colon is doubled so that it is
    // not read as a parameter.
    EXPECT_TRUE(desligado.contains(QStringLiteral("/*CRITERIO-09(R) AND TP.VALOR = ::VALOR CRITERIO-09(R)*/")));
    AtivaBlocosSQL(q.get(), {QStringLiteral("CRITERIO-09"), QStringLiteral("CRITERIO-00")}, true);
    EXPECT_TRUE(q->SQL.Text().contains(QStringLiteral("/*CRITERIO-09(I)*/ AND TP.VALOR = :VALOR /*CRITERIO-09(F)*/")));
    EXPECT_EQ(q->ParamByName("VALOR")->Value().toDouble(), 42.0);
    EXPECT_EQ(q->ParamByName("USUARIO")->Value().toString(), QStringLiteral("FATURISTA"));
    // This value was set before its block was switched off and must be back with the block.
    EXPECT_EQ(q->ParamByName("NUMERO_TITULO")->Value().toString(), QStringLiteral("%AB%"));
    AtivaBlocosSQL(q.get(), {QStringLiteral("CRITERIO-09")}, false);
    // Switching off only block 09 must give the all-off text with block 00 on. The replace changes
    // the saved text itself, so it is no longer the all-off text afterwards.
    EXPECT_EQ(q->SQL.Text(), desligado.replace(QStringLiteral("/*CRITERIO-00(R) AND TP.NUMERO_TITULO = ::NUMERO_TITULO CRITERIO-00(R)*/"),
                                               QStringLiteral("/*CRITERIO-00(I)*/ AND TP.NUMERO_TITULO = :NUMERO_TITULO /*CRITERIO-00(F)*/")));
    EXPECT_EQ(q->ParamByName("VALOR")->Value().toDouble(), 42.0);  // also selected as P_VALOR
}

}  // namespace
