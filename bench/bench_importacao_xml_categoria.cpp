// The import form's category exit on an NF-e 4.00 of 990 items (the most the layout allows: the
// fixture note with its items replaced by copies of its first one), which fills one row per item
// from the category's learned mappings and the field rules of the grid, against the floor: the
// same file bound and, per item, the same mapping rows read by their indexed keys with plain SQL
// written here. Target: within 3x. Every row is checked to carry the mapped values.
#include "Bench.h"
#include "BenchModulo.h"
#include "BenchNotaXml.h"
#include "ChaveAcessoCasos.h"
#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "vcl/Dialogs.h"

#include <QApplication>

namespace {

// Any question the form puts to the user turns into an exception that carries the question's text.
// An offscreen run has nobody to answer, so the bench stops with the reason instead of waiting or
// timing a path with a made-up answer.
class SemPerguntas : public DialogsService {
public:
    int ask(const DialogRequest &request, QString *) override { throw Exception(request.text); }
};

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the QApplication is being built, so the variable has to
    // be set before that line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int itens = o.small ? 100 : 990;
    setDialogsService(std::make_shared<SemPerguntas>());

    bench::Modulo m;
    // The last four rows teach category 1 its mappings: CFOP 5101 to 1101, ICMS 000 to 000, IPI
    // 053 to 03 and PIS/COFINS 01 to 50. The check after the timed call expects these target
    // values, so a change here must be repeated there.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Boi Dourado', '12.345.678/0001-95', 'SP', 1)",
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (10, 'Boi Dourado', 100, '12.345.678/0001-95', 'SP')",
             "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (1, 'Compra para industrialização')",
             "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1101, 'Compra', 'E')",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 1)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'NT', 3)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "ALIQUOTA_PIS_NAO_CUMULATIVO, ALIQUOTA_COFINS_NAO_CUMULATIVO) VALUES ('50', 'E', 'Crédito', 1, 1.65, 7.6)",
             "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
             "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
             "VALUES (500, 500, 'Contrafilé', 'D', 'KG', 0, 1)",
             "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'KG', 1)",
             "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 1, '5101', '1101')",
             "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (1, 1, '000', '000')",
             "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (1, 1, '053', '03')",
             "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 1, '01', '50')",
         })
        m.exec(QString::fromUtf8(sql));
    // The firm's other learned rows, so the keys are found among many: other suppliers' codes and
    // the mappings of other categories.
    m.database.host().StartTransaction();
    // Neighbours for the wanted keys: suppliers 1001 to 3000 with codes 100001 to 102000, and
    // categories 11 to 2010. The category rows reuse the source codes 5101 and 000 with other
    // targets, so a lookup that forgot the category could return 1102 where the row check wants
    // 1101.
    for (int i = 1; i <= 2000; ++i) {
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (:F, 500, :C)"),
               {db::Param{QStringLiteral("F"), 1000 + i}, db::Param{QStringLiteral("C"), QString::number(100000 + i)}});
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (:I, :C, '5101', '1102')"),
               {db::Param{QStringLiteral("I"), 10 + i}, db::Param{QStringLiteral("C"), 10 + i}});
        m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (:I, :C, '000', '090')"),
               {db::Param{QStringLiteral("I"), 10 + i}, db::Param{QStringLiteral("C"), 10 + i}});
    }
    // The one learned code of supplier 10, leading zeros included. The floor's product lookup has
    // to find it for each item, or its row count falls short.
    m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (10, 500, '000123')"));
    m.database.host().Commit();

    const QString xml = noteWithItems(itens);
    using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // Declared outside the loop so that building and destroying the form both stay out of the
    // timed calls.
    std::unique_ptr<Form> f;
    // Untimed: a fresh form bound and loaded, as the clerk has it before choosing the category.
    auto prepara = [&] {
        f.reset(CreateForm<Form>());
        f->CarregaTextoXML(xml);
        f->ExecutaWS(QStringLiteral("NFE"));
        f->CodigoEmpresa = 1;
        f->nEspecie = QStringLiteral("NFE");
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(QStringLiteral("15/01/2024"));
        f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    };
    std::vector<double> job, floor;
    bool ok = true;
    for (int r = 0; r < o.runs; ++r) {
        prepara();
        // The exit handler is called directly, with its own edit as the sender, and is the whole
        // of what the job times.
        job.push_back(bench::seconds([&] { f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada); }));
        TDataSet *d = f->RxMemoryData;
        int certas = 0;
        // The comparisons bind tighter than +=, so a row adds 1 when all four fields match and 0
        // when one of them differs. A row with product 500 and CFOP 1102 adds nothing.
        for (d->First(); !d->Eof(); d->Next())
            certas += d->FieldByName(QStringLiteral("ProdutoPara"))->AsString() == QLatin1String("500")
                      && d->FieldByName(QStringLiteral("CfopPara"))->AsString() == QLatin1String("1101")
                      && d->FieldByName(QStringLiteral("IpiPara"))->AsString() == QLatin1String("03")
                      && d->FieldByName(QStringLiteral("CofinsPara"))->AsString() == QLatin1String("50");
        // Both counts are needed: 990 right rows plus one wrong extra row would pass on certas
        // alone, and 990 rows with wrong values would pass on RecordCount alone. A mismatch is
        // printed and remembered, and the remaining runs still go on.
        if (certas != itens || d->RecordCount() != itens) {
            std::printf("category exit: %d rows, %d with the mapped values, %d items\n", d->RecordCount(), certas, itens);
            ok = false;
        }
        // The form goes away between the two timed parts, so its teardown is charged to neither.
        f.reset();
        int lidas = 0;
        floor.push_back(bench::seconds([&] {
            // Parsing the text and binding the document are inside the floor's time, as are the
            // five queries per item below.
            IXMLDocument doc = TXMLDocument::Create();
            doc->LoadFromXML(xml);
            const auto inf = procNFe_v400::GetnfeProc(doc)->Get_NFe()->Get_infNFe();
            const auto dets = inf->Get_det();
            for (int i = 0; i < dets->Count(); ++i) {
                const auto prod = dets->Get_Item(i)->Get_prod();
                // Runs one lookup and adds the number of rows it returned. The values are not
                // compared here; the total is checked once the timing is over.
                auto le = [&](const QString &sql, const db::ParamList &p) { lidas += int(m.exec(sql, p).result.rows.size()); };
                le(QStringLiteral("SELECT MF.CODIGO_MATERIAL, M.DESCRICAO, M.ID_CLASSIFICACAO_FISCAL FROM NOVRA_MAT.MATERIAL_FORNECEDOR MF "
                                  "JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL "
                                  "WHERE MF.CODIGO_MATERIAL_FORNECEDOR = :C AND MF.CODIGO_FORNECEDOR = 10"),
                   {db::Param{QStringLiteral("C"), prod->Get_cProd()}});
                // Product code and CFOP come from the item. The three lookups that follow have
                // their source codes written into the SQL, matching the mappings inserted above
                // for category 1.
                le(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO "
                                  "WHERE CODIGO_NATUREZA_OPERACAO_DE = :C AND SEQUENCIAL_CATEGORIA_ENTRADA = 1"),
                   {db::Param{QStringLiteral("C"), prod->Get_CFOP()}});
                le(QStringLiteral("SELECT CODIGO_ST_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA WHERE CODIGO_ST_DE = '000' AND SEQUENCIAL_CATEGORIA_ENTRADA = 1"), {});
                le(QStringLiteral("SELECT CODIGO_SITUACAO_IPI_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI "
                                  "WHERE CODIGO_SITUACAO_IPI_DE = '053' AND SEQUENCIAL_CATEGORIA_ENTRADA = 1"), {});
                le(QStringLiteral("SELECT CODIGO_ST_PIS_COFINS_PARA FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS "
                                  "WHERE CODIGO_ST_PIS_COFINS_DE = '01' AND SEQUENCIAL_CATEGORIA_ENTRADA = 1"), {});
            }
        }));
        // Five lookups with one row apiece: 990 items must give 4950 rows, the small run's 100
        // items 500. A key that finds nothing or a mapping stored twice shifts the total.
        if (lidas != 5 * itens) {
            std::printf("floor: %d rows read for %d items\n", lidas, itens);
            ok = false;
        }
    }
    // Each side's median is taken over its own runs, so the two figures may come from different
    // passes of the loop.
    const bench::Pair par{bench::median(job), bench::median(floor)};
    bench::report(QStringLiteral("import category exit, %1 NF-e items").arg(itens), par,
                  QStringLiteral("the file bound and the mapping rows read by key"), 3.0);
    // The exit status follows the row checks of job and floor. The ratio handed to the report does
    // not change ok.
    return ok ? 0 : 1;
}
