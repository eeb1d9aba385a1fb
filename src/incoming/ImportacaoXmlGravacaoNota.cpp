// The import's save: the incoming invoice's header, the grid rows grouped into items and the item
// rows with their IPI, ICMS and PIS/COFINS columns.
#include "incoming/ImportacaoXmlGravacao.h"

#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <utility>

using nota_entrada::campo;
using namespace importacao_xml_grava;

namespace {

// Turns the import grid into the database rows of an incoming invoice. The header is built as a
// map of columns and inserted as one row. The grid is copied into plain rows, and neighbouring
// rows with the same material and remittance note are merged into items. Each item then gets its
// IPI, ICMS and PIS/COFINS amounts from its own figures and from the tax situations of its codes,
// which are read once and cached for the save. Item rows are gathered and written together at the
// end, so a refusal midway leaves none of them written.
QString tresDigitos(const QString &c) { return c.trimmed().rightJustified(3, QLatin1Char('0')); }

}  // namespace

namespace importacao_xml_grava {

// The comparison is exact, so a text other than these four, "65" or "nfe" for instance, falls to
// "NF".
QString EspecieDaNota(const QString &especie)
{
    if (especie == QLatin1String("55") || especie == QLatin1String("NFe"))
        return QStringLiteral("NFe");
    if (especie == QLatin1String("57") || especie == QLatin1String("CTe"))
        return QStringLiteral("CTe");
    return QStringLiteral("NF");
}

// The codes count with their leading zero: "06" passes and "6" does not.
bool ModeloDeEnergia(const QString &codigo)
{
    return codigo == QLatin1String("06") || codigo == QLatin1String("28") || codigo == QLatin1String("29");
}

// Inserting replaces a column already in the map, so one of these that is to carry a value must be
// set after the call.
void ZerosCabecalho(QVariantMap &c)
{
    for (const char *zero : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR_ICMS", "ISENTOS_ICMS", "OUTRAS_ICMS", "BASE_IPI", "ALIQUOTA_IPI", "ISENTOS_IPI", "OUTRAS_IPI",
                             "VALOR_TRANSFERIDO", "COMPLEMENTO", "IMPRESSAO_BASE_ICMS", "NECESSITA_AJUSTE_MANUAL", "ACERTO_PESSOA_JURIDICA",
                             "VALOR_IMPOSTO_IMPORTACAO"})
        c.insert(QString::fromLatin1(zero), 0);
}

QVariant CidadeIbge(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double n = codigo.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    return Valor(QStringLiteral("SELECT ID_CIDADE FROM NOVRA_FIN.CIDADE WHERE codigo_municipio_ibge = :C ORDER BY ID_CIDADE"), {{QStringLiteral("C"), n}});
}

// One cached read for the four kinds of code. The caller gives the kind's letter, its statement
// and the code already normalised; the statement must bind :C and return its columns in the order
// type, substitution, zero rate.
Situacao SituacoesTributarias::le(QChar tipo, const QString &sql, const QString &codigo)
{
    // The letter keeps the kinds apart in one cache: IPI "000" is kept as "I000" and ICMS "000" as
    // "C000".
    const QString chave = tipo + codigo;
    if (const auto it = m_lidas.constFind(chave); it != m_lidas.cend())
        return *it;
    const auto q = Linhas(sql, {{QStringLiteral("C"), codigo}});
    Situacao s;
    if (!q.empty()) {
        // The first row alone is the answer, so for IPI and PIS/COFINS the ORDER BY of the
        // statement decides it.
        const auto &l = q.front();
        s.existe = true;
        s.tipo = l[0].toInt();
        // The statements return one to three columns; reading l[1] or l[2] of a shorter row would
        // run past its end.
        if (l.size() > 1)
            s.substituicao = l[1].toInt();
        if (l.size() > 2)
            s.aliquotaZero = l[2].toInt();
    }
    // A code that is not on file is cached too, with existe false, so it is not searched again.
    m_lidas.insert(chave, s);
    return s;
}

namespace {

// Where each situation and a CFOP's credits are read, `%1` the code's bind: the readers of one
// code and the read of an item's codes at once take the same texts. This system's IPI and ICMS
// codes may be stored with two characters: compared zero-padded.
const QString &deIpi()
{
    // LPAD makes the stored code three characters long, so a stored "50" meets the "050" that
    // tresDigitos makes of the code asked for.
    static const QString t = QStringLiteral("FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE LPAD(CODIGO_SITUACAO_IPI, 3, '0') = :%1");
    return t;
}
const QString &deIcms()
{
    static const QString t = QStringLiteral("FROM NOVRA_FIS.SITUACAO_TRIBUTARIA WHERE LPAD(CODIGO_SITUACAO_TRIBUTARIA, 3, '0') = :%1");
    return t;
}
const QString &dePisCofins()
{
    // No padding here: the code is compared as stored, and the readers just trim theirs.
    static const QString t = QStringLiteral("FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :%1");
    return t;
}
const QString &deUnidade()
{
    static const QString t = QStringLiteral("FROM NOVRA_MAT.UNIDADE_MEDIDA WHERE codigo_unidade_medida = :%1");
    return t;
}
// The entry's situation first, where a code has one for each direction.
const QLatin1String kEntradaPrimeiro("CASE WHEN OPERACAO = 'E' THEN 0 ELSE 1 END");
// MIN without a GROUP BY returns exactly one row, Null when the CFOP has no credit, which lets
// antecipa embed this text as a single value.
const QLatin1String kCreditoDoCfop("SELECT MIN(T.CODIGO_CREDITO) FROM NOVRA_FIS.TIPO_CREDITO_CFOP T JOIN NOVRA_MAT.NATUREZA_OPERACAO N "
                                   "ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP");
const QLatin1String kBaseDoCfop("SELECT MIN(B.CODIGO_BASE_CREDITO) FROM NOVRA_FIS.BASE_CREDITO_CFOP B JOIN NOVRA_MAT.NATUREZA_OPERACAO N "
                                "ON N.CODIGO_NATUREZA_OPERACAO = B.CODIGO_NATUREZA_OPERACAO WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP");

}  // namespace

// Where a code exists for both directions, the row with OPERACAO 'E' sorts first and is the one le
// takes. The code is padded to match the LPAD of deIpi: "5" is searched as "005".
Situacao SituacoesTributarias::ipi(const QString &codigo)
{
    static const QString sql = QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO ") + deIpi().arg(QLatin1Char('C')) + QStringLiteral(" ORDER BY ") + kEntradaPrimeiro;
    return le(QLatin1Char('I'), sql, tresDigitos(codigo));
}

Situacao SituacoesTributarias::icms(const QString &codigo)
{
    static const QString sql = QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA ") + deIcms().arg(QLatin1Char('C'));
    return le(QLatin1Char('C'), sql, tresDigitos(codigo));
}

// The constant 0 fills the second place, since le reads the substitution there and the zero-rate
// flag in the third.
Situacao SituacoesTributarias::pisCofins(const QString &codigo)
{
    static const QString sql =
        QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, 0, TRIBUTADO_ALIQUOTA_ZERO ") + dePisCofins().arg(QLatin1Char('C')) + QStringLiteral(" ORDER BY ") + kEntradaPrimeiro;
    return le(QLatin1Char('P'), sql, codigo.trimmed());
}

// Asks just whether the unit is on file: the constant 1 makes a row and existe is the answer. The
// code is upper-cased but not trimmed.
bool SituacoesTributarias::unidade(const QString &codigo)
{
    static const QString sql = QStringLiteral("SELECT 1 ") + deUnidade().arg(QLatin1Char('C'));
    return le(QLatin1Char('U'), sql, codigo.toUpper()).existe;
}

// Both answers are read together on the first call for a CFOP and kept, Nulls included. The CFOP
// is compared as a double, which is exact for whole codes such as 1102.
std::pair<QVariant, QVariant> SituacoesTributarias::creditoDoCfop(double cfop)
{
    auto credito = m_creditos.constFind(cfop);
    if (credito == m_creditos.cend())
        credito = m_creditos.insert(cfop, {Valor(QString(kCreditoDoCfop), {{QStringLiteral("CFOP"), cfop}}),
                                           Valor(QString(kBaseDoCfop), {{QStringLiteral("CFOP"), cfop}})});
    return *credito;
}

// Fills the caches for one item's codes in a single statement, so the readers called after it need
// no query each. The sources and the first-row rule are those of the single reads.
void SituacoesTributarias::antecipa(const QString &ipi, const QString &icms, const QString &pisCofins, double cfop, const QString &unidade)
{
    // Normalised exactly as ipi, icms, pisCofins and unidade do; a difference would put the
    // answers under keys the readers never ask for.
    const QString codigos[] = {tresDigitos(ipi), tresDigitos(icms), pisCofins.trimmed(), unidade.toUpper()};
    const QString chaves[] = {QLatin1Char('I') + codigos[0], QLatin1Char('C') + codigos[1], QLatin1Char('P') + codigos[2], QLatin1Char('U') + codigos[3]};
    const bool comUnidade = !unidade.isEmpty();
    if (m_lidas.contains(chaves[0]) && m_lidas.contains(chaves[1]) && m_lidas.contains(chaves[2]) && m_creditos.contains(cfop)
        && (!comUnidade || m_lidas.contains(chaves[3])))
        return;
    // Each source's rows in the order its own read takes them (source 0 the CFOP's credits, first
    // so that its columns give the others' Nulls their types); a source's first row is its answer.
    static const QString codigosDaNota = QStringLiteral("SELECT 0 FONTE, 0 ORDEM, NULL TIPO, NULL SUBSTITUICAO, NULL ALIQUOTA_ZERO, (") + kCreditoDoCfop
                               + QStringLiteral(") CREDITO, (") + kBaseDoCfop + QStringLiteral(") BASE_CREDITO FROM DUAL UNION ALL SELECT 1, ")
                               + kEntradaPrimeiro + QStringLiteral(", CODIGO_TIPO_TRIBUTACAO, 0, 0, NULL, NULL ") + deIpi().arg(QLatin1Char('I'))
                               + QStringLiteral(" UNION ALL SELECT 2, 0, CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, 0, NULL, NULL ")
                               + deIcms().arg(QLatin1Char('C')) + QStringLiteral(" UNION ALL SELECT 3, ") + kEntradaPrimeiro
                               + QStringLiteral(", CODIGO_TIPO_TRIBUTACAO, 0, TRIBUTADO_ALIQUOTA_ZERO, NULL, NULL ") + dePisCofins().arg(QLatin1Char('P'));
    // ORDER BY may stand just once, after the last branch of a UNION ALL, so the shared text ends
    // without one and both variants add theirs. It sorts by source and then by ORDEM, 0 for an
    // entry's row.
    static const QString sql = codigosDaNota + QStringLiteral(" ORDER BY 1, 2");
    static const QString sqlComUnidade =
        codigosDaNota + QStringLiteral(" UNION ALL SELECT 4, 0, 1, 0, 0, NULL, NULL ") + deUnidade().arg(QLatin1Char('U')) + QStringLiteral(" ORDER BY 1, 2");
    QVariantMap binds{{QStringLiteral("CFOP"), cfop}, {QStringLiteral("I"), codigos[0]}, {QStringLiteral("C"), codigos[1]}, {QStringLiteral("P"), codigos[2]}};
    if (comUnidade)
        binds.insert(QStringLiteral("U"), codigos[3]);
    const auto linhas = Linhas(comUnidade ? sqlComUnidade : sql, binds);
    // Sources 1 to 4 fill places 0 to 3, the order of chaves: a row of source 3 goes to
    // achadas[2], kept under the 'P' key.
    Situacao achadas[4];
    std::pair<QVariant, QVariant> credito;
    for (const auto &l : linhas) {
        const int fonte = l[0].toInt();
        if (fonte == 0) {
            credito = {l[5], l[6]};
            continue;
        }
        Situacao &s = achadas[fonte - 1];
        // The rows come sorted, so the first of a source is the one le would take, and a later one
        // must not replace it.
        if (s.existe)
            continue;
        s.existe = true;
        s.tipo = l[2].toInt();
        s.substituicao = l[3].toInt();
        s.aliquotaZero = l[4].toInt();
    }
    // Sources that returned no row are stored as well, with existe false. Answers already cached
    // stay, and without a unit place 3 is left out, so that no "U" key is made for an empty code.
    for (int k = 0; k < (comUnidade ? 4 : 3); ++k)
        if (!m_lidas.contains(chaves[k]))
            m_lidas.insert(chaves[k], achadas[k]);
    if (!m_creditos.contains(cfop))
        m_creditos.insert(cfop, credito);
}

}  // namespace importacao_xml_grava

// ---------------------------------------------------------------------------------------------
// Stage 3: the header.

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereNotaEntrada(double sequencial, double senha, const ModeloDocumento &modelo)
{
    if (F_Nota_Entrada_Detalhe_Novo)
        F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao = sequencial;
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    const bool devolucao = campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() != 0;
    const bool servico = vCategoriaServico != 0;

    const QString especie = EspecieDaNota(Especie);
    // Stays "C" for a document that is not an NF-e; for an NF-e, modFrete "0" keeps it and
    // anything else, such as "1" or the empty text without a loaded XML, gives "F".
    QString tipoFrete = QStringLiteral("C");
    if (nfe) {
        const QString modFrete = DocXML ? std::static_pointer_cast<procNFe_v400::TXMLTNfeProc>(DocXML)->Get_NFe()->Get_infNFe()->Get_transp()->Get_modFrete()
                                        : QString();
        if (modFrete != QLatin1String("0"))
            tipoFrete = QStringLiteral("F");
    }
    const QDateTime entrada = dia(m_entradaDigitada);
    QVariantMap c;
    c.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial);
    // A return names a client and other entries a supplier, so one of the two codes is filled and
    // the other stays Null.
    c.insert(QStringLiteral("CODIGO_FORNECEDOR"), devolucao ? QVariant() : QVariant(codFornec));
    c.insert(QStringLiteral("CODIGO_CLIENTE"), devolucao ? QVariant(codigoClienteDevolucao) : QVariant());
    c.insert(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    c.insert(QStringLiteral("NOTA_ENTRADA"), NumeroNota);
    c.insert(QStringLiteral("SERIE"), Serie);
    c.insert(QStringLiteral("ESPECIE"), especie);
    c.insert(QStringLiteral("DATA_EMISSAO"), dia(m_emissaoDigitada));
    c.insert(QStringLiteral("DATA_ENTRADA"), entrada);
    c.insert(QStringLiteral("DESPESAS_ACESSORIAS"), NumeroDocumento(DespesasAcessorias));
    c.insert(QStringLiteral("VALOR_TOTAL"), NumeroDocumento(ValorTotal));
    c.insert(QStringLiteral("DESCONTOS"), NumeroDocumento(Descontos));
    // For a service category this is 0 and the amount goes to VALOR_SERVICO below: the products'
    // total for an NF-e, valorServico for other documents.
    c.insert(QStringLiteral("TOTAL_PRODUTOS"), servico ? 0.0 : NumeroDocumento(TotalProdutos));
    c.insert(QStringLiteral("SENHA"), senha);
    c.insert(QStringLiteral("CONFERIDA"), QStringLiteral("N"));
    ZerosCabecalho(c);
    // The IPI value is not among the zeros above, so the header carries the document's total while
    // its IPI base and rate stay 0.
    c.insert(QStringLiteral("VALOR_IPI"), NumeroDocumento(ValorIPINota));
    c.insert(QStringLiteral("FRETE"), NumeroDocumento(ValorFrete));
    c.insert(QStringLiteral("SITUACAO"), QStringLiteral("A"));
    c.insert(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), SeqCategoriaEntrada());
    c.insert(QStringLiteral("USUARIO"), UsuarioBanco());
    c.insert(QStringLiteral("TIPO_FRETE"), tipoFrete);
    c.insert(QStringLiteral("PESO_BRUTO"), NumeroDocumento(PesoBruto));
    c.insert(QStringLiteral("PESO_LIQUIDO"), NumeroDocumento(PesoLiquido));
    c.insert(QStringLiteral("ESPECIE_VOLUMES"), EspVol);
    c.insert(QStringLiteral("DATA_LIVRO"), entrada);
    c.insert(QStringLiteral("SUBSTITUICAO_ICMS"), NumeroDocumento(SubstituicaoICMS));
    c.insert(QStringLiteral("ORIGEM"), QStringLiteral("M"));
    c.insert(QStringLiteral("UF"), UF);
    c.insert(QStringLiteral("VALOR_SERVICO"), servico ? importacao_xml::ValorDoXml(nfe ? TotalProdutos : valorServico) : 0.0);
    c.insert(QStringLiteral("PLACA_VEICULO"), PlacaTransporte);
    c.insert(QStringLiteral("CODIGO_INDICE"), 1);
    // Works on a copy, so ChaveAcessoNFe keeps its text; an "NFe" before the digits is dropped.
    c.insert(QStringLiteral("CHAVE_ACESSO_NFE"), QString(ChaveAcessoNFe).remove(QStringLiteral("NFe")));
    c.insert(QStringLiteral("UF_PLACA"), UFTransportadora);
    c.insert(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), modelo.id);
    c.insert(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QVariant());
    c.insert(QStringLiteral("IMPORTADA"), 1);
    c.insert(QStringLiteral("CODIGO_TIPO_LIGACAO"), modelo.ligacao);
    c.insert(QStringLiteral("CODIGO_GRUPO_TENSAO"), modelo.tensao);
    c.insert(QStringLiteral("ORIGEM_FRETE"), CidadeIbge(cMunicipioOrigem));
    c.insert(QStringLiteral("DESTINO_FRETE"), CidadeIbge(cMunicipioDestino));
    c.insert(QStringLiteral("ID_MODALIDADE_TRANSPORTE"), vIdModalidadeTransporte >= 1 ? QVariant(vIdModalidadeTransporte) : QVariant());
    const bool contrato = contrato_despesa == 1;
    // Contract and due date are read from the screen when contrato_despesa is 1 and the edits
    // exist; otherwise both columns are Null.
    c.insert(QStringLiteral("ID_CONTRATO"), contrato && edtContrato ? QVariant(edtContrato->text().trimmed().toInt()) : QVariant());
    c.insert(QStringLiteral("VENCIMENTO_PARCELA"), contrato && edtDataVencimento ? QVariant(dia(edtDataVencimento->DateTime())) : QVariant());
    InsereLinha(QStringLiteral("NOVRA_MAT.NOTA_ENTRADA"), c);
    return sequencial;
}

// ---------------------------------------------------------------------------------------------
// Stage 6: the grid rows grouped by material and remittance note into the note's items.

namespace {

// A text of the grid as the item keeps it: cut to its field's size, trimmed.
QString textoDoCampo(const QString &texto, int tamanho)
{
    // A size of 0, as LeGrade gives for a field the grid lacks, cuts nothing. The cut comes before
    // the trim: with size 4, "AB CD" becomes "AB C", and with size 3 "AB " and then "AB".
    if (tamanho > 0 && texto.size() > tamanho)
        return texto.left(tamanho).trimmed();
    return texto.trimmed();
}

// An integer field's value as the item keeps it: Null stays Null, a number is rounded.
QVariant inteiroDoCampo(bool nulo, double numero) { return nulo ? QVariant() : QVariant(int(std::nearbyint(numero))); }

using I = ItemAgrupado;
// The columns an item adds up and the rates it takes from one row, with the item's member each
// goes to (the places of LinhaDaGrade's `somas` and `aliquotas`).
const std::pair<const char *, double I::*> kSomas[16] = {
    {"BaseCalculoIcmsST", &I::baseIcmsSt},
    {"ValorIcmsST", &I::valorIcmsSt},
    {"BaseCalculoIPI", &I::baseIpi},
    {"ValorIPI", &I::valorIpi},
    {"BaseCalculoPIS", &I::basePis},
    {"BaseCalculoCofins", &I::baseCofins},
    {"ValorPIS", &I::valorPis},
    {"ValorCofins", &I::valorCofins},
    {"BaseCalculoIcms", &I::baseIcms},
    {"ValorIcms", &I::valorIcms},
    {"DescontoItem", &I::descontoItem},
    {"DespesasAcessorias", &I::despesasAcessorias},
    {"ALIQUOTA_ICMS_ST_RETIDO", &I::aliquotaIcmsStRetido},
    {"BASE_CALCULO_ICMS_ST_RETIDO", &I::baseIcmsStRetido},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", &I::aliquotaRedIcmsStRetido},
    {"VALOR_ICMS_ST_RETIDO", &I::valorIcmsStRetido},
};
// Must follow ValorIcmsST if the table above is reordered, or ValorIcmsSt returns another column's
// figure; counting starts at 0.
const size_t kValorIcmsSt = 1;  // its place in kSomas
// The order is shared by LeGrade, which fills LinhaDaGrade::aliquotas by it, and by AgrupaItens,
// which copies each place to the member named here.
const std::pair<const char *, double I::*> kAliquotas[5] = {
    {"AliquotaIPI", &I::aliquotaIpi}, {"AliquotaPis", &I::aliquotaPis},       {"AliquotaCofins", &I::aliquotaCofins},
    {"AliquotaIcms", &I::aliquotaIcms}, {"AliquotaIcmsST", &I::aliquotaIcmsSt},
};

}  // namespace

namespace importacao_xml_grava {

double ValorIcmsSt(const LinhaDaGrade &l) { return l.somas[kValorIcmsSt]; }

// Copies the whole grid into plain rows so that grouping works on memory, without moving the
// dataset. Cutting and rounding wait for AgrupaItens, which is why the field sizes go along.
GradeDaNota LeGrade(TDataSet *g)
{
    // Each field looked up once; one the grid has not (the 3.10 form's grid has no remittance,
    // boxes or ST withheld) reads as a Null.
    const auto f = [g](const char *nome) { return g->FindField(QString::fromLatin1(nome)); };
    // These four readers take a null pointer: a missing field gives an empty text, 0, a Null value
    // and a true Null flag.
    const auto texto = [](TField *c) { return c ? c->AsString() : QString(); };
    const auto numero = [](TField *c) { return c ? c->AsFloat() : 0.0; };
    const auto valor = [](TField *c) { return c && !c->IsNull() ? c->Value() : QVariant(); };
    const auto nulo = [](TField *c) { return !c || c->IsNull(); };
    TField *agrupar = f("AgruparMaterial"), *produtoPara = f("ProdutoPara"), *produtoDe = f("ProdutoDe"), *descricao = f("ProdutoDescricao"),
           *descricaoPara = f("DescricaoProdutoPara"), *unidadeMedida = f("UnidadeMedida"), *unidadeMaterial = f("UnidadeMaterial"),
           *unidadeEstoque = f("UnidadeEstoque"), *cfopDe = f("CfopDe"), *cfopPara = f("CfopPara"), *icmsDe = f("IcmsDe"), *icmsPara = f("IcmsPara"),
           *ipiDe = f("IpiDe"), *ipiPara = f("IpiPara"), *cofinsDe = f("CofinsDe"), *cofinsPara = f("CofinsPara"), *remessa = f("SequencialNotaSaida"),
           *convertida = f("QuantidadeConvertida"), *produtoValor = f("ProdutoValor"), *produtoQtde = f("ProdutoQtde"),
           *almoxarifado = f("CodigoAlmoxarifado"), *frete = f("ValorFrete"), *reducao = f("ReducaoIcms"), *liquido = f("ProdutoValorLiquido"),
           *aplicacao = f("AplicacaoDireta"), *caixa = f("QtdeCxPc"), *regraIcms = f("id_parametro_imp_ent_ICMS"), *regraIpi = f("id_parametro_imp_ent_IPI"),
           *regraPisCofins = f("id_parametro_imp_ent_PISCOFINS"), *formato = f("FORMATO_ICMS_ST_RETIDO"), *fator = f("FatorConversao");
    TField *somas[16], *aliquotas[5];
    for (size_t k = 0; k < 16; ++k)
        somas[k] = f(kSomas[k].first);
    for (size_t k = 0; k < 5; ++k)
        aliquotas[k] = f(kAliquotas[k].first);
    GradeDaNota grade;
    const auto tamanho = [](TField *c) { return c ? c->Size() : 0; };
    grade.tamanhoProdutoPara = tamanho(produtoPara);
    grade.tamanhoProdutoDescricao = tamanho(descricao);
    grade.tamanhoUnidadeMaterial = tamanho(unidadeMaterial);
    grade.tamanhoUnidadeEstoque = tamanho(unidadeEstoque);
    grade.tamanhoCfopPara = tamanho(cfopPara);
    grade.tamanhoIcmsPara = tamanho(icmsPara);
    grade.tamanhoIpiPara = tamanho(ipiPara);
    grade.tamanhoCofinsPara = tamanho(cofinsPara);
    // A negative RecordCount is raised to 0 before the cast; as a size_t it would be a huge number
    // and reserve would throw.
    grade.linhas.reserve(size_t(std::max(g->RecordCount(), 0)));
    const importacao_xml::TSemControles semControles(g);
    for (g->First(); !g->Eof(); g->Next()) {
        LinhaDaGrade &l = grade.linhas.emplace_back();
        l.agruparMaterial = texto(agrupar);
        l.produtoPara = texto(produtoPara);
        // The material's code is a text: one that is no number is refused where the grouping
        // reads it as one, not here.
        try {
            l.produtoParaNumero = numero(produtoPara);
        } catch (const Exception &e) {
            // produtoParaNumero keeps its default here, so a reader must look at produtoParaRecusa
            // before using the number.
            l.produtoParaRecusa = e.Message();
        }
        l.produtoDe = texto(produtoDe);
        l.produtoDescricao = texto(descricao);
        l.descricaoProdutoPara = texto(descricaoPara);
        l.unidadeMedida = texto(unidadeMedida);
        l.unidadeMaterial = texto(unidadeMaterial);
        l.unidadeEstoque = texto(unidadeEstoque);
        l.cfopDe = texto(cfopDe);
        l.cfopPara = texto(cfopPara);
        l.icmsDe = texto(icmsDe);
        l.icmsPara = texto(icmsPara);
        l.ipiDe = texto(ipiDe);
        l.ipiPara = texto(ipiPara);
        l.cofinsDe = texto(cofinsDe);
        l.cofinsPara = texto(cofinsPara);
        // The flag and the number are both kept: the grouping compares the number, while the item
        // needs to know a Null. In a grid without the field each row reads 0, so the material
        // alone forms the groups.
        l.sequencialNotaSaidaNula = nulo(remessa);
        l.sequencialNotaSaida = numero(remessa);
        l.quantidadeConvertida = numero(convertida);
        l.produtoValor = numero(produtoValor);
        l.produtoQtde = numero(produtoQtde);
        l.codigoAlmoxarifado = numero(almoxarifado);
        l.valorFrete = numero(frete);
        l.reducaoIcms = numero(reducao);
        l.produtoValorLiquido = numero(liquido);
        l.aplicacaoDireta = aplicacao ? aplicacao->AsInteger() : 0;
        l.aplicacaoDiretaNula = nulo(aplicacao);
        l.aplicacaoDiretaNumero = numero(aplicacao);
        l.quantidadeCaixaNula = nulo(caixa);
        l.quantidadeCaixaNumero = numero(caixa);
        for (size_t k = 0; k < 16; ++k)
            l.somas[k] = numero(somas[k]);
        for (size_t k = 0; k < 5; ++k)
            l.aliquotas[k] = numero(aliquotas[k]);
        l.regraIcms = valor(regraIcms);
        l.regraIpi = valor(regraIpi);
        l.regraPisCofins = valor(regraPisCofins);
        l.formatoIcmsStRetido = valor(formato);
        l.fatorConversao = fator ? fator->Value() : QVariant();
    }
    return grade;
}

std::vector<ItemAgrupado> AgrupaItens(TDataSet *g, const RegrasDoAgrupamento &regras, double &ultimoAlmoxarifado)
{
    return AgrupaItens(LeGrade(g), regras, ultimoAlmoxarifado);
}

// Merges neighbouring rows in one pass and never looks back, so the rows must come sorted by
// material and remittance note: materials 7, 7, 9, 7 would give three items, not two. The items
// keep the order of their groups' first rows.
std::vector<ItemAgrupado> AgrupaItens(const GradeDaNota &g, const RegrasDoAgrupamento &regras, double &ultimoAlmoxarifado)
{
    std::vector<ItemAgrupado> itens;
    const std::vector<LinhaDaGrade> &linhas = g.linhas;
    const auto marcada = [](const LinhaDaGrade &l) { return l.agruparMaterial.trimmed() == QLatin1String("S"); };
    // A row's material as a number, read where the group's key is.
    const auto materialDa = [&linhas](size_t k) {
        // A row whose material is no number is refused when the grouping reaches it, after earlier
        // groups were made; that list is dropped with the exception, though ultimoAlmoxarifado may
        // have moved by then.
        if (!linhas[k].produtoParaRecusa.isEmpty())
            throw Exception(linhas[k].produtoParaRecusa);
        return linhas[k].produtoParaNumero;
    };
    size_t k = 0;
    while (k < linhas.size()) {
        // A group goes on while its rows' material and remittance note stay.
        const double material = materialDa(k);
        const double remessa = linhas[k].sequencialNotaSaida;
        const LinhaDaGrade &primeira = linhas[k];
        // A ticked first row may stand at 0, an unticked one raises the exception. agrupaItens
        // turns the check off for returns and complementary notes.
        if (regras.conferirQuantidade && primeira.quantidadeConvertida == 0 && !marcada(primeira))
            throw Exception(QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade esteja "
                                           "preenchida! Por Favor Verifique os itens!"));
        ItemAgrupado &item = itens.emplace_back();
        item.produtoPara = textoDoCampo(primeira.produtoPara, g.tamanhoProdutoPara);
        item.produtoDescricao = textoDoCampo(primeira.produtoDescricao, g.tamanhoProdutoDescricao);
        item.aplicacaoDireta = inteiroDoCampo(primeira.aplicacaoDiretaNula, primeira.aplicacaoDiretaNumero).toInt();
        item.quantidadeCaixa = inteiroDoCampo(primeira.quantidadeCaixaNula, primeira.quantidadeCaixaNumero);
        // The rules come from the group's first row and are copied under automatic taxes alone;
        // otherwise the item's three ids stay as they were made.
        if (regras.impostoAutomatico) {
            item.regraIcms = primeira.regraIcms;
            item.regraIpi = primeira.regraIpi;
            item.regraPisCofins = primeira.regraPisCofins;
        }
        if (regras.apontaRemessa)
            item.sequencialNotaSaida = inteiroDoCampo(primeira.sequencialNotaSaidaNula, primeira.sequencialNotaSaida).toDouble();
        // A CT-e item takes its rates from the first row; other documents overwrite them row by
        // row below, so their last row decides.
        if (regras.cte)
            for (size_t a = 0; a < 5; ++a)
                item.*kAliquotas[a].second = primeira.aliquotas[a];
        double valor = 0, quantidade = 0, convertida = 0;
        QVariant formatoUltimo;
        // The row that gave material and remessa is tested first and matches, so k moves on at
        // least once per group. materialDa also checks the text of each row it reaches.
        for (; k < linhas.size() && materialDa(k) == material && linhas[k].sequencialNotaSaida == remessa; ++k) {
            const LinhaDaGrade &l = linhas[k];
            valor += l.produtoValor;
            // A ticked row states the quantity of the whole group, an unticked one its own share.
            // Three rows worth 10, 20 and 30 with quantity 5 each: ticked, they make quantity 5
            // and unit value 12; unticked, quantity 15 and unit value 4.
            if (marcada(l)) {
                quantidade = l.produtoQtde;
                convertida = l.quantidadeConvertida;
                // A ticked row without a warehouse leaves both the item's and the caller's last
                // one as they were.
                if (l.codigoAlmoxarifado > 0) {
                    item.codigoAlmoxarifado = l.codigoAlmoxarifado;
                    ultimoAlmoxarifado = l.codigoAlmoxarifado;
                }
                // A ticked row's units replace the item's only where it has one.
                if (const QString t = textoDoCampo(l.unidadeMaterial, g.tamanhoUnidadeMaterial); !t.isEmpty())
                    item.unidadeMaterial = t;
                if (const QString t = textoDoCampo(l.unidadeEstoque, g.tamanhoUnidadeEstoque); !t.isEmpty())
                    item.unidadeEstoque = t;
            } else {
                quantidade += l.produtoQtde;
                convertida += l.quantidadeConvertida;
                // An unticked row sets the warehouse and the texts below even when its own are 0
                // or empty, so the last such row decides.
                item.codigoAlmoxarifado = l.codigoAlmoxarifado;
                ultimoAlmoxarifado = item.codigoAlmoxarifado;
                item.unidadeMaterial = textoDoCampo(l.unidadeMaterial, g.tamanhoUnidadeMaterial);
                item.unidadeEstoque = textoDoCampo(l.unidadeEstoque, g.tamanhoUnidadeEstoque);
                item.valorFrete = l.valorFrete;
                item.cfopPara = textoDoCampo(l.cfopPara, g.tamanhoCfopPara);
                item.icmsPara = textoDoCampo(l.icmsPara, g.tamanhoIcmsPara);
                item.cofinsPara = textoDoCampo(l.cofinsPara, g.tamanhoCofinsPara);
                item.ipiPara = textoDoCampo(l.ipiPara, g.tamanhoIpiPara);
            }
            if (!regras.cte)
                for (size_t a = 0; a < 5; ++a)
                    item.*kAliquotas[a].second = l.aliquotas[a];
            item.reducaoIcms = l.reducaoIcms;
            // l.somas[s] was read from the column named in kSomas[s], so the member pointer at the
            // same place is the one to add it to.
            for (size_t s = 0; s < 16; ++s)
                item.*kSomas[s].second += l.somas[s];
            formatoUltimo = l.formatoIcmsStRetido;
        }
        item.produtoValor = valor;
        item.produtoQtde = quantidade;
        item.quantidadeConvertida = convertida;
        item.produtoUnitario = quantidade > 0 ? valor / quantidade : 0.0;
        // Automatic taxes bring the format from the group's last row; otherwise it is 1 where the
        // item has an ST value, and is left alone where it has none.
        if (regras.impostoAutomatico)
            item.formatoIcmsStRetido = formatoUltimo;
        else if (item.valorIcmsSt > 0)
            item.formatoIcmsStRetido = 1.0;
        // A value is worked out where the rows brought a rate but no value: a base of 1000 at 1.65
        // gives 16.5. It is left unrounded.
        if (item.valorPis == 0 && item.aliquotaPis > 0)
            item.valorPis = item.aliquotaPis * item.basePis / 100.0;
        if (item.valorCofins == 0 && item.aliquotaCofins > 0)
            item.valorCofins = item.aliquotaCofins * item.baseCofins / 100.0;
    }
    return itens;
}

}  // namespace importacao_xml_grava

// The grid as the checks before it sorted and read it (material, ticked flag, remittance): nothing
// since has changed or moved a row.
std::vector<ItemAgrupado> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::agrupaItens()
{
    RegrasDoAgrupamento regras;
    // Both flags must be 0 for the quantity check to run; either one set lets rows at 0 through.
    regras.conferirQuantidade = campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() == 0 && campo(q_CategoriaEntrada, "NOTA_COMPLEMENTO")->AsInteger() == 0;
    regras.cte = TipoDocumento != QLatin1String("NFe");
    regras.impostoAutomatico = vImpostoEntradaAutomatico;
    regras.apontaRemessa = vRealizaApontamentoRetornoNotaRemessa == 1;
    // m_gradeLida must have been filled before this call. ultimoAlmoxarifado goes by reference and
    // is updated as the rows are met.
    return AgrupaItens(*m_gradeLida, regras, ultimoAlmoxarifado);
}

// ---------------------------------------------------------------------------------------------
// Stage 8: one item row per grouped item.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereItens(double sequencial, const std::vector<ItemAgrupado> &itensAgrupados,
                                                          const CadastroDosMateriais &cadastro, const std::vector<double> &chaves)
{
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    SituacoesTributarias situacoes;
    LinhasNovas linhas(QStringLiteral("NOVRA_MAT.ITEM_ENTRADA"));  // written at the end
    // Each item sets every column below in the same order: its row is made in place.
    ColunasEmOrdem c;
    // The situations and CFOP credits of the item before, for an item of the same codes and unit
    // (most of a note's): the same answers, without the codes padded and looked up again.
    struct Tributacao {
        QString ipi, icms, cofins, unidade;
        double cfop = 0;
        bool lida = false;
        Situacao situacaoIpi, situacaoIcms, situacaoPis;
        std::pair<QVariant, QVariant> credito;
    } anterior;
    int itens = 0;
    for (const ItemAgrupado &it : itensAgrupados) {
        const double material = importacao_xml::ValorDoXml(it.produtoPara);
        const double cfop = importacao_xml::ValorDoXml(it.cfopPara);
        // A pair of warehouse and material the register does not permit goes to
        // RecusaAlmoxarifado; the item goes on if that returns true, and Abort is called if not.
        // No item row has been written at this point.
        if (!cadastro.permitido(it.codigoAlmoxarifado, material) && !RecusaAlmoxarifado(it.codigoAlmoxarifado, material))
            Abort();
        // The item's unit and codes read at once; the unit's refusal comes first.
        const bool comoAnterior = anterior.lida && cfop == anterior.cfop && it.ipiPara == anterior.ipi && it.icmsPara == anterior.icms
                                  && it.cofinsPara == anterior.cofins && it.unidadeMaterial == anterior.unidade;
        // An item of the item before's unit and codes has them checked and read already.
        if (!comoAnterior) {
            // Comes first so that the readers that fill anterior below find their answers cached.
            situacoes.antecipa(it.ipiPara, it.icmsPara, it.cofinsPara, cfop, it.unidadeMaterial);
            validaUnidadeMedida(it.unidadeMaterial, situacoes);
            // The texts are kept as the item has them, so an ICMS code "40" after "040" counts as
            // different; that costs no further query for the code, as both end at the cache key
            // "C040".
            anterior = Tributacao{it.ipiPara,
                                  it.icmsPara,
                                  it.cofinsPara,
                                  it.unidadeMaterial,
                                  cfop,
                                  true,
                                  situacoes.ipi(it.ipiPara),
                                  situacoes.icms(it.icmsPara),
                                  situacoes.pisCofins(it.cofinsPara),
                                  situacoes.creditoDoCfop(cfop)};
        }

        const double convertida = it.quantidadeConvertida;
        const double valorProduto = it.produtoValor;
        const double desconto = it.descontoItem;
        const double mercadoria = valorProduto - desconto;
        const double valorIpiAgrupado = it.valorIpi;
        // Each part passes through Centavos before the sum. An item of 100 with 10 off, 5 of
        // expenses and 2.50 of freight has the base 97.50, which stands in where the document
        // brings none.
        const double baseArredondada = Centavos(valorProduto) - Centavos(desconto) + Centavos(it.despesasAcessorias) + Centavos(it.valorFrete);
        // A CT-e item's bases are its own apportioned share of the service.
        const auto baseDoItem = [&](double b) { return nfe && b == 0 ? baseArredondada : b; };

        // IPI.
        const Situacao &ipi = anterior.situacaoIpi;
        // Starts as the sum from the rows and gives way to a worked-out value just where the item
        // is credited and has a rate: a base of 200 at 5 gives 10.
        double valorIpi = valorIpiAgrupado;
        int creditaIpi = 0;
        double aliquotaIpi = 0, baseIpi = 0;
        // A code that is not on file is treated like type 1, so an unknown situation still gives
        // the credit.
        if (!ipi.existe || ipi.tipo == 1) {
            creditaIpi = 1;
            aliquotaIpi = it.aliquotaIpi;
            baseIpi = baseDoItem(it.baseIpi);
            if (aliquotaIpi > 0)
                valorIpi = aliquotaIpi * baseIpi / 100.0;
        }
        // ICMS.
        const Situacao &icms = anterior.situacaoIcms;
        double aliquotaIcms = 0, valorIcms = 0;
        int creditaIcms = 0;
        // Taken outside the test, so the row has its ICMS base even when nothing is credited and
        // rate and value are 0.
        double baseIcms = baseDoItem(it.baseIcms);
        if (!icms.existe || icms.tipo == 1) {
            aliquotaIcms = it.aliquotaIcms;
            valorIcms = it.valorIcms;
            creditaIcms = 1;
            // Under the automatic entry taxes a CT-e row holds the rule's rate and none of the CT-e's
            // values: its base is its own share of the service and its ICMS that base at the rate, so
            // the CT-e's tax is credited and the taxed item is not left without its value.
            if (!nfe && vImpostoEntradaAutomatico && aliquotaIcms > 0 && valorIcms == 0) {
                // baseDoItem returns a CT-e's 0 unchanged, so the fallback to the item's own
                // amount is made here.
                if (baseIcms == 0)
                    baseIcms = baseArredondada;
                // 1000 at 12 gives 120; this value passes through Centavos, unlike the IPI, PIS
                // and COFINS products.
                valorIcms = Centavos(baseIcms * aliquotaIcms / 100.0);
            }
        }
        // PIS and COFINS.
        const Situacao &pis = anterior.situacaoPis;
        // One situation governs both PIS and COFINS. Type 1 with the zero-rate flag gives no
        // credit; a code not on file does.
        const bool creditaPis = !pis.existe || (pis.tipo == 1 && pis.aliquotaZero != 1);
        // Without the credit, rates and values are 0, and the tests for a positive rate below then
        // leave the values alone; the bases are written all the same.
        const double aliquotaPis = creditaPis ? it.aliquotaPis : 0.0;
        const double aliquotaCofins = creditaPis ? it.aliquotaCofins : 0.0;
        const double basePis = baseDoItem(it.basePis);
        const double baseCofins = baseDoItem(it.baseCofins);
        double valorPis = creditaPis ? it.valorPis : 0.0;
        double valorCofins = creditaPis ? it.valorCofins : 0.0;
        // A positive rate replaces the value from the rows: 1000 at 1.65 gives 16.5 even if the
        // document said 16.49.
        if (aliquotaPis > 0)
            valorPis = aliquotaPis * basePis / 100.0;
        if (aliquotaCofins > 0)
            valorCofins = aliquotaCofins * baseCofins / 100.0;

        // Holds the key's place, since each row must have the same columns in the same order; poe
        // fills it once the loop is over.
        c.insert(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), QVariant());  // its key below
        c.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial);
        c.insert(QStringLiteral("CODIGO_ALMOXARIFADO"), it.codigoAlmoxarifado);
        c.insert(QStringLiteral("CODIGO_MATERIAL"), material);
        c.insert(QStringLiteral("QUANTIDADE"), convertida > 0 ? convertida : 0.0);
        // Goods worth 120 converted to 12 units cost 10 each; without a converted quantity there
        // is nothing to divide by, and the whole value stands as the unit's.
        c.insert(QStringLiteral("VALOR_UNITARIO"), convertida > 0 ? valorProduto / convertida : valorProduto);
        // Uses the IPI summed from the rows, not the valorIpi worked out above, which goes to
        // VALOR_IPI_NFE.
        c.insert(QStringLiteral("VALOR_TOTAL"), valorIpiAgrupado > 0 ? mercadoria + valorIpiAgrupado : mercadoria);
        // The rate as grouped, credited or not; ALIQUOTA_IPI_NFE below is 0 when there is no
        // credit.
        c.insert(QStringLiteral("IPI"), it.aliquotaIpi);
        c.insert(QStringLiteral("ICMS"), aliquotaIcms);
        ZerosItem(c);  // the material's IPI-in-ICMS-base flag below
        c.insert(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), it.unidadeMaterial);
        // The quantity before conversion, beside QUANTIDADE after it; both are 0 when nothing was
        // converted.
        c.insert(QStringLiteral("QUANTIDADE_CONVERSAO"), convertida > 0 ? it.produtoQtde : 0.0);
        c.insert(QStringLiteral("REDUCAO_ICMS"), it.reducaoIcms);
        c.insert(QStringLiteral("CREDITA_IPI"), creditaIpi);
        c.insert(QStringLiteral("CREDITA_ICMS"), creditaIcms);
        c.insert(QStringLiteral("VALOR_MERCADORIA"), mercadoria);
        c.insert(QStringLiteral("VALOR_IPI"), valorIpiAgrupado);
        c.insert(QStringLiteral("VALOR_UNITARIO_ITEM"), it.produtoUnitario);
        c.insert(QStringLiteral("VALOR_DESCONTO_ITEM"), desconto);
        c.insert(QStringLiteral("UNIDADE_ENTRADA"), it.unidadeEstoque);
        c.insert(QStringLiteral("QUANTIDADE_UND"), convertida > 0 ? convertida : 0.0);
        c.insert(QStringLiteral("APLICACAO_DIRETA"), it.aplicacaoDireta);
        c.insert(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), cfop);
        c.insert(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), it.icmsPara);
        c.insert(QStringLiteral("CREDITA_PIS"), creditaPis ? 1 : 0);
        c.insert(QStringLiteral("CREDITA_COFINS"), creditaPis ? 1 : 0);
        c.insert(QStringLiteral("ALIQUOTA_PIS"), aliquotaPis);
        c.insert(QStringLiteral("ALIQUOTA_COFINS"), aliquotaCofins);
        c.insert(QStringLiteral("BASE_CALCULO_ICMS"), baseIcms);
        c.insert(QStringLiteral("ALIQUOTA_ICMS_NFE"), aliquotaIcms);
        c.insert(QStringLiteral("VALOR_ICMS_NFE"), valorIcms);
        c.insert(QStringLiteral("BASE_CALCULO_ICMS_ST"), it.baseIcmsSt);
        c.insert(QStringLiteral("ALIQUOTA_ICMS_ST"), it.aliquotaIcmsSt);
        c.insert(QStringLiteral("VALOR_ICMS_ST"), it.valorIcmsSt);
        c.insert(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), it.ipiPara);
        c.insert(QStringLiteral("BASE_CALCULO_IPI"), creditaIpi ? baseIpi : 0.0);
        c.insert(QStringLiteral("ALIQUOTA_IPI_NFE"), aliquotaIpi);
        c.insert(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), it.cofinsPara);
        c.insert(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), it.cofinsPara);
        c.insert(QStringLiteral("BASE_CALCULO_PIS"), basePis);
        c.insert(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), aliquotaPis);
        c.insert(QStringLiteral("VALOR_PIS_NFE"), valorPis);
        c.insert(QStringLiteral("BASE_CALCULO_COFINS"), baseCofins);
        c.insert(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"), aliquotaCofins);
        c.insert(QStringLiteral("VALOR_COFINS_NFE"), valorCofins);
        c.insert(QStringLiteral("CREDITA_ICMS_ST"), icms.substituicao == 1 ? 1 : 0);
        c.insert(QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST"), it.reducaoIcms);
        c.insert(QStringLiteral("VALOR_FRETE"), it.valorFrete);
        c.insert(QStringLiteral("DESPESAS_ACESSORIAS"), it.despesasAcessorias);
        c.insert(QStringLiteral("VALOR_IPI_NFE"), valorIpi);
        LiberacaoItem(c, vImpostoEntradaAutomatico, it.regraIcms, it.regraIpi,
                      it.regraPisCofins);
        const double remessa = vRealizaApontamentoRetornoNotaRemessa == 1 ? it.sequencialNotaSaida : 0.0;
        // A 0 is written as a Null, and still inserted: leaving the column out would break the
        // common order of the rows.
        c.insert(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), remessa != 0 ? QVariant(remessa) : QVariant());
        c.insert(QStringLiteral("QUANTIDADE_CAIXA"), it.quantidadeCaixa);
        c.insert(QStringLiteral("BASE_CALCULO_ICMS_ST_RETIDO"), it.baseIcmsStRetido);
        c.insert(QStringLiteral("ALIQUOTA_ICMS_ST_RETIDO"), it.aliquotaIcmsStRetido);
        c.insert(QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"), it.aliquotaRedIcmsStRetido);
        c.insert(QStringLiteral("FORMATO_ICMS_ST_RETIDO"), it.formatoIcmsStRetido);
        c.insert(QStringLiteral("VALOR_ICMS_ST_RETIDO"), it.valorIcmsStRetido);
        // The credit kind and base the CFOP allows (the smallest of each) and the material's own
        // IPI-in-ICMS-base flag.
        const auto &credito = anterior.credito;
        c.insert(QStringLiteral("CODIGO_TIPO_CREDITO"), credito.first);
        c.insert(QStringLiteral("CODIGO_BASE_CREDITO"), credito.second);
        c.insert(QStringLiteral("DESTACA_IPI_BASE_CALCULO_ICMS"), cadastro.destacaIpiNaBaseIcms(material));

        if (!nfe) {
            importacao_xml::ParametroCte p;
            p.descricao = it.produtoDescricao;
            // Read back from the row, not from the item, so the parameter learns what was saved:
            // an ICMS that is not credited teaches the rate 0. These lines must therefore follow
            // the inserts above.
            p.codigoMaterial = c.value(QStringLiteral("CODIGO_MATERIAL"));
            p.unidadeMedida = c.value(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
            p.cstIcms = c.value(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
            p.aliquotaIcms = c.value(QStringLiteral("ALIQUOTA_ICMS_NFE"));
            p.cstIpi = c.value(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"));
            p.aliquotaIpi = c.value(QStringLiteral("ALIQUOTA_IPI_NFE"));
            p.cstPisCofins = c.value(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"));
            p.aliquotaPis = c.value(QStringLiteral("ALIQUOTA_PIS"));
            p.aliquotaCofins = c.value(QStringLiteral("ALIQUOTA_COFINS"));
            gravaParametrosCte(p);
        }
        linhas.adiciona(c);
        ++itens;
    }
    // The keys in the items' order, as NEXTVAL item by item gives them (taken with the note's).
    linhas.poe(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), std::vector<QVariant>(chaves.begin(), chaves.end()));
    // Nothing reaches ITEM_ENTRADA before this line, so an item refused in the loop leaves no
    // earlier ones behind. chaves must hold one key per item, in the same order as itensAgrupados.
    linhas.grava();
}
