// The TX2 text of a batch of 50 MDF-e of 40 documents each (gerarTX2MDFe per manifest, as the
// batch builds it), against the raw floor: the same manifests' header, document, seal, driver and
// payment rows read with plain statements.
#include "Bench.h"
#include "TestDatabase.h"
#include "edoc/U_eDoc.h"
#include "module/Library.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int manifestos = 50, documentos = o.small ? 8 : 40;

    TestDatabase database;
    LibInit();
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE) VALUES (1, 'Bench', '11.222.333/0001-81', 'TO', 'Araguaína')"));
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '4.00', 2)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA, TARA_KG, CAPACIDADE_CARGA, TIPO_RODADO, "
                        "TIPO_CARROCERIA) VALUES (1, 'ABC1D23', 'TO', 9000, 30000, '03', '02')"));
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'São Paulo', 'SP', 3550308)"));
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (2, 'Goiânia', 'GO', 5208707)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, TIPO_ENTIDADE) VALUES (1, 'Transportes', '33444555000166', 'J')"));
    exec(QStringLiteral("INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                        "VALUES ('2021.001', 1.01, '58', 'P', TO_DATE('01/06/2021', 'DD/MM/YYYY'))"));
    exec(QStringLiteral("BEGIN"));
    for (int m = 1; m <= manifestos; ++m) {
        const QString chave = QStringLiteral("1726121122233300018158001%1100000001%2").arg(m, 9, 10, QLatin1Char('0')).arg(m % 10);
        const db::ParamList pm{db::Param{QStringLiteral("M"), m}, db::Param{QStringLiteral("C"), chave}};
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, SITUACAO_MDFE, FORMA_EMISSAO, CHAVE_ACESSO, "
                            "TIPO_TRANSPORTADOR, DATA_EMISSAO, VEICULO1_CODIGO, MODELO_CODIGO_DOCUMENTO, TIPO_EMITENTE, EMITENTE_CNPJ, "
                            "EMITENTE_RAZAO_SOCIAL, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_UF, VALOR_CARGA, PESO_CARGA, INFORMACAO_COMPLEMENTAR) "
                            "VALUES (:m, 1, :m, '1', 'D', 1, :c, 'ETC', SYSDATE, 1, '58', 2, '11222333000181', 'Bench', 1702109, 'TO', 1000, 500, "
                            "'Manifesto')"),
             pm);
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_LACRE VALUES (:m, :m, 'L-' || :m)"), pm);
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (:m, :m, 'Motorista', '12345678909')"), pm);
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_RESPONSAVEL_PAGAMENTO, VALOR_CONTRATO, "
                            "TIPO_PAGAMENTO, CODIGO_BANCO, AGENCIA) VALUES (:m, :m, 1, 100, 0, '1', '1234')"),
             pm);
        for (int d = 1; d <= documentos; ++d)
            exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) "
                                "VALUES (:id, :m, 3, :cidade, :c)"),
                 {db::Param{QStringLiteral("ID"), m * 1000 + d}, db::Param{QStringLiteral("M"), m}, db::Param{QStringLiteral("CIDADE"), 1 + d % 2},
                  db::Param{QStringLiteral("C"), chave}});
    }
    exec(QStringLiteral("COMMIT"));

    auto *f = CreateForm<TF_eDoc>();
    int linhas = 0, documentosEscritos = 0;
    const bench::Pair p = bench::paired(
        o.runs,
        [&] {
            linhas = documentosEscritos = 0;
            for (int m = 1; m <= manifestos; ++m) {
                TMDFe mdfe;
                mdfe.id_mdfe = m;
                f->gerarTX2MDFe(mdfe, 1);
                linhas += int(mdfe.MDFe.size());
                documentosEscritos += int(mdfe.MDFe.filter(QStringLiteral("CHNFE_58=")).size());
            }
        },
        [&] {
            for (int m = 1; m <= manifestos; ++m) {
                const db::ParamList pm{db::Param{QStringLiteral("M"), m}};
                exec(QStringLiteral("SELECT * FROM NOVRA_FIS.V_MDFE WHERE ID_MDFE = :m"), pm);
                exec(QStringLiteral("SELECT D.*, C.CODIGO_MUNICIPIO_IBGE FROM NOVRA_FIS.MDFE_DOCUMENTO D "
                                    "JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID WHERE D.ID_MDFE = :m "
                                    "ORDER BY C.CODIGO_MUNICIPIO_IBGE, D.ID_MDFE_DOCUMENTO"),
                     pm);
                exec(QStringLiteral("SELECT * FROM NOVRA_FIS.MDFE_LACRE WHERE ID_MDFE = :m"), pm);
                exec(QStringLiteral("SELECT * FROM NOVRA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = :m"), pm);
                exec(QStringLiteral("SELECT * FROM NOVRA_FIS.MDFE_PAGAMENTO_FRETE WHERE ID_MDFE = :m"), pm);
            }
        });
    // The ratio is reported, not enforced: a shared machine's timing is no verdict.
    // The first run stores every text anew, one durable commit each; the later runs store the same
    // texts, which SQLite does not write again. The medians are of those; --small runs once.
    bench::report(QStringLiteral("MDF-e TX2 of 50 manifests x %1 documents").arg(documentos), p, QStringLiteral("raw reads of the same rows"), 3.0);
    delete f;
    LibExit();
    return documentosEscritos == manifestos * documentos && linhas > manifestos * documentos ? 0 : 1;
}
