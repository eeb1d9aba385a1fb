#pragma once
// The import form's save, shared by its stage files: statements with their binds, the texts the
// save's messages give its numbers, and the document's numbers as the header stores them.
#include "db/DataSet.h"
#include "incoming/CamposNota.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>


namespace importacao_xml_grava {

// A grid or query value as the saves read it: text trimmed, a number, a null kept as null.
inline QString texto(TDataSet *d, const char *nome) { return nota_entrada::campo(d, nome)->AsString().trimmed(); }
inline double numero(TDataSet *d, const char *nome) { return nota_entrada::campo(d, nome)->AsFloat(); }
inline QVariant nuloSeVazio(TDataSet *d, const char *nome)
{
    TField *f = nota_entrada::campo(d, nome);
    return f->IsNull() ? QVariant() : f->Value();
}
// A date as the header stores it: the day, without its time.
inline QDateTime dia(const QDateTime &d) { return QDateTime(d.date(), QTime(0, 0)); }

// One statement on the module's connection, every value bound by name, run straight on the
// connection: a note of a thousand items runs the same few statements a thousand times, and a
// dataset around each would cost more than the statement. The rows it reads; the first column of
// the first row, Null without a row.
int Executa(const QString &sql, const QVariantMap &binds = {});  // the rows it changed
std::vector<std::vector<QVariant>> Linhas(const QString &sql, const QVariantMap &binds = {});
QVariant Valor(const QString &sql, const QVariantMap &binds = {});
// One statement run once per list of binds, in their order, prepared once (on PostgreSQL many
// lists a round trip): the rows each list changed.
std::vector<int> ExecutaLote(const QString &sql, const std::vector<QVariantMap> &binds);
// The same for lists already made, the names of each (upper case) in the same places as the
// first list's.
std::vector<int> ExecutaLote(const QString &sql, const std::vector<db::ParamList> &listas);
// The rows of a statement over many keys: its "%1" is a list of binds (":K0, :K1, ..."), run a
// slice of keys at a time, the last slice filled up with its last key so that a few texts serve
// every note; the rows of the slices in turn. `binds` are the statement's other values.
std::vector<std::vector<QVariant>> LinhasDasChaves(const QString &sql, const QVariantList &chaves, const QVariantMap &binds = {});
// A bind's name of a letter and a number ("K12"), the same string at every call.
QString NomeNumerado(QChar letra, qsizetype k);
// The values of several sequences taken in one step (a count of each), in order, each one NEXTVAL
// would give.
std::vector<std::vector<double>> ProximosSequenciais(const std::vector<std::pair<QString, int>> &passos);
// The columns of a new row of `tabela`; only the names written here reach the statement.
void InsereLinha(const QString &tabela, const QVariantMap &colunas);
// One row's columns set in the same order at every row, each row all of them (a name may be set
// twice: the last value holds): the first row's calls give the order, and each later row's values
// are made in their places as they are set, with no row before to copy or fill again. A row that
// sets its columns in another order, or another number of them, is refused (std::logic_error).
class ColunasEmOrdem {
public:
    template <typename V>
    void insert(const QString &nome, V &&valor)
    {
        // After the first row a caller's literal is the same text at every row: its address names
        // the call at once, here, without a call out.
        const size_t k = !m_primeira && m_chamada < m_chamadas.size() && m_chamadas[m_chamada].constData() == nome.constData()
                             ? m_lugarDaChamada[m_chamada++]
                             : chamada(nome);
        if (k == m_linha.size())
            m_linha.emplace_back(std::forward<V>(valor));
        else
            m_linha[k] = QVariant(std::forward<V>(valor));
    }
    // The value set in this row (an invalid one where not yet set).
    QVariant value(const QString &nome) const;
    const QStringList &nomes() const { return m_nomes; }
    // The row made, taken out; the next row starts empty.
    std::vector<QVariant> fecha();

private:
    size_t chamada(const QString &nome);  // the place of this row's next call
    QStringList m_nomes;                  // upper case, each a string of its own
    QHash<QString, size_t> m_lugares;     // the first row's names and their places
    std::vector<QString> m_chamadas;      // the first row's calls, names as given
    std::vector<size_t> m_lugarDaChamada;
    std::vector<QVariant> m_linha;
    size_t m_chamada = 0;
    bool m_primeira = true;
};
// New rows of a table gathered and written as batches, in the order added, a run of rows with
// the same columns one batch (its names given once, each row its values alone).
class LinhasNovas {
public:
    explicit LinhasNovas(const QString &tabela) : m_tabela(tabela) {}
    // A row made in its columns' order, its values taken as they are.
    void adiciona(ColunasEmOrdem &colunas);
    // One column's value of every row added, in their order (rows without the column keep none).
    void poe(const QString &coluna, const std::vector<QVariant> &valores);
    void grava();

private:
    void adiciona(const QStringList &nomes, std::vector<QVariant> &&valores);
    struct Lote {
        QStringList nomes;  // upper case, as the statement binds them
        std::vector<std::vector<QVariant>> linhas;
    };
    QString m_tabela;
    std::vector<Lote> m_lotes;
};
// A number as the save's messages write it (at most 15 significant digits).
QString TextoNumero(double v);
// A number of the document (a point as decimal separator); an empty text is 0.
double NumeroDocumento(const QString &texto);
// To the cent, ties to even.
double Centavos(double v);

// The rules both import forms' saves apply the same way, each one function.

// A key the company has entered already is refused before anything is written: the box's text
// with the document and its entry date; empty when the key is new (or there is none).
QString TextoChaveRepetida(double codigoEmpresa, const QString &chaveAcesso);
// An item grid left empty (no item the category could map) would make a note without items:
// the refusal's text, empty when the grid has rows.
QString TextoGradeSemItens(TDataSet *itens);

// The supplier and the client code of an entity (the smallest of each); Null when it is none.
QVariant FornecedorDaEntidade(double idEntidade);
QVariant ClienteDaEntidade(double idEntidade);

// The header's kind of document from the document's model ("55"/"NFe", "57"/"CTe", else "NF").
QString EspecieDaNota(const QString &especie);
// The fiscal model of the document and, for the energy and gas models ("06", "28", "29"), the
// company's connection type and voltage group; Null where there is none.
struct ModeloDocumento {
    QVariant id, ligacao, tensao;
};
ModeloDocumento ModeloDoDocumento(const QString &especie, double codigoEmpresa);
bool ModeloDeEnergia(const QString &codigo);  // "06", "28" or "29"
// What the save reads once before it writes, in one read: the note of the company with the key
// already (the refusal's text as TextoChaveRepetida gives it, empty when the key is new or there
// is none), the document's model as ModeloDoDocumento gives it, for the payables the user's
// local collection company and the company's default species (Null where there is none), the
// entity's supplier code as FornecedorDaEntidade gives it (its client code as ClienteDaEntidade
// for a return) and whether the entity is active (EntidadeAtiva not 0).
struct LidosAntesDeGravar {
    QString chaveRepetida;
    ModeloDocumento modelo;
    QVariant localCobranca, especie;
    QVariant codigoDaEntidade;
    bool entidadeAtiva = false;
};
LidosAntesDeGravar LeAntesDeGravar(double codigoEmpresa, const QString &chaveAcesso, const QString &especie, const QString &usuario, double idEntidade,
                                   bool devolucao);
// The header columns an import starts at 0.
void ZerosCabecalho(QVariantMap &colunas);
// The item columns an import starts at 0; the release of the item's tax values (0 under the
// automatic entry taxes, 1 otherwise) and the rules that gave them (only under those taxes).
// Into a map or a row's columns.
template <typename Colunas>
void ZerosItem(Colunas &c)
{
    for (const QString &zero :
         {QStringLiteral("PERCENTUAL_DESCONTO"), QStringLiteral("PERCENTUAL_ACRESCIMO"), QStringLiteral("VALOR_DESCONTO"), QStringLiteral("VALOR_ACRESCIMO"),
          QStringLiteral("PERCENTUAL_DESCONTO_ITEM"), QStringLiteral("DESCONTO_NOTA"), QStringLiteral("ACRESCIMO_NOTA"),
          QStringLiteral("CREDITO_PRESUMIDO_PIS_COFINS"), QStringLiteral("BASE_CALCULO_ISS"), QStringLiteral("ALIQUOTA_ISS"), QStringLiteral("VALOR_ISS"),
          QStringLiteral("TRIBUTACAO_ALTERADA_MANUAL"), QStringLiteral("NUMERO_PARCELA_CIAP_BEM"), QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"),
          QStringLiteral("DESTACA_IPI_BASE_CALCULO_ICMS"), QStringLiteral("DESPESAS_ADUANEIRAS"), QStringLiteral("BASE_CALCULO_IMPORTACAO"),
          QStringLiteral("VALOR_IMPOSTO_IMPORTACAO"), QStringLiteral("IOF")})
        c.insert(zero, 0);
}
template <typename Colunas>
void LiberacaoItem(Colunas &c, bool automatico, const QVariant &regraIcms, const QVariant &regraIpi, const QVariant &regraPisCofins)
{
    for (const QString &l : {QStringLiteral("LIBERADO_VALOR_ICMS_NFE"), QStringLiteral("LIBERADO_VALOR_IPI_NFE"), QStringLiteral("LIBERADO_VALOR_PIS_NFE"),
                             QStringLiteral("LIBERADO_VALOR_COFINS_NFE"), QStringLiteral("LIBERADO_VALOR_ISS")})
        c.insert(l, automatico ? 0 : 1);
    c.insert(QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS"), automatico ? regraIcms : QVariant());
    c.insert(QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI"), automatico ? regraIpi : QVariant());
    c.insert(QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS"), automatico ? regraPisCofins : QVariant());
}
// The city of an IBGE municipality code; Null when empty or not found.
QVariant CidadeIbge(const QString &codigo);

// The import grid's rows as the save reads them, in the grid's order: one walk over the grid
// reads every column the checks, the grouping, the materials' read and the learning use, each
// field once a row, and those stages read these values instead of walking the grid again. Texts
// as the grid holds them (each stage trims or cuts them as it does a field's text), numbers as
// the field reads them (a Null 0), and where a stage tells a Null apart, the value or its flag.
struct LinhaDaGrade {
    QString agruparMaterial, produtoPara, produtoDe, produtoDescricao, descricaoProdutoPara, unidadeMedida, unidadeMaterial, unidadeEstoque;
    QString cfopDe, cfopPara, icmsDe, icmsPara, ipiDe, ipiPara, cofinsDe, cofinsPara;
    double produtoParaNumero = 0, sequencialNotaSaida = 0, quantidadeConvertida = 0, produtoValor = 0, produtoQtde = 0, codigoAlmoxarifado = 0;
    double valorFrete = 0, reducaoIcms = 0, produtoValorLiquido = 0, aplicacaoDiretaNumero = 0, quantidadeCaixaNumero = 0;
    bool sequencialNotaSaidaNula = true, aplicacaoDiretaNula = true, quantidadeCaixaNula = true;
    int aplicacaoDireta = 0;  // as an integer field reads it
    double somas[16] = {};      // the columns an item adds up, in the grouping's order
    double aliquotas[5] = {};   // the rates an item takes from one row
    QVariant regraIcms, regraIpi, regraPisCofins, formatoIcmsStRetido, fatorConversao;  // Null kept
    QString produtoParaRecusa;  // the refusal of a material's code that is no number, else empty
};
// A row's ICMS ST value (one of its sums).
double ValorIcmsSt(const LinhaDaGrade &linha);
struct GradeDaNota {
    std::vector<LinhaDaGrade> linhas;
    // The text fields' sizes, which the grouping cuts their texts to (0: no size).
    int tamanhoProdutoPara = 0, tamanhoProdutoDescricao = 0, tamanhoUnidadeMaterial = 0, tamanhoUnidadeEstoque = 0, tamanhoCfopPara = 0,
        tamanhoIcmsPara = 0, tamanhoIpiPara = 0, tamanhoCofinsPara = 0;
};
// The grid walked from its first row to its last, its controls off.
GradeDaNota LeGrade(TDataSet *grade);

// The note's materials read at once, by the grid's own materials ("ProdutoPara") and warehouses
// ("CodigoAlmoxarifado", and 0: an item whose rows gave none): for each material on file its
// unit, IPI-in-ICMS-base flag and first row for the supplier (none: sequencial Null), and which
// of those warehouses keep each material (on file or not).
class CadastroDosMateriais {
public:
    CadastroDosMateriais(double fornecedor, const GradeDaNota &grade);
    CadastroDosMateriais(double fornecedor, TDataSet *grade) : CadastroDosMateriais(fornecedor, LeGrade(grade)) {}
    struct Material {
        QVariant unidade, destaca, sequencial;
        QString codigo;
    };
    const QHash<double, Material> &materiais() const { return m_materiais; }
    // Whether the warehouse keeps the material: a warehouse of the grid's, or 0.
    bool permitido(double almoxarifado, double material) const;
    QVariant destacaIpiNaBaseIcms(double material) const;  // Null for a material not on file

private:
    QHash<double, Material> m_materiais;
    QSet<std::pair<double, double>> m_estoques;  // warehouse, material
};
// Its statement (:F the supplier, %1 the materials' binds, %2 the warehouses').
extern const char *const kCadastroDosMateriais;

// The supplier's code of an own material, stored as received (trimmed): the loading's lookup
// compares the code so, and codes that differ only in letters stay apart. A code without any
// digit is not learned. A material's first row for the supplier holds its code (updated when it
// differs); a material without one gets a new row. Every row of a note in its order, as if one
// after the other (a later row of the same material finds what an earlier one taught), from the
// materials as the note's read found them.
struct CodigoDoMaterial {
    double material = 0;
    QString codigo, descricao;
};
void AprendeCodigosFornecedor(double fornecedor, const std::vector<CodigoDoMaterial> &linhas, const CadastroDosMateriais &cadastro);
// The import grid's rows (own material "ProdutoPara", the supplier's code "ProdutoDe" and
// description "DescricaoProdutoPara"), in the grid's order.
void AprendeCodigosFornecedor(double fornecedor, const GradeDaNota &grade, const CadastroDosMateriais &cadastro);
// A material's factor for a unit: the row updated; without one, a new row when `insereSeFaltar`,
// else the refusal that the unit must be registered first.
void AprendeConversao(double material, const QString &unidade, const QVariant &fator, bool insereSeFaltar);
// The factors of many rows, updated in their order as one batch: the rows each one changed (none:
// the material has no row for the unit).
struct ConversaoDoMaterial {
    double material = 0;
    QString unidade;
    QVariant fator;
};
std::vector<int> AtualizaConversoes(const std::vector<ConversaoDoMaterial> &conversoes);
// The refusal of a unit a material has no factor for.
QString TextoUnidadeSemConversao(const QString &unidade);
// Its statement (:M material, :U unit, :F factor).
extern const char *const kAtualizaConversao;
// The category's four DE-PARA mappings of one row, under the keys the lookup reads them by; a
// mapping the table has for the key is updated, never duplicated.
class AprendizadoDePara {
public:
    explicit AprendizadoDePara(double categoria) : m_categoria(categoria) {}
    void aprende(const QString &cfopDe, const QString &cfopPara, const QString &icmsDe, const QString &icmsPara, const QString &ipiDe,
                 const QString &ipiPara, const QString &cofinsDe, const QString &cofinsPara);

private:
    double m_categoria;
    QHash<QString, QString> m_aprendidos;  // what this save taught, by table and key
    QStringList m_ultima;                   // the last row's codes: the same again teaches nothing new
};

// A tax situation's row by its code: the tax type, the ICMS substitution flag and the PIS/COFINS
// zero-rate flag; `existe` false without a row. Each code read once per save.
struct Situacao {
    bool existe = false;
    int tipo = 0, substituicao = 0, aliquotaZero = 0;
};
class SituacoesTributarias {
public:
    // The IPI and ICMS codes zero-padded to three characters, the PIS/COFINS code as it is.
    Situacao ipi(const QString &codigo);
    Situacao icms(const QString &codigo);
    Situacao pisCofins(const QString &codigo);
    // The smallest credit kind and credit base the CFOP allows; Null each when it has none.
    std::pair<QVariant, QVariant> creditoDoCfop(double cfop);
    // Whether the unit of measure is on file (its code in capitals).
    bool unidade(const QString &codigo);
    // What the five above read for these codes, in one read when any of them is not read yet
    // (an item's codes and unit: the first item of a note reads them all at once); no unit
    // given, none read.
    void antecipa(const QString &ipi, const QString &icms, const QString &pisCofins, double cfop, const QString &unidade = QString());

private:
    // `tipo` names the statement in the kept answers (a letter, not its whole text).
    Situacao le(QChar tipo, const QString &sql, const QString &codigo);
    QHash<QString, Situacao> m_lidas;
    QHash<double, std::pair<QVariant, QVariant>> m_creditos;
};

// One item of the note: the grid's rows of one material and remittance note grouped (the grid
// sorted by material, ticked flag and remittance), with what its item row is made of. Texts as the
// grid's fields give them, cut to the field's size and trimmed; a field left Null reads 0 or an
// empty text; the values a row may leave Null stay QVariants.
struct ItemAgrupado {
    QString produtoPara, produtoDescricao, cfopPara, icmsPara, ipiPara, cofinsPara, unidadeMaterial, unidadeEstoque;
    double codigoAlmoxarifado = 0, sequencialNotaSaida = 0;
    double produtoValor = 0, produtoQtde = 0, quantidadeConvertida = 0, produtoUnitario = 0, valorFrete = 0, reducaoIcms = 0;
    double aliquotaIpi = 0, aliquotaPis = 0, aliquotaCofins = 0, aliquotaIcms = 0, aliquotaIcmsSt = 0;
    double baseIcmsSt = 0, valorIcmsSt = 0, baseIpi = 0, valorIpi = 0, basePis = 0, baseCofins = 0, valorPis = 0, valorCofins = 0, baseIcms = 0,
           valorIcms = 0, descontoItem = 0, despesasAcessorias = 0, aliquotaIcmsStRetido = 0, baseIcmsStRetido = 0, aliquotaRedIcmsStRetido = 0,
           valorIcmsStRetido = 0;
    int aplicacaoDireta = 0;
    QVariant regraIcms, regraIpi, regraPisCofins, quantidadeCaixa, formatoIcmsStRetido;
};
struct RegrasDoAgrupamento {
    bool conferirQuantidade = false;  // a group's first row not ticked must have its converted quantity
    bool cte = false;                 // the rates the group's first row's (else its last row's)
    bool impostoAutomatico = false;   // the rules that gave the taxes kept
    bool apontaRemessa = false;       // the remittance note kept
};
// The items of the sorted grid in its order; `ultimoAlmoxarifado` the last warehouse a row gave.
std::vector<ItemAgrupado> AgrupaItens(const GradeDaNota &grade, const RegrasDoAgrupamento &regras, double &ultimoAlmoxarifado);
std::vector<ItemAgrupado> AgrupaItens(TDataSet *grade, const RegrasDoAgrupamento &regras, double &ultimoAlmoxarifado);

// A warehouse that does not keep the material: the refusal raised unattended, else shown; false.
bool RecusaAlmoxarifado(double almoxarifado, double material);

// The payables of the grid that are new titles (an advance keeps its own).
int TitulosNovos(TDataSet *titulos);
// One cost-object row per distribution row (all rows, its filter cleared); a row of warehouse 0
// takes `ultimoAlmoxarifado`, one without cost object a null one.
void GravaObjetosCusto(TDataSet *distribuicao, double sequencial, double ultimoAlmoxarifado);
// The memo's purchase orders (year "/" number, one a line) delivered by the note; their items'
// quantities are settled here unless the order's closing settles them (entries on or after the
// configured date).
void GravaOrdensCompraEntregues(const QString &memo, double sequencial, const QDate &entrada);
// A payable's cost rows and, when approved, its approval with the replication mode, switched off
// again on every way out.
void GeraCustoEAprovaTitulo(double sequencial, double titulo, bool aprovado);
// The received document's text whole on the invoice.
void GravaArquivoXml(double sequencial, const QString &xml);

}  // namespace importacao_xml_grava
