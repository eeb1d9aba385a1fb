// The workspace's "Selecionar Todos" and selecionarNFe on a load list of 2,000 notes, against
// the physical floor: the same 2,000 keys inserted into the key table by hand, one prepared
// statement on the raw SQLite C API in one transaction (on PostgreSQL, through the session).
#include "Bench.h"
#include "TestDatabase.h"
#include "edoc/U_eDoc.h"
#include "module/DataModule_Library.h"
#include "module/Library.h"
#include "oracle/Session.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace {

// "Deseja selecionar apenas as 50 primeiras NFe´s ?": No, every note is ticked.
class Nao : public DialogsService {
public:
    int ask(const DialogRequest &, QString *) override { return IDNO; }
};

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int notas = o.small ? 200 : 2000;
    const int runs = o.runs;

    TestDatabase database;
    LibInit();
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    setDialogsService(std::make_shared<Nao>());
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { database.host().connection().execute(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Bench', '11.222.333/0001-81')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 100, 1)"));
    exec(QStringLiteral("BEGIN"));
    for (int i = 1; i <= notas; ++i) {
        exec(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE) "
                            "VALUES (:i, 'A', 1, 1, :i, '1')"),
             {db::Param{QStringLiteral("I"), i}});
        exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                            "SEQUENCIAL_PEDIDO) VALUES (:i, :i, 1, 100, 1)"),
             {db::Param{QStringLiteral("I"), i}});
        // One note in four has a slip whose typeable line the selection reads.
        if (i % 4 == 0) {
            exec(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, LINHA_DIGITAVEL, DATA_VENCIMENTO) "
                                "VALUES (:i, '23790000000000000000000000000000000000000000000', SYSDATE + 30)"),
                 {db::Param{QStringLiteral("I"), i}});
            exec(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:i, :i)"),
                 {db::Param{QStringLiteral("I"), i}});
        }
    }
    exec(QStringLiteral("COMMIT"));
    exec(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 100)"));
    // The statistics PostgreSQL's autovacuum gathers within a minute of a load like this one (the
    // planner weighs an index by them); the embedded server keeps none.
    database.administerNative({}, {QStringLiteral("ANALYZE")});

    auto *f = CreateForm<TF_eDoc>();
    for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe})
        t->SetTabVisible(false);
    f->PageControl1->SetActivePage(f->TabSheetRomaneio);
    f->Q_Romaneio->Open();

    // The key table is the session's own: the raw inserts go on the session's own connection.
    auto *embutido = dynamic_cast<oracle::SqliteSession *>(&database.host().connection());
    sqlite3 *bruto = embutido ? embutido->handle() : nullptr;
    std::vector<double> job, floor;
    int selecionadas = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        f->b_SelecionarTodosClick(nullptr);
        selecionadas = f->selecionarNFe()->RecordCount();
        job.push_back(double(t.nsecsElapsed()) / 1e6);

        exec(QStringLiteral("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1"));
        t.restart();
        if (bruto) {
            sqlite3_stmt *st = nullptr;
            sqlite3_exec(bruto, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_prepare_v2(bruto, "INSERT INTO \"NOVRA.CLAUSULA_IN\" (CHAVE, NUMERO) VALUES (1, ?1)", -1, &st, nullptr);
            for (int i = 1; i <= notas; ++i) {
                sqlite3_bind_int(st, 1, i);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(bruto, "COMMIT", nullptr, nullptr, nullptr);
        } else {
            exec(QStringLiteral("BEGIN"));
            for (int i = 1; i <= notas; ++i)
                exec(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)"), {db::Param{QStringLiteral("N"), i}});
            exec(QStringLiteral("COMMIT"));
        }
        floor.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Where the job's time goes, each step timed alone: the notes' list read again (the tick's
    // first step), the ticks, the selection written (the keys cleared and inserted in one
    // transaction: the step whose floor is the raw inserts) and the selection read back.
    std::vector<double> leitura, marcacao, escrita, selecao;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        f->Q_Romaneio->Close();
        f->Q_Romaneio->Open();
        leitura.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        f->b_SelecionarTodosClick(nullptr);
        marcacao.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        f->selecionarNFe();
        const double sel = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        selecao.push_back(double(t.nsecsElapsed()) / 1e6);
        escrita.push_back(std::max(0.0, sel - selecao.back()));
    }
    const double j = medianMs(job), fl = medianMs(floor), ratio = fl > 0 ? j / fl : 0;
    const QString nome = QStringLiteral("edoc tick all + selecionarNFe");
    std::printf("%-34s %10.3f ms   floor %10.3f ms (%d raw key inserts)   ratio %5.2f   limit 3.0 %s\n", qPrintable(nome), j, fl, notas, ratio,
                bench::verdict(nome, ratio, 3.0));
    const double le = medianMs(leitura), ma = std::max(0.0, medianMs(marcacao) - le), es = medianMs(escrita), se = medianMs(selecao);
    std::printf("  steps: notes read %.3f ms, ticks %.3f ms, keys written %.3f ms (%.2fx the raw inserts), selection read %.3f ms\n", le, ma, es,
                fl > 0 ? es / fl : 0, se);
    delete f;
    setDialogsService(nullptr);
    LibExit();
    return selecionadas == notas ? 0 : 1;
}
