/*
 * Builds and runs the editor for a single item of an incoming note: its codes, quantities, values,
 * taxes, cost distribution, batches and assets. The constructor lays out the controls and prepares
 * the queries, LigaItem() binds the controls to the item's query, and abre() works out on each
 * show what the note's situation, its category and the company's country allow. Much state is
 * shared with the note's own form through F_Nota_Entrada_Detalhe_Novo, so LigaItem() and that
 * form's table must be in place before the editor is shown. Two flags, m_abrindo and m_salvando,
 * keep page changes made by the code from being taken for the user's. Closing runs a chain of
 * checks, and the first one that refuses leaves the editor open.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Satelites.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"
#include "vcl/WindowFrame.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLocale>
#include <QMoveEvent>
#include <QScreen>

#include <cmath>

// The destructor resets this pointer, but only while it still points at the instance being
// destroyed.
TF_Nota_Entrada_Detalhe_Item_Novo *F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

namespace {

// The panel is handed its parent at creation and the parent deletes it, so callers may keep plain
// pointers.
TPanel *painel(QWidget *pai, const char *nome)
{
    auto *p = new TPanel(pai);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

// Gives back the same pointer with its own type, so a control can be created, named and assigned
// in one expression.
template <class C>
C *nomeia(C *c, const char *nome)
{
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Only the field name is set here. The box shows nothing of the item until LigaItem() gives it a
// data source.
TDBCheckBox *caixa(TFormBuilder &f, QWidget *pai, const QString &caption, const char *nome, const char *campo)
{
    auto *c = f.Poe(new TDBCheckBox(pai, caption));
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataField(QString::fromLatin1(campo));
    return c;
}

// An edit that takes typing or not, painted as the screens paint it.
void habilita(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clMenu);
}

// Reduces the note's situation to one upper-case letter, so a text such as "Fechada" is compared
// as "F". An empty situation gives an empty string, which matches none of the letters tested here
// and so leaves the note open for editing.
QString primeiraLetra(TDataSet *nota)
{
    return nota->FieldByName(QStringLiteral("SITUACAO"))->AsString().left(1).toUpper();
}

// A flag raised for the scope of a piece of work, given back also when the work fails.
class Marca {
public:
    // The value found is kept before the flag is raised, so marks can be nested: when an inner one
    // ends inside an outer one it puts back true, and only the outer one brings the flag down to
    // false.
    explicit Marca(bool &flag) : m_flag(flag), m_antes(flag) { flag = true; }
    ~Marca() { m_flag = m_antes; }
    // A copy would put the flag back a second time, at the end of the wrong scope.
    Marca(const Marca &) = delete;
    Marca &operator=(const Marca &) = delete;

private:
    bool &m_flag;
    bool m_antes;
};

// The four situations in which abreTravas() leaves the controls alone and HabilitaIcmsDestacado()
// keeps its edit closed. An empty situation is not among them.
bool emVisao(const QString &s) { return s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("O") || s == QLatin1String("R"); }

}  // namespace

// The order matters: the controls are built first, then the queries, and the event wiring comes
// after both because it dereferences the controls directly.
TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo"));
    SetCaption(QStringLiteral("Detalhes Item Entrada"));
    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(2, 2, 2, 2);
    // Tight rows: with its lower pages the editor fits the 1366x768 screen with its title bar.
    raiz->setSpacing(2);
    Panel1 = painel(Panel_Client, "Panel1");
    raiz->addWidget(Panel1);
    // The layout has to exist before the three calls below, since each of them adds its panel
    // through pai->layout(). The order of those calls is the order of the rows on screen.
    auto *topo = new QVBoxLayout(Panel1);
    topo->setContentsMargins(0, 0, 0, 0);
    topo->setSpacing(2);
    montaCodigo(Panel1);
    montaValores(Panel1);
    montaTributacao(Panel1);
    montaPaginas(Panel_Client);
    // The stretch gives the lower pages whatever height Panel1 leaves over.
    raiz->addWidget(PageControl1, 1);
    // NVL turns an unset flag into 0, so the flags can be tested as integers.
    // OPERACAO_CONTROLE_PATRIMONIAL has no such default and may come back null; abre() reads it as
    // text and takes it only when asset control is on.
    Q_Categoria = NovaQuery(this, QStringLiteral("Q_Categoria"),
                            QStringLiteral("SELECT /*PRG# 1757*/ NVL(C.CONTROLE_PATRIMONIAL, 0) CONTROLE_PATRIMONIAL, C.OPERACAO_CONTROLE_PATRIMONIAL,\n"
                                           "       NVL(C.SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA, NVL(C.NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO,\n"
                                           "       NVL(C.IMPORTACAO, 0) IMPORTACAO, NVL(C.NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS,\n"
                                           "       NVL(C.POSSUI_REGIME_ESPECIAL, 0) POSSUI_REGIME_ESPECIAL\n"
                                           "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"));
    // The order by id_bem decides which asset goes to which cost object in fechaLocalizacaoBens(),
    // and makes a second run hand them out in the same way.
    Q_Bens = NovaQuery(this, QStringLiteral("Q_Bens"),
                       QStringLiteral("SELECT /*PRG #1757*/ b.id_bem FROM novra_fis.bem b WHERE b.sequencial_item_entrada = :sequencial_item_entrada ORDER BY b.id_bem"));
    // The rows are found by note, material and warehouse, not by the item's own key. That is why
    // abre() closes the material code once such rows exist: with another code the query would no
    // longer find them.
    Q_Objeto_Custo_Empenho = NovaQuery(this, QStringLiteral("Q_Objeto_Custo_Empenho"),
                                       QStringLiteral("SELECT /*PRG #1757*/ O.* FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                                                      " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                                                      "   AND O.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    // Finds the notes that name this one as the note they complement. The devolucao parameter
    // chooses the party to match: 0 compares cli_for with the supplier, any other value compares
    // it with the customer. COD_CLI_FOR makes the same choice by each found note's own category.
    Q_NF_Complementar = NovaQuery(
        this, QStringLiteral("Q_NF_Complementar"),
        QStringLiteral("SELECT /*PRG #1757*/ C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_EMPRESA, C.NOTA_ENTRADA, C.SERIE, C.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE,\n"
                       "       CASE WHEN NVL(K.DEVOLUCAO, 0) = 0 THEN C.CODIGO_FORNECEDOR ELSE C.CODIGO_CLIENTE END COD_CLI_FOR, NVL(K.DEVOLUCAO, 0) DEVOLUCAO\n"
                       "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                       "  JOIN NOVRA_MAT.NOTA_ENTRADA C ON C.NOTA_COMPLEMENTO = N.NOTA_ENTRADA AND C.SERIE_COMPLEMENTO = N.SERIE\n"
                       "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA K ON K.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND N.CODIGO_EMPRESA = :empresa\n"
                       "   AND ((:devolucao = 0 AND C.CODIGO_FORNECEDOR = :cli_for) OR (:devolucao <> 0 AND C.CODIGO_CLIENTE = :cli_for))\n"
                       " ORDER BY C.SEQUENCIAL_NOTA_ENTRADA"));
    // The same link followed the other way: from this note to the one it complements, matched on
    // number and series, with the same choice between supplier and customer.
    Q_NF_Origem = NovaQuery(
        this, QStringLiteral("Q_NF_Origem"),
        QStringLiteral("SELECT /*PRG #1757*/ O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPRESA, O.NOTA_ENTRADA, O.SERIE,\n"
                       "       CASE WHEN NVL(K.DEVOLUCAO, 0) = 0 THEN O.CODIGO_FORNECEDOR ELSE O.CODIGO_CLIENTE END COD_CLI_FOR, NVL(K.DEVOLUCAO, 0) DEVOLUCAO\n"
                       "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                       "  JOIN NOVRA_MAT.NOTA_ENTRADA O ON O.NOTA_ENTRADA = N.NOTA_COMPLEMENTO AND O.SERIE = N.SERIE_COMPLEMENTO\n"
                       "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA K ON K.SEQUENCIAL_CATEGORIA_ENTRADA = O.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND N.CODIGO_EMPRESA = :empresa\n"
                       "   AND ((:devolucao = 0 AND O.CODIGO_FORNECEDOR = :cli_for) OR (:devolucao <> 0 AND O.CODIGO_CLIENTE = :cli_for))\n"
                       " ORDER BY O.SEQUENCIAL_NOTA_ENTRADA"));
    // The _NOTA aliases keep the header's totals apart from the item columns that I.* brings in. A
    // material entered twice on the note gives two rows, in the order of the item key.
    Q_NF_Item = NovaQuery(this, QStringLiteral("Q_NF_Item"),
                          QStringLiteral("SELECT /*PRG #1757*/ N.CODIGO_INDICE, N.DATA_EMISSAO, N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA,\n"
                                         "       N.DESCONTOS DESCONTOS_NOTA, N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA, I.*\n"
                                         "  FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND I.CODIGO_MATERIAL = :codigo_material\n"
                                         " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"));
    // From here on the handlers are attached. A control added to the editor must be created in one
    // of the monta methods above, or these calls would dereference a pointer that is not set yet.
    ligaEventos();
    ligaImpostos();
    ligaMaterial();
    ligaIvaDifal();
    ligaPrevidencia();
    ligaImportacao();
    montaPatrimonio();
}

// Expects pai to have a layout already. Each small panel gets a builder of its own, so that it can
// be shown or hidden as a whole.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaCodigo(QWidget *pai)
{
    pnlCodigo = painel(pai, "pnlCodigo");
    pai->layout()->addWidget(pnlCodigo);
    auto *linha = new QVBoxLayout(pnlCodigo);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    auto *paineis = new QHBoxLayout;
    linha->addLayout(paineis);
    pnlCodigoProduto = painel(pnlCodigo, "pnlCodigoProduto");
    TFormBuilder p(pnlCodigoProduto);
    DBEdit1 = p.Campo(QStringLiteral("Código Produto"), "DBEdit1", "CODIGO_MATERIAL", 70);
    b_fornecedor = p.Lupa("b_fornecedor");
    pnlNotaSaida = painel(pnlCodigo, "pnlNotaSaida");
    TFormBuilder s(pnlNotaSaida);
    edtNotaRemessa = s.Campo(QStringLiteral("Nota Remessa"), "edtNotaRemessa", "NOTA_REMESSA", 70);
    btnNotaRemessa = s.Lupa("btnNotaRemessa");
    pnlFabricante = painel(pnlCodigo, "pnlFabricante");
    TFormBuilder fb(pnlFabricante);
    fb.Rotulo(QStringLiteral("Código Fabricante"));
    // A plain edit without a field: LigaItem() looks for TDBEdit and passes this one by, so what
    // is typed here does not reach the item by itself.
    Edit1 = nomeia(fb.Poe(new TEdit(pnlFabricante)), "Edit1");
    pnlAplicacaoDireta = painel(pnlCodigo, "pnlAplicacaoDireta");
    TFormBuilder a(pnlAplicacaoDireta);
    cbTipoAplicacao = caixa(a, pnlAplicacaoDireta, QStringLiteral("Aplicação Direta"), "cbTipoAplicacao", "APLICACAO_DIRETA");
    for (QWidget *w : {pnlCodigoProduto, pnlNotaSaida, pnlFabricante, pnlAplicacaoDireta})
        paineis->addWidget(w);
    paineis->addStretch(1);
    auto *desc = painel(pnlCodigo, "pnlDescricao");
    linha->addWidget(desc);
    TFormBuilder d(desc);
    DBEdit2 = d.Campo(QStringLiteral("Descrição"), "DBEdit2", "NOME_MATERIAL", 360);
    DBEdit2->SetReadOnly(true);
    // The details beside the description, one row for both.
    DBMemo1 = d.Memo(QStringLiteral("Detalhes"), "DBMemo1", "DETALHES", 3);
    DBMemo1->setFixedHeight(36);
}

// Lays the quantities and amounts out in three rows, each started by Linha(). Expects pai to have
// a layout already.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaValores(QWidget *pai)
{
    pnlValores = painel(pai, "pnlValores");
    pai->layout()->addWidget(pnlValores);
    TFormBuilder f(pnlValores);
    DBEdit11 = f.Campo(QStringLiteral("Almoxarifado"), "DBEdit11", "CODIGO_ALMOXARIFADO", 50);
    b_almoxarifado = f.Lupa("b_almoxarifado");
    DBTextAlmoxarifado = f.Texto("DBTextAlmoxarifado", "NOME_ALMOXARIFADO", 2);
    DBTxtQdtEstoque = f.Campo(QStringLiteral("Quantidade Estoque"), "DBTxtQdtEstoque", "QUANTIDADE_UND", 80);
    DBTextUnidadeEntrada = f.Texto("DBTextUnidadeEntrada", "DESCRICAO_UNIDADE_ENTRADA");
    f.Linha();
    DBEdit13 = f.Campo(QStringLiteral("Quantidade Compra"), "DBEdit13", "QUANTIDADE_CONVERSAO", 80);
    DBLookupComboBox1 = nomeia(f.Poe(new TDBLookupComboBox(pnlValores)), "DBLookupComboBox1");
    DBLookupComboBox1->SetDataField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    lblQuantidadeCaixa = f.Rotulo(QStringLiteral("Quantidade Caixas / Peças"), "lblQuantidadeCaixa");
    // The caption is left empty because the label is a separate control, which lets abre() and
    // abreQuantidadeEstoque() show and hide the label together with the edit.
    DBEdit19 = f.Campo(QString(), "DBEdit19", "QUANTIDADE_CAIXA", 70);
    // Both start hidden. abre() shows them when the note's category works with boxes, and
    // abreQuantidadeEstoque() hides them again when the stock quantity is typed.
    lblQuantidadeCaixa->setVisible(false);
    DBEdit19->setVisible(false);
    f.Linha();
    DBEdit3 = f.Campo(QStringLiteral("Valor Unitário"), "DBEdit3", "VALOR_UNITARIO_ITEM", 90);
    DBEdit12 = f.Campo(QStringLiteral("Desconto"), "DBEdit12", "PERCENTUAL_DESCONTO_ITEM", 50);
    f.Rotulo(QStringLiteral("%"));
    DBEdit17 = f.Campo(QString(), "DBEdit17", "VALOR_DESCONTO_ITEM", 80);
    DBEdit14 = f.Campo(QStringLiteral("Valor Total"), "DBEdit14", "VALOR_MERCADORIA", 90);
    DBEdit15 = f.Campo(QStringLiteral("Valor IPI"), "DBEdit15", "VALOR_IPI", 80);
    DBEdit46 = f.Campo(QStringLiteral("Frete"), "DBEdit46", "VALOR_FRETE", 80);
    // The note's expenses and discount on the purchase quantity's row, after the box quantity.
    auto *rotulos = painel(pnlValores, "pnlRotulosNota");
    // Relies on the builder having given the panel a grid layout, as the cast is not checked. The
    // panel goes to grid row 1, columns 5 to 11, so a control added to the purchase quantity's row
    // would run into it.
    static_cast<QGridLayout *>(pnlValores->layout())->addWidget(rotulos, 1, 5, 1, 7);
    TFormBuilder r(rotulos);
    r.Container()->layout()->setContentsMargins(0, 0, 0, 0);
    r.Rotulo(QStringLiteral("Despesas Acessórias"));
    DBTextDespesas = r.Texto("DBTextDespesas", "DESPESAS_ACESSORIAS");
    r.Rotulo(QStringLiteral("Desconto Nota"));
    DBTextDescontoNota = r.Texto("DBTextDescontoNota", "DESCONTO_NOTA");
}

// Builds the cost group on the left and the tax group on the right, with one tab for each tax.
// Which tabs the user sees is decided at each opening, by abrePaisEmpresa() among others.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaTributacao(QWidget *pai)
{
    auto *grupos = painel(pai, "pnlGrupos");
    pai->layout()->addWidget(grupos);
    auto *h = new QHBoxLayout(grupos);
    h->setContentsMargins(0, 0, 0, 0);
    GroupBox2 = nomeia(new TGroupBox(grupos, QStringLiteral("Estoque")), "GroupBox2");
    // Aligned to the top so the group keeps the fixed height abrePaisEmpresa() gives it instead of
    // being centred beside the taller tax group.
    h->addWidget(GroupBox2, 0, Qt::AlignTop);
    TFormBuilder e(GroupBox2);
    lblCustoMedio = e.Rotulo(QStringLiteral("Custo Médio Unitário"), "lblCustoMedio");
    DBEdit10 = e.Campo(QString(), "DBEdit10", "VALOR_UNITARIO", 90);
    DBEdit10->SetReadOnly(true);
    e.Linha();
    cbIcms = caixa(e, GroupBox2, QStringLiteral("ICMS (-)"), "cbIcms", "CREDITA_ICMS");
    cbIpi = caixa(e, GroupBox2, QStringLiteral("IPI (-)"), "cbIpi", "CREDITA_IPI");
    cbPis = caixa(e, GroupBox2, QStringLiteral("PIS (-)"), "cbPis", "CREDITA_PIS");
    e.Linha();
    cbCofins = caixa(e, GroupBox2, QStringLiteral("COFINS (-)"), "cbCofins", "CREDITA_COFINS");
    cbIcmsSt = caixa(e, GroupBox2, QStringLiteral("ICMS ST (+)"), "cbIcmsSt", "CREDITA_ICMS_ST");
    cbxDifAliquota = caixa(e, GroupBox2, QStringLiteral("DIF (+)"), "cbxDifAliquota", "CREDITA_DIFERENCIAL_ALIQUOTA");

    GroupBox1 = nomeia(new TGroupBox(grupos, QStringLiteral("Tributação")), "GroupBox1");
    h->addWidget(GroupBox1, 1);
    auto *t = new QVBoxLayout(GroupBox1);
    t->setContentsMargins(4, 2, 4, 4);
    t->setSpacing(2);
    auto *cab = painel(GroupBox1, "pnlCfop");
    t->addWidget(cab);
    TFormBuilder c(cab);
    DBEdit18 = c.Campo(QStringLiteral("CFOP"), "DBEdit18", "CODIGO_NATUREZA_OPERACAO", 60);
    b_cfop = c.Lupa("b_cfop");
    // A CFOP's long description is cut rather than widening the editor past the screen.
    c.Texto("DBTextNatureza", "DESCRICAO_NATUREZA_OPERACAO", 2)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c.Rotulo(QStringLiteral("Código NCM"));
    c.Texto("DBTextNcm", "CODIGO_NCM")->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    PageControl4 = nomeia(new TPageControl(GroupBox1), "PageControl4");
    t->addWidget(PageControl4);
    // The discount switch and the rules button beside the tax tabs, leaving the CFOP's description
    // the row's room.
    auto *opcoes = painel(PageControl4, "pnlOpcoesTributacao");
    TFormBuilder o(opcoes);
    o.Container()->layout()->setContentsMargins(0, 0, 2, 0);
    cbNaoConsideraDesconto = caixa(o, opcoes, QStringLiteral("Não Considerar Desconto nos Impostos"), "cbNaoConsideraDesconto", "NAO_CONSIDERA_DESCONTO");
    btnVisualizaRegrasImpostos = o.Botao(QStringLiteral("Visualizar Regras de Impostos"), "btnVisualizaRegrasImpostos");
    btnVisualizaRegrasImpostos->setVisible(false);
    // A corner widget belongs to the page control and not to a tab, so the switch stays in reach
    // whichever tax is showing.
    PageControl4->setCornerWidget(opcoes, Qt::TopRightCorner);
    TabSheet10 = NovaAba(PageControl4, QStringLiteral("ICMS"), "TabSheet10");
    TSICMSST = NovaAba(PageControl4, QStringLiteral("ICMS ST"), "TSICMSST");
    TabSheet12 = NovaAba(PageControl4, QStringLiteral("IPI"), "TabSheet12");
    TabSheet13 = NovaAba(PageControl4, QStringLiteral("PIS/COFINS"), "TabSheet13");
    TabSheet14 = NovaAba(PageControl4, QStringLiteral("ISS"), "TabSheet14");
    TabIVA = NovaAba(PageControl4, QStringLiteral("IVA"), "TabIVA");
    TabDIFAL = NovaAba(PageControl4, QStringLiteral("DIFAL"), "TabDIFAL");
    TabPrevidencia = NovaAba(PageControl4, QStringLiteral("Previdência"), "TabPrevidencia");
    {
        TFormBuilder i(TabSheet10);
        DBEdit20 = i.Campo(QStringLiteral("Situação"), "DBEdit20", "CODIGO_SITUACAO_TRIBUTARIA", 40);
        b_STributaria = i.Lupa("b_STributaria");
        i.Campo(QStringLiteral("Base"), "DBEditBaseICMS", "BASE_CALCULO_ICMS", 80);
        // The boxes without a caption stand right after the value they free for typing. They all
        // share the handler chkLiberadoICMSClick(), which is attached in ligaEventos().
        chkLiberadaBaseICMS = caixa(i, TabSheet10, QString(), "chkLiberadaBaseICMS", "TRIBUTACAO_ALTERADA_MANUAL");
        edAliquotaICMS = i.Campo(QStringLiteral("% ICMS"), "edAliquotaICMS", "ICMS", 60);
        edValorICMS = i.Campo(QStringLiteral("Valor ICMS"), "edValorICMS", "VALOR_ICMS_NFE", 80);
        chkLiberadoICMS = caixa(i, TabSheet10, QString(), "chkLiberadoICMS", "LIBERADO_VALOR_ICMS_NFE1");
        i.Linha();
        Edt_ValorIcmsDestacadoNfe = i.Campo(QStringLiteral("ICMS Destacado"), "Edt_ValorIcmsDestacadoNfe", "VALOR_ICMS_DESTACADO_NFE", 80);
        i.Campo(QStringLiteral("% Desoneração"), "Edt_AliquotaDesoneracao", "ALIQUOTA_DESONERACAO", 60);
        i.Campo(QStringLiteral("Desoneração"), "Edt_ValorDesoneracao", "VALOR_DESONERACAO", 80);
        chkLiberadaValorDesoneracao = caixa(i, TabSheet10, QString(), "chkLiberadaValorDesoneracao", "LIBERA_VALOR_DESONERACAO1");
        i.Linha();
        dbCheckImprimeObsLivros = caixa(i, TabSheet10, QStringLiteral("Imprime na OBS. dos Livros"), "dbCheckImprimeObsLivros", "IMPRIME_OBS_LIVROS");
    }
    {
        TFormBuilder s(TSICMSST);
        s.Campo(QStringLiteral("Base ST"), "DBEditBaseST", "BASE_CALCULO_ICMS_ST", 80);
        s.Campo(QStringLiteral("% ST"), "DBEditAliquotaST", "ALIQUOTA_ICMS_ST", 60);
        s.Campo(QStringLiteral("Valor ST"), "DBEditValorST", "VALOR_ICMS_ST", 80);
        s.Linha();
        DBLCBFormatoICMSST = nomeia(s.Poe(new TDBLookupComboBox(TSICMSST)), "DBLCBFormatoICMSST");
        DBLCBFormatoICMSST->SetDataField(QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
        s.Campo(QStringLiteral("ST Retido"), "DBEditValorSTRetido", "VALOR_ICMS_ST_RETIDO", 80);
    }
    {
        TFormBuilder p(TabSheet12);
        DBEdit38 = p.Campo(QStringLiteral("Situação"), "DBEdit38", "SITUACAO_TRIBUTARIA_IPI", 40);
        edAliquotaIPI = p.Campo(QStringLiteral("% IPI"), "edAliquotaIPI", "IPI", 60);
        edValorIPI = p.Campo(QStringLiteral("Valor IPI"), "edValorIPI", "VALOR_IPI_NFE", 80);
        chkLiberadoIPI = caixa(p, TabSheet12, QString(), "chkLiberadoIPI", "LIBERADO_VALOR_IPI_NFE1");
    }
    {
        TFormBuilder p(TabSheet13);
        DBEdit51 = p.Campo(QStringLiteral("Situação"), "DBEdit51", "SITUACAO_TRIBUTARIA_PIS", 40);
        p.Linha();
        edAliquotaPIS = p.Campo(QStringLiteral("% PIS"), "edAliquotaPIS", "ALIQUOTA_PERCENTUAL_PIS", 60);
        edValorPIS = p.Campo(QStringLiteral("Valor PIS"), "edValorPIS", "VALOR_PIS_NFE", 80);
        chkLiberadoPIS = caixa(p, TabSheet13, QString(), "chkLiberadoPIS", "LIBERADO_VALOR_PIS_NFE1");
        p.Linha();
        edAliquotaCOFINS = p.Campo(QStringLiteral("% COFINS"), "edAliquotaCOFINS", "ALIQUOTA_PERCENTUAL_COFINS", 60);
        edValorCOFINS = p.Campo(QStringLiteral("Valor COFINS"), "edValorCOFINS", "VALOR_COFINS_NFE", 80);
        chkLiberadoCOFINS = caixa(p, TabSheet13, QString(), "chkLiberadoCOFINS", "LIBERADO_VALOR_COFINS_NFE1");
        p.Linha();
        dbTipoCredito = p.Texto("dbTipoCredito", "DESCRICAO_TIPO_CREDITO", 3);
        dbBaseCredito = p.Texto("dbBaseCredito", "DESCRICAO_BASE_CREDITO", 3);
    }
    {
        TFormBuilder p(TabSheet14);
        p.Campo(QStringLiteral("Base ISS"), "DBEditBaseISS", "BASE_CALCULO_ISS", 80);
        p.Campo(QStringLiteral("% ISS"), "DBEditAliquotaISS", "ALIQUOTA_ISS", 60);
        p.Campo(QStringLiteral("Valor ISS"), "DBEditValorISS", "VALOR_ISS", 80);
        chkLiberadoISS = caixa(p, TabSheet14, QString(), "chkLiberadoISS", "LIBERADO_VALOR_ISS1");
    }
    montaIva();
    montaDifal();
    montaPrevidencia();
}

// Builds the lower pages, which nest up to three levels deep: PageControl1 holds the assets page,
// that one holds PageControlPatrimonio, and its location tab holds PageControlLocalizacao. Hiding
// an outer tab therefore hides everything below it.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaPaginas(QWidget *pai)
{
    PageControl1 = nomeia(new TPageControl(pai), "PageControl1");
    TabSheet2 = NovaAba(PageControl1, QStringLiteral("Distribuição Financeira"), "TabSheet2");
    {
        TFormBuilder d(TabSheet2);
        // Shown only where the configuration PLANO_CONTAS_UNIFICADO is 1; abre() decides that at
        // each opening.
        Panel5 = nomeia(d.Painel("Panel5", 3), "Panel5");
        TFormBuilder c(Panel5);
        c.Rotulo(QStringLiteral("Conta Contábil"));
        d.Linha();
        b_exc_obj_custo_empenho = d.Botao(QStringLiteral("Exclui"), "b_exc_obj_custo_empenho");
        btnDespesa = d.Botao(QStringLiteral("Despesa"), "btnDespesa");
    }
    montaDistribuicao();
    TabLoteValidade = NovaAba(PageControl1, QStringLiteral("Lote Validade"), "TabLoteValidade");
    {
        TFormBuilder l(TabLoteValidade);
        b_AdicionaLote = l.Botao(QStringLiteral("Adiciona"), "b_AdicionaLote");
        b_ModificaLote = l.Botao(QStringLiteral("Modifica"), "b_ModificaLote");
        b_ExcluiLote = l.Botao(QStringLiteral("Exclui"), "b_ExcluiLote");
        l.Linha();
        DBGrid2 = nomeia(l.Poe(new TDBGrid(TabLoteValidade), 4), "DBGrid2");
        const std::pair<const char *, const char *> colunas[] = {
            {"ID_LOTE_VALIDADE", "Nº Lote"}, {"CODIGO_PRODUTO", "Código"},  {"DESCRICAO", "Produto"},
            {"DESCRICAO_UNIDADE_MEDIDA", "Unidade"}, {"QUANTIDADE", "Qtde"}, {"DATA_VALIDADE", "Validade"},
            {"NUMERO_LOTE_FABRICA", "N° Lote Fábrica"}, {"DOCUMENTO", "At./Cert."}, {"REFERENCIA", "Pureza"},
            {"REFERENCIA2", "Germinação"},
        };
        // Field names are plain ASCII, but the titles carry accents and ordinal signs that take
        // two bytes in UTF-8. Read as Latin-1, "Nº" would show up as "NÂº".
        for (const auto &c : colunas)
            DBGrid2->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second));
    }
    TabSheet1 = NovaAba(PageControl1, QStringLiteral("Patrimônio"), "TabSheet1");
    {
        auto *v = new QVBoxLayout(TabSheet1);
        v->setContentsMargins(2, 2, 2, 2);
        PageControlPatrimonio = nomeia(new TPageControl(TabSheet1), "PageControlPatrimonio");
        v->addWidget(PageControlPatrimonio);
        NovaAba(PageControlPatrimonio, QStringLiteral("Série e Placa (Registro)"), "TabSeriePlaca");
        NovaAba(PageControlPatrimonio, QStringLiteral("Depreciação"), "TabDepreciacao");
        TTabSheet *local = NovaAba(PageControlPatrimonio, QStringLiteral("Localização"), "TabLocalizacao");
        auto *lv = new QVBoxLayout(local);
        lv->setContentsMargins(2, 2, 2, 2);
        PageControlLocalizacao = nomeia(new TPageControl(local), "PageControlLocalizacao");
        lv->addWidget(PageControlLocalizacao);
        TabSheet9 = NovaAba(PageControlLocalizacao, QStringLiteral("Objeto Custo"), "TabSheet9");
        NovaAba(PageControlLocalizacao, QStringLiteral("Geral"), "TabLocalizacaoGeral");
        TTabSheet *ciap = NovaAba(PageControlPatrimonio, QStringLiteral("CIAP"), "TabCIAP");
        TFormBuilder cf(ciap);
        auto *gerarCiap = new TDBCheckBox(ciap, QStringLiteral("Gerar CIAP"));
        gerarCiap->SetDataField(QStringLiteral("GERAR_CIAP_BEM"));
        cbGerarCIAP = nomeia(cf.Poe(gerarCiap), "cbGerarCIAP");
        TTabSheet *comp = NovaAba(PageControlPatrimonio, QStringLiteral("Complemento"), "TabComplemento");
        TFormBuilder b(comp);
        DBEdtCodigoBem = b.Campo(QStringLiteral("Bem"), "DBEdtCodigoBem", "CODIGO_BEM", 70);
        b_bem = b.Lupa("b_bem");
        TabSheet7 = NovaAba(PageControlPatrimonio, QStringLiteral("Agregado"), "TabSheet7");
        auto *menu = new TPopupMenu(this);
        // The entries are kept in members because abreTravas() enables them and abre() disables
        // them again for a closed or waiting note.
        MenuItem1 = menu->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
        MenuItem2 = menu->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    }
    montaImportacao();
}

// Must run after the whole screen is built. Each handler is a lambda holding this, so it must not
// be called once the form is gone.
void TF_Nota_Entrada_Detalhe_Item_Novo::ligaEventos()
{
    PageControl1->OnChange = [this](QObject *s) { PageControl1Change(s); };
    // The price, discount, total, IPI and freight edits react both to being entered and to being
    // left. The tax code edits below react only to being left.
    DBEdit3->OnEnter = [this](QObject *s) { DBEdit3Enter(s); };
    DBEdit3->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    DBEdit12->OnEnter = [this](QObject *s) { DBEdit12Enter(s); };
    DBEdit12->OnExit = [this](QObject *s) { DBEdit12Exit(s); };
    DBEdit17->OnEnter = [this](QObject *s) { DBEdit17Enter(s); };
    DBEdit17->OnExit = [this](QObject *s) { DBEdit17Exit(s); };
    DBEdit14->OnEnter = [this](QObject *s) { DBEdit14Enter(s); };
    DBEdit14->OnExit = [this](QObject *s) { DBEdit14Exit(s); };
    DBEdit15->OnEnter = [this](QObject *s) { DBEdit15Enter(s); };
    DBEdit15->OnExit = [this](QObject *s) { DBEdit15Exit(s); };
    DBEdit46->OnEnter = [this](QObject *s) { DBEdit46Enter(s); };
    DBEdit46->OnExit = [this](QObject *s) { DBEdit46Exit(s); };
    DBEdit18->OnExit = [this](QObject *s) { DBEdit18Exit(s); };
    DBEdit20->OnExit = [this](QObject *s) { DBEdit20Exit(s); };
    DBEdit38->OnExit = [this](QObject *s) { DBEdit38Exit(s); };
    DBEdit51->OnExit = [this](QObject *s) { DBEdit51Exit(s); };
    cbNaoConsideraDesconto->OnClick = [this](QObject *s) { cbNaoConsideraDescontoClick(s); };
    // Seven boxes share one handler, which receives the clicked box as its sender. abre() relies
    // on this when it calls the handler by hand, once for each box.
    for (TDBCheckBox *c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS, chkLiberadaValorDesoneracao})
        c->OnClick = [this](QObject *s) { chkLiberadoICMSClick(s); };
    CKLIBERABASEDIF->OnClick = [this](QObject *s) { CKLIBERABASEDIFClick(s); };
    chkPossuiContribuicao->OnClick = [this](QObject *s) { chkPossuiContribuicaoClick(s); };
    dbCheckImprimeObsLivros->OnClick = [this](QObject *s) { dbCheckImprimeObsLivrosClick(s); };
    cbGerarCIAP->OnClick = [this](QObject *s) { cbGerarCIAPClick(s); };
    // The remaining areas attach their own handlers, and like the ones above they need their
    // controls to exist already.
    ligaTributacao();
    ligaLotes();
    ligaDistribuicao();
    ligaCiap();
}

// Binds the whole screen to the item's data source by control type. The search goes through every
// level of nesting, so a new control of one of these types needs only its field name. One created
// after this call stays unbound, and grids are not touched here.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaItem(TDataSource *itens)
{
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(itens);
    for (TDBText *t : findChildren<TDBText *>())
        t->SetDataSource(itens);
    for (TDBRadioGroup *r : findChildren<TDBRadioGroup *>())
        r->SetDataSource(itens);
    for (TDBCheckBox *c : findChildren<TDBCheckBox *>())
        c->SetDataSource(itens);
    for (TDBMemo *m : findChildren<TDBMemo *>())
        m->SetDataSource(itens);
    for (TDBLookupComboBox *l : findChildren<TDBLookupComboBox *>())
        l->SetDataSource(itens);
    // CIAP instalment count
    if (cbNumeroParcela)
        cbNumeroParcela->SetDataSource(itens);
    // Gives null when the data set is not a TQuery. The editor then counts as having no item:
    // editando() answers false, valor() gives 0, abre() returns at once and the close skips its
    // own checks.
    MainTableItem = dynamic_cast<TQuery *>(itens->DataSet());
    RegistroAberto = MainTableItem;
}

// True only with an open query in edit or insert state. The code that writes fields outside a
// plain opening asks this first.
bool TF_Nota_Entrada_Detalhe_Item_Novo::editando() const
{
    TQuery *i = MainTableItem;
    return i && i->Active() && (i->State() == TDataSetState::dsEdit || i->State() == TDataSetState::dsInsert);
}

// Needs LigaItem() to have been called, since it goes straight to the query. For a column the
// query may not have, or when there may be no item, use valor() or test with FindField().
TField *TF_Nota_Entrada_Detalhe_Item_Novo::campo(const char *nome) const { return MainTableItem->FieldByName(QString::fromLatin1(nome)); }

// A missing query or column reads as 0, so the result alone does not tell an absent column from a
// stored zero.
double TF_Nota_Entrada_Detalhe_Item_Novo::valor(const char *nome) const
{
    TField *f = MainTableItem ? MainTableItem->FindField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->AsFloat() : 0.0;
}

// Each helper form is kept twice: in a member, by which this editor deletes it, and in the global
// pointer through which other code reaches it.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    m_objetoCusto = CreateForm<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo>();
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = m_objetoCusto;
    m_adicao = CreateForm<TF_NotaEntradaDetalheItemAdicao_Novo>();
    F_NotaEntradaDetalheItemAdicao_Novo = m_adicao;
    // The rules viewer is shared with the supplier imports, which may have made it already.
    if (!F_Nota_Entrada_Detalhe_Item_RegrasImposto)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>();
}

// The pointers are set to null after the delete because the destructor deletes them again, and
// deleting a null pointer does nothing. The rules viewer is left alone, since it is shared.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormDestroy()
{
    delete m_objetoCusto;
    m_objetoCusto = nullptr;
    delete m_adicao;
    m_adicao = nullptr;
    TF_DetailGrid2::FormDestroy();
}

// Covers an editor destroyed without passing through FormDestroy().
TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo()
{
    delete m_objetoCusto;
    delete m_adicao;
    // Another editor may have been put in the global meanwhile, and its pointer must survive the
    // end of this one.
    if (F_Nota_Entrada_Detalhe_Item_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

// ---- The opening ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::abreTravas(const QString &situacao)
{
    // Called by abre(), which has already made sure that the note's form and its table exist.
    TDataSet *n = F_Nota_Entrada_Detalhe_Novo->MainTable;
    if (emVisao(situacao))
        return;  // closed, waiting, cancelled and denied notes keep what the last opening set
    if (n->FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1) {
        // The supplier's XML gave the values: only the unit, the boxes and the IPI are typed.
        HabilitaControles(pnlCodigo, false);
        // The blanket lock has to come before the exceptions below, or it would close them again.
        // The two edits are also taken out of read-only, as being enabled is not enough for
        // typing.
        HabilitaControles(pnlValores, false);
        DBLookupComboBox1->setEnabled(true);
        DBEdit19->setEnabled(true);
        DBEdit19->SetReadOnly(false);
        DBEdit15->setEnabled(true);
        DBEdit15->SetReadOnly(false);
        return;
    }
    // Everything is opened first, which also undoes the locks of the previous opening. The later
    // steps of abre() then close whatever this note, its category or its origin does not allow.
    for (QWidget *w : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(PageControl1), static_cast<QWidget *>(pnlCodigo),
                       static_cast<QWidget *>(pnlValores), static_cast<QWidget *>(DBLCBFormatoICMSST)})
        HabilitaControles(w, true);
    DBLCBFormatoICMSST->setEnabled(true);
    MenuItem1->setEnabled(true);
    MenuItem2->setEnabled(true);
}

// Country 5860 works with IVA: the six credit boxes and the five tabs from ICMS to ISS give way to
// the IVA tab. Other countries get the reverse. Both directions are set, since the form is shown
// again for other notes.
void TF_Nota_Entrada_Detalhe_Item_Novo::abrePaisEmpresa(int pais)
{
    const bool iva = pais == 5860;
    for (QWidget *c : {cbIcms, cbIpi, cbPis, cbCofins, cbIcmsSt, cbxDifAliquota})
        c->setVisible(!iva);
    // The cost sits under the credit boxes, or alone in a low group.
    GroupBox2->setFixedHeight(iva ? 45 : 89);
    for (TTabSheet *t : {TabSheet10, TSICMSST, TabSheet12, TabSheet13, TabSheet14})
        t->SetTabVisible(!iva);
    TabIVA->SetTabVisible(iva);
    // Chosen after the tabs' visibility is set, so the active page is one that can be seen.
    PageControl4->SetActivePage(iva ? TabIVA : TabSheet10);
}

// Takes the item's values as they stand at the opening. Each Old and New pair starts out equal, so
// no pair shows a difference until one side is set again. Anything the opening fills in by itself
// must be written before this call if it is not to count as a change.
void TF_Nota_Entrada_Detalhe_Item_Novo::lembraValores()
{
    auto le = [this](const char *c) { return valor(c); };
    valor_total_Old = valor_total_New = le("VALOR_MERCADORIA");
    valor_frete_Old = valor_frete_New = le("VALOR_FRETE");
    quantidade_Old = quantidade_New = le("QUANTIDADE_CONVERSAO");
    valor_unitario_Old = valor_unitario_new = le("VALOR_UNITARIO_ITEM");
    valor_ipi_Old = valor_ipi_New = le("VALOR_IPI");
    desconto_Old = desconto_New = le("PERCENTUAL_DESCONTO_ITEM");
    qtde_caixas_Old = qtde_caixas_New = le("QUANTIDADE_CAIXA");
    base_Old = base_New = le("BASE_CALCULO_ICMS");
    aliq_Old = aliq_New = le("ICMS");
    aliq_red_Old = aliq_red_New = le("REDUCAO_ICMS");
    valorDescontoOld = valorDescontoNew = le("VALOR_DESCONTO_ITEM");
    valorBaseCiapOld = valorBaseCiapNew = le("VALOR_BASE_CIAP_BEM");
    Custo_medio_unit_old = Custo_medio_unit_new = le("VALOR_UNITARIO");
    aliq_Desoneracao_Old = aliq_Desoneracao_New = le("ALIQUOTA_DESONERACAO");
    aliq_estado_origem_Old = aliq_estado_origem_New = le("ALIQUOTA_ESTADO_ORIGEM");
    aliq_icms_interno_Old = aliq_icms_interno_New = le("ALIQUOTA_ICMS_INTERNO");
    // The tax situations are kept as text because their zeros count: "00" and "0" are different
    // texts but the same number.
    sit_trib_Old = sit_trib_New = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    sit_trib_pis_cofins_Old = sit_trib_pis_cofins_New = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    sitTribIPIOld = sitTribIPINew = campo("SITUACAO_TRIBUTARIA_IPI")->AsString();
    qtd_compra_old = le("QUANTIDADE_CONVERSAO");
    qtd_estoque_old = le("QUANTIDADE_UND");
}

// Chooses between a stock quantity computed from the purchase and one that is typed. It is typed
// only when the note's parameter is 1 and the probe came back negative; a parameter of 0 gives the
// computed one whatever the probe says. abre() calls it late because it has the last word on
// vCalculaQtdeEstoque and on the box quantity.
void TF_Nota_Entrada_Detalhe_Item_Novo::abreQuantidadeEstoque(bool sondaPositiva)
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    QWidget *ao = DBTextUnidadeEntrada;
    if (d->vInformarQtdeAuxMovEstoque != 1 || sondaPositiva) {
        // Computed from the purchase quantity: shown as a caption beside the unit.
        DBTxtQdtEstoque->setGeometry(DBTxtQdtEstoque->x(), ao->y(), DBTxtQdtEstoque->width(), ao->height());
        DBTxtQdtEstoque->SetReadOnly(true);
        SetTabStop(DBTxtQdtEstoque, false);
        SetColor(DBTxtQdtEstoque, palette().color(QPalette::Window));
        DBTxtQdtEstoque->setFrame(false);
        DBTxtQdtEstoque->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
        vCalculaQtdeEstoque = true;
        return;
    }
    // The reverse of every setting above, since the same edit may have been drawn as a caption at
    // the last opening.
    DBTxtQdtEstoque->setGeometry(DBTxtQdtEstoque->x(), ao->y() - 4, DBTxtQdtEstoque->width(), 21);
    DBTxtQdtEstoque->SetReadOnly(false);
    SetTabStop(DBTxtQdtEstoque, true);
    SetColor(DBTxtQdtEstoque, clr::clWhite);
    DBTxtQdtEstoque->setFrame(true);
    DBTxtQdtEstoque->setStyleSheet(QString());
    // With a typed stock quantity there is no box quantity: its controls are hidden and, while the
    // item is being edited, its value is cleared.
    lblQuantidadeCaixa->setVisible(false);
    DBEdit19->setVisible(false);
    if (editando())
        campo("QUANTIDADE_CAIXA")->Clear();
    // Read again after the clearing, so that the form's own change does not look like one typed by
    // the user.
    qtde_caixas_Old = qtde_caixas_New = valor("QUANTIDADE_CAIXA");
    vCalculaQtdeEstoque = false;
}

// While m_abrindo is raised, PageControl1Change() ignores the pages that abre() selects. Without
// it, choosing a page during the opening could store an item still being inserted. The mark is
// taken down even when abre() fails.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow()
{
    Marca abrindo(m_abrindo);
    abre();
}

// Runs at every show of a form that is reused, so each step has to set its controls both ways or
// the previous item's state would remain. The order is part of the logic: values are completed,
// then remembered, then controls are opened, and the locks come near the end.
void TF_Nota_Entrada_Detalhe_Item_Novo::abre()
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (!d || !d->MainTable || !MainTableItem)
        return;
    TWaitCursor espera;
    TDataSet *n = d->MainTable;
    TQuery *i = MainTableItem;
    const QString situacao = primeiraLetra(n);
    // Both flags are false for an item that is only being looked at. The steps that write fields
    // test them first, because a record has to be in edit or insert state to be written.
    const bool edita = i->State() == TDataSetState::dsEdit;
    const bool insere = i->State() == TDataSetState::dsInsert;
    const QVariant categoria = n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value();
    const int pais = ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt();
    const QString origem = n->FieldByName(QStringLiteral("ORIGEM"))->AsString();

    // 1-2
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    // Asked once and used twice: here, and again in abreQuantidadeEstoque() near the end, so both
    // decisions rest on the same answer.
    const bool sondaPositiva = sondaItemPedidoBO();
    if (!sondaPositiva)
        vCalculaQtdeEstoque = false;
    // 3-5
    abreTravas(situacao);
    abrePaisEmpresa(pais);
    // Two columns with nearly the same name: the stored rate, when blank, takes the other one if
    // that is above zero. A blank rate beside 12 becomes 12, a blank rate beside 0 stays blank,
    // and a stored 7 is not touched. This must come before lembraValores(), so the filled-in rate
    // counts as the opening value.
    if (campo("ALIQUOTA_ESTADO_ORIGEM")->AsString().trimmed().isEmpty() && valor("ALIQUOTAESTADOORIGEM") > 0 && (edita || insere))
        campo("ALIQUOTA_ESTADO_ORIGEM")->SetValue(campo("ALIQUOTAESTADOORIGEM")->Value());
    // 6-7
    lembraValores();
    // -1 stands for an item without a tax situation, which keeps it apart from an item whose
    // taxation type really is 0.
    V_CodigoTipoTributacao = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed().isEmpty() ? -1 : campo("CODIGO_TIPO_TRIBUTACAO")->AsInteger();
    HabilitaIcmsDestacado(V_CodigoTipoTributacao);
    executaVerificaSituacao = true;
    // 8-10
    Q_Categoria->Close();
    // The parameter is set while the query is closed, so that opening it reads this note's
    // category and not the previous one.
    Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(categoria);
    Q_Categoria->Open();
    // Without a category row this gives an empty variant, which reads as 0 or as empty text. Every
    // option of the category then counts as switched off.
    auto daCategoria = [this](const char *c) { return Q_Categoria->IsEmpty() ? QVariant() : Q_Categoria->FieldByName(QString::fromLatin1(c))->Value(); };
    if (edita) {
        verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, false, false, false, false, false);
        dbCheckImprimeObsLivrosClick(nullptr);
    }
    Cfop_Old = CFOP_new = valor("CODIGO_NATUREZA_OPERACAO");
    // This column is not in every query the item may come from, so it is looked for before it is
    // read.
    codBemOld = codBemNew = i->FindField(QStringLiteral("CODIGO_BEM_INICIAL")) ? campo("CODIGO_BEM_INICIAL")->AsString() : QString();
    // 11
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    Panel5->setVisible(plano_contas_unificado == 1);
    // 12
    if (!edita)
        cbTipoAplicacao->setEnabled(true);
    DBEdit1->setEnabled(true);
    // Once an item exists its warehouse is fixed: the edit and its search button open only for an
    // item being inserted. When the note asks for a bulletin, this step is skipped and the state
    // left by abreTravas() stands.
    if (d->solicita_boletim_ocorrencia == 0) {
        habilita(DBEdit11, insere);
        b_almoxarifado->setEnabled(insere);
    }
    // 13: a note moving no stock, with no delivered order and no bulletin, has no quantities
    const bool semEstoque = d->Estoque == 0 && (!d->Q_Ordem_Compra_Entregue->Active() || d->Q_Ordem_Compra_Entregue->IsEmpty())
                            && (!d->Q_BO->Active() || d->Q_BO->IsEmpty());
    for (QWidget *w : {DBEdit19, DBEdit13, DBEdit3, DBEdit12, DBEdit17})
        habilita(w, !semEstoque);
    // The zeros are written after lembraValores(), so the Old values still hold what was stored.
    // VALOR_MERCADORIA is not in the list, and such a note keeps its total amount.
    if (semEstoque && (edita || insere))
        for (const char *c : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
            campo(c)->SetValue(0);
    // 14
    QWidget *foco = nullptr;
    abreLinhasDistribuicao();
    // Distribution rows hang on the material code, so the code may be changed only while there are
    // none.
    const bool semRateio = Q_Objeto_Custo_Empenho->IsEmpty();
    if (ValorConfiguracao(QStringLiteral("COMPRA_GRADE")).toInt() != 1) {
        habilita(DBEdit1, semRateio);
        b_fornecedor->setEnabled(!DBEdit1->ReadOnly());
        // An item being inserted gets its code opened whatever the test above decided.
        if (insere) {
            DBEdit1->setEnabled(true);
            b_fornecedor->setEnabled(true);
            foco = DBEdit1;
        } else if (DBEdit19->isVisibleTo(this)) {
            foco = d->Estoque == 1 ? static_cast<QWidget *>(DBEdit19) : DBLookupComboBox1;
        } else if (origem != QLatin1String("R")) {
            foco = d->Estoque == 1 ? static_cast<QWidget *>(DBEdit13) : DBLookupComboBox1;
        } else {
            PageControl1->SetActivePage(TabLoteValidade);
        }
    } else if (insere) {
        habilita(DBEdit1, semRateio);
        b_fornecedor->setEnabled(true);
        foco = DBEdit1;
    } else {
        habilita(DBEdit1, false);
        b_fornecedor->setEnabled(false);
        foco = DBEdit11->isEnabled() ? static_cast<QWidget *>(DBEdit11) : (DBEdit13->isEnabled() ? DBEdit13 : nullptr);
    }
    // isVisibleTo() asks whether the control would be seen once the form is up. isVisible() would
    // answer no for as long as the form itself is not showing.
    if (foco && foco->isEnabled() && foco->isVisibleTo(this))
        SetActiveControl(foco);
    // 15-16
    if (insere) {
        HabilitaObservacaoLivros(false);
        dbCheckImprimeObsLivros->setEnabled(false);
    }
    // The first of code, warehouse and purchase quantity that can be used, or null when all three
    // are closed. It is set before the base's FormShow() is called.
    FirstTabField = DBEdit1->isEnabled() ? static_cast<QWidget *>(DBEdit1)
                                         : (DBEdit11->isEnabled() ? static_cast<QWidget *>(DBEdit11) : (DBEdit13->isEnabled() ? DBEdit13 : nullptr));
    TF_DetailGrid2::FormShow();
    // 17-18
    if ((edita || insere) && campo("UTILIZACAO")->AsString().isEmpty())
        campo("UTILIZACAO")->SetValue(QStringLiteral("C"));
    reabreLocalizacao();
    // Kept to four decimals, so 2.00004 is remembered as 2 and a difference beyond the fourth
    // place is dropped.
    Qtde_Old = Redonda(valor("QUANTIDADE_CONVERSAO"), 4);
    UNIDADE_MEDIDA_OLD = campo("CODIGO_UNIDADE_MEDIDA")->AsString();
    Novo = false;
    // 19: the distribution page
    const QVariant objetoCusto = BuscaValor(QStringLiteral("novra_mat.categoria_nota_entrada"), QStringLiteral("objeto_custo_item_nota_entrada"),
                                            QStringLiteral("sequencial_categoria_entrada"), QString(), categoria);
    // Either reason is enough: the category distributes its items among cost objects, or this one
    // item is applied directly.
    const bool distribui = objetoCusto.toInt() != 0 || campo("APLICACAO_DIRETA")->AsInteger() == 1;
    TabSheet2->SetTabVisible(distribui);
    if (distribui)
        TabSheet2Show(TabSheet2);
    // 20: batches
    const bool transferencia = n->FindField(QStringLiteral("TRANSFERENCIA")) && n->FieldByName(QStringLiteral("TRANSFERENCIA"))->AsInteger() != 0;
    // Batches need all of these at once: a query that carries the column, a material marked "S", a
    // note that is not a transfer, and a situation other than C, R or O. A closed note, F, passes
    // this test and still shows its batches, which the view step below then locks.
    const bool lotes = i->FindField(QStringLiteral("UTILIZA_LOTE_VALIDADE")) && campo("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") && !transferencia
                       && situacao != QLatin1String("C") && situacao != QLatin1String("R") && situacao != QLatin1String("O");
    TabLoteValidade->SetTabVisible(lotes);
    // Both queries are read again even when the page stays hidden, so that the batches and totals
    // of the item opened before do not linger.
    for (TQuery *q : {Q_LoteValidade, Q_TotalLote}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
        q->Open();
    }
    ClickAdiciona = false;
    // 21: boxes / pieces
    const bool caixas = BuscaValor(QStringLiteral("novra_mat.categoria_nota_entrada"), QStringLiteral("utiliza_quantidade_caixa"),
                                   QStringLiteral("sequencial_categoria_entrada"), QString(), categoria)
                            .toInt()
                        == 1;
    lblQuantidadeCaixa->setVisible(caixas);
    DBEdit19->setVisible(caixas);
    // 22: a return keeps its values; only the batches' expiry changes
    const bool retorno = origem == QLatin1String("R");
    // Set in both directions: an ordinary note opened after a return gets its panels and buttons
    // back. The batch page itself stays enabled for a return, as its expiry dates can still be
    // changed.
    Panel1->setEnabled(!retorno);
    TabSheet2->setEnabled(!retorno);
    b_AdicionaLote->setEnabled(!retorno);
    b_ExcluiLote->setEnabled(!retorno);
    b_ModificaLote->setEnabled(true);
    if (retorno)
        TravaColunasLote(true);
    // 23: the details are typed for services only
    if (edita) {
        const QVariant tipo = BuscaValor(QStringLiteral("NOVRA_MAT.MATERIAL"), QStringLiteral("TIPO_MATERIAL"), QStringLiteral("CODIGO_MATERIAL"), QString(),
                                         campo("CODIGO_MATERIAL")->Value());
        habilita(DBMemo1, tipo.toString() == QLatin1String("S"));
    }
    // 24-25
    PosicionaPaineisCodigo();
    // The tax group shows when the note's country is 55, or when the company's country is 5860
    // whatever the note says. It is hidden only when both tests fail.
    GroupBox1->setVisible(!(n->FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger() != 55 && pais != 5860));
    // 26: assets
    controle_patrimonial = daCategoria("CONTROLE_PATRIMONIAL").toInt();
    TabSheet1->SetTabVisible(controle_patrimonial == 1);
    TabSheet7->SetTabVisible(controle_patrimonial == 1);
    TabSheet9->SetTabVisible(controle_patrimonial == 1);
    // Left empty when the category does not control assets, so a letter here already implies that
    // control is on.
    vOperacaoControlePatrimonial = controle_patrimonial == 1 ? daCategoria("OPERACAO_CONTROLE_PATRIMONIAL").toString().left(1) : QString();
    if (controle_patrimonial == 1 && (vOperacaoControlePatrimonial == QLatin1String("A") || vOperacaoControlePatrimonial == QLatin1String("T"))) {
        // The tag is 0 during the opening's own call of the handler and 1 from then on.
        // B_NovoClick() and FormClose() put it back to 0.
        cbGerarCIAP->Tag = 0;
        cbGerarCIAPClick(cbGerarCIAP);
        cbGerarCIAP->Tag = 1;
        // The layout's run may clear the count: the stored one comes back.
        if (edita && !campo("SEQUENCIAL_ITEM_ENTRADA")->IsNull())
            campo("NUMERO_PARCELA_CIAP_BEM")->SetValue(BuscaValor(QStringLiteral("NOVRA_MAT.ITEM_ENTRADA"), QStringLiteral("NUMERO_PARCELA_CIAP_BEM"),
                                                                  QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), QString(), campo("SEQUENCIAL_ITEM_ENTRADA")->Value()));
    }
    configuraPatrimonio();
    // 27
    if (TabSheet9->TabVisible())
        PageControlLocalizacao->SetActivePage(TabSheet9);
    if (TabSheet2->TabVisible())
        PageControl1->SetActivePage(TabSheet2);
    PageControl4->SetActivePage(pais == 5860 ? TabIVA : TabSheet10);
    TS_Importacao->SetTabVisible(daCategoria("IMPORTACAO").toInt() == 1);
    // 28: closed or waiting for analysis: a view
    const bool visao = situacao == QLatin1String("F") || situacao == QLatin1String("O");
    // These two labels are handled one by one, as the blocks below work on whole panels.
    lblPrevProcessoPrincipal->setEnabled(!visao);
    lblPrevProcessoAdicional->setEnabled(!visao);
    // The lock comes after the steps that enable controls. Moved further up, it would be undone by
    // them, for instance by the batch buttons above.
    if (visao) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        DBLCBFormatoICMSST->setEnabled(false);
    }
    // Menu entries are actions and not widgets inside the pages, so they are closed by themselves.
    // They are only ever closed here; opening them is left to abreTravas().
    for (QAction *a : {static_cast<QAction *>(MenuItem1), static_cast<QAction *>(MenuItem2)})
        if (visao)
            a->setEnabled(false);
    B_Novo->setEnabled(!visao);
    B_Grava->setEnabled(!visao);
    Novo1->setEnabled(!visao);
    Grava1->setEnabled(!visao);
    // 30-31
    AjustaForm();
    validaBaseCiap = true;
    // A discount is given on the note or on its items. With 50 typed in the note's open discount
    // edit, the item's discount closes; with 0 there, or with that edit disabled, the item's
    // discount stays as it was.
    const bool descontoLivre = !d->DBEdtDescontos->isEnabled() || n->FieldByName(QStringLiteral("DESCONTOS"))->AsFloat() == 0;
    // Testing isEnabled() as well means this step can only close the edits. Without it, a free
    // discount would reopen them on a view or on a note without stock.
    DBEdit12->setEnabled(descontoLivre && DBEdit12->isEnabled());
    DBEdit17->setEnabled(descontoLivre && DBEdit17->isEnabled());
    // 32
    btnDespesa->setEnabled(b_exc_obj_custo_empenho->isEnabled());
    mostraImportacao();
    // 33-36
    abreQuantidadeEstoque(sondaPositiva);
    // Nobody has clicked at this point, so the handlers are run by hand to bring the edits in line
    // with the stored boxes. This comes after the locks, so the handlers have to respect a view
    // themselves.
    for (TDBCheckBox *c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
        chkLiberadoICMSClick(c);
    CKLIBERABASEDIFClick(CKLIBERABASEDIF);
    chkLiberadoICMSClick(chkLiberadaValorDesoneracao);
    // Overrides the focus chosen earlier whenever the material code can be typed.
    if (DBEdit1->isEnabled() && DBEdit1->isVisibleTo(this))
        SetActiveControl(DBEdit1);
    // These handlers run here without a sender, so their code must not depend on one.
    DBEdit20Exit(nullptr);
    DBEdit38Exit(nullptr);
    DBEdit51Exit(nullptr);
    // 37
    AjustaAbaDifal();
    TotalizaRetencaoPrevidencia();
    PageControlPrevidencia->SetActivePage(TabRetencaoPrincipal);
    VerificaImpostoEntradaAutomatico();
    AtualizaIcmsDestacado();
    chkPossuiContribuicaoClick(chkPossuiContribuicao);
    // The two boxes that free the retentions can be used only while the contribution box is
    // ticked, and the handler called just above has already acted on that same box.
    chkLiberaRetencaoPrincipal->setEnabled(chkPossuiContribuicao->Checked());
    chkLiberaRetencaoAdicional->setEnabled(chkPossuiContribuicao->Checked());
    HabilitaDesoneracao(daCategoria("POSSUI_REGIME_ESPECIAL").toInt());
    // The rate difference is shown and not typed, so its edit is closed here even on an open note.
    Edt_ValorDiferencialAliquota->setEnabled(false);
    SetColor(Edt_ValorDiferencialAliquota, clr::clBtnFace);
    AtualizaDiferencialAliquota();
    MarcaCreditoDiferencial();
}

// True means the stock quantity is computed, false that it is typed. With the parameter other than
// 1 the answer is true at once and the query is left as it was; otherwise the query is read again
// for this note and any row makes the answer true.
bool TF_Nota_Entrada_Detalhe_Item_Novo::sondaItemPedidoBO()
{
    // The stock quantity is typed only while the note's bulletins carry no order item shipped "L".
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (d->vInformarQtdeAuxMovEstoque != 1)
        return true;
    TQuery *q = d->Q_ItemPedidoBO;
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(d->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->Open();
    return !q->IsEmpty();
}

// The rows and their sum are refreshed together. fechaLocalizacaoBens() calls this right before
// comparing the sum, so it does not judge by old rows.
void TF_Nota_Entrada_Detalhe_Item_Novo::reabreLocalizacao()
{
    reabrePorItem(Q_Localizacao_Bem);
    somaLocalizacao(false);
}

// Acts only on notes that ask for a bulletin. When one is linked, it warns and closes the purchase
// quantity, unit price and total. When none is, it enables these three whatever closed them
// before, so its place among other locking steps matters.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada()
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (!d || d->solicita_boletim_ocorrencia != 1)
        return;
    const bool boletim = d->Q_BO->Active() && !d->Q_BO->IsEmpty();
    if (boletim)
        MessageBox(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    for (QWidget *w : {DBEdit13, DBEdit3, DBEdit14})
        w->setEnabled(!boletim);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PosicionaPaineisCodigo()
{
    // The code panels sit side by side from the left; a hidden one leaves no gap.
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    pnlNotaSaida->setVisible(d && d->vRealizaApontamentoRetornoNotaRemessa == 1);
}

// The edit opens for taxation types other than 1 on a note that is not in one of the view
// situations: -1 (no tax situation) and 1 close it, 0 and 2 open it. When there is no note the
// situation is empty and the type alone decides.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaIcmsDestacado(int codigo)
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    const QString situacao = d && d->MainTable ? primeiraLetra(d->MainTable) : QString();
    const bool on = !emVisao(situacao) && codigo >= 0 && codigo != 1;
    TDBEdit *e = Edt_ValorIcmsDestacadoNfe;
    e->setEnabled(on);
    e->SetReadOnly(!on);
    SetColor(e, on ? clr::clWhite : clr::clMenu);
    e->setStyleSheet(on ? QStringLiteral("color: black;") : QString());
}

// ---- Size and place ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm()
{
    // Must be called after the visibility of these tabs has been decided. When all four are hidden
    // the lower pages go away and the window shrinks.
    const bool paginas = TabSheet2->TabVisible() || TabLoteValidade->TabVisible() || TabSheet1->TabVisible() || TS_Importacao->TabVisible();
    PageControl1->setVisible(paginas);
    // The height is the whole window's, title bar and borders included.
    const QMargins quadro = FrameMargins(this);
    // Qt sizes a window without its frame, so the frame is taken off first. With a title bar of 31
    // and a bottom border of 8, the tall form gets 742 - 39 = 703.
    setFixedHeight((paginas ? 742 : 515) - quadro.top() - quadro.bottom());
    // The opening keeps 30 pixels free below the window; moves made later may use them.
    mantemNaTela(30);
}

// The guard breaks a loop: the correction moves the window, the move raises moveEvent(), and that
// calls this method again.
void TF_Nota_Entrada_Detalhe_Item_Novo::MantemFormNaTela()
{
    if (!m_ajustando)
        mantemNaTela(0);
}

// Shifts the window back inside the free area of its screen and does nothing when it already fits
// or when no screen is known.
void TF_Nota_Entrada_Detalhe_Item_Novo::mantemNaTela(int margemInferior)
{
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    if (area.isEmpty())
        return;
    const QRect g = FrameRect(this);
    // QRect::right() is the last pixel inside, hence the + 1. On an area of 1366 starting at 0, a
    // window 1000 wide at x = 500 goes to 366. One that is 1400 wide would go to -34, and the
    // outer max puts it at 0: the left edge wins over the right.
    const int x = std::max(area.left(), std::min(g.x(), area.right() + 1 - g.width()));
    // Works like x, with the margin taken off the bottom. A window too tall for the area is held
    // at the top, where its title bar can still be reached.
    const int y = std::max(area.top(), std::min(g.y(), area.bottom() + 1 - margemInferior - g.height()));
    if (x == g.x() && y == g.y())
        return;
    Marca ajustando(m_ajustando);
    // x and y are places of the frame, while geometry() leaves the frame out. Shifting by the
    // difference moves both alike and keeps the size.
    setGeometry(geometry().translated(x - g.x(), y - g.y()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::moveEvent(QMoveEvent *e)
{
    TF_DetailGrid2::moveEvent(e);
    MantemFormNaTela();
}

// ---- Saving and closing -----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(QObject *sender)
{
    // Novo is true only while the base does its work, and it is lowered on failure too, before the
    // error goes on to the caller.
    Novo = true;
    cbGerarCIAP->Tag = 0;
    try {
        // The mark ends with the try block. Until then, a page change caused by the base is not
        // taken as a request to store the item.
        Marca salvando(m_salvando);
        TF_DetailGrid2::B_NovoClick(sender);
    } catch (...) {
        Novo = false;
        throw;
    }
    Novo = false;
    // Reached only when the base succeeded. The warehouse and code may be closed from the item
    // edited before, and the new item needs both.
    DBEdit11->setEnabled(true);
    b_almoxarifado->setEnabled(true);
    DBEdit1->SetReadOnly(false);
    b_fornecedor->setEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(QObject *sender)
{
    // The amounts are worked out again first, so the checks and the save below see their final
    // values.
    Valor_Total();
    Valor_Unitario();
    // The note's distribution totals, read again for what the save is about to change.
    if (F_Nota_Entrada_Detalhe_Novo)
        F_Nota_Entrada_Detalhe_Novo->reabreTotalCusto();
    if (chkPossuiContribuicao->Checked()) {
        // Null, blank and zero all count as not filled in, so a code of 0 is refused just like an
        // empty one. The number is looked at only when there is some text.
        auto vazio = [this](const char *c) { return campo(c)->IsNull() || campo(c)->AsString().trimmed().isEmpty() || campo(c)->AsFloat() == 0; };
        if (vazio("CODIGO_TIPO_IMPOSTO") || vazio("CODIGO_TIPO_SERVICO")) {
            MessageBox(QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de Entrada!"),
                       QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
            // Leaves the method by an EAbort exception, so nothing below runs and the item is not
            // stored. The user has already seen the reason.
            Abort();
        }
    }
    Marca salvando(m_salvando);
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick(QObject *sender)
{
    // A disabled save button is the sign of a view. Both the cached updates and an edit still
    // under way are dropped, since the opening itself may have written defaults into the record.
    if (!B_Grava->isEnabled() && MainTable) {
        // A view drops what the opening may have set, so the close asks nothing.
        MainTable->CancelUpdates();
        if (MainTable->State() == TDataSetState::dsEdit || MainTable->State() == TDataSetState::dsInsert)
            MainTable->Cancel();
    }
    TF_DetailGrid2::B_SairClick(sender);
}

// Writes a single asset. It opens no unit of work of its own: the caller's covers the whole run,
// so these updates stand or fall together.
void TF_Nota_Entrada_Detalhe_Item_Novo::atribuiBem(const QVariant &bem, const QVariant &objetoCusto)
{
    auto q = NovaConsulta(QStringLiteral(" update /*PRG #1757*/ novra_fis.bem set codigo_objeto_custo = :codigo_objeto_custo where id_bem = :id_bem"));
    q->ParamByName(QStringLiteral("codigo_objeto_custo"))->SetValue(objetoCusto);
    q->ParamByName(QStringLiteral("id_bem"))->SetValue(bem);
    q->ExecSQL();
}

// Hands the item's assets out to the cost objects before the editor closes. True lets the close go
// on, and that is also the answer when the asset pages are hidden. It refuses only when the user
// does not accept a sum that differs from the purchase quantity.
bool TF_Nota_Entrada_Detalhe_Item_Novo::fechaLocalizacaoBens()
{
    if (!TabSheet1->TabVisible() || !TabSheet9->TabVisible())
        return true;
    reabreLocalizacao();
    TField *compra = campo("QUANTIDADE_CONVERSAO");
    // A missing sum counts as a difference, but a missing purchase quantity asks nothing. With 5
    // bought, a sum of 5 passes in silence, while 4 or no sum at all brings up the question.
    if (!compra->IsNull() && (qtde_objeto.isNull() || qtde_objeto.toDouble() != compra->AsFloat())
        && MessageBox(QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual a quantidade Compra do Item "
                                     "da Nota! Deseja continuar?"),
                      QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return false;
    Q_Bens->Close();
    Q_Bens->ParamByName(QStringLiteral("sequencial_item_entrada"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    Q_Bens->Open();
    // Every asset handed out, or none.
    UnidadeTrabalho unidade(MainTableItem->database(), QStringLiteral("NOVRA_ITEM_BENS"));
    Q_Bens->First();
    // Both lists are walked in step and the assets never start over. With row A of 2, row B of 0
    // and assets 11 to 14, A takes 11 and 12 and B takes 13 and 14; a row after B would get none.
    // When the quantities add up to less than the assets, the ones left over are not changed.
    for (Q_Localizacao_Bem->First(); !Q_Localizacao_Bem->Eof() && !Q_Bens->Eof(); Q_Localizacao_Bem->Next()) {
        const QVariant objeto = Q_Localizacao_Bem->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
        // A row of no quantity takes every asset still left.
        const int quantos = Q_Localizacao_Bem->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger();
        // Stops at the row's quantity or when the assets run out, whichever comes first. A row of
        // 3 with 2 assets left takes just those 2.
        for (int dados = 0; (quantos == 0 || dados < quantos) && !Q_Bens->Eof(); ++dados, Q_Bens->Next())
            atribuiBem(Q_Bens->FieldByName(QStringLiteral("ID_BEM"))->Value(), objeto);
    }
    // Reached only after every row has been written; an error on the way leaves before it.
    unidade.confirma();
    return true;
}

// Settles what happens to unsaved changes. True means the editor may close, because there was
// nothing to keep, the item was stored or the changes were dropped. False keeps it open.
bool TF_Nota_Entrada_Detalhe_Item_Novo::fechaAlteracoes()
{
    TQuery *i = MainTableItem;
    // Brings text still standing in an edit into the record, so that it counts in the tests below.
    if (editando())
        i->UpdateRecord();
    const bool pendente = i->UpdatesPending();
    // Two places are looked at: updates already cached, and an edit still under way whose data
    // changed. With neither, the close goes on without a question.
    if (!pendente && !(editando() && DataSetModificado(i)))
        return true;
    // Only looked at since the opening: nothing to ask; the record goes back as it was.
    if (ComoNaAbertura()) {
        if (i->State() == TDataSetState::dsInsert)
            campo("CODIGO_MATERIAL")->Clear();
        Cancela();
        return true;
    }
    const int r = MessageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Confirmação"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (r == IDCANCEL)
        return false;
    if (r == IDYES) {
        // Closing depends on the save: any failure keeps the editor open with the data in it. An
        // EAbort ends quietly, while other errors are shown.
        try {
            salva();
        } catch (const EAbort &) {
            return false;
        } catch (...) {
            Application()->HandleException(std::current_exception());
            return false;
        }
        return true;
    }
    // The user chose not to save. For an item already stored, the changes may be dropped only if
    // its cost distribution is in order.
    if (pendente || i->State() == TDataSetState::dsEdit) {
        auto cat = NovaConsulta(QStringLiteral("select /*PRG #1757*/ * from novra_mat.categoria_nota_entrada where sequencial_categoria_entrada = :sequencial_categoria_entrada"));
        cat->ParamByName(QStringLiteral("sequencial_categoria_entrada"))
            ->SetValue(F_Nota_Entrada_Detalhe_Novo->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
        cat->Open();
        const bool porItem = !cat->IsEmpty() && cat->FieldByName(QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA"))->AsInteger() == 1;
        // The distribution is checked only when it is required, by the category or by direct
        // application. An item with neither is free at once and Verifica_RateioItem() is not
        // called.
        const bool livre = (!porItem && campo("APLICACAO_DIRETA")->AsInteger() != 1) || F_Nota_Entrada_Detalhe_Novo->Verifica_RateioItem();
        if (!livre) {
            // The record goes back to edit state so the user can put the distribution right. It is
            // not edited again when it already is.
            if (!editando())
                i->Edit();
            return false;
        }
    } else if (i->State() == TDataSetState::dsInsert) {
        campo("CODIGO_MATERIAL")->Clear();
    }
    Cancela();
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormCloseQuery(bool &canClose)
{
    // The close's checks in order; the first that refuses keeps the editor open.
    TForm::FormCloseQuery(canClose);
    // Without an item or a note there is nothing to check, and the base's answer stands.
    if (!MainTableItem || !F_Nota_Entrada_Detalhe_Novo || !F_Nota_Entrada_Detalhe_Novo->MainTable)
        return;
    try {
        // The checks run from left to right and stop at the first refusal, so a later one may
        // count on the earlier ones having passed. The item's own changes come last, because that
        // step may store or cancel the record the others read.
        canClose = validaSomaParcelaCIAPBem() && fechaLocalizacaoBens() && fechaLotes() && fechaAlteracoes();
    } catch (const EAbort &) {
        canClose = false;
    } catch (...) {
        canClose = false;
        Application()->HandleException(std::current_exception());
    }
}

// The tag returns to 0 so the next opening starts as the first one did.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    cbGerarCIAP->Tag = 0;
}

// The save used from inside the editor, by the close and by a page change. The mark keeps a page
// shown during the save from starting a second one, and any exception goes on to the caller.
void TF_Nota_Entrada_Detalhe_Item_Novo::salva()
{
    Marca salvando(m_salvando);
    Grava();
}

// Stores a new item the first time the user turns to another page, then goes on in edit state.
// Page changes made by the opening, by a save or while the form is hidden are ignored.
void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(QObject *)
{
    // The item's own checks may show a page while it is being stored.
    if (!isVisible() || !MainTable || m_salvando || m_abrindo)
        return;
    if (MainTableItem && MainTableItem->State() == TDataSetState::dsInsert) {
        // Child rows are written for a stored item only.
        try {
            // On failure the method returns here. The item stays in insert state, so the next page
            // change tries again, and the batch page is not activated.
            salva();
        } catch (const EAbort &) {
            return;
        } catch (...) {
            Application()->HandleException(std::current_exception());
            return;
        }
        // The save may leave the record outside edit state, and the user has to be able to go on
        // typing.
        if (!editando())
            MainTableItem->Edit();
        Q_LoteValidade->setProperty("Tag", 1);
    }
    // Reached for items stored earlier as well as for one stored just now, so the batch page
    // always has an item to belong to.
    if (PageControl1->ActivePage() == TabLoteValidade)
        AtivaAbaLoteValidade();
}

// ---- What the other areas fill in -------------------------------------------------------------




