// The import form's save ("&Importar") of an NF-e 4.00 of 990 items (the most the layout allows:
// the fixture note with its items replaced by copies of its first one, each under its own product
// code and material), against the floor: the same header, item rows with their tax situations
// read, and title rows inserted with plain SQL in one transaction, each row's key drawn from its
// sequence as the save draws it. Target: within 3x. Each run checks that the save wrote every
// item and title and stored the received text whole.
#include "Bench.h"
#include "BenchModulo.h"
#include "BenchNotaXml.h"
#include "ChaveAcessoCasos.h"
#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "vcl/Dialogs.h"

#include <QApplication>

namespace {

// Every box is an error: the save asks nothing of a complete note.
class SemPerguntas : public DialogsService {
public:
    int ask(const DialogRequest &request, QString *) override
    {
        if (request.text.startsWith(QLatin1String("Documento ")))
            return IDOK;
        throw Exception(request.text);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int itens = o.small ? 100 : 990;
    setDialogsService(std::make_shared<SemPerguntas>());

    bench::Modulo m;
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Boi Dourado', '12.345.678/0001-95', 'SP', 1)",
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (10, 'Boi Dourado', 100, '12.345.678/0001-95', 'SP')",
             "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, NOTA_COMPLEMENTO) VALUES (1, 'Compra', 0, 0)",
             "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1101, 'Compra', 'E')",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 1)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'NT', 3)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "ALIQUOTA_PIS_NAO_CUMULATIVO, ALIQUOTA_COFINS_NAO_CUMULATIVO) VALUES ('50', 'E', 'Crédito', 1, 1.65, 7.6)",
             "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
             "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
             "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 1, '5101', '1101')",
             "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (1, 1, '000', '000')",
             "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (1, 1, '053', '03')",
             "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 1, '01', '50')",
         })
        m.exec(QString::fromUtf8(sql));
    // One own material per item, learned under the supplier's code of its item.
    m.database.host().StartTransaction();
    for (int i = 1; i <= itens; ++i) {
        const db::ParamList p{db::Param{QStringLiteral("M"), 1000 + i}, db::Param{QStringLiteral("C"), QStringLiteral("P%1").arg(i)}};
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, "
                              "CODIGO_ALMOXARIFADO) VALUES (:M, :M, 'Corte', 'D', 'KG', 0, 1)"),
               p);
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (:M, 'KG', 1)"), p);
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, :M)"), p);
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
                              "CODIGO_MATERIAL_FORNECEDOR) VALUES (:M, 10, :M, :C)"),
               p);
    }
    m.database.host().Commit();

    const QString xml = noteWithItems(itens, true);
    using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    std::unique_ptr<Form> f;
    // Untimed: a fresh form bound, loaded and its category confirmed, as the clerk has it before
    // "&Importar"; the previous run's note removed so the key is new.
    auto prepara = [&] {
        m.database.host().StartTransaction();
        for (const char *sql : {"DELETE FROM NOVRA_MAT.ITEM_ENTRADA", "DELETE FROM NOVRA_FIN.TITULO_PAGAR", "DELETE FROM NOVRA_MAT.NOTA_ENTRADA"})
            m.exec(QString::fromLatin1(sql));
        m.database.host().Commit();
        f.reset(CreateForm<Form>());
        f->CarregaTextoXML(xml);
        f->ExecutaWS(QStringLiteral("NFE"));
        f->CodigoEmpresa = 1;
        f->nEspecie = QStringLiteral("NFE");
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(QStringLiteral("15/01/2024"));
        f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        f->OnFechaNotaImportada = [](double) {};
        f->OnAbreNotaImportada = [](double) {};
    };
    auto conta = [&](const char *sql) { return m.exec(QString::fromLatin1(sql)).result.rows.at(0).at(0).toInt(); };
    std::vector<double> job, floor;
    bool ok = true;
    for (int r = 0; r < o.runs; ++r) {
        prepara();
        const int titulos = f->RxMTitulos->RecordCount();
        try {
            job.push_back(bench::seconds([&] { f->B_GravaClick(f->B_Grava); }));
        } catch (const Exception &e) {
            std::printf("save: %s\n", e.Message().toLocal8Bit().constData());
            return 1;
        }
        if (m.exec(QStringLiteral("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA")).result.rows.at(0).at(0).toString() != xml) {
            std::printf("save: the stored XML is not the received text\n");
            ok = false;
        }
        if (conta("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA") != itens || conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR") != titulos) {
            std::printf("save: %d items, %d titles written\n", conta("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA"), conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR"));
            ok = false;
        }
        // The floor: the same rows by plain SQL, their keys from the sequences, each item's three
        // situations read, one transaction.
        TDataSet *d = f->RxMemoryData;
        std::vector<std::pair<double, double>> linhas;
        for (d->First(); !d->Eof(); d->Next())
            linhas.emplace_back(d->FieldByName(QStringLiteral("ProdutoPara"))->AsFloat(), d->FieldByName(QStringLiteral("ProdutoValor"))->AsFloat());
        f.reset();
        m.database.host().StartTransaction();
        m.exec(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA"));
        m.exec(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_PAGAR"));
        m.exec(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA"));
        m.database.host().Commit();
        floor.push_back(bench::seconds([&] {
            m.database.host().StartTransaction();
            m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
                                  "VALOR_TOTAL, SITUACAO, CHAVE_ACESSO_NFE, ARQUIVO_XML) VALUES (NOVRA_MAT.SQ_NOTA_ENTRADA.NEXTVAL, 10, 1, '1234', '1', 'NFe', 40140, 'A', 'K', :X)"),
                   {db::Param{QStringLiteral("X"), xml}});
            for (const auto &l : linhas) {
                for (const char *s : {"SELECT CODIGO_TIPO_TRIBUTACAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'",
                                      "SELECT CODIGO_TIPO_TRIBUTACAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = '03'",
                                      "SELECT CODIGO_TIPO_TRIBUTACAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '50'"})
                    m.exec(QString::fromLatin1(s));
                m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                                      "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, VALOR_MERCADORIA, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
                                      "SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, "
                                      "VALOR_ICMS_NFE, BASE_CALCULO_PIS, ALIQUOTA_PIS, VALOR_PIS_NFE, BASE_CALCULO_COFINS, ALIQUOTA_COFINS, VALOR_COFINS_NFE) "
                                      "VALUES (NOVRA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, 1, :M, 1, 1, :V, :V, :V, 1101, '000', '03', '50', '50', :V, 12, :V, :V, 1.65, 0, :V, 7.6, 0)"),
                       {db::Param{QStringLiteral("M"), l.first}, db::Param{QStringLiteral("V"), l.second}});
            }
            for (int t = 1; t <= titulos; ++t)
                m.exec(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, VALOR, NUMERO_TITULO, "
                                      "SEQUENCIAL_NOTA_ENTRADA, ORIGEM) VALUES (NOVRA_FIN.SQ_TITULO_PAGAR.NEXTVAL, 10, 1, 100, :N, 1, 'M')"),
                       {db::Param{QStringLiteral("N"), QStringLiteral("1234-%1").arg(t)}});
            m.database.host().Commit();
        }));
    }
    const bench::Pair par{bench::median(job), bench::median(floor)};
    bench::report(QStringLiteral("import save, %1 NF-e items").arg(itens), par, QStringLiteral("the header, item and title rows inserted by plain SQL"), 3.0);
    return ok ? 0 : 1;
}
