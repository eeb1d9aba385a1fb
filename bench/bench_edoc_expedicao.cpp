// The shipment data file of a note with 20,000 boxes read by the shipping reader, as CSV ("E")
// and JSON ("J") in a layout of seven fields (fixed text, numbers under masks, a date, a time and
// a padded text), against the raw floor: the same rows of the same open data set written to a
// file as their plain texts joined by ";".
#include "Bench.h"
#include "TestDatabase.h"
#include "db/Query.h"
#include "edoc/U_eDoc_ArquivoExpedicao.h"
#include "module/DataModule_Library.h"
#include "module/Library.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// Times expedicao::gravarArquivo in two formats against a plain dump of the same rows. The program
// loads one note with its boxes, opens the layout query once, and lets both sides walk that one
// data set, so opening the query stays outside the timings. They share its cursor and therefore
// run one after the other. The exit code reflects only whether the query returned a row per box;
// the timings are just reported.
int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int caixas = o.small ? 2000 : 20000;

    TestDatabase database;
    LibInit();
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { database.host().connection().execute(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Bench', '11.222.333/0001-81')"));
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO) "
                        "VALUES (1, 'A', 1, 604, '1', TO_DATE('06/03/2026 14:30:15', 'DD/MM/YYYY HH24:MI:SS'))"));
    exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
                        "VALUES (1, 1, 1, 100, 1)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 1001, 'Picanha Bovina Resfriada')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)"));
    exec(QStringLiteral("BEGIN"));
    // The values cycle with the box number so that the rows differ: lots 70 to 78, weights 10.00
    // to 19.99 and production dates from 1 to 5 March. Box 1 gets lot 71, weight 10.01 and 4
    // March.
    for (int i = 1; i <= caixas; ++i)
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, NUMERO_CAIXA, ID_LOTE, PESO, "
                            "DATA_PRODUCAO) VALUES (:i, 1, :i, :l, :p, TO_DATE('05/03/2026', 'DD/MM/YYYY') - :d)"),
             {db::Param{QStringLiteral("I"), i}, db::Param{QStringLiteral("L"), 70 + i % 9}, db::Param{QStringLiteral("P"), 10 + (i % 1000) / 100.0},
              db::Param{QStringLiteral("D"), i % 5}});
    exec(QStringLiteral("COMMIT"));

    TQuery dados(nullptr);
    dados.SetDatabaseName(QStringLiteral("Data_Base"));
    // The aliases C1 to C7 follow the order of the fields listed in campos; keep both in step when
    // changing the layout.
    dados.SQL.SetText(QStringLiteral("SELECT TMP.TEXTO_FIXO C1, TMP.NUMERO_NOTA C2, TMP.DESCRICAO_PRODUTO C3, TMP.PESO_LIQUIDO C4, TMP.DATA_PRODUCAO C5, "
                                     "TMP.HORA_EMISSAO C6, TMP.LOTE C7 FROM (SELECT * FROM NOVRA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE ID_NOTA_FISCAL = 1) TMP"));
    dados.Open();
    // Each entry holds the column, its label and its mask; for the fixed text the third value is
    // the text itself, EXP.
    const QList<expedicao::Campo> campos{{"TEXTO_FIXO", "Texto Fixo", "EXP"},
                                         {"NUMERO_NOTA", "Numero Nota", "000000000"},
                                         {"DESCRICAO_PRODUTO", "Descricao Produto", "XXXXXXXXXXXX"},
                                         {"PESO_LIQUIDO", "Peso Liquido", "9999,99"},
                                         {"DATA_PRODUCAO", "Data Producao", "yyyymmdd"},
                                         {"HORA_EMISSAO", "Hora Emissao", "HH24:MI"},
                                         {"LOTE", "Lote", "000000"}};
    // The folder and the files written in it are removed when the program ends.
    QTemporaryDir pasta;
    auto cru = [&] {
        QString texto;
        QStringList valores;
        // Starts by rewinding, since the previous reader leaves the shared cursor wherever it
        // stopped.
        for (dados.First(); !dados.Eof(); dados.Next()) {
            valores.clear();
            for (int p = 0; p < dados.FieldCount(); ++p)
                valores << dados.Fields(p)->AsString();
            texto += valores.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
        // Truncate empties the file of the previous run, so each run writes the whole content; the
        // file is closed when f goes out of scope.
        QFile f(pasta.filePath(QStringLiteral("cru.txt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Latin-1 takes one byte per character, so accented letters such as those of Portuguese
        // stay single bytes.
        f.write(texto.toLatin1());
    };
    // Taken before the timed runs; a join in the view that dropped or repeated boxes would change
    // the count and make the program return 1.
    const bool ok = dados.RecordCount() == caixas;
    for (const char *formato : {"E", "J"}) {
        const QString arquivo = pasta.filePath(QStringLiteral("EXPEDICAO_NF604") + expedicao::extensaoFormato(QString::fromLatin1(formato)));
        // Both formats are measured against the same raw dump, which does not depend on the
        // format.
        const bench::Pair p = bench::paired(o.runs, [&] { expedicao::gravarArquivo(&dados, campos, QString::fromLatin1(formato), arquivo, nullptr); }, cru);
        bench::report(QStringLiteral("edoc shipment file %1 (%2 boxes)").arg(QString::fromLatin1(formato)).arg(caixas), p,
                      QStringLiteral("the rows written raw"), 3.0);
    }
    LibExit();
    return ok ? 0 : 1;
}
