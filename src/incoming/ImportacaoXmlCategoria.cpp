// The import form's entry category: the search, the category's options (panels and columns), the
// purchase-order memo and the DE-PARA lookup that fills the item grid from the bound document,
// one row per NF-e item or per CT-e freight component, the firm's own values from the category's
// mappings or, in the automatic mode, from the entry tax rules.
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <cmath>

namespace {

using nota_entrada::campo;
using importacao_xml::ChaveDeParaCfop;
using importacao_xml::ChaveDeParaIcms;
using importacao_xml::ChaveDeParaIpi;
using importacao_xml::ChaveDeParaPisCofins;
using importacao_xml::Elementos;
using importacao_xml::TextoAnsiUtf8;
using importacao_xml::ValorDoXml;

// Hand-over keys of the purchase-order memo: the memo's own lines and the listed orders.
constexpr int kChaveMemoOrdens = 98;
// atualizaMemoOrdemCompra writes both keys as plain numbers in its SELECT, so changing one of
// these constants means changing that statement too.
constexpr int kChaveOrdensListadas = 99;

const QString kSemCategoria = QStringLiteral("Categoria de entrada não cadastrada");

QString texto(const IXMLNode &no, const char *nome) { return importacao_xml::Texto(no, QString::fromLatin1(nome)); }

// A null parent gives a null child, so a group the document does not have can be passed on by the
// callers without a test at each level.
IXMLNode filho(const IXMLNode &no, const char *nome) { return no ? no->ChildNodes().FindNode(QString::fromLatin1(nome)) : nullptr; }

// These two write one field of the row being built, which must already be in insert or edit state.
// The first takes a ready value, a null one blanking the field; the second takes a number as the
// document's text.
void poe(TDataSet *d, const char *nome, const QVariant &valor) { importacao_xml::PoeCampo(d, nome, valor); }
void poeNumero(TDataSet *d, const char *nome, const QString &t) { importacao_xml::PoeNumeroXml(d, nome, t); }

double numero(TDataSet *d, const char *nome) { return campo(d, nome)->AsFloat(); }

// Removes every "-1" from the text, so a code of "-1" shows as empty and "000" stays as it is. It
// serves the codes written to the row; the ICMS and IPI mapping keys are made from the code before
// this removal.
QString semMenosUm(QString t) { return t.remove(QStringLiteral("-1")); }

// Reads one column of an opened mapping. Callers treat a null result as no mapping found.
QVariant primeiro(TQuery *q, const char *coluna) { return importacao_xml::PrimeiroValor(q, coluna); }

template <typename F>
void linhaDoItem(TDataSet *d, F &&monta)
{
    importacao_xml::LinhaDoItem(d, std::forward<F>(monta));
}

void abreMapeamento(TQuery *q, const QString &chave, double categoria) { importacao_xml::AbreMapeamento(q, chave, categoria); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries and events.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaQueriesCategoria()
{
    // The supplier is the issuer, its CNPJ compared by the digits.
    Q_MaterialFornecedor = NovaQuery(this, QStringLiteral("Q_MaterialFornecedor"),
                                     QStringLiteral("SELECT MF.CODIGO_MATERIAL, M.DESCRICAO, MF.CODIGO_FORNECEDOR, M.ID_CLASSIFICACAO_FISCAL\n"
                                                    "  FROM NOVRA_MAT.MATERIAL_FORNECEDOR MF\n"
                                                    "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
                                                    "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = MF.CODIGO_FORNECEDOR\n"
                                                    " WHERE MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR\n"
                                                    "   AND NOVRA.SO_NUMERO(F.CGC) = :CGC\n"
                                                    " ORDER BY MF.CODIGO_FORNECEDOR, MF.CODIGO_MATERIAL"));
    // The three mappings made with this share one shape: table, column of the document's code,
    // column of the firm's code, and id. PIS and COFINS have a query of their own below because it
    // also brings default rates.
    const auto mapeamento = [this](const char *nome, const char *tabela, const char *de, const char *para, const char *id) {
        return importacao_xml::NovaConsultaMapeamento(this, nome, tabela, de, para, id);
    };
    Q_NatOperacao = mapeamento("Q_NatOperacao", "DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA",
                               "ID_DEPARA_NATUREZA_OPERACAO");
    Q_STIcmsPara = mapeamento("Q_STIcmsPara", "DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", "ID_DEPARA_ST");
    Q_IPIPara = mapeamento("Q_IPIPara", "DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", "ID_DEPARA_ST_IPI");
    // The default rates are the own situation's, non-cumulative unless the company says otherwise.
    Q_PISCofinsPara = NovaQuery(
        this, QStringLiteral("Q_PISCofinsPara"),
        QStringLiteral("SELECT D.CODIGO_ST_PIS_COFINS_PARA,\n"
                       "       ") + ColunasAliquotaPisCofinsPadrao() + QStringLiteral("\n"
                       "  FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS D\n"
                       "  LEFT JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = D.CODIGO_ST_PIS_COFINS_PARA AND S.OPERACAO = 'E'\n"
                       "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       " WHERE D.CODIGO_ST_PIS_COFINS_DE = :DE AND D.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA\n"
                       " ORDER BY D.ID_DEPARA_ST_PIS_COFINS"));
    // The newest earlier entry of the material, own CFOP and supplier (undated entries last).
    Q_UltimoLancamento = NovaQuery(this, QStringLiteral("Q_UltimoLancamento"),
                                   QStringLiteral("SELECT I.SITUACAO_TRIBUTARIA_ICMS, I.SITUACAO_TRIBUTARIA_IPI, I.SITUACAO_TRIBUTARIA_PIS\n"
                                                  "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                                  "  JOIN NOVRA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                                  " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND I.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO\n"
                                                  "   AND N.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                                  " ORDER BY CASE WHEN N.DATA_ENTRADA IS NULL THEN 1 ELSE 0 END, N.DATA_ENTRADA DESC,\n"
                                                  "          N.SEQUENCIAL_NOTA_ENTRADA DESC, I.SEQUENCIAL_ITEM_ENTRADA DESC"));
    // The aliases are the names atualizaColunaReducao reads. The code is compared as text, so the
    // caller has to pass it with its leading zeros.
    Q_SituacaoTributaria = NovaQuery(this, QStringLiteral("Q_SituacaoTributaria"),
                                     QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO TIPO_TRIBUTACAO_ICMS, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO TIPO_REDUCAO_ICMS\n"
                                                    "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"));
    // A parameter whose material is gone still applies here.
    Q_BuscaParametroImport = importacao_xml::NovaConsultaParametroCte(this, false);
}

// Connects the fields to their handlers. Typing in the category merely refreshes the hint; leaving
// the field loads the category and its rows.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaEventosCategoria()
{
    edt_CategoriaEntrada->OnChange = [this](QObject *s) { edt_CategoriaEntradaChange(s); };
    edt_CategoriaEntrada->OnExit = [this](QObject *s) { edt_CategoriaEntradaExit(s); };
    edt_CategoriaEntrada->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { edt_CategoriaEntradaKeyDown(s, key, shift); };
    b_Pesquisa->OnClick = [this](QObject *s) { b_PesquisaClick(s); };
    btnVisualizaRegrasImpostos->OnClick = [this](QObject *s) { btnVisualizaRegrasImpostosClick(s); };
    // The date edit's text changes on every key; its value only when the text is another date.
    connect(edt_Data, &QLineEdit::textChanged, this, [this, valor = std::make_shared<QDateTime>()] {
        // Runs at every change of the text, before the comparison below, so the hint also follows
        // a date that is still half typed.
        edt_DataPropertiesChange(edt_Data);
        const QDateTime agora = edt_Data->DateTime();
        // The last date is held through a shared pointer so that it lasts from one signal to the
        // next: the lambda's own captures are constant, but what the pointer refers to can be
        // changed. Keys that leave the date as it was end here.
        if (agora == *valor)
            return;
        *valor = agora;
        edt_DataPropertiesEditValueChanged(edt_Data);
    });
}

// ---------------------------------------------------------------------------------------------
// Hint, search, exit.

namespace {
double categoriaDigitada(const TNumEdit *e) { return importacao_xml::CategoriaDigitada(e); }
}  // namespace

// The hint shows while either the date or the category is missing. Both fields' handlers call
// this, so whichever is filled last hides it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaDicaPreenchimento()
{
    lbPreenchimento->setVisible(edt_Data->text().trimmed().isEmpty() || categoriaDigitada(edt_CategoriaEntrada) == 0);
}

// Nothing is loaded while typing: entering 12 passes through 1 without fetching that category's
// rows.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaChange(QObject *) { atualizaDicaPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_DataPropertiesChange(QObject *) { atualizaDicaPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_DataPropertiesEditValueChanged(QObject *)
{
    atualizaDicaPreenchimento();
    // The automatic tax mode is settled again for the new date, as it is when the category field
    // is left.
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key != VK_F3)
        return;
    // Clears the key so that F3 is not handled a second time by the control. The click then takes
    // the same path as the mouse does.
    key = 0;
    b_Pesquisa->Click();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick(QObject *sender)
{
    if (sender != b_Pesquisa)
        return;
    const QVariant v = importacao_xml::PesquisaCategoriaEntrada(OnPesquisa);
    // A search closed without a choice leaves the category and the loaded rows as they were.
    if (v.isNull() || !v.isValid() || v.toString().isEmpty())
        return;
    edt_CategoriaEntrada->SetText(v.toString());
    // Setting the text does not leave the field, so the exit handler, where the category is
    // loaded, is called directly.
    edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

// Loads the typed category. It resets the options, opens the category's record, rebuilds the rows
// if the category is another one, reads the options, regenerates the titles, and finally sets
// columns, panels and the automatic mode.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(QObject *)
{
    const TAmpulheta ampulheta;
    // These start at 0 on each exit, so neither an empty nor an unknown category keeps the options
    // of the one before.
    vRealizaApontamentoRetornoNotaRemessa = 0;
    vIdModalidadeTransporte = 0;
    vCategoriaServico = 0;
    const double categoria = categoriaDigitada(edt_CategoriaEntrada);
    lblCategoria->SetCaption(importacao_xml::DescricaoCategoriaEntrada(categoria));
    if (categoria > 0) {
        // Has to come before the lookup, which sets this permission again when a mapping's default
        // rate is applied. Leaving the field with the same category keeps it, because the rows are
        // not rebuilt then.
        if (categoria != old_Categoria)
            permiteAlterarAliqPISCOFINS = false;
        q_CategoriaEntrada->Close();
        q_CategoriaEntrada->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
        q_CategoriaEntrada->Open();
        // ColunaItens gives a negative index when the grid has no such column. This runs before
        // the check for an unknown category, so in that case the column is hidden as well.
        if (const int c = ColunaItens(QStringLiteral("QtdeCxPc")); c >= 0) {
            cxGrid1DBBandedTableView1->Columns[size_t(c)].Visible =
                !q_CategoriaEntrada->IsEmpty() && campo(q_CategoriaEntrada, "UTILIZA_QUANTIDADE_CAIXA")->AsInteger() == 1;
            cxGrid1DBBandedTableView1->BandsChanged();
        }
        // The focus goes back to the field before the exception ends the handler. The rows and
        // old_Categoria are not touched, so the grid still holds the previous category's lookup.
        if (q_CategoriaEntrada->IsEmpty()) {
            if (edt_CategoriaEntrada->isVisible() && edt_CategoriaEntrada->isEnabled())
                edt_CategoriaEntrada->setFocus();
            throw Exception(kSemCategoria);
        }
        // The chosen category is set before the steps below that depend on it.
        SetSeqCategoriaEntrada(categoria);
        // The rows are those of the category the invoice is saved under: another category
        // than the one they were loaded for builds them again from the document.
        if (old_Categoria == 0 || categoria != old_Categoria) {
            // The lookup records the category in old_Categoria itself. Leaving the field again
            // with 5 after loading 5 therefore keeps the rows and the clerk's changes in them,
            // while going from 5 to 7 builds them again.
            buscaDeParaCategoria();
            atualizaMemoOrdemCompra();
        }
        // Read once the rows stand, so during the lookup above these three options are still 0.
        vRealizaApontamentoRetornoNotaRemessa = campo(q_CategoriaEntrada, "REALIZAR_APONTAMENTO_RET_REM")->AsInteger();
        vCategoriaServico = campo(q_CategoriaEntrada, "SERVICOS")->AsInteger();
        vIdModalidadeTransporte = campo(q_CategoriaEntrada, "ID_MODALIDADE_TRANSPORTE")->AsInteger();
        // Outside the test for another category: the titles are generated again at each exit with
        // a valid category, even when the rows are kept.
        geraTitulosAutomaticos();
    }
    // Also reached with no category. The flag is 0 by then and the column is hidden.
    atualizaColunaNotaRemessa();
    if (RxMemoryData->Active() && !RxMemoryData->IsEmpty()) {
        atualizaColunaReducao();
        // The order matters: clearing resets the occurrence, contract and animal-order flags, and
        // setting up the panels raises the ones this category asks for. The other way round they
        // would all end at 0.
        limpaDadosCategoria();
        configuraPaineisCategoria();
    }
    atualizaDicaPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaColunaNotaRemessa()
{
    if (const int c = ColunaItens(QStringLiteral("NotaRemessa")); c >= 0) {
        cxGrid1DBBandedTableView1->Columns[size_t(c)].Visible = vRealizaApontamentoRetornoNotaRemessa == 1;
        cxGrid1DBBandedTableView1->BandsChanged();
    }
}

// "% Redução" by the current row's ICMS situation: shown only for a situation taxed at a rate
// that has a reduction type.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaColunaReducao()
{
    // The column is shown or hidden for the whole grid, yet the decision comes from the one row
    // the dataset stands on.
    const int c = ColunaItens(QStringLiteral("ReducaoIcms"));
    if (c < 0)
        return;
    const QString de = campo(RxMemoryData, "IcmsDe")->AsString().trimmed();
    bool ok = false;
    de.toDouble(&ok);
    // A situation that is not a number is looked up as 0.
    const double codigo = ok ? de.toDouble() : 0;
    Q_SituacaoTributaria->Close();
    // Padded to the three digits of the table's code: 20 becomes "020" and 0 becomes "000".
    // Without the zeros the text comparison would not find them.
    Q_SituacaoTributaria->ParamByName(QStringLiteral("CODIGO"))->SetAsString(QString::number(codigo, 'f', 0).rightJustified(3, QLatin1Char('0')));
    Q_SituacaoTributaria->Open();
    const bool achou = !Q_SituacaoTributaria->IsEmpty();
    // A situation not found hides the column. The test on achou comes first, so no field of an
    // empty result is read.
    const bool visivel = achou && campo(Q_SituacaoTributaria, "TIPO_TRIBUTACAO_ICMS")->AsInteger() == 1
                         && campo(Q_SituacaoTributaria, "TIPO_REDUCAO_ICMS")->AsInteger() != 0;
    cxGrid1DBBandedTableView1->Columns[size_t(c)].Visible = visivel;
    cxGrid1DBBandedTableView1->BandsChanged();
}

// Drops what was picked for the previous category: title, contract, orders, occurrences and animal
// orders. The exit handler calls it after the orders have been merged into the memo, because the
// list they are read from is emptied here.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::limpaDadosCategoria()
{
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    limpaContrato();
    // The casts give the list a single element type; without them the loop over these different
    // classes could not deduce one.
    for (TDataSet *ds : {static_cast<TDataSet *>(RxMemoryOrdemCompra), static_cast<TDataSet *>(RxMemoryBO), static_cast<TDataSet *>(RxMemoryOcAnimais)})
        importacao_xml::Reabre(ds);
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
}

// Tells whether the entry date has reached the start date in the configuration. The start day
// itself counts, and times of day are left out of the comparison. With no configured start or no
// valid entry date the answer is no.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::novaDevolucaoFinanceira()
{
    const QVariant inicio = ValorConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    if (inicio.isNull() || !inicio.isValid())
        return false;
    const QDate entrada = edt_Data->DateTime().date();
    return entrada.isValid() && entrada >= inicio.toDateTime().date();
}

// Shows the panels the category asks for. The occurrence option is tested before the expense
// contract, so with both set the occurrence wins; the animal purchase order is tested last and
// replaces whichever panel was shown.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::configuraPaineisCategoria()
{
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    // Everything starts hidden except the purchase orders, which belong to NF-e documents; a CT-e
    // does not show them in any branch.
    gbOrdemCompraAnimais->setVisible(false);
    gbContratoDespesas->setVisible(false);
    gbBoletimOcorrencia->setVisible(false);
    GRB_RegraFinanceira->setVisible(false);
    gbOrdemCompra->setVisible(nfe);
    TDataSet *c = q_CategoriaEntrada;
    if (campo(c, "SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger() == 1) {
        solicita_boletim_ocorrencia = 1;
        gbBoletimOcorrencia->setVisible(true);
        gbOrdemCompra->setVisible(false);
        // The financial rule belongs to the occurrence panel, and is shown there only from the
        // configured start date on.
        GRB_RegraFinanceira->setVisible(novaDevolucaoFinanceira());
    } else if (campo(c, "CONTRATO_DESPESA")->AsInteger() == 1) {
        gbContratoDespesas->setVisible(true);
        GRB_RegraFinanceira->setVisible(false);
        gbOrdemCompraAnimais->setVisible(false);
        gbBoletimOcorrencia->setVisible(false);
        gbOrdemCompra->setVisible(false);
        contrato_despesa = 1;
    } else {
        gbOrdemCompra->setVisible(nfe);
        gbBoletimOcorrencia->setVisible(false);
        gbContratoDespesas->setVisible(false);
        GRB_RegraFinanceira->setVisible(false);
    }
    if (campo(c, "EXIGE_ORDEM_COMPRA_ANIMAIS")->AsInteger() == 1) {
        gbBoletimOcorrencia->setVisible(false);
        gbContratoDespesas->setVisible(false);
        gbOrdemCompra->setVisible(false);
        GRB_RegraFinanceira->setVisible(false);
        gbOrdemCompraAnimais->setVisible(true);
        // Takes back the flag that the first branch may have raised, as the occurrence panel has
        // just been hidden again.
        solicita_boletim_ocorrencia = 0;
        ordem_compra_animais = 1;
    } else {
        gbOrdemCompraAnimais->setVisible(false);
        ordem_compra_animais = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Purchase-order memo.

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaNumeroOrdem(const QString &ordem)
{
    // Not numeric: 0.
    const double ano = ordem.mid(0, 4).trimmed().toDouble();
    // Skips the one separator after the four-digit year: "2024/15" and "2024-000015" both give
    // 2024 and 15. Text that is no number gives 0 for that part.
    const double numero = ordem.mid(5).trimmed().toDouble();
    auto q = NovaConsulta(QStringLiteral("SELECT NUMERO_ORDEM FROM NOVRA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"));
    q->ParamByName(QStringLiteral("ANO"))->SetAsFloat(ano);
    q->ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(numero);
    q->Open();
    // An order the register does not have gives an empty text, which the memo's merge leaves out.
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Merges the memo's lines with the orders listed for the document. Both sets go to a helper table
// under their own keys and come back as one list, so an order present in both appears once.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaMemoOrdemCompra()
{
    TDataSet *o = RxMemoryOrdemCompra;
    if (!o->Active() || o->IsEmpty())
        return;
    o->First();
    // Both keys are emptied first. Otherwise orders handed over by an earlier merge would come
    // back into this memo.
    LimpaClausulaIn(kChaveOrdensListadas);
    LimpaClausulaIn(kChaveMemoOrdens);
    QVariantList linhas;
    for (const QString &l : Memo_OrdemCompra->Lines())
        if (!l.trimmed().isEmpty())
            linhas << l;
    if (!linhas.isEmpty())
        InsereClausulaIn(kChaveMemoOrdens, linhas);
    // Cleared only after its lines have been collected above; from here on they exist in the
    // helper table alone until the memo is filled again.
    Memo_OrdemCompra->clear();
    QVariantList ordens;
    for (o->First(); !o->Eof(); o->Next()) {
        const QString n = retornaNumeroOrdem(campo(o, "NUMERO_ORDEM_COMPRA")->AsString());
        if (!n.isEmpty())
            ordens << n;
    }
    if (!ordens.isEmpty())
        InsereClausulaIn(kChaveOrdensListadas, ordens);
    // The grouping is what removes duplicates. The two numbers are the hand-over keys declared at
    // the top.
    auto q = NovaConsulta(QStringLiteral("SELECT CARACTER FROM NOVRA.CLAUSULA_IN WHERE CHAVE IN (98, 99) AND CARACTER IS NOT NULL GROUP BY CARACTER ORDER BY CARACTER"));
    q->Open();
    QStringList memo;
    for (q->First(); !q->Eof(); q->Next())
        memo << q->Fields(0)->AsString();
    Memo_OrdemCompra->SetLines(memo);
    // Comes last, when the memo already holds the merged orders.
    CompletaDadosMateriais();
}

// ---------------------------------------------------------------------------------------------
// The DE-PARA lookup.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaCategoria()
{
    // Empties the item grid and fills it from the bound document for the typed category. The
    // shared preparation happens here, and then the NF-e or the CT-e path builds the rows.
    const double categoria = categoriaDigitada(edt_CategoriaEntrada);
    if (!(categoria > 0))
        return;
    // Recorded here so that the exit handler can tell a repeated category from another one.
    old_Categoria = categoria;
    // Rows of an earlier category go: the grid holds the document for this one.
    if (RxMemoryData->Active() && !RxMemoryData->IsEmpty())
        importacao_xml::Reabre(RxMemoryData);
    // A named object, so it lives until the method returns and covers the whole lookup. An unnamed
    // one would be destroyed at the end of this line. The same goes for the one holding the grid's
    // dataset below.
    const importacao_xml::TLeiturasDaBusca leituras;
    m_memoEntregue = false;
    // linhaNFe reuses an open material query when the code repeats. Closing it here makes a new
    // lookup see a supplier code registered since the last one.
    for (TQuery *q : {Q_MaterialFornecedor, Q_NatOperacao, Q_STIcmsPara, Q_IPIPara, Q_PISCofinsPara})
        q->Close();
    const importacao_xml::TSemControles controles(RxMemoryData);
    // Whatever is not an NF-e takes the CT-e path.
    if (TipoDocumento == QLatin1String("NFe"))
        buscaDeParaNFe(categoria);
    else
        buscaDeParaCTe(categoria);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaNFe(double categoria)
{
    // Read once for the document, as it depends on the category and not on the item. A category
    // without the value gives 0.
    calcula_qtd = BuscaValor(QStringLiteral("NOVRA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"),
                             QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(), categoria)
                      .toDouble();
    // Without a bound document the lookup ends here, before any row is added.
    if (!DocXML)
        throw EIntfCastError();
    const IXMLNode inf = std::static_pointer_cast<procNFe_v400::TXMLTNfeProc>(DocXML)->Get_NFe()->Get_infNFe();
    // Reduced to digits because the material query strips the punctuation from the register's side
    // as well.
    const QString cnpj = SomenteNumeros(CNPJEmitente);
    TDataSet *d = RxMemoryData;
    for (const IXMLNode &det : Elementos(inf, QStringLiteral("det")))
        linhaDoItem(d, [&] { linhaNFe(det, categoria, cnpj); });
}

// Builds and posts one item row. The material comes first, since its data serves the later steps;
// each tax then reads the document's group, looks up the firm's code, and takes either the rule's
// or the mapping's result. The document's figures follow last.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::linhaNFe(const IXMLNode &det, double categoria, const QString &cnpj)
{
    TDataSet *d = RxMemoryData;
    {
        const IXMLNode prod = filho(det, "prod");
        const IXMLNode imposto = filho(det, "imposto");
        const QString cProd = TextoAnsiUtf8(texto(prod, "cProd"));
        const QString cfop = TextoAnsiUtf8(texto(prod, "CFOP"));
        // Opens the row that every write below goes to, until the Post at the end.
        d->Append();
        importacao_xml::PoeProdutoNFe(d, det);

        // Own material of the supplier's code.
        if (!Q_MaterialFornecedor->Active() || Q_MaterialFornecedor->ParamByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->AsString() != cProd
            || Q_MaterialFornecedor->ParamByName(QStringLiteral("CGC"))->AsString() != cnpj) {
            // Reached when the query is closed or was opened for another code or supplier. Items
            // that repeat the previous product code use the result already there, which saves a
            // database call per row.
            Q_MaterialFornecedor->Close();
            Q_MaterialFornecedor->ParamByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->SetAsString(cProd);
            Q_MaterialFornecedor->ParamByName(QStringLiteral("CGC"))->SetAsString(cnpj);
            Q_MaterialFornecedor->Open();
        }
        const bool temMaterial = !Q_MaterialFornecedor->IsEmpty();
        if (temMaterial) {
            // The classification is a member and outlives the row. Both branches set it, so an
            // item without a material does not carry that of the item before.
            IdClassificacaoFiscal = campo(Q_MaterialFornecedor, "ID_CLASSIFICACAO_FISCAL")->AsInteger();
            // One supplier code may stand for several materials; the first in the query's order is
            // taken, by supplier and then by material code.
            poe(d, "ProdutoPara", campo(Q_MaterialFornecedor, "CODIGO_MATERIAL")->AsString());
        } else {
            IdClassificacaoFiscal = 0;
            for (const char *c : {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"})
                poe(d, c, QVariant());
        }

        abreMapeamento(Q_NatOperacao, ChaveDeParaCfop(cfop), categoria);
        // Kept in a variable because the IPI step needs it too, to look for the last entry under
        // the same own CFOP.
        const QVariant cfopPara = primeiro(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA");

        // ICMS.
        leImpostoICMSNFe(filho(imposto, "ICMS"), AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, AliquotaICMSReducao,
                         AliquotaICMSReducaoST, CstICMS);
        poe(d, "IcmsDe", semMenosUm(CstICMS));
        abreMapeamento(Q_STIcmsPara, ChaveDeParaIcms(CstICMS), categoria);
        // In the automatic mode the rules take the place of the mapping. Each tax has this same
        // split, and the document's figures at the end are written in the manual mode only.
        if (vImpostoEntradaAutomatico) {
            AplicaRegraImpostoICMS();
        } else {
            poe(d, "CfopPara", cfopPara);
            poe(d, "IcmsPara", primeiro(Q_STIcmsPara, "CODIGO_ST_PARA"));
        }

        // IPI.
        leImpostoIPI(filho(imposto, "IPI"), AliquotaIPI, BaseIPI, ValorIPI, CstIPI);
        poe(d, "IpiDe", semMenosUm(CstIPI));
        abreMapeamento(Q_IPIPara, ChaveDeParaIpi(CstIPI), categoria);
        if (vImpostoEntradaAutomatico) {
            AplicaRegraImpostoIPI();
        } else {
            const QVariant ipiPara = primeiro(Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA");
            poe(d, "IpiPara", ipiPara);
            // No IPI in the document and no mapping: the situation of the last entry of the
            // material under the same own CFOP from the same supplier.
            if (CstIPI.isEmpty() && temMaterial && ipiPara.isNull()) {
                // Closed and opened for each such item, because material, CFOP and supplier may
                // all differ from the last search.
                Q_UltimoLancamento->Close();
                Q_UltimoLancamento->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(campo(Q_MaterialFornecedor, "CODIGO_MATERIAL")->AsFloat());
                Q_UltimoLancamento->ParamByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(cfopPara.toString().toDouble());
                Q_UltimoLancamento->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(campo(Q_MaterialFornecedor, "CODIGO_FORNECEDOR")->AsFloat());
                Q_UltimoLancamento->Open();
                // The newest entry comes first in the query, so its situation is the one taken.
                // With no earlier entry the field keeps the empty value just written.
                if (!Q_UltimoLancamento->IsEmpty())
                    poe(d, "IpiPara", campo(Q_UltimoLancamento, "SITUACAO_TRIBUTARIA_IPI")->Value());
            }
        }

        // PIS and COFINS: the row shows the PIS situation, and the mapping is keyed by it.
        leImpostoCOFINS(filho(imposto, "COFINS"), AliquotaCOFINS, BaseCOFINS, ValorCOFINS, CstCOFINS);
        poe(d, "CofinsDe", semMenosUm(CstCOFINS));
        leImpostoPIS(filho(imposto, "PIS"), AliquotaPIS, BasePIS, ValorPIS, CstPIS);
        // Replaces the COFINS situation written just above. The mapping key is read back from this
        // field, so the two writes must stay in this order.
        poe(d, "CofinsDe", semMenosUm(CstPIS));
        if (vImpostoEntradaAutomatico) {
            AplicaRegraImpostoPISCOFINS();
            btnVisualizaRegrasImpostos->setVisible(true);
        } else {
            // The document's figures go in before the defaults, because the defaults look at the
            // row to see whether a base is already there.
            poeNumero(d, "AliquotaCofins", AliquotaCOFINS);
            poeNumero(d, "BaseCalculoCofins", BaseCOFINS);
            poeNumero(d, "ValorCofins", ValorCOFINS);
            poeNumero(d, "AliquotaPis", AliquotaPIS);
            poeNumero(d, "BaseCalculoPIS", BasePIS);
            poeNumero(d, "ValorPIS", ValorPIS);
            // Set before the mapping is opened: the call below passes the key and the category but
            // not the company, on which the default rates depend.
            Q_PISCofinsPara->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            abreMapeamento(Q_PISCofinsPara, ChaveDeParaPisCofins(campo(d, "CofinsDe")->AsString()), categoria);
            if (Q_PISCofinsPara->Active() && !Q_PISCofinsPara->IsEmpty()) {
                // A default rate of the mapping over the net value when the document has no base.
                auto padrao = [&](const char *coluna, const char *aliquota, const char *base, const char *valor) {
                    // A default of 0 leaves the document's rate, base and value as they are.
                    const double taxa = campo(Q_PISCofinsPara, coluna)->AsFloat();
                    if (!(taxa > 0))
                        return;
                    poe(d, aliquota, taxa);
                    // A base from the document is kept. With a default of 1.65, a base of 800.00
                    // gives 13.20; with no base, a net value of 1000.00 becomes the base and gives
                    // 16.50.
                    if (numero(d, base) == 0)
                        poe(d, base, numero(d, "ProdutoValorLiquido"));
                    poe(d, valor, ArredondaCasas(numero(d, base) * taxa / 100.0, 2));
                    // Records that at least one row took its rate from a default. The exit handler
                    // clears it when another category is chosen.
                    permiteAlterarAliqPISCOFINS = true;
                };
                padrao("ALIQ_PIS_DEFAULT", "AliquotaPis", "BaseCalculoPIS", "ValorPIS");
                padrao("ALIQ_COFINS_DEFAULT", "AliquotaCofins", "BaseCalculoCofins", "ValorCofins");
                poe(d, "CofinsPara", campo(Q_PISCofinsPara, "CODIGO_ST_PIS_COFINS_PARA")->Value());
            } else {
                poe(d, "CofinsPara", QVariant());
            }
        }

        // The document's own bases and values, outside the automatic mode.
        if (!vImpostoEntradaAutomatico) {
            poeNumero(d, "AliquotaIcms", AliquotaICMS);
            poeNumero(d, "AliquotaIcmsST", AliquotaICMSST);
            poeNumero(d, "AliquotaIPI", AliquotaIPI);
            poeNumero(d, "ReducaoIcms", AliquotaICMSReducao);
            poeNumero(d, "BaseCalculoIcms", BaseICMS);
            poeNumero(d, "BaseCalculoIcmsST", BaseICMSST);
            poeNumero(d, "BaseCalculoIPI", BaseIPI);
            poeNumero(d, "ValorIcms", ValorICMS);
            poeNumero(d, "ValorIcmsST", ValorICMSST);
            // The substitution figures are written twice, as the item's own and as the withheld
            // ones.
            poeNumero(d, "VALOR_ICMS_ST_RETIDO", ValorICMSST);
            poeNumero(d, "ALIQUOTA_ICMS_ST_RETIDO", AliquotaICMSST);
            poeNumero(d, "ALIQUOTA_RED_ICMS_ST_RETIDO", AliquotaICMSReducaoST);
            poeNumero(d, "BASE_CALCULO_ICMS_ST_RETIDO", BaseICMSST);
            // Tested on the text: an empty value or "0" leaves the format null, and anything else
            // sets it to 1.
            poe(d, "FORMATO_ICMS_ST_RETIDO", !ValorICMSST.isEmpty() && ValorICMSST != QLatin1String("0") ? QVariant(1.0) : QVariant());
            // Has to be in the row before the sum below reads it back: a net value of 1000.00 with
            // an IPI of 50.00 becomes 1050.00. The PIS and COFINS defaults above used the net
            // value before this addition.
            poeNumero(d, "ValorIPI", ValorIPI);
            // The IPI joins the net value only: the PIS and COFINS bases stay the document's, as the
            // save computes both taxes from them.
            poe(d, "ProdutoValorLiquido", numero(d, "ProdutoValorLiquido") + numero(d, "ValorIPI"));
            btnVisualizaRegrasImpostos->setVisible(false);
        }
        if (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert)
            d->Post();
    }
}

// Builds one row per freight component. CFOP and ICMS belong to the whole document and are the
// same for each row; what differs is the value and the parameter found by the component's
// description.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaCTe(double categoria)
{
    if (!DocXMLCTe)
        throw EIntfCastError();
    const IXMLNode inf = std::static_pointer_cast<procCTe_v200::TXMLCteProc>(DocXMLCTe)->Get_CTe()->Get_infCte();
    const IXMLNode vPrest = filho(inf, "vPrest");
    const IXMLNode imp = filho(inf, "imp");
    const QString cfop = TextoAnsiUtf8(texto(filho(inf, "ide"), "CFOP"));
    const std::vector<IXMLNode> componentes = Elementos(vPrest, QStringLiteral("Comp"));
    // A CT-e without components still gives one row, described as "FRETE" and holding the whole
    // service value.
    const size_t linhas = componentes.empty() ? 1 : componentes.size();
    TDataSet *d = RxMemoryData;
    // In the manual mode the document's ICMS base and tax are shared over the rows by their
    // values, the last row taking what the rounding left, so the rows sum to the document's; a
    // row mapped by a learned parameter takes its share too, or the carrier's ICMS would be lost
    // once the parameter exists.
    double baseRestante = 0, valorRestante = 0, total = 0;
    // The sharing is prepared at the first row that needs it and not before the loop, because the
    // document's base and tax are read into the members only while that row is built.
    bool repartir = false;
    auto poeIcmsDoDocumento = [&](size_t i, double valor) {
        if (!repartir) {
            repartir = true;
            baseRestante = BaseICMS.isEmpty() ? 0 : ValorDoXml(BaseICMS);
            valorRestante = ValorICMS.isEmpty() ? 0 : ValorDoXml(ValorICMS);
            // The total covers all rows from the start, so each row's share is measured against
            // the whole and not against the rows done so far.
            for (size_t k = 0; k < linhas; ++k)
                total += ValorDoXml(componentes.empty() ? texto(vPrest, "vTPrest") : texto(componentes[k], "vComp"));
        }
        const bool ultima = i + 1 == linhas;
        // When all components are 0 each share is 0, and the last row takes the whole base and
        // tax.
        const double parte = total != 0 ? valor / total : 0;
        if (!BaseICMS.isEmpty()) {
            // A base of 100.00 over three equal components gives 33.33, 33.33 and 33.34. The last
            // row takes the remainder and not its rounded share, which would leave the sum at
            // 99.99.
            const double b = ultima ? baseRestante : ArredondaCasas(ValorDoXml(BaseICMS) * parte, 2);
            poe(d, "BaseCalculoIcms", b);
            // Rounded again at every step, so that binary fractions do not build up in what the
            // last row receives.
            baseRestante = ArredondaCasas(baseRestante - b, 2);
        }
        // Base and tax are tested apart: a document that gives one without the other has just that
        // one shared.
        if (!ValorICMS.isEmpty()) {
            const double v = ultima ? valorRestante : ArredondaCasas(ValorDoXml(ValorICMS) * parte, 2);
            poe(d, "ValorIcms", v);
            valorRestante = ArredondaCasas(valorRestante - v, 2);
        }
    };
    for (size_t i = 0; i < linhas; ++i) linhaDoItem(d, [&] {
        const bool frete = componentes.empty();
        const QString descricao = frete ? QStringLiteral("FRETE") : TextoAnsiUtf8(texto(componentes[i], "xNome"));
        const double valor = ValorDoXml(frete ? texto(vPrest, "vTPrest") : texto(componentes[i], "vComp"));
        d->Append();
        poe(d, "ProdutoDe", QVariant());
        // Numbered from 0, in the order of the components.
        poe(d, "id_item", int(i));
        poe(d, "ProdutoDescricao", descricao);
        poe(d, "ProdutoUnitario", valor);
        poe(d, "ProdutoValor", valor);
        poe(d, "ProdutoValorLiquido", valor);

        Q_BuscaParametroImport->Close();
        // Learned parameters are searched by the description in capitals together with the
        // category, so the same component can be mapped differently under another category.
        Q_BuscaParametroImport->ParamByName(QStringLiteral("P_MATERIAL"))->SetAsString(descricao.toUpper());
        Q_BuscaParametroImport->ParamByName(QStringLiteral("P_SEQUENCIAL_CATEGORIA"))->SetAsFloat(categoria);
        Q_BuscaParametroImport->Open();
        TDataSet *p = Q_BuscaParametroImport;
        const bool parametro = !p->IsEmpty();
        if (parametro) {
            p->First();
            IdClassificacaoFiscal = campo(p, "ID_CLASSIFICACAO_FISCAL")->AsInteger();
            // The document gives no quantity for a component. With 1 the unit value equals the
            // row's value.
            poe(d, "ProdutoQtde", 1.0);
            poe(d, "UnidadeMedida", campo(p, "UNIDADE_MEDIDA")->Value());
            poe(d, "ProdutoPara", campo(p, "CODIGO_MATERIAL")->AsString());
            poe(d, "DescricaoProdutoPara", campo(p, "MATERIAL_DESCRICAO_DE")->Value());
        } else {
            poe(d, "ProdutoQtde", 1.0);
            // Cleared so that a component without a parameter does not carry the classification of
            // the row before.
            IdClassificacaoFiscal = 0;
            for (const char *c : {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"})
                poe(d, c, QVariant());
        }
        poe(d, "CfopDe", cfop);
        abreMapeamento(Q_NatOperacao, ChaveDeParaCfop(cfop), categoria);
        // Read again for every row, as the members are shared and other steps may change them. The
        // sharing of base and tax depends on this having run.
        leImpostoICMSCTe(imp, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, CstICMS);
        poe(d, "IcmsDe", semMenosUm(CstICMS));
        abreMapeamento(Q_STIcmsPara, ChaveDeParaIcms(CstICMS), categoria);
        const QVariant cfopPara = primeiro(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA");
        const QVariant icmsPara = primeiro(Q_STIcmsPara, "CODIGO_ST_PARA");

        if (parametro) {
            if (vImpostoEntradaAutomatico) {
                AplicaRegraImpostoICMS();
                AplicaRegraImpostoIPI();
                AplicaRegraImpostoPISCOFINS();
                btnVisualizaRegrasImpostos->setVisible(true);
            } else {
                poe(d, "IcmsPara", campo(p, "CST_ICMS")->Value());
                poe(d, "IpiPara", campo(p, "CST_IPI")->Value());
                poe(d, "CofinsPara", campo(p, "CST_PIS_COFINS")->Value());
                poe(d, "AliquotaIPI", campo(p, "ALIQUOTA_IPI")->Value());
                poe(d, "AliquotaPis", campo(p, "ALIQUOTA_PIS")->Value());
                poe(d, "AliquotaCofins", campo(p, "ALIQUOTA_COFINS")->Value());
                poe(d, "AliquotaIcms", campo(p, "ALIQUOTA_ICMS")->Value());
                // The CFOP comes from the category's mapping, not from the parameter.
                poe(d, "CfopPara", cfopPara);
                // The parameter's ICMS situation was written above; the category's mapping
                // replaces it when there is one. A missing mapping must not blank what was
                // learned, hence the test.
                if (!icmsPara.isNull())
                    poe(d, "IcmsPara", icmsPara);
                poeIcmsDoDocumento(i, valor);
                btnVisualizaRegrasImpostos->setVisible(false);
            }
        } else {
            // A CT-e carries no IPI: the row is keyed by the situation the form holds, as the
            // firm's mappings were made under: none for the first such row (the zero-filled
            // "000"), "053" once a manual row left it so.
            poe(d, "IpiDe", CstIPI);
            // Keyed by the situation as it stood when this row began. The manual branch below
            // changes the member afterwards, and that counts from the next such row.
            abreMapeamento(Q_IPIPara, CstIPI.isEmpty() ? QStringLiteral("000") : ChaveDeParaIpi(CstIPI), categoria);
            if (vImpostoEntradaAutomatico) {
                AplicaRegraImpostoICMS();
                AplicaRegraImpostoIPI();
                AplicaRegraImpostoPISCOFINS();
                // These zeros follow the rules, so they are what the row keeps in these four
                // fields, whatever the rules put there.
                for (const char *c : {"BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS"})
                    poe(d, c, 0.0);
                CstPIS.clear();
                btnVisualizaRegrasImpostos->setVisible(true);
            } else {
                poe(d, "CfopPara", cfopPara);
                poe(d, "IcmsPara", icmsPara);
                // Set as text because the writes further down convert these members as they would
                // a document's figures.
                AliquotaIPI = BaseIPI = ValorIPI = QStringLiteral("0");
                CstIPI = QStringLiteral("053");
                // Without a mapping the row's IPI situation is not written at all.
                if (const QVariant ipiPara = primeiro(Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"); !ipiPara.isNull())
                    poe(d, "IpiPara", ipiPara);
                CstCOFINS.clear();
                CstPIS.clear();
                poe(d, "CofinsDe", QVariant());
                poe(d, "CofinsPara", QVariant());
                for (const char *c : {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis", "BaseCalculoPIS", "ValorPIS"})
                    poe(d, c, 0.0);
                // A CT-e's ICMS has no substitution: what its reader gives as ST (the reduction,
                // the base and the carrier's presumed credit of ICMS90) is no withheld ST, and as
                // one it would stop the item's store for want of an ST value.
                poeNumero(d, "AliquotaIcms", AliquotaICMS);
                poeNumero(d, "AliquotaIPI", AliquotaIPI);
                poeNumero(d, "BaseCalculoIPI", BaseIPI);
                poeNumero(d, "ValorIPI", ValorIPI);
                // Called for rows without a parameter as well as for mapped ones. Each manual row
                // has to pass through it once and in order, or the remainder left for the last row
                // would be wrong.
                poeIcmsDoDocumento(i, valor);
                btnVisualizaRegrasImpostos->setVisible(false);
            }
            for (const char *c : {"ValorFrete", "DescontoItem", "DespesasAcessorias"})
                poe(d, c, 0.0);
            poe(d, "UnidadeMedida", QVariant());
        }
        // Posts only a row still being inserted or edited, so nothing is attempted if an earlier
        // step has already posted it.
        if (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert)
            d->Post();
    });
}

// ---------------------------------------------------------------------------------------------
// The rules applied to the current row.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(QObject *)
{
    // Shows the rules of the row the grid stands on. The lookup makes the button visible in the
    // automatic mode and hides it in the manual one.
    importacao_xml::MostraRegrasDaLinha(RxMemoryData);
}
