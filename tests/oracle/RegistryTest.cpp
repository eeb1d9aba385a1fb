#include "oracle/Registry.h"

#include <gtest/gtest.h>

namespace {

// A name without its schema finds the one routine of that name, as a public synonym would; a name
// two schemas hold, or one that leaves out more than the schema, finds none.
TEST(Registry, NameWithoutSchemaResolvesOnlyWhenUnique)
{
    const auto um = [](oracle::Session &, oracle::Args &) { return QVariant(1); };
    oracle::registerFunction(QStringLiteral("TSTREG_A.PKG_UNICO.F"), um);
    oracle::registerFunction(QStringLiteral("TSTREG_A.PKG_DUPLO.F"), um);
    oracle::registerProcedure(QStringLiteral("TSTREG_B.PKG_DUPLO.F"), um);
    oracle::registerProcedure(QStringLiteral("TSTREG_A.SOLTA"), um);
    // Registered again under the same name: still one routine.
    oracle::registerFunction(QStringLiteral("tstreg_a.pkg_unico.f"), um);

    struct Case {
        const char *name;
        const char *found;  // nullptr: none
    };
    const Case cases[] = {
        {"TSTREG_A.PKG_UNICO.F", "TSTREG_A.PKG_UNICO.F"},
        {"pkg_unico.f", "TSTREG_A.PKG_UNICO.F"},
        {"F", nullptr},
        {"PKG_DUPLO.F", nullptr},
        {"TSTREG_B.PKG_DUPLO.F", "TSTREG_B.PKG_DUPLO.F"},
        {"solta", "TSTREG_A.SOLTA"},
        {"N.CODIGO_EMPRESA", nullptr},
        {"TSTREG_C.PKG_UNICO.F", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const oracle::RoutineDef *r = oracle::findRoutine(QString::fromLatin1(c.name));
        if (!c.found) {
            EXPECT_EQ(r, nullptr) << r->name.toStdString();
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, QString::fromLatin1(c.found));
    }
    EXPECT_EQ(oracle::findRoutine(QStringLiteral("TSTREG_B.PKG_DUPLO.F"))->kind, oracle::RoutineKind::Procedure);
}

}  // namespace
