// The NF-e 3.10 / CT-e 2.00 import form's entry category and its DE-PARA lookup: the search, the
// confirmation, and the rows built from the bound document with the category's learned mappings
// or, in the automatic mode, the entry tax rules. The lookup's engine is the import forms' shared
// one; what differs here is which fields this form's grid fills.
#include "bindings/procCTe_v200.h"
#include "bindings/procNFe_v310.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

namespace {

using nota_entrada::campo;
using namespace importacao_xml;

using NFe = procNFe_v310::TXMLTNfeProc;
using CTe = procCTe_v200::TXMLCteProc;

QString texto(const IXMLNode &no, const char *nome) { return Texto(no, QString::fromLatin1(nome)); }

// A null parent gives a null child, so lookups can be chained through a group the document lacks
// without testing each level.
IXMLNode filho(const IXMLNode &no, const char *nome) { return no ? no->ChildNodes().FindNode(QString::fromLatin1(nome)) : nullptr; }

// A row no longer in edit or insert state is left alone, so this can close a row whatever the
// steps before it did.
void posta(TDataSet *d)
{
    if (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert)
        d->Post();
}

}  // namespace

// The material query is ordered because linhaNFe takes its first row: when a supplier's code is
// tied to materials 15 and 40, the invoice gets 15 each time.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::criaQueriesCategoria()
{
    // The supplier is the one the load found: two suppliers may share a CNPJ.
    Q_MaterialFornecedor = NovaQuery(this, QStringLiteral("Q_MaterialFornecedor"),
                                     QStringLiteral("SELECT MF.CODIGO_MATERIAL, M.DESCRICAO, M.ID_CLASSIFICACAO_FISCAL\n"
                                                    "  FROM NOVRA_MAT.MATERIAL_FORNECEDOR MF\n"
                                                    "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
                                                    " WHERE MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR\n"
                                                    "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                                    " ORDER BY MF.CODIGO_MATERIAL"));
    // The four mapping queries differ only in the table, the column of the document's code, the
    // column of the firm's code and the identifier, so one builder makes them all.
    Q_NatOperacao = NovaConsultaMapeamento(this, "Q_NatOperacao", "DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
                                           "CODIGO_NATUREZA_OPERACAO_PARA", "ID_DEPARA_NATUREZA_OPERACAO");
    Q_STIcmsPara = NovaConsultaMapeamento(this, "Q_STIcmsPara", "DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", "ID_DEPARA_ST");
    Q_IPIPara = NovaConsultaMapeamento(this, "Q_IPIPara", "DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA",
                                       "ID_DEPARA_ST_IPI");
    Q_PISCofinsPara = NovaConsultaMapeamento(this, "Q_PISCofinsPara", "DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA",
                                             "ID_DEPARA_ST_PIS_COFINS");
    // A parameter applies while its material exists.
    Q_BuscaParametroImport = NovaConsultaParametroCte(this, true);
}

// Besides the edits and buttons, this hooks a field of the row dataset, so RxMemoryData must
// already have its FatorConversao field when it runs.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ligaEventosCategoria()
{
    edt_CategoriaEntrada->OnChange = [this](QObject *s) { edt_CategoriaEntradaChange(s); };
    edt_CategoriaEntrada->OnExit = [this](QObject *s) { edt_CategoriaEntradaExit(s); };
    edt_CategoriaEntrada->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { edt_CategoriaEntradaKeyDown(s, key, shift); };
    b_Pesquisa->OnClick = [this](QObject *s) { b_PesquisaClick(s); };
    btnVisualizaRegrasImpostos->OnClick = [this](QObject *s) { btnVisualizaRegrasImpostosClick(s); };
    // A factor set, by the user or by code, gives the row's purchase and stock quantities.
    campo(RxMemoryData, "FatorConversao")->OnChange = [this](TField *) { RecalculaQuantidadesPeloFator(RxMemoryData); };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::atualizaDicaPreenchimento()
{
    // The hint shows while either of the two is missing: a date with category 0 still shows it,
    // and so does a category with a blank date.
    lbPreenchimento->setVisible(edt_Data->text().trimmed().isEmpty() || CategoriaDigitada(edt_CategoriaEntrada) == 0);
}

// Runs as the text changes, so it only refreshes the hint. The queries and the rows wait for the
// exit, or each digit of a longer code would load a category of its own.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaChange(QObject *) { atualizaDicaPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key != VK_F3)  // the form hands a control the virtual-key code
        return;
    // Zeroing the key marks it as used, so it is not handled again after the search.
    key = 0;
    b_Pesquisa->Click();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::b_PesquisaClick(QObject *sender)
{
    // The search opens only for its own button as sender; a call passing another object does
    // nothing.
    if (sender != b_Pesquisa)
        return;
    const QVariant v = PesquisaCategoriaEntrada(OnPesquisa);
    // A search that brings no value back leaves the typed category and its rows as they were.
    if (v.isNull() || !v.isValid() || v.toString().isEmpty())
        return;
    edt_CategoriaEntrada->SetText(v.toString());
    // The chosen code takes the same path as a typed one, since writing the text does not itself
    // run the exit.
    edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

// Typing 5 and leaving builds the rows for 5; leaving again keeps them, with the clerk's edits,
// and only runs the automatic titles step; changing to 7 builds them anew. A category of 0 touches
// neither rows nor titles but still refreshes the hint and the tax columns. The unattended import
// calls this directly after filling in the edit.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaExit(QObject *)
{
    const TAmpulheta ampulheta;
    const double categoria = CategoriaDigitada(edt_CategoriaEntrada);
    lblCategoria->SetCaption(DescricaoCategoriaEntrada(categoria));
    if (categoria > 0) {
        // The rows are those of the category the invoice is saved under: another category than
        // the one they were built for builds them again; the same one keeps them.
        if (categoria != old_Categoria) {
            q_CategoriaEntrada->Close();
            q_CategoriaEntrada->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
            q_CategoriaEntrada->Open();
            // An unknown category stops here, before old_Categoria is changed, so leaving the edit
            // again checks it again and the rows stay those of the earlier category.
            if (q_CategoriaEntrada->IsEmpty()) {
                MessageBox(comNota(QStringLiteral(" - Categoria de entrada não cadastrada")), QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
                // Focus is asked for only when the edit can take it, as the form may be running
                // without being shown.
                if (edt_CategoriaEntrada->isVisible() && edt_CategoriaEntrada->isEnabled())
                    edt_CategoriaEntrada->setFocus();
                Abort();
            }
            // The category must be stored, and its query open, before the rows are built:
            // aplicaRegras takes both from the form. The purchase orders come last because the
            // build fills the list of order numbers.
            SetSeqCategoriaEntrada(categoria);
            old_Categoria = categoria;
            buscaDeParaCategoria();
            if (OnCarregaOrdensCompraXML)
                OnCarregaOrdensCompraXML();
        }
        if (OnGeraTitulosAutomaticos)
            OnGeraTitulosAutomaticos();
    }
    atualizaDicaPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::buscaDeParaCategoria()
{
    const double categoria = CategoriaDigitada(edt_CategoriaEntrada);
    // Written as a negation so that a value that is not a number is turned away along with 0 and
    // negatives.
    if (!(categoria > 0))
        return;
    // Items and order numbers are reopened together, since building the items appends to both.
    Reabre(RxMemoryData);
    Reabre(RxMemoryOrdemCompra);
    const TLeiturasDaBusca leituras;
    for (TQuery *q : {Q_MaterialFornecedor, Q_NatOperacao, Q_STIcmsPara, Q_IPIPara, Q_PISCofinsPara})
        q->Close();
    const TSemControles controles(RxMemoryData);
    // Any type other than "NFe" is read as a CT-e.
    if (vTipoDocumento == QLatin1String("NFe"))
        buscaDeParaNFe(categoria);
    else
        buscaDeParaCTe(categoria);
}

// The three rules on the current row, in the order ICMS, IPI, PIS/COFINS; the reduction is an
// NF-e row's only.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::aplicaRegras(bool nfe)
{
    // The rules work on the current row of RxMemoryData and on form fields gathered here.
    // IdClassificacaoFiscal belongs to the row, so the row builders must set it before calling
    // this, or the rules would run with the class of the item before.
    ContextoRegras c;
    c.itens = RxMemoryData;
    c.categoria = q_CategoriaEntrada;
    c.seqCategoria = SeqCategoriaEntrada().toInt();
    c.uf = UF;
    c.ufEmpresa = UfEmpresa;
    c.natureza = NaturezaEstabelecimento;
    c.enquadramentoCliente = EnquadramentoCliente;
    c.enquadramentoFornecedor = EnquadramentoFornecedor;
    c.enquadramentoClienteDescricao = EnquadramentoClienteDescricao;
    c.enquadramentoFornecedorDescricao = EnquadramentoFornecedorDescricao;
    c.idEntidade = IdEntidade;
    c.idClassificacaoFiscal = IdClassificacaoFiscal;
    c.data = edt_Data->DateTime();
    c.dataTexto = edt_Data->text();
    c.remetente = L_Remetente->Caption();
    // The callback gets the values of the ICMS rule. A list with no element at index 11 gives an
    // empty value, not an error.
    AplicaRegraICMS(c, [this, nfe](const QVariantList &r) {
        if (nfe)
            PoeCampo(RxMemoryData, "ReducaoIcms", r.value(11));
    });
    AplicaRegraIPI(c);
    AplicaRegraPISCOFINS(c);
    // The button is shown where rules were applied; the branches that use learned mappings hide
    // it, having no rule to show.
    btnVisualizaRegrasImpostos->setVisible(true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::buscaDeParaNFe(double categoria)
{
    // Read once for the document, as it depends on the category and not on the item. A category
    // without a value gives 0.
    calcula_qtd = BuscaValor(QStringLiteral("NOVRA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"),
                             QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(), categoria)
                      .toDouble();
    // A missing document raises before any row is appended.
    if (!DocXML)
        throw EIntfCastError();
    const IXMLNode inf = noInfNFe();
    for (const IXMLNode &det : Elementos(inf, QStringLiteral("det")))
        LinhaDoItem(RxMemoryData, [&] { linhaNFe(det, categoria); });
}

// Builds one row in a fixed order: product, order number, material, the document's taxes, then the
// firm's codes. The last step needs all the others, since the rules read the material's fiscal
// class and the mappings are keyed by the situations just read.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::linhaNFe(const IXMLNode &det, double categoria)
{
    TDataSet *d = RxMemoryData;
    const IXMLNode prod = filho(det, "prod");
    const IXMLNode imposto = filho(det, "imposto");
    const QString cProd = TextoAnsiUtf8(texto(prod, "cProd"));
    const QString cfop = TextoAnsiUtf8(texto(prod, "CFOP"));
    d->Append();
    PoeProdutoNFe(d, det);
    // An item with an order number adds a line to the order list, so an order named by three items
    // is listed three times.
    if (const QString xPed = texto(prod, "xPed"); !xPed.isEmpty()) {
        RxMemoryOrdemCompra->Append();
        campo(RxMemoryOrdemCompra, "NUMERO_ORDEM_COMPRA")->SetAsString(xPed);
        RxMemoryOrdemCompra->Post();
    }

    // The firm's material for the supplier's code.
    Q_MaterialFornecedor->Close();
    // The supplier's code means something only together with the supplier, as two suppliers can
    // use the same code for different goods.
    Q_MaterialFornecedor->ParamByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->SetAsString(cProd);
    Q_MaterialFornecedor->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codFornec);
    Q_MaterialFornecedor->Open();
    if (!Q_MaterialFornecedor->IsEmpty()) {
        IdClassificacaoFiscal = campo(Q_MaterialFornecedor, "ID_CLASSIFICACAO_FISCAL")->AsInteger();
        PoeCampo(d, "ProdutoPara", campo(Q_MaterialFornecedor, "CODIGO_MATERIAL")->AsString());
    } else {
        // The fiscal class and the material columns are emptied so that an item without a known
        // material takes nothing from the one before.
        IdClassificacaoFiscal = 0;
        for (const char *c : {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"})
            PoeCampo(d, c, QVariant());
    }

    // The values go into form fields shared by all items, so they are good only until the next
    // item is read. An item without the group passes a null node.
    LeImpostoICMSNFe(filho(imposto, "ICMS"), AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, ReducaoICMS, ReducaoICMSST,
                     CstICMS);
    PoeCampo(d, "IcmsDe", CstICMS);
    LeImpostoIPI(filho(imposto, "IPI"), AliquotaIPI, BaseIPI, ValorIPIItem, CstIPI);
    PoeCampo(d, "IpiDe", CstIPI);
    // One PIS/COFINS pair of columns: it shows the PIS situation, the mapping's key.
    LeImpostoCOFINS(filho(imposto, "COFINS"), AliquotaCOFINS, BaseCOFINS, ValorCOFINS, CstCOFINS);
    LeImpostoPIS(filho(imposto, "PIS"), AliquotaPIS, BasePIS, ValorPIS, CstPIS);
    PoeCampo(d, "CofinsDe", CstPIS);

    if (vImpostoEntradaAutomatico) {
        aplicaRegras(true);
    } else {
        // Each lookup turns the document's code into its key and takes the first mapping of this
        // category. A code the category has not learned leaves the column null for the clerk to
        // fill.
        AbreMapeamento(Q_NatOperacao, ChaveDeParaCfop(cfop), categoria);
        PoeCampo(d, "CfopPara", PrimeiroValor(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
        AbreMapeamento(Q_STIcmsPara, ChaveDeParaIcms(CstICMS), categoria);
        PoeCampo(d, "IcmsPara", PrimeiroValor(Q_STIcmsPara, "CODIGO_ST_PARA"));
        AbreMapeamento(Q_IPIPara, ChaveDeParaIpi(CstIPI), categoria);
        PoeCampo(d, "IpiPara", PrimeiroValor(Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"));
        // With learned mappings, rates, bases and values are taken from the document as they
        // stand; only the codes are translated.
        PoeNumeroXml(d, "AliquotaCofins", AliquotaCOFINS);
        PoeNumeroXml(d, "BaseCalculoCofins", BaseCOFINS);
        PoeNumeroXml(d, "ValorCofins", ValorCOFINS);
        PoeNumeroXml(d, "AliquotaPis", AliquotaPIS);
        PoeNumeroXml(d, "BaseCalculoPIS", BasePIS);
        PoeNumeroXml(d, "ValorPIS", ValorPIS);
        // The key is read back from the row, where CofinsDe holds the PIS situation, so CstCOFINS
        // takes no part in the mapping.
        AbreMapeamento(Q_PISCofinsPara, ChaveDeParaPisCofins(campo(d, "CofinsDe")->AsString()), categoria);
        PoeCampo(d, "CofinsPara", PrimeiroValor(Q_PISCofinsPara, "CODIGO_ST_PIS_COFINS_PARA"));
        PoeNumeroXml(d, "AliquotaIcms", AliquotaICMS);
        PoeNumeroXml(d, "AliquotaIcmsST", AliquotaICMSST);
        PoeNumeroXml(d, "AliquotaIPI", AliquotaIPI);
        PoeNumeroXml(d, "BaseCalculoIcms", BaseICMS);
        PoeNumeroXml(d, "BaseCalculoIcmsST", BaseICMSST);
        PoeNumeroXml(d, "BaseCalculoIPI", BaseIPI);
        PoeNumeroXml(d, "ValorIcms", ValorICMS);
        PoeNumeroXml(d, "ValorIcmsST", ValorICMSST);
        PoeNumeroXml(d, "ValorIPI", ValorIPIItem);
        btnVisualizaRegrasImpostos->setVisible(false);
    }
    posta(d);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::buscaDeParaCTe(double categoria)
{
    if (!DocXMLCTe)
        throw EIntfCastError();
    const IXMLNode inf = noInfCte();
    const IXMLNode vPrest = filho(inf, "vPrest");
    const IXMLNode imp = filho(inf, "imp");
    // The CFOP is the document's, not a component's, so all the rows carry the same one.
    const QString cfop = TextoAnsiUtf8(texto(filho(inf, "ide"), "CFOP"));
    const std::vector<IXMLNode> componentes = Elementos(vPrest, QStringLiteral("Comp"));
    // A CT-e without components still needs a row: with a total of 500 it becomes a single "FRETE"
    // row of 500. When there are components, the total is not read and the rows take the
    // components' own values.
    const bool frete = componentes.empty();
    std::vector<double> valores;
    if (frete)
        valores.push_back(ValorDoXml(texto(vPrest, "vTPrest")));
    for (const IXMLNode &c : componentes)
        valores.push_back(ValorDoXml(texto(c, "vComp")));
    // Without parameters in the manual mode the document's ICMS is shared over the rows by their
    // values, so the rows sum to the document's and two components do not double it.
    LeImpostoICMSCTe(imp, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, CstICMS);
    // With components of 300 and 100, a base of 1000 is shared as 750 and 250, and an ICMS of 48
    // as 36 and 12. An absent base or value is shared as 0, and the row code below then leaves its
    // column unwritten.
    const std::vector<double> bases = RepartePorPeso(BaseICMS.isEmpty() ? 0 : ValorDoXml(BaseICMS), valores);
    const std::vector<double> icms = RepartePorPeso(ValorICMS.isEmpty() ? 0 : ValorDoXml(ValorICMS), valores);
    TDataSet *d = RxMemoryData;
    // The manual mode's CFOP and ICMS mappings of the document; a parameter's ICMS stays when
    // the category learned none.
    const auto mapeiaCfopIcms = [&](bool mantemIcms) {
        AbreMapeamento(Q_NatOperacao, ChaveDeParaCfop(cfop), categoria);
        PoeCampo(d, "CfopPara", PrimeiroValor(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
        AbreMapeamento(Q_STIcmsPara, ChaveDeParaIcms(CstICMS), categoria);
        const QVariant icms = PrimeiroValor(Q_STIcmsPara, "CODIGO_ST_PARA");
        // With a parameter's ICMS on the row, a null mapping is skipped, since writing it would
        // erase that code. Without one, the null is written. The icms here is the mapped code and
        // hides the list of shares of the same name.
        if (!mantemIcms || !icms.isNull())
            PoeCampo(d, "IcmsPara", icms);
    };
    // The index is common to valores, bases, icms and componentes, which share one order. In the
    // freight case componentes is empty, so the frete test must come before it is indexed.
    for (size_t i = 0; i < valores.size(); ++i) LinhaDoItem(d, [&] {
        const QString descricao = frete ? QStringLiteral("FRETE") : TextoAnsiUtf8(texto(componentes[i], "xNome"));
        d->Append();
        PoeCampo(d, "ProdutoDe", QVariant());
        PoeCampo(d, "id_item", int(i));
        PoeCampo(d, "ProdutoDescricao", descricao);
        // The quantity is 1 on these rows, so unit price, total and net value are the same number.
        PoeCampo(d, "ProdutoUnitario", valores[i]);
        PoeCampo(d, "ProdutoValor", valores[i]);
        PoeCampo(d, "ProdutoValorLiquido", valores[i]);
        Q_BuscaParametroImport->Close();
        Q_BuscaParametroImport->ParamByName(QStringLiteral("P_SEQUENCIAL_CATEGORIA"))->SetAsFloat(categoria);
        // The component's name is the search key, in capitals: "Frete Peso" is looked up as "FRETE
        // PESO", and a document without components as "FRETE".
        Q_BuscaParametroImport->ParamByName(QStringLiteral("P_MATERIAL"))->SetAsString(descricao.toUpper());
        Q_BuscaParametroImport->Open();
        TDataSet *p = Q_BuscaParametroImport;
        PoeCampo(d, "ProdutoQtde", 1.0);
        if (!p->IsEmpty()) {
            // Where several parameters match, the first one is used.
            p->First();
            IdClassificacaoFiscal = campo(p, "ID_CLASSIFICACAO_FISCAL")->AsInteger();
            PoeCampo(d, "UnidadeMedida", campo(p, "UNIDADE_MEDIDA")->Value());
            PoeCampo(d, "ProdutoPara", campo(p, "CODIGO_MATERIAL")->AsString());
            PoeCampo(d, "DescricaoProdutoPara", campo(p, "MATERIAL_DESCRICAO_DE")->Value());
            PoeCampo(d, "CfopDe", cfop);
            // Read again for each row, so that it starts from the document's ICMS whatever the row
            // before left in these shared fields.
            LeImpostoICMSCTe(imp, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, CstICMS);
            PoeCampo(d, "IcmsDe", CstICMS);
            // The parameter supplies the tax codes and rates; the automatic rules or the learned
            // mappings come after it and may replace some of them.
            PoeCampo(d, "IcmsPara", campo(p, "CST_ICMS")->Value());
            PoeCampo(d, "IpiPara", campo(p, "CST_IPI")->Value());
            PoeCampo(d, "CofinsPara", campo(p, "CST_PIS_COFINS")->Value());
            PoeCampo(d, "AliquotaIPI", campo(p, "ALIQUOTA_IPI")->Value());
            PoeCampo(d, "AliquotaPis", campo(p, "ALIQUOTA_PIS")->Value());
            PoeCampo(d, "AliquotaCofins", campo(p, "ALIQUOTA_COFINS")->Value());
            PoeCampo(d, "AliquotaIcms", campo(p, "ALIQUOTA_ICMS")->Value());
            if (vImpostoEntradaAutomatico) {
                aplicaRegras(false);
            } else {
                mapeiaCfopIcms(true);
                btnVisualizaRegrasImpostos->setVisible(false);
            }
        } else {
            // No parameter means no material, hence no fiscal class; a class left from the row
            // before would steer the tax rules.
            IdClassificacaoFiscal = 0;
            for (const char *c : {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"})
                PoeCampo(d, c, QVariant());
            PoeCampo(d, "CfopDe", cfop);
            LeImpostoICMSCTe(imp, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, CstICMS);
            PoeCampo(d, "IcmsDe", CstICMS);
            if (vImpostoEntradaAutomatico) {
                aplicaRegras(false);
                // Done after the rules so that the PIS and COFINS bases and values end at zero
                // whatever the rules wrote there.
                for (const char *c : {"BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS"})
                    PoeCampo(d, c, 0.0);
                CstPIS.clear();
            } else {
                mapeiaCfopIcms(false);
                // A CT-e carries no IPI: its rows are keyed as not taxed, "053".
                CstIPI = QStringLiteral("053");
                PoeCampo(d, "IpiDe", CstIPI);
                AbreMapeamento(Q_IPIPara, ChaveDeParaIpi(CstIPI), categoria);
                PoeCampo(d, "IpiPara", PrimeiroValor(Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"));
                // The shared fields are cleared along with the row's columns, so nothing read for
                // an earlier row or document stays in them.
                AliquotaIPI = BaseIPI = ValorIPIItem = QStringLiteral("0");
                CstCOFINS.clear();
                CstPIS.clear();
                PoeCampo(d, "CofinsDe", QVariant());
                PoeCampo(d, "CofinsPara", QVariant());
                for (const char *c : {"AliquotaIPI", "BaseCalculoIPI", "ValorIPI", "AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis",
                                      "BaseCalculoPIS", "ValorPIS"})
                    PoeCampo(d, c, 0.0);
                PoeNumeroXml(d, "AliquotaIcms", AliquotaICMS);
                PoeNumeroXml(d, "AliquotaIcmsST", AliquotaICMSST);
                PoeNumeroXml(d, "BaseCalculoIcmsST", BaseICMSST);
                PoeNumeroXml(d, "ValorIcmsST", ValorICMSST);
                // The text is tested, not the share: a document that states no base leaves the
                // column untouched, while one that states 0 writes 0.
                if (!BaseICMS.isEmpty())
                    PoeCampo(d, "BaseCalculoIcms", bases[i]);
                if (!ValorICMS.isEmpty())
                    PoeCampo(d, "ValorIcms", icms[i]);
                btnVisualizaRegrasImpostos->setVisible(false);
            }
            for (const char *c : {"ValorFrete", "DescontoItem", "DespesasAcessorias"})
                PoeCampo(d, c, 0.0);
            PoeCampo(d, "UnidadeMedida", QVariant());
        }
        // The row is closed on all paths, with a parameter or without, before the next one is
        // appended.
        posta(d);
    });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::btnVisualizaRegrasImpostosClick(QObject *)
{
    // Works on the row under the cursor, so the rules shown are those of the item selected in the
    // grid.
    MostraRegrasDaLinha(RxMemoryData);
}
