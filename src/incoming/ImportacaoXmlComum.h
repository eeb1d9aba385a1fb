#pragma once
// What the supplier-XML import forms share beneath their own screens: reading the received
// document's texts, the memory datasets' field lists, the access-key check, the issuing entity,
// the document's instalments and the carrier's freight instalments, the documents a CT-e
// carries, the day's divergence report and the DANFE preview.
#include "db/MemoryData.h"
#include "db/Query.h"
#include "print/Report.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGridBanded.h"
#include "xml/XmlDom.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QVariantList>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <initializer_list>
#include <vector>

class TConexaoManagerEntrada;
class TDataSource;
class QWidget;

namespace importacao_xml {

// A received date ("2019-03-05T10:20:30-03:00", "2019-03-05") cut to "dd/mm/yyyy"; "//" when absent.
QString DataDoXml(const QString &t);
QDate DataDeTexto(const QString &ddmmyyyy);
// A received number (a point as decimal separator); a text that is no number fails as the
// conversion does.
// "O valor ... não é um número válido.": a number of the document or a typed code that does not read as one.
QString TextoNumeroInvalido(const QString &t);
// The text without its blanks when it is a whole number of 1 to 15 plain digits (exact as a
// double, read without the locale's reader); an empty view otherwise.
QStringView AlgarismosSimples(const QString &t);
double ValorDoXml(const QString &t);
// Cents, halves away from zero (a total cut into instalments).
double Centavos(double v);
// The element and its following sibling elements of the same name, in document order.
std::vector<IXMLNode> Elementos(const IXMLNode &pai, const QString &nome);
// A child element's text without creating it.
QString Texto(const IXMLNode &no, const QString &nome);
// A child element without creating it; null when absent (or `no` is null).
IXMLNode Filho(const IXMLNode &no, const QString &nome);

// The supplier's codes and names (cProd, uCom, CFOP, a CT-e component's xNome) as the import
// keys them: the text's Windows-1252 bytes read as UTF-8 when they are valid UTF-8 (a text the
// issuer encoded twice comes out as written), else the text unchanged.
QString TextoAnsiUtf8(const QString &t);

// The key of each DE-PARA mapping, one rule for the lookup that reads it and the save that
// learns it. CFOP: as read. ICMS: as read; an empty situation has no key (nothing is looked up
// or learned). IPI: every "." removed and zeros on the left to three characters; an empty
// situation is "049". PIS/COFINS: the situation the row shows (`CofinsDe`); empty has no key.
QString ChaveDeParaCfop(const QString &cfop);
QString ChaveDeParaIcms(const QString &cst);
QString ChaveDeParaIpi(const QString &cst);
QString ChaveDeParaPisCofins(const QString &cofinsDe);

// While the DE-PARA lookup fills the grid, a reference read (materials, units, situations, the
// supplier) run again with the same values gives the rows it gave, read once: the lookup runs the
// grid's field rules for every item, most of them on the same few codes. Outside the lookup, and
// for anything a row's own edit may change, every read goes to the database.
class TLeiturasDaBusca {
public:
    TLeiturasDaBusca();
    ~TLeiturasDaBusca();
    TLeiturasDaBusca(const TLeiturasDaBusca &) = delete;
    TLeiturasDaBusca &operator=(const TLeiturasDaBusca &) = delete;
    static bool Ativa();
};
using Linhas = std::vector<std::vector<QVariant>>;
// The rows of a reference read, bound by name (kept for the lookup's scope while one is open).
Linhas Leitura(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params);

struct Campo {
    const char *nome;
    TFieldType tipo;
    int tamanho;  // 0: 20 for a text
    const char *formato;
};
void AdicionaCampos(TRxMemoryData *ds, std::initializer_list<Campo> campos);
// The item grid's fields; the auxiliary copy has no "Agrupar Qtde" and a shorter own name;
// `atual`: the current form's remittance, box and retained-ST columns too.
void CamposItens(TRxMemoryData *ds, bool auxiliar, bool atual);
// The cost distribution's fields (the form's table and its working copy).
void CamposDistribuicao(TRxMemoryData *ds);
// The referenced documents' fields.
void CamposDocumentosReferenciados(TRxMemoryData *ds);
void Reabre(TDataSet *ds);
// A named grid over a source, and a named group laid out top to bottom.
TDBGrid *NovaGrade(QWidget *pai, const char *nome, TDataSource *fonte);
TGroupBox *NovoGrupo(QWidget *pai, const char *nome, const QString &titulo);
// "Documentos Referenciados" with its read-only grid of a CT-e's carried documents.
TGroupBox *NovoGrupoDocumentosReferenciados(QWidget *pai, TDataSource *fonte, TDBGrid *&cxGrid3);

// The carrier's instalment rules of a supplier (codigo_fornecedor) and an entry category
// (sequencial_categoria_entrada); the company's own NF-e by key (chave_acesso, codigo_empresa).
TQuery *NovaVerificaTransportadora(QObject *dono);
TQuery *NovaBuscaNfe(QObject *dono);
// The name of a supplier; "Fornecedor não existe!" when there is none.
QVariant RazaoSocialFornecedor(double codigo);
// Whether the supplier exists, and its name then.
bool FornecedorExiste(double codigo, QVariant &razaoSocial);

// The document's access key (44 digits and a valid check digit), else the refusal.
void ConfereChaveAcesso(const QString &chave);

// The issuer: by the supplier code when one is given, else by the digits of the entity's
// CNPJ/CPF; a supplier comes before an entity that is none.
struct Entidade {
    double codigoFornecedor = 0, idEntidade = 0;
    QString nome, uf;
    int natureza = 0, enquadramentoCliente = 0, enquadramentoFornecedor = 0;
};
bool BuscaEntidade(double codigoFornecedor, const QString &cnpjEmitente, Entidade &e);
// "Nulo", "Consumidor", "Simples Nacional" for 0, 1, 2; another value leaves `descricao`.
void DescricaoEnquadramento(int enquadramento, QString &descricao);

// One instalment of the received document: NF-e or CT-e dup (nDup, dVenc, vDup); a CT-e without
// dup gives one from its bill (the CT-e's number and issue date, fat/vOrig, else `valorSemOrig`).
struct Parcela {
    QString numero, vencimento;  // vencimento as dd/mm/yyyy
    QVariant valor;              // invalid when the document gives none
};
std::vector<Parcela> ParcelasDoDocumento(const IXMLNode &cobr, bool cte, const QString &numeroNota, const QString &dataEmissao,
                                         const std::function<QString()> &valorSemOrig = {});
// The CT-e's bill read element by element: its `fat` and every element after it inside `cobr`,
// in document order, each a row on the CT-e's number and issue date with its `vOrig` (none when
// that text is empty: a `dup` carries no `vOrig`, the clerk fills in or deletes its row). Both
// forms read it so: stopping at an element without `vOrig` would leave every bill with a `dup`
// without payables on the earlier form.
std::vector<Parcela> ParcelasDaFatura(const IXMLNode &cobr, const QString &numeroNota, const QString &dataEmissao);
// Whether a payable row has no value: the save refuses it (TituloSemValorTexto) rather than write
// a title of nothing.
bool TemTituloSemValor(TDataSet *titulos);
extern const QString TituloSemValorTexto;

// The carrier's instalment rules (rows of NUMERO, PERCENTUAL, DIAS_VENCIMENTO, ULTIMA_PARCELA,
// CRITERIO_APROVACAO_PARCELAS) over `base`: each its share in cents, the last the remainder, so
// they sum to the base; a rule set without instalment rows gives the whole base. The first of
// several is approved: at the load only under criterion "S" (`peloCriterio`), at the category's
// regeneration whatever the criterion. Amounts of zero or less give no instalment.
struct ParcelaFrete {
    double valor;
    int dias, aprovado;
};
std::vector<ParcelaFrete> ParcelasFrete(TDataSet *regras, double base, bool peloCriterio);

// The documents a CT-e carries (infDoc's infNF and infNFe) into `docs`; each NF-e key is looked
// up among the company's own notes by `busca` (parameters chave_acesso, codigo_empresa).
void CarregaDocumentosReferenciados(TDataSet *docs, TQuery *busca, const IXMLNode &infDoc, double codigoEmpresa);
// The same with the notes (infNF) under one element and the NF-e keys (infNFe) under another.
void CarregaDocumentosReferenciados(TDataSet *docs, TQuery *busca, const IXMLNode &paiNF, const IXMLNode &paiNFe, double codigoEmpresa);

// The day's import divergences of a company: the query, the report and what its print fills.
class RelatorioDivergencia {
public:
    explicit RelatorioDivergencia(QObject *dono);
    // Opens the company's divergences of today and previews them (the preview is freed also
    // when it fails).
    void Imprime(QWidget *dono, double codigoEmpresa);
    void AntesDeImprimir();

    TQuery *Q_Divergencia;
    TppReport *ppRDivergencia;
    TppImage *ppImageLogo;
    TppLabel *ppLabelUsuario;

private:
    bool m_logoCarregado = false;
};

// The received NF-e's DANFE: the manager's address of its PDF for the key, fetched only from the
// manager's own host and port and only as a PDF into <temp>/<key>.pdf, then opened. Raises with
// the reason (key, answer, address, body, time-out); nothing is written or opened then.
void VisualizaDanfe(const TConexaoManagerEntrada &conexao, const QString &chave);

// The import forms' "&DANFE": the bound document's key (an NF-e Id less its "NFe") shown through
// the incoming-invoice workspace's manager; a refusal or a closed workspace is an error box
// naming the reason.
void MostraDanfeDocumento(const QString &chaveDocumento);
// ---------------------------------------------------------------------------------------------
// The DE-PARA lookup both import forms run: the readers of an item's taxes, the row helpers, the
// mapping queries and the entry tax rules applied to the grid's current row. A form's
// differences are the arguments it passes.

// The readers take the first present group of the node (its situation element not empty) into
// the texts as the document writes them; every output is emptied first. The DOM node is read by
// element name, so one reader serves every layout that names the groups alike.
void LeImpostoICMSNFe(const IXMLNode &ICMS, QString &aliquota, QString &aliquotaST, QString &base, QString &baseST, QString &valor,
                      QString &valorST, QString &reducao, QString &reducaoST, QString &cst);
void LeImpostoICMSCTe(const IXMLNode &imp, QString &aliquota, QString &aliquotaST, QString &base, QString &baseST, QString &valor,
                      QString &valorST, QString &cst);
void LeImpostoIPI(const IXMLNode &IPI, QString &aliquota, QString &base, QString &valor, QString &cst);
void LeImpostoCOFINS(const IXMLNode &COFINS, QString &aliquota, QString &base, QString &valor, QString &cst);
void LeImpostoPIS(const IXMLNode &PIS, QString &aliquota, QString &base, QString &valor, QString &cst);

// A field set on the current row (edited again when a field rule posted it); empty text clears.
void PoeCampo(TDataSet *d, const char *nome, const QVariant &valor);
// A document number (a point as decimal separator) into a field, only when it has text.
void PoeNumeroXml(TDataSet *d, const char *nome, const QString &t);
// The first row's column of an open query; Null when it has none.
QVariant PrimeiroValor(TQuery *q, const char *coluna);
// SELECT para FROM NOVRA_MAT.tabela WHERE de = :DE AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA.
TQuery *NovaConsultaMapeamento(QObject *dono, const char *nome, const char *tabela, const char *de, const char *para, const char *id);
// The CT-e import parameter of a category (P_SEQUENCIAL_CATEGORIA) for a component's description
// (P_MATERIAL, compared in capitals) with its material's fiscal classification; `soComMaterial`:
// only a parameter whose material exists.
TQuery *NovaConsultaParametroCte(QObject *dono, bool soComMaterial);
// Opens a mapping for (key, category); a key that is none leaves it closed; still open for the
// same key and category it keeps its rows.
void AbreMapeamento(TQuery *q, const QString &chave, double categoria);
// The category as typed: a text that is no number, and a negative, are none (0).
double CategoriaDigitada(const QLineEdit *e);
// An amount shared over parts by their weights in cents, the last part taking what the rounding
// left, so the parts sum to the amount.
std::vector<double> RepartePorPeso(double total, const std::vector<double> &pesos);

// A rule's column into a row field: text fields take its text, number fields its value.
void AtribuiRegra(TDataSet *d, const char *nome, const QVariant &v);
// The entry categories by name (code and name); Null when the search is left. `pesquisa`, when
// set, stands for the global search.
using PesquisaSql = std::function<QVariant(const QString &sql, int resultField, int defaultField, int defaultOperator)>;
QVariant PesquisaCategoriaEntrada(const PesquisaSql &pesquisa);
// An entry category's name; empty for none.
QString DescricaoCategoriaEntrada(double categoria);
// An NF-e item's product on the current row: code, name, item number, quantity, unit, prices,
// freight, discount, other expenses, CFOP and the net value (discount off, other expenses on).
void PoeProdutoNFe(TDataSet *d, const IXMLNode &det);
// A row's quantities by its conversion factor (`FatorConversao`, not empty): the purchase quantity
// is the supplier's, the stock one the factor times it to three decimals, a half to the even
// neighbour; the row is posted.
void RecalculaQuantidadesPeloFator(TDataSet *d);
// The entry tax rules view over the current row's rule ids.
void MostraRegrasDaLinha(TDataSet *d);
// The grid shows the rows once they are there, not each field as it is set.
class TSemControles {
public:
    explicit TSemControles(TDataSet *d) : m_d(d) { m_d->DisableControls(); }
    ~TSemControles() { m_d->EnableControls(); }
    TSemControles(const TSemControles &) = delete;
    TSemControles &operator=(const TSemControles &) = delete;

private:
    TDataSet *m_d;
};

// One item's row built by `monta`; when it fails the row leaves the grid again (a field rule may
// have posted it) and the failure goes on, the rows before it kept.
template <typename F>
void LinhaDoItem(TDataSet *d, F &&monta)
{
    const int antes = d->RecordCount();
    try {
        monta();
    } catch (...) {
        if (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert)
            d->Cancel();
        if (d->RecordCount() > antes)
            d->Delete();
        throw;
    }
}

// What the entry tax rules read of the form, for the grid's current row.
struct ContextoRegras {
    TDataSet *itens = nullptr;
    TDataSet *categoria = nullptr;  // the confirmed category's row (DEVOLUCAO, DESCRICAO)
    int seqCategoria = 0;
    QString uf, ufEmpresa;
    int natureza = 0, enquadramentoCliente = 0, enquadramentoFornecedor = 0;
    QString enquadramentoClienteDescricao, enquadramentoFornecedorDescricao;
    double idEntidade = 0;
    int idClassificacaoFiscal = 0;
    QDateTime data;
    QString dataTexto, remetente;
};
// Each rule fills the row when found; not found raises its text, and any failure of the step
// (its own values refused too) comes out under "Ocorreu um erro ao buscar as Regras de Impostos
// de <tax>: ". `mais` sets the form's own further values of the ICMS rule inside the same step.
void AplicaRegraICMS(const ContextoRegras &c, const std::function<void(const QVariantList &regra)> &mais = {});
void AplicaRegraIPI(const ContextoRegras &c);
void AplicaRegraPISCOFINS(const ContextoRegras &c);


// ---------------------------------------------------------------------------------------------
// The item grid's rules both import forms apply to a row's own side (material, units, warehouse,
// CFOP, situations); a form's differences are the arguments it passes.

// A code of the grid as the number the statements take; a text that is no number fails as the
// conversion does, so it never reaches a statement.
QString NumeroDoCodigo(const QString &t);
// The row's material (`ProdutoPara`) as a statement's number; NULL for a row without one.
QString MaterialDaLinhaSql(TDataSet *itens);
// The key under which the memo's purchase orders ("year/number", one a line) reach the
// statements, and the condition that an order of `alias` is one of them.
constexpr int kChaveOrdensDoMemo = 1305;
QString OrdemDoItem(const char *alias);
QString OrdemListada(const char *alias);
// Hands the memo's lines over under that key; false when it has none.
bool EntregaOrdensDoMemo(const QString &memo);
// The own material by code in situation 'D': its name, principal unit and, as `unidade`, the
// given unit when the material converts into it (compared case included), else the principal.
struct MaterialDaGrade {
    bool existe = false;
    QVariant nome, principal, unidade;
};
MaterialDaGrade ConsultaMaterial(const QString &material, const QString &unidade);
// The material's own direct application (0 without the material).
int AplicacaoDiretaMaterial(const QString &material);
// A requisition of type 2 for the material in the purchase process of one of the handed-over
// orders of the supplier.
bool AplicacaoDiretaPelaRequisicao(const QString &material, double fornecedor);
// The factor of the material for a unit (the unit as given); invalid when none is defined.
QVariant FatorConversaoMaterial(const QString &material, const QString &unidade);
// The warehouse and direct application of a row's material by the orders handed over (`listadas`)
// and whether the first is a direct one; `almoxarifadoDaVisao`: the company's warehouses read
// from the view (a single row's refresh), else from the table.
std::pair<QVariant, int> AlmoxarifadoEAplicacao(bool listadas, int direta, const QString &material, double empresa, bool almoxarifadoDaVisao);
// The entry natures a supplier's CFOP beginning with 5, 6 or 7 allows (1, 2 or 3); false for
// any other, `sql` left as it was.
bool RegraCfopPeloCfopDe(const QString &cfopDe, QString &sql);
// A rule's list holds the code.
bool RegraCfopAceita(const QString &sqlRegra, const QString &cfop);
// Where an own CFOP must be used for the supplier's one ("Dentro do Estado", "Fora do Estado",
// "em Exportação"), empty when it may; and the warning that follows "O CFOP informado ".
QString CfopForaDaOperacao(const QString &cfopDe, const QString &cfopPara);
QString TextoCfopInvalido(const QString &cfopPara, const QString &onde);
// The searches of the grid's buttons that read alike in both forms: 0 with the handed-over
// orders, 2 to 9 (the row's material and the distribution's account from the datasets); empty
// for any other.
QString SqlPesquisaGrade(int tipo, TDataSet *itens, TDataSet *distribuicao, double empresa);
// An ICMS (2), IPI (3) or PIS/COFINS (4) situation of entry exists; its tax type ("" for none).
bool SituacaoExiste(int tipo, const QString &codigo);
QString TipoTributacaoSituacao(int tipo, const QString &codigo);
// The cost distribution of the current row's material shown while the row is of direct
// application, else hidden.
void MostraDistribuicaoDaLinha(TDataSet *itens, TDataSet *distribuicao, QWidget *grupo);
// Side panels: the issuer's supplier family, bound as :CGC_FORNECEDOR (the issuer's CNPJ digits),
// on the supplier row of the alias: the same CNPJ, the same head office, the head office, or an
// establishment of the issuer. The advances and the purchase orders offered both use it.
QString FamiliaDoEmitente(const QString &fornecedor);

// The item grid's columns of an import form: field, caption, width, typing, F3 and the form's
// button handler (none for a plain column), grouped in bands.
template <class F>
struct ColunaGrade {
    const char *campo, *titulo;
    int largura;
    bool editavel, f3;
    void (F::*botao)(QObject *);
};
template <class F>
using BandaGrade = std::pair<const char *, std::vector<ColunaGrade<F>>>;

// Lays the bands and their columns out on the view; a button column's button calls its handler
// on the form, and with F3 the grid's key handler takes the key first, so one press opens one
// search.
template <class F, std::size_t N>
void MontaBandasGrade(F *form, TcxGridDBBandedTableView *v, const BandaGrade<F> (&bandas)[N])
{
    for (const auto &banda : bandas) {
        v->AddBand(QString::fromUtf8(banda.first));
        const int b = int(v->Bands.size()) - 1;
        for (const ColunaGrade<F> &c : banda.second) {
            TcxGridDBColumn &col = v->AddColumn(b, QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
            col.Editing = c.editavel;
            if (c.botao) {
                col.ButtonVisible = [](TDataSet *, int) { return true; };
                const auto acao = c.botao;
                col.OnButtonClick = [form, acao](QObject *sender) { (form->*acao)(sender); };
                if (c.f3)
                    col.ButtonClickKey = Qt::Key_F3;
            }
        }
    }
}

// The current row's factor for the material and unit, posted at once; nothing without a factor.
void GravaFatorConversao(TDataSet *itens, const QString &material, const QString &unidade);

// The item rows' rates: shown with two decimals, a new row's at 0.
void LigaAliquotasDaGrade(TDataSet *itens);

// ---------------------------------------------------------------------------------------------
// Purchase orders and the cost spread from them, alike in both import forms.

// The issuer's open orders of the company offered to pick from (sent, approved, not closed by
// hand, of the issuer's supplier family, with an approved item of a grouped material still to be
// received): the global search at width 750 without its word search, or `pesquisa` when set
// (tests). The chosen row's "Ordem Compra" (year "/" number); Null when none was chosen.
using PesquisaOrdem = std::function<QVariant(const QString &sql, const QVariantMap &binds)>;
QVariant PesquisaOrdemAberta(const PesquisaOrdem &pesquisa, double empresa, const QString &cnpjEmitente, const QDateTime &entrada);
// 1 when the first of the handed-over orders (EntregaOrdensDoMemo) is a direct one, else 0.
int OrdemCompraDiretaListada();
// A material's cost over the handed-over orders, one group per commitment (an empty one is 0)
// and cost object, each with its share of the whole: by the purchase requests behind the order
// items or, for direct orders, by the items' own cost rows. None when nothing is ordered.
struct GrupoCusto {
    double empenho = 0;
    QString descricaoEmpenho;
    double objeto = 0;
    QString descricaoObjeto;
    double parte = 0;
};
std::vector<GrupoCusto> GruposCustoDasOrdens(double material, bool direta);
// A distribution row's codes: the ledger account of a commitment code, of the company or of the
// company it is a branch of, and a cost object; false when there is none (a cost-object code
// that is no number names none).
bool DescricaoContaContabil(double conta, double empresa, QString &descricao);
bool DescricaoObjetoCusto(const QString &codigo, QString &descricao);
// A material code read as an integer, 0 when it is no number.
qint64 MaterialInteiro(const QString &codigo);
// The distribution shows the rows of the current item's material; its working copy those of the
// material the save compares (`*codigoProdutoAux`).
void LigaFiltrosDistribuicao(TDataSet *distribuicao, TDataSet *auxiliar, TDataSet *itens, const double *codigoProdutoAux);
// "Inclui" and "Exclui" under the distribution's grid.
void NovosBotoesDistribuicao(TGroupBox *grupo, TSpeedButton *&incluir, TSpeedButton *&excluir);
// One row of the current item for a group of its material's cost, of `valor`; `marca` sets the
// form's own fields of the row. A refused row goes, the rows posted before it stay.
void LinhaDistribuicaoDoGrupo(TDataSet *distribuicao, TDataSet *itens, double material, const GrupoCusto &g, double valor,
                              const std::function<void(TDataSet *)> &marca = {});
// A row of the current item by hand, at 0 and posted; the grid on its account column.
void LinhaDistribuicaoPorMao(TDataSet *distribuicao, TDataSet *itens, TDBGrid *grade, const std::function<void(TDataSet *)> &marca = {});
// The account (tipo 8) or cost object (9) of the current distribution row by its search.
void PesquisaCodigoDistribuicao(TDataSet *distribuicao, int tipo, const std::function<QString(int)> &pesquisa);
// A title by hand: 0, number "0", due on the issue date (dd/mm/yyyy), of the supplier with the
// name shown; the grid on its first column.
void TituloPorMao(TDataSet *titulos, const QString &dataEmissao, double fornecedor, const QString &nome, TDBGrid *grade);

}  // namespace importacao_xml
