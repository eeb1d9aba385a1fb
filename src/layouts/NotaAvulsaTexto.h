#pragma once
// The engine shared by the stand-alone invoice forms of the host's manual-invoice screen: the
// notes handed over under NOVRA.CLAUSULA_IN key 0 (only ORIGEM "M"), each on its company's form,
// with header, recipient, titles, items (a products and a services block, or one item list), the
// continuation pages, the lower blocks and the printed note written back once its pages reached
// the printer. A form is a FormularioAvulso: its positions and a few switches.
#include "layouts/NotaSaidaTexto.h"
#include "print/TextPrinter.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace layout {

enum class Confirmacao {
    Dialogo,  // the host screen's print dialog, once per run
    Setup,    // the printer component's own set-up after Abrir
    Ambos,
    Nenhuma,
};

enum class NumeroNota {
    Proprio,   // the note's own NOTA_SAIDA
    Alocado,   // the next number under the numbering lock when controla_formulario is 0
};

// How the note number is printed.
enum class ImpressaoNumero {
    Expandido,    // "000000" in expanded print
    SeisUltimos,  // "000000"; a longer number prints its last six digits in the default font
    Mascara,      // "000000" in the default font (a longer number whole)
    Comp12,       // "000000" in comp12
    NegritoComp12,  // "000000" in bold comp12
    Decimal,      // its digits without leading zeros; a longer number its last six
};

enum class Itens {
    ProdutosServicos,  // a products block and a services block, with continuation pages
    Lista,             // one item list of every row, continued when the item area is full
    Corpo,             // one counted body of items and observations: fixed, or continued by capacity
    Uniao,             // the items and the body observation's pieces as rows of one list, told apart by their kind
    Conjugado,         // products and services in two areas of one page, continued together (ConjugadoAvulso)
};

// Columns of an item line of the body (0: not printed).
struct ColunasCorpo {
    int cod = 0, larguraCod = 7, desc = 0, qtd = 0, larguraQtd = 7, clas = 0, corteClas = 4, cst = 0, un = 0, peso = 0, larguraPeso = 6;
    int unit = 0, larguraUnit = 12, total = 0, icms = 0, ipi = 0;
    int pedaco = 50, pecas = 4;  // description pieces; 0 pieces: every one
    QString formatoQtd = QStringLiteral("00#.###");
    bool unidadeDoPeso = true;         // the product's weight unit where it has one, else the item's own
    bool descricaoComoGravada = false;  // the description whole as stored, on the item's line alone
};

// Columns of a product line of the union list (0: not printed); the quantity and weight by the
// item's unit: "KG" its quantity and weight, another unit its quantity when it has one.
struct ColunasUniao {
    int cod = 0, desc = 0, qtdKg = 0, clas = 0, cst = 0, un = 0, pesoKg = 0, qtdOutra = 0, unit = 0, total = 0, icms = 0, ipi = 0, ipiValor = 0;
    int pedaco = 40, pecas = 5;
};

// One line of an observation's pieces: how wide, how many (0: all), the first's and the others' column.
struct PecasTexto {
    int largura = 0, pecas = 0, coluna = 0, colunaSeguinte = 0;
};

// The ten amounts of the tax totals rows, in print order.
enum Total { BaseIcms, ValorIcms, BaseSt, ValorSt, Produtos, Frete, Seguro, Despesas, Ipi, TotalNota, NTotais };
// Carrier and volumes fields, in print order.
enum Transporte { Transportadora, TipoFrete, Placa, CgcTransp, EndTransp, CidTransp, UfTransp, IeTransp, Volumes, Especie, Bruto, Liquido, NTransporte };

struct Mascara {
    int linha, coluna;
    int vezes;  // the run of "*"
    bool soComServicos = false;
};

struct TextoFixo {
    int linha, coluna;
    QString texto;
};

// Columns of an item line of the one item list and how its weight prints.
struct ColunasLista {
    int cst = 51, un = 55, qtd = 57, peso = 65;
    QString formatoPeso = QStringLiteral("#####.00");
};

// The note query and the item rows of the Lodrinha forms: the client's own columns, or those of
// the rural property chosen on the host screen, and the ICMS-group observations among the items.
struct ListaLodrinha {
    bool novo = false;  // the new form: the items' IPI rate and value, the columns moved left
};

// The item list of the forms that print every row of the note in their own columns (0: not
// printed), with their own description pieces, and the blocks below it that follow the list.
struct ListaItens {
    int cod = 0, larguraCod = 7, desc = 0, clas = 0, corteClas = 4, cst = 0, un = 0, corteUn = 3;
    int qtd = 0, larguraQtd = 7, peso = 0, larguraPeso = 6, unit = 0, larguraUnit = 10, total = 0, larguraTotal = 10;
    int icms = 0, larguraIcms = 0, ipi = 0, ipiValor = 0, larguraIpiValor = 0;
    QString formatoQtd = QStringLiteral("00#.###"), formatoUnit = QStringLiteral("###,###,##0.0000");
    QString formatoIcms = QStringLiteral("#0.0"), formatoIpi = QStringLiteral("#0.0");
    bool icmsPorcento = false;    // the rate "0%", a missing one "%"
    bool alinhaAparado = false;   // values trimmed and right-aligned by their characters, not padded
    int pedaco = 40, pecas = 5;   // description pieces: width, at most
    // Text lines: a row of quantity 0, of type "S" or whose description passes `limiteValores`
    // prints its code and its description in pieces of `pedacoTexto` alone, and carries nothing.
    int pedacoTexto = 0, limiteValores = 200;
    // The ICMS-group observations as rows after the items, an empty line before each, in pieces of
    // 55 and 100 at `colObservacao` in comp17.
    int colObservacao = 0;
    // Lower blocks: the ICMS-group observations from `linhaObsGrupo`, or (`linhaObsGrupoPerto`) from
    // the line below the items while they end above it; in pieces of 139, 298 and 450.
    Pos obsGrupo;
    int linhaObsGrupoPerto = 0;
    bool regimeDecreto = false;   // only rules outside the decree's regime, or in it for a client in it
    Pos obsCorpo;                 // the body observation, 150 a line on two lines
    int linhaAposResumo = 0;      // the current line after summary rows (without: the summary's line)
    int colAdicionais = 0;        // the additional data from the current line, 70 a line
    int linhaLimiteAdicionais = 57;  // its fifth to seventh pieces while the line before stands above it
    Pos vencimentos;              // "Data Vencimento: " and the titles' due dates, cut to 60
};

// A field of an item line by columns: its column (0: not printed), its mask and the width it is
// right-aligned to with blanks (0: as formatted).
struct CampoItemAvulso {
    int coluna = 0;
    QString mascara;
    int largura = 0;
};

// The one item list's line by columns: the code (right-aligned to `larguraCod`), the description
// in `pecas` pieces of `pedaco` from `desc`, and the fields.
struct ColunasItemAvulso {
    int cod = 0, larguraCod = 7, desc = 0, pedaco = 53, pecas = 4;
    CampoItemAvulso peso, cst, un, qtd, unit, total, icms, ipi, ipiValor;
};

// The conjugated form of products and services: product lines from `linhaProdutos`, `capacidade`
// a page (one less after a brought-forward line), service lines from `linhaServicos` (from
// `linhaServicosContinuacao` on a continuation page) up to `ultimaServicos`; the titles in slots,
// the body observation in pieces from a fixed line, the ISS, services and products totals and the
// retained taxes below the carrier block; the stub's number on a page left, the number in the
// continuation header.
struct ConjugadoAvulso {
    int linhaProdutos = 21, capacidade = 8, linhaServicos = 33, linhaServicosContinuacao = 34, ultimaServicos = 37;
    int colCod = 1, colDesc = 7, pedacoDesc = 36, pecasDesc = 5, colCst = 48, colUn = 52, colQtd = 53, colUnit = 65, colTotal = 79, colIcms = 94;
    int colServico = 2, pedacoServico = 68, restoServico = 200;
    int colObs = 7, pedacoObs = 55, restoObs = 100;
    std::vector<Titulo> titulos;  // the value right-aligned to `larguraValorTitulo`
    int larguraValorTitulo = 15;
    Pos obsCorpo;
    int pedacoObsCorpo = 90, pecasObsCorpo = 4;
    Pos iss, totalServicos, totalProdutos;
    Pos retencao;                 // the retained taxes' title; its rows below it
    int colAliquotaRetencao = 14, colValorRetencao = 22;
    Pos stub, numeroContinuacao;
};

// The continued item list of one column set: every item in its order from `linhaItens`,
// `capacidade` lines a page (one less after a brought-forward line), the description in pieces,
// the product's observation below its item in comp17; a full page always carries the amount to a
// new one while a line is still to come. Then the body observation in pieces, a tax box of the
// note's tax of type `tipoImposto`, and the foot: the packaging declaration when an item under
// batch control has an observation, else the additional data.
struct ContinuadoAvulso {
    int linhaItens = 22, capacidade = 13;
    int colCod = 0, colDesc = 7, pedacoDesc = 36, pecasDesc = 5, colCst = 0, colUn = 0;
    CampoItemAvulso qtd, unit, total, icms;
    int colObs = 7, pedacoObs = 55, restoObs = 100;
    bool semAcentos = false;          // the client's, observations' and carrier's texts without accents
    std::vector<Titulo> titulos;      // the value right-aligned to `larguraValorTitulo`
    int larguraValorTitulo = 15;
    Pos obsCorpo;
    int pedacoObsCorpo = 90, pecasObsCorpo = 4;
    Pos stub;                         // the number of a page left
    Pos numeroContinuacao;            // the continuation header's number; none: the first page's header again
    int corteNaturezaContinuacao = 25;
    Pos baseImposto, valorImposto;    // the tax box (no position: none)
    int tipoImposto = 11;
    Pos declaracao;                   // the packaging declaration, pieces of 60 a line (none: nothing with the batch flag)
    Pos adicionais;                   // the additional data: up to `limiteAdicionais` plain, else comp12 pieces
    int limiteAdicionais = 42, pedacoAdicionais = 42, pecasAdicionais = 4;
};

// The products and services blocks in a form's own columns (`Itens::ProdutosServicos`; without
// them, Zelmor's): the item queries, the product line, the service passes, the titles in a grid,
// the body observations, the lower fields the Zelmor form has not and the foot.
struct BlocosAvulsos {
    // The product query: the items alone, with their sequence and operation nature, with the
    // note's ICMS-group observations as rows after them, or with the note's discounts as rows of
    // kind "D" (then the service query has them too).
    enum class Produtos { Itens, ComObservacoes, ComDescontos };
    Produtos produtos = Produtos::Itens;
    int pedacoOrcamento = 45;          // the description piece the item-line budget counts
    std::optional<TFonte> fonteProduto, fonteServico;
    // Product line (0: not printed): the code in `mascaraCod` right in `larguraCod`; the description,
    // its first piece then up to `pecas` of `pedaco`, each left in `larguraDesc` (0: as it is) and,
    // with `descricaoSemAcentos`, through SubstituiAcentos; the item's operation nature cut.
    int cod = 0, larguraCod = 5, desc = 0, primeiroPedaco = 27, pedaco = 32, pecas = 6, larguraDesc = 0;
    QString mascaraCod = QStringLiteral("#####");
    bool descricaoSemAcentos = false;
    int cfop = 0, corteCfop = 25, clas = 0, cst = 0, un = 0;
    CampoItemAvulso peso, qtd, unit, total, icms;
    // Discount rows of the product query, printed only when the note has no service rows.
    CampoItemAvulso descontoPercentual, descontoTotal;
    // Service passes: the pieces at `colServico`, `pedacoServico` each; the values when the row
    // begins (`valoresServico`); the second piece only below the page's last service line
    // (`quintaLinha`); both pieces left in `larguraServico` through SubstituiAcentos
    // (`servicoSemAcentos`); the withheld income tax line, with its rate (`irrfComTaxa`).
    int colServico = 8, pedacoServico = 27, larguraServico = 0;
    bool valoresServico = false, quintaLinha = true, servicoSemAcentos = false, irrf = true, irrfComTaxa = false;
    CampoItemAvulso qtdServico, unitServico, totalServico;
    // Discount rows of the service query: one line below the service line, the text cut.
    int colDescontoServico = 0, corteDescontoServico = 36;
    CampoItemAvulso percentualServico, valorDescontoServico;
    // Titles from `linhaTitulos`, a line of the columns' slots after another (every title; with
    // `limiteTitulos`, only so many, filling each column's lines first); the value in
    // "###,###,##0.00" through AlinhaDireita to `larguraValorTitulo` (own alignment with
    // `valorTituloSemAparar`); the payment condition before them.
    struct ColunaTitulo {
        int vencimento, valor;
    };
    int linhaTitulos = 0, larguraValorTitulo = 10, limiteTitulos = 0, linhasTitulos = 1;
    std::vector<ColunaTitulo> colunasTitulos;
    bool valorTituloSemAparar = false, vencimentoOriginal = true;
    Pos condicaoPagamento;
    // Header fields in their own fonts and cuts (their engine places left empty).
    enum class Campo { Natureza, Operacao, Nome, Endereco, Bairro, Fone };
    struct FonteCampo {
        Campo campo;
        Pos pos;
        std::optional<TFonte> fonte;
        int corte = 0, corteContinuacao = 0;  // 0: whole
    };
    std::vector<FonteCampo> camposCabecalho;
    // Body observations: at a fixed place in pieces (`obsFixa`), or from the current line in
    // pieces of `pedacoObsCorrente` and the ICMS-group observations in pieces of
    // `pedacoObsGrupoCorrente` at `colObsCorrente`; none stops past `ultimaLinhaObs`.
    Pos obsFixa;
    int pedacoObsFixa = 95, pecasObsFixa = 2;
    int colObsCorrente = 0, pedacoObsCorrente = 150, pedacoObsGrupoCorrente = 145, ultimaLinhaObs = 0;
    // The additional-data area of reduced-base lines or of the ICMS given off a public body.
    int linhaAreaAdicional = 0;
    // Lower fields: the products total of the note's product items, the carrier's CNPJ through
    // FormataCNPJ ("." and empty as they are), the brand of the volumes; all right in 10.
    Pos totalProdutosItens, cnpjTransportadora, marcaVolumes;
    // Foot of every page of the note (the name cut and in its font, the total in "#0.00" right in
    // 10, the client's trade name and the plate) and the number of the note's last page.
    Pos peNome, peTotal, peFantasia, pePlaca, peNumero;
    int cortePeNome = 60;
    std::optional<TFonte> fontePeNome;
    bool peNaContinuacao = false;      // the trade name and the plate also on a page that continues
    ImpressaoNumero estiloPeNumero = ImpressaoNumero::Mascara;
    Pos numeroRodape;                  // the number of a page that continues, in `estiloNumeroRodape`
    std::optional<ImpressaoNumero> estiloNumeroRodape;  // empty: the header's
    // The titles and the body observation stop at the last line of their area (0: no stop).
    int ultimaLinhaTitulos = 0;
    // The body observation from the current line after the products, or from the service line
    // after each services block of a note of services only: the line first advances by 4 when the
    // text passes `pedacoObsItens`, else by 1; then the text whole, or in up to `pecasObsItens`
    // pieces, a line each, at `colObsItens`.
    int colObsItens = 0, pedacoObsItens = 90, pecasObsItens = 4;
    // The ICMS-group text of the note's order category, or the additional data, from this place
    // (up to `limiteTextoAdicional` whole, longer in comp12 pieces), then the tax observations of
    // the note's operation natures and tax types, in pieces of 46 and a last one of 25.
    Pos textoAdicional;
    int limiteTextoAdicional = 48, ultimaLinhaTextoAdicional = 0;  // 0: no stop
    int larguraTotalProdutosItens = 10;  // 0: as formatted
    // The preview's print button at each note: the component's, always active, or inactive while
    // the report is previewed; the notes written back only when the report is not previewed.
    enum class Botao { Componente, Ativo, InativoNaPrevia };
    Botao botao = Botao::Componente;
    bool gravaSoSemPrevia = false;
    bool gravaContador = true;         // the company's counter raised to the written number
};

struct FormularioAvulso;

// The note being printed, as a form's own step sees it: its row of the selection, the printer and
// the run's current line.
// The parameters of the note's company (NOVRA_VEN.PARAMETROS; no row reads 0).
struct ParametrosEmpresaAvulsa {
    double tipoNota = 0, ipiNota = 0, percentualBase = 0, freteNota = 0;  // IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA
};

struct NotaAvulsaAberta {
    TQuery *nota;
    TRDprint *impressora;
    int &linha;
    const FormularioAvulso &form;
    double impresso = 0;  // the number the note prints under
    ParametrosEmpresaAvulsa parametros{};  // of its company, read for a form whose columns, blocks or own steps ask for them
    QString texto(const QString &campo) const;
    double numero(const QString &campo) const;
};

// A form's own steps at the run's named points (empty: none).
struct PassosAvulsos {
    // The recipient's state registration as the form prints it, from the one the run read.
    std::function<QString(const NotaAvulsaAberta &, const QString &inscricao)> inscricao;
    // The closing lines: just before the stub notice (from the current line, which it advances)
    // and after it.
    std::function<void(NotaAvulsaAberta &)> antesDoCanhoto, aposCanhoto;
    // The producer of the inspection line; none: no line. Without it, `ProdutorComSif`.
    std::function<std::optional<QString>(const NotaAvulsaAberta &)> produtor;
    // The form as this note prints it, once its company's parameters applied (`parametros` of the note).
    std::function<void(const NotaAvulsaAberta &, FormularioAvulso &)> formaDaNota;
    // Below the foot of a counted body, with its item rows.
    std::function<void(NotaAvulsaAberta &, TQuery *itens)> aposPe;
    // After the body observation, in place of the tax summary (which then prints with its title
    // even without rows): true when the form printed a block of its own there.
    std::function<bool(NotaAvulsaAberta &)> emLugarDoResumo;
};

// The plant's producer name while the note's company has a SIF (`comEmpresa9`: company 9 by its
// own name); none without a SIF.
std::optional<QString> ProdutorComSif(const NotaAvulsaAberta &n, bool comEmpresa9 = false);

// Hands a note of this company to another form; false: prints on its own.
using PlantaAvulsa = bool (*)(int empresa, FormularioAvulso &destino);

struct FormularioAvulso {
    QString tag;
    // Page and confirmation.
    int linhas = 66, colunas = 80;
    std::optional<TLpp> lpp;           // empty: the component's own
    TFonteTamanho pitch = TFonteTamanho::S20cpp;
    std::optional<bool> preview;       // empty: the component's own
    bool spooler = false;
    Confirmacao confirmacao = Confirmacao::Dialogo;
    bool dialogoAntesDasNotas = false;  // the dialog before the note query is read
    // One printer job per note (each allocated number with its own job) or one for the run.
    bool trabalhoPorNota = false;
    NumeroNota numeroNota = NumeroNota::Proprio;
    bool pulaMilhao = false;           // an allocated number ending in six zeros is skipped
    PlantaAvulsa planta = nullptr;

    // Header and recipient.
    ImpressaoNumero impressaoNumero = ImpressaoNumero::Expandido;
    std::optional<TFonte> fonteCabecalho;  // empty: Imp
    Pos marca, numero, natureza, operacao, nome, documento, emissao, endereco, bairro, cep, saida, horaSaida, cidade, fone, uf, inscricao;
    int corteNatureza = 40;
    bool naturezaComCodigo = false;    // code "-" description
    bool operacaoComPonto = true;      // 5102 as 5.102
    bool nomeComCodigo = true;         // the entity's code " - " its name
    bool estrangeiroIsento = true;     // person type "E": zero CNPJ and "ISENTO"
    bool inscricaoFormatada = false;   // the registration through novra.formata_rg_inscricao
    Pos horaContinuacao;               // the server's time on continuation pages
    // The note query with the company's name and inspection number, the exit time and the
    // substitution figures; the exit time printed as the query gives it.
    bool dadosEmpresa = false;
    std::optional<TFonte> fonteNatureza;  // empty: as the header
    Pos numeroPe;                      // the number once more on every page
    // Amount in words in capitals, pieces of 80 from `extenso` (0 pieces: all).
    Pos extenso;
    int pecasExtenso = 3;
    // Titles one per slot, number, due date and value on one line; `titulosAposExtenso`: the slots'
    // lines count from the amount in words' last line.
    std::vector<Titulo> slotsTitulos;
    bool titulosAposExtenso = false;

    // Titles one after the other on a line from `titulosCorridos`, a new line when a text would pass
    // the column `limiteTitulosCorridos`; `espacoTitulosCorridos` blanks between them.
    Pos titulosCorridos;
    int limiteTitulosCorridos = 146, espacoTitulosCorridos = 10;

    // Titles: number, due date two lines lower, value three lines lower.
    int linhaTitulos = 0;
    std::vector<int> colTitulos;

    // Items.
    Itens itens = Itens::Lista;
    int linhaItens = 0, linhaItensContinuacao = 0;
    // Products and services blocks.
    int limiteProdutos = 10, linhaServicos = 0, limiteServicos = 5;
    int limiteObservacoes = 20, colObservacoes = 16;
    std::vector<Mascara> mascaras;
    Pos numeroRodape;                  // the number at the foot of a page that continues
    Pos transportarProduto, deTransporteProduto, deTransporteServico;  // column of the carried lines
    Pos aliquotaIss, valorIss, totalServicos;
    // One item list.
    int capacidade = 0;                // item lines a page
    int linhaContinuacaoLista = 0;     // the line a continuation page starts from
    ColunasLista colunasLista;
    // The carried lines of the list: "A TRANSPORTAR" this many lines below the last item line, at
    // its column; "DE TRANSPORTE" at its column.
    int saltoTransportar = 1, colTransportar = 28, colDeTransporte = 10;
    std::optional<ListaLodrinha> lodrinha;
    Pos tituloUnico;                   // the first title on one line
    Pos postoFiscal;                   // the fiscal-post line, on every page
    QString textoMarca = QStringLiteral("XX");
    bool documentoSemMascara = false;  // the tax number as stored
    bool cepHifenContinuacao = false;  // a continuation page's postal code as 99999-999
    bool horaDaSaida = false;          // `horaSaida`: the time part of the note's exit date
    bool enderecoPropriedade = false;  // the property's description and district as the address
    bool gravaSemNumeracao = true;     // written back also when the form does not number
    bool recusaNumeroZero = false;     // a note to print under its own number 0 is refused
    std::optional<TFonte> fonteItens;  // empty: Imp
    Pos observacoesFixas;              // the body observations at a fixed place, never over an item
    int pedacoObservacoesFixas = 90;   // in up to four pieces
    std::vector<Mascara> mascarasLista;
    // Counted body.
    ColunasCorpo corpo;
    PecasTexto obsCorpo, obsGrupo;
    int colClausulaCif = 0;            // the CIF freight line (0: none)
    int limiteCorpo = 20;              // fixed body: more lines refuse the note
    int linhaCabecalho = 0;            // the line a continuation page's header leaves
    // Union list: its product columns, and the ICMS-group observations from a fixed line below it.
    ColunasUniao uniao;
    int linhaObsGrupo = 0;
    // The union list's additional data from the current line: the last piece only while the line
    // before it stands above `linhaUltimoAdicional`.
    int linhaUltimoAdicional = 0;

    // Lower blocks.
    Pos totais[NTotais];
    int larguraTotais[NTotais] = {};   // right-aligned in so many positions by their characters (0: as formatted)
    QString campoIpi = QStringLiteral("VALOR_TOTAL_IPI");
    std::vector<TextoFixo> textosFixos;     // fixed texts of the lower blocks
    std::vector<TextoFixo> textosMascaras;  // and of a page that continues, among its masks
    Pos transporte[NTransporte];
    std::optional<TFonte> fonteBlocos;
    bool freteSoFob = true;            // the freight only when the note's freight is not CIF
    bool baseSoComIcms = false;        // the ICMS base 0 when the note's ICMS value is 0
    QString semTransportadora = QStringLiteral("O PROPRIO");  // the carrier's name of a note without one
    bool enderecoTranspComNumero = false;  // the carrier's street and number
    int corteCidadeTransp = 0;         // 0: whole
    Pos adicionais;
    int pedacoAdicionais = 70, pecasAdicionais = 6;
    std::optional<TFonte> fonteAdicionais;
    bool substituicao = false;         // the substitution base and value of the note, not "0,00"
    QString campoValorSt = QStringLiteral("VALOR_ICMS_SUBSTITUICAO");
    QString formatoPeso = QStringLiteral("###.000");
    int larguraPeso = 0;               // gross and net weight aligned right (0: as formatted)
    bool placaComp12 = false;
    bool documentoTranspPorTipo = false;  // the carrier's number in the mask of its entity's person type
    bool substituicaoDasFuncoes = false;  // the substitution base and value from the database's functions
    std::optional<TFonte> fonteMarca;     // empty: as the header
    // Inspection line: producer and SIF, whole or in pieces of `pedacoProdutor`; the current line
    // set there (`produtorFixaLinha`: even without one); the producer from `passos.produtor`.
    Pos produtor;
    int pedacoProdutor = 0;
    bool produtorFixaLinha = false;
    // Additional data from the current line (column, 0: at `adicionais`), before or after the summary.
    int colAdicionaisCorrente = 0;
    int linhaAntesAdicionais = 0;      // the current line set before the additional data (0: kept)
    Pos numeroFinal;                   // the number once more on the note's last page, default font
    bool adicionaisAposResumo = false;
    bool resumoComTitulo = true;
    QString tituloResumo = QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
    int colTituloResumo = 0;           // 0: a column before the first field
    // Foot line: issue date, "Cliente: " and name cut, "Valor Total: ", the number in comp12.
    int linhaPe = 0, colPeData = 0, colPeCliente = 0, cortePeCliente = 60, colPeValor = 0, colPeNumero = 0;
    QString prefixoPeCliente = QStringLiteral("Cliente: ");
    TFonte fontePeNumero = TFonte::comp12;
    std::optional<ImpressaoNumero> impressaoNumeroPe;  // `numeroPe`; empty: as the header's
    int linhaResumo = 0;
    bool resumoOperacaoInteira = false;  // the tax table's operation code cut to its whole part
    int colResumo[5] = {};
    int linhaLegenda = 0;
    bool legendaSemLimite = false;     // every entry, a line of `colLegenda` after another
    std::vector<int> colLegenda;
    // Counted body: blank lines left between the last item line and the observations (not counted).
    int saltoObservacoes = 0;
    // One item list in the form's own columns (`Itens::Lista`), and its lower blocks.
    std::optional<ListaItens> listaItens;
    // The district at one place on the first page and at another on continuation pages (both
    // empty: `bairro` on every page).
    Pos bairroPrimeira, bairroContinuacao;
    int corteNaturezaContinuacao = 0;  // the nature of operation cut so on continuation pages (0: as the first)
    Pos horaEstacao;                   // the workstation's time, read again on every page
    // Titles two to a line from here: number, due date and value at the columns of `colTitulosPares`
    // (three for the first of a line, three for the second); every title.
    Pos titulosPares;
    int colTitulosPares[6] = {};
    // The printed mark alone, for every printed note whatever its state: SITUACAO "I", with SERIE
    // "U" when the configuration's controla_formulario is not 0; titles and counter untouched.
    bool marcaSimples = false;
    // The note query of the client's own name and addresses (no entity, no rural property); a
    // note without carrier has no carrier's name.
    bool notasClienteProprio = false;

    // Switches added later; each default keeps the forms above as they print.
    // A previewed job's numbers: handed out for the preview without the lock and allocated again
    // under it just before the preview sends; a number another station took meanwhile cancels the
    // print. Nothing is written unless the job was sent.
    bool numeroNaPrevia = false;
    bool entidadeOpcional = false;     // a client without an entity row still prints
    // The selection adds the freight's ICMS rate, the rural property and the substitution base
    // and value of the database's functions.
    bool colunasFreteSubstituicao = false;
    // The company's parameters: with IMPRIME_IPI_NOTA 1 the item line of `colunasItemIpi` and the
    // substitution value and IPI total at `colTotaisIpi`.
    std::optional<ColunasItemAvulso> colunasItem, colunasItemIpi;  // the one item list's line by columns
    int colTotaisIpi = 0;
    // The body observation at a fixed place: up to `limiteObservacaoCorpo` characters whole, a
    // longer one as `pedacoObservacaoCorpo` characters and, on the next line, at most
    // `restoObservacaoCorpo` more.
    Pos observacaoCorpo;
    int limiteObservacaoCorpo = 120, pedacoObservacaoCorpo = 150, restoObservacaoCorpo = 300;
    // Closing lines from `linhaFechamento`: the additional data in pieces of 80 from column 1 (a
    // line each, at most four), the form's own lines (`passos`), the stub notice at `colFechamento`.
    int linhaFechamento = 0, colFechamento = 10;
    // Every note not yet printed numbered under the lock, which lasts to the write-back of the
    // job's notes once it was handed over; the notes of a company in the job consecutive numbers.
    bool numeroNoTrabalho = false;
    bool gravaUf = false;              // the recipient's state stored with the note
    bool colunaValorIss = false;       // the selection adds the ISS of the note's items (VALOR_ISS)
    bool propriedadeEnderecoInscricao = false;  // a note's property: its street alone and its state registration
    std::optional<ConjugadoAvulso> conjugado;
    std::optional<ContinuadoAvulso> continuado;
    // Numbered in the job only while controla_formulario is 0; otherwise the note's own number and,
    // once printed, its printed state alone.
    bool numeroComControle = false;
    // A note's property by its name "-" its street (with `propriedadeEnderecoInscricao`, its state
    // registration): the selection adds the property's name, which the other forms leave alone.
    bool propriedadeNomeEndereco = false;
    std::optional<BlocosAvulsos> blocos;
    PassosAvulsos passos;
};

// The forms' own right alignment: blanks before the text, which is neither trimmed nor cut.
QString PreencheEsquerda(const QString &texto, int largura);
// The recipient's tax number in its mask, the stored characters taken as they stand: CNPJ for
// person type "J", CPF for any other.
QString DocumentoAvulso(const QString &tipoPessoa, const QString &documento);

// Whether the module controls its forms (controla_formulario not 0, or not set): then the notes
// keep their own numbers and a printed one is marked with the series "U".
bool ControlaFormulario();

// A note to print under its own number that has none: the message, then the run's silent abort.
[[noreturn]] void RecusaNotaSemNumero(double sequencial);

// Prints the notes handed over under key 0 on the form; `dono` owns the run's queries.
void ImprimeNotasAvulsas(QObject *dono, TRDprint *impressora, const FormularioAvulso &form);

// The written-back mark of a printed stand-alone note: SITUACAO "I" and its number, its titles
// renumbered after it, the company's counter raised to it; in one unit of work.
// `uf`: the recipient's state stored with the note when it is a state's code; `contador` false:
// the company's counter untouched.
void GravaNotaAvulsaImpressa(const QString &tag, double sequencial, double empresa, double numero, const QString &uf = QString(), bool contador = true);

// The printed state alone of a stand-alone note that the form did not number, in one unit of work.
void MarcaNotaAvulsaImpressa(const QString &tag, double sequencial);
// The printed mark alone, with the series of a module that controls its forms, inside whatever
// unit of work the caller has open.
void MarcaNotaAvulsaComSerie(const QString &tag, double sequencial, bool serie);
// A receivable title's number under the note's: its tail from the first "-"; without one the
// note's number alone.
QString TituloRenumerado(const QString &antigo, double numero);

}  // namespace layout
