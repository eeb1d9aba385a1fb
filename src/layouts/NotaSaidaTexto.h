#pragma once
// The engine shared by the outgoing-invoice layouts of the invoiced-notes form on the text
// printer: every note handed over under NOVRA.CLAUSULA_IN key 0 printed as one document, the
// form number under the numbering lock when the layout allocates it, header, amount in words,
// titles, body, totals, carrier, additional data and receipt stub at the positions of one form,
// and the printed note written back. A layout is a Formulario (its positions and a few switches).
#include "layouts/ExecucaoTexto.h"
#include "print/TextPrinter.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TF_Nota_Faturada;
class TQuery;
class TField;

namespace layout {


// One slot of the titles block: number, due date and value columns.
struct Titulo {
    int linha, cNumero, cData, cValor;
};

using Texto = TextoFolha;

enum class Frete {
    Cif,        // the CIF clause
    CifOuMS,    // the CIF clause, or base, ICMS on freight and rate for a company of MS
    Nenhuma,
};

enum class Titulos {
    Fixos,      // one per slot of `titulos`
    Seguidos,   // after the amount in words, one per line at the columns of the first slot
    LadoALado,  // every title along the line from `titulos[0]`, wrapping at column 146
    Empilhados, // one column per slot: the number on the slot's line, due date and value on
                // `linhaDataTitulo` and `linhaValorTitulo`, each right-aligned to 20
};

// Item columns of the one-job page (0: not printed), and how the code, weight, unit price and ICMS
// rate are formatted and right-aligned.
struct ColunasItem {
    int cod = 0, desc = 0, ncm = 0, peso = 0, cst = 0, un = 0, qtd = 0, unit = 0, total = 0, aliq = 0, aliqIpi = 0, valorIpi = 0;
    QString formatoCodigo = QStringLiteral("#######"), formatoPeso = QStringLiteral("#,###,###.000"), formatoUnit = QStringLiteral("###,###,##0.00");
    QString formatoAliq = QStringLiteral("##0.00");
    int largCodigo = 7, largPeso = 12, largUnit = 10;
};

// A field of a page in a style of its own (0: the form has no such field).
struct CampoSaida {
    int linha = 0, coluna = 0;
    TFonte fonte = TFonte::normal;
};

// The forms with a job per note whose rows run over pages of `capacidade` rows: the carried total
// at the foot of a page and brought forward at the head of the next, the masks of a page that
// continues, the header repeated, the footer on the last page only.
struct FolhasSaida {
    int capacidade = 0;              // 0: not this run
    int linhaItens = 0;              // the line above the first row of every page
    bool portaPorTipo = false;       // the port of the note's billing type, read and checked
    // Header: the time on the first page only or on every page; the document of a customer of
    // type "E" on the first page and on the others.
    CampoSaida marca, numero, natureza, operacao, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao, hora, selo;
    int corteNome = 0, corteEndereco = 0, corteBairro = 0;  // 0: whole
    bool horaTodasPaginas = false;
    QString documentoExterior = QStringLiteral("00.000.000/0000-00"), documentoExteriorContinua = QStringLiteral("00.000.000/0000-00");
    // Installments from `linhaParcelas`, each slot its date and amount columns.
    int linhaParcelas = 0;
    std::vector<std::pair<int, int>> parcelas;
    // Product rows (0: not printed): the description with the quantity for a unit of "KG", the
    // weight or the quantity in one column, or each in its own.
    TFonte fonteLinha = TFonte::normal;
    int cCod = 0, cDesc = 0, cNat = 0, cClas = 0, cCst = 0, cUn = 0, cPesoOuQtd = 0, cPeso = 0, cQtd = 0, cUnit = 0, cTotal = 0, cAliq = 0;
    bool descricaoKg = false;
    int corteDescricao = 27;
    // Text rows, description rows (the seal at its own column), their amounts.
    CampoSaida texto;
    int cDescricaoLacre = 0, cDescricaoOutras = 0, cValorTexto = 0;
    // A page that continues: its legal text, masks, page label ("%1" the page, "%2" the pages).
    CampoSaida legalContinua;
    std::vector<Texto> asteriscos;
    Pos folha;
    QString folhaContinua, folhaFinal;
    // The foot of every page.
    CampoSaida rodapeNome, rodapeValor, rodapeNumero, rodapeFantasia, rodapePlaca;
    // The last page: the legal text of a note of several pages, totals, carrier, volumes.
    CampoSaida legal;
    Pos base, icms, produtos, frete, despesas, ipi, total;
    CampoSaida transp, tipoFrete, placa, cgcTransp, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, marcaVol, bruto, liquido;
    CampoSaida vendedor, pedido, representante;
    Pos sequencia;
    bool textosIcms = false;         // the reduced-base or public-body ICMS texts at `linhaIcms`
    int linhaIcms = 0;
    int icmsCol[4] = {};             // the first rate's text and base, every later rate's
    bool observacoes = false;        // the tax observations in pieces after the ICMS texts
    bool itensGeral = false;         // the row kinds with the ICMS rules' observations
    bool parametrosSoComPaginas = false;  // the print parameters re-read only for several pages
    // Classifications: `porLinha` a line at `clCol` from the current line (`linhaClass` 0) or from
    // a line of their own, one line further for several pages; `maxClass` printed.
    int linhaClass = 0;
    std::vector<int> clCol;
    TFonte fonteClass = TFonte::normal;
    int maxClass = 8;
};

// The carried lines of the forms with a job per note and of the forms over their own list: "A
// TRANSPORTAR" at `aTransportar` with the total after it, "DE TRANSPORTE" at `deTransporte` once
// the running total is above 0; the fills of a sheet that goes on.
LinhasTransporte TransporteSaida(int aTransportar, int deTransporte, std::vector<TextoFolha> mascaras);

struct Formulario;
// Hands a note of this company to another form (the plant forms); false: prints on its own.
using Planta = bool (*)(int empresa, Formulario &destino);

// The note being printed, as a form's own step sees it: its row of the selection, the printer, the
// run's current line and the number it prints under.
struct NotaSaidaAberta {
    TQuery *nota;
    TRDprint *impressora;
    int &linha;
    const Formulario &form;
    double impresso = 0;
    TQuery *parametros = nullptr;  // the company's parameters (NOVRA_VEN.PARAMETROS)
    TF_Nota_Faturada *tela = nullptr;  // the screen's queries of the note (items, freight, summary)
    QString texto(const QString &campo) const;
    double numero(const QString &campo) const;
    double parametro(const QString &campo) const;  // 0 without the company's row
    TQuery *abreDaNota(TQuery *q) const;            // `q` opened on this note's key
    void transportadora() const;                    // the carrier at the form's positions
    bool semFrete() const;                          // the freight left out of the totals
};

// An observation of the note: its body observation (`corpo`) or one of its tax observations.
struct ObservacaoDaNota {
    QString texto;
    bool corpo;
};

// A form's own steps at the run's named points (empty: none).
struct PassosSaida {
    // The closing lines below the ICMS summary of a one-job page, from the current line, which it
    // advances.
    std::function<void(NotaSaidaAberta &)> linhasFinais;
    // The producer's name of the inspection line; none: the company's own (`NomeProdutor`).
    std::function<QString(const NotaSaidaAberta &)> produtor;
    // Whether the header's mark ("XX") prints; none: always.
    std::function<bool(const NotaSaidaAberta &)> marca;
    // Below the items of a one-job page, before the observations (`itens`: the rows printed).
    std::function<void(NotaSaidaAberta &, int itens)> aposItens;
    // The block below the totals of a one-job page (the note's freight opened, `frete` its amount).
    std::function<void(NotaSaidaAberta &, double frete)> resumo;
    // The note's observations below the items of a one-job page; none: each in three pieces.
    std::function<void(NotaSaidaAberta &, int itens, const std::vector<ObservacaoDaNota> &)> observacoes;
    // The totals, carrier and volumes of a one-job page; none: with the ICMS substitution rule.
    std::function<void(NotaSaidaAberta &, double frete)> totais;
};

struct Formulario {
    QString tag;
    int linhas = 0, colunas = 0;
    TLpp lpp = TLpp::Oito;
    Planta planta = nullptr;
    int colTexto = 11, pedaco = 143;  // body text column and piece width of the observations
    Pos numero, marca, natureza, operacao, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao, hora;
    TFonte fonteNatureza = TFonte::normal;
    bool placaComp12 = false;
    // Amount in words: the first line, its column, the pieces printed (0: all of them).
    int linhaExtenso = 0, colExtenso = 0, pecasExtenso = 3;
    Titulos modoTitulos = Titulos::Fixos;
    std::vector<Titulo> titulos;
    int maxTitulos = 0;        // Seguidos only
    int linhaDataTitulo = 0, linhaValorTitulo = 0;  // Empilhados only
    int linhaCorpo = 0;        // the line above the first body line
    // Product columns (0: not printed) and their widths.
    int cCod = 0, cDesc = 0, cQtd = 0, cClas = 0, cCst = 0, cUn = 0, cPeso = 0, cUnit = 0, cTotal = 0, cAliq = 0;
    QString formatoCodigo = QStringLiteral("#######"), formatoAliq = QStringLiteral("#0.0");
    int largCodigo = 7, largQtd = 7, largPeso = 7, corteDesc = 40, corteClas = 5;
    bool pesoOuQuantidade = true;  // the billed quantity in the weight column for its own unit
    int cDescTexto = 0, corteDescTexto = 50, cTotalTexto = 0;  // text rows (0: as products)
    bool semPonto = false;     // a text row whose description is just "." prints no description
    int colObs = 0;            // observation pieces (0: the text column)
    int pecasObs = 3;          // 0: every piece
    int limiteCorpo = 20;      // body lines of a note that has no continuation
    Frete frete = Frete::Cif;
    // Continuation pages: the page body limit (0: none), the current line the header leaves,
    // the asterisk fill of the fields of a page that continues.
    int limitePagina = 0;
    int linhaCabecalho = 0;
    std::vector<Texto> asteriscos;
    Pos numeroCabecalho;       // the stub's form number, printed with the header on every page
    int linhaTotais1 = 0, linhaTotais2 = 0;
    int tCol[5] = {}, tCol2[5] = {};  // tCol2 all 0: as tCol
    bool substituicaoZero = false;
    Pos transp, tipoFrete, placa, cgcTransp, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, marcaVol, bruto, liquido;
    int largPesoVol = 0;
    Pos pedido, suframa, produtor;
    int pedacoProdutor = 0;    // 0: one line
    int linhaResumo = 0;
    Pos tituloResumo;          // the summary's heading, when the note has summary rows
    int rCol[5] = {};
    int largObs = 22;
    int linhaPauta = 0;        // "Pauta Fiscal:" line; heading on the next, products on the four after
    int pCol[3][2] = {};
    // The products along the lines below the heading instead: the first on the line after it,
    // every later one on the next line, 24 columns right of the one before, from `pCol[0]`.
    bool pautaEmLinha = false;
    int linhaClass = 0;
    std::vector<int> clCol;    // columns of one line of classification codes
    int maxClass = 8;          // 0: every code
    Pos motorista;
    int corteMotorista = 80;
    QString rotuloMotorista = QStringLiteral("Motorista: ");
    Pos documentoMotorista;    // the driver's CPF or CNPJ, by the person type of its entity
    int linhaCanhoto = 0;
    int cData = 0, cCliente = 0, corteCliente = 60, cValor = 0, cNumero = 0;
    Pos numeroCanhotoNormal;   // the form number once more in the default font
    bool segundaLista = false;

    // The one-job run: behind the print dialog, every note of the run in one job with a page
    // change between notes, the printer's page as designed, the write-backs once the job was
    // handed over. Its page is drawn by the blocks below.
    bool umTrabalho = false;
    bool operacaoComPonto = true;    // "5.101"; off: the code as the selection gives it
    bool documentoPorJuridica = false;  // separators by "J" or not, "ISENTO" for every non-"J"
    Pos selo;                        // the fiscal-seal text when the company uses seals
    Pos cabecalhoNcm;
    int linhaItem = 0;               // first item line, one line per item
    ColunasItem colItem, colItemIpi; // by IMPRIME_IPI_NOTA not 1 / 1 (no IPI columns: colItem)
    int maxItens = 0;                // a note of more item rows is refused (0: no limit)
    int colObsRodada = 0, pedacoCorpo = 150, pedacoObs = 139;
    Pos observacoesNota;             // the note's own observation as stored
    int colIpiTotais = 0;            // the last ICMS-substitution and IPI column when IPI is printed
    TFonteTamanho fonte = TFonteTamanho::S20cpp;  // the page's default pitch
    bool numeroExpandido = true;     // off: the form number in the page's font
    int corteNatureza = 40;
    QString campoNome = QStringLiteral("NOME_CLIENTE");
    bool inscricaoFormatada = false; // the state registration as the database formats it
    // The calculation methods that take the METODO_C item query.
    QStringList metodoItens = {QStringLiteral("METODO_C"), QStringLiteral("METODO_F")};
    bool atualizaSemSerie = false;   // written back through Q_Atualiza_Nota (series '1')

    // The run with a job per note: the note's own number, `itensPagina` item rows a page (one
    // fewer once a total was brought forward) after `linhaItens`, the series of the company's
    // sales parameters written back once the job was handed over.
    bool porNota = false;
    bool portaPorTipo = false;       // straight to the printer port of the note's billing type
    int itensPagina = 0;
    // A full page closes after the note's last row too when the note has more rows than a page
    // holds, at most once per page the rows make (their number over `itensPagina`, rounded up).
    bool fechaAposUltima = false;
    int linhaItens = 19;
    bool pulaLacreVazio = false;     // a seal row without a number is neither counted nor printed
    int cAliqIpi = 0, cValorIpi = 0;
    int colTransporte = 10, colATransportar = 28;
    int colNcm = 2;
    // Observations in up to three pieces of these sizes, at these columns.
    int obsPedaco[3] = {143, 143, 143};
    int obsColuna[3] = {2, 2, 2};
    TFonte fonteObs = TFonte::normal;
    int linhaObsFiscal = 0, linhaObsCorpo = 0, corteObsCorpo = 85;
    bool obsFiscalSeDifere = false;  // only when the products total differs from the ICMS base
    Pos legal, legalContinua;        // the authorisation text of a note of several pages
    bool marcaPorEspecie = false;    // the mark only outside species NS/NA and categories 99/150
    Pos cabecalhoResumo;             // the ICMS summary's heading; its rows below it at `rCol`
    int pautaCol[3] = {};            // price-list block: product, base, ICMS
    Pos contrato, cotacao;           // export block
    int linhaExporta = 0, pecasExporta = 2;
    Pos vencimento;                  // the due-date line (0: none)
    int linhaFinalInterno = 56, linhaFinalExporta = 58;
    Pos folhaFixa;                   // last-page label; 0: at column 2 of the current line
    Pos folhaContinua;               // the label of a page that continues
    Pos localEntrega, numeroRodape;  // footer below `linhaCanhoto` (Cliente, Valor Total)
    FolhasSaida folhas;
    // Through the queue of the printer chosen in the print dialog, asked once before the first
    // job when the run holds a note of this form.
    bool dialogo = false;
    // The form's own tax-observation texts, for the note's customer and for the order's (a meat
    // trader's or distribution load list); empty: the form's queries.
    QString sqlObsCliente, sqlObsPedido;
    // Through the print queue although the port of the billing type is read and checked, behind
    // the set-up dialog of every note's job.
    bool filaComPorta = false;
    // The price-list block: its start line (one further when the current line stands on it) and
    // the last usable line of a one-page note (one fewer for several pages).
    int pautaInicio = 52, pautaFim = 56;
    // The address-change lines of species "NS" of category 99 instead of the price-list block,
    // read from the installation settings under this group (empty: none).
    QString grupoMudancaEndereco;
    QString rotuloTotalFinal = QStringLiteral("Valor Total: ");  // the last page's footer total
    PassosSaida passos;
};

// `q` opened on the note `nota` (its SEQUENCIAL_NOTA_SAIDA), under `sql` when given (else its own).
TQuery *AbreNaNota(TQuery *q, double nota, const QString &sql = {});

// The print parameters of the session's company, reopened on the screen's Q_Parametros.
void ReabreParametros(TF_Nota_Faturada *F);

// The freight left out of the totals: the company does not print it (its parameters open) and the
// note's freight (Q_Frete open) is not of type 1, nor is there any.
bool FreteForaDosTotais(TF_Nota_Faturada *F);

// The summary's operation code: a whole code without decimals, another with one.
QString CodigoNaturezaResumo(double op);

// The current row of the ICMS summary `resumo` at line `l` in the form's summary columns: operation,
// base, observation, tax and rate; the base and the tax less the given shares (the freight's).
void LinhaDoResumo(TRDprint *P, const Formulario &L, TQuery *resumo, int l, double menosBase = 0, double menosImposto = 0);

// The producer named in the federal-inspection line of a note of the company: the firms that
// produce for companies 2 and 6 (and 9 on the forms that name it), else the company itself.
QString NomeProdutor(int empresa, bool comEmpresa9, const QString &razaoSocial);

// The text in lines of at most `largura` characters, broken only at a blank or a tab (which ends
// its line and is not counted); a passage between double or single quotes is never broken, and a
// word longer than the width stays whole on a line of its own.
QStringList QuebraTexto(const QString &texto, int largura);

// A carrier's document formatted by its person type ("J" CNPJ, "F" CPF); "." and a document
// without a digit are printed as stored, never failing the run.
QString DocumentoTransportadora(QString documento, const QString &tipoPessoa);

// The customer's state registration in its printed form, as the database formats it.
QString InscricaoFormatada(const QString &inscricao, const QString &tipoPessoa, const QString &uf);

// Prints the handed-over notes on the form (and on the plant forms its dispatch names).
void ImprimeNotasSaida(TF_Nota_Faturada *F, const Formulario &form);

// The packaging declaration of the Vescadura forms (outgoing, stand-alone, return), the return site
// from the installation, in the seven pieces its forms print one a line: six of 60 and one of 40.
QStringList DeclaracaoEmbalagemVescadura();

// The notes handed over under key 0, in note-number order, opened on Q_Imprime_Nota.
TQuery *AbreNotasSelecionadas(TF_Nota_Faturada *F);

// An item's ICMS rate "0%"; without a rate "##%" of 0 (the percent sign alone).
QString TextoAliquota(TField *aliquota);

// The notes of the form's own list (`clausula_in`, the selection of a company outside "FRIG" and
// "SOAP") opened on Q_Imprime_Nota: `sql` gets the list's numbers as binds (":n0, :n1 ...") and
// puts them inside its "IN (...)"; anything in the list that is not a number is dropped. False,
// after "Nenhuma nota selecionada para impressão!", when the list or the selection is empty.
bool AbreNotasDaLista(TF_Nota_Faturada *F, const std::function<QString(const QString &binds)> &sql);

// A CNPJ text (characters 1-2, 3-5, 6-8, 9-12 and 13-14 joined by ".", ".", "/", "-") or a CPF
// text (1-3, 4-6, 7-9 and 10-11 by ".", ".", "-"), the pieces taken whatever the length.
QString DocumentoCnpjCpf(bool cnpj, const QString &numero);

// The customer's document by its person type: an export customer ("E") has none, only the
// separators; "J" a CNPJ, any other a CPF.
QString DocumentoCliente(const QString &tipoPessoa, const QString &numero);

// The carrier's document: by the person type of its entity when it has one, else the CNPJ text
// of `cgc`.
QString DocumentoEntidadeTransportadora(const QString &tag, TField *transportadora, const QString &cgc);


// ---------------------------------------------------------------------------------------------
// The forms over their own note list: the notes with a load-list item of goods or export in one
// job behind the printer's set-up, each with its header, its bills, its
// rows over continuation forms with the total carried, its totals and carrier; the notes marked
// printed once the document was handed over. A layout is its tables and the hook of its rows.

// What a field of a list form prints.
enum class ValorLista {
    Texto,          // the selection's column as it stands
    Linhas,         // the column with its line breaks joined
    Data,           // the column's date, dd/MM/yyyy
    Valor,          // the column's number in `formato`
    Fixo,           // `campo` itself
    Documento,      // the customer's CNPJ or CPF by its person type
    Transportadora, // the carrier's document by the person type of its entity
    Numero,         // the form number, its last six digits
    Hora,           // the time of the print
};
struct CampoLista {
    CampoLista(int l, int c, ValorLista v, QString campo_ = {}, QString formato_ = {}, int largura_ = 0, TFonte fonte_ = TFonte::normal,
               QString rotulo_ = {})
        : linha(l), coluna(c), valor(v), campo(std::move(campo_)), formato(std::move(formato_)), largura(largura_), fonte(fonte_),
          rotulo(std::move(rotulo_))
    {
    }
    int linha, coluna;
    ValorLista valor;
    QString campo;
    QString formato;
    int largura;      // right-aligned in this many characters (0: as it comes)
    TFonte fonte;
    QString rotulo;   // written before the value
};

// A bill's slot: number, due date and the value right-aligned to `largura`.
struct SlotTitulo {
    int linha, numero, vencimento, valor, largura;
};

// What a row's hook sees: the page, the current line it moves on, the running total it adds to.
struct LinhaDaLista {
    TF_Nota_Faturada *F;
    TRDprint *P;
    int linha;
    double total;
    int naPagina;    // lines already counted on the page
    int capacidade;  // lines the page holds now
};

struct FormularioLista {
    QString tag, unidade;  // the unit of work of the write-back
    TRDprint *TF_Nota_Faturada::*impressora = nullptr;
    int colunas = 80;
    TFonteTamanho fonte = TFonteTamanho::S17cpp;
    QString (*sql)(const QString &base, const QString &binds) = nullptr;
    // The form takes its numbers under the company's numbering (the six-zero skip), the note and
    // its titles renumbered before its page; else the note prints under its own.
    bool numeraPropria = false;
    std::vector<CampoLista> cabecalho;  // every sheet
    std::vector<CampoLista> rodape;     // the foot of every sheet
    std::vector<CampoLista> totais;     // the last sheet
    // The bills: one a slot; `titulosSeguem`, every bill, the slots again a line lower.
    std::vector<SlotTitulo> titulos;
    bool titulosSeguem = false;
    double (*fatorTitulos)(TF_Nota_Faturada *F) = nullptr;  // the bills' values times this (none: 1)
    // The rows from `primeiraLinha` (`linhaContinua` on a continuation form), `capacidade` lines a
    // form (one fewer once a total was brought forward). A full form turns while lines remain
    // (`porLinhas`) or, else, once the note has more rows than a form holds.
    int primeiraLinha = 0, linhaContinua = 0, capacidade = 0;
    bool porLinhas = true;
    int linhasDaLinha(TQuery *it) const { return ocupa ? ocupa(it) : 1; }
    int (*ocupa)(TQuery *it) = nullptr;  // the lines a row takes; with it a row that would not fit turns the form before it
    int pulaAntesDoTransporte = 0;       // blank lines between the last row and the carried total
    LinhasTransporte transporte;
    // Prints the row at `l.linha`, moves the line past what it printed and adds to the total;
    // returns the lines it counts on the page.
    int (*linha)(LinhaDaLista &l, TQuery *it) = nullptr;
    // After the rows, before the foot and totals (the line below the last row), and the last step.
    void (*depoisDasLinhas)(TF_Nota_Faturada *F, TRDprint *P, int linha) = nullptr;
    void (*finais)(TF_Nota_Faturada *F, TRDprint *P) = nullptr;
    // Written with the printed mark (":sequencial_nota_saida", ":nota_saida"); empty: nothing more.
    QString gravacaoAdicional;
};
void ImprimeFormularioLista(TF_Nota_Faturada *F, const FormularioLista &f);

// The fills of `largura` asterisks a sheet that goes on prints over the last sheet's fields.
struct Asteriscos {
    int linha, coluna, largura;
};
void Mascaras(LinhasTransporte &t, std::initializer_list<Asteriscos> mascaras);
void Mascaras(std::vector<TextoFolha> &m, std::initializer_list<Asteriscos> mascaras);
// `largura` asterisks at each of `colunas` on each of `linhas`.
void Mascaras(std::vector<TextoFolha> &m, std::initializer_list<int> linhas, const std::vector<int> &colunas, int largura);

// A form's table of columns (totals, summary, tax texts) set from a list, in order.
template <size_t N>
void Colunas(int (&tabela)[N], std::initializer_list<int> colunas)
{
    std::copy(colunas.begin(), colunas.begin() + std::min(N, colunas.size()), tabela);
}

// A note stored under its form number through Q_Atualiza_Nota: printed, series "1", its order's
// print date, its titles renumbered, the company's counter.
struct NotaNumerada {
    double nota, empresa, pedido, numero;
};
void GravaNumeroNota(TF_Nota_Faturada *F, const NotaNumerada &g);

// The numbers a run of notes takes, the next one kept per company (`pulaSeisZeros`: none ends in
// six zeros), and the one unit of work they are stored in: begun at the first number taken (whose
// numbering lock it holds until the write-back) or else at the write-back, so a run of reprints
// holds nothing while it prints. Without `trava` (a preview) the numbers are only read.
class NumeracaoDasNotas {
public:
    NumeracaoDasNotas(TDatabase *db, QString tag, QString unidade, bool pulaSeisZeros, bool trava = true);
    ~NumeracaoDasNotas();
    double proximo(double empresa);
    UnidadeTrabalho &trabalho();
    const std::map<double, double> &seguintes() const { return m_proxima; }  // per company, the number after the last taken

private:
    TDatabase *m_db;
    QString m_tag, m_unidade;
    bool m_pula, m_trava;
    std::map<double, double> m_proxima;
    std::unique_ptr<UnidadeTrabalho> m_trabalho;
};

// `pagina` on each note of `q` in its order on the open job, a new page between notes, then `q`
// closed; a failure drops the job.
void PaginasDasNotas(TRDprint *P, TQuery *q, const std::function<void()> &pagina);

// A run's notes on the open job in the order of `q`: a page a note (`pagina` with the note's
// number: its own from `proprio`, else the next typed one), a new page between notes, then Fechar.
// Only a job that reached the printer is written back (`entregue`), and only then, with
// `avancaDigitado`, does the typed number move past the last one used. A preview closed without
// printing or a failure anywhere gives the typed number back; a failure also drops the job.
void NotasNoTrabalho(TF_Nota_Faturada *F, TRDprint *P, TQuery *q, const std::function<std::optional<double>()> &proprio,
                     const std::function<void(double numero)> &pagina, const std::function<void()> &entregue, bool avancaDigitado);

// The run of every layout of the form: the page set on its printer, the notes handed over under
// key 0 in note-number order, `nota` on each; a failing note drops the open document.
void PercorreNotasSaida(TF_Nota_Faturada *F, int linhas, int colunas, TLpp lpp, const std::function<void()> &nota);

}  // namespace layout
