// The tax groups of a received NF-e item or CT-e, read into the import form's tax texts, and the
// three entry tax rules applied to one grid row.
#include "db/DatabaseError.h"
#include "incoming/CamposNota.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QLocale>

#include <vector>

namespace {

// A child element's text, without creating the element.
QString texto(const IXMLNode &no, const QString &nome)
{
    const IXMLNode filho = no ? no->ChildNodes().FindNode(nome) : nullptr;
    return filho ? filho->Text() : QString();
}

IXMLNode filho(const IXMLNode &no, const char *nome) { return no ? no->ChildNodes().FindNode(QString::fromLatin1(nome)) : nullptr; }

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
    cst.clear();
    for (QString *s : saidas)
        s->clear();
    for (const Grupo &g : grupos) {
        const IXMLNode no = filho(pai, g.nome);
        const char *teste = g.teste ? g.teste : "CSOSN";
        if (g.teste ? texto(no, QString::fromLatin1(g.teste)).isEmpty() : !no)
            continue;
        cst = (g.comOrigem ? texto(no, QStringLiteral("orig")) : QString()) + texto(no, QString::fromLatin1(teste));
        for (size_t i = 0; i < saidas.size() && i < g.elementos.size(); ++i) {
            const char *e = g.elementos[i];
            if (!e)
                continue;
            *saidas[i] = e[0] == '=' ? QString::fromLatin1(e + 1) : texto(no, QString::fromLatin1(e));
        }
        return;
    }
}

// Outputs of the NF-e ICMS: rate, ST rate, base, ST base, value, ST value, reduction, ST reduction.
const std::vector<Grupo> &gruposICMSNFe()
{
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
    return {{aliq, "CST", false, {p, "vBC", v}}, {nt, "CST", false, {}}, {outr, "CST", false, {p, "vBC", v}}, {qtde, "CST", false, {nullptr, nullptr, v}}};
}

using nota_entrada::campo;

// A rule's column into a row field: text fields take its text, number fields its value.
void atribui(TDataSet *ds, const char *nome, const QVariant &v)
{
    TField *f = campo(ds, nome);
    if (f->IsNumeric())
        f->SetValue(v.isNull() ? QVariant() : QVariant(v.toDouble()));
    else
        f->SetAsString(v.isNull() ? QString() : v.toString());
}

// A document's number text (a point as decimal separator) into a number field.
void atribuiTexto(TDataSet *ds, const char *nome, const QString &t)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(t.trimmed(), &ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid floating point value").arg(t));
    campo(ds, nome)->SetAsFloat(v);
}

// Any failure of a rule step reaches the caller under the step's prefix.
template <typename F>
void guarda(const QString &prefixo, F &&passo)
{
    try {
        passo();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(prefixo + QLatin1Char('\r') + QString::fromUtf8(e.what()));
    }
}

const QChar CR(13);

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoICMSNFe(const IXMLNode &ICMS, QString &AliquotaICMS, QString &AliquotaICMSST,
                                                                QString &BaseICMS, QString &BaseICMSST, QString &ValorICMS, QString &ValorICMSST,
                                                                QString &AliquotaICMSReducao, QString &AliquotaICMSReducaoST, QString &CST)
{
    leGrupos(ICMS, gruposICMSNFe(),
             {&AliquotaICMS, &AliquotaICMSST, &BaseICMS, &BaseICMSST, &ValorICMS, &ValorICMSST, &AliquotaICMSReducao, &AliquotaICMSReducaoST}, CST);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoICMSCTe(const IXMLNode &imp, QString &AliquotaICMS, QString &AliquotaICMSST,
                                                                QString &BaseICMS, QString &BaseICMSST, QString &ValorICMS, QString &ValorICMSST,
                                                                QString &CST)
{
    leGrupos(filho(imp, "ICMS"), gruposICMSCTe(), {&AliquotaICMS, &AliquotaICMSST, &BaseICMS, &BaseICMSST, &ValorICMS, &ValorICMSST}, CST);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoIPI(const IXMLNode &IPI, QString &AliquotaIPI, QString &BaseIPI, QString &ValorIPI,
                                                            QString &CST)
{
    static const std::vector<Grupo> g = {{"IPINT", "CST", false, {}}, {"IPITrib", "CST", false, {"pIPI", "vBC", "vIPI"}}};
    leGrupos(IPI, g, {&AliquotaIPI, &BaseIPI, &ValorIPI}, CST);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoCOFINS(const IXMLNode &COFINS, QString &AliquotaCOFINS, QString &BaseCOFINS,
                                                               QString &ValorCOFINS, QString &CST)
{
    static const std::vector<Grupo> g = gruposPISCOFINS("COFINSAliq", "COFINSNT", "COFINSOutr", "COFINSQtde", "pCOFINS", "vCOFINS");
    leGrupos(COFINS, g, {&AliquotaCOFINS, &BaseCOFINS, &ValorCOFINS}, CST);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoPIS(const IXMLNode &PIS, QString &AliquotaPIS, QString &BasePIS, QString &ValorPIS,
                                                            QString &CST)
{
    static const std::vector<Grupo> g = gruposPISCOFINS("PISAliq", "PISNT", "PISOutr", "PISQtde", "pPIS", "vPIS");
    leGrupos(PIS, g, {&AliquotaPIS, &BasePIS, &ValorPIS}, CST);
}

// The category's return flag decides the regime: the client's on a return, else the supplier's.
static bool ehDevolucao(TDataSet *categoria)
{
    if (!categoria->Active() || categoria->IsEmpty())
        return false;
    TField *f = categoria->FindField(QStringLiteral("DEVOLUCAO"));
    return f && f->AsInteger() == 1;
}

static QString descricaoCategoria(TDataSet *categoria)
{
    if (!categoria->Active() || categoria->IsEmpty())
        return QString();
    TField *f = categoria->FindField(QStringLiteral("DESCRICAO"));
    return f ? f->AsString() : QString();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraImpostoICMS()
{
    guarda(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: "), [this] {
        const bool devolucao = ehDevolucao(q_CategoriaEntrada);
        const int regime = devolucao ? EnquadramentoCliente : EnquadramentoFornecedor;
        const QString regimeDescricao = devolucao ? EnquadramentoClienteDescricao : EnquadramentoFornecedorDescricao;
        const int categoria = SeqCategoriaEntrada().toInt();
        const TRetornaRegra r = RetornaRegraICMS(categoria, UF, UfEmpresa, NaturezaEstabelecimento, regime, IdClassificacaoFiscal,
                                                 edt_Data->DateTime());
        TDataSet *d = RxMemoryData;
        if (r.isEmpty() || r.at(0).toDouble() <= 0)
            throw Exception(QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: ") + CR + QStringLiteral(" Produto: ")
                            + campo(d, "ProdutoPara")->AsString() + QStringLiteral(" - ") + campo(d, "ProdutoDescricao")->AsString() + CR
                            + QStringLiteral(" Categoria: ") + QString::number(categoria) + QStringLiteral(" - ") + descricaoCategoria(q_CategoriaEntrada)
                            + CR + QStringLiteral(" UF Origem: ") + UF + CR + QStringLiteral(" UF Destino: ") + UfEmpresa + CR
                            + QStringLiteral(" Natureza: ") + QString::number(NaturezaEstabelecimento) + CR + QStringLiteral(" Enquadramento: ")
                            + regimeDescricao + CR + QStringLiteral(" Data Entrada: ") + edt_Data->text());
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        atribui(d, "id_parametro_imp_ent_ICMS", r.value(0));
        atribui(d, "CfopPara", r.value(8));
        atribui(d, "IcmsPara", r.value(9));
        atribui(d, "AliquotaIcms", r.value(10));
        atribui(d, "ReducaoIcms", r.value(11));
        atribui(d, "FORMATO_ICMS_ST_RETIDO", r.value(25));
        if (TipoDocumento == QLatin1String("NFe")) {
            const std::pair<const char *, const QString *> st[] = {{"ALIQUOTA_ICMS_ST_RETIDO", &AliquotaICMSST},
                                                                   {"BASE_CALCULO_ICMS_ST_RETIDO", &BaseICMSST},
                                                                   {"ALIQUOTA_RED_ICMS_ST_RETIDO", &AliquotaICMSReducaoST},
                                                                   {"VALOR_ICMS_ST_RETIDO", &ValorICMSST}};
            for (const auto &[nome, valor] : st)
                if (!valor->isEmpty())
                    atribuiTexto(d, nome, *valor);
        }
    });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraImpostoIPI()
{
    guarda(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de IPI: "), [this] {
        const int categoria = SeqCategoriaEntrada().toInt();
        const int entidade = int(IdEntidade);
        const TRetornaRegra r = RetornaRegraIPI(categoria, IdClassificacaoFiscal, entidade, edt_Data->DateTime());
        TDataSet *d = RxMemoryData;
        if (r.isEmpty() || r.at(0).toDouble() <= 0)
            throw Exception(QStringLiteral("Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: ") + CR + QStringLiteral(" Produto: ")
                            + campo(d, "ProdutoPara")->AsString() + QStringLiteral(" - ") + campo(d, "ProdutoDescricao")->AsString() + CR
                            + QStringLiteral(" Categoria: ") + QString::number(categoria) + QStringLiteral(" - ") + descricaoCategoria(q_CategoriaEntrada)
                            + CR + QStringLiteral(" Fornecedor: ") + QString::number(entidade) + QStringLiteral(" - ") + L_Remetente->Caption() + CR
                            + QStringLiteral(" Data Entrada: ") + edt_Data->text() + CR + QStringLiteral("Classificação Fiscal: ")
                            + QString::number(IdClassificacaoFiscal));
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        atribui(d, "id_parametro_imp_ent_IPI", r.value(0));
        atribui(d, "IpiPara", r.value(5));
        atribui(d, "AliquotaIPI", r.value(6));
    });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraImpostoPISCOFINS()
{
    guarda(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de PISCOFINS: "), [this] {
        const bool devolucao = ehDevolucao(q_CategoriaEntrada);
        const int regime = devolucao ? EnquadramentoCliente : EnquadramentoFornecedor;
        const QString regimeDescricao = devolucao ? EnquadramentoClienteDescricao : EnquadramentoFornecedorDescricao;
        const int categoria = SeqCategoriaEntrada().toInt();
        const TRetornaRegra r =
            RetornaRegraPISCOFINS(categoria, IdClassificacaoFiscal, regime, int(IdEntidade), edt_Data->DateTime());
        TDataSet *d = RxMemoryData;
        if (r.isEmpty() || r.at(0).toDouble() <= 0)
            throw Exception(QStringLiteral("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: ") + CR
                            + QStringLiteral(" Produto: ") + campo(d, "ProdutoPara")->AsString() + QStringLiteral(" - ")
                            + campo(d, "ProdutoDescricao")->AsString() + CR + QStringLiteral(" Categoria: ") + QString::number(categoria)
                            + QStringLiteral(" - ") + descricaoCategoria(q_CategoriaEntrada) + CR + QStringLiteral(" UF Origem: ") + UF + CR
                            + QStringLiteral(" UF Destino: ") + UfEmpresa + CR + QStringLiteral(" Natureza: ") + QString::number(NaturezaEstabelecimento)
                            + CR + QStringLiteral(" Enquadramento: ") + regimeDescricao);
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        atribui(d, "id_parametro_imp_ent_PISCOFINS", r.value(0));
        atribui(d, "CofinsPara", r.value(8));
        atribui(d, "AliquotaPis", r.value(9));
        atribui(d, "AliquotaCofins", r.value(10));
    });
    btnVisualizaRegrasImpostos->setVisible(true);
}
