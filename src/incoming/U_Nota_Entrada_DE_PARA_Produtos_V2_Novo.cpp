/*
 * Builds the import window for a supplier's NF-e 3.10 or CT-e 2.00 and fills it from the XML:
 * header, supplier, payable titles and referenced documents. CarregaTextoXML takes the text,
 * ExecutaWS checks the version and keeps the typed document, and FormShow starts
 * CarregaDadosNotaFiscal, which reads it; leCabecalho throws if the typed document is missing.
 * Rows go into memory datasets that the grids show through data sources. The layout-dependent
 * readers are virtual, so a derived form can reuse the same load with its own bindings. The entry
 * date decides whether entry taxes are automatic, and vImpostoEntradaAutomatico carries that to
 * the item column editors.
 */
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "db/Field.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"

#include "bindings/procCTe_v200.h"
#include "bindings/procNFe_v310.h"
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Shared pointer to the form; the destructor resets it when it still points at the instance being
// destroyed.
TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo *F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;

namespace {

using nota_entrada::campo;
using importacao_xml::DataDeTexto;
using importacao_xml::DataDoXml;
using importacao_xml::Reabre;
using importacao_xml::ValorDoXml;

using NFe = procNFe_v310::TXMLTNfeProc;
using CTe = procCTe_v200::TXMLCteProc;

// The twelve tax columns whose editor follows the automatic entry-tax mode, in this order.
const char *const kColunasImposto[] = {"CfopPara", "IcmsPara", "AliquotaIcms", "IpiPara", "AliquotaIPI", "CofinsPara",
                                       "AliquotaPis", "AliquotaCofins", "CfopDe", "IcmsDe", "IpiDe", "CofinsDe"};

}  // namespace

// The order of the calls matters: criaControles hands DS_RxMTitulos and the other data sources to
// the grids, so criaDatasets has to run before it.
TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"));
    SetCaption(QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    XMLDocument1 = TXMLDocument::Create();
    // With this option a node that is asked for by name but absent is created empty, so chains
    // such as Get_infNFe()->Get_dest()->Get_CNPJ() give an empty text for an optional element,
    // which the isEmpty tests in ExecutaWS rely on.
    XMLDocument1->SetOptions(doNodeAutoCreate);
    criaDatasets();
    criaQueries();
    criaControles();
    criaQueriesCategoria();
    ligaEventosCategoria();
    ligaRegrasItens();
    ligaOrdens();
    ligaTitulos();
    ligaDistribuicao();
    m_relatorio = std::make_unique<importacao_xml::RelatorioDivergencia>(this);
    // These four members are copies of pointers held by the report object; if m_relatorio is ever
    // created again they must be assigned again too.
    Q_Divergencia = m_relatorio->Q_Divergencia;
    ppRDivergencia = m_relatorio->ppRDivergencia;
    ppImageLogo = m_relatorio->ppImageLogo;
    ppLabelUsuario = m_relatorio->ppLabelUsuario;
}

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo()
{
    // The test matters when a second instance exists: destroying one form must not clear a pointer
    // that already names the other.
    if (F_Nota_Entrada_DE_PARA_Produtos_V2_Novo == this)
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::criaDatasets()
{
    using T = TFieldType;
    using importacao_xml::AdicionaCampos;
    // Creates a memory dataset owned by the form. When the address of a data source pointer is
    // given, it also creates the source and links it; nullptr is for working datasets that no grid
    // shows.
    auto memoria = [this](const char *nome, TDataSource **fonte) {
        auto *ds = new TRxMemoryData(this);
        ds->setObjectName(QString::fromLatin1(nome));
        if (fonte) {
            *fonte = new TDataSource(this);
            (*fonte)->SetDataSet(ds);
        }
        return ds;
    };
    RxMemoryData = memoria("RxMemoryData", &DataSource);
    importacao_xml::CamposItens(RxMemoryData, false, false);
    RxMemoryDataAux = memoria("RxMemoryDataAux", nullptr);
    importacao_xml::CamposItens(RxMemoryDataAux, true, false);

    RxMTitulos = memoria("RxMTitulos", &DS_RxMTitulos);
    // Each entry gives name, type, size and display format; the size matters for text fields and
    // is 0 for the others.
    AdicionaCampos(RxMTitulos, {{"Fornecedor", T::Float, 0, nullptr},
                                {"RazaoSocial", T::String, 100, nullptr},
                                {"NumeroDuplicata", T::String, 7, nullptr},
                                {"Valor", T::Float, 0, "###,###,###,##0.00"},
                                {"Sequencial", T::Integer, 0, nullptr},
                                {"DataVencimento", T::DateTime, 0, "dd/mm/yyyy"},
                                {"Aprovado", T::Integer, 0, nullptr}});
    // adicionaParcela writes Fornecedor before RazaoSocial, so whatever this handler does to the
    // row, the name passed for the title is the one that stays.
    campo(RxMTitulos, "Fornecedor")->OnChange = [this](TField *f) { RxMTitulosFornecedorChange(f); };

    RxMemoryDocRelacionados = memoria("RxMemoryDocRelacionados", &DS_RxMemoryDocRelacionados);
    importacao_xml::CamposDocumentosReferenciados(RxMemoryDocRelacionados);
    RxMDistribuicaoCusto = memoria("RxMDistribuicaoCusto", &DS_RxMDistribuicaoCusto);
    importacao_xml::CamposDistribuicao(RxMDistribuicaoCusto);
    RxMDistribuicaoCustoAux = memoria("RxMDistribuicaoCustoAux", nullptr);
    importacao_xml::CamposDistribuicao(RxMDistribuicaoCustoAux);
    RxMemoryOrdemCompra = memoria("RxMemoryOrdemCompra", nullptr);
    AdicionaCampos(RxMemoryOrdemCompra, {{"NUMERO_ORDEM_COMPRA", T::String, 15, nullptr}});
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::criaQueries()
{
    // The queries are only prepared here. Their parameters depend on the document, the company or
    // the chosen category, so the code that opens them sets the parameters first and closes an
    // earlier result before that.
    q_CategoriaEntrada = NovaQuery(this, QStringLiteral("q_CategoriaEntrada"),
                                   QStringLiteral("SELECT * FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                                  " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada"));
    Q_Almoxarifado = NovaQuery(this, QStringLiteral("Q_Almoxarifado"),
                               QStringLiteral("SELECT CODIGO_ALMOXARIFADO, DESCRICAO FROM NOVRA_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_ParametrosMateriais = NovaQuery(this, QStringLiteral("Q_ParametrosMateriais"),
                                      QStringLiteral("SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM NOVRA_MAT.PARAMETRO_MATERIAIS\n"
                                                     " WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_VerificaTransportadora = importacao_xml::NovaVerificaTransportadora(this);
    Q_BuscaNfe = importacao_xml::NovaBuscaNfe(this);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::criaControles()
{
    // The buttons inherited from the base grid form get new roles: B_Grava imports the note and
    // B_Novo prints the divergence report through B_NovoClick. B_Novo and its menu item start
    // hidden.
    B_Grava->SetCaption(QStringLiteral("&Importar"));
    B_Novo->SetCaption(QStringLiteral("&Imprimir Divergencias"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);

    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(4, 4, 4, 4);
    Panel_Dados = new TPanel(Panel_Client);
    Panel_Dados->setObjectName(QStringLiteral("Panel_Dados"));
    Panel_Dados->setFixedHeight(146);
    raiz->addWidget(Panel_Dados);
    auto *dados = new QGridLayout(Panel_Dados);
    // Returns the label so that a caller can keep it, as is done with Label2, which has to be
    // hidden for a CT-e.
    auto rotulo = [this, dados](const QString &texto, int linha, int coluna) {
        auto *l = new TLabel(Panel_Dados, texto);
        dados->addWidget(l, linha, coluna);
        return l;
    };
    // Makes a bold, named label for a value; its text stays empty until CarregaDadosNotaFiscal
    // sets the caption.
    auto valor = [this, dados](const char *nome, int linha, int coluna) {
        auto *l = new TLabel(Panel_Dados);
        l->setObjectName(QString::fromLatin1(nome));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        dados->addWidget(l, linha, coluna);
        return l;
    };
    rotulo(QStringLiteral("Nota Entrada"), 0, 0);
    L_Documento = valor("L_Documento", 0, 1);
    L_Documento->setStyleSheet(QStringLiteral("color: navy"));
    rotulo(QStringLiteral("Remetente"), 0, 2);
    L_Remetente = valor("L_Remetente", 0, 3);
    rotulo(QStringLiteral("Valor"), 0, 4);
    L_Valor = valor("L_Valor", 0, 5);
    auto data = [this, dados](const char *nome, int linha, int coluna) {
        auto *e = new TDBDateEdit(Panel_Dados);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetMasked(true);
        dados->addWidget(e, linha, coluna);
        return e;
    };
    rotulo(QStringLiteral("Data Entrada"), 1, 0);
    edt_Data = data("edt_Data", 1, 1);
    rotulo(QStringLiteral("Data Emissão"), 1, 2);
    edt_DataEmi = data("edt_DataEmi", 1, 3);
    rotulo(QStringLiteral("Categoria de Entrada"), 2, 0);
    edt_CategoriaEntrada = new TNumEdit(Panel_Dados);
    edt_CategoriaEntrada->setObjectName(QStringLiteral("edt_CategoriaEntrada"));
    edt_CategoriaEntrada->SetDecimals(0);
    edt_CategoriaEntrada->ShowSeparator = true;
    dados->addWidget(edt_CategoriaEntrada, 2, 1);
    b_Pesquisa = new TSpeedButton(Panel_Dados, QStringLiteral("..."));
    b_Pesquisa->setObjectName(QStringLiteral("b_Pesquisa"));
    dados->addWidget(b_Pesquisa, 2, 2);
    lblCategoria = new TLabel(Panel_Dados);
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    dados->addWidget(lblCategoria, 2, 3, 1, 3);
    Label2 = rotulo(QStringLiteral("Ordem Compra"), 0, 6);
    Label2->setObjectName(QStringLiteral("Label2"));
    Memo_OrdemCompra = new TMemo(Panel_Dados);
    Memo_OrdemCompra->setObjectName(QStringLiteral("Memo_OrdemCompra"));
    Memo_OrdemCompra->setReadOnly(true);
    dados->addWidget(Memo_OrdemCompra, 1, 6, 2, 1);
    B_OrdemCompra = new TSpeedButton(Panel_Dados, QStringLiteral("..."));
    B_OrdemCompra->setObjectName(QStringLiteral("B_OrdemCompra"));
    dados->addWidget(B_OrdemCompra, 1, 7);
    B_LimpaOC = new TSpeedButton(Panel_Dados, QStringLiteral("X"));
    B_LimpaOC->setObjectName(QStringLiteral("B_LimpaOC"));
    B_LimpaOC->setToolTip(QStringLiteral("Limpar"));
    dados->addWidget(B_LimpaOC, 2, 7);
    btnPreview = new TButton(Panel_Dados, QStringLiteral("&DANFE"));
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    dados->addWidget(btnPreview, 0, 8, Qt::AlignRight);
    dados->setColumnStretch(5, 1);
    Label8 = new TLabel(Panel_Dados, QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação"));
    Label8->setObjectName(QStringLiteral("Label8"));
    dados->addWidget(Label8, 3, 0, 1, 4);
    lbPreenchimento = new TLabel(Panel_Dados, QStringLiteral("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"));
    lbPreenchimento->setObjectName(QStringLiteral("lbPreenchimento"));
    lbPreenchimento->setStyleSheet(QStringLiteral("color: red"));
    // Hidden until edt_DataPropertiesChange finds the entry date or the category missing.
    lbPreenchimento->setVisible(false);
    dados->addWidget(lbPreenchimento, 4, 0, 1, 4);

    // Holds all that lies below the header: the items panel of fixed height, then the titles and
    // referenced documents side by side, then the cost distribution. The last two rows share the
    // remaining height equally.
    pnlVencimentos = new QWidget(Panel_Client);
    pnlVencimentos->setObjectName(QStringLiteral("pnlVencimentos"));
    raiz->addWidget(pnlVencimentos, 1);
    auto *inferior = new QVBoxLayout(pnlVencimentos);
    inferior->setContentsMargins(0, 0, 0, 0);
    Panel3 = new TPanel(pnlVencimentos);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(253);
    auto *itens = new QHBoxLayout(Panel3);
    itens->setContentsMargins(0, 0, 0, 0);
    criaGradeItens();
    itens->addWidget(cxGrid1, 1);
    btnVisualizaRegrasImpostos = new TButton(Panel3, QStringLiteral("Regras"));
    btnVisualizaRegrasImpostos->setObjectName(QStringLiteral("btnVisualizaRegrasImpostos"));
    btnVisualizaRegrasImpostos->setToolTip(QStringLiteral("Visualizar Regras de Impostos"));
    // HabilitaDesabilitaImpostoEntradaAutomatico shows this button only while the automatic entry
    // taxes apply.
    btnVisualizaRegrasImpostos->setVisible(false);
    itens->addWidget(btnVisualizaRegrasImpostos, 0, Qt::AlignTop);
    inferior->addWidget(Panel3);

    const auto grade = &importacao_xml::NovaGrade;
    const auto grupo = &importacao_xml::NovoGrupo;
    auto *meio = new QHBoxLayout;
    inferior->addLayout(meio, 1);
    grpTituloPagar = grupo(pnlVencimentos, "grpTituloPagar", QStringLiteral("Títulos a Pagar"));
    cxGrid2 = grade(grpTituloPagar, "cxGrid2", DS_RxMTitulos);
    cxGrid2->AddColumn(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), 60);
    cxGrid2->AddColumn(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 160);
    cxGrid2->AddColumn(QStringLiteral("DataVencimento"), QStringLiteral("Data Vencimento"), 90);
    cxGrid2->AddColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 80);
    // Index 1 is RazaoSocial by the order of the AddColumn calls above. It is a description that
    // goes with the supplier code, so the user edits the code and not the name. Adding a column
    // before it means changing this index.
    cxGrid2->Columns[1].ReadOnly = true;
    grpTituloPagar->layout()->addWidget(cxGrid2);
    pTituloPagar = new TPanel(grpTituloPagar);
    pTituloPagar->setObjectName(QStringLiteral("pTituloPagar"));
    auto *botoes = new QHBoxLayout(pTituloPagar);
    botoes->setContentsMargins(0, 0, 0, 0);
    sbInserirTitulo = new TSpeedButton(pTituloPagar, QStringLiteral("+"));
    sbInserirTitulo->setObjectName(QStringLiteral("sbInserirTitulo"));
    sbInserirTitulo->setToolTip(QStringLiteral("Inclui Titulo"));
    sbExcluirTitulo = new TSpeedButton(pTituloPagar, QStringLiteral("-"));
    sbExcluirTitulo->setObjectName(QStringLiteral("sbExcluirTitulo"));
    sbExcluirTitulo->setToolTip(QStringLiteral("Exclui Titulo"));
    botoes->addWidget(sbInserirTitulo);
    botoes->addWidget(sbExcluirTitulo);
    botoes->addStretch();
    grpTituloPagar->layout()->addWidget(pTituloPagar);
    meio->addWidget(grpTituloPagar, 3);

    grpDocReferenciados = importacao_xml::NovoGrupoDocumentosReferenciados(pnlVencimentos, DS_RxMemoryDocRelacionados, cxGrid3);
    meio->addWidget(grpDocReferenciados, 3);

    GBDistribuicao = grupo(pnlVencimentos, "GBDistribuicao", QStringLiteral("Distribuição Financeira"));
    cxGrid5 = grade(GBDistribuicao, "cxGrid5", DS_RxMDistribuicaoCusto);
    cxGrid5->AddColumn(QStringLiteral("CodigoContaContabil"), QStringLiteral("Código"), 60);
    cxGrid5->AddColumn(QStringLiteral("ContaContabil"), QStringLiteral("Conta Contábil"), 140);
    cxGrid5->AddColumn(QStringLiteral("CodigoObjetoCusto"), QStringLiteral("Código"), 60);
    cxGrid5->AddColumn(QStringLiteral("ObjetoCusto"), QStringLiteral("Objeto Custo"), 120);
    cxGrid5->AddColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 80);
    // Indexes 1 and 3 are the two descriptions, ContaContabil and ObjetoCusto; the codes beside
    // them and the value stay editable. The indexes follow the AddColumn order.
    cxGrid5->Columns[1].ReadOnly = cxGrid5->Columns[3].ReadOnly = true;
    GBDistribuicao->layout()->addWidget(cxGrid5);
    inferior->addWidget(GBDistribuicao, 1);

    // The waiting message is a child of Panel_Client but is not added to its layout, so it takes
    // no room from the other panels and showing it does not move them.
    pnlGerandoNota = new TPanel(Panel_Client);
    pnlGerandoNota->setObjectName(QStringLiteral("pnlGerandoNota"));
    pnlGerandoNota->setStyleSheet(QStringLiteral("background: white"));
    (new QVBoxLayout(pnlGerandoNota))->addWidget(new TLabel(pnlGerandoNota, QStringLiteral("Aguarde, criando nota!")));
    pnlGerandoNota->setVisible(false);

    // textChanged fires at each keystroke and also when code sets the text, so it drives only the
    // cheap hint. The tax mode waits for editingFinished, when the date is complete. Code that
    // sets the date itself does not raise editingFinished and has to call
    // edt_DataPropertiesEditValueChanged.
    QObject::connect(edt_Data, &QLineEdit::textChanged, this, [this] { edt_DataPropertiesChange(); });
    QObject::connect(edt_Data, &QLineEdit::editingFinished, this, [this] { edt_DataPropertiesEditValueChanged(); });
    btnPreview->OnClick = [this](QObject *sender) { btnPreviewClick(sender); };
    // Tight rows: with the toolbar and the window's title bar the form fits 1366x768.
    raiz->setSpacing(2);
    inferior->setSpacing(2);
    dados->setContentsMargins(4, 2, 4, 2);
    dados->setVerticalSpacing(2);
    meio->setSpacing(2);
    for (QWidget *g : {static_cast<QWidget *>(grpTituloPagar), static_cast<QWidget *>(grpDocReferenciados), static_cast<QWidget *>(GBDistribuicao)}) {
        g->layout()->setContentsMargins(4, 2, 4, 4);
        g->layout()->setSpacing(2);
    }
    // Fits 1366x768; opened maximised.
    resize(1208, 646);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Gives the position of an item column by its field name, or -1 when the grid has no such column.
// The position is also used as the model's column number, so callers must test for -1 before they
// index with it.
int TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ColunaItens(const QString &fieldName) const
{
    const auto &cols = cxGrid1DBBandedTableView1->Columns;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].FieldName == fieldName)
            return int(i);
    return -1;
}

// The version each layout declares on its root; the document kind as ExecutaWS reads it.
bool TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::VersaoSuportada(const QString &especie, const QString &versao)
{
    // The comparison is on the exact text: for "NFE", "3.10" passes while "3.1" and "4.00" do not.
    // Any kind other than "NFE" is taken as a CT-e and needs "2.00".
    return versao == (especie == QLatin1String("NFE") ? QLatin1String("3.10") : QLatin1String("2.00"));
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MensagemVersaoNaoSuportada()
{
    return QStringLiteral("Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::CarregaTextoXML(const QString &texto)
{
    // The document is closed before its text is replaced, and it stays closed until ExecutaWS
    // activates it, so a new text always needs a new ExecutaWS before the form reads data.
    XMLDocument1->SetActive(false);
    XMLDocument1->SetXML(texto);
}

// Activates the document, rejects other layouts, and keeps the typed root in DocXML or DocXMLCTe.
// It also takes the tax numbers of recipient and issuer; the issuer's is what
// CarregaDadosNotaFiscal later uses to find the supplier.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ExecutaWS(const QString &sEspecie)
{
    XMLDocument1->SetActive(true);
    // Only this form's layouts are read: another layout's paths would be read wrongly.
    const IXMLNode raiz = XMLDocument1->DocumentElement();
    // A root without the versao attribute counts as an empty version and is refused. With no root
    // at all the check is passed over.
    if (raiz && !VersaoSuportada(sEspecie, raiz->HasAttribute(QStringLiteral("versao")) ? raiz->GetAttribute(QStringLiteral("versao")) : QString()))
        throw Exception(MensagemVersaoNaoSuportada());
    if (sEspecie == QLatin1String("NFE")) {
        const procNFe_v310::IXMLTNfeProc nfe = procNFe_v310::GetnfeProc(XMLDocument1);
        // Stored as a general node so that a derived form can keep its own layout in the same
        // member. The readers below cast it back without a check, so the type stored here and the
        // type they cast to must stay the same.
        DocXML = nfe;
        const auto inf = nfe->Get_NFe()->Get_infNFe();
        const auto dest = inf->Get_dest();
        // The recipient may be a person, in which case CNPJ is empty and CPF is taken; the issuer
        // of an NF-e is treated the same way.
        CNPJDestinatario = !dest->Get_CNPJ().isEmpty() ? dest->Get_CNPJ() : dest->Get_CPF();
        const auto emitente = inf->Get_emit();
        CNPJEmitente = !emitente->Get_CNPJ().isEmpty() ? emitente->Get_CNPJ() : emitente->Get_CPF();
    } else {
        const procCTe_v200::IXMLCteProc cte = procCTe_v200::GetcteProc(XMLDocument1);
        DocXMLCTe = cte;
        const auto inf = cte->Get_CTe()->Get_infCte();
        const auto dest = inf->Get_dest();
        CNPJDestinatario = !dest->Get_CNPJ().isEmpty() ? dest->Get_CNPJ() : dest->Get_CPF();
        CNPJEmitente = inf->Get_emit()->Get_CNPJ();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // Stays false until CarregaDadosNotaFiscal has reached its end, so a load broken off by an
    // exception does not set it.
    Confere = false;
    ExisteRegraNFE = false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The tax mode is settled before the load because the load's last step,
    // HabilitaDesabilitaColunasImpostoAuto, reads vImpostoEntradaAutomatico.
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormClose(TCloseAction &Action)
{
    // The form is freed on closing, and the destructor then clears the shared pointer. The action
    // is set before the inherited call, which may still change it.
    Action = TCloseAction::caFree;
    TF_DetailGrid5::FormClose(Action);
}

// Decides between automatic and manual entry taxes from the setting, the start date and the entry
// date. With a start on the 10th, an entry on the 9th is manual and one on the 10th is automatic.
// It runs at FormShow and again after the date is edited, since the answer can change both ways.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::HabilitaDesabilitaImpostoEntradaAutomatico()
{
    vImpostoEntradaAutomatico = ImpostoEntradaAutomatico();
    if (vImpostoEntradaAutomatico) {
        vDataImpostoEntradaAutomatico = InicioImpostoEntradaAutomatico();
        // An entry date not given yet comes before any start.
        const QDate entrada = edt_Data->DateTime().date();
        const QDate inicio = vDataImpostoEntradaAutomatico.toDateTime().date();
        // A missing or unreadable entry date gives manual mode. A missing start date sets no
        // limit, so with the setting on any valid entry date is automatic.
        if (!entrada.isValid() || (inicio.isValid() && entrada < inicio)) {
            vImpostoEntradaAutomatico = false;
            btnVisualizaRegrasImpostos->setVisible(false);
        } else {
            btnVisualizaRegrasImpostos->setVisible(true);
        }
    } else {
        btnVisualizaRegrasImpostos->setVisible(false);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::HabilitaDesabilitaColunasImpostoAuto()
{
    // Which columns the user may edit stays; only the open cell editor follows the mode.
    TcxGridDBBandedTableView *v = cxGrid1DBBandedTableView1;
    // Taken once before the loop, because the manual branch moves the current cell; the row and
    // column compared below are those the user was on.
    const QModelIndex atual = v->currentIndex();
    for (const char *nome : kColunasImposto) {
        const int c = ColunaItens(QString::fromLatin1(nome));
        if (c < 0)
            continue;
        // Read before the switch so that a column the user may not edit is never made editable by
        // it.
        const bool editavel = v->Columns[size_t(c)].Editing;
        if (vImpostoEntradaAutomatico) {
            if (atual.isValid() && atual.column() == c && editavel) {
                // Turning editing off and on again leaves the column's permission as it was. It is
                // done just for the column of the current cell, where an editor can be open with
                // the old mode.
                v->SetColumnEditing(c, false);
                v->SetColumnEditing(c, true);
            }
        } else if (editavel && atual.isValid() && v->model()) {
            // Manual mode walks through the editable tax columns on the user's row, making each
            // one current and opening its editor. The last editable column of the list is
            // therefore the one left current.
            const QModelIndex celula = v->model()->index(atual.row(), c);
            v->setCurrentIndex(celula);
            v->edit(celula);
        }
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_DataPropertiesChange()
{
    // The hint shows while either value is missing, a category of 0 counting as missing. Forms
    // with FormaAnterior set do not show it.
    lbPreenchimento->setVisible(!FormaAnterior && (edt_Data->text().trimmed().isEmpty() || edt_CategoriaEntrada->Value() == 0));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_DataPropertiesEditValueChanged()
{
    edt_DataPropertiesChange();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

// Adds one payable title for the supplier in codFornec, which must already be set. seq is a
// reference: the row gets its present value and the next call gets the following one, so titles
// from one load are numbered without gaps.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::adicionaParcela(const QString &nome, int &seq, const QVariant &valor, const QString &numero,
                                                               const QString &vencimento, int aprovado)
{
    RxMTitulos->Append();
    // An invalid variant means the source gave no value; the field is then left null instead of
    // being written as 0.
    if (valor.isValid())
        campo(RxMTitulos, "Valor")->SetAsFloat(valor.toDouble());
    campo(RxMTitulos, "NumeroDuplicata")->SetAsString(numero);
    const QDate dia = DataDeTexto(vencimento);
    // A due date that cannot be read stops the load here, before the Post and before seq moves on.
    if (!dia.isValid())
        throw Exception(MensagemValorInvalido(vencimento, TFieldType::DateTime));
    campo(RxMTitulos, "DataVencimento")->SetAsDate(dia);
    campo(RxMTitulos, "Fornecedor")->SetAsFloat(codFornec);
    campo(RxMTitulos, "RazaoSocial")->SetAsString(nome);
    campo(RxMTitulos, "Sequencial")->SetAsFloat(seq);
    campo(RxMTitulos, "Aprovado")->SetAsFloat(aprovado);
    RxMTitulos->Post();
    ++seq;
}

// Fills the titles of a CT-e from one of two sources. If the supplier and category have a row with
// GERA_TITULO_FRETE_AUTO equal to 1, the instalments are worked out from that query; otherwise
// they are the ones billed in the XML.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::carregaParcelasCTe(const QString &nome, int &seq, bool regeneracao)
{
    TQuery *q = Q_VerificaTransportadora;
    q->Close();
    q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codFornec);
    q->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(SeqCategoriaEntrada().toDouble());
    q->Open();
    // Enabled first because an earlier run with another category may have disabled them; they are
    // disabled again below when the titles are generated, so the user cannot add or remove any.
    SetEnabled(sbInserirTitulo, true);
    SetEnabled(sbExcluirTitulo, true);
    q->First();
    if (q->IsEmpty() || campo(q, "GERA_TITULO_FRETE_AUTO")->AsInteger() != 1) {
        // The bill element by element, at the load and at each category alike.
        const IXMLNode cobr = importacao_xml::Filho(importacao_xml::Filho(noInfCte(), QStringLiteral("infCTeNorm")), QStringLiteral("cobr"));
        for (const importacao_xml::Parcela &p : importacao_xml::ParcelasDaFatura(cobr, NumeroNota, DataEmissao))
            adicionaParcela(nome, seq, p.valor, p.numero, p.vencimento, 0);
        return;
    }
    SetEnabled(sbInserirTitulo, false);
    SetEnabled(sbExcluirTitulo, false);
    // The due date is the issue date plus the instalment's days: issued on 10 May with 30 days, it
    // falls due on 9 June. If the issue date cannot be read, the due date is passed as an empty
    // text for adicionaParcela to judge.
    const QDate emissao = DataDeTexto(DataEmissao);
    for (const importacao_xml::ParcelaFrete &p : importacao_xml::ParcelasFrete(q, ValorDoXml(ValorTotal), !regeneracao))
        adicionaParcela(nome, seq, p.valor, NumeroNota, emissao.isValid() ? emissao.addDays(p.dias).toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                        p.aprovado);
}

// Gives the untyped infNFe node, or an empty node when no NF-e was read. Code that looks elements
// up by name works from it, so a derived form overrides this and noInfCte to serve its own layout.
IXMLNode TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::noInfNFe() const
{
    return DocXML ? IXMLNode(std::static_pointer_cast<NFe>(DocXML)->Get_NFe()->Get_infNFe()) : IXMLNode();
}

IXMLNode TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::noInfCte() const
{
    return DocXMLCTe ? IXMLNode(std::static_pointer_cast<CTe>(DocXMLCTe)->Get_CTe()->Get_infCte()) : IXMLNode();
}

// Puts the note's number before a message that starts with its own separator. With nNF "123", " -
// Sem itens" becomes "123 - Sem itens"; with FormaAnterior it becomes "Sem itens".
QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::comNota(const QString &texto) const
{
    if (!FormaAnterior)
        return nNF + texto;
    // The three characters dropped are the separator " - "; a text that does not start with it is
    // returned whole.
    return texto.startsWith(QLatin1String(" - ")) ? texto.mid(3) : texto;
}

// Copies the header into the form's members. Amounts stay as the XML's text and are converted
// where they are used, as with ValorTotal in carregaParcelasCTe.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::leCabecalho(bool nfe)
{
    if (nfe) {
        // Reached when ExecutaWS has not read an NF-e, or was given the other kind; without the
        // test the cast below would give a null pointer.
        if (!DocXML)
            throw EIntfCastError();
        const auto inf = std::static_pointer_cast<NFe>(DocXML)->Get_NFe()->Get_infNFe();
        const auto ide = inf->Get_ide();
        const auto tot = inf->Get_total()->Get_ICMSTot();
        ChaveAcessoNFe = inf->Get_Id();
        DataEmissao = DataDoXml(ide->Get_dhEmi());
        NumeroNota = ide->Get_nNF();
        Serie = ide->Get_serie();
        Especie = ide->Get_mod();
        DespesasAcessorias = tot->Get_vOutro();
        ValorTotal = tot->Get_vNF();
        Descontos = tot->Get_vDesc();
        TotalProdutos = tot->Get_vProd();
        ValorIPINota = tot->Get_vIPI();
        ValorFrete = tot->Get_vFrete();
        SubstituicaoICMS = tot->Get_vST();
    } else {
        if (!DocXMLCTe)
            throw EIntfCastError();
        const auto inf = std::static_pointer_cast<CTe>(DocXMLCTe)->Get_CTe()->Get_infCte();
        const auto ide = inf->Get_ide();
        const QString id = inf->Get_Id();
        // The Id is a three-letter prefix and the 44-digit access key, 47 characters in all, so
        // mid(3) leaves the 44 digits. An Id of another length is kept as it came.
        ChaveAcessoNFe = id.size() == 47 ? id.mid(3) : id;
        DataEmissao = DataDoXml(ide->Get_dhEmi());
        NumeroNota = ide->Get_nCT();
        Serie = ide->Get_serie();
        // Set as a constant here, whereas the NF-e branch reads the model from the document.
        Especie = QStringLiteral("57");
        ValorTotal = inf->Get_vPrest()->Get_vTPrest();
        valorServico = ValorTotal;
        // A CT-e has no source for these amounts in this reader, so they are set to "0" rather
        // than left empty or holding an earlier document's values.
        for (QString *zero : {&DespesasAcessorias, &Descontos, &TotalProdutos, &ValorIPI, &ValorIPINota, &ValorFrete, &SubstituicaoICMS})
            *zero = QStringLiteral("0");
        cMunicipioOrigem = ide->Get_cMunIni();
        cMunicipioDestino = ide->Get_cMunFim();
    }
}

// Called for a CT-e only, after leCabecalho has made sure that DocXMLCTe is set; the cast here
// does not test it again.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::carregaDocumentosReferenciados()
{
    importacao_xml::CarregaDocumentosReferenciados(
        RxMemoryDocRelacionados, Q_BuscaNfe, std::static_pointer_cast<CTe>(DocXMLCTe)->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_infDoc(),
        CodigoEmpresa);
}

// Loads the whole window from the document kept by ExecutaWS. The header comes first, then the
// supplier, then the titles, because each title needs the note's number, the issue date and the
// supplier's code.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::CarregaDadosNotaFiscal()
{
    const TWaitCursor espera;
    edt_CategoriaEntrada->SetText(QString());
    // nEspecie has to name the same kind that ExecutaWS was given, since it chooses which stored
    // document leCabecalho reads.
    const bool nfe = nEspecie == QLatin1String("NFE");
    vTipoDocumento = nfe ? QStringLiteral("NFe") : QStringLiteral("CTe");
    // The buttons that add and remove titles are offered for a CT-e only; carregaParcelasCTe then
    // decides whether they are enabled.
    pTituloPagar->setVisible(!nfe);

    q_CategoriaEntrada->Close();
    Q_Almoxarifado->Close();
    Reabre(RxMemoryData);
    Reabre(RxMDistribuicaoCusto);
    Q_ParametrosMateriais->Close();
    Q_ParametrosMateriais->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(CodigoEmpresa);
    Q_ParametrosMateriais->Open();
    Reabre(RxMemoryOrdemCompra);

    leCabecalho(nfe);
    // Purchase orders and the DANFE belong to an NF-e, the referenced documents to a CT-e, so each
    // kind hides the other's controls.
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, Memo_OrdemCompra, B_OrdemCompra, btnPreview, B_LimpaOC})
        w->setVisible(nfe);
    grpDocReferenciados->setVisible(!nfe);

    importacao_xml::Entidade e;
    // An unknown issuer ends the load. EAbort is the silent exception, so the message box is what
    // tells the user why. The header members are already filled at this point, but no title has
    // been added.
    if (!importacao_xml::BuscaEntidade(codigo_fornecedor, CNPJEmitente, e)) {
        MessageBox(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"), MB_OK | MB_ICONINFORMATION);
        throw EAbort();
    }
    // Must be set before any title is added, because adicionaParcela writes it into each row.
    codFornec = e.codigoFornecedor;
    IdEntidade = e.idEntidade;
    codigo_fornecedor = codFornec;
    UF = e.uf;
    L_Remetente->SetCaption(e.nome);
    NaturezaEstabelecimento = e.natureza;
    EnquadramentoCliente = e.enquadramentoCliente;
    EnquadramentoFornecedor = e.enquadramentoFornecedor;
    importacao_xml::DescricaoEnquadramento(EnquadramentoCliente, EnquadramentoClienteDescricao);
    importacao_xml::DescricaoEnquadramento(EnquadramentoFornecedor, EnquadramentoFornecedorDescricao);

    edt_DataEmi->setEnabled(true);
    // A text with nothing but separators means that no issue date was read, and the field stays
    // open for typing. A date that came from the document is shown and locked.
    if (DataEmissao != QLatin1String("//")) {
        edt_DataEmi->setText(DataEmissao);
        edt_DataEmi->setEnabled(false);
    }
    L_Documento->SetCaption(NumeroNota);
    L_Valor->SetCaption(ValorTotal);

    if (nfe) {
        // The same elements in every NF-e layout this form family reads.
        const IXMLNode transp = importacao_xml::Filho(noInfNFe(), QStringLiteral("transp"));
        for (const IXMLNode &vol : importacao_xml::Elementos(transp, QStringLiteral("vol"))) {
            PesoBruto = importacao_xml::Texto(vol, QStringLiteral("pesoB"));
            PesoLiquido = importacao_xml::Texto(vol, QStringLiteral("pesoL"));
            EspVol = importacao_xml::Texto(vol, QStringLiteral("esp"));
        }
        PlacaTransporte = importacao_xml::Texto(importacao_xml::Filho(transp, QStringLiteral("veicTransp")), QStringLiteral("placa"));
        UFTransportadora = importacao_xml::Texto(importacao_xml::Filho(transp, QStringLiteral("transporta")), QStringLiteral("UF"));
    } else {
        // A CT-e has no volumes to read here, so the weights get "0" and the vehicle data is
        // cleared of any earlier document.
        PesoBruto = PesoLiquido = EspVol = QStringLiteral("0");
        PlacaTransporte.clear();
        UFTransportadora.clear();
    }

    Reabre(RxMTitulos);
    Reabre(RxMemoryDocRelacionados);
    // Titles are numbered from 1 at each load, over the dataset just reopened; adicionaParcela
    // advances the counter.
    int seq = 1;
    if (!nfe) {
        carregaParcelasCTe(e.nome, seq, false);
    } else {
        const IXMLNode cobr = importacao_xml::Filho(noInfNFe(), QStringLiteral("cobr"));
        for (const importacao_xml::Parcela &p : importacao_xml::ParcelasDoDocumento(cobr, false, NumeroNota, DataEmissao))
            adicionaParcela(e.nome, seq, p.valor, p.numero, p.vencimento, 0);
    }
    if (!nfe)
        carregaDocumentosReferenciados();

    RxMemoryData->SortOnFields(QStringLiteral("ProdutoPara"));
    // Set after the header, supplier, titles and referenced documents have been read, so an
    // exception in any of them leaves it as it was.
    Confere = true;
    // Called directly because the load changes the category, while the hint is otherwise refreshed
    // by changes to the date text.
    edt_DataPropertiesChange();
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_NovoClick(QObject *) { m_relatorio->Imprime(this, CodigoEmpresa); }

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ppRDivergenciaBeforePrint() { m_relatorio->AntesDeImprimir(); }

// Passes the access key read by leCabecalho; the button is visible for an NF-e only.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::btnPreviewClick(QObject *) { importacao_xml::MostraDanfeDocumento(ChaveAcessoNFe); }
