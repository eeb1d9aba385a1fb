/*
 * Builds the import form for a supplier's NF-e or CT-e and fills its header, payables and related
 * documents from the document's XML. The constructor makes the in-memory tables, queries and
 * controls; CarregaTextoXML then takes the text, ExecutaWS binds it to typed nodes, and FormShow
 * runs CarregaDadosNotaFiscal, which copies the header and writes the payable rows. That order
 * matters, because the load raises an error when the node of the expected kind is not bound.
 * Advances enter RxMTitulos first, since the instalments are reduced by them. TipoDocumento and
 * ImportacaoAutomatica are program-wide rather than held per form, and a living
 * TImportacaoAutomatica turns questions and message boxes into exceptions.
 */
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_Preview.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// "NFe" or "CTe", set by CarregaDadosNotaFiscal from nEspecie. It is a global, so a second form
// that loads a document changes it for the first one too; confereChaveAcesso and carregaParcelas
// read it to choose the layout.
QString TipoDocumento;
// While true, pergunta throws its text instead of asking. The TImportacaoAutomatica scope sets and
// restores it, and FormCreate sets it again from the scope counter.
bool ImportacaoAutomatica = false;
bool ParametroCteGravado = false;
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;

namespace {

// Counts the living TImportacaoAutomatica objects, so nested scopes work: two scopes give 2, and
// Ativa stays true until the outer one ends too.
int g_importacoesAutomaticas = 0;

// Under an unattended import nobody answers a box: its text is the error.
class DialogosAutomaticos : public DialogsService {
public:
    // Replaces the dialog service while a scope lives; no answer is returned, so the code after a
    // message box does not run and the caller receives the box's text as an Exception.
    int ask(const DialogRequest &request, QString *) override { throw Exception(request.text); }
};

// A question with Yes and No; unattended, the question itself is the error.
bool pergunta(const QString &texto)
{
    // The test comes before the box, so an unattended import stops here. When carregaAdiantamentos
    // finds an open advance, its question therefore ends the whole load with an exception, before
    // any instalment is written.
    if (ImportacaoAutomatica)
        throw Exception(texto);
    return MessageBox(texto, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

using importacao_xml::AdicionaCampos;
using importacao_xml::Campo;

using nota_entrada::campo;

using importacao_xml::Centavos;
using importacao_xml::DataDeTexto;
using importacao_xml::DataDoXml;
using importacao_xml::Elementos;
using importacao_xml::Texto;
using importacao_xml::ValorDoXml;

// Indexed by the entity's natureza, 0 to 4; carregaEntidade checks that range before it reads the
// table. The texts are decoded there with fromUtf8 because one of them has an accent.
const char *const kNatureza[] = {"Nulo", "Distribuidor", "Fabricante", "Operador Logístico", "Importador"};

}  // namespace

// The initialiser list saves the dialog service and both switches before the body overwrites them;
// the destructor needs these earlier values to put them back.
TImportacaoAutomatica::TImportacaoAutomatica()
    : m_dialogos(currentDialogsService()), m_automatica(ImportacaoAutomatica), m_multiCTe(ImportacaoMultiCTeEmAndamento)
{
    ++g_importacoesAutomaticas;
    ImportacaoAutomatica = true;
    ImportacaoMultiCTeEmAndamento = true;
    setDialogsService(std::make_shared<DialogosAutomaticos>());
}

// Restores what the constructor saved instead of plain false. With two nested scopes the inner one
// puts back true and the outer one the value from before the import, which holds as long as scopes
// end in the reverse order of their start.
TImportacaoAutomatica::~TImportacaoAutomatica()
{
    --g_importacoesAutomaticas;
    ImportacaoAutomatica = m_automatica;
    ImportacaoMultiCTeEmAndamento = m_multiCTe;
    setDialogsService(m_dialogos);
}

// Answers from the counter and not from ImportacaoAutomatica, because FormCreate uses this answer
// to set that switch.
bool TImportacaoAutomatica::Ativa() { return g_importacoesAutomaticas > 0; }

// The order of the calls matters: criaControles hands the data sources made by criaDatasets to the
// grids, so the datasets must exist first, and the event wiring follows once the controls are
// there.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
    SetCaption(QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00"));
    XMLDocument1 = TXMLDocument::Create();
    // With this option, reading an element the document lacks creates an empty node. The load
    // relies on it when it chains getters without null tests, and ExecutaWS tests CNPJ for empty
    // text rather than for a missing element.
    XMLDocument1->SetOptions(doNodeAutoCreate);
    criaDatasets();
    criaQueries();
    criaQueriesCategoria();
    criaControles();
    criaRelatorio();
    ligaRegrasItens();
    ligaEventosCategoria();
    ligaTitulos();
    ligaPaineis();
}

// The global pointer is cleared just when it still points at this form, so destroying an older
// form does not wipe the pointer to a newer one.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo()
{
    if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == this)
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
}

// Defines the fields of the in-memory tables and the events of the payables. Nothing is loaded
// here; CarregaDadosNotaFiscal reopens the tables for each document.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaDatasets()
{
    using T = TFieldType;
    // Creates a dataset with its data source, both owned by the form. The dataset is returned and
    // the source goes out through the reference, so each call fills two members.
    auto memoria = [this](const char *nome, TDataSource *&fonte) {
        auto *ds = new TRxMemoryData(this);
        ds->setObjectName(QString::fromLatin1(nome));
        fonte = new TDataSource(this);
        fonte->SetDataSet(ds);
        return ds;
    };
    // Receives the source of RxMDistribuicaoCustoAux, which no member keeps. The form still owns
    // that object and frees it.
    TDataSource *semFonte = nullptr;
    RxMemoryData = memoria("RxMemoryData", DS_RxMemoryData);
    importacao_xml::CamposItens(RxMemoryData, false, true);

    RxMTitulos = memoria("RxMTitulos", DS_RxMTitulos);
    AdicionaCampos(RxMTitulos, {{"Fornecedor", T::Float, 0, nullptr},
                                {"RazaoSocial", T::String, 100, nullptr},
                                {"NumeroDuplicata", T::String, 7, nullptr},
                                {"Valor", T::Float, 0, "###,###,###,##0.00"},
                                {"Sequencial", T::Integer, 0, nullptr},
                                {"DataVencimento", T::DateTime, 0, "dd/mm/yyyy"},
                                {"Aprovado", T::Integer, 0, nullptr},
                                {"Adiantamento", T::Integer, 0, nullptr},
                                {"SequencialTitulo", T::Float, 0, nullptr}});
    // Calculated, so it is never written by the loading code: it follows the row's Adiantamento
    // flag, giving "Adiantamento" for 1 and an empty text for 0.
    RxMTitulos->AddField(QStringLiteral("AdiantamentoDescricao"), T::String, 40, TFieldKind::fkCalculated);
    RxMTitulos->OnCalcFields = [](TDataSet *ds) {
        campo(ds, "AdiantamentoDescricao")->SetAsString(campo(ds, "Adiantamento")->AsInteger() == 1 ? QStringLiteral("Adiantamento") : QString());
    };
    // New rows start as ordinary titles. adicionaParcela depends on this because it does not set
    // Adiantamento itself; carregaAdiantamentos overwrites the 0 with 1 after its Append.
    RxMTitulos->OnNewRecord = [](TDataSet *ds) {
        campo(ds, "Adiantamento")->SetAsFloat(0);
        campo(ds, "Sequencial")->SetAsFloat(0);
    };
    // Attached after AdicionaCampos because the field has to exist first. It fires for code as
    // well as for typing, so each row the load writes passes through the supplier lookup.
    campo(RxMTitulos, "Fornecedor")->OnChange = [this](TField *f) { RxMTitulosFornecedorChange(f); };

    RxMemoryDocRelacionados = memoria("RxMemoryDocRelacionados", DS_RxMemoryDocRelacionados);
    importacao_xml::CamposDocumentosReferenciados(RxMemoryDocRelacionados);

    RxMDistribuicaoCusto = memoria("RxMDistribuicaoCusto", DS_RxMDistribuicaoCusto);
    importacao_xml::CamposDistribuicao(RxMDistribuicaoCusto);
    RxMDistribuicaoCustoAux = memoria("RxMDistribuicaoCustoAux", semFonte);
    importacao_xml::CamposDistribuicao(RxMDistribuicaoCustoAux);

    RxMemoryOrdemCompra = memoria("RxMemoryOrdemCompra", DS_RxMemoryOrdemCompra);
    AdicionaCampos(RxMemoryOrdemCompra, {{"NUMERO_ORDEM_COMPRA", T::String, 15, nullptr},
                                         {"ANO_ORDEM_COMPRA", T::Float, 0, nullptr},
                                         {"CODIGO_EMPENHO", T::Float, 0, nullptr},
                                         {"PRAZO_PAGAMENTO", T::String, 40, nullptr}});
    RxMemoryBO = memoria("RxMemoryBO", DS_RxMemoryBO);
    AdicionaCampos(RxMemoryBO, {{"ID_BOLETIM_OCORRENCIA_DEV", T::Float, 0, nullptr},
                                {"DATA", T::DateTime, 0, nullptr},
                                {"SEQUENCIAL_PEDIDO", T::Float, 0, nullptr},
                                {"DESC_RECEPCAO_FISICA", T::String, 3, nullptr},
                                {"NF", T::Float, 0, nullptr},
                                {"TIPO_DEVOLUCAO", T::String, 8, nullptr}});
    RxMemoryOcAnimais = memoria("RxMemoryOcAnimais", DS_RxMemoryOcAnimais);
    AdicionaCampos(RxMemoryOcAnimais, {{"ID_NOTA_ENTRADA_ORD_COMP_GADO", T::Float, 0, nullptr},
                                       {"SEQUENCIAL_NOTA_ENTRADA", T::Float, 0, nullptr},
                                       {"ID_ORDEM_COMPRA_GADO", T::Float, 0, nullptr},
                                       {"PECUARISTA", T::String, 100, nullptr},
                                       {"PROPRIEDADE", T::String, 40, nullptr},
                                       {"VALOR_TOTAL", T::Float, 0, " ,0.00;-,0.00"}});
}

// Defines the SQL and its fixed settings. The parameters are filled where each query is opened: in
// CarregaFormatoST, carregaAdiantamentos and CarregaDadosNotaFiscal among the methods here.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaQueries()
{
    q_CategoriaEntrada = NovaQuery(this, QStringLiteral("q_CategoriaEntrada"),
                                   QStringLiteral("SELECT * FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                                  " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada"));
    // The first row has a null key and text, which gives the drop-down a blank choice. ORDEM keeps
    // it on top, since Oracle would otherwise sort a null ID last.
    Q_FormatoST = NovaQuery(this, QStringLiteral("Q_FormatoST"),
                            QStringLiteral("SELECT ID, DESCRICAO FROM (\n"
                                           "SELECT NULL ID, NULL DESCRICAO, 0 ORDEM FROM DUAL\n"
                                           "UNION ALL SELECT 1, 'ICMS Retido por ST', 1 FROM DUAL\n"
                                           "UNION ALL SELECT 2, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento', 2 FROM DUAL)\n"
                                           " ORDER BY ORDEM"));
    Q_ParametrosMateriais = NovaQuery(this, QStringLiteral("Q_ParametrosMateriais"),
                                      QStringLiteral("SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM NOVRA_MAT.PARAMETRO_MATERIAIS\n"
                                                     " WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // The issuer's open advances: the issuer, its head office and every establishment of
    // either (CNPJs compared by their digits), in the company or the companies it belongs with;
    // those linked in this import (hand-over key 1) left out.
    Q_Titulo_Adiantamento = NovaQuery(
        this, QStringLiteral("Q_Titulo_Adiantamento"),
        QStringLiteral(
            "SELECT * FROM (\n"
            "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA,\n"
            "       T.CODIGO_FORNECEDOR,\n"
            "       T.VALOR - (NVL((SELECT SUM(V.VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
            "                  + NVL(NOVRA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
            "                  + NOVRA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR)) VALOR_ABERTO,\n"
            "       NVL((SELECT SUM(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER)) FROM NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO AR\n"
            "             WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0) RESSARCIMENTO_ABERTO,\n"
            "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos', 'P', 'Previsões', NULL) DESCRICAO_ORIGEM,\n"
            "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,\n"
            "       CASE WHEN T.SITUACAO_APROVACAO = 'A' THEN 1 ELSE 0 END SITUACAO_APROVACAO\n"
            "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
            "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN NOVRA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
            " WHERE T.ORIGEM IN ('A', 'T')\n"
            "   AND T.SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT CI.NUMERO FROM NOVRA.CLAUSULA_IN CI WHERE CI.CHAVE = 1 AND CI.NUMERO IS NOT NULL)\n"
            "   AND ")
            + importacao_xml::FamiliaDoEmitente(QStringLiteral("F"))
            + QStringLiteral("\n"
            "   AND ((NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
            "         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)\n"
            "        OR T.VALOR > NVL((SELECT SUM(V.VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
            "                     + NOVRA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR))\n"
            "   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "        OR T.CODIGO_EMPRESA IN (SELECT FL.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FL WHERE FL.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)\n"
            "        OR T.CODIGO_EMPRESA IN (SELECT FL.CODIGO_EMPRESA_FILIAL FROM NOVRA_FIS.FILIAL FL\n"
            "                                 WHERE FL.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "                                    OR FL.CODIGO_EMPRESA IN (SELECT F2.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F2\n"
            "                                                              WHERE F2.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))\n"
            ") X\n"
            " WHERE X.VALOR_ABERTO > 0\n"
            "/* Clausula ORDER BY */ ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR"));
    for (const char *c : {"DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_BAIXA"})
        Q_Titulo_Adiantamento->AddField(QString::fromLatin1(c), TFieldType::DateTime);
    // The display format is set again at each opening, when the fields of the result are
    // available.
    Q_Titulo_Adiantamento->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            campo(ds, c)->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Titulo_Adiantamento = new TDataSource(this);
    DS_Titulo_Adiantamento->SetDataSet(Q_Titulo_Adiantamento);

    Q_VerificaTransportadora = importacao_xml::NovaVerificaTransportadora(this);
    Q_BuscaNfe = importacao_xml::NovaBuscaNfe(this);
}

// Lays the form out from top to bottom: the header beside the origin groups, a row with referenced
// documents, payables and distribution, then the item grid and the tax rules button. The grids
// take their sources by pointer, so criaDatasets must have run.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaControles()
{
    B_Grava->SetCaption(QStringLiteral("&Importar"));
    B_Novo->SetCaption(QStringLiteral("&Imprimir Divergencias"));
    // Hidden at first, although it already has its caption; its click prints the divergence report
    // through B_NovoClick.
    B_Novo->setVisible(false);

    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);

    Panel_Dados = new TPanel(Panel_Client);
    Panel_Dados->setObjectName(QStringLiteral("Panel_Dados"));
    topo->addWidget(Panel_Dados, 3);
    auto *dados = new QGridLayout(Panel_Dados);
    // Adds a fixed caption to the header grid at the given row and column; the label belongs to
    // Panel_Dados, so callers may ignore the returned pointer.
    auto rotulo = [this, dados](const QString &texto, int linha, int coluna) {
        auto *l = new TLabel(Panel_Dados, texto);
        dados->addWidget(l, linha, coluna);
        return l;
    };
    // Adds a bold, empty label with an object name, kept in a member because the load writes its
    // caption later.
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
    rotulo(QStringLiteral("Remetente"), 0, 2);
    L_Remetente = valor("L_Remetente", 0, 3);
    rotulo(QStringLiteral("Valor"), 0, 4);
    L_Valor = valor("L_Valor", 0, 5);
    auto data = [this, dados](const char *nome, int coluna) {
        auto *e = new TDBDateEdit(Panel_Dados);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetMasked(true);
        dados->addWidget(e, 1, coluna);
        return e;
    };
    rotulo(QStringLiteral("Data Emissão"), 1, 0);
    edt_DataEmi = data("edt_DataEmi", 1);
    rotulo(QStringLiteral("Data Entrada"), 1, 2);
    edt_Data = data("edt_Data", 3);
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
    // Starts invisible, so the hint does not show before a document is loaded.
    lbPreenchimento = new TLabel(Panel_Dados, QStringLiteral("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"));
    lbPreenchimento->setObjectName(QStringLiteral("lbPreenchimento"));
    SetColor(lbPreenchimento, clr::clRed);
    lbPreenchimento->setStyleSheet(QStringLiteral("color: red"));
    lbPreenchimento->setVisible(false);
    dados->addWidget(lbPreenchimento, 3, 0, 1, 4);
    dados->addWidget(new TLabel(Panel_Dados, QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação")), 4, 0, 1, 4);
    btnPreview = new TButton(Panel_Dados, QStringLiteral("&DANFE"));
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    dados->addWidget(btnPreview, 0, 6);

    // Plain function pointers used as short names. A call through a pointer cannot use default
    // arguments, so each call has to pass every argument.
    const auto grade = &importacao_xml::NovaGrade;
    const auto grupo = &importacao_xml::NovoGrupo;

    pnTopoDireito = new QWidget(Panel_Client);
    pnTopoDireito->setObjectName(QStringLiteral("pnTopoDireito"));
    auto *direito = new QHBoxLayout(pnTopoDireito);
    direito->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(pnTopoDireito, 2);
    gbBoletimOcorrencia = grupo(pnTopoDireito, "gbBoletimOcorrencia", QStringLiteral("Boletim Ocorrência"));
    cxGridBO = grade(gbBoletimOcorrencia, "cxGridBO", DS_RxMemoryBO);
    cxGridBO->AddColumn(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), QStringLiteral("B.O."));
    cxGridBO->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    cxGridBO->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedido"));
    cxGridBO->AddColumn(QStringLiteral("NF"), QStringLiteral("N.F."));
    cxGridBO->AddColumn(QStringLiteral("TIPO_DEVOLUCAO"), QStringLiteral("Tipo Devolução"));
    gbBoletimOcorrencia->layout()->addWidget(cxGridBO);
    // Nested inside the Boletim Ocorrência group, so it disappears together with that group and
    // needs no visibility handling of its own here.
    GRB_RegraFinanceira = grupo(gbBoletimOcorrencia, "GRB_RegraFinanceira", QStringLiteral("Regra Financeira"));
    cxDB_RegraFinanceira = new TRadioGroup(GRB_RegraFinanceira);
    cxDB_RegraFinanceira->setObjectName(QStringLiteral("cxDB_RegraFinanceira"));
    cxDB_RegraFinanceira->SetItems({QStringLiteral("Reembolso"), QStringLiteral("Compensação")});
    GRB_RegraFinanceira->layout()->addWidget(cxDB_RegraFinanceira);
    gbBoletimOcorrencia->layout()->addWidget(GRB_RegraFinanceira);
    gbOrdemCompra = grupo(pnTopoDireito, "gbOrdemCompra", QStringLiteral("Ordem Compra"));
    cxGridOrdemCompra = grade(gbOrdemCompra, "cxGridOrdemCompra", DS_RxMemoryOrdemCompra);
    cxGridOrdemCompra->AddColumn(QStringLiteral("ANO_ORDEM_COMPRA"), QStringLiteral("Ano"));
    cxGridOrdemCompra->AddColumn(QStringLiteral("NUMERO_ORDEM_COMPRA"), QStringLiteral("Número"));
    cxGridOrdemCompra->AddColumn(QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("Conta Contábil"));
    cxGridOrdemCompra->AddColumn(QStringLiteral("PRAZO_PAGAMENTO"), QStringLiteral("Prazo Pagamento"));
    gbOrdemCompra->layout()->addWidget(cxGridOrdemCompra);
    // A child of the purchase order group that is not added to its layout; it starts hidden and
    // disabled, and the grid above shows the orders.
    Memo_OrdemCompra = new TMemo(gbOrdemCompra);
    Memo_OrdemCompra->setObjectName(QStringLiteral("Memo_OrdemCompra"));
    Memo_OrdemCompra->setVisible(false);
    Memo_OrdemCompra->setEnabled(false);
    gbOrdemCompraAnimais = grupo(pnTopoDireito, "gbOrdemCompraAnimais", QStringLiteral("Ordem Compra Animais"));
    cxGridOcAnimais = grade(gbOrdemCompraAnimais, "cxGridOcAnimais", DS_RxMemoryOcAnimais);
    cxGridOcAnimais->AddColumn(QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("Número"));
    cxGridOcAnimais->AddColumn(QStringLiteral("PECUARISTA"), QStringLiteral("Pecuarista"));
    cxGridOcAnimais->AddColumn(QStringLiteral("PROPRIEDADE"), QStringLiteral("Propriedade"));
    cxGridOcAnimais->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"));
    gbOrdemCompraAnimais->layout()->addWidget(cxGridOcAnimais);
    gbContratoDespesas = grupo(pnTopoDireito, "gbContratoDespesas", QStringLiteral("Contrato Despesas"));
    // The four origin groups share the right side of the top row and start hidden, so a document
    // without any of these origins leaves that area empty.
    for (TGroupBox *g : {gbBoletimOcorrencia, gbOrdemCompra, gbOrdemCompraAnimais, gbContratoDespesas}) {
        direito->addWidget(g);
        g->setVisible(false);
    }

    auto *meio = new QHBoxLayout;
    raiz->addLayout(meio);
    grpDocReferenciados = importacao_xml::NovoGrupoDocumentosReferenciados(Panel_Client, DS_RxMemoryDocRelacionados, cxGrid3);
    meio->addWidget(grpDocReferenciados, 3);

    grpTituloPagar = grupo(Panel_Client, "grpTituloPagar", QStringLiteral("Títulos a Pagar"));
    cxGrid2 = grade(grpTituloPagar, "cxGrid2", DS_RxMTitulos);
    cxGrid2->AddColumn(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), 60);
    cxGrid2->AddColumn(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 160);
    cxGrid2->AddColumn(QStringLiteral("NumeroDuplicata"), QStringLiteral("Número"), 60);
    cxGrid2->AddColumn(QStringLiteral("DataVencimento"), QStringLiteral("Vencimento"), 80);
    cxGrid2->AddColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 80);
    cxGrid2->AddColumn(QStringLiteral("AdiantamentoDescricao"), QStringLiteral("Observação"), 90);
    grpTituloPagar->layout()->addWidget(cxGrid2);
    // Holds the insert and delete buttons for titles. The load shows this panel for a CT-e and
    // hides it for an NF-e.
    pTituloPagar = new TPanel(grpTituloPagar);
    pTituloPagar->setObjectName(QStringLiteral("pTituloPagar"));
    auto *botoes = new QHBoxLayout(pTituloPagar);
    botoes->setContentsMargins(0, 0, 0, 0);
    sbInserirTitulo = new TSpeedButton(pTituloPagar, QStringLiteral("Inclui Titulo"));
    sbInserirTitulo->setObjectName(QStringLiteral("sbInserirTitulo"));
    sbExcluirTitulo = new TSpeedButton(pTituloPagar, QStringLiteral("Exclui Titulo"));
    sbExcluirTitulo->setObjectName(QStringLiteral("sbExcluirTitulo"));
    botoes->addWidget(sbInserirTitulo);
    botoes->addWidget(sbExcluirTitulo);
    botoes->addStretch();
    grpTituloPagar->layout()->addWidget(pTituloPagar);
    meio->addWidget(grpTituloPagar, 3);

    GBDistribuicao = grupo(Panel_Client, "GBDistribuicao", QStringLiteral("Distribuição Financeira"));
    cxGrid5 = grade(GBDistribuicao, "cxGrid5", DS_RxMDistribuicaoCusto);
    cxGrid5->AddColumn(QStringLiteral("CodigoContaContabil"), QStringLiteral("Conta"), 60);
    cxGrid5->AddColumn(QStringLiteral("ContaContabil"), QStringLiteral("Descrição"), 140);
    cxGrid5->AddColumn(QStringLiteral("CodigoObjetoCusto"), QStringLiteral("Objeto Custo"), 60);
    cxGrid5->AddColumn(QStringLiteral("ObjetoCusto"), QStringLiteral("Descrição"), 120);
    cxGrid5->AddColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 80);
    GBDistribuicao->layout()->addWidget(cxGrid5);
    meio->addWidget(GBDistribuicao, 3);

    // Called before the addWidget below, because cxGrid1 is not created in this method. The
    // stretch of 1 belongs to the item grid alone among the main rows.
    criaGradeItens();
    raiz->addWidget(cxGrid1, 1);
    btnVisualizaRegrasImpostos = new TButton(Panel_Client, QStringLiteral("Visualizar Regras de Impostos"));
    btnVisualizaRegrasImpostos->setObjectName(QStringLiteral("btnVisualizaRegrasImpostos"));
    btnVisualizaRegrasImpostos->setVisible(false);
    raiz->addWidget(btnVisualizaRegrasImpostos, 0, Qt::AlignLeft);

    // Kept out of the main layout and hidden: it is a waiting notice laid over the form, not a
    // part of its rows.
    pnlGerandoNota = new TPanel(Panel_Client);
    pnlGerandoNota->setObjectName(QStringLiteral("pnlGerandoNota"));
    auto *aguarde = new QVBoxLayout(pnlGerandoNota);
    aguarde->addWidget(new TLabel(pnlGerandoNota, QStringLiteral("Aguarde, criando nota!")));
    pnlGerandoNota->setVisible(false);

    resize(1300, 700);
}

// The four members set here are shortcuts to objects held by m_relatorio. They stay valid only as
// long as that report object, so it must not be replaced without setting them again.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaRelatorio()
{
    m_relatorio = std::make_unique<importacao_xml::RelatorioDivergencia>(this);
    Q_Divergencia = m_relatorio->Q_Divergencia;
    ppRDivergencia = m_relatorio->ppRDivergencia;
    ppImageLogo = m_relatorio->ppImageLogo;
    ppLabelUsuario = m_relatorio->ppLabelUsuario;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ppRDivergenciaBeforePrint() { m_relatorio->AntesDeImprimir(); }

// The framework's "new" button serves here to print the divergences of CodigoEmpresa. It needs
// m_relatorio, which the constructor creates.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(QObject *) { m_relatorio->Imprime(this, CodigoEmpresa); }

// Runs the base creation first, then sets the state a load starts from. Outside an unattended
// import this also turns ImportacaoAutomatica off, so a value of true left from elsewhere does not
// silence the questions of an interactive form.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    Confere = false;
    ExisteRegraNFE = false;
    // A form created inside an unattended import keeps that import's switch.
    ImportacaoAutomatica = TImportacaoAutomatica::Ativa();
    // The entry tax rules viewer, shared with the item editor, which may have made it already.
    if (!F_Nota_Entrada_Detalhe_Item_RegrasImposto)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>();
}

// Loads the document on each show, so ExecutaWS must have bound it before. Errors of the load,
// such as an unregistered issuer, pass through to whoever shows the form.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow()
{
    TF_DetailGrid5::FormShow();
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
}

// The action is set before the base call, which receives it by reference and so has the last word.
// With caFree the form is destroyed after closing, and its pointer must not be used afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormClose(TCloseAction &Action)
{
    Action = TCloseAction::caFree;
    TF_DetailGrid5::FormClose(Action);
}

// Leaves the document inactive with the new text; ExecutaWS activates it. Until then DocXML and
// DocXMLCTe still refer to whatever was bound before.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaTextoXML(const QString &texto)
{
    XMLDocument1->SetActive(false);
    // The trip through UTF-8 leaves valid text unchanged and replaces what UTF-8 cannot represent,
    // such as half of a surrogate pair.
    XMLDocument1->SetXML(QString::fromUtf8(texto.toUtf8()));
}

// Binds the text to typed nodes and reads the issuer and the recipient. The species given here
// must agree with nEspecie, because the load picks DocXML or DocXMLCTe by that field and throws
// when the chosen one is empty.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const QString &sEspecie)
{
    XMLDocument1->SetActive(true);
    // The comparison is exact and case-sensitive: "NFE" selects the NF-e, and any other text,
    // "NFe" included, is bound as a CT-e.
    if (sEspecie != QLatin1String("NFE")) {
        const procCTe_v200::IXMLCteProc cte = procCTe_v200::GetcteProc(XMLDocument1);
        // Kept as a general node, while later code casts it back with static_pointer_cast, which
        // does no check at run time. A different binding class here needs the same change in each
        // of those casts.
        DocXMLCTe = cte;
        const auto inf = cte->Get_CTe()->Get_infCte();
        CNPJEmitente = inf->Get_emit()->Get_CNPJ();
        const auto dest = inf->Get_dest();
        // A recipient can be a person, who has a CPF instead of a CNPJ, so the CPF is taken when
        // the CNPJ is empty.
        CNPJDestinatario = !dest->Get_CNPJ().isEmpty() ? dest->Get_CNPJ() : dest->Get_CPF();
    } else {
        const procNFe_v400::IXMLTNfeProc nfe = procNFe_v400::GetnfeProc(XMLDocument1);
        DocXML = nfe;
        const auto inf = nfe->Get_NFe()->Get_infNFe();
        const auto emitente = inf->Get_emit();
        CNPJEmitente = !emitente->Get_CNPJ().isEmpty() ? emitente->Get_CNPJ() : emitente->Get_CPF();
        const auto dest = inf->Get_dest();
        CNPJDestinatario = !dest->Get_CNPJ().isEmpty() ? dest->Get_CNPJ() : dest->Get_CPF();
    }
}

// Sums the titles flagged as advances and skips the instalments: rows of 100.10 and 50.20 flagged
// 1 and one of 300 flagged 0 give 150.30. An empty table gives 0. The loop moves the table's
// cursor to the end, so callers must not count on the current row afterwards.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TotalAdiantamentos()
{
    double total = 0;
    // Keeps the grid from following the loop. Each DisableControls needs its EnableControls, which
    // is why the catch block repeats it before passing the error on.
    RxMTitulos->DisableControls();
    try {
        RxMTitulos->First();
        while (!RxMTitulos->Eof()) {
            if (campo(RxMTitulos, "Adiantamento")->AsInteger() == 1)
                total += campo(RxMTitulos, "Valor")->AsFloat();
            RxMTitulos->Next();
        }
    } catch (...) {
        RxMTitulos->EnableControls();
        throw;
    }
    RxMTitulos->EnableControls();
    return Centavos(total);
}

// A supplier code typed or set in a title row brings its name.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosFornecedorChange(TField *sender)
{
    // An empty code leaves the name in the row as it is.
    if (sender->IsNull() || sender->AsString().trimmed().isEmpty())
        return;
    const QVariant nome = importacao_xml::RazaoSocialFornecedor(sender->AsFloat());
    // Edit is needed when the row is merely being viewed. During an Append or an Edit the row is
    // already open for writing, as it is when the load sets Fornecedor.
    if (RxMTitulos->State() == TDataSetState::dsBrowse)
        RxMTitulos->Edit();
    // The handler hangs on Fornecedor alone, so writing the name does not call it again.
    campo(RxMTitulos, "RazaoSocial")->SetValue(nome);
}

// The key of the document's Id must be a valid access key before it is used anywhere.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::confereChaveAcesso() const
{
    // Works on a copy, so ChaveAcessoNFe keeps the form in which the load stored it.
    QString chave = ChaveAcessoNFe;
    // The Id of an NF-e is "NFe" followed by the key, so the three letters are cut off here. A
    // CT-e key had its prefix removed when the header was read.
    if (TipoDocumento == QLatin1String("NFe") && chave.startsWith(QLatin1String("NFe")))
        chave = chave.mid(3);
    importacao_xml::ConfereChaveAcesso(chave);
}

// Looks the issuer up by supplier code and CNPJ or CPF and copies it into the form. When nothing
// is found it returns false before touching any member or nome, and the load turns that into an
// error.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaEntidade(QString &nome)
{
    importacao_xml::Entidade e;
    if (!importacao_xml::BuscaEntidade(codigo_fornecedor, CNPJEmitente, e))
        return false;
    codFornec = e.codigoFornecedor;
    IdEntidade = e.idEntidade;
    // The code found replaces the one given by the opener, so a repeated load searches with the
    // registered supplier.
    codigo_fornecedor = codFornec;
    codFornecNf = codFornec;
    UF = e.uf;
    nome = e.nome;
    L_Remetente->SetCaption(nome);
    NaturezaEstabelecimento = e.natureza;
    EnquadramentoCliente = e.enquadramentoCliente;
    EnquadramentoFornecedor = e.enquadramentoFornecedor;
    // Guards the table lookup: 2 gives "Fabricante", while a number outside 0 to 4 leaves the
    // previous description in place.
    if (NaturezaEstabelecimento >= 0 && NaturezaEstabelecimento <= 4)
        NaturezaEstabelecimentoDescricao = QString::fromUtf8(kNatureza[NaturezaEstabelecimento]);
    importacao_xml::DescricaoEnquadramento(EnquadramentoCliente, EnquadramentoClienteDescricao);
    importacao_xml::DescricaoEnquadramento(EnquadramentoFornecedor, EnquadramentoFornecedorDescricao);
    return true;
}

// Offers the issuer's open advances for this invoice. None open ends it silently, one is added
// after a yes, and several are left to the selection callback. nValotTotalNF must be set before
// the call, as it limits the amount used.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaAdiantamentos(const QString &nome)
{
    Q_Titulo_Adiantamento->Close();
    // Reduced to digits because the query compares CNPJs by their digits, whatever punctuation
    // they were registered with.
    Q_Titulo_Adiantamento->ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetAsString(SomenteNumeros(CNPJEmitente));
    Q_Titulo_Adiantamento->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    Q_Titulo_Adiantamento->Open();
    if (Q_Titulo_Adiantamento->IsEmpty())
        return;
    if (Q_Titulo_Adiantamento->RecordCount() == 1) {
        if (!pergunta(QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse título na "
                                     "Nota Entrada?")))
            return;
        TDataSet *a = Q_Titulo_Adiantamento;
        const double aberto = campo(a, "VALOR_ABERTO")->AsFloat();
        RxMTitulos->Append();
        // Uses no more of the advance than the invoice is worth: 1500 open against an invoice of
        // 1000 gives 1000, and 400 open gives 400.
        campo(RxMTitulos, "Valor")->SetAsFloat(aberto > nValotTotalNF ? nValotTotalNF : aberto);
        campo(RxMTitulos, "NumeroDuplicata")->SetValue(campo(a, "NUMERO_TITULO")->Value());
        campo(RxMTitulos, "DataVencimento")->SetValue(campo(a, "DATA_VENCIMENTO")->Value());
        // Setting the supplier fires the lookup of its name; the next line comes after it so that
        // the issuer's name found by carregaEntidade is the one that stays.
        campo(RxMTitulos, "Fornecedor")->SetAsFloat(codFornec);
        campo(RxMTitulos, "RazaoSocial")->SetAsString(nome);
        // For an advance both Sequencial and SequencialTitulo hold the key of the existing title,
        // whereas for an instalment Sequencial is a running number and SequencialTitulo is not
        // set.
        campo(RxMTitulos, "Sequencial")->SetValue(campo(a, "SEQUENCIAL_TITULO_PAGAR")->Value());
        campo(RxMTitulos, "Aprovado")->SetValue(campo(a, "SITUACAO_APROVACAO")->Value());
        campo(RxMTitulos, "SequencialTitulo")->SetValue(campo(a, "SEQUENCIAL_TITULO_PAGAR")->Value());
        // This flag is what makes TotalAdiantamentos count the row, and with it what reduces the
        // instalments.
        campo(RxMTitulos, "Adiantamento")->SetAsFloat(1);
        RxMTitulos->Post();
        return;
    }
    if (!pergunta(QStringLiteral("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos para adicionar na "
                                 "Nota Entrada?")))
        return;
    // Optional: without a callback the yes adds nothing. Rows the callback adds are counted,
    // because the load sums the advances after this method returns.
    if (OnSelecionaAdiantamentos)
        OnSelecionaAdiantamentos(nValotTotalNF);
}

// Appends one payable row and advances seq through the reference, so successive calls number the
// titles 1, 2, 3. The increment follows Post, so a row that fails to post does not use up a
// number.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::adicionaParcela(const QString &nome, int &seq, const QVariant &valor, const QString &numero,
                                                               const QString &vencimento, int aprovado)
{
    RxMTitulos->Append();
    // An invalid value leaves Valor null instead of writing 0, which keeps "no value in the
    // document" apart from a value of zero.
    if (valor.isValid())
        campo(RxMTitulos, "Valor")->SetAsFloat(valor.toDouble());
    campo(RxMTitulos, "NumeroDuplicata")->SetAsString(numero);
    // A text that is not a date leaves the due date null, and the title is still added.
    const QDate dia = DataDeTexto(vencimento);
    if (dia.isValid())
        campo(RxMTitulos, "DataVencimento")->SetAsDate(dia);
    // This triggers the supplier lookup, so the name must be written after it.
    campo(RxMTitulos, "Fornecedor")->SetAsFloat(codFornec);
    campo(RxMTitulos, "RazaoSocial")->SetAsString(nome);
    campo(RxMTitulos, "Sequencial")->SetAsFloat(seq);
    campo(RxMTitulos, "Aprovado")->SetAsFloat(aprovado);
    RxMTitulos->Post();
    ++seq;
}

// The document's instalments (NF-e dup, CT-e dup or else its bill), each less its share of the
// advances: the advances are taken from the instalments in due-date order, each down to zero
// before the next, so the rows sum to the total less the advances.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaParcelas(const QString &nome, int &seq)
{
    // The node is cast by TipoDocumento, so that global has to match the document bound to this
    // form.
    IXMLNode cobr;
    if (TipoDocumento == QLatin1String("NFe"))
        cobr = std::static_pointer_cast<procNFe_v400::TXMLTNfeProc>(DocXML)->Get_NFe()->Get_infNFe()->Get_cobr();
    else
        cobr = std::static_pointer_cast<procCTe_v200::TXMLCteProc>(DocXMLCTe)->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_cobr();
    // The callback supplies the value of the CT-e's first component, or an empty text when it has
    // none. It reads DocXMLCTe, so it may be called for a CT-e only.
    std::vector<importacao_xml::Parcela> parcelas =
        importacao_xml::ParcelasDoDocumento(cobr, TipoDocumento == QLatin1String("CTe"), NumeroNota, DataEmissao, [this] {
            const auto comp = std::static_pointer_cast<procCTe_v200::TXMLCteProc>(DocXMLCTe)->Get_CTe()->Get_infCte()->Get_vPrest()->Get_Comp();
            return comp->Count() > 0 ? comp->Get_Item(0)->Get_vComp() : QString();
        });
    // The amount still to be taken from the instalments. The advance rows must already be in
    // RxMTitulos at this point.
    double resto = TotalAdiantamentos();
    // Sorts positions instead of the instalments themselves: the advances are consumed by due
    // date, yet the rows are written in the document's order.
    std::vector<size_t> ordem(parcelas.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    // Instalments without a readable date go last, and equal dates keep the document's order
    // because the sort is stable.
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        const QDate da = DataDeTexto(parcelas[a].vencimento), db = DataDeTexto(parcelas[b].vencimento);
        return da.isValid() && (!db.isValid() || da < db);
    });
    std::vector<bool> zerada(parcelas.size(), false);
    // With 150 in advances and three instalments of 100, the earliest falls to 0 and leaves 50,
    // the second becomes 50 and leaves 0, and the third stays at 100. The rows written are 50 and
    // 100, which is 300 less 150.
    for (size_t i : ordem) {
        importacao_xml::Parcela &p = parcelas[i];
        // Once the advances are used up the other instalments stay untouched, and one without a
        // value is neither reduced nor dropped.
        if (resto <= 0 || !p.valor.isValid())
            continue;
        const double v = p.valor.toDouble();
        const double d = std::min(v, resto);
        p.valor = Centavos(v - d);
        resto = Centavos(resto - d);
        // Marks an instalment fully covered by advances, so no title of zero is written for it.
        zerada[i] = p.valor.toDouble() <= 0;
    }
    for (size_t i = 0; i < parcelas.size(); ++i)
        if (!zerada[i])
            adicionaParcela(nome, seq, parcelas[i].valor, parcelas[i].numero, parcelas[i].vencimento, 0);
}

// A carrier's freight titles by its instalment rules over the total less the advances; the last
// instalment takes the remainder, so the titles sum to that base.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaParcelasFrete(const QString &nome, int &seq, double adiantamentos)
{
    // Undoes the habilitaTitulos(true) that the load calls just before choosing between the two
    // kinds of instalments.
    habilitaTitulos(false);
    const double base = Centavos(ValorDoXml(ValorTotal) - adiantamentos);
    const QDate emissao = DataDeTexto(DataEmissao);
    // Reads the rules from Q_VerificaTransportadora, which the load has opened for this supplier
    // and category and placed on its first row.
    for (const importacao_xml::ParcelaFrete &p : importacao_xml::ParcelasFrete(Q_VerificaTransportadora, base, true)) {
        // The term is counted in calendar days from the issue date: issued on 10/03/2024 with 30
        // days, the title falls due on 09/04/2024.
        const QDate vencimento = emissao.isValid() ? emissao.addDays(p.dias) : QDate();
        // The date goes as text because adicionaParcela parses it again. Without an issue date the
        // text is empty and the title gets no due date. All of these titles carry the invoice's
        // own number.
        adicionaParcela(nome, seq, p.valor, NumeroNota, vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(), p.aprovado);
    }
}

// For a CT-e only, since it casts DocXMLCTe without testing it; the load calls it after checking
// that node.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaDocumentosRelacionados()
{
    importacao_xml::Reabre(RxMemoryDocRelacionados);
    const auto infDoc = std::static_pointer_cast<procCTe_v200::TXMLCteProc>(DocXMLCTe)->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_infDoc();
    importacao_xml::CarregaDocumentosReferenciados(RxMemoryDocRelacionados, Q_BuscaNfe, infDoc, CodigoEmpresa);
}

// Runs the list query and copies its rows into the grid column as pairs of key and text. Without
// that column the query is opened and nothing more happens.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaFormatoST()
{
    Q_FormatoST->Close();
    Q_FormatoST->Open();
    // The "Formato" column's drop-down list: the list's key and text.
    if (const int c = ColunaItens(QStringLiteral("FORMATO_ICMS_ST_RETIDO")); c >= 0) {
        auto &itens = cxGrid1DBBandedTableView1->Columns[size_t(c)].LookupItems;
        // The load calls this each time the form is shown, so without the clear the choices would
        // pile up with every reload.
        itens.clear();
        for (Q_FormatoST->First(); !Q_FormatoST->Eof(); Q_FormatoST->Next())
            itens.emplace_back(Q_FormatoST->FieldByName(QStringLiteral("ID"))->Value(), Q_FormatoST->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        Q_FormatoST->First();
    }
}

// Empties the tables and fields of the previous document, copies the header, checks the access
// key, finds the issuer, and then writes advances, instalments and related documents. An exception
// at any step leaves Confere false and the form partly filled.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal()
{
    const TWaitCursor espera;
    // Stays false for the whole load and becomes true near the end, so it tells a completed load
    // from one that stopped halfway.
    Confere = false;
    CarregaFormatoST();
    // Number of the next instalment; adicionaParcela advances it through the reference passed down
    // to it.
    int seq = 1;
    // The grid is emptied: the next category exit loads the document's rows again.
    old_Categoria = 0;
    edt_CategoriaEntrada->SetText(QString());
    DataEmissao.clear();
    edt_DataEmi->clear();

    // The species is spelled "NFE" in nEspecie but "NFe" in TipoDocumento; mixing the two in a
    // comparison would select the CT-e path.
    const bool nfe = nEspecie == QLatin1String("NFE");
    TipoDocumento = nfe ? QStringLiteral("NFe") : QStringLiteral("CTe");
    // Equal minimum and maximum fix the height of the item grid, which is lower for a CT-e because
    // the referenced documents are shown as well.
    cxGrid1->setMinimumHeight(nfe ? 262 : 210);
    cxGrid1->setMaximumHeight(nfe ? 262 : 210);
    pTituloPagar->setVisible(!nfe);

    q_CategoriaEntrada->Close();
    importacao_xml::Reabre(RxMemoryData);
    importacao_xml::Reabre(RxMDistribuicaoCusto);
    Q_ParametrosMateriais->Close();
    Q_ParametrosMateriais->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(CodigoEmpresa);
    Q_ParametrosMateriais->Open();
    importacao_xml::Reabre(RxMemoryOrdemCompra);
    importacao_xml::Reabre(RxMemoryBO);
    importacao_xml::Reabre(RxMemoryOcAnimais);
    importacao_xml::Reabre(RxMTitulos);
    importacao_xml::Reabre(RxMemoryDocRelacionados);

    if (nfe) {
        // Fails early when ExecutaWS has not bound an NF-e; the cast below would otherwise give a
        // null node and the getters would follow it.
        if (!DocXML)
            throw EIntfCastError();
        const auto inf = std::static_pointer_cast<procNFe_v400::TXMLTNfeProc>(DocXML)->Get_NFe()->Get_infNFe();
        const auto ide = inf->Get_ide();
        const auto tot = inf->Get_total()->Get_ICMSTot();
        const auto transp = inf->Get_transp();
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
        // An NF-e has no value for these in this form, so they are emptied to remove what an
        // earlier CT-e load left behind.
        valorServico.clear();
        cMunicipioOrigem.clear();
        cMunicipioDestino.clear();
        btnPreview->setVisible(true);
        grpDocReferenciados->setVisible(false);
        // Cleared first, so a document without volumes ends with empty texts. With several volumes
        // the loop overwrites them, and the last volume's values remain.
        PesoBruto.clear();
        EspVol.clear();
        PesoLiquido.clear();
        const auto vol = transp->Get_vol();
        for (int i = 0; i < vol->Count(); ++i) {
            PesoBruto = vol->Get_Item(i)->Get_pesoB();
            EspVol = vol->Get_Item(i)->Get_esp();
            PesoLiquido = vol->Get_Item(i)->Get_pesoL();
        }
        PlacaTransporte = transp->Get_veicTransp()->Get_placa();
        UFTransportadora = transp->Get_transporta()->Get_UF();
    } else {
        if (!DocXMLCTe)
            throw EIntfCastError();
        const auto inf = std::static_pointer_cast<procCTe_v200::TXMLCteProc>(DocXMLCTe)->Get_CTe()->Get_infCte();
        const auto ide = inf->Get_ide();
        const QString id = inf->Get_Id();
        // 47 characters are the three letters of the prefix plus the 44 of the key, so positions 3
        // to 46 are kept. An Id of another length goes unchanged to confereChaveAcesso.
        ChaveAcessoNFe = id.size() == 47 ? id.mid(3, 44) : id;
        DataEmissao = DataDoXml(ide->Get_dhEmi());
        NumeroNota = ide->Get_nCT();
        Serie = ide->Get_serie();
        // Set as a constant, where the NF-e branch reads the model from the document.
        Especie = QStringLiteral("57");
        ValorTotal = inf->Get_vPrest()->Get_vTPrest();
        valorServico = ValorTotal;
        // A CT-e does not bring these amounts, so they get the text "0" rather than staying empty
        // or keeping those of an earlier NF-e.
        for (QString *zero : {&DespesasAcessorias, &Descontos, &TotalProdutos, &ValorIPI, &ValorIPINota, &ValorFrete, &SubstituicaoICMS})
            *zero = QStringLiteral("0");
        cMunicipioOrigem = ide->Get_cMunIni();
        cMunicipioDestino = ide->Get_cMunFim();
        btnPreview->setVisible(false);
        grpDocReferenciados->setVisible(true);
    }
    // Done before the issuer is searched and any title is written, so a refused key leaves no
    // payables behind.
    confereChaveAcesso();

    QString nome;
    if (!carregaEntidade(nome))
        throw Exception(QStringLiteral("Entidade não cadastrada"));
    // "//" is the date text without day, month or year. In that case the issue date field stays
    // enabled for typing; otherwise it shows the document's date and is locked.
    if (DataEmissao != QLatin1String("//")) {
        edt_DataEmi->setEnabled(true);
        edt_DataEmi->setText(DataEmissao);
        edt_DataEmi->setEnabled(false);
    } else {
        edt_DataEmi->setEnabled(true);
    }
    // The key is formatted with 'f' and no decimals because the default format would turn a
    // company code such as 1234567 into 1.23457e+06.
    UfDestinatario = BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"), QString(),
                                QString::number(CodigoEmpresa, 'f', 0))
                         .toString();
    L_Documento->SetCaption(NumeroNota);
    L_Valor->SetCaption(ValorTotal);
    // The NF-e branch has filled the weights and carrier data by now, so the CT-e gets its neutral
    // values here.
    if (!nfe) {
        PesoBruto = EspVol = PesoLiquido = QStringLiteral("0");
        PlacaTransporte.clear();
        UFTransportadora.clear();
    }

    // Empties the list under key 1, which Q_Titulo_Adiantamento uses to leave out advances already
    // linked. It must come before carregaAdiantamentos, or advances chosen in an earlier load
    // would not be offered.
    LimpaClausulaIn(1);
    {
        bool ok = false;
        // The XML writes decimals with a point, so the C locale is used whatever the machine's
        // settings: "1234.56" gives 1234.56. A text that is not a number gives 0.
        nValotTotalNF = QLocale::c().toDouble(ValorTotal.trimmed(), &ok);
        if (!ok)
            nValotTotalNF = 0;
    }
    carregaAdiantamentos(nome);
    // Summed from the rows again, so it covers a single advance as well as those added by the
    // selection callback.
    const double adiantamentos = TotalAdiantamentos();
    // Instalments are written only when something is left to pay: 1000 with 400 in advances goes
    // on, 1000 with 1000 does not. A total of 0 also goes on, so that the document's own
    // instalments are still read.
    if (nValotTotalNF == 0 || nValotTotalNF > adiantamentos) {
        if (!nfe) {
            Q_VerificaTransportadora->Close();
            Q_VerificaTransportadora->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codFornec);
            // The freight rule depends on the category as well as the supplier, so
            // SeqCategoriaEntrada should be set before the form is shown; an empty value is
            // searched as 0.
            Q_VerificaTransportadora->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(SeqCategoriaEntrada().toDouble());
            Q_VerificaTransportadora->Open();
            habilitaTitulos(true);
            Q_VerificaTransportadora->First();
            // A carrier whose rule has the flag at 1 gets titles computed from its own instalment
            // rules; without a rule, or with another flag, the instalments written in the CT-e are
            // used.
            if (!Q_VerificaTransportadora->IsEmpty() && campo(Q_VerificaTransportadora, "GERA_TITULO_FRETE_AUTO")->AsInteger() == 1)
                carregaParcelasFrete(nome, seq, adiantamentos);
            else
                carregaParcelas(nome, seq);
        } else {
            carregaParcelas(nome, seq);
        }
    }
    if (!nfe)
        carregaDocumentosRelacionados();

    RxMemoryData->SortOnFields(QStringLiteral("ProdutoPara"));
    // Reached only when every step above has passed.
    Confere = true;
    atualizaDicaPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}
