// The entry tax-rule lookups: every priority level of each kind on its own rules, a higher level
// over the lower ones, the not-informed columns (null and 0), the validity by day, the supplier of
// IPI and PIS/COFINS rules, the result's columns in order, and the automatic entry-tax switch.
// The same cases run on the embedded server and on PostgreSQL (NOVRA_TEST_BACKEND=pg).
#include "DemoNotaEntradaFixture.h"
#include "ModuleFixture.h"
#include "QueryPlan.h"
#include "db/DatabaseError.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "oracle/Session.h"

#include <vector>

namespace {

const QVariant N;  // a null column
const QDateTime kEntrada(QDate(2026, 3, 10), QTime(14, 30));

QDateTime dia(int d, int m = 3, int h = 0, int min = 0) { return QDateTime(QDate(2026, m, d), QTime(h, min)); }

class RegrasImpostoEntrada : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        limpa();
    }
    void limpa()
    {
        host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS"));
        host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_IMP_ENT_IPI"));
        host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS"));
    }
    // An ICMS rule of category 10 from SP to MT unless told otherwise.
    void icms(int id, QVariant nat, QVariant enq, QVariant cf, QVariant inicial = N, QVariant final = N, int categoria = 10,
              const QString &origem = QStringLiteral("SP"), const QString &destino = QStringLiteral("MT"))
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
                            "UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL) "
                            "VALUES (:ID, :CAT, :ORIGEM, :DESTINO, :NAT, :ENQ, :CF, :INICIAL, :FINAL)"),
             {{"ID", id}, {"CAT", categoria}, {"ORIGEM", origem}, {"DESTINO", destino}, {"NAT", nat}, {"ENQ", enq}, {"CF", cf},
              {"INICIAL", inicial}, {"FINAL", final}});
    }
    void ipi(int id, QVariant cf, QVariant entidade, QVariant inicial = N, QVariant final = N, int categoria = 10)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, "
                            "ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL) VALUES (:ID, :CAT, :ENT, :CF, :INICIAL, :FINAL)"),
             {{"ID", id}, {"CAT", categoria}, {"ENT", entidade}, {"CF", cf}, {"INICIAL", inicial}, {"FINAL", final}});
    }
    void pis(int id, QVariant cf, QVariant enq, QVariant entidade, QVariant inicial = N, QVariant final = N, int categoria = 10)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL) "
                            "VALUES (:ID, :CAT, :ENQ, :ENT, :CF, :INICIAL, :FINAL)"),
             {{"ID", id}, {"CAT", categoria}, {"ENQ", enq}, {"ENT", entidade}, {"CF", cf}, {"INICIAL", inicial}, {"FINAL", final}});
    }

    // The item of the level tables: category 10, SP to MT, nature 2, framing 1, classification 500.
    TRetornaRegra icmsDoItem(int nat = 2, int enq = 1, int cf = 500, const QDateTime &data = kEntrada)
    {
        return RetornaRegraICMS(10, QStringLiteral("SP"), QStringLiteral("MT"), nat, enq, cf, data);
    }
};

// The chosen rule's key, or 0 when the lookup gave the single element 0.
int chave(const TRetornaRegra &r)
{
    if (r.size() == 1) {
        EXPECT_EQ(r[0].toInt(), 0);
        return 0;
    }
    return r.value(0).toInt();
}

// A level's shape: E the given value, '-' not informed (null at odd levels, 0 at even ones, so both are seen).
QVariant forma(char c, QVariant dado, int nivel) { return c == 'E' ? dado : (nivel % 2 ? N : QVariant(0)); }

TEST_F(RegrasImpostoEntrada, IcmsEachLevelOnItsOwnAndOverTheLowerOnes)
{
    const char *niveis[8] = {"EEE", "EE-", "E-E", "-EE", "E--", "--E", "-E-", "---"};  // nature, framing, classification
    for (int nivel = 1; nivel <= 8; ++nivel) {
        SCOPED_TRACE(nivel);
        limpa();
        // The level's rule and every lower one, the chosen one stored last.
        for (int k = 8; k >= nivel; --k)
            icms(100 + k, forma(niveis[k - 1][0], 2, k), forma(niveis[k - 1][1], 1, k), forma(niveis[k - 1][2], 500, k));
        // Full matches but for one thing each: none may qualify at any level.
        icms(901, 3, 1, 500);
        icms(902, 2, 2, 500);
        icms(903, 2, 1, 501);
        icms(904, 2, 1, 500, N, N, 11);
        icms(905, 2, 1, 500, N, N, 10, QStringLiteral("PR"));
        icms(906, 2, 1, 500, N, N, 10, QStringLiteral("SP"), QStringLiteral("GO"));
        icms(907, 2, 1, 500, N, dia(9));
        icms(908, 2, 1, 500, dia(11));
        const TRetornaRegra r = icmsDoItem();
        EXPECT_EQ(chave(r), 100 + nivel);
        EXPECT_EQ(r.size(), 28);
    }
    // Only the decoys left: nothing applies.
    host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS WHERE ID_PARAMETRO_IMP_ENT_ICMS < 900"));
    EXPECT_EQ(icmsDoItem(), TRetornaRegra{0});
}

TEST_F(RegrasImpostoEntrada, IcmsLevelThreeBeatsLevelSix)
{
    icms(6, N, 0, 500);
    icms(3, 2, N, 500);
    EXPECT_EQ(chave(icmsDoItem()), 3);
}

TEST_F(RegrasImpostoEntrada, GivenZeroAtAnEqualPositionMatchesOnlyZero)
{
    // Nature given as 0: the rule holding null there is not "equal" (level 1) but not informed (level 4),
    // so the rule holding 0 at level 2 comes first; a rule holding 0 at level 1 beats both.
    icms(1, N, 1, 500);
    icms(2, 0, 1, N);
    EXPECT_EQ(chave(icmsDoItem(0)), 2);
    icms(3, 0, 1, 500);
    EXPECT_EQ(chave(icmsDoItem(0)), 3);
}

// Every not-informed position of each kind takes a rule holding null and one holding 0; a given 0
// at an equal position takes the rule holding 0 at that level, before one holding null at a lower
// level (stored after it).
TEST_F(RegrasImpostoEntrada, NotInformedIsNullOrZeroAndAGivenZeroEqualsOnlyZero)
{
    for (const QVariant &vazio : {N, QVariant(0)}) {
        SCOPED_TRACE(vazio.isNull() ? "null" : "0");
        // ICMS levels 4, 3 and 2: nature, framing, classification not informed.
        const std::vector<std::vector<QVariant>> icmsRegras = {{vazio, 1, 500}, {2, vazio, 500}, {2, 1, vazio}};
        for (const auto &r : icmsRegras) {
            limpa();
            icms(1, r[0], r[1], r[2]);
            EXPECT_EQ(chave(icmsDoItem()), 1);
        }
        // IPI level 3 (classification) and 2 (supplier); PIS/COFINS levels 5, 3 and 2.
        limpa();
        ipi(1, vazio, 7);
        pis(1, vazio, 1, 7);
        EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 7, kEntrada)), 1);
        EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada)), 1);
        limpa();
        ipi(2, 500, vazio);
        pis(2, 500, vazio, 7);
        EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 7, kEntrada)), 2);
        EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada)), 2);
        limpa();
        pis(3, 500, 1, vazio);
        EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada)), 3);
    }
    // A given 0: ICMS framing (level 1 over 3), IPI supplier (1 over 2), PIS/COFINS classification (1 over 5).
    limpa();
    icms(1, 2, 0, 500);
    icms(3, 2, N, 500);
    EXPECT_EQ(chave(icmsDoItem(2, 0)), 1);
    ipi(1, 500, 0);
    ipi(2, 500, N);
    EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 0, kEntrada)), 1);
    pis(1, 0, 1, 7);
    pis(5, N, 1, 7);
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 0, 1, 7, kEntrada)), 1);
    // Without the rule holding 0, the null one comes at its own lower level.
    host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS WHERE ID_PARAMETRO_IMP_ENT_ICMS = 1"));
    host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_IMP_ENT_IPI WHERE ID_PARAMETRO_IMP_ENT_IPI = 1"));
    host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS WHERE ID_PARAMETRO_IMP_ENT_PISCOFINS = 1"));
    EXPECT_EQ(chave(icmsDoItem(2, 0)), 3);
    EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 0, kEntrada)), 2);
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 0, 1, 7, kEntrada)), 5);
}

TEST_F(RegrasImpostoEntrada, ValidityIsByDayBothEndsInclusive)
{
    const struct {
        QVariant inicial, final;
        bool vale;
    } casos[] = {
        {N, N, true},
        {N, dia(10), true},             // ends on the entry day, at midnight
        {N, dia(10, 3, 23, 59), true},
        {dia(10, 3, 18), N, true},      // starts later on the entry day
        {dia(11), N, false},            // starts the next day
        {N, dia(9, 3, 23, 59), false},  // ended the day before
        {dia(1, 1), dia(31, 12), true},
        {dia(1, 1), dia(1, 2), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 .. %2").arg(c.inicial.toString(), c.final.toString()).toStdString());
        limpa();
        icms(7, N, N, N, c.inicial, c.final);
        ipi(7, N, N, c.inicial, c.final);
        pis(7, N, N, N, c.inicial, c.final);
        const int esperada = c.vale ? 7 : 0;
        EXPECT_EQ(chave(icmsDoItem()), esperada);
        EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 7, kEntrada)), esperada);
        EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada)), esperada);
    }
}

TEST_F(RegrasImpostoEntrada, IpiEachLevelOnItsOwnAndOverTheLowerOnes)
{
    // classification, supplier 7
    const std::vector<std::pair<QVariant, QVariant>> niveis = {{500, 7}, {500, N}, {N, 0}};
    for (int nivel = 1; nivel <= 3; ++nivel) {
        SCOPED_TRACE(nivel);
        limpa();
        for (int k = 3; k >= nivel; --k)
            ipi(100 + k, niveis[size_t(k - 1)].first, niveis[size_t(k - 1)].second);
        ipi(901, 500, 7, N, N, 11);
        ipi(902, 501, 7);
        ipi(903, 500, 7, N, dia(9));
        const TRetornaRegra r = RetornaRegraIPI(10, 500, 7, kEntrada);
        EXPECT_EQ(chave(r), 100 + nivel);
        EXPECT_EQ(r.size(), 14);
    }
}

TEST_F(RegrasImpostoEntrada, PisCofinsEachLevelOnItsOwnAndOverTheLowerOnes)
{
    // classification, framing, supplier; the item: classification 500, framing 1, supplier 7
    const std::vector<std::vector<QVariant>> niveis = {{500, 1, 7}, {500, 1, N}, {500, 0, 7}, {500, 2, N}, {0, 3, 7}};
    for (int nivel = 1; nivel <= 5; ++nivel) {
        SCOPED_TRACE(nivel);
        limpa();
        for (int k = 5; k >= nivel; --k)
            pis(100 + k, niveis[size_t(k - 1)][0], niveis[size_t(k - 1)][1], niveis[size_t(k - 1)][2]);
        pis(901, 500, 1, 7, N, N, 11);
        pis(902, 501, 1, 7);
        pis(903, 500, 1, 7, dia(11));
        const TRetornaRegra r = RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada);
        EXPECT_EQ(chave(r), 100 + nivel);
        EXPECT_EQ(r.size(), 19);
    }
}

TEST_F(RegrasImpostoEntrada, PisCofinsWithoutSupplierMatchesRulesWithoutEntityAtLevelOne)
{
    // A rule at level 4 only (another framing) competes with each; null and 0 are alike on both columns.
    const struct {
        int enquadramento;
        QVariant enqRegra, entidadeRegra;
    } casos[] = {{1, 1, N}, {1, 1, 0}, {0, N, N}, {0, 0, 0}, {0, N, 0}};
    for (const auto &c : casos) {
        limpa();
        pis(4, 500, 2, N);
        pis(1, 500, c.enqRegra, c.entidadeRegra);
        EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, c.enquadramento, 0, kEntrada)), 1) << c.enquadramento;
    }
    // Another framing does not qualify at level 1 (only at 4): the level-3 rule comes.
    limpa();
    pis(3, 500, N, 0);
    pis(1, 500, 3, N);
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, 1, 0, kEntrada)), 3);
}

TEST_F(RegrasImpostoEntrada, OneSuppliersRuleNeverServesAnother)
{
    // IPI: supplier 8's rules are not supplier 7's, at level 2 nor level 3.
    ipi(1, 500, 8);
    ipi(3, N, 8);
    EXPECT_EQ(RetornaRegraIPI(10, 500, 7, kEntrada), TRetornaRegra{0});
    ipi(4, 0, N);
    EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 7, kEntrada)), 4);
    ipi(2, 500, N);
    EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 7, kEntrada)), 2);
    // At level 3 the supplier's own rule comes before the one without supplier, whatever the order stored.
    limpa();
    ipi(5, N, N);
    ipi(6, 0, 7);
    EXPECT_EQ(chave(RetornaRegraIPI(10, 500, 7, kEntrada)), 6);

    // PIS/COFINS levels 4 and 5 alike.
    pis(1, 500, 2, 8);
    pis(2, N, 3, 8);
    EXPECT_EQ(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada), TRetornaRegra{0});
    pis(3, 0, 3, N);
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada)), 3);
    pis(5, 500, 2, N);
    pis(4, 500, 3, 7);
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada)), 4);
}

// Element by element: numbers by value, dates to the second, texts as they are, nulls as null.
void mesmaRegra(const TRetornaRegra &r, const QVariantList &esperada)
{
    ASSERT_EQ(r.size(), esperada.size());
    for (int i = 0; i < esperada.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariant &e = esperada[i];
        if (e.isNull())
            EXPECT_TRUE(r[i].isNull()) << r[i].toString().toStdString();
        else if (e.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(r[i].toDateTime(), e.toDateTime());
        else if (e.typeId() == QMetaType::QString)
            EXPECT_EQ(r[i].toString(), e.toString());
        else
            EXPECT_DOUBLE_EQ(r[i].toDouble(), e.toDouble());
    }
}

TEST_F(RegrasImpostoEntrada, ResultsHoldTheRulesColumnsInOrder)
{
    const QDateTime criada(QDate(2025, 12, 20), QTime(9, 15, 30)), alterada(QDate(2026, 2, 3), QTime(17, 0, 5));
    host(QStringLiteral(
             "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
             "NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, DATA_INICIAL, DATA_FINAL, CODIGO_NATUREZA_OPERACAO, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, PERC_ST_INTERNO, PERC_ST_MVA, PERC_ST_REDUCAO, ALIQUOTA_DIFERIMENTO, "
             "USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL, ALIQUOTA_DIFERENCIAL, CREDITA_ICMS, "
             "CREDITA_ICMS_ST, CREDITA_DIFERENCIAL_ALIQUOTA, FORMATO_ICMS_ST_RETIDO, ALIQUOTA_ORIGEM, ALIQUOTA_ICMS_INTERNO, DIFAL_FORMA_CALCULO) "
             "VALUES (41, 10, 'SP', 'MT', 2, 1, :INI, NULL, 2102, '020', 12, 33.33, 17, 40.5, NULL, 0, 'ANA', :CRIADA, NULL, :ALTERADA, 500, "
             "5, 1, 0, 1, 2, 7, 17.5, 'D')"),
         {{"INI", dia(1, 1)}, {"CRIADA", criada}, {"ALTERADA", alterada}});
    mesmaRegra(icmsDoItem(), {41, 10, "SP", "MT", 2, 1, dia(1, 1), N, 2102, "020", 12, 33.33, 17, 40.5, N, 0, "ANA", criada, N, alterada,
                              500, 5, 1, 0, 1, 2, 7, 17.5});

    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, "
                        "DATA_INICIAL, DATA_FINAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, "
                        "DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL, CREDITA_IPI, DEBITA_IPI) "
                        "VALUES (42, 10, 7, NULL, :FIM, '00', 6.5, 'ANA', :CRIADA, 'BRUNO', NULL, 500, 1, NULL)"),
         {{"FIM", dia(31, 12)}, {"CRIADA", criada}});
    mesmaRegra(RetornaRegraIPI(10, 500, 7, kEntrada), {42, 10, 7, N, dia(31, 12), "00", 6.5, "ANA", criada, "BRUNO", N, 500, 1, N});

    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                        "ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, DATA_INICIAL, DATA_FINAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, "
                        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITO_PRESUMIDO, USUARIO_CRIACAO, DATA_CRIACAO, "
                        "USUARIO_ALTERACAO, DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL, CREDITA_PIS, CREDITA_COFINS) "
                        "VALUES (43, 10, 1, NULL, :INI, :FIM, '01', '101', '50', 1.65, 7.6, NULL, 'ANA', :CRIADA, NULL, NULL, 500, 1, 0)"),
         {{"INI", dia(10)}, {"FIM", dia(10)}, {"CRIADA", criada}});
    mesmaRegra(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada),
               {43, 10, 1, N, dia(10), dia(10), "01", "101", "50", 1.65, 7.6, N, "ANA", criada, N, N, 500, 1, 0});
}

TEST_F(RegrasImpostoEntrada, MissingTableIsRaisedNotTakenForNoRule)
{
    database.administer({QStringLiteral("DROP TABLE NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS"), QStringLiteral("DROP TABLE NOVRA_FIS.PARAMETRO_IMP_ENT_IPI"),
                         QStringLiteral("DROP TABLE NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS")});
    EXPECT_THROW(icmsDoItem(), EDatabaseError);
    EXPECT_THROW(RetornaRegraIPI(10, 500, 7, kEntrada), EDatabaseError);
    EXPECT_THROW(RetornaRegraPISCOFINS(10, 500, 1, 7, kEntrada), EDatabaseError);
}

TEST_F(RegrasImpostoEntrada, AutomaticEntryTaxSwitch)
{
    host(QStringLiteral("DELETE FROM NOVRA.CONFIG_NOVRA"));
    EXPECT_FALSE(ImpostoEntradaAutomatico());
    EXPECT_TRUE(InicioImpostoEntradaAutomatico().isNull());

    host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (1, NULL)"));
    EXPECT_FALSE(ImpostoEntradaAutomatico());
    EXPECT_EQ(InicioImpostoEntradaAutomatico().toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = :D"), {{"D", dia(1, 2)}});
    EXPECT_TRUE(ImpostoEntradaAutomatico());
    const QVariant inicio = InicioImpostoEntradaAutomatico();
    EXPECT_EQ(inicio.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(inicio.toDateTime(), dia(1, 2));

    database.administer({QStringLiteral("DROP TABLE NOVRA.CONFIG_NOVRA")});
    EXPECT_THROW(ImpostoEntradaAutomatico(), EDatabaseError);
    EXPECT_THROW(InicioImpostoEntradaAutomatico(), EDatabaseError);
}

// Each lookup asked of the server itself (EXPLAIN), planned as on large tables: every level's
// select reaches its rules through an index, none reads its table whole, and nothing sorts, so
// the server can stop at the first level that has a rule.
TEST_F(RegrasImpostoEntrada, EveryLevelReachesItsRulesThroughAnIndexAndNothingSorts)
{
    auto p = [](const char *nome, const QVariant &v) { return db::Param{QString::fromLatin1(nome), v}; };
    const QDate dia = kEntrada.date();
    const struct {
        const char *nome;
        QString sql, tabela;
        db::ParamList parametros;
    } casos[] = {
        {"ICMS", regras_imposto_entrada_sql::icms(), QStringLiteral("parametro_imp_ent_icms"),
         {p("SEQUENCIAL_CATEGORIA_ENTRADA", 10), p("UF_ORIGEM", "SP"), p("UF_DESTINO", "MT"), p("NATUREZA_ESTABELECIMENTO", 2),
          p("ENQUADRAMENTO_ESTABELECIMENTO", 1), p("ID_CLASSIFICACAO_FISCAL", 500), p("DATA_ENTRADA", dia)}},
        {"IPI", regras_imposto_entrada_sql::ipi(), QStringLiteral("parametro_imp_ent_ipi"),
         {p("SEQUENCIAL_CATEGORIA_ENTRADA", 10), p("ID_CLASSIFICACAO_FISCAL", 500), p("ID_ENTIDADE", 7), p("DATA_ENTRADA", dia)}},
        {"PIS/COFINS", regras_imposto_entrada_sql::piscofins(), QStringLiteral("parametro_imp_ent_piscofins"),
         {p("SEQUENCIAL_CATEGORIA_ENTRADA", 10), p("ID_CLASSIFICACAO_FISCAL", 500), p("ENQUADRAMENTO_ESTABELECIMENTO", 1), p("ID_ENTIDADE", 7),
          p("DATA_ENTRADA", dia)}},
    };
    static const QRegularExpression indice(QStringLiteral("USING (COVERING )?INDEX|Index (Only )?Scan|Bitmap Index Scan"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList plano = dynamic_cast<oracle::Session &>(database.host().connection()).queryPlan(c.sql, c.parametros);
        const QString texto = plano.join(QLatin1Char('\n'));
        EXPECT_FALSE(planReadsWhole(plano).contains(c.tabela)) << qPrintable(texto);
        EXPECT_TRUE(planSorts(plano).isEmpty()) << qPrintable(texto);
        // One index step per select of the union (a bitmap step may add its heap step).
        const int selects = int(c.sql.count(QStringLiteral("union all"))) + 1;
        EXPECT_EQ(int(plano.filter(indice).size()), selects) << qPrintable(texto);
    }
}


// The demo database's rules, as its script describes them, on both servers.
using RegrasImpostoEntradaDemo = DemoNotaEntradaFixture;

TEST_F(RegrasImpostoEntradaDemo, PlantsRulesApply)
{
    EXPECT_TRUE(ImpostoEntradaAutomatico());
    EXPECT_EQ(InicioImpostoEntradaAutomatico().toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // A manufacturer's NCM 1001 goods from Goiás get the sharper rule; another item the general one.
    EXPECT_EQ(chave(RetornaRegraICMS(1, QStringLiteral("GO"), QStringLiteral("TO"), 2, 0, 1001, kEntrada)), 2);
    EXPECT_EQ(chave(RetornaRegraICMS(1, QStringLiteral("GO"), QStringLiteral("TO"), 1, 1, 1001, kEntrada)), 1);
    // Maranhão: last year's rule for last year's notes.
    EXPECT_EQ(chave(RetornaRegraICMS(1, QStringLiteral("MA"), QStringLiteral("TO"), 1, 1, 7, kEntrada)), 4);
    EXPECT_EQ(chave(RetornaRegraICMS(1, QStringLiteral("MA"), QStringLiteral("TO"), 1, 1, 7, QDateTime(QDate(2025, 6, 10), QTime(9, 0)))), 3);
    EXPECT_EQ(RetornaRegraICMS(1, QStringLiteral("PR"), QStringLiteral("TO"), 1, 1, 7, kEntrada), TRetornaRegra{0});
    EXPECT_EQ(chave(RetornaRegraIPI(1, 1001, 1003, kEntrada)), 2);
    EXPECT_EQ(chave(RetornaRegraIPI(1, 1001, 1001, kEntrada)), 1);
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(1, 1001, 2, 1003, kEntrada)), 2);
    // The NCM 1001 rule stands at level 4 for any framing; other items fall to the general rule.
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(1, 1001, 1, 1003, kEntrada)), 2);
    EXPECT_EQ(chave(RetornaRegraPISCOFINS(1, 7, 1, 1003, kEntrada)), 1);
}

}  // namespace
