/*
 * Reworks the import form it inherits from so that it reads NF-e 2.00 and CT-e 1.04 documents. The
 * base constructor builds the whole form first; this one then hides parts of it, replaces the item
 * grid by two tabs and swaps the field handlers for simpler ones. ExecutaWS must load the document
 * before leCabecalho or carregaDocumentosReferenciados read it, as they go through the bound
 * objects it stores. The purchase order memo is the source of the second tab, which is rebuilt
 * from it after each change made with the order buttons.
 */
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_Novo.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"

#include "bindings/procCTe_v104.h"
#include "bindings/procNFe_v200.h"
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

TF_Nota_Entrada_DE_PARA_Produtos *F_Nota_Entrada_DE_PARA_Produtos = nullptr;

namespace {

using importacao_xml::DataDoXml;
using importacao_xml::Filho;
using importacao_xml::Texto;
using nota_entrada::campo;

using NFe = procNFe_v200::TXMLTNfeProc;
using CTe = procCTe_v104::TXMLCteProc;

// The orders of the memo, for the "Itens Compra" tab.
constexpr int kChaveItensCompra = 0;

// Goes down one child per name, so {"total", "ICMSTot"} from infNFe ends at infNFe/total/ICMSTot.
// An empty list gives back the starting node.
IXMLNode caminho(IXMLNode no, std::initializer_list<const char *> nomes)
{
    for (const char *n : nomes)
        no = Filho(no, QString::fromLatin1(n));
    return no;
}
QString texto(const IXMLNode &no, const char *nome) { return Texto(no, QString::fromLatin1(nome)); }

}  // namespace

// Everything below undoes or replaces what the base constructor has just set up, so a control or
// handler added there also appears here unless it is dealt with in this body.
TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(QWidget *owner) : TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(owner)
{
    FormaAnterior = true;
    setObjectName(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos"));
    SetCaption(QStringLiteral("Importação de XML"));
    B_Grava->SetCaption(QStringLiteral("&Grava"));
    Panel_Dados->setFixedHeight(143);
    // Neither the grouping note nor the filling hint, no rules button, panel or distribution.
    Label8->hide();
    lbPreenchimento->hide();
    btnVisualizaRegrasImpostos->hide();
    GBDistribuicao->hide();
    OnCarregaOrdensCompraXML = nullptr;
    criaAbasItens();
    ligaRegrasAnteriores();
}

TF_Nota_Entrada_DE_PARA_Produtos::~TF_Nota_Entrada_DE_PARA_Produtos()
{
    // Only the instance the global points to may clear it.
    if (F_Nota_Entrada_DE_PARA_Produtos == this)
        F_Nota_Entrada_DE_PARA_Produtos = nullptr;
}

// The version is compared as text: "2.00" and "2.0" pass for an NF-e, but "2" does not. Any
// species other than "NFE" is judged as a CT-e, where "1.04" alone passes.
bool TF_Nota_Entrada_DE_PARA_Produtos::VersaoSuportada(const QString &especie, const QString &versao)
{
    if (especie == QLatin1String("NFE"))
        return versao == QLatin1String("2.00") || versao == QLatin1String("2.0");
    return versao == QLatin1String("1.04");
}

void TF_Nota_Entrada_DE_PARA_Produtos::criaAbasItens()
{
    // The item grid of this form's columns, in the tab "Itens Nota".
    auto *itens = static_cast<QHBoxLayout *>(Panel3->layout());
    // The inherited grid is taken out of the layout and destroyed. The member points to nothing
    // valid until the new grid is assigned below, so no code that uses it may run in between.
    itens->removeWidget(cxGrid1);
    delete cxGrid1;
    pgcItens = new TPageControl(Panel3);
    pgcItens->setObjectName(QStringLiteral("pgcItens"));
    itens->insertWidget(0, pgcItens, 1);
    // A first height only; FormShow sets the final one by document kind.
    Panel3->setFixedHeight(290);
    tabItensNota = new TTabSheet(pgcItens, QStringLiteral("Itens Nota"));
    tabItensNota->setObjectName(QStringLiteral("tabItensNota"));
    tabItensCompra = new TTabSheet(pgcItens, QStringLiteral("Itens Compra"));
    tabItensCompra->setObjectName(QStringLiteral("tabItensCompra"));

    cxGrid1 = new TcxGrid(tabItensNota);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    (new QVBoxLayout(tabItensNota))->addWidget(cxGrid1);
    auto *v = AddBandedView(cxGrid1);
    // The inherited member is pointed at the new view, so base code that goes through it works on
    // this grid and not on the deleted one.
    cxGrid1DBBandedTableView1 = v;
    v->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
    // Each row gives a field, its caption, its width, two flags and the handler of its button, or
    // nullptr for none. The handlers are members of the base form, which is why the table is typed
    // on F and this is cast to it below.
    const importacao_xml::BandaGrade<F> bandas[] = {
        {"Itens",
         {{"ProdutoDe", "Código", 60, false, false, nullptr},
          {"ProdutoDescricao", "Descrição", 160, false, false, nullptr},
          {"ProdutoQtde", "Qtde", 60, false, false, nullptr},
          {"UnidadeMedida", "Und", 36, true, false, nullptr},
          {"ProdutoUnitario", "Unitário", 70, false, false, nullptr},
          {"ProdutoValor", "Valor", 75, false, false, nullptr}}},
        {"Material",
         {{"ProdutoPara", "Código", 60, true, true, &F::cxGrid1DBBandedTableView1Column2PropertiesButtonClick},
          {"DescricaoProdutoPara", "Descrição", 140, false, false, nullptr},
          {"UnidadeMaterial", "Und", 44, true, false, &F::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick},
          {"FatorConversao", "Fator", 50, true, false, nullptr},
          {"QuantidadeConvertida", "Quantidade", 70, true, false, nullptr},
          {"AplicacaoDireta", "Ap.D", 36, false, false, nullptr},
          {"CodigoAlmoxarifado", "Almox", 50, true, false, &F::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick}}},
        {"CFOP",
         {{"CfopDe", "DE", 45, false, false, nullptr}, {"CfopPara", "PARA", 55, true, true, &F::cxGrid1DBBandedTableView1Column8PropertiesButtonClick}}},
        {"ICMS",
         {{"IcmsDe", "DE", 40, false, false, nullptr}, {"IcmsPara", "PARA", 55, true, true, &F::cxGrid1DBBandedTableView1Column10PropertiesButtonClick}}},
        {"IPI",
         {{"IpiDe", "DE", 40, false, false, nullptr}, {"IpiPara", "PARA", 50, true, true, &F::cxGrid1DBBandedTableView1Column12PropertiesButtonClick}}},
        {"PIS/COFINS",
         {{"CofinsDe", "DE", 40, false, false, nullptr},
          {"CofinsPara", "PARA", 50, true, true, &F::cxGrid1DBBandedTableView1Column14PropertiesButtonClick}}},
    };
    importacao_xml::MontaBandasGrade(static_cast<F *>(this), v, bandas);
    // The key handler is inherited too; the new view has to be connected to it again because the
    // old connection went with the old grid.
    v->OnEditKeyDown = [this](TcxGridDBTableView *sender, int coluna, int &tecla, Qt::KeyboardModifiers shift) {
        cxGrid1DBBandedTableView1EditKeyDown(sender, coluna, tecla, shift);
    };
    v->SetDataSource(DataSource);

    // The listed orders' items, in the tab "Itens Compra".
    qryItensCompra = NovaQuery(this, QStringLiteral("qryItensCompra"),
                               QStringLiteral("SELECT TO_CHAR(O.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(O.NUMERO_ORDEM_COMPRA) ORDEM_COMPRA,\n"
                                              "       I.CODIGO_MATERIAL, M.NOME DESCRICAO_MATERIAL, I.QUANTIDADE,\n"
                                              "       NVL(I.CODIGO_UNIDADE_MEDIDA, M.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_TOTAL\n"
                                              "  FROM NOVRA_MAT.ORDEM_COMPRA O\n"
                                              "  JOIN NOVRA_MAT.ITEM_COMPRA I\n"
                                              "    ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA\n"
                                              "  JOIN NOVRA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                                              " WHERE TO_CHAR(O.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(O.NUMERO_ORDEM_COMPRA) IN\n"
                                              "       (SELECT CI.CARACTER FROM NOVRA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)\n"
                                              " ORDER BY 1, 2"));
    // The formats are applied at each opening, once the fields of the result can be found by name.
    qryItensCompra->AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("QUANTIDADE"))->DisplayFormat = QStringLiteral(",0.00");
        for (const char *v : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            d->FieldByName(QString::fromLatin1(v))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    dsItensCompra = new TDataSource(this);
    dsItensCompra->SetDataSet(qryItensCompra);
    grdItensCompra = importacao_xml::NovaGrade(tabItensCompra, "grdItensCompra", dsItensCompra);
    grdItensCompra->AddColumn(QStringLiteral("ORDEM_COMPRA"), QStringLiteral("Ordem Compra"), 90);
    grdItensCompra->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Código Material"), 90);
    grdItensCompra->AddColumn(QStringLiteral("DESCRICAO_MATERIAL"), QStringLiteral("Descrição"), 260);
    grdItensCompra->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde Compra"), 80);
    grdItensCompra->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Unidade"), 60);
    grdItensCompra->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), 90);
    grdItensCompra->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 90);
    // Seven is the number of columns added above. A further column needs a higher limit, or it
    // stays editable.
    for (int i = 0; i < 7; ++i)
        grdItensCompra->Columns[size_t(i)].ReadOnly = true;
    (new QVBoxLayout(tabItensCompra))->addWidget(grdItensCompra);
    pgcItens->SetActivePage(tabItensNota);
}

void TF_Nota_Entrada_DE_PARA_Produtos::ligaRegrasAnteriores()
{
    TDataSet *d = RxMemoryData;
    // No distribution panel on scroll, no rate rules on a situation's change.
    d->AfterScroll = nullptr;
    // With these handlers gone, a situation written by code, as the CFOP check below does with
    // IpiPara, is simply stored and starts nothing else.
    campo(d, "IcmsPara")->OnChange = nullptr;
    campo(d, "CofinsPara")->OnChange = nullptr;
    campo(d, "IpiPara")->OnChange = nullptr;
    Q_NatOperacaoAnterior = NovaQuery(this, QStringLiteral("Q_NatOperacaoAnterior"),
                                      QStringLiteral("SELECT CST_PADRAO_IPI FROM NOVRA_MAT.NATUREZA_OPERACAO\n"
                                                     " WHERE TIPO_NATUREZA IN ('DE', 'FE') AND CODIGO_NATUREZA_OPERACAO = :CODIGO"));
    // The CFOP against the entry natures; a valid one brings its default IPI situation.
    campo(d, "CfopPara")->OnValidate = [this](TField *f) {
        // While Confere is false the field takes any value unchecked and no IPI default is brought
        // in.
        if (!Confere)
            return;
        const QString cfop = f->AsString().trimmed();
        // An empty CFOP is accepted, so the user can clear the field.
        if (cfop.isEmpty())
            return;
        bool numero = false;
        const double codigo = cfop.toDouble(&numero);
        TQuery *q = Q_NatOperacaoAnterior;
        q->Close();
        // Text that is not a number never reaches the query, whose parameter is numeric. The query
        // then stays closed, and for that reason the test below asks for numero before IsEmpty.
        if (numero) {
            q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
            q->Open();
        }
        if (!numero || q->IsEmpty()) {
            MessageBox(QStringLiteral("CFOP inválido."), QStringLiteral("CFOP"), MB_OK | MB_ICONINFORMATION);
            // Abort leaves by an exception, as in the VCL, so the value is refused and the IPI
            // step below is not reached.
            Abort();
        }
        const TField *ipi = q->FieldByName(QStringLiteral("CST_PADRAO_IPI"));
        // Overwrites whatever IPI situation the row had. A nature without a default leaves it
        // untouched.
        if (!ipi->IsNull())
            campo(RxMemoryData, "IpiPara")->SetAsString(ipi->AsString());
    };
}

// Loads the XML, checks its version, binds it to the classes of its layout and takes the tax
// numbers of both parties. The document has to be active before its root can be read.
void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS(const QString &sEspecie)
{
    XMLDocument1->SetActive(true);
    const IXMLNode raiz = XMLDocument1->DocumentElement();
    // Checked before anything is bound, so a refused document leaves the bound objects and tax
    // numbers unchanged. A root without the versao attribute counts as an empty version and is
    // refused.
    if (raiz && !VersaoSuportada(sEspecie, raiz->HasAttribute(QStringLiteral("versao")) ? raiz->GetAttribute(QStringLiteral("versao")) : QString()))
        throw Exception(MensagemVersaoNaoSuportada());
    if (sEspecie == QLatin1String("NFE")) {
        // Bound before noInfNFe is called, because that method reads DocXML and would otherwise
        // give an empty node or that of an earlier document.
        DocXML = procNFe_v200::GetnfeProc(XMLDocument1);
        const IXMLNode inf = noInfNFe();
        const IXMLNode dest = Filho(inf, QStringLiteral("dest"));
        // The recipient may be a company or a person: the CNPJ is preferred and the CPF taken when
        // it is blank.
        CNPJDestinatario = !texto(dest, "CNPJ").isEmpty() ? texto(dest, "CNPJ") : texto(dest, "CPF");
        // An emitter with a CPF gives it: the intake finds its supplier by it.
        const IXMLNode emitente = Filho(inf, QStringLiteral("emit"));
        CNPJEmitente = !texto(emitente, "CNPJ").isEmpty() ? texto(emitente, "CNPJ") : texto(emitente, "CPF");
    } else {
        DocXMLCTe = procCTe_v104::GetcteProc(XMLDocument1);
        const IXMLNode inf = noInfCte();
        const IXMLNode dest = Filho(inf, QStringLiteral("dest"));
        CNPJDestinatario = !texto(dest, "CNPJ").isEmpty() ? texto(dest, "CNPJ") : texto(dest, "CPF");
        // Unlike the NF-e branch, a CT-e emitter is read by its CNPJ alone, with no CPF to fall
        // back on.
        CNPJEmitente = texto(Filho(inf, QStringLiteral("emit")), "CNPJ");
    }
}

IXMLNode TF_Nota_Entrada_DE_PARA_Produtos::noInfNFe() const
{
    // The static cast is not checked at run time: DocXML must hold the 2.00 binding that ExecutaWS
    // puts there. With no document loaded the result is an empty node.
    return DocXML ? IXMLNode(std::static_pointer_cast<NFe>(DocXML)->Get_NFe()->Get_infNFe()) : IXMLNode();
}

IXMLNode TF_Nota_Entrada_DE_PARA_Produtos::noInfCte() const
{
    return DocXMLCTe ? IXMLNode(std::static_pointer_cast<CTe>(DocXMLCTe)->Get_CTe()->Get_infCte()) : IXMLNode();
}

// The automatic entry tax is off whatever the settings, and its button stays hidden even if base
// code calls this again.
void TF_Nota_Entrada_DE_PARA_Produtos::HabilitaDesabilitaImpostoEntradaAutomatico()
{
    vImpostoEntradaAutomatico = false;
    btnVisualizaRegrasImpostos->setVisible(false);
}

// Copies the header into the form's members, mostly as the text found in the XML. The flag has to
// match the species loaded by ExecutaWS, since each branch reads its own bound object and throws
// EIntfCastError when that one is missing.
void TF_Nota_Entrada_DE_PARA_Produtos::leCabecalho(bool nfe)
{
    if (nfe) {
        if (!DocXML)
            throw EIntfCastError();
        const IXMLNode inf = noInfNFe();
        const IXMLNode ide = Filho(inf, QStringLiteral("ide"));
        const IXMLNode tot = caminho(inf, {"total", "ICMSTot"});
        ChaveAcessoNFe = inf->GetAttribute(QStringLiteral("Id"));
        // The 2.00 layout gives the issue date as dEmi.
        DataEmissao = DataDoXml(texto(ide, "dEmi"));
        NumeroNota = texto(ide, "nNF");
        Serie = texto(ide, "serie");
        Especie = texto(ide, "mod");
        DespesasAcessorias = texto(tot, "vOutro");
        ValorTotal = texto(tot, "vNF");
        Descontos = texto(tot, "vDesc");
        TotalProdutos = texto(tot, "vProd");
        // The header's IPI is the document's; this form keeps no second copy of it.
        ValorIPI = ValorIPINota = texto(tot, "vIPI");
        ValorFrete = texto(tot, "vFrete");
        SubstituicaoICMS = texto(tot, "vST");
    } else {
        if (!DocXMLCTe)
            throw EIntfCastError();
        const IXMLNode inf = noInfCte();
        const IXMLNode ide = Filho(inf, QStringLiteral("ide"));
        const QString id = inf->GetAttribute(QStringLiteral("Id"));
        // An Id of 47 characters is the prefix "CTe" and the 44 digits of the key, so dropping
        // three leaves the key. Any other length is kept whole.
        ChaveAcessoNFe = id.size() == 47 ? id.mid(3) : id;
        DataEmissao = DataDoXml(texto(ide, "dhEmi"));
        NumeroNota = texto(ide, "nCT");
        Serie = texto(ide, "serie");
        // Fixed here, while the NF-e branch reads the model from the document's mod.
        Especie = QStringLiteral("57");
        ValorTotal = texto(Filho(inf, QStringLiteral("vPrest")), "vTPrest");
        // For a transport document the service is the whole value. The NF-e branch does not set
        // this member.
        valorServico = ValorTotal;
        // These totals are not read from a CT-e. Writing "0" keeps them numeric and leaves none
        // from a document read before.
        for (QString *zero : {&DespesasAcessorias, &Descontos, &TotalProdutos, &ValorIPI, &ValorIPINota, &ValorFrete, &SubstituicaoICMS})
            *zero = QStringLiteral("0");
    }
    // Cleared for both kinds, so no municipality from an earlier document remains.
    cMunicipioOrigem.clear();
    cMunicipioDestino.clear();
}

void TF_Nota_Entrada_DE_PARA_Produtos::carregaDocumentosReferenciados()
{
    // The notes under rem, else under infCTeNorm; the NF-e keys under rem only.
    const IXMLNode inf = noInfCte();
    const IXMLNode rem = Filho(inf, QStringLiteral("rem"));
    // One infNF under rem settles the choice: infCTeNorm is then not looked at, even if it lists
    // notes as well.
    const IXMLNode notas = Filho(rem, QStringLiteral("infNF")) ? rem : Filho(inf, QStringLiteral("infCTeNorm"));
    importacao_xml::CarregaDocumentosReferenciados(RxMemoryDocRelacionados, Q_BuscaNfe, notas, rem, CodigoEmpresa);
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormShow()
{
    // An NF-e gets the taller item area and the purchase tab; a CT-e gets 135 in height and the
    // invoice tab alone. The page control and the panel around it must share the height.
    const bool nfe = nEspecie == QLatin1String("NFE");
    const int altura = nfe ? 347 : 135;
    pgcItens->setFixedHeight(altura);
    Panel3->setFixedHeight(altura);
    pgcItens->SetActivePage(tabItensNota);
    tabItensCompra->SetTabVisible(nfe);
    // Called before the focus is set, so the focus chosen here is the one that lasts.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShow();
    // A disabled control cannot take the focus, so the cursor goes to the other date when the
    // issue date is locked.
    if (edt_DataEmi->isEnabled())
        edt_DataEmi->setFocus();
    else
        edt_Data->setFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick(QObject *)
{
    // Only the current row's material data is refreshed here; then the orders' items tab.
    if (!adicionaOrdemPesquisada())
        return;
    // An empty grid has no current row to refresh.
    if (!RxMemoryData->IsEmpty())
        rxmDataProdutoChange();
    atualizaItensOrdemCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick(QObject *sender)
{
    // The base click goes first, because the tab is rebuilt from the memo as that click leaves it.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick(sender);
    atualizaItensOrdemCompra();
}

// Fills the purchase tab by way of a helper table: the memo's orders are stored under one key and
// the query picks the orders listed under it. The same key must be used to clear, to insert and as
// the parameter.
void TF_Nota_Entrada_DE_PARA_Produtos::atualizaItensOrdemCompra()
{
    // Without this, orders since removed from the memo would still be listed under the key.
    LimpaClausulaIn(kChaveItensCompra);
    QVariantList ordens;
    // The query compares whole text, year/number without padding, so a line has to read like
    // 2013/45; 2013/045 would match nothing. Blank lines are skipped and outer spaces trimmed.
    for (const QString &linha : Memo_OrdemCompra->Lines())
        if (!linha.trimmed().isEmpty())
            ordens << linha.trimmed();
    // With no orders nothing is inserted, the subquery is empty and the query returns no rows. It
    // is still opened below, so the grid empties instead of keeping the former items.
    if (!ordens.isEmpty())
        InsereClausulaIn(kChaveItensCompra, ordens);
    qryItensCompra->Close();
    qryItensCompra->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveItensCompra);
    // Rows are sorted by the order's text, not by its number, so 2013/100 comes before 2013/45.
    qryItensCompra->Open();
}
