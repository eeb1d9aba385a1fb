#pragma once
// The engine shared by the return-invoice forms on the text printer: the returns handed over under
// NOVRA.CLAUSULA_IN key 0 (each the entry note of goods a customer sent back) printed one page
// each, with customer, items, discounts, additional data, totals, carrier and referenced outgoing
// notes at the positions of one form, and each printed return written back with its entry-note
// number once its page really went to the printer. A form is a FormularioDevolucao: its positions
// and a few switches.
#include "layouts/ExecucaoTexto.h"
#include "layouts/NotaSaidaTexto.h"
#include "print/TextPrinter.h"

#include <QString>
#include <array>
#include <vector>

class TComponent;

namespace layout {

enum class Preparo {
    S1,  // Abrir, then the set-up dialog
    S2,  // Abrir only
    S3,  // Abrir, then the set-up dialog (a cancel stops the run, as in S1)
    S4,  // the host screen's print dialog first, then as S2
    S4S1,  // the host screen's print dialog first, then as S1
};

enum class Numeracao {
    N1,      // the entry note's own number
    N2,      // the company's next form number while the configuration does not control the form
    Sempre,  // the company's next form number at every first print
    Serie6,  // one above the company's series "6" notes and returns while the configuration does not control the form
};

// How the entry-note number is printed.
enum class FormatoNumero {
    Zeros,        // "000000"
    Digitos,      // its plain digits
    SeisUltimos,  // its plain digits, the last six of a longer number
};

// The return's observation on fixed lines of its last sheet: one piece a line, of these sizes.
struct AdicionalFixo {
    int linha = 0, coluna = 0;  // 0: none
    std::vector<int> pedacos;
};

// The entry note's ICMS records (type 1, taxation 3) under their heading, one a line.
struct ResumoIcms {
    Pos cabecalho;  // 0: none
    std::array<int, 5> colunas = {};  // operation, base, observation, credited tax, rate
    int limite = 0;       // lines the form holds for them
};

// Continuation sheets: a return longer than a sheet goes on over further sheets, its running total
// carried from the foot of one to the head of the next and the header repeated on each (the
// carried lines and the fills of every sheet but the last are the run's LinhasTransporte).
struct Continuacao : LinhasTransporte {
    int porFolha = 0;                 // rows of a sheet (0: one sheet, the capacity rule holds)
    // Item lines of a sheet, counted line by line (observation pieces too), the last row kept on
    // the sheet of the additional data; the brought-forward line always printed (0: rows a sheet).
    int porLinhas = 0;
    int divisorFolhas = 0;            // rows per sheet in the count of sheets the folios show
    int primeiraFolha = 0;            // rows of the first sheet in that count (0: as the others)
    bool folhasPorLinhas = false;     // that count over the item lines (rows with their observation lines), not the rows
    bool limitaFolhas = false;        // no new sheet once the count of sheets is used up
    bool descontaTransporte = false;  // a sheet holds one row less once a brought-forward line printed
    bool quebraNoUltimo = false;      // a full sheet breaks also after the return's last row
    int linhaRetomada = 0;            // the line above the rows of a later sheet
    Pos folha;
    QString folhaContinua, folhaFinal;  // %1 the sheet, %2 the sheets ("00")
};

// The fills of the carrier block of a continued sheet: on the carrier's address line the address,
// the city, the state and the registration; two lines below, on its volumes line, the volumes, the
// species and the two weights.
struct FillsEnderecoVolumes {
    int linha, endereco, cidade, uf, inscricao, volumes, especie, bruto, liquido;
};
void PreencheEnderecoVolumes(Continuacao &c, const FillsEnderecoVolumes &e);
// ... and on the carrier's own line, as Vantrelo's forms lay it, the name, the freight kind, the
// plate and the tax number.
struct FillsTransportador {
    int linha, nome, frete, placa, documento;
};
void PreencheTransporte(Continuacao &c, const FillsTransportador &t, const FillsEnderecoVolumes &e);

// The customer block of a return's header as the engine prints it, which a form's own step may
// change: the texts, and the header row they come from (its columns by name).
struct ClienteImpresso {
    QString nome, documento, inscricao, operacao;
    TQuery *cabecalho = nullptr;
};
using AjusteCliente = void (*)(ClienteImpresso &cliente);

// The carrier's tax number and the gross weight of the totals block as the engine prints them,
// which a form's own step may change.
struct TransporteImpresso {
    QString documento;                // the carrier's tax number as stored
    bool documentoComDigitos = false;  // a number a mask can take (no carrier, or no digit: printed as stored)
    QString pesoBruto;                // empty: not printed
    TQuery *cabecalho = nullptr;
};
using AjusteTransporte = void (*)(TransporteImpresso &transporte);

// A form's own write-back of a printed return, in place of the engine's number and counter:
// whether the return is written back (by its header row), and the write.
struct GravacaoPropria {
    bool (*grava)(TQuery &cabecalho);
    void (*escreve)(double idDevolucao);
};

// A form whose returns mark their batch movements with the printed number: the write, with the
// statement tag's comment ("/*PRG #6470*/ "), the return and its number.
using MarcaLotes = void (*)(const QString &marcaSql, double idDevolucao, double numero);

struct FormularioDevolucao;

// A return's rows as a form lays them out itself below the printed header, over the run's page
// break: its items opened and the return's observation of the fixed lines (empty: none).
struct LinhasAbertas {
    TRDprint *impressora;
    const FormularioDevolucao &form;
    TQuery *itens;
    QuebraDeFolha &quebras;
    QString adicionalFixo;
};
using LinhasDaDevolucao = void (*)(LinhasAbertas &);

// Hands a return of this company to another form (the plant forms); false: prints on its own.
using PlantaDevolucao = bool (*)(int empresa, FormularioDevolucao &destino);

struct FormularioDevolucao {
    QString nome;                // the routine's name, for messages
    QString tag;                 // statement tag, such as "PRG#7920" (empty: none)
    int linhas = 0, colunas = 0;
    TLpp lpp = TLpp::Oito;
    TFonteTamanho fonte = TFonteTamanho::S20cpp;
    bool spooler = false;        // prints through the print queue, whatever the caller's component says
    bool preview = false;        // the job opens in the component's preview
    Preparo preparo = Preparo::S1;
    Numeracao numeracao = Numeracao::N1;
    int capacidade = 20;         // item rows and additional-data lines of one sheet
    bool semSubstituicao = false;  // the substitution figures are left out and print "0,00"
    bool semHora = false;        // no time of entry in the header query
    bool semTipoNota = false;    // no return kind in the header query
    PlantaDevolucao planta = nullptr;
    QString tagEmpresa;          // the company query's tag
    bool avisaEmpresa = false;   // a company that cannot be read is told and taken as 0
    bool guardaNotaEntrada = false;  // the write-back is guarded by the entry note's situation, not the return's
    bool gravaNotaCancelada = false;  // ... and an entry note in 'C' is written back too
    bool pulaMilhao = false;     // a number ending in six zeros is skipped
    // The header: the return's own observation in place of the entry note's, no volumes counted,
    // the customer's address, tax number and phone from the entry note's rural property.
    bool observacaoDevolucao = false;
    bool volumesZero = false;
    bool propriedadeDaNota = false;
    bool clienteSemEntidade = false;  // the customer's own name and tax number, no entity or configuration
    bool volumesDasNotas = false;     // the volumes of the referenced outgoing notes
    bool ordemNotaEntrada = false;    // the returns in entry-note order
    const GravacaoPropria *gravacao = nullptr;  // the form's own write-back (none: the engine's)

    int limiteItens = 0;         // product rows the item area holds (0: no limit)

    // Header block.
    Pos marca, numero, natureza, operacao, nome_, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf, inscricao, hora;
    TFonte fonteNatureza = TFonte::normal;
    TFonte fonteOperacao = TFonte::normal;
    TFonte fonteCliente = TFonte::normal;  // name, address, district and phone
    int corteNome = 0, corteEndereco = 0, corteBairro = 0;  // first N characters (0: whole)
    AjusteCliente ajusteCliente = nullptr;  // the form's own step on the customer block (none: as the engine prints it)
    bool numeroExpandido = true;    // the entry-note number in the expanded font
    FormatoNumero formatoNumero = FormatoNumero::Zeros;
    QString textoMarca = QStringLiteral("XX");
    int corteNatureza = 40;
    bool cepContinuacao = false;     // the CEP as 99999-999 on a later sheet
    Pos emissaoContinuacao;          // the issue date on a later sheet (0: as on the first)
    Pos horaDaEntrada;               // the time of day of the entry date
    Pos horaAtual;                   // the workstation's time; on a later sheet the entry date's time

    // Item rows: the line above the first; product columns (0: not printed).
    int linhaItens = 0;
    int cCod = 0, cDesc = 0, cQtd = 0, cClas = 0, cCst = 0, cUn = 0, cPeso = 0, cUnit = 0, cTotal = 0, cAliq = 0;
    int largPeso = 7;
    int corteDescricao = 40;
    QString formatoQtd = QStringLiteral("00#.###");
    int largTotal = 10;
    QString formatoAliquota = QStringLiteral("#0.0");
    int largAliquota = 0;             // with the percent sign, right-aligned in this many characters (0: the format)
    int largAliquotaIpi = 0;
    bool ipiDoItemSaida = false;      // the outgoing item's IPI rate, not the product's
    QString formatoValorIpi = QStringLiteral("###,###,##0.00");
    int largValorIpi = 0;
    bool descricaoQuantidadeKg = false;  // a row in 'KG': its quantity after the description
    int cPesoKg = 0;                  // a row in 'KG': its weight here in place of the quantity, which others print only when not 0
    bool soProdutos = false;          // no discount rows
    bool totalPorQuantidade = false;  // quantity times unit value whatever the unit
    bool ordemItem = false;           // by the returned item, then its description
    int cObsItem = 0, pedacoObsItem = 80;  // the ICMS rule's observation on the line below its row, counted
    int cAliqIpi = 0, cValorIpi = 0;  // the product's IPI rate and the outgoing item's IPI value
    bool observacoesCorpo = false;    // the referenced notes' body observations as observation rows
    // The items of the order: the order item's billing description and unit, the ICMS rule's reverse
    // operation on every row, the SUFRAMA line; product rows and text rows only.
    bool itensPedido = false;
    bool semOrdem = false;            // the rows in the database's order
    int cNatureza = 0;                // every row: the reverse operation
    bool pesoOuQuantidade = false;    // one column: the weight of a row in 'KG', else the quantity
    TFonte fonteItens = TFonte::normal;
    QString formatoCodigo = QStringLiteral("#######");
    int largCodigo = 7;
    int cDescDesconto = 0, cValorDesconto = 0;  // discount rows
    int cObs = 0;                // observation rows
    int cAdicional = 0, pedacoAdicional = 122;  // additional data
    bool adicionalSemLinha = false;  // the additional data right after the last row, without an empty line
    int largQtd = 7;
    bool ordemDescricao = false;     // the rows by description, then by the return's note row

    // Totals: two lines of five values.
    int linhaTotais1 = 0, linhaTotais2 = 0;
    int tCol1[5] = {}, tCol2[5] = {};  // 0: not printed
    int larguraTotais = 0;             // right-aligned in this many characters (0: as formatted)
    std::array<int, 5> largTotais1 = {}, largTotais2 = {};  // the same by column (0: larguraTotais)
    bool ipiZero = false;              // the IPI total prints "0,00"

    Pos transp, tipoFrete, placa, cgcTransp, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, bruto, liquido;
    Pos marcaVolumes;            // the customer firm's name as the brand of the volumes
    TFonte fontePlaca = TFonte::comp12;
    AjusteTransporte ajusteTransporte = nullptr;  // the form's own step on the carrier's number and the gross weight
    QString formatoPeso = QStringLiteral("#,##0.000");
    int largPesoVolumes = 9;
    QString chaveMarcaVolumes;   // the setting that holds it

    // Referenced notes: the heading's line (0: none), the block's last line and its column.
    int linhaReferencias = 0, ultimaReferencia = 0, cReferencias = 0;

    // Lower part: the number again, the second list of the products from the line below this one.
    Pos numeroInferior;
    Pos numeroFinal;             // the number once more on the last sheet, in the default pitch
    Pos numeroContinuacao;       // the number at the foot of a sheet that goes on (0: numeroInferior)
    Pos canhotoNome, canhotoValor;  // the stub of every sheet: the customer and the note's total
    Pos clienteRodape, valorRodape;  // every sheet: "Cliente: " and "Valor Total: "
    Pos postoFiscal;               // every sheet: the fiscal-post text
    QString chavePostoFiscal;
    AdicionalFixo adicionalFixo;
    ResumoIcms resumo;
    int cObservacoesRegra = 0;     // the ICMS-rule observations of the first row's outgoing note
    int linhaListaInferior = 0;
    int lCod = 0, lDesc = 0, lPeso = 0, lUnit = 0, lTotal = 0;

    Continuacao folhas;

    // Returns whose items carry their batches: the products with their own observation and batch
    // numbers, the ICMS rules' observations and the referenced notes as rows, laid out by the
    // form's own step; the address of the property of the return's first referenced note.
    LinhasDaDevolucao linhasLotes = nullptr;
    bool propriedadeReferida = false;
    bool tipoTSemNumero = false;  // a return of kind 'T' prints its entry note's number, allocating none
    MarcaLotes marcaLotes = nullptr;  // the form's own write-back of the return's batch movements (none: no batches)
    bool semDespesas = false;     // the other expenses print "0,00"
    TFonte fonteAdicionalFixo = TFonte::normal;
    Pos registro;                 // the firm's registration text, on every sheet
    QString chaveRegistro;
    // Rows that reached the lines of the return's observation (adicionalFixo) leave it, with the
    // blocks below, to a sheet of their own.
    bool adicionalFixoLivre = false;
};

// The five columns of each totals line.
inline void ColunasTotais(FormularioDevolucao &f, const std::array<int, 5> &linha1, const std::array<int, 5> &linha2)
{
    for (size_t k = 0; k < 5; ++k) {
        f.tCol1[k] = linha1[k];
        f.tCol2[k] = linha2[k];
    }
}

// Prints the returns handed over under key 0 on the form (each on the plant form its dispatch
// names), from the calling screen `tela` (a TF_Devolucao_Nota_Saida) on the printer component.
void ImprimeNotasDevolucao(void *tela, TRDprint *impressora, const FormularioDevolucao &form);

// The company of a return: that of the first outgoing note it refers to; 0 without any.
int EmpresaDevolucao(double idDevolucao, const QString &tag = QString());

}  // namespace layout
