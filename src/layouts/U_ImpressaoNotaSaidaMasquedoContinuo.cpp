/*
 * Builds the positions of a continuous invoice form and of two plant variants that copy it and
 * overwrite what differs, then passes the chosen one to ImprimeNotasSaida. The variants also
 * inherit the PlantaMasquedo callback, so the switch of form by company holds for all three. The
 * asterisk fill is a list of ready texts built from literal lines and columns, not from the other
 * members, and so has to be rebuilt whenever a form moves its totals or carrier rows. One variant
 * also hooks in its own producer text.
 */
#include "layouts/U_ImpressaoNotaSaidaMasquedoContinuo.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"
#include "layouts/U_ImpressaoNotaSaidaMasquedo.h"

using namespace layout;

namespace {

// Eight characters wide: a fill starting at column 19 covers 19 to 26.
const QString kAst = QStringLiteral("********");

// Company 9's goods name its own plant as their producer.
QString produtorOrlandil(const NotaSaidaAberta &n)
{
    // The company code is cut to an int for the lookup. Orlandil installs this function as its
    // producer step; the other two forms leave that step at its default.
    return NomeProdutor(int(n.numero(QStringLiteral("CODIGO_EMPRESA"))), true, n.texto(QStringLiteral("RAZAO_SOCIAL_EMPRESA")));
}

// The asterisk fill over totals, carrier and volumes: the two totals rows, the two carrier rows
// (with the freight type and the state narrower) and the volume row.
std::vector<Texto> asteriscos(int t1, const std::vector<int> &c1, int t2, const std::vector<int> &c2, int carro1, const int (&k1)[4],
                              int carro2, const int (&k2)[4], int vol, const int (&v)[4])
{
    // The totals columns may be of any number, but the carrier and volume lists are arrays of
    // four. A longer list does not compile, while a shorter one does and fills the rest with
    // column 0. Five columns in both totals rows give 5 + 5 + 4 + 4 + 4 = 22 texts.
    std::vector<Texto> a;
    for (int c : c1)
        a.push_back({t1, c, kAst});
    for (int c : c2)
        a.push_back({t2, c, kAst});
    a.push_back({carro1, k1[0], kAst});
    // One asterisk, because the next field may be close: on Sorvanta this one stands at column 92
    // and the plate at 98, so eight would run to 99 and into the plate.
    a.push_back({carro1, k1[1], QStringLiteral("*")});
    a.push_back({carro1, k1[2], kAst});
    a.push_back({carro1, k1[3], kAst});
    a.push_back({carro2, k2[0], kAst});
    a.push_back({carro2, k2[1], kAst});
    a.push_back({carro2, k2[2], QStringLiteral("**")});
    a.push_back({carro2, k2[3], kAst});
    for (int c : v)
        a.push_back({vol, c, kAst});
    return a;
}

}  // namespace

Formulario layout::FormularioSaidaMasquedoContinuo()
{
    Formulario f{};
    f.tag = QStringLiteral("7780");
    f.linhas = 88;
    f.colunas = 165;
    f.planta = PlantaMasquedo;
    f.colTexto = 11;
    f.pedaco = 143;
    f.colObs = 14;
    f.pecasObs = 0;
    f.marca = {3, 102};
    f.numero = {4, 147};
    f.natureza = {10, 3};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {10, 55};
    f.nome = {13, 3}, f.documento = {13, 104}, f.emissao = {13, 150};
    f.endereco = {15, 3}, f.bairro = {15, 90}, f.cep = {15, 119}, f.saida = {15, 150};
    f.cidade = {17, 3}, f.fone = {17, 64}, f.uf = {17, 93}, f.inscricao = {17, 103}, f.hora = {17, 150};
    f.numeroCabecalho = {85, 147};
    f.linhaExtenso = 20;
    f.colExtenso = 17;
    f.pecasExtenso = 0;
    for (int l = 21; l <= 24; ++l)
        f.titulos.push_back({l, 107, 130, 149});
    f.linhaCabecalho = f.linhaCorpo = 27;
    f.limitePagina = 25;
    f.cCod = 2, f.cDesc = 14, f.cQtd = 61, f.cClas = 71, f.cCst = 79, f.cUn = 89, f.cPeso = 100, f.cUnit = 120, f.cTotal = 140, f.cAliq = 153;
    f.largQtd = 8;
    f.largPeso = 10;
    // Repeats the column of cDesc, and the next line that of cTotal. They are separate members, so
    // changing cDesc alone leaves this one behind.
    f.cDescTexto = 14;
    f.cTotalTexto = 140;
    f.frete = Frete::CifOuMS;
    f.linhaTotais1 = 57;
    f.linhaTotais2 = 59;
    Colunas(f.tCol, {19, 50, 85, 115, 145});
    f.placaComp12 = true;
    f.transp = {63, 3}, f.tipoFrete = {63, 99}, f.placa = {63, 107}, f.cgcTransp = {63, 133};
    f.endTransp = {65, 3}, f.cidTransp = {65, 96}, f.ufTransp = {65, 126}, f.ieTransp = {65, 133};
    f.volumes = {67, 11}, f.especie = {67, 23}, f.marcaVol = {67, 55}, f.bruto = {67, 125}, f.liquido = {67, 149};
    f.largPesoVol = 10;
    f.pedido = {70, 23};
    f.produtor = {71, 3};
    f.suframa = {73, 3};
    f.linhaResumo = 72;
    Colunas(f.rCol, {87, 93, 110, 125, 143});
    f.linhaPauta = 72;
    const int p[3][2] = {{3, 11}, {27, 35}, {51, 59}};
    std::copy(&p[0][0], &p[0][0] + 6, &f.pCol[0][0]);
    f.linhaClass = 76;
    f.clCol = {88, 104, 120, 136};
    f.maxClass = 0;
    f.motorista = {78, 2};
    f.linhaCanhoto = 85;
    f.cCliente = 40, f.cValor = 108;
    // The lines repeat linhaTotais1, linhaTotais2 and the carrier and volume lines by hand, and
    // some columns differ on purpose of the fill: the carrier name prints at column 3, its
    // asterisks at 2.
    f.asteriscos = asteriscos(57, {19, 50, 85, 115, 145}, 59, {19, 50, 85, 115, 145}, 63, {2, 99, 107, 133}, 65, {2, 96, 126, 133}, 67, {5, 23, 128, 151});
    return f;
}

namespace {

// The plant forms: the continuous form at other positions, without guideline prices and with
// one classification code per line.
Formulario sorvanta()
{
    Formulario f = FormularioSaidaMasquedoContinuo();
    f.marca = {3, 104};
    f.numero = {1, 147};
    f.natureza = {9, 2};
    f.fonteNatureza = TFonte::comp20;
    f.operacao = {9, 48};
    f.endereco = {16, 3}, f.bairro = {16, 90}, f.cep = {16, 119}, f.saida = {16, 150};
    f.cidade = {19, 3}, f.fone = {19, 66}, f.uf = {19, 95}, f.inscricao = {19, 103}, f.hora = {19, 150};
    f.numeroCabecalho = {81, 147};
    f.linhaExtenso = 0;
    // Four titles in the first column, then up to five in the second.
    f.titulos.clear();
    // The copied slots are cleared first, or the four of the continuous form would stand before
    // these nine. Entries go in down the left column and then down the right, the order in which
    // the titles are to fill them.
    for (int l = 22; l <= 25; ++l)
        f.titulos.push_back({l, 22, 34, 50});
    for (int l = 22; l <= 26; ++l)
        f.titulos.push_back({l, 60, 75, 85});
    f.limitePagina = 24;
    f.cCod = 1, f.cDesc = 10, f.cQtd = 53, f.cClas = 64, f.cCst = 70, f.cUn = 75, f.cPeso = 79, f.cUnit = 88, f.cTotal = 110, f.cAliq = 132;
    // Description, this column and colObs all move to 10 together, which keeps the texts under the
    // descriptions.
    f.cDescTexto = 10;
    f.colObs = 10;
    f.frete = Frete::Nenhuma;
    f.linhaTotais1 = 53;
    f.linhaTotais2 = 56;
    Colunas(f.tCol, {18, 45, 80, 110, 145});
    // The second totals row needs its own columns because its first value starts at 19 instead of
    // 18; the fill below follows the same shift.
    Colunas(f.tCol2, {19, 45, 80, 110, 145});
    f.transp = {60, 3}, f.tipoFrete = {60, 92}, f.placa = {60, 98}, f.cgcTransp = {60, 133};
    f.endTransp = {62, 3}, f.cidTransp = {62, 80}, f.ufTransp = {62, 119}, f.ieTransp = {62, 133};
    f.volumes = {65, 11}, f.especie = {65, 23}, f.marcaVol = {65, 55}, f.bruto = {65, 117}, f.liquido = {65, 145};
    f.pedido = {67, 23};
    f.produtor = {68, 3};
    f.suframa = {69, 3};
    f.linhaResumo = 71;
    Colunas(f.rCol, {3, 10, 26, 44, 60});
    f.linhaPauta = 0;
    f.linhaClass = 73;
    // Replaces the copied list of four columns, leaving a single one.
    f.clCol = {3};
    f.motorista = {76, 2};
    f.linhaCanhoto = 84;
    f.cCliente = 2, f.cValor = 68;
    f.asteriscos = asteriscos(53, {18, 45, 80, 110, 145}, 56, {19, 45, 80, 110, 145}, 60, {2, 92, 98, 133}, 62, {3, 80, 119, 133}, 65, {5, 23, 117, 145});
    return f;
}

Formulario orlandil()
{
    Formulario f = FormularioSaidaMasquedoContinuo();
    f.marca = {2, 102};
    f.numero = {3, 145};
    f.natureza = {9, 3};
    f.operacao = {9, 55};
    f.nome = {12, 3}, f.documento = {12, 104}, f.emissao = {12, 150};
    f.endereco = {14, 3}, f.bairro = {14, 90}, f.cep = {14, 119}, f.saida = {14, 150};
    f.cidade = {16, 3}, f.fone = {16, 64}, f.uf = {16, 93}, f.inscricao = {16, 103}, f.hora = {16, 150};
    f.numeroCabecalho = {83, 145};
    f.linhaExtenso = 19;
    f.titulos.clear();
    for (int l = 19; l <= 24; ++l)
        f.titulos.push_back({l, 107, 130, 149});
    // The body moves up one line and the totals five, to 52, so 26 lines are left between them;
    // limitePagina stays at the copied 25.
    f.linhaCabecalho = f.linhaCorpo = 26;
    f.frete = Frete::Cif;
    f.linhaTotais1 = 52;
    f.linhaTotais2 = 54;
    f.transp = {58, 3}, f.tipoFrete = {58, 99}, f.placa = {58, 107}, f.cgcTransp = {58, 133};
    f.endTransp = {60, 3}, f.cidTransp = {60, 96}, f.ufTransp = {60, 126}, f.ieTransp = {60, 133};
    f.volumes = {62, 11}, f.especie = {62, 23}, f.marcaVol = {62, 55}, f.bruto = {62, 125}, f.liquido = {62, 149};
    f.pedido = {65, 3};
    f.produtor = {66, 3};
    // Stores the function itself, which is then called with the open note in place of the usual
    // producer text.
    f.passos.produtor = produtorOrlandil;
    f.suframa = {67, 3};
    f.linhaResumo = 69;
    Colunas(f.rCol, {3, 12, 26, 46, 65});
    f.linhaPauta = 0;
    f.linhaClass = 70;
    f.clCol = {3};
    f.motorista = {75, 2};
    f.linhaCanhoto = 84;
    f.numeroCanhotoNormal = {69, 108};
    f.asteriscos = asteriscos(52, {19, 50, 85, 115, 145}, 54, {19, 50, 85, 115, 145}, 58, {2, 99, 107, 133}, 60, {3, 96, 126, 133}, 62, {5, 23, 125, 149});
    return f;
}

}  // namespace

// Positions are built anew for every run, so nothing a run changes in them reaches the next.
void ImpressaoNotaSaidaMasquedoContinuo(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, FormularioSaidaMasquedoContinuo()); }
void ImpressaoNotaSaidaMasquedoSorvanta(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, sorvanta()); }
void ImpressaoNotaSaidaMasquedoOrlandil(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, orlandil()); }

NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_continuo(void *F) { ImpressaoNotaSaidaMasquedoContinuo(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_impressao_nota_saida_sorvanta(void *F) { ImpressaoNotaSaidaMasquedoSorvanta(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_orlandil(void *F) { ImpressaoNotaSaidaMasquedoOrlandil(static_cast<TF_Nota_Faturada **>(F)); }
