/*
 * Holds the steps shared by the import of NF-e and CT-e documents into entry notes. XML text goes
 * through Texto, ValorDoXml and the LeImposto functions, and PoeCampo and its relatives write it
 * to the current item row; the AplicaRegra functions then look up the tax rules and fill the row's
 * target codes and rates. Other functions create the datasets' columns, queries and grids, split
 * instalments, and show the divergence report and the DANFE. Reads through Leitura share one memo,
 * which lives as long as some TLeiturasDaBusca object does.
 */
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/CamposNota.h"

#include "db/DatabaseError.h"
#include "framework/U_Preview.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/U_Nota_Entrada_Manager.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "net/Download.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA_Fiscal.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QDir>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <vector>
#include <cmath>

namespace importacao_xml {

using nota_entrada::campo;

// Works by position on an ISO date, so "2024-03-15T10:20:00" gives "15/03/2024": the time after
// the tenth character is ignored. The result is the layout that DataDeTexto reads back.
QString DataDoXml(const QString &t) { return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4); }

// Text that does not match the layout, or names an impossible day such as 31/02, gives an invalid
// QDate rather than an exception, so the result needs an isValid test before use.
QDate DataDeTexto(const QString &ddmmyyyy) { return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy")); }

QString TextoNumeroInvalido(const QString &t) { return QStringLiteral("O valor \"%1\" não é um número válido.").arg(t.trimmed()); }

// Returns the trimmed digits, or an empty view when the text is anything but a short run of ASCII
// digits; "12.5" and "-3" both give empty. The view points into t, so t must outlive it.
QStringView AlgarismosSimples(const QString &t)
{
    const QStringView digitos = QStringView(t).trimmed();
    // Fifteen digits is the limit because each such number lies below 2^53 and is therefore exact
    // in a double, also while ValorDoXml builds it up digit by digit.
    if (digitos.isEmpty() || digitos.size() > 15)
        return {};
    // The comparison is with '0' to '9' rather than QChar::isDigit, which also accepts digits of
    // other scripts; the subtraction of u'0' in ValorDoXml would give wrong values for those.
    for (const QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return digitos;
}

// Reads an XML number with a point as decimal separator, whatever the user's locale. Empty text is
// an error here and throws, so callers with an optional element test for empty first, as
// PoeNumeroXml does.
double ValorDoXml(const QString &t)
{
    // A plain whole number (a code of the grid) is read digit by digit: the locale's reader
    // costs thousands of instructions a call.
    if (const QStringView digitos = AlgarismosSimples(t); !digitos.isEmpty()) {
        double inteiro = 0;
        // Horner's scheme: "407" goes 4, then 40, then 407. Leading zeros fall away, so "007" is
        // 7.
        for (const QChar c : digitos)
            inteiro = inteiro * 10 + (c.unicode() - u'0');
        return inteiro;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t.trimmed(), &ok);
    if (!ok)
        throw Exception(TextoNumeroInvalido(t));
    return v;
}

// Rounds to two decimals, halves away from zero. The 1e-7 nudge makes up for binary fractions:
// 1.005 * 100 is stored just below 100.5 and would round to 100, but with the nudge it gives 101
// and so 1.01. The nudge takes the sign of v so that negative amounts round as mirror images.
double Centavos(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-7 : -1e-7)) / 100.0; }

// Repairs text whose UTF-8 bytes were read as Windows-1252. Each character is turned back into its
// byte, and the bytes are decoded as UTF-8: "Ã§" becomes C3 A7 and then "ç". Text that does not
// survive this path comes back unchanged, so text that was right already normally stays as it is.
QString TextoAnsiUtf8(const QString &t)
{
    // Windows-1252 differs from Latin-1 only in 0x80-0x9F.
    static const char16_t kAlto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                       0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray bytes;
    bytes.reserve(t.size());
    // Records whether a character above 0x7F was met. Pure ASCII reads the same in both encodings,
    // so the decoding can be skipped for it.
    bool alto = false;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes.append(char(u));
            continue;
        }
        alto = true;
        // From 0xA0 to 0xFF the code page and Unicode share the same numbers, so the character's
        // value is the byte.
        if (u >= 0xA0 && u <= 0xFF) {
            bytes.append(char(u));
            continue;
        }
        // The code page's five unassigned bytes read as the control characters of their value.
        if (u >= 0x80 && u <= 0x9F && kAlto[u - 0x80] == 0) {
            bytes.append(char(u));
            continue;
        }
        const char16_t *fim = kAlto + 32;
        // The position in the table gives the byte: the euro sign is entry 0 and becomes 0x80. The
        // zero entries cannot match here, since u is at least 0x80 by this point.
        const char16_t *achado = std::find(kAlto, fim, u);
        if (achado == fim)
            return t;  // not in the code page: the text as it came
        bytes.append(char(0x80 + (achado - kAlto)));
    }
    if (!alto)
        return t;
    // Stateless makes an unfinished sequence at the end count as an error instead of being kept
    // for a next call. A lone "ç" becomes byte E7, the start of a longer sequence; it has to raise
    // the error so that the original text is returned.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString lido = utf8.decode(bytes);
    return utf8.hasError() ? t : lido;
}

namespace {
// The state behind Leitura: the number of open scopes and the rows read so far, by statement and
// parameters. There is one instance for the whole process and it takes no lock.
struct MemoLeituras {
    int escopos = 0;
    std::map<QString, Linhas> linhas;
};
MemoLeituras &memoLeituras()
{
    // A local static is built on first use, so a scope object created during static initialisation
    // elsewhere still finds it ready.
    static MemoLeituras m;
    return m;
}
}  // namespace

// Opening a scope just counts. Scopes may nest, and an inner one uses the rows that the outer one
// has already read.
TLeiturasDaBusca::TLeiturasDaBusca() { ++memoLeituras().escopos; }

TLeiturasDaBusca::~TLeiturasDaBusca()
{
    // The rows are dropped when the last scope closes, not at each inner one, so that a nested
    // search does not empty the memo of the search around it. The next search starts with fresh
    // reads.
    if (--memoLeituras().escopos == 0)
        memoLeituras().linhas.clear();
}

bool TLeiturasDaBusca::Ativa() { return memoLeituras().escopos > 0; }

// Runs a query and returns all its rows as values in column order. While a TLeiturasDaBusca scope
// is open, a repeated statement with the same parameters is answered from the memo, so changes
// made to those tables within the scope do not show in a repeated read. Outside a scope each call
// goes to the database.
Linhas Leitura(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params)
{
    // Stays empty when no scope is open, which is also what keeps the result out of the memo at
    // the end.
    QString chave;
    if (TLeiturasDaBusca::Ativa()) {
        // The key joins the statement with each parameter's name, type and value, set apart by the
        // control character 0x1F. The type is included so that the number 1 and the text "1" are
        // kept as different reads.
        chave = sql;
        for (const auto &[nome, valor] : params)
            chave += QChar(0x1F) + nome + QLatin1Char('=') + QString::fromLatin1(valor.typeName()) + QLatin1Char(':') + valor.toString();
        if (const auto it = memoLeituras().linhas.find(chave); it != memoLeituras().linhas.end())
            return it->second;
    }
    auto q = NovaConsulta(sql);
    for (const auto &[nome, valor] : params)
        q->ParamByName(nome)->SetValue(valor);
    q->Open();
    Linhas linhas;
    // Rows are copied out as plain values, so the result stays usable after the query object is
    // gone.
    for (q->First(); !q->Eof(); q->Next()) {
        std::vector<QVariant> linha;
        for (int i = 0; i < q->FieldCount(); ++i)
            linha.push_back(q->Fields(i)->Value());
        linhas.push_back(std::move(linha));
    }
    // The rows are stored after the read is complete; a query that throws leaves nothing behind,
    // and the next call tries again. An empty result is stored too, so a lookup without a match is
    // not repeated either.
    if (!chave.isEmpty())
        memoLeituras().linhas.emplace(chave, linhas);
    return linhas;
}

QString ChaveDeParaCfop(const QString &cfop) { return cfop; }

QString ChaveDeParaIcms(const QString &cst) { return cst; }

QString ChaveDeParaIpi(const QString &cst)
{
    // A document without an IPI situation is looked up under the fixed key 049 instead of an empty
    // one, for which AbreMapeamento would run no query at all.
    if (cst.isEmpty())
        return QStringLiteral("049");
    QString c = cst;
    c.remove(QLatin1Char('.'));
    // Pads to three digits after the dots are removed: "50" and "0.50" both become "050". Longer
    // codes are not cut.
    return c.rightJustified(3, QLatin1Char('0'));
}

QString ChaveDeParaPisCofins(const QString &cofinsDe) { return cofinsDe; }

// Lists the direct children with the given name, in document order. A null parent gives an empty
// list, so calls can be chained on optional elements without a test.
std::vector<IXMLNode> Elementos(const IXMLNode &pai, const QString &nome)
{
    std::vector<IXMLNode> out;
    if (!pai)
        return out;
    IXMLNode n = pai->ChildNodes().FindNode(nome);
    // FindNode yields the first match and the loop walks on from there through all later siblings.
    // The filter is needed because text, comments and elements of other names may stand between
    // the matches.
    for (; n; n = n->NextSibling())
        if (n->NodeType() == QDomNode::ElementNode && n->LocalName() == nome)
            out.push_back(n);
    return out;
}

IXMLNode Filho(const IXMLNode &no, const QString &nome) { return no ? no->ChildNodes().FindNode(nome) : nullptr; }

// An absent parent, an absent child and an empty element all give an empty string; callers cannot
// tell them apart and treat them alike as "not informed".
QString Texto(const IXMLNode &no, const QString &nome)
{
    const IXMLNode filho = no ? no->ChildNodes().FindNode(nome) : nullptr;
    return filho ? filho->Text() : QString();
}

// Adds the columns in the order listed, for the functions below that describe whole datasets.
void AdicionaCampos(TRxMemoryData *ds, std::initializer_list<Campo> campos)
{
    for (const Campo &c : campos) {
        // A size of 0 stands for the default: 20 characters for text and no size for the other
        // types. Text that may be longer needs an explicit size, as the 44 characters of
        // chaveacesso show.
        const int tamanho = c.tamanho ? c.tamanho : (c.tipo == TFieldType::String ? 20 : 0);
        TField *f = ds->AddField(QString::fromLatin1(c.nome), c.tipo, tamanho);
        if (c.formato)
            f->DisplayFormat = QString::fromLatin1(c.formato);
    }
}

// Creates the columns of an items dataset in one of its variants. With auxiliar set,
// AgruparMaterial is absent and DescricaoProdutoPara holds 40 characters instead of 60; with atual
// set, the remittance and retained-ST columns are added. Functions in this namespace look the
// columns up by these names, so a renamed column has to be changed there too.
void CamposItens(TRxMemoryData *ds, bool auxiliar, bool atual)
{
    using T = TFieldType;
    // The supplier's code as long as the NF-e's cProd may be.
    AdicionaCampos(ds, {{"ProdutoDe", T::String, 60, nullptr},
                        {"ProdutoPara", T::String, 0, nullptr},
                        {"ProdutoDescricao", T::String, 40, nullptr},
                        {"ProdutoQtde", T::Float, 0, "#,###,##0.00"},
                        {"ProdutoUnitario", T::Float, 0, "###,###,###,##0.00"},
                        {"ProdutoValor", T::Float, 0, "###,###,###,##0.00"},
                        {"CfopDe", T::String, 0, nullptr}});
    if (!auxiliar)
        AdicionaCampos(ds, {{"AgruparMaterial", T::String, 0, nullptr}});
    AdicionaCampos(ds, {{"CfopPara", T::String, 0, nullptr},
                        {"IcmsDe", T::String, 0, nullptr},
                        {"IcmsPara", T::String, 0, nullptr},
                        {"IpiDe", T::String, 0, nullptr},
                        {"IpiPara", T::String, 0, nullptr},
                        {"CofinsDe", T::String, 0, nullptr},
                        {"CofinsPara", T::String, 0, nullptr},
                        {"AliquotaIPI", T::Float, 0, nullptr},
                        {"AliquotaIcms", T::Float, 0, nullptr},
                        {"ReducaoIcms", T::Float, 0, nullptr},
                        {"AliquotaPis", T::Float, 0, nullptr},
                        {"AliquotaCofins", T::Float, 0, nullptr},
                        {"BaseCalculoIcms", T::Float, 0, nullptr},
                        {"BaseCalculoIcmsST", T::Float, 0, nullptr},
                        {"AliquotaIcmsST", T::Float, 0, nullptr},
                        {"ValorIcmsST", T::Float, 0, nullptr},
                        {"BaseCalculoIPI", T::Float, 0, nullptr},
                        {"ValorIPI", T::Float, 0, nullptr},
                        {"BaseCalculoPIS", T::Float, 0, nullptr},
                        {"BaseCalculoCofins", T::Float, 0, nullptr},
                        {"ValorPIS", T::Float, 0, nullptr},
                        {"ValorCofins", T::Float, 0, nullptr},
                        {"DescontoItem", T::Float, 0, nullptr},
                        {"ValorFrete", T::Float, 0, nullptr},
                        {"DespesasAcessorias", T::Float, 0, nullptr},
                        {"ValorIcms", T::Float, 0, nullptr},
                        {"UnidadeMedida", T::String, 0, nullptr},
                        {"DescricaoProdutoPara", T::String, auxiliar ? 40 : 60, nullptr},
                        {"UnidadeMaterial", T::String, 0, nullptr},
                        {"FatorConversao", T::Float, 0, nullptr},
                        {"QuantidadeConvertida", T::Float, 0, "#,0.000"},
                        {"CodigoAlmoxarifado", T::Float, 0, nullptr},
                        {"AplicacaoDireta", T::Integer, 0, nullptr},
                        {"id_item", T::Integer, 0, nullptr},
                        {"ProdutoValorLiquido", T::Float, 0, "###,###,###,##0.00"},
                        {"QuantidadeCompra", T::Float, 0, "#,0.000"},
                        {"UnidadeEstoque", T::String, 0, nullptr}});
    if (atual)
        AdicionaCampos(ds, {{"NotaRemessa", T::Integer, 0, nullptr},
                            {"SequencialNotaSaida", T::Integer, 0, nullptr},
                            {"QtdeCxPc", T::Integer, 0, nullptr},
                            {"PctReducaoAliq", T::Integer, 0, nullptr}});
    AdicionaCampos(ds, {{"id_parametro_imp_ent_ICMS", T::Float, 0, nullptr},
                        {"id_parametro_imp_ent_IPI", T::Float, 0, nullptr},
                        {"id_parametro_imp_ent_PISCOFINS", T::Float, 0, nullptr}});
    if (atual)
        AdicionaCampos(ds, {{"FORMATO_ICMS_ST_RETIDO", T::Float, 0, nullptr},
                        {"ALIQUOTA_ICMS_ST_RETIDO", T::Float, 0, nullptr},
                        {"BASE_CALCULO_ICMS_ST_RETIDO", T::Float, 0, nullptr},
                        {"ALIQUOTA_RED_ICMS_ST_RETIDO", T::Float, 0, nullptr},
                        {"VALOR_ICMS_ST_RETIDO", T::Float, 0, nullptr}});
}

// The cost distribution of the items. A row carries id_item, ProdutoPara and CodigoAlmoxarifado,
// columns that the items dataset has as well.
void CamposDistribuicao(TRxMemoryData *ds)
{
    using T = TFieldType;
    AdicionaCampos(ds, {{"CodigoContaContabil", T::Float, 0, nullptr},
                        {"ContaContabil", T::String, 100, nullptr},
                        {"CodigoObjetoCusto", T::String, 7, nullptr},
                        {"ObjetoCusto", T::String, 19, nullptr},
                        {"Valor", T::Float, 0, nullptr},
                        {"ProdutoPara", T::String, 0, nullptr},
                        {"CodigoAlmoxarifado", T::Float, 0, nullptr},
                        {"id_item", T::Integer, 0, nullptr}});
}

// The columns that CarregaDocumentosReferenciados fills. The date and the value are kept as text,
// while the note number is a float.
void CamposDocumentosReferenciados(TRxMemoryData *ds)
{
    using T = TFieldType;
    AdicionaCampos(ds, {{"Nota", T::Float, 0, nullptr},
                        {"DataEmissao", T::String, 100, nullptr},
                        {"especie", T::String, 7, nullptr},
                        {"serie", T::String, 19, nullptr},
                        {"chaveacesso", T::String, 44, nullptr},
                        {"Mod", T::String, 0, nullptr},
                        {"Valor", T::String, 0, nullptr}});
}

TDBGrid *NovaGrade(QWidget *pai, const char *nome, TDataSource *fonte)
{
    auto *g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    return g;
}

TGroupBox *NovoGrupo(QWidget *pai, const char *nome, const QString &titulo)
{
    auto *g = new TGroupBox(pai, titulo);
    g->setObjectName(QString::fromLatin1(nome));
    // The layout constructor installs itself on the group. NovoGrupoDocumentosReferenciados relies
    // on this when it calls layout()->addWidget; without it layout() would be null.
    new QVBoxLayout(g);
    return g;
}

// Builds the group with its grid and hands the grid back through cxGrid3 as well, so the caller
// can reach it later. The column names must match those of CamposDocumentosReferenciados.
TGroupBox *NovoGrupoDocumentosReferenciados(QWidget *pai, TDataSource *fonte, TDBGrid *&cxGrid3)
{
    TGroupBox *grpDocReferenciados = NovoGrupo(pai, "grpDocReferenciados", QStringLiteral("Documentos Referenciados"));
    cxGrid3 = NovaGrade(grpDocReferenciados, "cxGrid3", fonte);
    cxGrid3->AddColumn(QStringLiteral("Mod"), QStringLiteral("Modelo"), 50);
    cxGrid3->AddColumn(QStringLiteral("Nota"), QStringLiteral("Nota"), 70);
    cxGrid3->AddColumn(QStringLiteral("DataEmissao"), QStringLiteral("Data Emissão"), 80);
    cxGrid3->AddColumn(QStringLiteral("especie"), QStringLiteral("Espécie"), 50);
    cxGrid3->AddColumn(QStringLiteral("serie"), QStringLiteral("Série"), 40);
    cxGrid3->AddColumn(QStringLiteral("chaveacesso"), QStringLiteral("Chave Acesso"), 280);
    // Runs after all the AddColumn calls, so that each column added above becomes read-only.
    for (TColumn &c : cxGrid3->Columns)
        c.ReadOnly = true;
    grpDocReferenciados->layout()->addWidget(cxGrid3);
    return grpDocReferenciados;
}

void Reabre(TDataSet *ds)
{
    ds->Close();
    ds->Open();
}

TQuery *NovaVerificaTransportadora(QObject *dono)
{
    // The carrier's instalment rules for the issuer and the entry category; a supplier that is no
    // carrier, or a rule set without instalments, gives one row with the rule's columns empty.
    return NovaQuery(
        dono, QStringLiteral("Q_VerificaTransportadora"),
        QStringLiteral("SELECT CASE WHEN NVL(C.FRETE, 0) = 1 AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0\n"
                       "                 AND NVL(CS.UTILIZA_FECHAMENTO_FIN_FRETE, 0) = 1 THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,\n"
                       "       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, T.RAZAO_SOCIAL,\n"
                       "       NVL(T.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,\n"
                       "       MAX(P.NUMERO) OVER () ULTIMA_PARCELA\n"
                       "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                       "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
                       "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE\n"
                       "  LEFT JOIN NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS P ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS\n"
                       "  LEFT JOIN NOVRA.CONFIG_NOVRA CS ON 1 = 1\n"
                       " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada\n"
                       " ORDER BY P.NUMERO"));
}

TQuery *NovaBuscaNfe(QObject *dono)
{
    // Looks up the note already stored for an access key within one company.
    // CarregaDocumentosReferenciados sets both parameters again for each referenced key.
    TQuery *q = NovaQuery(dono, QStringLiteral("Q_BuscaNfe"),
                           QStringLiteral("SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO\n"
                                          "  FROM NOVRA_NFE.NOTA_FISCAL\n"
                                          " WHERE CHAVE_ACESSO = :chave_acesso AND CODIGO_EMPRESA = :codigo_empresa"));
    // Declares the column as a date and time, which is how CarregaDocumentosReferenciados reads it
    // before formatting it.
    q->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    return q;
}

// Tells whether the supplier code exists and, if so, passes out its name. When the answer is
// false, razaoSocial keeps the value it had.
bool FornecedorExiste(double codigo, QVariant &razaoSocial)
{
    auto q = NovaConsulta(QStringLiteral("SELECT RAZAO_SOCIAL FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigo);
    q->Open();
    if (q->IsEmpty())
        return false;
    razaoSocial = campo(q.get(), "RAZAO_SOCIAL")->Value();
    return true;
}

// The strict counterpart of FornecedorExiste: an unknown code is an error for the user here, not a
// result to test.
QVariant RazaoSocialFornecedor(double codigo)
{
    QVariant razao;
    if (!FornecedorExiste(codigo, razao))
        throw Exception(QStringLiteral("Fornecedor não existe!"));
    return razao;
}

// Throws unless the text is a well-formed access key. The length is checked first because it has
// its own message; the other failures share the second one.
void ConfereChaveAcesso(const QString &chave)
{
    if (chave.size() != 44)
        throw Exception(QStringLiteral("Chave de Acesso deve possuir 44 dígitos"));
    QString mensagem;
    const bool digitos = std::all_of(chave.begin(), chave.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // A non-empty answer from ValidaChaveAcesso counts as a rejection. The digit test stands to
    // the left of it, so that function is never called with letters in the key.
    if (!digitos || !ValidaChaveAcesso(chave, 0, QString(), QDateTime(), 0, 0, 0, QString(), mensagem).isEmpty())
        throw Exception(QStringLiteral("Chave de Acesso Inválida!"));
}

// Finds the issuer by supplier code or, when the code is 0, by the digits of its CNPJ. It returns
// false and leaves e untouched when there is no match. A match by CNPJ may be an entity that is
// not a supplier, because the supplier is an outer join.
bool BuscaEntidade(double codigoFornecedor, const QString &cnpjEmitente, Entidade &e)
{
    const bool porFornecedor = codigoFornecedor != 0;
    // The regime codes are 0 for none, 1 for final consumer and 2 for Simples Nacional, in step
    // with the table in DescricaoEnquadramento. Simples Nacional is tested first, so a client that
    // is both gets 2. The ordering puts rows with a supplier ahead, lowest code first, and just
    // the first row is read below.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR,\n"
        "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,\n"
        "       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2 WHEN NVL(C.CONSUMIDOR_FINAL, 0) = 1 THEN 1 ELSE 0 END ENQUADRAMENTO_CLIENTE,\n"
        "       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR\n"
        "  FROM NOVRA_VEN.ENTIDADE E\n"
        "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n")
        + (porFornecedor ? QStringLiteral(" WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n") : QStringLiteral(" WHERE NOVRA.SO_NUMERO(E.CNPJ_CPF) = :CNPJ\n"))
        + QStringLiteral(" ORDER BY CASE WHEN F.CODIGO_FORNECEDOR IS NULL THEN 1 ELSE 0 END, F.CODIGO_FORNECEDOR"));
    if (porFornecedor)
        q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigoFornecedor);
    else
        q->ParamByName(QStringLiteral("CNPJ"))->SetAsString(SomenteNumeros(cnpjEmitente));
    q->Open();
    if (q->IsEmpty())
        return false;
    e.codigoFornecedor = campo(q.get(), "CODIGO_FORNECEDOR")->AsFloat();
    e.idEntidade = campo(q.get(), "ID_ENTIDADE")->AsFloat();
    e.uf = campo(q.get(), "UF")->AsString();
    e.nome = campo(q.get(), "NOME")->AsString();
    e.natureza = campo(q.get(), "NATUREZA_ESTABELECIMENTO")->AsInteger();
    e.enquadramentoCliente = campo(q.get(), "ENQUADRAMENTO_CLIENTE")->AsInteger();
    e.enquadramentoFornecedor = campo(q.get(), "ENQUADRAMENTO_FORNECEDOR")->AsInteger();
    return true;
}

void DescricaoEnquadramento(int enquadramento, QString &descricao)
{
    static const char *const kEnquadramento[] = {"Nulo", "Consumidor", "Simples Nacional"};
    // A code outside 0 to 2 leaves descricao as it was instead of emptying it.
    if (enquadramento >= 0 && enquadramento <= 2)
        descricao = QString::fromUtf8(kEnquadramento[enquadramento]);
}

// Turns the billing group into instalments, one for each dup. A CT-e without any dup falls back on
// its fat element and gives a single instalment with the note's own number and issue date. An
// instalment without a value is kept with a null valor rather than 0, so that the missing amount
// can still be noticed.
std::vector<Parcela> ParcelasDoDocumento(const IXMLNode &cobr, bool cte, const QString &numeroNota, const QString &dataEmissao,
                                         const std::function<QString()> &valorSemOrig)
{
    std::vector<Parcela> parcelas;
    for (const IXMLNode &dup : Elementos(cobr, QStringLiteral("dup"))) {
        Parcela p{Texto(dup, QStringLiteral("nDup")), DataDoXml(Texto(dup, QStringLiteral("dVenc"))), QVariant()};
        const QString v = Texto(dup, QStringLiteral("vDup"));
        if (!v.isEmpty())
            p.valor = ValorDoXml(v);
        parcelas.push_back(p);
    }
    // The fallback is for the CT-e alone: an NF-e without dup returns an empty list.
    if (parcelas.empty() && cte) {
        const std::vector<IXMLNode> fat = Elementos(cobr, QStringLiteral("fat"));
        if (!fat.empty()) {
            Parcela p{numeroNota, dataEmissao, QVariant()};
            QString v = Texto(fat.front(), QStringLiteral("vOrig"));
            // valorSemOrig is called just when vOrig is empty, so a costly or interactive source
            // of the value is not touched otherwise. It may be an empty function, and its text
            // goes through ValorDoXml, so it must use a decimal point.
            if (v.isEmpty() && valorSemOrig)
                v = valorSemOrig();
            if (!v.isEmpty())
                p.valor = ValorDoXml(v);
            parcelas.push_back(p);
        }
    }
    return parcelas;
}

// Takes instalments from the invoice element, not from dup: number and date are those of the note,
// and the amount is vOrig.
std::vector<Parcela> ParcelasDaFatura(const IXMLNode &cobr, const QString &numeroNota, const QString &dataEmissao)
{
    std::vector<Parcela> parcelas;
    const std::vector<IXMLNode> fat = Elementos(cobr, QStringLiteral("fat"));
    if (fat.empty())
        return parcelas;
    // The walk starts at the first fat and takes in each element sibling after it, whatever its
    // name. An element without vOrig gives an instalment with a null value.
    for (IXMLNode n = fat.front(); n; n = n->NextSibling()) {
        if (n->NodeType() != QDomNode::ElementNode)
            continue;
        Parcela p{numeroNota, dataEmissao, QVariant()};
        const QString v = Texto(n, QStringLiteral("vOrig"));
        if (!v.isEmpty())
            p.valor = ValorDoXml(v);
        parcelas.push_back(p);
    }
    return parcelas;
}

const QString TituloSemValorTexto = QStringLiteral("Existe Título a Pagar sem valor informado. Por favor, informe o valor ou exclua o título.");

// Tells whether a payable title has a null value; a value of 0 counts as informed. The dataset's
// cursor moves: it stops on the first such title, or runs to the end when there is none. An
// inactive dataset has no titles to complain about.
bool TemTituloSemValor(TDataSet *titulos)
{
    if (!titulos->Active())
        return false;
    for (titulos->First(); !titulos->Eof(); titulos->Next())
        if (campo(titulos, "Valor")->IsNull())
            return true;
    return false;
}

// Splits the freight amount by the rows of NovaVerificaTransportadora. Each instalment but the
// last is its percentage rounded to cents, and the last takes what is left, so the parts add up to
// base. With base 100 and three rows of 33.33 percent, the values are 33.33, 33.33 and 33.34.
std::vector<ParcelaFrete> ParcelasFrete(TDataSet *q, double base, bool peloCriterio)
{
    std::vector<ParcelaFrete> out;
    double acumulado = 0;
    // Depends on the query's ORDER BY NUMERO: the last instalment needs the sum of all those
    // before it.
    for (q->First(); !q->Eof(); q->Next()) {
        const int numero = campo(q, "NUMERO")->AsInteger();
        const int ultima = campo(q, "ULTIMA_PARCELA")->AsInteger();
        // With peloCriterio false the carrier's criterion is ignored; otherwise just the criterion
        // "S" lets the first instalment be flagged.
        const bool aprova = !peloCriterio || campo(q, "CRITERIO_APROVACAO_PARCELAS")->AsString() == QLatin1String("S");
        double v;
        if (numero != ultima) {
            v = Centavos(campo(q, "PERCENTUAL")->AsFloat() * base / 100.0);
            acumulado += v;
        } else {
            v = Centavos(base - acumulado);
        }
        // Instalments of zero or less are dropped, for example the last one when the earlier
        // percentages already reach 100.
        if (v <= 0)
            continue;
        // The flag is 1 for the first of several instalments alone. A single instalment has numero
        // 1 and ultima 1 and so gets 0.
        out.push_back({v, campo(q, "DIAS_VENCIMENTO")->AsInteger(), aprova && numero == 1 && ultima > 1 ? 1 : 0});
    }
    return out;
}

void CarregaDocumentosReferenciados(TDataSet *d, TQuery *busca, const IXMLNode &infDoc, double codigoEmpresa)
{
    // For documents in which both kinds of reference hang under the same element.
    CarregaDocumentosReferenciados(d, busca, infDoc, infDoc, codigoEmpresa);
}

// Appends one row for each referenced document: first the paper notes (infNF), which bring their
// own data, then the electronic ones (infNFe), which bring just an access key. Rows are added to
// what d already holds; nothing is cleared here.
void CarregaDocumentosReferenciados(TDataSet *d, TQuery *busca, const IXMLNode &paiNF, const IXMLNode &paiNFe, double codigoEmpresa)
{
    for (const IXMLNode &nf : Elementos(paiNF, QStringLiteral("infNF"))) {
        d->Append();
        campo(d, "chaveacesso")->SetAsString(QString());
        campo(d, "DataEmissao")->SetAsString(DataDoXml(Texto(nf, QStringLiteral("dEmi"))));
        campo(d, "serie")->SetAsString(Texto(nf, QStringLiteral("serie")));
        const QString numero = Texto(nf, QStringLiteral("nDoc"));
        // The number is optional: without this test ValorDoXml would throw on the empty text and
        // stop the import of the remaining documents.
        if (!numero.isEmpty())
            campo(d, "Nota")->SetAsFloat(ValorDoXml(numero));
        const QString mod = Texto(nf, QStringLiteral("mod"));
        campo(d, "Mod")->SetAsString(mod);
        campo(d, "Valor")->SetAsString(Texto(nf, QStringLiteral("vNF")));
        // The model may come with or without its leading zero. Other models keep their code in Mod
        // and get no especie.
        if (mod == QLatin1String("01") || mod == QLatin1String("1"))
            campo(d, "especie")->SetAsString(QStringLiteral("NF"));
        else if (mod == QLatin1String("04") || mod == QLatin1String("4"))
            campo(d, "especie")->SetAsString(QStringLiteral("NFP"));
        d->Post();
    }
    for (const IXMLNode &nfe : Elementos(paiNFe, QStringLiteral("infNFe"))) {
        const QString chave = Texto(nfe, QStringLiteral("chave"));
        d->Append();
        campo(d, "chaveacesso")->SetAsString(chave);
        // The query object is reused for each key, so it is closed before the parameters change
        // and opened again after.
        busca->Close();
        busca->ParamByName(QStringLiteral("chave_acesso"))->SetAsString(chave);
        busca->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(codigoEmpresa);
        busca->Open();
        // A key that is not among the stored notes still gives a row, with the key and the species
        // but without date, series and number.
        if (!busca->IsEmpty()) {
            const QDateTime emissao = campo(busca, "DATA_EMISSAO")->AsDateTime();
            if (emissao.isValid())
                campo(d, "DataEmissao")->SetAsString(emissao.date().toString(QStringLiteral("dd/MM/yyyy")));
            campo(d, "serie")->SetValue(campo(busca, "SERIE")->Value());
            campo(d, "Nota")->SetValue(campo(busca, "NUMERO_DOCUMENTO")->Value());
        }
        campo(d, "especie")->SetAsString(QStringLiteral("NFe"));
        campo(d, "Mod")->SetAsString(QStringLiteral("NFe"));
        d->Post();
    }
}

// The day's import divergences: title, logo, company and column titles; one line a divergence;
// the system, the user and the emission in the footer.
RelatorioDivergencia::RelatorioDivergencia(QObject *dono)
{
    // The inner joins mean that a divergence shows up just when its return code and its company
    // are both registered. TRUNC on both sides compares whole days, so the time of the import
    // plays no part.
    Q_Divergencia = NovaQuery(dono, QStringLiteral("Q_Divergencia"),
                              QStringLiteral("SELECT X.DATA_IMPORTACAO, X.USUARIO_IMPORTACAO, X.CHAVE_NFE, X.CODIGO_EMPRESA, X.CODIGO_RETORNO_SEFAZ,\n"
                                             "       S.DESCRICAO_SEFAZ, E.RAZAO_SOCIAL\n"
                                             "  FROM NOVRA_MAT.DIVERGENCIA_XML X\n"
                                             "  JOIN NOVRA_MAT.DIVERGENCIAS_SEFAZ S ON S.CODIGO_RETORNO_SEFAZ = X.CODIGO_RETORNO_SEFAZ\n"
                                             "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
                                             " WHERE X.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                             "   AND TRUNC(X.DATA_IMPORTACAO) = TRUNC(:DATA_IMPORTACAO)\n"
                                             " ORDER BY X.DATA_IMPORTACAO, X.CHAVE_NFE"));
    Q_Divergencia->AddField(QStringLiteral("DATA_IMPORTACAO"), TFieldType::DateTime);

    ppRDivergencia = new TppReport(dono);
    ppRDivergencia->setObjectName(QStringLiteral("ppRDivergencia"));
    ppRDivergencia->DataSet = Q_Divergencia;
    ppRDivergencia->Page.LeftMargin = ppRDivergencia->Page.RightMargin = 6.35;
    ppRDivergencia->Page.TopMargin = ppRDivergencia->Page.BottomMargin = 6.35;
    // The callback captures this, so the RelatorioDivergencia object must still exist, at the same
    // address, whenever the report prints.
    ppRDivergencia->BeforePrint = [this](TCustomReport *) { AntesDeImprimir(); };

    // Helpers for the many labels and fields: positions are relative to the band, and negrito also
    // raises the size from 8 to 10 points.
    auto texto = [](TppBand *banda, const QString &t, double left, double top, double width, bool negrito = false) {
        auto *l = new TppLabel(banda, t);
        l->Left = left;
        l->Top = top;
        l->Width = width;
        l->Font.setPointSize(negrito ? 10 : 8);
        l->Font.setBold(negrito);
        return l;
    };
    auto dado = [](TppBand *banda, const QString &campoNome, double left, double width, const QString &formato = QString()) {
        auto *d = new TppDBText(banda, campoNome);
        d->Left = left;
        d->Top = 1;
        d->Width = width;
        d->Font.setPointSize(8);
        d->DisplayFormat = formato;
        return d;
    };
    TppBand *cabecalho = ppRDivergencia->Band(TBandType::rbPageHeader);
    cabecalho->Height = 32;
    ppImageLogo = new TppImage(cabecalho);
    ppImageLogo->Left = 0;
    ppImageLogo->Top = 0;
    ppImageLogo->Width = 30;
    ppImageLogo->Height = 15;
    ppImageLogo->Stretch = true;
    ppImageLogo->KeepAspect = true;
    texto(cabecalho, QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"), 35, 2, 150, true);
    texto(cabecalho, QStringLiteral("Empresa:"), 35, 10, 15);
    auto *empresa = dado(cabecalho, QStringLiteral("RAZAO_SOCIAL"), 52, 120);
    // dado places its field at top 1, as suits the detail band; in the header it has to move down
    // to stand beside the "Empresa:" label.
    empresa->Top = 10;
    const std::pair<const char *, double> titulos[] = {
        {"Data Importação", 0}, {"Usuário", 25}, {"Cód. Divergencia", 55}, {"Descrição Divergencia", 80}, {"Chave NFe", 130}};
    // The titles use the same left positions as the detail fields below (0, 25, 55, 80, 130), so
    // moving a column means changing both. They are made bold afterwards to stay at 8 points.
    for (const auto &[t, x] : titulos)
        texto(cabecalho, QString::fromUtf8(t), x, 25, 25, false)->Font.setBold(true);
    TppBand *detalhe = ppRDivergencia->Band(TBandType::rbDetail);
    detalhe->Height = 6;
    dado(detalhe, QStringLiteral("DATA_IMPORTACAO"), 0, 24, QStringLiteral("dd/mm/yyyy"));
    dado(detalhe, QStringLiteral("USUARIO_IMPORTACAO"), 25, 29);
    dado(detalhe, QStringLiteral("CODIGO_RETORNO_SEFAZ"), 55, 24);
    dado(detalhe, QStringLiteral("DESCRICAO_SEFAZ"), 80, 49);
    dado(detalhe, QStringLiteral("CHAVE_NFE"), 130, 67);
    TppBand *rodape = ppRDivergencia->Band(TBandType::rbPageFooter);
    rodape->Height = 8;
    texto(rodape, QStringLiteral("Sistemas Corporativos - NOVRA"), 0, 2, 50);
    ppLabelUsuario = texto(rodape, QStringLiteral("Usuário:"), 55, 2, 45);
    texto(rodape, QStringLiteral("Emissão:"), 105, 2, 14);
    auto *emissao = new TppSystemVariable(rodape, TSysDataKind::sdDateTime);
    emissao->Left = 120;
    emissao->Top = 2;
    emissao->Width = 35;
    emissao->Font.setPointSize(8);
    auto *pagina = new TppSystemVariable(rodape, TSysDataKind::sdPageNofM);
    pagina->Text = QStringLiteral("Página: ");
    pagina->Left = 165;
    pagina->Top = 2;
    pagina->Width = 32;
    pagina->Font.setPointSize(8);
}

void RelatorioDivergencia::AntesDeImprimir()
{
    if (ppImageLogo->Visible && !m_logoCarregado) {
        // Set before the attempt, so that a failed load is not tried again at each print.
        m_logoCarregado = true;
        // The logo is an ornament: if it cannot be loaded, the exception is swallowed and the
        // report is printed without it.
        try {
            if (std::unique_ptr<QImage> logo = LogotipoEmpresa())
                ppImageLogo->Picture = *logo;
        } catch (const std::exception &) {
        }
    }
    // Filled at print time rather than in the constructor, so the footer names the user connected
    // when the report is run.
    ppLabelUsuario->Caption = QStringLiteral("Usuário: ") + UsuarioBanco();
}

// Shows today's divergences of one company in the preview window. The query is reopened on each
// call, so records added since the last preview appear.
void RelatorioDivergencia::Imprime(QWidget *dono, double codigoEmpresa)
{
    Q_Divergencia->Close();
    Q_Divergencia->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigoEmpresa);
    Q_Divergencia->ParamByName(QStringLiteral("DATA_IMPORTACAO"))->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    Q_Divergencia->Open();
    ppRDivergencia->DeviceType = QStringLiteral("Screen");
    // The preview form is a shared global pointer. Both ways out delete it and set it to null, so
    // that no other code finds a pointer to a destroyed form; an exception still travels on to the
    // caller.
    F_Preview = new TF_Preview(dono);
    F_Preview->Create();
    try {
        F_Preview->Execute(ppRDivergencia);
    } catch (...) {
        delete F_Preview;
        F_Preview = nullptr;
        throw;
    }
    delete F_Preview;
    F_Preview = nullptr;
}

void VisualizaDanfe(const TConexaoManagerEntrada &conexao, const QString &chave)
{
    // The key names the request and the file: only a valid one goes anywhere.
    ConfereChaveAcesso(chave);
    // Keeps the wait cursor until the function ends, whether by return or by exception.
    const TWaitCursor espera;
    const QString endereco = conexao.EnderecoDanfe(chave);
    const QString arquivo = QDir(DiretorioTemporario()).filePath(chave + QStringLiteral(".pdf"));
    // The download must finish before the next line opens the file; if it throws, nothing is
    // opened.
    net::URLDownloadToFile(conexao.IdHTTP1, endereco, conexao.ServerURL, arquivo, net::TipoDownload::Pdf);
    AbreArquivo(arquivo);
}

void MostraDanfeDocumento(const QString &chaveDocumento)
{
    // Accepts the key bare or with the "NFe" prefix of the document's Id attribute, which is cut
    // off to leave the 44 digits that ConfereChaveAcesso demands.
    const QString chave = chaveDocumento.startsWith(QLatin1String("NFe")) ? chaveDocumento.mid(3) : chaveDocumento;
    try {
        // The connection belongs to the entry-notes form, so the form must exist. The exception is
        // caught below and becomes an ordinary message box.
        if (!F_Nota_Entrada_Novo)
            throw Exception(QStringLiteral("A tela de notas de entrada não está aberta."));
        // EAbort is rethrown without a message, and its handler stands first because handlers are
        // tried in order. Other errors end here in the message box and do not reach the caller.
        VisualizaDanfe(F_Nota_Entrada_Novo->ConexaoManager, chave);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &erro) {
        MessageBox(QStringLiteral("Não foi possível visualizar o DANFE: ") + QString::fromUtf8(erro.what()), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    }
}

// ---------------------------------------------------------------------------------------------
// The DE-PARA lookup.

namespace {

IXMLNode filhoDe(const IXMLNode &no, const char *nome) { return no ? no->ChildNodes().FindNode(QString::fromLatin1(nome)) : nullptr; }

// One group of a tax: its element, the element whose text says it is present (none: present
// when the element is), whether the situation is the origin followed by it, and for each output
// the element it takes ("=x": the literal x; null: left empty).
struct Grupo {
    const char *nome;
    const char *teste;
    bool comOrigem;
    std::vector<const char *> elementos;
};

// The first present group of the table fills the outputs; every output is emptied first.
void leGrupos(const IXMLNode &pai, const std::vector<Grupo> &grupos, const std::vector<QString *> &saidas, QString &cst)
{
    // Emptying everything first means that a variable reused from the previous item cannot carry
    // its tax values over into this one.
    cst.clear();
    for (QString *s : saidas)
        s->clear();
    for (const Grupo &g : grupos) {
        const IXMLNode no = filhoDe(pai, g.nome);
        // Without a test element the group counts as present as soon as its element exists, and
        // the situation is then read from CSOSN. ICMSSN900 is the entry that uses this.
        const char *teste = g.teste ? g.teste : "CSOSN";
        if (g.teste ? Texto(no, QString::fromLatin1(g.teste)).isEmpty() : !no)
            continue;
        // With comOrigem the origin digit goes in front: orig 0 and CST 20 give "020". Without it
        // the situation stands alone.
        cst = (g.comOrigem ? Texto(no, QStringLiteral("orig")) : QString()) + Texto(no, QString::fromLatin1(teste));
        // Both limits are needed: a group with an empty element list, such as ICMS60, sets just
        // cst and leaves the outputs empty.
        for (size_t i = 0; i < saidas.size() && i < g.elementos.size(); ++i) {
            const char *e = g.elementos[i];
            if (!e)
                continue;
            *saidas[i] = e[0] == '=' ? QString::fromLatin1(e + 1) : Texto(no, QString::fromLatin1(e));
        }
        return;
    }
}

// Outputs of the NF-e ICMS: rate, ST rate, base, ST base, value, ST value, reduction, ST reduction.
const std::vector<Grupo> &gruposICMSNFe()
{
    // The positions must follow the order of the outputs given in LeImpostoICMSNFe. For ICMS20 the
    // first element pICMS is the rate, the third vBC the base, the fifth vICMS the value and the
    // seventh pRedBC the reduction; a null keeps its place so that the later ones do not shift.
    static const std::vector<Grupo> g = {
        {"ICMS00", "CST", true, {"pICMS", nullptr, "vBC", nullptr, "vICMS", nullptr, nullptr, nullptr}},
        {"ICMS10", "CST", true, {"pICMS", "pICMSST", "vBC", "vBCST", "vICMS", "vICMSST", nullptr, "pRedBCST"}},
        {"ICMS20", "CST", true, {"pICMS", nullptr, "vBC", nullptr, "vICMS", nullptr, "pRedBC", nullptr}},
        {"ICMS30", "CST", true, {nullptr, "pICMSST", nullptr, "vBCST", nullptr, "vICMSST", nullptr, "pRedBCST"}},
        {"ICMS40", "CST", true, {nullptr, nullptr, nullptr, nullptr, "vICMSDeson", nullptr, nullptr, nullptr}},
        {"ICMS51", "CST", true, {"pICMS", nullptr, "vBC", nullptr, "vICMS", nullptr, nullptr, nullptr}},
        {"ICMS60", "CST", true, {}},
        {"ICMS70", "CST", true, {"pICMS", "pICMSST", "vBC", "vBCST", "vICMS", "vICMSST", "pRedBC", "pRedBCST"}},
        {"ICMS90", "CST", true, {"pICMS", "pICMSST", "vBC", "vBCST", "vICMS", "vICMSST", nullptr, "pRedBCST"}},
        {"ICMSSN101", "CSOSN", false, {"pCredSN", nullptr, nullptr, nullptr, "vCredICMSSN", nullptr, nullptr, nullptr}},
        {"ICMSSN102", "CSOSN", false, {}},
        {"ICMSSN201", "CSOSN", false, {"pCredSN", nullptr, nullptr, nullptr, "vCredICMSSN", nullptr, nullptr, nullptr}},
        {"ICMSSN202", "CSOSN", false, {}},
        {"ICMSSN500", "CSOSN", false, {nullptr, nullptr, "vBCSTRet", "vICMSSTRet", nullptr, nullptr, nullptr, nullptr}},
        {"ICMSSN900", nullptr, false, {"pICMS", "pICMSST", "vBC", "vBCST", "vICMS", "vICMSST", nullptr, "pRedBCST"}},
        // The partition and the retained ST between states carry the elements of 90 and 60:
        // read as those, so the item's ICMS is not lost.
        {"ICMSPart", "CST", true, {"pICMS", "pICMSST", "vBC", "vBCST", "vICMS", "vICMSST", nullptr, "pRedBCST"}},
        {"ICMSST", "CST", true, {}},
    };
    return g;
}

// Outputs of the CT-e ICMS: rate, ST rate, base, ST base, value, ST value.
const std::vector<Grupo> &gruposICMSCTe()
{
    // These entries carry no origin digit, so cst is the bare CST. ICMS45 writes a literal "0" for
    // rate, base and value, while ICMS60 leaves them empty; code that tests for empty text sees a
    // difference between the two.
    static const std::vector<Grupo> g = {
        {"ICMS00", "CST", false, {"pICMS", nullptr, "vBC", nullptr, "vICMS", nullptr}},
        {"ICMS20", "CST", false, {"pICMS", nullptr, "vBC", nullptr, "vICMS", nullptr}},
        {"ICMS45", "CST", false, {"=0", nullptr, "=0", nullptr, "=0", nullptr}},
        {"ICMS60", "CST", false, {}},
        {"ICMS90", "CST", false, {"pICMS", "pRedBC", "vBC", "vBC", "vICMS", "vCred"}},
    };
    return g;
}

// PIS and COFINS: rate, base, value; the element names differ by the tax's own name.
std::vector<Grupo> gruposPISCOFINS(const char *aliq, const char *nt, const char *outr, const char *qtde, const char *p, const char *v)
{
    // The groups by quantity have no percentage or base to read, so just the value is taken. The
    // table keeps the pointers themselves, so the arguments must be string literals or live as
    // long as the table.
    return {{aliq, "CST", false, {p, "vBC", v}}, {nt, "CST", false, {}}, {outr, "CST", false, {p, "vBC", v}}, {qtde, "CST", false, {nullptr, nullptr, v}}};
}

// Any failure of a rule step reaches the caller under the step's prefix.
template <typename F>
void guarda(const QString &prefixo, F &&passo)
{
    // The prefix tells the user which tax failed, and the original message follows after a
    // carriage return. EAbort passes through unchanged, so it can still be recognised further up
    // as a silent cancellation.
    try {
        passo();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(prefixo + QLatin1Char('\r') + QString::fromUtf8(e.what()));
    }
}


const QChar CR(13);

// The category's return flag decides the regime: the client's on a return, else the supplier's.
bool ehDevolucao(TDataSet *categoria)
{
    // Without an open category, a current row or a DEVOLUCAO column, the answer is false, which
    // means that the supplier's regime is used.
    if (!categoria || !categoria->Active() || categoria->IsEmpty())
        return false;
    TField *f = categoria->FindField(QStringLiteral("DEVOLUCAO"));
    return f && f->AsInteger() == 1;
}

QString descricaoCategoria(TDataSet *categoria)
{
    // Used just to build error texts, so a missing category gives an empty description instead of
    // a second error that would hide the first.
    if (!categoria || !categoria->Active() || categoria->IsEmpty())
        return QString();
    TField *f = categoria->FindField(QStringLiteral("DESCRICAO"));
    return f ? f->AsString() : QString();
}

QString produtoDaLinha(TDataSet *d)
{
    return QStringLiteral(" Produto: ") + campo(d, "ProdutoPara")->AsString() + QStringLiteral(" - ") + campo(d, "ProdutoDescricao")->AsString();
}

}  // namespace

void LeImpostoICMSNFe(const IXMLNode &ICMS, QString &aliquota, QString &aliquotaST, QString &base, QString &baseST, QString &valor,
                      QString &valorST, QString &reducao, QString &reducaoST, QString &cst)
{
    // The list holds addresses of the caller's strings, in the order of the group table. Here the
    // node passed is the ICMS element itself, whereas LeImpostoICMSCTe takes its parent.
    leGrupos(ICMS, gruposICMSNFe(), {&aliquota, &aliquotaST, &base, &baseST, &valor, &valorST, &reducao, &reducaoST}, cst);
}

void LeImpostoICMSCTe(const IXMLNode &imp, QString &aliquota, QString &aliquotaST, QString &base, QString &baseST, QString &valor,
                      QString &valorST, QString &cst)
{
    leGrupos(filhoDe(imp, "ICMS"), gruposICMSCTe(), {&aliquota, &aliquotaST, &base, &baseST, &valor, &valorST}, cst);
}

void LeImpostoIPI(const IXMLNode &IPI, QString &aliquota, QString &base, QString &valor, QString &cst)
{
    // The non-taxed group IPINT gives just the situation. If neither group is present, all four
    // outputs are empty, and ChaveDeParaIpi turns the empty situation into "049".
    static const std::vector<Grupo> g = {{"IPINT", "CST", false, {}}, {"IPITrib", "CST", false, {"pIPI", "vBC", "vIPI"}}};
    leGrupos(IPI, g, {&aliquota, &base, &valor}, cst);
}

void LeImpostoCOFINS(const IXMLNode &COFINS, QString &aliquota, QString &base, QString &valor, QString &cst)
{
    static const std::vector<Grupo> g = gruposPISCOFINS("COFINSAliq", "COFINSNT", "COFINSOutr", "COFINSQtde", "pCOFINS", "vCOFINS");
    leGrupos(COFINS, g, {&aliquota, &base, &valor}, cst);
}

void LeImpostoPIS(const IXMLNode &PIS, QString &aliquota, QString &base, QString &valor, QString &cst)
{
    static const std::vector<Grupo> g = gruposPISCOFINS("PISAliq", "PISNT", "PISOutr", "PISQtde", "pPIS", "vPIS");
    leGrupos(PIS, g, {&aliquota, &base, &valor}, cst);
}

// Writes a value from a rule row: a null clears a numeric field but becomes an empty string in a
// text field. Unlike PoeCampo it does not start an edit, so the AplicaRegra functions do that
// beforehand.
void AtribuiRegra(TDataSet *d, const char *nome, const QVariant &v)
{
    TField *f = campo(d, nome);
    if (f->IsNumeric())
        f->SetValue(v.isNull() ? QVariant() : QVariant(v.toDouble()));
    else
        f->SetAsString(v.isNull() ? QString() : v.toString());
}

QVariant PesquisaCategoriaEntrada(const PesquisaSql &pesquisa)
{
    const QString sql = QStringLiteral(
        "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY DESCRICAO");
    // A caller may pass its own search function, which then receives the same statement and
    // arguments; an empty one means the shared search window.
    return pesquisa ? pesquisa(sql, 1, 2, 3) : F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
}

QString DescricaoCategoriaEntrada(double categoria)
{
    // Zero and negative codes stand for "no category" and give an empty text without going to the
    // database.
    return categoria > 0 ? BuscaValor(QStringLiteral("NOVRA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(), categoria)
                               .toString()
                         : QString();
}

// Copies one det element into the current row, starting an edit when needed and leaving the row
// unposted. Quantity, unit price and product value are required, and ValorDoXml throws without
// them; freight, discount and other expenses are optional. det itself must not be null, since its
// nItem attribute is read directly.
void PoeProdutoNFe(TDataSet *d, const IXMLNode &det)
{
    const IXMLNode prod = filhoDe(det, "prod");
    const auto t = [&](const char *nome) { return Texto(prod, QString::fromLatin1(nome)); };
    PoeCampo(d, "ProdutoDe", TextoAnsiUtf8(t("cProd")));
    PoeCampo(d, "ProdutoDescricao", t("xProd"));
    PoeCampo(d, "id_item", det->GetAttribute(QStringLiteral("nItem")).toInt());
    PoeCampo(d, "ProdutoQtde", ValorDoXml(t("qCom")));
    PoeCampo(d, "UnidadeMedida", TextoAnsiUtf8(t("uCom")));
    PoeCampo(d, "ProdutoUnitario", ValorDoXml(t("vUnCom")));
    PoeCampo(d, "ProdutoValor", ValorDoXml(t("vProd")));
    // An absent element leaves the column as it was instead of writing 0.
    PoeNumeroXml(d, "ValorFrete", t("vFrete"));
    PoeNumeroXml(d, "DescontoItem", t("vDesc"));
    PoeNumeroXml(d, "DespesasAcessorias", t("vOutro"));
    PoeCampo(d, "CfopDe", TextoAnsiUtf8(t("CFOP")));
    const auto numero = [&](const char *nome) { return campo(d, nome)->AsFloat(); };
    // The net value is product less discount plus other expenses: 100.00 with discount 10.00 and
    // expenses 5.00 gives 95.00. Freight is not part of it.
    double liquido = numero("ProdutoValor");
    if (numero("DescontoItem") > 0)
        liquido -= numero("DescontoItem");
    if (numero("DespesasAcessorias") > 0)
        liquido += numero("DespesasAcessorias");
    PoeCampo(d, "ProdutoValorLiquido", liquido);
}

// Keeps the document's quantity in QuantidadeCompra and puts the converted one in
// QuantidadeConvertida, then posts the row. A null factor means that no conversion is known, and
// the row is left untouched.
void RecalculaQuantidadesPeloFator(TDataSet *d)
{
    TField *fator = campo(d, "FatorConversao");
    if (fator->IsNull())
        return;
    if (d->State() != TDataSetState::dsEdit && d->State() != TDataSetState::dsInsert)
        d->Edit();
    const double qtde = campo(d, "ProdutoQtde")->AsFloat();
    campo(d, "QuantidadeCompra")->SetAsFloat(qtde);
    // Rounds to three decimals. In the default rounding mode nearbyint takes exact halves to the
    // even neighbour: factor 0.0625 with quantity 1 makes 62.5, which becomes 62 and so 0.062.
    campo(d, "QuantidadeConvertida")->SetAsFloat(std::nearbyint(fator->AsFloat() * qtde * 1000.0) * 0.001);
    if (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert)
        d->Post();
}

void MostraRegrasDaLinha(TDataSet *d)
{
    if (!d->Active() || d->IsEmpty())
        return;
    // Shared with the item editor, which may have made it already.
    if (!F_Nota_Entrada_Detalhe_Item_RegrasImposto)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>();
    // The three ids are those that the AplicaRegra functions stored in the row, so the window
    // shows the rules applied to this item.
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(campo(d, "id_parametro_imp_ent_ICMS")->AsFloat(), campo(d, "id_parametro_imp_ent_IPI")->AsFloat(),
                                                         campo(d, "id_parametro_imp_ent_PISCOFINS")->AsFloat());
}

// Writes one field of the current row and starts an edit if none is open. Null and empty text
// clear the field, while a numeric 0 is written as 0. Posting is left to the caller.
void PoeCampo(TDataSet *d, const char *nome, const QVariant &valor)
{
    if (d->State() != TDataSetState::dsEdit && d->State() != TDataSetState::dsInsert)
        d->Edit();
    TField *f = campo(d, nome);
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        f->Clear();
    else if (f->IsNumeric())
        f->SetAsFloat(valor.toDouble());
    else
        f->SetAsString(valor.toString());
}

// For optional XML numbers: empty text writes nothing, so the field keeps its earlier content and
// no exception arises.
void PoeNumeroXml(TDataSet *d, const char *nome, const QString &t)
{
    if (!t.isEmpty())
        PoeCampo(d, nome, ValorDoXml(t));
}

// Gives a null value when the query is closed or has no rows. This goes with AbreMapeamento, which
// closes the query for an empty key: the caller simply gets no mapping.
QVariant PrimeiroValor(TQuery *q, const char *coluna)
{
    if (!q->Active() || q->IsEmpty())
        return QVariant();
    q->First();
    return q->FieldByName(QString::fromLatin1(coluna))->Value();
}

// Builds a DE-PARA query for one mapping table. Table and column names become part of the
// statement, as identifiers cannot be bound, while the key and the category stay parameters.
// Ordering by the id makes PrimeiroValor pick the same row each time when a key is mapped more
// than once.
TQuery *NovaConsultaMapeamento(QObject *dono, const char *nome, const char *tabela, const char *de, const char *para, const char *id)
{
    return NovaQuery(dono, QString::fromLatin1(nome),
                     QStringLiteral("SELECT %1 FROM NOVRA_MAT.%2\n WHERE %3 = :DE AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA ORDER BY %4")
                         .arg(QLatin1String(para), QLatin1String(tabela), QLatin1String(de), QLatin1String(id)));
}

TQuery *NovaConsultaParametroCte(QObject *dono, bool soComMaterial)
{
    // With soComMaterial an inner join drops parameters whose material is not registered;
    // otherwise they come with an empty fiscal classification. The description is compared without
    // regard to case.
    return NovaQuery(
        dono, QStringLiteral("Q_BuscaParametroImport"),
        QStringLiteral("SELECT P.ID_PARAMETRO_IMPORT_XML_CTE, P.SEQUENCIAL_CATEGORIA_ENTRADA, P.MATERIAL_DESCRICAO_DE, P.CODIGO_MATERIAL, P.UNIDADE_MEDIDA,\n"
                       "       P.CST_ICMS, P.ALIQUOTA_ICMS, P.CST_IPI, P.ALIQUOTA_IPI, P.CST_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS,\n"
                       "       M.ID_CLASSIFICACAO_FISCAL\n"
                       "  FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE P\n"
                       "  %1 JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                       " WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = :P_SEQUENCIAL_CATEGORIA AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:P_MATERIAL)\n"
                       " ORDER BY P.ID_PARAMETRO_IMPORT_XML_CTE")
            .arg(soComMaterial ? QStringLiteral("INNER") : QStringLiteral("LEFT")));
}

// Leaves q open on the mapping of chave within the category, or closed when there is no key, so
// that rows of the previous item cannot be taken for this one.
void AbreMapeamento(TQuery *q, const QString &chave, double categoria)
{
    if (chave.isEmpty()) {
        q->Close();
        return;
    }
    // Consecutive items often share a code, so a query already open with the same key and category
    // is kept. Its rows are then those of the earlier opening; a mapping changed since is not seen
    // until q is closed.
    if (q->Active() && q->ParamByName(QStringLiteral("DE"))->AsString() == chave && q->ParamByName(QStringLiteral("CATEGORIA"))->AsFloat() == categoria)
        return;
    q->Close();
    q->ParamByName(QStringLiteral("DE"))->SetAsString(chave);
    q->ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
    q->Open();
}

// Returns the category code typed into the field, or 0 when there is none usable.
double CategoriaDigitada(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    // A text equal to the widget's own object name counts as nothing typed.
    if (t == e->objectName())
        return 0;
    // Dots are thousands separators here: "1.234" is 1234. Text that is still no number, such as
    // "12,5", gives 0.
    t.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::trunc(v) : 0;
}

// Divides total in proportion to the weights, with parts of two decimals that add up to it. 100
// over the weights 1, 1, 1 gives 33.33, 33.33 and 33.34. No weights give an empty list.
std::vector<double> RepartePorPeso(double total, const std::vector<double> &pesos)
{
    double soma = 0;
    for (double p : pesos)
        soma += p;
    std::vector<double> partes;
    double resto = total;
    for (size_t i = 0; i < pesos.size(); ++i) {
        // The last part takes the remainder, so rounding differences end there. If the weights add
        // up to 0, the division is avoided: the other parts are 0 and the last receives the whole
        // total.
        const double parte = i + 1 == pesos.size() ? resto : ArredondaCasas(soma != 0 ? total * (pesos[i] / soma) : 0, 2);
        partes.push_back(parte);
        // The remainder is rounded at each step so that binary residue from the subtractions does
        // not reach the last part.
        resto = ArredondaCasas(resto - parte, 2);
    }
    return partes;
}

// Looks up the ICMS rule for the context and writes its id, target CFOP, target CST and rate to
// the current item row. The row is left in edit state for the caller to post. Any error, including
// the missing rule, arrives with the ICMS prefix in front.
void AplicaRegraICMS(const ContextoRegras &c, const std::function<void(const QVariantList &regra)> &mais)
{
    guarda(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: "), [&] {
        const bool devolucao = ehDevolucao(c.categoria);
        const int regime = devolucao ? c.enquadramentoCliente : c.enquadramentoFornecedor;
        const QString regimeDescricao = devolucao ? c.enquadramentoClienteDescricao : c.enquadramentoFornecedorDescricao;
        const TRetornaRegra r = RetornaRegraICMS(c.seqCategoria, c.uf, c.ufEmpresa, c.natureza, regime, c.idClassificacaoFiscal, c.data);
        TDataSet *d = c.itens;
        // A first value of zero or less counts as no rule, like an empty answer. The check comes
        // before Edit, so a missing rule leaves the row's state and content alone.
        if (r.isEmpty() || r.at(0).toDouble() <= 0)
            throw Exception(QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: ") + CR + produtoDaLinha(d) + CR
                            + QStringLiteral(" Categoria: ") + QString::number(c.seqCategoria) + QStringLiteral(" - ") + descricaoCategoria(c.categoria)
                            + CR + QStringLiteral(" UF Origem: ") + c.uf + CR + QStringLiteral(" UF Destino: ") + c.ufEmpresa + CR
                            + QStringLiteral(" Natureza: ") + QString::number(c.natureza) + CR + QStringLiteral(" Enquadramento: ") + regimeDescricao
                            + CR + QStringLiteral(" Data Entrada: ") + c.dataTexto);
        // Edit is called just from the browse state: a row being inserted or already in edit goes
        // on as it is.
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        // The numbers are positions in the ICMS rule row: 0 is the rule id, 8 the CFOP, 9 the CST
        // and 10 the rate. The other two taxes have their own positions, so the indexes cannot be
        // carried over.
        AtribuiRegra(d, "id_parametro_imp_ent_ICMS", r.value(0));
        AtribuiRegra(d, "CfopPara", r.value(8));
        AtribuiRegra(d, "IcmsPara", r.value(9));
        AtribuiRegra(d, "AliquotaIcms", r.value(10));
        // The caller's extra step runs last, when the row is in edit and the common fields are
        // set, and it receives the whole rule row. Its errors get the same prefix.
        if (mais)
            mais(r);
    });
}

void AplicaRegraIPI(const ContextoRegras &c)
{
    guarda(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de IPI: "), [&] {
        // The entity id is held as a double and cut to an int, the form in which the lookup and
        // the message below use it.
        const int entidade = int(c.idEntidade);
        // The IPI lookup depends on category, fiscal classification, entity and date; state and
        // tax regime play no part, so the return flag is not consulted here.
        const TRetornaRegra r = RetornaRegraIPI(c.seqCategoria, c.idClassificacaoFiscal, entidade, c.data);
        TDataSet *d = c.itens;
        if (r.isEmpty() || r.at(0).toDouble() <= 0)
            throw Exception(QStringLiteral("Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: ") + CR + produtoDaLinha(d) + CR
                            + QStringLiteral(" Categoria: ") + QString::number(c.seqCategoria) + QStringLiteral(" - ") + descricaoCategoria(c.categoria)
                            + CR + QStringLiteral(" Fornecedor: ") + QString::number(entidade) + QStringLiteral(" - ") + c.remetente + CR
                            + QStringLiteral(" Data Entrada: ") + c.dataTexto + CR + QStringLiteral("Classificação Fiscal: ")
                            + QString::number(c.idClassificacaoFiscal));
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        // In the IPI rule row the target CST is at position 5 and the rate at 6.
        AtribuiRegra(d, "id_parametro_imp_ent_IPI", r.value(0));
        AtribuiRegra(d, "IpiPara", r.value(5));
        AtribuiRegra(d, "AliquotaIPI", r.value(6));
    });
}

void AplicaRegraPISCOFINS(const ContextoRegras &c)
{
    guarda(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de PISCOFINS: "), [&] {
        const bool devolucao = ehDevolucao(c.categoria);
        // The return flag picks the regime as for ICMS, but this lookup takes the entity instead
        // of the states and the nature of the establishment.
        const int regime = devolucao ? c.enquadramentoCliente : c.enquadramentoFornecedor;
        const QString regimeDescricao = devolucao ? c.enquadramentoClienteDescricao : c.enquadramentoFornecedorDescricao;
        const TRetornaRegra r = RetornaRegraPISCOFINS(c.seqCategoria, c.idClassificacaoFiscal, regime, int(c.idEntidade), c.data);
        TDataSet *d = c.itens;
        if (r.isEmpty() || r.at(0).toDouble() <= 0)
            throw Exception(QStringLiteral("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: ") + CR + produtoDaLinha(d)
                            + CR + QStringLiteral(" Categoria: ") + QString::number(c.seqCategoria) + QStringLiteral(" - ")
                            + descricaoCategoria(c.categoria) + CR + QStringLiteral(" UF Origem: ") + c.uf + CR + QStringLiteral(" UF Destino: ")
                            + c.ufEmpresa + CR + QStringLiteral(" Natureza: ") + QString::number(c.natureza) + CR + QStringLiteral(" Enquadramento: ")
                            + regimeDescricao);
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        AtribuiRegra(d, "id_parametro_imp_ent_PISCOFINS", r.value(0));
        // PIS and COFINS share one rule and one target CST, at position 8; the two rates follow at
        // 9 and 10.
        AtribuiRegra(d, "CofinsPara", r.value(8));
        AtribuiRegra(d, "AliquotaPis", r.value(9));
        AtribuiRegra(d, "AliquotaCofins", r.value(10));
    });
}

}  // namespace importacao_xml
