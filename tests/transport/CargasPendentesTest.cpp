// The type generator refuses a record left without members unless the pending list names it, and
// the loads service's pending list holds exactly the records still without members.
#include "TestSupport.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Geracao {
    int rc = -1;
    QString erro;
};

// Runs the generator on a table made of the service head and the given lines.
Geracao gera(const QString &linhas)
{
    QTemporaryDir dir;
    const QString tabela = dir.filePath(QStringLiteral("t.soaptab"));
    QFile f(tabela);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("namespace t\nservice IT ns=urn:t name=T port=P path=/t factory=GetIT\n" + linhas.toUtf8());
    f.close();
    QProcess p;
    p.start(QStringLiteral(NOVRA_SOAP_TYPEGEN),
            {tabela, dir.filePath(QStringLiteral("t.h")), dir.filePath(QStringLiteral("t.cpp")), QStringLiteral("t.h")});
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QString tabela(const char *name)
{
    QFile f(testSourceDir() + QStringLiteral("/src/transport/cargas/") + QString::fromUtf8(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(GeradorDeTipos, ClassWithoutMembersIsRefusedUnlessPending)
{
    // Line 3 of every table is the first line given here.
    const struct {
        const char *linhas;
        const char *erro;  // nullptr: accepted
    } casos[] = {
        {"class Cheio Cheio Dominio.X\n  A int\nclass Vazio Vazio Dominio.X\n", "t.soaptab:5: classe sem membros: Vazio"},
        {"class Vazio Vazio Dominio.X\npending Vazio Futura.soaptab\n", nullptr},
        {"class Vazio Vazio Dominio.X\nrecord Vazio\n  | A | optional | text |\n", nullptr},
        {"class Vazio Vazio Dominio.X\nrecord Vazio\n  | A | optional | text |\npending Vazio Futura.soaptab\n",
         "t.soaptab:6: classe pendente já tem membros: Vazio"},
        {"class Vazio Vazio Dominio.X\npending Vazio Futura.soaptab\npending Vazio Outra.soaptab\n",
         "classe pendente duas vezes: Vazio"},
        {"class Cheio Cheio Dominio.X\n  A int\npending Outro Futura.soaptab\n", "t.soaptab:5: classe pendente não declarada: Outro"},
        {"class Vazio Vazio Dominio.X\npending Vazio\n", "t.soaptab:4: pending <classe>"},
        // A class given its members by a template is not empty.
        {"template Caixa Dominio.X\n  Item $\nclass Vazio Vazio Dominio.X = Caixa int\n", nullptr},
    };
    for (const auto &c : casos) {
        const Geracao g = gera(QString::fromUtf8(c.linhas));
        if (!c.erro) {
            EXPECT_EQ(g.rc, 0) << c.linhas << g.erro.toStdString();
        } else {
            EXPECT_EQ(g.rc, 1) << c.linhas;
            EXPECT_TRUE(g.erro.contains(QString::fromUtf8(c.erro))) << c.linhas << g.erro.toStdString();
        }
    }
}

TEST(CargasPendentes, PendingListHoldsExactlyTheRecordsWithoutMembers)
{
    const QString pendentes = tabela("Pendentes.soaptab");
    ASSERT_FALSE(pendentes.isEmpty());
    QSet<QString> pendente;
    const QRegularExpression linha(QStringLiteral("^pending\\s+(\\S+)\\s+(\\S+)$"), QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(pendentes); it.hasNext();)
        pendente.insert(it.next().captured(1));
    // 147 records were declared without members; the catalogue and party records, the freight
    // value and tax records, the vehicle and equipment records, the CT-e records, the invoice,
    // document and accounting records, the modal, cargo and insurance records and the order records
    // gave 26 + 3 + 19 + 9 + 20 + 25 + 17 of them theirs.
    EXPECT_EQ(pendente.size(), 147 - (26 + 3 + 19 + 9 + 20 + 25 + 17));

    const QString tipos = tabela("Tipos.soaptab");
    const QRegularExpression cls(QStringLiteral("^class (\\S+) "), QRegularExpression::MultilineOption);
    const soap::TServiceInfo &s = tms::cargas::ServicoICargas();
    QSet<QString> vazios;
    int registros = 0;
    for (auto it = cls.globalMatch(tipos); it.hasNext();) {
        const QString nome = it.next().captured(1);
        ++registros;
        for (int i = 0; i < s.TypeCount; ++i)
            if (nome == QLatin1String(s.Types[i]->ClassName) && s.Types[i]->MemberCount == 0)
                vazios.insert(nome);
    }
    EXPECT_EQ(registros, 234);
    QStringList a = vazios.values(), b = pendente.values();
    a.sort();
    b.sort();
    EXPECT_EQ(a.join(QLatin1Char(' ')).toStdString(), b.join(QLatin1Char(' ')).toStdString());
}
