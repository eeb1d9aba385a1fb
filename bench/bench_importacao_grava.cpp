// The import form's save ("&Importar") of an NF-e 4.00 of 990 items (the most the layout allows:
// the fixture note with its items replaced by copies of its first one, each under its own product
// code and material, with its own quantity, price, freight and taxes; --small 100), on both servers, against its raw floor: in one transaction
// through the raw driver (SQLite C API opened as the session opens its file, libpq), what a save
// written by hand reads and writes: the grid's and the titles' grid's rows walked once into plain
// structs (every field the save reads), in one read the entity's supplier and flag, a note of the
// same key, the document's model, the payables' species and local company and the category's
// rules, every item's material by the supplier's code with its unit conversion, flag and
// warehouse in one read, the tax situations, CFOP credits and unit once for the note's codes, the
// keys stepped in the sequences, the conversions and the CFOP and tax situations' DE-PARA learnt
// again (the codes are the items' already, so the save changes none), the same header, item and
// title rows inserted with every column the save wrote (what the floor read in place: the items'
// material, warehouse, quantities, goods value, ICMS, CFOP, situation and units, the header's
// model and received text (encoded as the form holds it), the payables' supplier, value, due
// dates, species and local company; the rest the
// values of the save's rows, read back untimed), the note's loads read for their transfer
// orders, committed as the save commits. Each run checks that the save wrote every item and
// title and stored the received text whole, that what the floor read is what the save stored,
// and that the floor's rows add up to the save's (else the program exits 1).
#include "Bench.h"
#include "BenchModulo.h"
#include "BenchNotaXml.h"
#include "BenchPg.h"
#include "BenchRaw.h"
#include "PgServer.h"
#include "ChaveAcessoCasos.h"
#include "db/DatabaseError.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>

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

// A table's rows as the save wrote them: every column it filled, each row's values.
struct Linhas {
    QStringList colunas;
    std::vector<std::vector<bench::Valor>> valores;
};

bench::Valor valorDe(const QVariant &v)
{
    if (v.isNull())
        return bench::Valor();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return bench::Valor::dia(sys::dateTimeToDays(v.toDateTime()));
    case QMetaType::QDate:
        return bench::Valor::dia(sys::dateTimeToDays(QDateTime(v.toDate(), QTime(0, 0))));
    case QMetaType::QString:
        return bench::Valor(v.toString().toUtf8());
    case QMetaType::QByteArray:
        return bench::Valor(v.toByteArray());
    default:
        return bench::Valor(v.toDouble());
    }
}

Linhas lidas(bench::Modulo &m, const char *sql)
{
    const db::ExecResult r = m.exec(QString::fromLatin1(sql));
    Linhas l;
    std::vector<size_t> usadas;
    for (size_t c = 0; c < r.result.columns.size(); ++c) {
        bool cheia = false;
        for (const auto &row : r.result.rows)
            cheia = cheia || !row[c].isNull();
        if (cheia) {
            usadas.push_back(c);
            l.colunas << r.result.columns[c].name.toUpper();
        }
    }
    for (const auto &row : r.result.rows) {
        std::vector<bench::Valor> v;
        for (const size_t c : usadas)
            v.push_back(valorDe(row[c]));
        l.valores.push_back(std::move(v));
    }
    return l;
}

// `texto` with every element `tag` holding `valor`.
void poeValor(QString &texto, const char *tag, const QString &valor)
{
    const QString abre = QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>'), fecha = QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
    for (qsizetype at = texto.indexOf(abre); at >= 0; at = texto.indexOf(abre, at)) {
        const qsizetype inicio = at + abre.size(), fim = texto.indexOf(fecha, inicio);
        texto.replace(inicio, fim - inicio, valor);
        at = inicio + valor.size();
    }
}

// The note's items as a plant's items differ: each its own weight, price, freight and the taxes
// on its value (the codes stay: a note of one kind of goods has one CFOP and the same situations).
// Copies of one item would leave nearly every column of a row as the row before's.
QString comItensDiferentes(const QString &nota)
{
    QString out;
    qsizetype at = 0;
    int i = 0;
    const auto dinheiro = [](double v) { return QString::number(std::round(v * 100) / 100, 'f', 2); };
    for (qsizetype inicio = nota.indexOf(QLatin1String("<det ")); inicio >= 0; inicio = nota.indexOf(QLatin1String("<det "), at)) {
        const qsizetype fim = nota.indexOf(QLatin1String("</det>"), inicio) + 6;
        out += QStringView(nota).mid(at, inicio - at);
        QString det = nota.mid(inicio, fim - inicio);
        ++i;
        const double quantidade = 400 + (i * 137) % 900 + (i % 4) * 0.25, unitario = 24.5 + (i * 7) % 23 * 0.35;
        const double valor = std::round(quantidade * unitario * 100) / 100;
        for (const char *tag : {"qCom", "qTrib"})
            poeValor(det, tag, QString::number(quantidade, 'f', 4));
        for (const char *tag : {"vUnCom", "vUnTrib"})
            poeValor(det, tag, QString::number(unitario, 'f', 10));
        for (const char *tag : {"vProd", "vBC"})
            poeValor(det, tag, dinheiro(valor));
        poeValor(det, "vFrete", dinheiro(i % 3 ? valor * 0.004 : 0));
        poeValor(det, "vICMS", dinheiro(valor * 0.18));
        poeValor(det, "vPIS", dinheiro(valor * 0.0165));
        poeValor(det, "vCOFINS", dinheiro(valor * 0.076));
        out += det;
        at = fim;
    }
    return out + nota.mid(at);
}

// The INSERT of a table's rows with these columns.
QByteArray insercao(const char *tabela, const Linhas &l)
{
    QByteArray sql = QByteArray("INSERT INTO ") + tabela + " (" + l.colunas.join(QStringLiteral(", ")).toLatin1() + ") VALUES (";
    for (qsizetype i = 0; i < l.colunas.size(); ++i)
        sql += i ? ", ?" : "?";
    return sql + ")";
}

// What a save leaves, to compare the job's with the floor's.
const char *const kResumo =
    "SELECT (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA), (SELECT SUM(VALOR_TOTAL) FROM NOVRA_MAT.NOTA_ENTRADA), "
    "  (SELECT SUM(LENGTH(ARQUIVO_XML)) FROM NOVRA_MAT.NOTA_ENTRADA), (SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA), "
    "  (SELECT SUM(VALOR_TOTAL) FROM NOVRA_MAT.ITEM_ENTRADA), (SELECT SUM(VALOR_ICMS_NFE) FROM NOVRA_MAT.ITEM_ENTRADA), "
    "  (SELECT SUM(VALOR_PIS_NFE + VALOR_COFINS_NFE) FROM NOVRA_MAT.ITEM_ENTRADA), (SELECT SUM(CODIGO_MATERIAL) FROM NOVRA_MAT.ITEM_ENTRADA), "
    "  (SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR), (SELECT SUM(VALOR) FROM NOVRA_FIN.TITULO_PAGAR)";
const char *const kNomesResumo[] = {"notas", "total", "texto", "itens", "total dos itens", "ICMS", "PIS e COFINS", "materiais", "títulos",
                                    "total dos títulos"};

std::vector<double> numeros(const std::vector<bench::LinhaLida> &l)
{
    std::vector<double> v;
    for (size_t i = 0; !l.empty() && i < l[0].colunas.size(); ++i)
        v.push_back(l[0].nulo(i) ? 0 : l[0].numero(i));
    return v;
}

// A row of the import grid as a hand-written save reads it: every field the save's checks,
// grouping and rows take, in plain members, straight from the grid's rows (no cursor moved, no
// field looked up by name a row).
struct LinhaDaGrade {
    enum Texto { Agrupar, ProdutoPara, ProdutoDe, Descricao, DescricaoPara, Unidade, UnidadeMaterial, UnidadeEstoque, CfopDe, CfopPara, IcmsDe,
                 IcmsPara, IpiDe, IpiPara, CofinsDe, CofinsPara, kTextos };
    enum Numero { Remessa, Convertida, Valor, Quantidade, Almoxarifado, Frete, Reducao, Liquido, Aplicacao, Caixa, RegraIcms, RegraIpi,
                  RegraPisCofins, Formato, Fator, BaseIcmsSt, ValorIcmsSt, BaseIpi, ValorIpi, BasePis, BaseCofins, ValorPis, ValorCofins,
                  BaseIcms, ValorIcms, Desconto, Despesas, AliquotaStRetido, BaseStRetido, ReducaoStRetido, ValorStRetido, AliquotaIpi,
                  AliquotaPis, AliquotaCofins, AliquotaIcms, AliquotaIcmsSt, kNumeros };
    QString textos[kTextos];
    double numeros[kNumeros];
    bool nulos[kNumeros];
};
const char *const kCamposTexto[LinhaDaGrade::kTextos] = {"AgruparMaterial", "ProdutoPara", "ProdutoDe", "ProdutoDescricao", "DescricaoProdutoPara",
                                                         "UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque", "CfopDe", "CfopPara", "IcmsDe",
                                                         "IcmsPara", "IpiDe", "IpiPara", "CofinsDe", "CofinsPara"};
const char *const kCamposNumero[LinhaDaGrade::kNumeros] = {
    "SequencialNotaSaida", "QuantidadeConvertida", "ProdutoValor", "ProdutoQtde", "CodigoAlmoxarifado", "ValorFrete", "ReducaoIcms",
    "ProdutoValorLiquido", "AplicacaoDireta", "QtdeCxPc", "id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI",
    "id_parametro_imp_ent_PISCOFINS", "FORMATO_ICMS_ST_RETIDO", "FatorConversao", "BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI",
    "ValorIPI", "BaseCalculoPIS", "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BaseCalculoIcms", "ValorIcms", "DescontoItem",
    "DespesasAcessorias", "ALIQUOTA_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
    "AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"};

// The grid's fields' places (-1: a field the grid has not), found once a save.
struct CamposDaGrade {
    int textos[LinhaDaGrade::kTextos], numeros[LinhaDaGrade::kNumeros];
    explicit CamposDaGrade(TDataSet *g)
    {
        const auto lugar = [g](const char *nome) {
            const TField *f = g->FindField(QString::fromLatin1(nome));
            return f ? f->Index() : -1;
        };
        for (int k = 0; k < LinhaDaGrade::kTextos; ++k)
            textos[k] = lugar(kCamposTexto[k]);
        for (int k = 0; k < LinhaDaGrade::kNumeros; ++k)
            numeros[k] = lugar(kCamposNumero[k]);
    }
};

void leGrade(TDataSet *g, const CamposDaGrade &c, std::vector<LinhaDaGrade> &linhas)
{
    linhas.resize(size_t(g->rowCount()));
    for (int r = 0; r < g->rowCount(); ++r) {
        LinhaDaGrade &l = linhas[size_t(r)];
        for (int k = 0; k < LinhaDaGrade::kTextos; ++k)
            l.textos[k] = c.textos[k] < 0 ? QString() : g->rowValue(r, c.textos[k]).toString();
        for (int k = 0; k < LinhaDaGrade::kNumeros; ++k) {
            const QVariant v = c.numeros[k] < 0 ? QVariant() : g->rowValue(r, c.numeros[k]);
            l.nulos[k] = v.isNull();
            l.numeros[k] = l.nulos[k] ? 0 : v.toDouble();
        }
    }
}

// The item columns a hand-written save takes straight from its grid row and material (the rest
// it computes as the save does: those it writes from the save's own row).
struct DaGrade {
    const char *coluna;
    bench::Valor (*valor)(const LinhaDaGrade &, double material);
};
const DaGrade kColunasDaGrade[] = {
    {"CODIGO_MATERIAL", [](const LinhaDaGrade &, double material) { return bench::Valor(material); }},
    {"CODIGO_ALMOXARIFADO", [](const LinhaDaGrade &l, double) { return bench::Valor(l.numeros[LinhaDaGrade::Almoxarifado]); }},
    {"QUANTIDADE", [](const LinhaDaGrade &l, double) { return bench::Valor(std::max(l.numeros[LinhaDaGrade::Convertida], 0.0)); }},
    {"QUANTIDADE_CONVERSAO", [](const LinhaDaGrade &l, double) { return bench::Valor(l.numeros[LinhaDaGrade::Quantidade]); }},
    {"VALOR_MERCADORIA",
     [](const LinhaDaGrade &l, double) { return bench::Valor(l.numeros[LinhaDaGrade::Valor] - l.numeros[LinhaDaGrade::Desconto]); }},
    {"VALOR_ICMS_NFE", [](const LinhaDaGrade &l, double) { return bench::Valor(l.numeros[LinhaDaGrade::ValorIcms]); }},
    {"CODIGO_NATUREZA_OPERACAO", [](const LinhaDaGrade &l, double) { return bench::Valor(l.textos[LinhaDaGrade::CfopPara].toDouble()); }},
    {"CODIGO_SITUACAO_TRIBUTARIA", [](const LinhaDaGrade &l, double) { return bench::Valor(l.textos[LinhaDaGrade::IcmsPara].toUtf8()); }},
    {"CODIGO_UNIDADE_MEDIDA", [](const LinhaDaGrade &l, double) { return bench::Valor(l.textos[LinhaDaGrade::UnidadeMaterial].toUtf8()); }},
    {"UNIDADE_ENTRADA", [](const LinhaDaGrade &l, double) { return bench::Valor(l.textos[LinhaDaGrade::UnidadeEstoque].toUtf8()); }},
};

// A payable of the titles' grid, as the save takes it (by due date).
struct TituloDaGrade {
    double fornecedor, valor;
    bench::Valor vencimento;
};

void leTitulos(TDataSet *t, std::vector<TituloDaGrade> &titulos)
{
    const int fornecedor = t->FindField(QStringLiteral("Fornecedor"))->Index(), valor = t->FindField(QStringLiteral("Valor"))->Index(),
              vencimento = t->FindField(QStringLiteral("DataVencimento"))->Index();
    titulos.clear();
    for (int r = 0; r < t->rowCount(); ++r)
        titulos.push_back({t->rowValue(r, fornecedor).toDouble(), t->rowValue(r, valor).toDouble(),
                           bench::Valor::dia(sys::dateTimeToDays(t->rowValue(r, vencimento).toDateTime()))});
    std::stable_sort(titulos.begin(), titulos.end(), [](const TituloDaGrade &a, const TituloDaGrade &b) { return a.vencimento.n < b.vencimento.n; });
}

bool mesmoValor(const bench::Valor &a, const bench::Valor &b)
{
    if (a.tipo == bench::Valor::Texto || b.tipo == bench::Valor::Texto)
        return a.tipo == b.tipo && a.t == b.t;
    return a.tipo == b.tipo && std::fabs(a.n - b.n) < 0.005;
}

// The raw connection to the module's database: the file, or the cluster's database as its
// administrator.
std::unique_ptr<bench::Raw> conexaoCrua(bench::Modulo &m, PGconn **pg)
{
    if (!TestDatabase::onPostgres()) {
        auto raw = std::make_unique<bench::RawSqlite>(m.database.path());
        raw->exec(("ATTACH '" + m.database.path().toUtf8() + ".seq' AS seq").constData());
        return raw;
    }
    const server::AdminLogin admin = PgTestDatabase::clusterAdmin();
    *pg = bench::rawPgLogin(pg::parseServerName(m.database.path()), admin.user, admin.password);
    return std::make_unique<bench::RawPg>(*pg);
}

}  // namespace

bool mede(const char *servidor, const bench::Options &o, int itens)
{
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

    const QString xml = comItensDiferentes(noteWithItems(itens, true));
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
    const QByteArray usuario = UsuarioBanco().trimmed().toUtf8();  // the session's, as the save binds it
    PGconn *pg = nullptr;
    std::unique_ptr<bench::Raw> raw = conexaoCrua(m, &pg);
    std::vector<double> job, floor;
    bool ok = true;
    // Two untimed runs of each first: both then run on prepared statements, as a clerk's later
    // imports do. The PostgreSQL session prepares a statement at its second run, the floor at its
    // first: after one untimed run the save's first timed run still parsed every statement it runs
    // (about 1.2 ms of its 17). A save of a few milliseconds commits once: at --small fifteen
    // pairs, where three read one stalled sync as the ratio.
    const int runs = bench::steadyPairs(o);
    for (int r = -2; r < runs; ++r) {
        prepara();
        const int titulos = f->RxMTitulos->RecordCount();
        try {
            const double t = bench::seconds([&] { f->B_GravaClick(f->B_Grava); });
            if (r >= 0)
                job.push_back(t);
        } catch (const Exception &e) {
            std::printf("save: %s\n", e.Message().toLocal8Bit().constData());
            return false;
        }
        if (m.exec(QStringLiteral("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA")).result.rows.at(0).at(0).toString() != xml) {
            std::printf("save %s: the stored XML is not the received text\n", servidor);
            ok = false;
        }
        if (conta("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA") != itens || conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR") != titulos) {
            std::printf("save %s: %d items, %d titles written\n", servidor, conta("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA"),
                        conta("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR"));
            ok = false;
        }
        // Untimed: the save's rows with every column it filled, what the floor writes again, and
        // its summary; then they go, so the floor's keys and rows are its own.
        const Linhas nota = lidas(m, "SELECT * FROM NOVRA_MAT.NOTA_ENTRADA");
        const Linhas linhas = lidas(m, "SELECT * FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY SEQUENCIAL_ITEM_ENTRADA");
        const Linhas tits = lidas(m, "SELECT * FROM NOVRA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR");
        std::vector<double> resumo;
        const db::ExecResult doSave = m.exec(QString::fromLatin1(kResumo) + QStringLiteral(" FROM DUAL"));
        for (const QVariant &v : doSave.result.rows.at(0))
            resumo.push_back(v.toDouble());
        // Untimed: which of the save's rows each grid row became (a row a material: the
        // program's note groups none), and where the columns the floor takes from its own reads
        // sit in the save's rows.
        TDataSet *grade = f->RxMemoryData;
        std::vector<const std::vector<bench::Valor> *> linhaDaGrade;
        {
            const int cMaterial = int(linhas.colunas.indexOf(QStringLiteral("CODIGO_MATERIAL")));
            const int fPara = grade->FindField(QStringLiteral("ProdutoPara"))->Index();
            QHash<qint64, const std::vector<bench::Valor> *> doMaterial;
            for (const auto &v : linhas.valores)
                doMaterial.insert(qint64(v[size_t(cMaterial)].n), &v);
            for (int g = 0; g < grade->rowCount(); ++g)
                linhaDaGrade.push_back(doMaterial.value(qint64(grade->rowValue(g, fPara).toDouble())));
            if (linhaDaGrade.size() != linhas.valores.size() || std::count(linhaDaGrade.begin(), linhaDaGrade.end(), nullptr)) {
                std::printf("save %s: the grid's rows are not the save's items one to one\n", servidor);
                return false;
            }
        }
        std::vector<int> cDaGrade;
        for (const DaGrade &d : kColunasDaGrade)
            cDaGrade.push_back(int(linhas.colunas.indexOf(QLatin1String(d.coluna))));
        const int cModelo = int(nota.colunas.indexOf(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))),
                  cXml = int(nota.colunas.indexOf(QStringLiteral("ARQUIVO_XML")));
        const int cTituloValor = int(tits.colunas.indexOf(QStringLiteral("VALOR"))),
                  cTituloVencimento = int(tits.colunas.indexOf(QStringLiteral("DATA_VENCIMENTO"))),
                  cTituloVencimentoOriginal = int(tits.colunas.indexOf(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")));
        const int cTituloLocal = int(tits.colunas.indexOf(QStringLiteral("CODIGO_EMPRESA_LOCAL"))),
                  cTituloEspecie = int(tits.colunas.indexOf(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))),
                  cTituloFornecedor = int(tits.colunas.indexOf(QStringLiteral("CODIGO_FORNECEDOR")));
        m.database.host().StartTransaction();
        for (const char *sql : {"DELETE FROM NOVRA_MAT.ITEM_ENTRADA", "DELETE FROM NOVRA_FIN.TITULO_PAGAR", "DELETE FROM NOVRA_MAT.NOTA_ENTRADA"})
            m.exec(QString::fromLatin1(sql));
        m.database.host().Commit();
        const int cNota = int(nota.colunas.indexOf(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))), cSenha = int(nota.colunas.indexOf(QStringLiteral("SENHA")));
        const int cItem = int(linhas.colunas.indexOf(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))),
                  cItemNota = int(linhas.colunas.indexOf(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
        const int cTitulo = int(tits.colunas.indexOf(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))),
                  cTituloNota = int(tits.colunas.indexOf(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
        const QByteArray insNota = insercao("NOVRA_MAT.NOTA_ENTRADA", nota), insItem = insercao("NOVRA_MAT.ITEM_ENTRADA", linhas),
                         insTitulo = insercao("NOVRA_FIN.TITULO_PAGAR", tits);
        bench::Raw &db = *raw;
        std::vector<double> doPiso;
        // What the floor read, checked untimed against the save's rows after it.
        std::vector<LinhaDaGrade> lidas;
        std::vector<TituloDaGrade> titulosLidos;
        std::vector<double> materiaisLidos;
        bench::Valor modeloLido, localLido, especieLida;
        double fornecedorLido = 0;
        const double tempoPiso = bench::seconds([&] {
            // The note as the form holds it: its header's fields, and the grid's rows read once.
            const CamposDaGrade campos(grade);
            leGrade(grade, campos, lidas);
            leTitulos(f->RxMTitulos, titulosLidos);
            const double empresa = f->CodigoEmpresa, categoria = f->edt_CategoriaEntrada->text().toDouble();
            const QByteArray chave = QString(f->ChaveAcessoNFe).remove(QStringLiteral("NFe")).toUtf8();
            db.begin();
            // In one read: the entity's supplier and flag, a note of the same key, the document's
            // model, the species and local company of the payables, the category's rules and
            // whether the entry taxes are automatic.
            const std::vector<bench::LinhaLida> antes = db.le(
                db.prepara("SELECT F.CODIGO_FORNECEDOR, E.ATIVA, "
                           "(SELECT MIN(N.SEQUENCIAL_NOTA_ENTRADA) FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_EMPRESA = ? AND N.CHAVE_ACESSO_NFE = ?), "
                           "(SELECT MIN(ID_MODELO_DOCUMENTO_EFD) FROM NOVRA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = ?), "
                           "(SELECT MIN(SEQUENCIAL_ESPECIE_DEFAULT) FROM NOVRA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = ?), "
                           "(SELECT MIN(CODIGO_EMPRESA_LOCAL) FROM NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA WHERE TRIM(USUARIO) = ? AND CODIGO_EMPRESA = ?), "
                           "C.DEVOLUCAO, C.NOTA_COMPLEMENTO, C.OBRIGATORIO_ORDEM_COMPRA, (SELECT MAX(INICIO_IMPOSTO_ENTRADA_AUTO) FROM NOVRA.CONFIG_NOVRA) "
                           "FROM NOVRA_VEN.ENTIDADE E JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE "
                           "JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = ? WHERE E.ID_ENTIDADE = ? ORDER BY F.CODIGO_FORNECEDOR"),
                {empresa, chave, f->Especie.toUtf8(), empresa, usuario, empresa, categoria, f->IdEntidade});
            if (antes.empty() || antes[0].numero(1) == 0 || !antes[0].nulo(2)) {
                ++db.falhas;  // no supplier, an inactive one or a key entered before: the save refuses
                db.rollback();
                return;
            }
            const double codigoFornecedor = antes[0].numero(0);
            fornecedorLido = codigoFornecedor;
            modeloLido = antes[0].nulo(3) ? bench::Valor() : bench::Valor(antes[0].numero(3));
            especieLida = antes[0].nulo(4) ? bench::Valor() : bench::Valor(antes[0].numero(4));
            localLido = antes[0].nulo(5) ? bench::Valor(empresa) : bench::Valor(antes[0].numero(5));
            // Every item's own material by the supplier's code, with its unit, factor, flag and
            // the warehouse's permission, in one read.
            QByteArray materiais = "SELECT MF.CODIGO_MATERIAL_FORNECEDOR, MF.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA, M.DESTACA_IPI_BASE_CALCULO_ICMS, "
                                   "C.FATOR, E.CODIGO_MATERIAL "
                                   "FROM NOVRA_MAT.MATERIAL_FORNECEDOR MF JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL "
                                   "LEFT JOIN NOVRA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_MEDIDA_CONVERSAO = 'KG' "
                                   "LEFT JOIN NOVRA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = 1 AND E.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                                   "WHERE MF.CODIGO_FORNECEDOR = ? AND MF.CODIGO_MATERIAL_FORNECEDOR IN (?";
            std::vector<bench::Valor> chavesMateriais{codigoFornecedor};
            for (size_t i = 0; i < lidas.size(); ++i) {
                materiais += i ? ", ?" : "";
                chavesMateriais.push_back(lidas[i].textos[LinhaDaGrade::ProdutoDe].toUtf8());
            }
            QHash<QString, bench::LinhaLida> doCodigo;
            for (bench::LinhaLida &l : db.le(db.prepara((materiais + ")").constData()), chavesMateriais))
                doCodigo.insert(QString::fromUtf8(l.texto(0)), std::move(l));
            // The tax situations, the CFOP's credits and the unit, once for each set of codes (the
            // rows of a note of one kind of goods share one), and what the rows teach: each
            // CFOP and situation learnt again for the category (the same codes: the save changes
            // none), each the first row of its code.
            const int situacoes = db.prepara(
                "SELECT (SELECT CODIGO_TIPO_TRIBUTACAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = ?), "
                "(SELECT CODIGO_TIPO_TRIBUTACAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = ?), "
                "(SELECT CODIGO_TIPO_TRIBUTACAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = ?), "
                "(SELECT MIN(CODIGO_CREDITO) FROM NOVRA_FIS.TIPO_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = ?), "
                "(SELECT MIN(CODIGO_BASE_CREDITO) FROM NOVRA_FIS.BASE_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = ?), "
                "(SELECT COUNT(*) FROM NOVRA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = ?)");
            // Each code under its key as the DE-PARA keeps it.
            using Chave = QString (*)(const QString &);
            const std::tuple<int, int, Chave> aprende[] = {
                {db.prepara("UPDATE NOVRA_MAT.DEPARA_NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO_PARA = ? WHERE ID_DEPARA_NATUREZA_OPERACAO = "
                            "(SELECT MIN(ID_DEPARA_NATUREZA_OPERACAO) FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO WHERE SEQUENCIAL_CATEGORIA_ENTRADA = ? "
                            "AND CODIGO_NATUREZA_OPERACAO_DE = ?)"),
                 LinhaDaGrade::CfopDe, importacao_xml::ChaveDeParaCfop},
                {db.prepara("UPDATE NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA SET CODIGO_ST_PARA = ? WHERE ID_DEPARA_ST = (SELECT MIN(ID_DEPARA_ST) "
                            "FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = ? AND CODIGO_ST_DE = ?)"),
                 LinhaDaGrade::IcmsDe, importacao_xml::ChaveDeParaIcms},
                {db.prepara("UPDATE NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI SET CODIGO_SITUACAO_IPI_PARA = ? WHERE ID_DEPARA_ST_IPI = "
                            "(SELECT MIN(ID_DEPARA_ST_IPI) FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE SEQUENCIAL_CATEGORIA_ENTRADA = ? "
                            "AND CODIGO_SITUACAO_IPI_DE = ?)"),
                 LinhaDaGrade::IpiDe, importacao_xml::ChaveDeParaIpi},
                {db.prepara("UPDATE NOVRA_MAT.DEPARA_ST_PIS_COFINS SET CODIGO_ST_PIS_COFINS_PARA = ? WHERE ID_DEPARA_ST_PIS_COFINS = "
                            "(SELECT MIN(ID_DEPARA_ST_PIS_COFINS) FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS WHERE SEQUENCIAL_CATEGORIA_ENTRADA = ? "
                            "AND CODIGO_ST_PIS_COFINS_DE = ?)"),
                 LinhaDaGrade::CofinsDe, importacao_xml::ChaveDeParaPisCofins},
            };
            const LinhaDaGrade *anterior = nullptr;
            const auto mesmosCodigos = [](const LinhaDaGrade &a, const LinhaDaGrade &b) {
                for (const int k : {int(LinhaDaGrade::CfopDe), int(LinhaDaGrade::CfopPara), int(LinhaDaGrade::IcmsDe), int(LinhaDaGrade::IcmsPara),
                                    int(LinhaDaGrade::IpiDe), int(LinhaDaGrade::IpiPara), int(LinhaDaGrade::CofinsDe), int(LinhaDaGrade::CofinsPara),
                                    int(LinhaDaGrade::UnidadeMaterial)})
                    if (a.textos[k] != b.textos[k])
                        return false;
                return true;
            };
            for (const LinhaDaGrade &l : lidas) {
                if (anterior && mesmosCodigos(l, *anterior))
                    continue;
                anterior = &l;
                const double cfop = l.textos[LinhaDaGrade::CfopPara].toDouble();
                const std::vector<bench::LinhaLida> s = db.le(situacoes, {l.textos[LinhaDaGrade::IcmsPara].toUtf8(), l.textos[LinhaDaGrade::IpiPara].toUtf8(),
                                                                          l.textos[LinhaDaGrade::CofinsPara].toUtf8(), cfop, cfop,
                                                                          l.textos[LinhaDaGrade::UnidadeMaterial].toUtf8()});
                if (s.empty() || s[0].numero(5) == 0)
                    ++db.falhas;
                for (const auto &[st, de, chave] : aprende)
                    db.escreve(st, {l.textos[de + 1].toUtf8(), categoria, chave(l.textos[de]).toUtf8()});
            }
            const int aprendeFator = db.prepara("UPDATE NOVRA_MAT.CONVERSAO_UNIDADE SET FATOR = ? WHERE CODIGO_MATERIAL = ? AND UNIDADE_MEDIDA_CONVERSAO = 'KG'");
            const double chaveNota = bench::proximasChaves(db, "NOVRA_MAT.SQ_NOTA_ENTRADA", 1).at(0);
            const double senha = bench::proximasChaves(db, "NOVRA_MAT.SQ_SENHA_NOTA", 1).at(0);
            std::vector<bench::Valor> v = nota.valores.at(0);
            v[size_t(cNota)] = chaveNota;
            if (cSenha >= 0)
                v[size_t(cSenha)] = senha;
            if (cModelo >= 0)
                v[size_t(cModelo)] = modeloLido;
            v[size_t(cXml)] = bench::Valor(f->XMLDocument1->SourceXML().toUtf8());  // the received text, as the form holds it
            db.escreve(db.prepara(insNota.constData()), v);
            const std::vector<double> chavesItens = bench::proximasChaves(db, "NOVRA_MAT.SQ_ITEM_ENTRADA", int(lidas.size()));
            const int insere = db.prepara(insItem.constData());
            materiaisLidos.clear();
            for (size_t i = 0; i < lidas.size(); ++i) {
                // The supplier's code is the item's already: nothing to learn of it.
                const LinhaDaGrade &l = lidas[i];
                const auto mat = doCodigo.constFind(l.textos[LinhaDaGrade::ProdutoDe]);
                if (mat == doCodigo.cend() || mat->nulo(5)) {
                    std::fprintf(stderr, "save: the floor found no material in the warehouse for %s\n", qPrintable(l.textos[LinhaDaGrade::ProdutoDe]));
                    ++db.falhas;
                    continue;
                }
                const double material = mat->numero(1);
                materiaisLidos.push_back(material);
                db.escreve(aprendeFator, {mat->numero(4), material});
                v = *linhaDaGrade[i];
                v[size_t(cItem)] = chavesItens[i];
                v[size_t(cItemNota)] = chaveNota;
                for (size_t k = 0; k < cDaGrade.size(); ++k)
                    if (cDaGrade[k] >= 0)
                        v[size_t(cDaGrade[k])] = kColunasDaGrade[k].valor(l, material);
                db.escreve(insere, v);
            }
            const std::vector<double> chavesTitulos = bench::proximasChaves(db, "NOVRA_FIN.SQ_TITULO_PAGAR", int(titulosLidos.size()));
            for (size_t t = 0; t < titulosLidos.size() && t < tits.valores.size(); ++t) {
                v = tits.valores[t];
                v[size_t(cTitulo)] = chavesTitulos[t];
                v[size_t(cTituloNota)] = chaveNota;
                v[size_t(cTituloFornecedor)] = titulosLidos[t].fornecedor;
                v[size_t(cTituloValor)] = titulosLidos[t].valor;
                v[size_t(cTituloVencimento)] = v[size_t(cTituloVencimentoOriginal)] = titulosLidos[t].vencimento;
                if (cTituloLocal >= 0)
                    v[size_t(cTituloLocal)] = localLido;
                if (cTituloEspecie >= 0)
                    v[size_t(cTituloEspecie)] = especieLida;
                db.escreve(db.prepara(insTitulo.constData()), v);
            }
            // The boxes entered for the transfer orders of the loads the note is an outgoing
            // invoice of (by its key), each load's recomputed.
            for (const bench::LinhaLida &carga :
                 db.le(db.prepara("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO FROM NOVRA_NFE.NOTA_FISCAL NF "
                                  "JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA "
                                  "WHERE NF.CHAVE_ACESSO = ? AND NF.TIPO_DOCUMENTO = 1 AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"),
                       {chave}))
                db.escreve(db.prepara("UPDATE NOVRA_PCP.ORDEM_TRANSFERENCIA SET QUANTIDADE_CAIXA_ENTRADA = (SELECT COALESCE(SUM(IE.QUANTIDADE_CAIXA), 0) "
                                      "FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA "
                                      "AND NF.TIPO_DOCUMENTO = 1 JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.CHAVE_ACESSO_NFE = NF.CHAVE_ACESSO "
                                      "JOIN NOVRA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA "
                                      "WHERE NS.SEQUENCIAL_ROMANEIO = ? AND COALESCE(NE.SITUACAO, 'A') <> 'C') WHERE TRANSF_ROMANEIO = ?"),
                           {carga.numero(0), carga.numero(0)});
            db.espera();
            db.commit();  // as the save commits its unit of work
        });
        if (r >= 0)
            floor.push_back(tempoPiso);
        // Untimed: what the floor read and wrote in place of the save's values is the save's.
        {
            int diferentes = 0;
            const auto confere = [&](const char *oque, const bench::Valor &doPiso, const bench::Valor &daSave) {
                if (!mesmoValor(doPiso, daSave) && diferentes++ < 3)
                    std::fprintf(stderr, "save %s: the floor's %s is not the save's\n", servidor, oque);
            };
            for (size_t i = 0; i < lidas.size() && i < materiaisLidos.size(); ++i)
                for (size_t k = 0; k < cDaGrade.size(); ++k)
                    if (cDaGrade[k] >= 0)
                        confere(kColunasDaGrade[k].coluna, kColunasDaGrade[k].valor(lidas[i], materiaisLidos[i]), (*linhaDaGrade[i])[size_t(cDaGrade[k])]);
            if (materiaisLidos.size() != linhas.valores.size())
                confere("number of items", bench::Valor(double(materiaisLidos.size())), bench::Valor(double(linhas.valores.size())));
            if (cModelo >= 0)
                confere("document model", modeloLido, nota.valores.at(0)[size_t(cModelo)]);
            confere("received text", bench::Valor(f->XMLDocument1->SourceXML().toUtf8()), nota.valores.at(0)[size_t(cXml)]);
            if (titulosLidos.size() != tits.valores.size())
                confere("number of payables", bench::Valor(double(titulosLidos.size())), bench::Valor(double(tits.valores.size())));
            for (size_t k = 0; k < titulosLidos.size() && k < tits.valores.size(); ++k) {
                const auto &t = tits.valores[k];
                confere("payables' supplier", bench::Valor(titulosLidos[k].fornecedor), t[size_t(cTituloFornecedor)]);
                confere("payables' supplier", bench::Valor(fornecedorLido), t[size_t(cTituloFornecedor)]);
                confere("payable's value", bench::Valor(titulosLidos[k].valor), t[size_t(cTituloValor)]);
                confere("payable's due date", titulosLidos[k].vencimento, t[size_t(cTituloVencimento)]);
                confere("payable's first due date", titulosLidos[k].vencimento, t[size_t(cTituloVencimentoOriginal)]);
                if (cTituloLocal >= 0)
                    confere("payables' local company", localLido, t[size_t(cTituloLocal)]);
                if (cTituloEspecie >= 0)
                    confere("payables' species", especieLida, t[size_t(cTituloEspecie)]);
            }
            if (diferentes)
                ok = false;
        }
        f.reset();
        doPiso = numeros(db.le(db.prepara(kResumo), {}));
        m.database.host().StartTransaction();
        for (const char *sql : {"DELETE FROM NOVRA_MAT.ITEM_ENTRADA", "DELETE FROM NOVRA_FIN.TITULO_PAGAR", "DELETE FROM NOVRA_MAT.NOTA_ENTRADA"})
            m.exec(QString::fromLatin1(sql));
        m.database.host().Commit();
        if (db.falhas) {
            std::fprintf(stderr, "save %s: %d statements of the floor refused\n", servidor, db.falhas);
            ok = false;
        }
        for (size_t i = 0; i < resumo.size(); ++i)
            if (i >= doPiso.size() || std::fabs(resumo[i] - doPiso[i]) > 0.005) {
                std::fprintf(stderr, "save %s: %s %.2f in the save, %.2f in the floor\n", servidor, kNomesResumo[i], resumo[i],
                             i < doPiso.size() ? doPiso[i] : 0.0);
                ok = false;
            }
    }
    raw.reset();
    if (pg)
        PQfinish(pg);
    const bench::Pair par{bench::median(job), bench::median(floor)};
    bench::report(QStringLiteral("import save %1, %2 NF-e items").arg(QLatin1String(servidor)).arg(itens), par,
                  QStringLiteral("raw reads and writes of the same rows, one transaction"), 1.5);
    return ok;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int itens = o.small ? 100 : 990;
    setDialogsService(std::make_shared<SemPerguntas>());
    qunsetenv("NOVRA_TEST_BACKEND");
    bool ok = mede("embedded", o, itens);
    if (PgTestDatabase::available()) {
        qputenv("NOVRA_TEST_BACKEND", "pg");
        ok = mede("PostgreSQL", o, itens) && ok;
    } else {
        std::printf("%-34s skipped: no PostgreSQL cluster (scripts/pg-cluster)\n", "import save on PostgreSQL");
    }
    return ok ? 0 : 1;
}
