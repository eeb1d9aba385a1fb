// The type generator refuses a record left without members, and every record of the loads service
// has its members.
#include "TestSupport.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

TEST(GeradorDeTipos, ClassWithoutMembersIsRefused)
{
    // Line 3 of every table is the first line given here.
    const struct {
        const char *linhas;
        const char *erro;  // nullptr: accepted
    } casos[] = {
        {"class Cheio Cheio Dominio.X\n  A int\nclass Vazio Vazio Dominio.X\n", "t.soaptab:5: classe sem membros: Vazio"},
        {"class Vazio Vazio Dominio.X\n", "t.soaptab:3: classe sem membros: Vazio"},
        // No list of records to come is accepted any more: the word itself is unknown.
        {"class Vazio Vazio Dominio.X\npending Vazio Futura.soaptab\n", "t.soaptab:4: entrada desconhecida: pending"},
        {"class Vazio Vazio Dominio.X\nrecord Vazio\n  | A | optional | text |\n", nullptr},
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

TEST(CargasMembros, EveryRecordOfTheContractHasItsMembers)
{
    // The list of records still to come is gone with its last record.
    EXPECT_FALSE(QFile::exists(testSourceDir() + QStringLiteral("/src/transport/cargas/Pendentes.soaptab")));
    EXPECT_FALSE(tabela("Cargas.soaptab").contains(QLatin1String("Pendentes")));

    const QString tipos = tabela("Tipos.soaptab");
    const QRegularExpression cls(QStringLiteral("^class (\\S+) "), QRegularExpression::MultilineOption);
    const soap::TServiceInfo &s = tms::cargas::ServicoICargas();
    QStringList vazios;
    int registros = 0;
    for (auto it = cls.globalMatch(tipos); it.hasNext();) {
        const QString nome = it.next().captured(1);
        ++registros;
        bool achado = false;
        for (int i = 0; i < s.TypeCount; ++i)
            if (nome == QLatin1String(s.Types[i]->ClassName)) {
                achado = true;
                if (s.Types[i]->MemberCount == 0)
                    vazios << nome;
            }
        EXPECT_TRUE(achado) << nome.toStdString();
    }
    EXPECT_EQ(registros, 234);
    EXPECT_EQ(vazios.size(), 0) << vazios.join(QLatin1Char(' ')).toStdString();
}
