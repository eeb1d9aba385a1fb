// The incoming-invoice workspace's list: "&Localiza" on the notes tab over 2,000, 20,000 and
// 200,000 notes of the last 60 days (the columns fitted and the visible rows drawn), against the
// physical floor: through the same driver, a plain read by the notes' company and entry-date index
// of the rows and the columns the grid shows (the supplier's name, the model's code, the NF-e
// row's mode and creator, the last manifest event, a multi-CT-e row of the key), written here by
// hand. Target: within 2x, flat over the sizes.
#include "Bench.h"
#include "BenchModulo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const std::vector<int> tamanhos = o.small ? std::vector<int>{2000} : std::vector<int>{2000, 20000, 200000};

    bench::Modulo m;
    auto p = [](const char *n, const QVariant &v) { return db::Param{QString::fromLatin1(n), v}; };
    for (const char *sql : {
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 0 FROM DUAL",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Frigorífico Um', '60.701.190/0001-04', 'SP')",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (1, '1', 'NFE')",
             "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (1, 'Compra', 1)",
             "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (1, '55', 'NF-e', 1)",
         })
        m.exec(QString::fromUtf8(sql));
    m.exec(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1"));
    if (m.exec(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).result.rows.at(0).at(0).toInt() == 0)
        m.exec(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)"));
    m.database.host().StartTransaction();
    for (int f = 1; f <= 200; ++f)
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES (:F, :N, :C, 'SP', 'A')"),
               {p("F", f), p("N", QStringLiteral("Fornecedor %1").arg(f)), p("C", QStringLiteral("%1").arg(11222333000100LL + f))});
    m.database.host().Commit();

    // Open notes of the last 60 days; one in five with an access key and its manifest.
    int carregadas = 0;
    auto carrega = [&](int ate) {
        m.database.host().StartTransaction();
        for (int n = carregadas + 1; n <= ate; ++n) {
            const QString chave = n % 5 == 0 ? QStringLiteral("35261211222333%1").arg(n, 30, 10, QLatin1Char('0')) : QString();
            m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                                  "ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, "
                                  "CHAVE_ACESSO_NFE) VALUES (:S, 1, :F, 1, 1, :S, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE) - :D, TRUNC(SYSDATE) - :D, :V, :K)"),
                   {p("S", n), p("F", 1 + n % 200), p("D", n % 59), p("V", 100.0 + n % 1000), p("K", chave.isEmpty() ? QVariant() : QVariant(chave))});
            if (!chave.isEmpty())
                m.exec(QStringLiteral("INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES (:S, :K, 'CO')"),
                       {p("S", n), p("K", chave)});
        }
        m.database.host().Commit();
        carregadas = ate;
    };

    auto *ws = CreateForm<TF_Nota_Entrada_Novo>();
    F_Nota_Entrada_Novo = ws;
    ws->resize(1366, 700);
    ws->show();
    bool ok = true;
    for (const int tamanho : tamanhos) {
        carrega(tamanho);
        ws->FormShow();
        int linhas = 0;
        auto job = [&] {
            ws->btnLocalizaClick(ws->btnLocaliza);
            ws->view_NotasEntrada->viewport()->grab();
            linhas = ws->view_NotasEntrada->ViewRowCount();
        };
        job();
        const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
        int linhasPiso = 0;
        auto piso = [&] {
            const db::ExecResult r = m.exec(
                QStringLiteral("SELECT N.CODIGO_EMPRESA, M.CODIGO, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA, N.SITUACAO, NF.FORMA_EMISSAO, N.SEQUENCIAL_CATEGORIA_ENTRADA,"
                               "       N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, N.DATA_EMISSAO, N.DATA_ENTRADA, N.VALOR_TOTAL, N.CHAVE_ACESSO_NFE, NF.USUARIO_CRIACAO,"
                               "       N.IMPORTADA, N.SEQUENCIAL_NOTA_ENTRADA, H.EVENTO,"
                               "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE) THEN 1 END"
                               "  FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
                               "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD"
                               "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
                               "  LEFT JOIN NOVRA_NFE.HISTORICO_MANIFESTO H ON H.ID_HISTORICO_MANIFESTO ="
                               "       (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO H2 WHERE H2.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)"
                               " WHERE N.CODIGO_EMPRESA = :E AND N.DATA_ENTRADA >= :I AND N.DATA_ENTRADA < :F + 1"
                               " ORDER BY N.DATA_ENTRADA DESC, N.SEQUENCIAL_NOTA_ENTRADA DESC"),
                {p("E", 1), p("I", hoje.addDays(-60)), p("F", hoje)});
            linhasPiso = int(r.result.rows.size());
        };
        piso();
        const bench::Pair par = bench::paired(tamanho >= 200000 ? std::min(o.runs, 3) : o.runs, job, piso);
        bench::report(QStringLiteral("incoming-invoice list, %1 notes").arg(tamanho), par, QStringLiteral("raw indexed read"), 2.0);
        if (linhas != tamanho || linhasPiso != tamanho) {
            std::printf("incoming-invoice list: %d rows, floor %d, %d notes\n", linhas, linhasPiso, tamanho);
            ok = false;
        }
    }
    delete ws;
    F_Nota_Entrada_Novo = nullptr;
    return ok ? 0 : 1;
}
