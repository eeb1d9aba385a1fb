/*
 * Builds the return-invoice layouts of Masquedo and its plants, each a FormularioDevolucao value
 * holding the page size and the line and column of its fields. An exported entry point calls a
 * wrapper, which builds one layout and hands it to ImprimeNotasDevolucao with the host's screen
 * and printer. Where a layout carries a planta function, that function maps a company number to
 * another layout, so the form asked for is not always the form used. Sorvanta and Orlandil start
 * from one common base, and their later assignments override it.
 */
#include "layouts/U_ImpressaoNotaDevolucaoMasquedo.h"

namespace layout {

FormularioDevolucao FormularioDevolucaoMasquedoVelquira()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedoVelquira");
    f.linhas = 96;
    f.colunas = 150;
    // Positions are {line, column} pairs: a second number such as 100 or 120 fits the 150 columns
    // but not the 96 lines.
    f.marca = {3, 100};
    f.numero = {3, 120};
    f.natureza = {8, 5};
    f.operacao = {8, 48};
    f.nome_ = {11, 5};
    f.documento = {11, 92};
    f.emissao = {11, 123};
    f.endereco = {13, 5};
    f.bairro = {13, 81};
    f.cep = {13, 104};
    f.entrada = {13, 123};
    f.cidade = {15, 5};
    f.fone = {15, 61};
    f.uf = {15, 83};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.linhaItens = 21;
    // Each column start also ends the field to its left: the description has columns 16 to 67, 52
    // characters, before the quantity at 68. Moving one start changes the room of its neighbour.
    f.cCod = 6, f.cDesc = 16, f.cQtd = 68, f.cCst = 78, f.cUn = 82, f.cPeso = 91, f.cUnit = 104, f.cTotal = 122, f.cAliq = 134;
    f.cDescDesconto = 16, f.cValorDesconto = 122, f.cObs = 16;
    f.cAdicional = 16, f.pedacoAdicional = 122;
    f.linhaTotais1 = 43, f.linhaTotais2 = 45;
    // The first list holds the columns of the row on linhaTotais1, the second those of the row on
    // linhaTotais2, five figures in each.
    ColunasTotais(f, {21, 46, 75, 101, 126}, {21, 46, 75, 101, 126});
    f.transp = {48, 5}, f.tipoFrete = {48, 89}, f.placa = {48, 92}, f.cgcTransp = {48, 120};
    f.endTransp = {50, 5}, f.cidTransp = {50, 74}, f.ufTransp = {50, 102}, f.ieTransp = {50, 120};
    f.volumes = {52, 11}, f.especie = {52, 32}, f.bruto = {52, 100}, f.liquido = {52, 120};
    f.linhaReferencias = 55, f.ultimaReferencia = 60, f.cReferencias = 5;
    f.numeroInferior = {66, 118};
    f.linhaListaInferior = 71;
    f.lCod = 9, f.lDesc = 17, f.lPeso = 101, f.lUnit = 108, f.lTotal = 122;
    return f;
}

FormularioDevolucao FormularioDevolucaoMasquedoPescoba()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedoPescoba");
    f.tag = QStringLiteral("PRG#7920");
    f.linhas = 96;
    f.colunas = 150;
    // Leaves out the substitution figures; the continuous form copies this layout and inherits the
    // setting.
    f.semSubstituicao = true;
    f.marca = {2, 85};
    f.numero = {2, 120};
    f.natureza = {7, 5};
    f.operacao = {7, 47};
    // Several left-hand fields sit one line above their right-hand neighbours: nome_ on 10 beside
    // documento on 11, endereco on 12 beside bairro on 13, cidade on 14 beside fone on 15, transp
    // on 44 beside placa on 45. Keep this stagger when shifting the form.
    f.nome_ = {10, 5};
    f.documento = {11, 88};
    f.emissao = {11, 123};
    f.endereco = {12, 5};
    f.bairro = {13, 81};
    f.cep = {13, 103};
    f.entrada = {13, 123};
    f.cidade = {14, 5};
    f.fone = {15, 61};
    f.uf = {15, 81};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.linhaItens = 20;
    f.cCod = 6, f.cDesc = 16, f.cQtd = 72, f.cCst = 83, f.cUn = 87, f.cPeso = 91, f.cUnit = 100, f.cTotal = 118, f.cAliq = 133;
    f.cDescDesconto = 16, f.cValorDesconto = 122, f.cObs = 16;
    f.cAdicional = 16, f.pedacoAdicional = 122;
    f.linhaTotais1 = 39, f.linhaTotais2 = 41;
    ColunasTotais(f, {21, 46, 75, 101, 126}, {21, 46, 75, 101, 126});
    f.transp = {44, 5}, f.tipoFrete = {45, 89}, f.placa = {45, 91}, f.cgcTransp = {45, 120};
    f.endTransp = {46, 5}, f.cidTransp = {47, 74}, f.ufTransp = {47, 102}, f.ieTransp = {47, 120};
    f.volumes = {48, 11}, f.especie = {48, 32}, f.bruto = {49, 100}, f.liquido = {49, 120};
    f.linhaReferencias = 51, f.ultimaReferencia = 60, f.cReferencias = 5;
    f.numeroInferior = {66, 118};
    return f;
}

namespace {
// Tells whether the company has a plant form and, if so, writes that form into destino. For a
// company other than 4 or 5 it returns false and leaves destino as it was, so the result must be
// checked before destino is taken as a plant form.
bool plantaMasquedo(int empresa, FormularioDevolucao &destino)
{
    if (empresa == 4)
        destino = FormularioDevolucaoMasquedoVelquira();
    else if (empresa == 5)
        destino = FormularioDevolucaoMasquedoPescoba();
    else
        return false;
    return true;
}

// Never declines, unlike plantaMasquedo: company 4 gets the Velquira form and every other number
// the Pescoba form, so company 7 also lands on Pescoba.
bool plantaContinuo(int empresa, FormularioDevolucao &destino)
{
    destino = empresa == 4 ? FormularioDevolucaoMasquedoVelquira() : FormularioDevolucaoMasquedoPescoba();
    return true;
}

// What the Sorvanta and Orlandil plant forms share: the page, the order of the rows, the sheets of
// 24 or 25 item lines, the carried lines and the dispatch of companies 4 and 5.
FormularioDevolucao plantaContinuada(const QString &nome, int porLinhas, int linhaItens)
{
    FormularioDevolucao f;
    f.nome = nome;
    f.tag = f.tagEmpresa = QStringLiteral("PRG #7956");
    f.avisaEmpresa = true;
    f.planta = plantaMasquedo;
    f.linhas = 88;
    f.colunas = 165;
    f.ordemDescricao = true;
    // The parameter is the first item line, while the field holds the line before it: 28 becomes
    // 27 for Sorvanta and 27 becomes 26 for Orlandil. linhaRetomada below gets the same value, so
    // the two must shift together.
    f.linhaItens = linhaItens - 1;
    f.largQtd = 8, f.largPeso = 10;
    // The zero in cDescDesconto is overwritten by both callers, with 10 for Sorvanta and 14 for
    // Orlandil, each equal to that form's cDesc. A new form built on this base has to set it too.
    f.cDescDesconto = 0, f.cValorDesconto = 135, f.cObs = 8;
    f.pedacoAdicional = 141;
    f.adicionalSemLinha = true;
    f.cReferencias = 3;
    f.ultimaReferencia = 77;
    // A reference and not a copy: the settings below must land in f.folhas, or the returned layout
    // would lack its continuation rules.
    Continuacao &c = f.folhas;
    c.porLinhas = porLinhas;
    c.linhaRetomada = linhaItens - 1;
    c.aTransportar = {10, QStringLiteral("A TRANSPORTAR....           "), QStringLiteral("##,###,##0.00")};
    c.deTransporte = {10, QStringLiteral("DE TRANSPORTE....           "), QStringLiteral("##,###,##0.00")};
    // The fills first, so that a carried total sharing a line with them stays legible; the
    // brought-forward line heads every later sheet.
    c.mascarasAntes = true;
    c.retomada = Retomada::Sempre;
    return f;
}

const QString k8 = QStringLiteral("********");
}  // namespace

FormularioDevolucao FormularioDevolucaoMasquedoSorvanta()
{
    FormularioDevolucao f = plantaContinuada(QStringLiteral("ImpressaoNotaDevolucaoMasquedoSorvanta"), 24, 28);
    f.numero = {1, 147};
    f.marca = {3, 112};
    f.natureza = {9, 2};
    f.fonteNatureza = TFonte::comp20;
    f.operacao = {9, 48};
    f.nome_ = {13, 3};
    f.documento = {13, 104};
    f.emissao = {13, 150};
    f.endereco = {16, 3};
    f.bairro = {16, 90};
    f.cep = {16, 119};
    f.entrada = {16, 150};
    f.cidade = {19, 3};
    f.fone = {19, 66};
    f.uf = {19, 95};
    f.inscricao = {19, 103};
    f.hora = {19, 150};
    f.cCod = 1, f.cDesc = 10, f.cQtd = 53, f.cClas = 64, f.cCst = 70, f.cUn = 75, f.cPeso = 79, f.cUnit = 88, f.cTotal = 110, f.cAliq = 132;
    f.cDescDesconto = 10;
    f.cAdicional = 10;
    f.linhaTotais1 = 53, f.linhaTotais2 = 56;
    ColunasTotais(f, {18, 45, 80, 110, 145}, {19, 45, 80, 110, 145});
    f.transp = {60, 3}, f.tipoFrete = {60, 92}, f.placa = {60, 98}, f.cgcTransp = {60, 133};
    f.endTransp = {62, 3}, f.cidTransp = {62, 80}, f.ufTransp = {62, 119}, f.ieTransp = {62, 133};
    f.volumes = {65, 11}, f.especie = {65, 23}, f.bruto = {65, 117}, f.liquido = {65, 145};
    f.linhaReferencias = 68;
    f.numeroInferior = {81, 147};
    Continuacao &c = f.folhas;
    // The fill columns repeat those given to ColunasTotais above, including the 18 against 19 that
    // sets the two rows apart. Nothing links the lists, so a moved total needs its fill moved as
    // well.
    Preenche(c, 53, k8, {18, 45, 80, 110, 145});
    Preenche(c, 56, k8, {19, 45, 80, 110, 145});
    Preenche(c, 60, k8, {2, 98, 133});
    // A single asterisk, because eight from column 92 would run to 99, over the fill of placa at
    // 98.
    Preenche(c, 60, QStringLiteral("*"), {92});
    Preenche(c, 62, k8, {3, 80, 133});
    Preenche(c, 62, QStringLiteral("**"), {119});
    Preenche(c, 65, k8, {5, 23, 117, 145});
    return f;
}

FormularioDevolucao FormularioDevolucaoMasquedoOrlandil()
{
    FormularioDevolucao f = plantaContinuada(QStringLiteral("ImpressaoNotaDevolucaoMasquedoOrlandil"), 25, 27);
    f.marca = {2, 115};
    f.numero = {3, 147};
    f.natureza = {9, 3};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {9, 55};
    f.nome_ = {12, 3};
    f.documento = {12, 104};
    f.emissao = {12, 150};
    f.endereco = {14, 3};
    f.bairro = {14, 90};
    f.cep = {14, 119};
    f.entrada = {14, 150};
    f.cidade = {16, 3};
    f.fone = {16, 64};
    f.uf = {16, 93};
    f.inscricao = {16, 103};
    f.hora = {16, 150};
    f.cCod = 2, f.cDesc = 14, f.cQtd = 61, f.cClas = 71, f.cCst = 79, f.cUn = 89, f.cPeso = 100, f.cUnit = 120, f.cTotal = 140, f.cAliq = 153;
    f.cDescDesconto = 14;
    f.cAdicional = 11;
    f.linhaTotais1 = 52, f.linhaTotais2 = 54;
    ColunasTotais(f, {19, 50, 85, 115, 145}, {19, 50, 85, 115, 145});
    f.transp = {58, 3}, f.tipoFrete = {58, 99}, f.placa = {58, 107}, f.cgcTransp = {58, 133};
    f.endTransp = {60, 3}, f.cidTransp = {60, 96}, f.ufTransp = {60, 126}, f.ieTransp = {60, 133};
    f.volumes = {62, 11}, f.especie = {62, 23}, f.bruto = {62, 125}, f.liquido = {62, 149};
    f.linhaReferencias = 64;
    f.numeroFinal = {69, 108};
    f.numeroInferior = {83, 147};
    Continuacao &c = f.folhas;
    Preenche(c, 52, k8, {19, 50, 85, 115, 145});
    Preenche(c, 54, k8, {19, 50, 85, 115, 145});
    Preenche(c, 58, k8, {3, 107, 133});
    Preenche(c, 58, QStringLiteral("*"), {99});
    Preenche(c, 60, k8, {3, 96, 133});
    Preenche(c, 60, QStringLiteral("**"), {126});
    Preenche(c, 62, QStringLiteral("*****"), {11, 23});
    Preenche(c, 62, k8, {125, 149});
    return f;
}

FormularioDevolucao FormularioDevolucaoMasquedo()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedo");
    f.planta = plantaMasquedo;
    f.linhas = 86;
    f.colunas = 160;
    f.numero = {4, 117};
    f.marca = {6, 116};
    f.natureza = {12, 1};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {12, 51};
    f.nome_ = {16, 1};
    f.documento = {16, 96};
    f.emissao = {16, 140};
    f.endereco = {19, 1};
    f.bairro = {19, 83};
    f.cep = {19, 112};
    f.entrada = {19, 140};
    f.cidade = {21, 1};
    f.fone = {21, 61};
    f.uf = {21, 89};
    f.inscricao = {21, 96};
    f.hora = {21, 140};
    f.linhaItens = 32;
    f.cCod = 1, f.cDesc = 11, f.cQtd = 60, f.cClas = 69, f.cCst = 76, f.cUn = 84, f.cPeso = 97, f.cUnit = 113, f.cTotal = 135, f.cAliq = 148;
    f.cDescDesconto = 11, f.cValorDesconto = 135, f.cObs = 8;
    f.cAdicional = 11, f.pedacoAdicional = 141;
    f.linhaTotais1 = 56, f.linhaTotais2 = 59;
    ColunasTotais(f, {19, 50, 85, 115, 145}, {19, 54, 85, 115, 145});
    f.transp = {63, 2}, f.tipoFrete = {63, 95}, f.placa = {63, 100}, f.cgcTransp = {63, 126};
    f.endTransp = {65, 2}, f.cidTransp = {65, 90}, f.ufTransp = {65, 120}, f.ieTransp = {65, 126};
    f.volumes = {68, 11}, f.especie = {68, 20}, f.bruto = {68, 120}, f.liquido = {68, 146};
    f.linhaReferencias = 72, f.ultimaReferencia = 78, f.cReferencias = 2;
    return f;
}

// No page of its own: every return goes to a plant form.
FormularioDevolucao FormularioDevolucaoMasquedoContinuo()
{
    // The copy supplies a complete layout, Pescoba's tag included, and the fields below are set on
    // top of it. A change to Pescoba's form therefore changes this one too.
    FormularioDevolucao f = FormularioDevolucaoMasquedoPescoba();
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedoContinuo");
    f.planta = plantaContinuo;
    f.tagEmpresa = QStringLiteral("PRG #7956");
    f.avisaEmpresa = true;
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoMasquedoVelquira(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoVelquira());
}

void ImpressaoNotaDevolucaoMasquedoPescoba(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoPescoba());
}

void ImpressaoNotaDevolucaoMasquedo(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedo());
}

// The planta set in plantaContinuada still diverts companies 4 and 5, whose plant forms set none
// of these continuation rules.
void ImpressaoNotaDevolucaoMasquedoSorvanta(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoSorvanta());
}

void ImpressaoNotaDevolucaoMasquedoOrlandil(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoOrlandil());
}

void ImpressaoNotaDevolucaoMasquedoContinuo(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoContinuo());
}

// Binds each exported name to its wrapper. The host finds the functions by these names, so they
// must match the header letter for letter, including ex_impressao_nota_devolucao_masquedo_Pecsoba
// with its capital P.
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_masquedo_velquira, ImpressaoNotaDevolucaoMasquedoVelquira)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_masquedo_Pecsoba, ImpressaoNotaDevolucaoMasquedoPescoba)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_masquedo, ImpressaoNotaDevolucaoMasquedo)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_masquedo_continuo, ImpressaoNotaDevolucaoMasquedoContinuo)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_masquedo_sorvanta, ImpressaoNotaDevolucaoMasquedoSorvanta)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_masquedo_orlandil, ImpressaoNotaDevolucaoMasquedoOrlandil)
