// The TX2 text of one point-of-sale coupon of 300 items and five receipts (gerarTX2NFCe on the
// host's coupon connection), against the raw floor: the same coupon's header, item, total and
// receipt rows read with plain statements.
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
    const int itens = o.small ? 30 : 300, recebimentos = 5;

    TestDatabase database;
    LibInit();
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    // The host's coupon connection is its own connection here.
    DBXSync(nullptr, database.host().Handle());
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); };
    for (const char *sql : {
             "INSERT INTO NOVRA_PDV.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, ENDERECO, NUMERO, BAIRRO, CEP, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO) "
             "VALUES (1, 'Bench', '11.222.333/0001-81', 'Rua A', '1', 'Centro', '77800-000', '29.123.456-7', 3)",
             "INSERT INTO NOVRA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_SENHA, EDOC_DELIMITADOR, "
             "VERSAO_XML_NFCE, VERSAO_XML, IDENTIFICACAO_AMBIENTE_NFCE) VALUES (1, 'u', '127.0.0.1', 1, 'g', 's', '|', '4.00', '4.00', '1')",
             "INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO) VALUES (10, 1, 1, 'E')",
             "INSERT INTO NOVRA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '65')",
             "INSERT INTO NOVRA_PDV.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_IBGE) VALUES (1, 'Araguaína', 'TO', '1702109')",
             "INSERT INTO NOVRA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('77800-000', 1)",
             "INSERT INTO NOVRA_PDV.CLIENTE (CODIGO_CLIENTE, NOME, TIPO, ENDERECO, BAIRRO, CEP) VALUES (20, 'Cliente', 'F', 'Rua B', 'Centro', '77800-000')",
             "INSERT INTO NOVRA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA, DESCRICAO, CFOP) VALUES (5102, 'VENDA', '5102')",
             "INSERT INTO NOVRA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CEST) VALUES (1, '0201.30.00', '17.084.00')",
             "INSERT INTO NOVRA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, CODIGO_BARRAS, ID_CLASSIFICACAO_FISCAL) VALUES (100, 'PICANHA', 'KG', "
             "'7891234567895', 1)",
             "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (1, 'DINHEIRO', '01')",
             "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (3, 'CARTAO', '03')",
             "INSERT INTO NOVRA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE) VALUES (7, 'VISA', 'REDE')",
             "INSERT INTO NOVRA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, NUMERO_CUPOM, SERIE, ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO_DOCUMENTO, "
             "DATA_EMISSAO, SITUACAO, CHAVE_ACESSO, TIPO_EMISSAO_NFCE, CODIGO_CLIENTE, CPF, VALOR_TROCO) VALUES (1, 10, 1, 1, '1', 1, '65', SYSDATE, 'D', "
             "'17241211222333000181650010000000011000000011', '1', 20, '12345678909', 1)",
             "INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
             "VALUES ('2020.006', 1.00, '65', 'P', TO_DATE('01/06/2022', 'DD/MM/YYYY'))",
         })
        exec(QString::fromUtf8(sql));
    exec(QStringLiteral("BEGIN"));
    for (int i = 1; i <= itens; ++i)
        exec(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, CODIGO_PRODUTO, CODIGO_NATUREZA, QUANTIDADE, "
                            "VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, ICMS_ORIGEM, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, PIS_BASE, PIS_ALIQUOTA, "
                            "PIS_VALOR, COFINS_CST, COFINS_BASE, COFINS_ALIQUOTA, COFINS_VALOR) VALUES (:i, 1, :i, 100, 5102, 1.25, 10, 12.5, '000', 0, "
                            "12.5, 12, 1.5, '01', 12.5, 1.65, 0.21, '01', 12.5, 7.6, 0.95)"),
             {db::Param{QStringLiteral("I"), i}});
    for (int r = 1; r <= recebimentos; ++r) {
        const bool cartao = r % 2 == 1;
        exec(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM, ID_CARTAO_OPERADORA) "
                            "VALUES (:r, 1, :f, 10, :o, 7)"),
             {db::Param{QStringLiteral("R"), r}, db::Param{QStringLiteral("F"), cartao ? 3 : 1},
              db::Param{QStringLiteral("O"), cartao ? QStringLiteral("T") : QStringLiteral("M")}});
        if (cartao)
            exec(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, "
                                "NOME_ADMINISTRADORA, PROTOCOLO_AUTORIZACAO) VALUES (:r, :r, 'CRT', 'REDE', 'VISA', '1')"),
                 {db::Param{QStringLiteral("R"), r}});
    }
    exec(QStringLiteral("COMMIT"));

    auto *f = CreateForm<TF_eDoc>();
    f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 10, TOrigemEnvio_Log::oeGerenciadoreDOC);
    f->lblAmbiente->SetCaption(QStringLiteral("Produção"));
    int escritos = 0, pagamentos = 0;
    const db::ParamList pc{db::Param{QStringLiteral("C"), 1}};
    const bench::Pair p = bench::paired(
        o.runs,
        [&] {
            TNFCe c;
            c.id_NFCe = 1;
            f->gerarTX2NFCe(c, nullptr);
            escritos = int(c.NFCe.count(QStringLiteral("INCLUIRITEM")));
            pagamentos = int(c.NFCe.count(QStringLiteral("INCLUIRPARTE=YA")));
        },
        [&] {
            exec(QStringLiteral("SELECT C.*, E.*, P.*, CLI.* FROM NOVRA_PDV.CUPOM C JOIN NOVRA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
                                "JOIN NOVRA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
                                "LEFT JOIN NOVRA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE WHERE C.ID_CUPOM = :c"),
                 pc);
            exec(QStringLiteral("SELECT I.*, P.*, CF.*, N.* FROM NOVRA_PDV.CUPOM_ITEM I JOIN NOVRA_PDV.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO "
                                "JOIN NOVRA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL "
                                "JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA WHERE I.ID_CUPOM = :c "
                                "ORDER BY I.SEQUENCIAL_INS"),
                 pc);
            exec(QStringLiteral("SELECT SUM(VALOR_TOTAL), SUM(ICMS_BASE), SUM(ICMS_VALOR), SUM(PIS_VALOR), SUM(COFINS_VALOR) FROM NOVRA_PDV.CUPOM_ITEM "
                                "WHERE ID_CUPOM = :c"),
                 pc);
            exec(QStringLiteral("SELECT R.*, F.*, T.*, O.* FROM NOVRA_PDV.CUPOM_RECEBIMENTO R JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON "
                                "F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO LEFT JOIN NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T ON "
                                "T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO LEFT JOIN NOVRA_PDV.CARTAO_OPERADORA O ON "
                                "O.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA WHERE R.ID_CUPOM = :c ORDER BY R.ID_CUPOM_RECEBIMENTO"),
                 pc);
        });
    // The ratio is reported, not enforced: a shared machine's timing is no verdict.
    bench::report(QStringLiteral("coupon TX2 of %1 items and %2 receipts").arg(itens).arg(recebimentos), p, QStringLiteral("raw reads of the same rows"), 3.0);
    delete f;
    DBXSync(nullptr, nullptr);
    LibExit();
    return escritos == itens && pagamentos == recebimentos ? 0 : 1;
}
