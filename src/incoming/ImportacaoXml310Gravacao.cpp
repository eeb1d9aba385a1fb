// The NF-e 3.10 / CT-e 2.00 import form's save ("&Importar"): the checks of the form, then in one
// unit of work the incoming invoice's header, the supplier's codes, the items, what the rows
// teach, the cost rows, the delivered orders, the payables, the referenced documents and the
// received XML, committed once; after the commit the CT-e file is moved and the new invoice is
// shown in the workspace and opened in the detail screen.
#include "incoming/ImportacaoXmlGravacao.h"

#include "bindings/procNFe_v310.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QDate>

#include <algorithm>
#include <vector>

using nota_entrada::campo;
using namespace importacao_xml_grava;

namespace {

const char *const kUnidade = "importacao_xml_310";

// Only the exact text "S" counts as ticked; any other content, including a blank, leaves the row
// under the checks and the learning that skip ticked rows.
bool marcada(TDataSet *d) { return texto(d, "AgruparMaterial") == QLatin1String("S"); }
// To whole units, ties to even (the totals checks).
double unidades(double v) { return ArredondaCasas(v, 0); }

// An Exception gives its own Message(); any other standard exception gives what(), read as UTF-8.
// The pointer form of dynamic_cast yields null on a mismatch, so the second path is reached
// without a throw.
QString mensagemDe(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return QString::fromStdString(e.what());
}

// A stop inside the unit of work: its box, then its text as the failure the save reports (an
// unattended scope turns the box itself into that failure).
class EParadaMostrada : public Exception {
public:
    using Exception::Exception;
};

// Does not return, and callers rely on that: verificaEntidade converts the supplier right after
// its null test with no else. The throw also leaves whatever grid loop the caller is in and skips
// the confirma at the end of the save.
[[noreturn]] void para(const QString &mensagem, const QString &titulo, int icone)
{
    MessageBox(mensagem, titulo, MB_OK | icone);
    throw EParadaMostrada(mensagem);
}

// Writes a row still being edited into its dataset, so the sums and checks that follow see what
// was typed last. A closed dataset, or one not in edit, is left as it is.
void posta(TDataSet *d)
{
    if (d->Active() && nota_entrada::editando(d))
        d->Post();
}

// The panel "Aguarde, criando nota!" and the wait cursor while the save works, interactive only;
// both gone on every way out.
class Progresso {
public:
    // A null panel, from an unattended run or from a caller that passes nullptr, turns the whole
    // object into a no-op: neither panel nor wait cursor appears.
    explicit Progresso(QWidget *painel) : m_painel(ImportacaoAutomatica ? nullptr : painel)
    {
        if (!m_painel)
            return;
        m_espera = std::make_unique<TWaitCursor>();
        m_painel->move(400, 264);
        m_painel->raise();
        m_painel->show();
        // Paints at once. The save then holds the main thread, so a paint merely queued by show()
        // could wait until the work is over.
        m_painel->repaint();
    }
    ~Progresso() { termina(); }
    // May run twice: the panel pointer is cleared after hiding, so the destructor finds nothing
    // left to do when the save has already called this ahead of its final message.
    void termina()
    {
        if (m_painel)
            m_painel->hide();
        m_painel = nullptr;
        m_espera.reset();
    }
    Progresso(const Progresso &) = delete;
    Progresso &operator=(const Progresso &) = delete;

private:
    // Not owned; the form keeps the panel. Null means there is nothing to hide.
    QWidget *m_painel;
    std::unique_ptr<TWaitCursor> m_espera;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Before the unit of work: the dates and the category, each a box with the focus on its edit and
// a silent stop.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::verificaCabecalho(double categoria)
{
    // Abort() raises the silent exception, so the tests after a stop are not reached. The edit may
    // be null when no single field is to blame, and focus is set only on a visible form.
    const auto stop = [this](QWidget *edit, const QString &mensagem) {
        MessageBox(comNota(mensagem), QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
        if (edit && isVisible())
            edit->setFocus();
        Abort();
    };
    // The computer's date, as the clerk sees it.
    const QDate hoje = QDate::currentDate();
    const QDateTime entrada = edt_Data->DateTime();
    // The empty date needs its own test: a null QDate sorts before every valid one, so it would
    // pass the "later than today" comparison below.
    if (entrada.isNull())
        stop(edt_Data, QStringLiteral(" - Operação não realizada! Data Entrada deve ser informada"));
    // Only the day is compared, so an entry stamped later today still passes; tomorrow's date
    // stops.
    if (entrada.date() > hoje)
        stop(edt_Data, QStringLiteral(" - Operação não realizada! Data Entrada não pode ser superior a data atual."));
    const QDateTime emissao = edt_DataEmi->DateTime();
    if (emissao.isNull() || emissao.date() > hoje)
        stop(edt_DataEmi, QStringLiteral(" - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."));
    if (categoria == 0)
        stop(edt_CategoriaEntrada, QStringLiteral(" - Operação não realizada! Categoria de Entrada deve ser informada."));
    // An empty text means the grid passed; otherwise the text is the message itself, and no edit
    // gets the focus.
    if (const QString semItens = TextoGradeSemItens(RxMemoryData); !semItens.isEmpty())
        stop(nullptr, semItens);
    // One document entered twice would make two invoices and two sets of payables.
    const QString repetida = TextoChaveRepetida(CodigoEmpresa, ChaveAcessoNFe);
    if (!repetida.isEmpty()) {
        MessageBox(repetida, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
}

// ---------------------------------------------------------------------------------------------
// Inside the unit of work, before any write.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::verificaLinhas()
{
    TRxMemoryData *g = RxMemoryData;
    // Fixes the order in which the rows are checked, and so which row's message comes up first.
    g->SortOnFields(QStringLiteral("ProdutoPara;AgruparMaterial"));
    importacao_xml::TSemControles semControles(g);
    // The order of this table decides which missing field is reported first when a row lacks
    // several.
    const struct {
        const char *campo, *mensagem, *titulo;
    } paras[] = {
        {"ProdutoPara", " - Existe campo Para do produto que deve ser informado.", "informação"},
        {"CfopPara", " - Existe campo Para do CFOP que deve ser informado.", "Informação"},
        {"IcmsPara", " - Existe campo Para do ICMS que deve ser informado.", "Informação"},
        {"IpiPara", " - Existe campo Para do IPI que deve ser informado.", "Informação"},
        {"CofinsPara", " - Existe campo Para do Pis/Cofins que deve ser informado.", "Informação"},
    };
    // Here the field is the outer loop and the row the inner one, with ticked rows included. If
    // row 1 lacks CfopPara and row 5 lacks ProdutoPara, this branch reports row 5 first, while the
    // row-by-row loop below reports row 1.
    if (FormaAnterior) {
        // The earlier form: each field over the whole grid in turn, no CFOP rule.
        for (const auto &p : paras)
            for (g->First(); !g->Eof(); g->Next())
                if (texto(g, p.campo).isEmpty())
                    para(comNota(QString::fromUtf8(p.mensagem)), QString::fromUtf8(p.titulo), MB_ICONINFORMATION);
        return;
    }
    for (g->First(); !g->Eof(); g->Next()) {
        // A ticked row is exempt from everything in this loop: the required fields as well as both
        // CFOP rules.
        if (marcada(g))
            continue;
        for (const auto &p : paras)
            if (texto(g, p.campo).isEmpty())
                para(comNota(QString::fromUtf8(p.mensagem)), QString::fromUtf8(p.titulo), MB_ICONINFORMATION);
        // An empty text means no objection; any other text is shown as it comes, without comNota
        // around it.
        const QString cfop = textoCfopOperacao();
        if (!cfop.isEmpty())
            para(cfop, QStringLiteral("Atenção"), MB_ICONWARNING);
        // Counts characters: "102" stops and "1102" passes. An empty value was already stopped by
        // the required-field loop above.
        if (texto(g, "CfopPara").size() < 4)
            para(comNota(QStringLiteral(" - O Campo CFOP Para ") + texto(g, "CfopPara") + QStringLiteral(" não pode ser menor que 4 dígitos.")), QStringLiteral("Atenção"),
                 MB_ICONWARNING);
    }
}

// The direct-application materials' values against their distribution, each rounded to units.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::verificaDistribuicao()
{
    // Comes before the copy below, so that whatever it puts in RxMDistribuicaoCusto is part of
    // what gets compared.
    geraDistribuicaoCustoOrdemCompra();
    TRxMemoryData *aux = RxMDistribuicaoCustoAux;
    if (!aux->Active())
        aux->Open();
    // Rows left from an earlier attempt have to go; otherwise a distribution of 100 would be added
    // up as 200 on the second try.
    aux->EmptyTable();
    TDataSet *d = RxMDistribuicaoCusto;
    // With a filter on, the copy would hold only the visible rows and the sums would fall short.
    // The filter is not turned back on here, so the dataset is still unfiltered when this method
    // ends.
    d->SetFiltered(false);
    for (d->First(); !d->Eof(); d->Next()) {
        aux->Append();
        for (const char *c : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil", "Valor"})
            campo(aux, c)->SetValue(campo(d, c)->Value());
        // Copied only when it has text; otherwise the field stays unset in the new row.
        if (!texto(d, "CodigoObjetoCusto").isEmpty())
            campo(aux, "CodigoObjetoCusto")->SetValue(campo(d, "CodigoObjetoCusto")->Value());
        aux->Post();
    }
    TRxMemoryData *g = RxMemoryData;
    // The grouping below needs rows of one material next to each other; without this sort a
    // material could be split into several groups, each compared with the full distribution.
    g->SortOnFields(QStringLiteral("ProdutoPara;AgruparMaterial"));
    importacao_xml::TSemControles semControles(g);
    g->First();
    // One turn per material. The inner loop does the advancing and always consumes at least the
    // row it starts on, so the "continue" for a material that is not direct cannot repeat the same
    // group.
    while (!g->Eof()) {
        const QString material = texto(g, "ProdutoPara");
        CodigoProdutoAux = importacao_xml::MaterialInteiro(material);
        // Read before the inner loop moves the cursor: the first row of the group answers for the
        // whole material.
        const bool direta = campo(g, "AplicacaoDireta")->AsInteger() == 1;
        double itens = 0;
        for (; !g->Eof() && texto(g, "ProdutoPara") == material; g->Next())
            itens += numero(g, "ProdutoValorLiquido");
        if (!direta)
            continue;
        // The whole copy is scanned again for each direct material, so its order does not matter.
        // A material with no distribution gives 0 and stops unless its items also round to 0.
        double distribuido = 0;
        for (aux->First(); !aux->Eof(); aux->Next())
            if (texto(aux, "ProdutoPara") == material)
                distribuido += numero(aux, "Valor");
        // Each sum is rounded before the comparison, so this is not a tolerance of one unit:
        // 100.60 and 101.40 both give 101 and pass, while 100.40 and 100.60 give 100 and 101 and
        // stop.
        if (unidades(itens) != unidades(distribuido))
            para(QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. Item:") + material, QStringLiteral("Atenção"), MB_ICONWARNING);
    }
}

// With no titles nothing is checked, and the invoice is saved without payables: gravaTitulos
// returns on the same condition.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::verificaTitulos()
{
    TDataSet *t = RxMTitulos;
    if (!t->Active() || t->IsEmpty())
        return;
    // Tested ahead of the total because the sum cannot reveal it: a title of 0 beside one of 100
    // still matches a document of 100.
    if (importacao_xml::TemTituloSemValor(t))
        para(comNota(QStringLiteral(" - ") + importacao_xml::TituloSemValorTexto), QStringLiteral("Informação"), MB_ICONINFORMATION);
    double soma = 0;
    for (t->First(); !t->Eof(); t->Next())
        soma += numero(t, "Valor");
    // The earlier form compares to the cent: its titles carry the document's cents.
    const double documento = importacao_xml::ValorDoXml(ValorTotal);
    // With a document of 1000.40 and titles adding up to 1000.00, the newer form passes (1000 on
    // both sides) and the earlier form stops.
    if (FormaAnterior ? Centavos(documento) != Centavos(soma) : unidades(documento) != unidades(soma))
        para(comNota(QStringLiteral(" - Valor dos Títulos não confere com os itens da nota.")), QStringLiteral("Informação"), MB_ICONINFORMATION);
}

// Decides who the invoice belongs to and leaves the code in codFornec or codigoClienteDevolucao.
// insereNotaEntrada writes those members, so this has to run before it.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::verificaEntidade()
{
    // Cleared first, so a client found by an earlier attempt on the same form does not linger.
    codigoClienteDevolucao = 0;
    // The chosen category decides the side: DEVOLUCAO equal to 1 looks for a client, any other
    // value for a supplier.
    if (campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() != 1) {
        const QVariant fornecedor = FornecedorDaEntidade(IdEntidade);
        if (fornecedor.isNull()) {
            codFornec = 0;
            para(comNota(QStringLiteral(" - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.")), QStringLiteral("Informação"),
                 MB_ICONINFORMATION);
        }
        codFornec = fornecedor.toDouble();
        codigo_fornecedor = codFornec;
    } else {
        const QVariant cliente = ClienteDaEntidade(IdEntidade);
        if (cliente.isNull())
            para(comNota(QStringLiteral(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.")), QStringLiteral("Informação"),
                 MB_ICONINFORMATION);
        codigoClienteDevolucao = cliente.toDouble();
    }
    // Reached from both branches, so a return's client must be active too. Only an answer of
    // exactly 0 stops.
    if (EntidadeAtiva(IdEntidade) == 0)
        para(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), QStringLiteral("Erro"), MB_ICONERROR);
}

// ---------------------------------------------------------------------------------------------
// The header.

double TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::insereNotaEntrada()
{
    RxMemoryData->SortOnFields(QStringLiteral("ProdutoPara"));
    // This number ties the items, payables, referenced documents and XML to the header. An Oracle
    // sequence is not wound back by a rollback, so a failed save leaves a gap in the numbering.
    const double sequencial = ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA"));
    const bool nfe = vTipoDocumento == QLatin1String("NFe");
    const bool devolucao = campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() == 1;
    const ModeloDocumento modelo = ModeloDoDocumento(Especie, CodigoEmpresa);
    // Stays "C" for a document that is not an NF-e and for an NF-e whose modFrete is "0"; an NF-e
    // with modFrete "1" or "9", for example, gets "F".
    QString tipoFrete = QStringLiteral("C");
    if (nfe && DocXML && importacao_xml::Texto(importacao_xml::Filho(noInfNFe(), QStringLiteral("transp")), QStringLiteral("modFrete")) != QLatin1String("0"))
        tipoFrete = QStringLiteral("F");
    const QDateTime entrada = dia(edt_Data->DateTime());
    QVariantMap c;
    c.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial);
    // One of the two codes is always null: a return carries the client, any other entry the
    // supplier. An empty QVariant stands for the null.
    c.insert(QStringLiteral("CODIGO_FORNECEDOR"), devolucao ? QVariant() : QVariant(codFornec));
    c.insert(QStringLiteral("CODIGO_CLIENTE"), devolucao ? QVariant(codigoClienteDevolucao) : QVariant());
    c.insert(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    c.insert(QStringLiteral("NOTA_ENTRADA"), NumeroNota);
    c.insert(QStringLiteral("SERIE"), Serie);
    c.insert(QStringLiteral("ESPECIE"), EspecieDaNota(Especie));
    c.insert(QStringLiteral("DATA_EMISSAO"), dia(edt_DataEmi->DateTime()));
    c.insert(QStringLiteral("DATA_ENTRADA"), edt_Data->DateTime());
    c.insert(QStringLiteral("DESPESAS_ACESSORIAS"), NumeroDocumento(DespesasAcessorias));
    c.insert(QStringLiteral("VALOR_TOTAL"), NumeroDocumento(ValorTotal));
    c.insert(QStringLiteral("DESCONTOS"), NumeroDocumento(Descontos));
    // The product total and the service value exclude each other: an NF-e fills the first and
    // leaves the second at 0, any other document does the reverse.
    c.insert(QStringLiteral("TOTAL_PRODUTOS"), nfe ? NumeroDocumento(TotalProdutos) : 0.0);
    c.insert(QStringLiteral("VALOR_SERVICO"), nfe ? 0.0 : importacao_xml::ValorDoXml(valorServico));
    c.insert(QStringLiteral("VALOR_IPI"), NumeroDocumento(ValorIPINota));
    c.insert(QStringLiteral("FRETE"), NumeroDocumento(ValorFrete));
    c.insert(QStringLiteral("PESO_BRUTO"), NumeroDocumento(PesoBruto));
    c.insert(QStringLiteral("PESO_LIQUIDO"), NumeroDocumento(PesoLiquido));
    c.insert(QStringLiteral("SUBSTITUICAO_ICMS"), NumeroDocumento(SubstituicaoICMS));
    c.insert(QStringLiteral("SENHA"), ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_SENHA_NOTA")));
    c.insert(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), SeqCategoriaEntrada());
    c.insert(QStringLiteral("USUARIO"), UsuarioBanco());
    c.insert(QStringLiteral("TIPO_FRETE"), tipoFrete);
    c.insert(QStringLiteral("DATA_LIVRO"), entrada);
    c.insert(QStringLiteral("UF"), UF);
    c.insert(QStringLiteral("ESPECIE_VOLUMES"), EspVol);
    c.insert(QStringLiteral("PLACA_VEICULO"), PlacaTransporte);
    c.insert(QStringLiteral("UF_PLACA"), UFTransportadora);
    // Works on a copy because remove() changes the string in place, and the member must keep its
    // prefix. "NFe" followed by the digits is stored as the digits alone.
    c.insert(QStringLiteral("CHAVE_ACESSO_NFE"), QString(ChaveAcessoNFe).remove(QStringLiteral("NFe")));
    c.insert(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), modelo.id);
    c.insert(QStringLiteral("CODIGO_TIPO_LIGACAO"), modelo.ligacao);
    c.insert(QStringLiteral("CODIGO_GRUPO_TENSAO"), modelo.tensao);
    c.insert(QStringLiteral("ORIGEM_FRETE"), CidadeIbge(cMunicipioOrigem));
    c.insert(QStringLiteral("DESTINO_FRETE"), CidadeIbge(cMunicipioDestino));
    c.insert(QStringLiteral("CONFERIDA"), QStringLiteral("N"));
    c.insert(QStringLiteral("SITUACAO"), QStringLiteral("A"));
    c.insert(QStringLiteral("ORIGEM"), QStringLiteral("M"));
    c.insert(QStringLiteral("CODIGO_INDICE"), 1);
    c.insert(QStringLiteral("IMPORTADA"), 1);
    c.insert(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QVariant());
    // Works on the map, so it has to come before the insert below.
    ZerosCabecalho(c);
    InsereLinha(QStringLiteral("NOVRA_MAT.NOTA_ENTRADA"), c);
    return sequencial;
}

// ---------------------------------------------------------------------------------------------
// What the rows teach.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaMateriaisFornecedor()
{
    // The grid is read once, and the same copy serves both the lookup of the registered materials
    // and the learning, so the two cannot see different rows.
    const GradeDaNota grade = LeGrade(RxMemoryData);
    AprendeCodigosFornecedor(codFornec, grade, CadastroDosMateriais(codFornec, grade));
}

// Every row's factor for its unit (a unit not yet converted gets its row), then, for the rows not
// ticked, the category's mappings.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaConversoesEDePara()
{
    TDataSet *g = RxMemoryData;
    // One object for the whole grid, tied to the category typed on the form; each unticked row
    // adds its four from/to pairs.
    AprendizadoDePara depara(importacao_xml::CategoriaDigitada(edt_CategoriaEntrada));
    for (g->First(); !g->Eof(); g->Next()) {
        const QString unidade = texto(g, "UnidadeMedida");
        // Placed before the ticked-row test on purpose of scope: a ticked row still teaches its
        // conversion factor, though not its tax mappings. A row without a unit teaches no factor.
        if (!unidade.isEmpty())
            AprendeConversao(importacao_xml::ValorDoXml(texto(g, "ProdutoPara")), unidade, campo(g, "FatorConversao")->Value(), true);
        if (marcada(g))
            continue;
        depara.aprende(texto(g, "CfopDe"), texto(g, "CfopPara"), texto(g, "IcmsDe"), texto(g, "IcmsPara"), texto(g, "IpiDe"), texto(g, "IpiPara"),
                       texto(g, "CofinsDe"), texto(g, "CofinsPara"));
    }
}

// ---------------------------------------------------------------------------------------------
// The payables, in due-date order, numbered from 1.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaTitulos(double sequencial)
{
    TDataSet *t = RxMTitulos;
    if (!t->Active() || t->IsEmpty())
        return;
    // The payables' location is looked up in three steps: this user's setting for the company,
    // then the company's default for payables, then the company's own code. Each step runs only if
    // the one before gave null.
    QVariant local = Valor(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL FROM NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA WHERE CODIGO_EMPRESA = :E AND USUARIO = :U"),
                           {{QStringLiteral("E"), CodigoEmpresa}, {QStringLiteral("U"), UsuarioBanco().trimmed()}});
    if (local.isNull())
        local = Valor(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"), {{QStringLiteral("E"), CodigoEmpresa}});
    if (local.isNull())
        local = CodigoEmpresa;
    const QVariant especie = Valor(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM NOVRA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :E"),
                                   {{QStringLiteral("E"), CodigoEmpresa}});
    struct Linha {
        double fornecedor, valor;
        QDateTime vencimento;
        bool aprovado;
    };
    // The titles are copied out before sorting, so the dataset keeps its own order and the inserts
    // do not depend on its cursor.
    std::vector<Linha> linhas;
    for (t->First(); !t->Eof(); t->Next())
        linhas.push_back({numero(t, "Fornecedor"), numero(t, "Valor"), campo(t, "DataVencimento")->AsDateTime(), campo(t, "Aprovado")->AsInteger() == 1});
    // A stable sort keeps titles with the same due date in grid order. For invoice 123 with rows
    // due on 10 May, 10 April and 10 April, the second row becomes 123-1, the third 123-2 and the
    // first 123-3.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.vencimento < b.vencimento; });
    // Taken from the entry date edit, so the payable's DATA_EMISSAO is the day of entry, not the
    // emission date kept in the invoice header.
    const QDateTime emissao = dia(edt_Data->DateTime());
    int n = 0;
    for (const Linha &l : linhas) {
        ++n;
        // Each title carries its own supplier, which may differ from the invoice's, so the entity
        // and its active state are looked up again for each one.
        const QVariant entidade = BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                                             l.fornecedor);
        // Thrown without a box of its own: the text reaches the user through the save's handler.
        // The header and any earlier titles are already written by now, and the throw keeps them
        // from being confirmed.
        if (entidade.isNull())
            throw Exception(comNota(QStringLiteral(" - Fornecedor ") + TextoNumero(l.fornecedor) + QStringLiteral(" do título não tem entidade cadastrada!")));
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            para(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), QStringLiteral("Erro"),
                 MB_ICONERROR);
        const double titulo = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_PAGAR"));
        QVariantMap c{{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo},
                      {QStringLiteral("CODIGO_FORNECEDOR"), l.fornecedor},
                      {QStringLiteral("DATA_EMISSAO"), emissao},
                      {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), dia(l.vencimento)},
                      {QStringLiteral("DATA_VENCIMENTO"), dia(l.vencimento)},
                      {QStringLiteral("VALOR"), l.valor},
                      {QStringLiteral("NUMERO_TITULO"), NumeroNota + QLatin1Char('-') + QString::number(n)},
                      {QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa},
                      {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial},
                      {QStringLiteral("CODIGO_EMPRESA_LOCAL"), local},
                      {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie},
                      {QStringLiteral("CODIGO_INDICE"), 1},
                      {QStringLiteral("ORIGEM"), QStringLiteral("M")},
                      {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral(".")}};
        // A new payable starts with nothing paid, discounted or charged, so these columns get an
        // explicit 0 instead of being left out of the insert.
        for (const char *zero : {"MULTA", "MORA_DIARIA", "DESCONTO", "VALOR_PAGO", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA", "JUROS_MORA"})
            c.insert(QString::fromLatin1(zero), 0);
        InsereLinha(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), c);
        // Needs the payable's row in place, as it receives only its number; hence after the
        // insert. The approval flag comes from the title's row in the grid.
        GeraCustoEAprovaTitulo(sequencial, titulo, l.aprovado);
    }
}

// ---------------------------------------------------------------------------------------------
// The save.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_GravaClick(QObject *)
{
    geraCustoMedio = false;
    const double categoria = importacao_xml::CategoriaDigitada(edt_CategoriaEntrada);
    // A category of 0 is not handed on; verificaCabecalho stops the save for it two steps later.
    if (categoria != 0)
        SetSeqCategoriaEntrada(categoria);
    // Kept outside the try, so its silent stop is not turned into the "Importação não realizada"
    // failure, and no panel has been shown yet.
    verificaCabecalho(categoria);

    double sequencial = 0;
    // Declared outside the try so that it also covers the screen refresh after the commit; its
    // destructor clears the panel when either part throws.
    Progresso progresso(FormaAnterior ? nullptr : pnlGerandoNota);
    try {
        // A caller's open transaction stays the caller's: the save is then a savepoint in it.
        UnidadeTrabalho unidade(q_CategoriaEntrada->database(), QString::fromLatin1(kUnidade));
        // Both grids are posted before any check, since the checks add up their rows and would
        // miss a value still being typed.
        posta(RxMemoryData);
        posta(RxMDistribuicaoCusto);
        verificaLinhas();
        if (!FormaAnterior)
            verificaDistribuicao();
        verificaTitulos();
        verificaEntidade();
        // From here on the steps write. All of them take the number returned here or work on the
        // grid rows, so the header comes first.
        sequencial = insereNotaEntrada();
        verificaOrdemCompraDireta();
        gravaMateriaisFornecedor();
        agrupaItens();
        gravaConversoesEDePara();
        insereItens(sequencial);
        // The tax package receives only the invoice number, so the items must already be inserted,
        // and the call must share this unit of work to see them uncommitted.
        if (FormaAnterior)
            Executa(QStringLiteral("BEGIN NOVRA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:S); END;"), {{QStringLiteral("S"), sequencial}});
        else
            GravaObjetosCusto(RxMDistribuicaoCusto, sequencial, ultimoAlmoxarifado);
        GravaOrdensCompraEntregues(Memo_OrdemCompra->Text(), sequencial, edt_Data->DateTime().date());
        gravaTitulos(sequencial);
        gravaDocumentosReferenciados(sequencial);
        if (!FormaAnterior)
            Executa(QStringLiteral("BEGIN novra_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(:S); END;"),
                    {{QStringLiteral("S"), sequencial}});
        gravaArquivoXML(sequencial);
        atualizaDadosCustoMedioUnitario(sequencial);
        // The last step on purpose: an exception in any step above skips it, so the invoice is
        // never confirmed without its items, payables or XML.
        unidade.confirma();
    } catch (const EParadaMostrada &e) {
        // The earlier form's stop was its box: the save ends there, not shown a second time.
        if (FormaAnterior)
            Abort();
        // This handler must stand before the std::exception one, which would otherwise take the
        // stop first and make the earlier form pass it on as a new failure.
        throw Exception(QStringLiteral("Importação não realizada!\r\r") + e.Message());
    } catch (const std::exception &e) {
        // A bare throw passes on the original object with its real type, so the earlier form's
        // caller can still tell a database failure from others.
        if (FormaAnterior)
            throw;
        throw Exception(QStringLiteral("Importação não realizada!\r\r") + mensagemDe(e));
    }
    // Assigned only after the confirmation, so a failed save leaves the member untouched.
    SequencialNotaGravada = sequencial;
    // The earlier form ends its own way and returns; the file move, the refresh and the messages
    // below belong to the newer form alone.
    if (FormaAnterior) {
        terminaFormaAnterior();
        return;
    }

    // From here on the invoice is committed: a failure says so, and a retry is refused by its key.
    try {
        if (F_Dados_XML_Novo)
            F_Dados_XML_Novo->moverXML();
        atualizaNotasDaAreaDeTrabalho();
        carregaNotaGerada(sequencial);
    } catch (const std::exception &e) {
        // Worded differently from the failures above because the invoice exists by now: the user
        // must not take it for an import that left nothing behind.
        throw Exception(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" gravado, mas a importação não foi concluída!\r\r") + mensagemDe(e));
    }
    progresso.termina();

    // Unattended, the caller reports the outcome and opens nothing.
    if (ImportacaoAutomatica)
        return;
    MessageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Dados Importados com sucesso."), QStringLiteral("Informação"),
               MB_OK | MB_ICONINFORMATION);
    // Acts on the workspace's current invoice, which is the new one because carregaNotaGerada has
    // just narrowed the query to it.
    if (F_Nota_Entrada_Novo)
        F_Nota_Entrada_Novo->B_AlteraClick(F_Nota_Entrada_Novo);
    Close();
}

// Runs inside the unit of work, so the stored text is confirmed, or lost, together with its
// invoice.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaArquivoXML(double SQ_NotaEntrada)
{
    // The text as it was received, whole, whatever its length.
    GravaArquivoXml(SQ_NotaEntrada, XMLDocument1->SourceXML());
}

// Either screen may be absent; each is filled only if it exists. It runs after the confirmation,
// and its queries look the invoice up by number.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::carregaNotaGerada(double SQ_NotaEntrada)
{
    TF_Nota_Entrada_Novo *ws = F_Nota_Entrada_Novo;
    TF_Nota_Entrada_Detalhe_Novo *detalhe = F_Nota_Entrada_Detalhe_Novo;
    if (ws) {
        // Comes before the query is set up, so the parameters given below are the last ones
        // applied.
        ws->FormShow();
        TQuery *q = ws->Q_Nota_Entrada;
        // Closed before its parameters change; the new values take effect at the Open below.
        q->Close();
        // The company selected in its list (0, "<Todas>", lists every one).
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(ws->EmpresaSelecionada());
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(SQ_NotaEntrada);
        // The new invoice whatever its entry date.
        q->ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(1);
        q->Open();
    }
    if (detalhe) {
        TQuery *itens = detalhe->Q_Item_Entrada;
        itens->Close();
        itens->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(SQ_NotaEntrada);
        itens->Open();
        detalhe->solicita_boletim_ocorrencia = 0;
        detalhe->SequenceNotaEntradaImportacao = SQ_NotaEntrada;
    }
    NotaImportadaXML = true;
    // Needs both screens: the answer is read from the workspace query opened above and applied to
    // the detail. Only a DEVOLUCAO of 1 selects the client side; any other value is passed as 0.
    if (ws && detalhe)
        detalhe->HabilitaFornecedorOuCliente(ws->Q_Nota_Entrada->FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() == 1 ? 1 : 0);
    // The panel is still up here, since the save hides it only after this method; the queries
    // above may have left it unpainted.
    if (pnlGerandoNota->isVisible())
        pnlGerandoNota->repaint();
}
