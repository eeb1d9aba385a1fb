// The demo billed from two processes at once: two workstations, each a process of this program
// with the module bound to its own login session on one demo database, press "&Faturar" on the
// demo's load list ready to bill at the same moment. One bills it; the other is told the load list
// is busy or no longer ready, and nothing of it is written.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"
#include "module/Library.h"
#include "sys/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kRomaneio = 7002;  // the demo's load list ready to bill
// Names of the environment variables that hand a child process its shared folder and its station
// name. If either is empty, DISABLED_Estacao skips itself.
const char *const kPasta = "NOVRA_ESTACAO_PASTA";
const char *const kNome = "NOVRA_ESTACAO_NOME";

// Gives the non-empty lines of a file, or an empty list when it cannot be opened; the parent test
// takes that empty list for a station that left no result.
QStringList linhasDe(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Being void, it can hold an ASSERT, but a failed one leaves this helper and not the calling test.
void escreve(const QString &arquivo, const QStringList &linhas)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Access is narrowed to the owner before the content is written, because one of these files
    // carries the role's password.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(linhas.join(QLatin1Char('\n')).toUtf8());
}

// Looks for the file about once a millisecond and gives up after `ms`. It tests existence and not
// content, so it suits the signal files, whose text nobody reads.
bool esperaArquivo(const QString &arquivo, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(arquivo)) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(1);
    }
    return true;
}

// Parent side of the test: it prepares a folder, starts two children, waits for both "pronta-"
// files, writes "largada" and then reads one "resultado-" file per child. All talk between the
// processes goes through that folder, and the notes are counted over the parent's own connection.
TEST(DemoDuasEstacoes, TheDemoBilledFromTwoProcessesAtOnceBillsOnce)
{
    TestDatabase database(true);
    auto sql = [&](const QString &texto) { return database.host().connection().execute(texto, {}); };
    // The demo's clients are not consulted at the tax authority here: no registry service runs.
    sql(QStringLiteral("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0"));
    // Counts the orders that should each give one note: not in situation 'C' and with at least one
    // item that has a quantity to bill. The check for more than zero keeps the later comparisons
    // from passing on an empty load list.
    const int pedidos = sql(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = %1 AND P.SITUACAO <> 'C' "
                                           "AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                           "AND I.QUANTIDADE_FATURAR > 0)")
                                .arg(kRomaneio))
                            .result.rows.at(0).at(0).toInt();
    ASSERT_GT(pedidos, 0);
    // Taken before a child starts, so the final check compares the growth of the table and not its
    // absolute size.
    const int notasAntes = sql(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA")).result.rows.at(0).at(0).toInt();

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    escreve(pasta.filePath(QStringLiteral("conexao")), database.connectionParams());
    escreve(pasta.filePath(QStringLiteral("papel")), {database.rolePassword()});
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (const char *nome : {"A", "B"}) {
        // Each station gets its own copy of the settings, so the two processes do not share one
        // settings file.
        QFile::copy(sys::settingsFile(), pasta.filePath(QStringLiteral("%1.ini").arg(QLatin1String(nome))));
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPasta), pasta.path());
        env.insert(QString::fromLatin1(kNome), QString::fromLatin1(nome));
        // With the sharding variables inherited, a child could find its single test assigned to
        // another shard, run nothing and still exit with 0.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.remove(QStringLiteral("NOVRA_TEST_RESULTS"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Output goes to a file so that saida() can quote it when an assertion about that station
        // fails.
        p->setStandardOutputFile(pasta.filePath(QStringLiteral("saida-%1").arg(QLatin1String(nome))));
        // The child is this same executable narrowed to one test. The second flag is needed
        // because GoogleTest leaves out tests whose name starts with DISABLED_.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=DemoDuasEstacoes.DISABLED_Estacao"), QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(p->waitForStarted(10000));
        estacoes.push_back(std::move(p));
    }
    auto saida = [&](const char *nome) { return linhasDe(pasta.filePath(QStringLiteral("saida-%1").arg(QLatin1String(nome)))).join('\n').toStdString(); };
    // Both workstations ready on the load list, then released at once.
    for (const char *nome : {"A", "B"})
        ASSERT_TRUE(esperaArquivo(pasta.filePath(QStringLiteral("pronta-%1").arg(QLatin1String(nome))), 60000)) << saida(nome);
    escreve(pasta.filePath(QStringLiteral("largada")), {QStringLiteral("1")});
    // Both children must end before the results are read. Exit code 0 says that the child's own
    // checks held, and a station that was refused also exits with 0.
    for (auto &p : estacoes) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    QStringList faturou, recusas;
    for (const char *nome : {"A", "B"}) {
        const QStringList r = linhasDe(pasta.filePath(QStringLiteral("resultado-%1").arg(QLatin1String(nome))));
        ASSERT_FALSE(r.isEmpty()) << saida(nome);
        (r.first() == QLatin1String("faturou") ? faturou : recusas) << QLatin1String(nome) + QLatin1Char(':') + r.value(1);
    }
    ASSERT_EQ(faturou.size(), 1) << faturou.join(" / ").toStdString() << " | " << recusas.join(" / ").toStdString();
    ASSERT_EQ(recusas.size(), 1);
    // Entries look like "B:message", so mid(2) drops the station letter and the colon.
    const QString recusa = recusas.first().mid(2);
    EXPECT_TRUE(recusa == QStringLiteral("Registro em uso por outro usuário. Tente novamente.")
                || recusa == QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."))
        << recusa.toStdString();
    // Billed once: one note per order, each with its own number, none of the other workstation's.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA")).result.rows.at(0).at(0).toInt(), notasAntes + pedidos);
    // Three equal counts rule out duplicates: with 3 orders, a second note for one of them would
    // give 4 rows over 3 distinct orders, and a reused number would lower the third count.
    const auto notas = sql(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT SEQUENCIAL_PEDIDO), COUNT(DISTINCT NOTA_SAIDA) FROM NOVRA_MAT.NOTA_SAIDA "
                                          "WHERE SEQUENCIAL_ROMANEIO = %1")
                               .arg(kRomaneio))
                           .result.rows.at(0);
    EXPECT_EQ(notas.at(0).toInt(), pedidos);
    EXPECT_EQ(notas.at(1).toInt(), pedidos);
    EXPECT_EQ(notas.at(2).toInt(), pedidos);
    // Looks at all notes of company 1, earlier ones included, for a number used twice within the
    // same series and species.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM (SELECT N.SERIE, N.ESPECIE, N.NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = 1 "
                                 "GROUP BY N.SERIE, N.ESPECIE, N.NOTA_SAIDA HAVING COUNT(*) > 1) D"))
                  .result.rows.at(0).at(0).toInt(),
              0);
}

// One workstation of the case above, run in a process of its own by it (and skipped otherwise).
TEST(DemoDuasEstacoes, DISABLED_Estacao)
{
    const QString pasta = qEnvironmentVariable(kPasta), nome = qEnvironmentVariable(kNome);
    if (pasta.isEmpty() || nome.isEmpty())
        GTEST_SKIP() << "a workstation of TheDemoBilledFromTwoProcessesAtOnceBillsOnce";
    QDir dir(pasta);
    sys::setSettingsFile(dir.filePath(nome + QStringLiteral(".ini")));
    const QStringList parametros = linhasDe(dir.filePath(QStringLiteral("conexao")));
    QStringList resultado;
    {
        // The host's own session, as the host opens it before it loads the module.
        TDatabase host;
        host.SetDatabaseName(QStringLiteral("HOST_DB"));
        host.Params.Assign(parametros);
        host.Open();
        host.connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + linhasDe(dir.filePath(QStringLiteral("papel"))).value(0), {});
        host.connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), {});
        host.connection().execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"), {});
        int ordem = 1;
        // Stores each connection parameter as a numbered session row, split at the first '=':
        // "K=a=b" becomes the name "*BDE*K" with the value "a=b". The rows are in place before
        // DBSync receives the host's handle.
        for (const QString &l : parametros) {
            const int igual = int(l.indexOf(QLatin1Char('=')));
            host.connection().execute(QStringLiteral("INSERT INTO NOVRA.NOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
                                      {db::Param{QStringLiteral("N"), QStringLiteral("*BDE*") + l.left(igual)},
                                       db::Param{QStringLiteral("V"), l.mid(igual + 1)}, db::Param{QStringLiteral("O"), ordem++}});
        }
        LibInit();
        DBSync(nullptr, host.Handle());
        {
            ScopedDialogs dialogs;
            ScopedModal modal;
            executa_faturamento(nullptr, 0);
            TF_Faturamento *f = F_Faturamento;
            ASSERT_TRUE(f);
            f->cbAptosFaturar->SetChecked(true);
            ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", kRomaneio));
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
            f->Q_Romaneio->Post();
            // The answer is queued before the ready signal, so nothing but the click is left to do
            // once "largada" appears.
            dialogs->expect(IDYES);  // "Confirma a geração do Faturamento ?"
            escreve(dir.filePath(QStringLiteral("pronta-") + nome), {QStringLiteral("1")});
            ASSERT_TRUE(esperaArquivo(dir.filePath(QStringLiteral("largada")), 60000));
            try {
                // The handler is called directly, so an EDatabaseError it throws arrives at the
                // catch below.
                f->b_faturarClick(f->b_faturar);
                bool concluido = false;
                for (const auto &d : dialogs->shown)
                    concluido = concluido || d.text == QStringLiteral("Processamento Concluído!");
                resultado = concluido ? QStringList{QStringLiteral("faturou")} : QStringList{QStringLiteral("recusado"), dialogs->lastText()};
            } catch (const EDatabaseError &e) {
                // The host's connection turns the error into the message a user would read. The
                // parent counts "erro" among the refusals, since it takes only "faturou" for
                // billed.
                auto q = host.connection().execute(QStringLiteral("SELECT novra.pkg_erro.mensagem_erro(:m) FROM DUAL"),
                                                   {db::Param{QStringLiteral("M"), e.Message()}});
                resultado = {QStringLiteral("erro"), q.result.rows.at(0).at(0).toString()};
            }
            delete F_Faturamento;
        }
        LibExit();
    }
    // An ASSERT that fails above returns before this point. The parent then finds no result and
    // prints this station's output.
    escreve(dir.filePath(QStringLiteral("resultado-") + nome), resultado);
    sys::setSettingsFile(QString());
}

}  // namespace
