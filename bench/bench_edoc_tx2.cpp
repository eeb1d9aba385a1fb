// The TX2 text of a batch of 50 notes of 30 items each (gerarTX2NFe per note, as "Envia" builds
// it), against the raw floor: the same notes' and items' rows read from the document views with
// plain statements.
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
    const int notas = 50, itens = o.small ? 5 : 30;

    Modulo modulo;
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return modulo.exec(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
                        "CODIGO_MUNICIPIO_IBGE, INSCRICAO_ESTADUAL) VALUES (1, 'Bench', '11.222.333/0001-81', 'TO', 'Araguaína', 'BR-153', "
                        "'1', 'Centro', '77800-000', '1702109', '291234567')"));
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '4.00', 2)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CIDADE, UF, ENDERECO, NUMERO, BAIRRO, CEP, "
                        "INSCRICAO_ESTADUAL) VALUES (10, 'Cliente', '12.345.678/0001-95', 'Palmas', 'TO', 'Av. JK', '1', 'Centro', '77001-000', '1')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 100, 1)"));
    exec(QStringLiteral("BEGIN"));
    for (int n = 1; n <= notas; ++n) {
        const QString chave = QStringLiteral("1726121122233300018155001%1100000017%2").arg(n, 9, 10, QLatin1Char('0')).arg(n % 10);
        exec(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                            "TIPO_DOCUMENTO, CHAVE_ACESSO, NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA_ENTRADA, CODIGO_CLIENTE_DEST, VALOR_TOTAL, "
                            "BASE_ICMS, VALOR_ICMS, INFORMACAO_COMPLEMENTAR) VALUES (:n, 'D', 1, 1, :n, '1', 1, :c, 'VENDA', SYSDATE, SYSDATE, 10, "
                            "1000, 1000, 120, 'Observações da nota')"),
             {db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("C"), chave}});
        exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                            "SEQUENCIAL_PEDIDO) VALUES (:n, :n, 1, 100, 1)"),
             {db::Param{QStringLiteral("N"), n}});
        for (int i = 1; i <= itens; ++i)
            exec(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, "
                                "UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CST_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS) "
                                "VALUES (:id, :n, :i, 'P' || :i, 'PRODUTO', '02013000', '5101', 'KG', 10, 3.3, 33, '000', 33, 12, 3.96, '01', '01')"),
                 {db::Param{QStringLiteral("ID"), n * 1000 + i}, db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("I"), i}});
    }
    exec(QStringLiteral("COMMIT"));
    exec(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 100)"));

    auto *f = CreateForm<TF_eDoc>();
    f->PageControl1->SetActivePage(f->TabSheetRomaneio);
    f->Q_Romaneio->Open();
    int linhas = 0;
    const bench::Pair p = bench::paired(
        o.runs,
        [&] {
            linhas = 0;
            for (int n = 1; n <= notas; ++n) {
                TNFe nota;
                nota.id_nota = n;
                f->gerarTX2NFe(nota);
                linhas += int(nota.NFe.size());
            }
        },
        [&] {
            for (int n = 1; n <= notas; ++n) {
                exec(QStringLiteral("SELECT * FROM NOVRA_NFE.VW_NFE2 WHERE ID_NOTA = :n"), {db::Param{QStringLiteral("N"), n}});
                exec(QStringLiteral("SELECT * FROM NOVRA_NFE.VW_ITEM_NFE2 WHERE ID_NOTA_FISCAL = :n ORDER BY NUMERO_ITEM"), {db::Param{QStringLiteral("N"), n}});
            }
        });
    // The ratio is reported, not enforced: the small CI size is dominated by fixed costs.
    bench::report(QStringLiteral("edoc TX2 of 50 notes x %1 items").arg(itens), p, QStringLiteral("raw reads of the view rows"), 3.0);
    delete f;
    return linhas > notas * itens ? 0 : 1;
}
