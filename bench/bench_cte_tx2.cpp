// The TX2 text of a batch of 50 CT-e of 20 documents each (gerarTX2CTe per CT-e, as "Envia"
// builds it, each text stored on its row), against the raw floor: the rows the text is made of (the
// CT-e's view row, its documents, its vehicle, the taker's addresses) read with plain statements.
#include "Bench.h"
#include "BenchModulo.h"
#include "edoc/U_eDoc.h"

#include <QApplication>

using bench::Modulo;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int ctes = 50, documentos = o.small ? 5 : 20;

    Modulo modulo;
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return modulo.exec(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
                        "CODIGO_MUNICIPIO_IBGE, INSCRICAO_ESTADUAL) VALUES (1, 'Bench', '11.222.333/0001-81', 'TO', 'Araguaína', 'BR-153', "
                        "'1', 'Centro', '77800-000', '1702109', '291234567')"));
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_CTE_MODAL, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '3.00', 2)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
                        "CODIGO_MUNICIPIO_IBGE, CIDADE, UF, CEP) VALUES (1, 'Remetente', '22.333.444/0001-55', '1', 'Rua', '1', 'Centro', '1702109', "
                        "'Araguaína', 'TO', '77800-000')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
                        "CODIGO_MUNICIPIO_IBGE, CIDADE, UF, CEP) VALUES (2, 'Destinatário', '44.555.666/0001-77', '2', 'Rua', '2', 'Centro', '5208707', "
                        "'Goiânia', 'GO', '74000-000')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 1, 'FA', 'a@b.com.br')"));
    exec(QStringLiteral("BEGIN"));
    for (int n = 1; n <= ctes; ++n) {
        const QString chave = QStringLiteral("172612112223330001815700100%1100000017%2").arg(n, 7, 10, QLatin1Char('0')).arg(n % 10);
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, SITUACAO, FECHADO, CHAVE_ACESSO, VERSAO_MODAL, "
                            "CFOP, NATUREZA_OPERACAO, DATA_EMISSAO, UF_INICIO, UF_FIM, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, DESTINATARIO_ID_ENTIDADE, "
                            "VALOR_TOTAL, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, VALOR_CARGA) VALUES (:n, 1, :n, '1', 'D', 1, :c, '3.00', "
                            "'5353', 'FRETE', SYSDATE, 'TO', 'GO', 0, 1, 2, 1500, '00', 1500, 12, 180, 50000)"),
             {db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("C"), chave}});
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, UF) VALUES (:n, :n, 'ABC1D23', 'TO')"),
             {db::Param{QStringLiteral("N"), n}});
        for (int d = 1; d <= documentos; ++d)
            exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) VALUES (:id, :n, 55, :c)"),
                 {db::Param{QStringLiteral("ID"), n * 1000 + d}, db::Param{QStringLiteral("N"), n},
                  db::Param{QStringLiteral("C"), QStringLiteral("172612223334440001555500100%1100000017").arg(n * 1000 + d, 7, 10, QLatin1Char('0'))}});
    }
    exec(QStringLiteral("COMMIT"));

    auto *f = CreateForm<TF_eDoc>();
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    int linhas = 0;
    const bench::Pair p = bench::paired(
        o.runs,
        [&] {
            linhas = 0;
            for (int n = 1; n <= ctes; ++n) {
                TCTe cte;
                cte.id_cte = n;
                f->gerarTX2CTe(cte);
                linhas += int(cte.CTe.size());
            }
        },
        [&] {
            for (int n = 1; n <= ctes; ++n) {
                exec(QStringLiteral("SELECT * FROM NOVRA_FIS.V_CTE WHERE ID_CTE = :n"), {db::Param{QStringLiteral("N"), n}});
                exec(QStringLiteral("SELECT * FROM NOVRA_FIS.CTE_DOCUMENTO WHERE ID_CTE = :n ORDER BY ID_CTE_DOCUMENTO"), {db::Param{QStringLiteral("N"), n}});
                exec(QStringLiteral("SELECT * FROM NOVRA_FIS.CTE_VEICULO WHERE ID_CTE = :n"), {db::Param{QStringLiteral("N"), n}});
                exec(QStringLiteral("SELECT * FROM NOVRA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 1 AND TIPO_MAIL = 'FA'"));
            }
        });
    // The ratio is reported, not enforced: the small CI size is dominated by fixed costs.
    // The first run stores every text anew, one durable commit each; the later runs store the same
    // texts, which SQLite does not write again. The medians are of those; --small runs once.
    bench::report(QStringLiteral("CT-e TX2 of 50 CT-e x %1 documents").arg(documentos), p, QStringLiteral("raw reads of the view rows"), 3.0);
    delete f;
    // Each CT-e: its own group and one group of four lines per document at the least.
    return linhas >= ctes * (documentos * 4 + 3) ? 0 : 1;
}
