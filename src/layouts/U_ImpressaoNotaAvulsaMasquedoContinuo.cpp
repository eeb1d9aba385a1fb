/*
 * Builds the three continuous invoice forms as FormularioAvulso values and hands them to
 * ImprimeNotasAvulsas, which does the printing. The firm's form starts from the paper of the
 * outgoing continuous form and overrides what differs; the two plant forms start from the firm's
 * finished form, so a change there reaches both unless they set the same field again. Nothing is
 * kept between calls: each entry point builds its form anew. Positions are line and column pairs,
 * and each form's mask list has to be kept in step with its fields by hand.
 */
#include "layouts/U_ImpressaoNotaAvulsaMasquedoContinuo.h"

#include "layouts/U_ImpressaoNotaAvulsaMasquedo.h"
#include "layouts/U_ImpressaoNotaSaidaMasquedoContinuo.h"

namespace layout {
namespace {

// The fill of a page that continues: "********" over the two totals rows, the first carrier row
// (name, freight type "*", plate, CNPJ), the second (address, city, state "**", registration)
// and the volumes row (volumes, species, gross and net weight).
std::vector<Mascara> mascaras(int totais1, const int (&t1)[5], int totais2, const int (&t2)[5], int carro1, const int (&c1)[4], int carro2,
                              const int (&c2)[4], int volumes, const int (&v)[4])
{
    // The result has 22 masks: five for each of the two totals rows, then four for each of the
    // three rows below them. A mask is a line, a column and the number of asterisks.
    std::vector<Mascara> m;
    for (int c : t1)
        m.push_back({totais1, c, 8});
    for (int c : t2)
        m.push_back({totais2, c, 8});
    // One index serves all three rows because each has four boxes. For the firm's form, i = 1
    // gives {63, 99, 1}, {65, 96, 8} and {67, 23, 8}; the single asterisk fits the one-character
    // freight type, and i = 2 gives {65, 126, 2} for the state.
    for (int i = 0; i < 4; ++i) {
        m.push_back({carro1, c1[i], i == 1 ? 1 : 8});
        m.push_back({carro2, c2[i], i == 2 ? 2 : 8});
        m.push_back({volumes, v[i], 8});
    }
    return m;
}

}  // namespace

FormularioAvulso FormularioAvulsoMasquedoContinuo()
{
    // This has to come first, as it fills the whole structure; a field not assigned below keeps
    // the value of the outgoing form's paper.
    FormularioAvulso f = FormularioAvulsoDoPapel(FormularioSaidaMasquedoContinuo());
    f.tag = QStringLiteral("7962");
    f.spooler = true;
    // The routine that picks the plant form for companies 4 and 5. The Sorvanta and Orlandil forms
    // inherit it, since neither resets it.
    f.planta = PlantaAvulsaMasquedo;
    f.marca = {3, 103};
    f.numero = {4, 149};
    f.numeroPe = {85, 149};
    f.fone = {17, 66};
    f.uf = {17, 95};
    f.extenso = {20, 17};
    f.pecasExtenso = 0;
    f.linhaItens = f.linhaCabecalho = 27;
    f.capacidade = 25;
    f.corpo.larguraCod = 8;
    f.corpo.larguraQtd = 8;
    f.corpo.corteClas = 5;
    f.corpo.larguraPeso = 10;
    f.corpo.larguraUnit = 10;
    f.corpo.ipi = 157;
    f.corpo.pedaco = 45;
    f.corpo.pecas = 0;
    f.obsCorpo = {150, 0, 7, 7};
    f.obsGrupo = {145, 0, 14, 14};
    f.colClausulaCif = 11;
    // Two transport positions are replaced here; the others stay where the outgoing form has them.
    f.transporte[UfTransp] = {65, 127};
    f.transporte[IeTransp] = {65, 130};
    f.larguraPeso = 10;
    // Both totals rows use the same columns here. The list replaces whatever the base form
    // brought.
    f.mascarasLista = mascaras(57, {19, 50, 85, 115, 145}, 59, {19, 50, 85, 115, 145}, 63, {3, 99, 107, 133}, 65, {3, 96, 126, 133}, 67, {5, 23, 128, 151});
    f.produtorFixaLinha = true;
    // Company 15 gets no producer on the inspection line through this step. Sorvanta keeps it,
    // Orlandil sets its own.
    f.passos.produtor = ProdutorSemEmpresa15;
    f.linhaResumo = 71;
    f.linhaAntesAdicionais = 71;
    f.colAdicionaisCorrente = 3;
    f.pedacoAdicionais = 70;
    f.pecasAdicionais = 2;
    f.legendaSemLimite = true;
    return f;
}

FormularioAvulso FormularioAvulsoSorvanta()
{
    // A full copy of the firm's form: the tag, the spooler flag, the widths of the item columns
    // and the producer step stay as set there, while the positions below move to this paper.
    FormularioAvulso f = FormularioAvulsoMasquedoContinuo();
    f.marca = {3, 104};
    f.numero = {1, 147};
    f.numeroPe = {81, 147};
    f.natureza = {9, 2};
    f.fonteNatureza = TFonte::comp20;
    f.operacao = {9, 48};
    f.nome = {13, 3}, f.documento = {13, 104}, f.emissao = {13, 150};
    f.endereco = {16, 3}, f.bairro = {16, 90}, f.cep = {16, 119}, f.saida = {16, 150};
    f.cidade = {19, 3}, f.fone = {19, 66}, f.uf = {19, 95}, f.inscricao = {19, 103}, f.horaSaida = {19, 150};
    f.extenso = {};
    f.slotsTitulos.clear();
    for (int l = 22; l <= 25; ++l)
        f.slotsTitulos.push_back({l, 22, 34, 63});
    f.capacidade = 24;
    f.corpo.cod = 1, f.corpo.desc = 10, f.corpo.qtd = 53, f.corpo.clas = 64, f.corpo.cst = 70, f.corpo.un = 75, f.corpo.peso = 79;
    f.corpo.unit = 88, f.corpo.total = 110, f.corpo.icms = 132, f.corpo.ipi = 136;
    // Both columns equal corpo.desc, so the group observations line up under the descriptions.
    f.obsGrupo.coluna = f.obsGrupo.colunaSeguinte = 10;
    f.colClausulaCif = 0;
    // The two totals rows differ only in their first column, 18 against 19. The same arrays feed
    // the positions and the masks, which keeps the two together.
    const int t1[5] = {18, 45, 80, 110, 145}, t2[5] = {19, 45, 80, 110, 145};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {53, t1[i]};
        f.totais[5 + i] = {56, t2[i]};
    }
    const Pos transporte[NTransporte] = {{60, 3}, {60, 92}, {60, 98}, {60, 133}, {62, 3}, {62, 80},
                                         {62, 119}, {62, 133}, {65, 11}, {65, 23}, {65, 117}, {65, 145}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    // The carrier columns are given apart from the transporte positions because they are not all
    // equal: the name prints from column 3 but its mask starts at 2, and the first volumes box
    // prints from 11 but is masked from 5.
    f.mascarasLista = mascaras(53, t1, 56, t2, 60, {2, 92, 98, 133}, 62, {3, 80, 119, 133}, 65, {5, 23, 117, 145});
    f.produtor = {68, 3};
    f.linhaAntesAdicionais = 69;
    f.linhaResumo = 70;
    const int r[5] = {3, 10, 26, 44, 60};
    std::copy(r, r + 5, f.colResumo);
    f.linhaLegenda = 73;
    f.colLegenda = {3};
    f.linhaPe = 84, f.colPeCliente = 2, f.colPeValor = 68;
    return f;
}

FormularioAvulso FormularioAvulsoOrlandil()
{
    FormularioAvulso f = FormularioAvulsoMasquedoContinuo();
    f.marca = {2, 102};
    f.numero = {3, 147};
    f.numeroPe = {83, 147};
    f.numeroFinal = {69, 108};
    f.natureza = {9, 3};
    f.operacao = {9, 55};
    f.nome = {12, 3}, f.documento = {12, 104}, f.emissao = {12, 150};
    f.endereco = {14, 3}, f.bairro = {14, 90}, f.cep = {14, 119}, f.saida = {14, 150};
    f.cidade = {16, 3}, f.fone = {16, 66}, f.uf = {16, 95}, f.inscricao = {16, 103}, f.horaSaida = {16, 150};
    f.extenso = {19, 17};
    f.slotsTitulos.clear();
    for (int l = 19; l <= 24; ++l)
        f.slotsTitulos.push_back({l, 107, 130, 149});
    f.linhaItens = f.linhaCabecalho = 26;
    f.corpo.ipi = 0;
    const int t[5] = {19, 50, 85, 115, 145};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {52, t[i]};
        f.totais[5 + i] = {54, t[i]};
    }
    const Pos transporte[NTransporte] = {{58, 3}, {58, 99}, {58, 107}, {58, 133}, {60, 3}, {60, 96},
                                         {60, 127}, {60, 130}, {62, 11}, {62, 23}, {62, 125}, {62, 149}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.mascarasLista = mascaras(52, t, 54, t, 58, {3, 99, 107, 133}, 60, {3, 96, 126, 133}, 62, {11, 23, 125, 149});
    f.produtor = {64, 3};
    // Takes the place of the inherited ProdutorSemEmpresa15, so that function's rule for company
    // 15 does not apply to this form.
    f.passos.produtor = [](const NotaAvulsaAberta &n) { return ProdutorComSif(n, true); };
    f.linhaAntesAdicionais = 65;
    f.linhaResumo = 68;
    const int r[5] = {3, 12, 26, 46, 65};
    std::copy(r, r + 5, f.colResumo);
    f.linhaLegenda = 71;
    f.colLegenda = {3};
    f.linhaPe = 84;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaMasquedoContinuo(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoMasquedoContinuo());
}

void ImpressaoNotaAvulsaMasquedoSorvanta(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoSorvanta());
}
void ImpressaoNotaAvulsaMasquedoOrlandil(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoOrlandil());
}

// Each line ties an exported name, declared in the header with untyped pointers, to the typed
// function that does the work.
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_masquedo_continuo, ImpressaoNotaAvulsaMasquedoContinuo)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_masquedo_sorvanta, ImpressaoNotaAvulsaMasquedoSorvanta)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_masquedo_orlandil, ImpressaoNotaAvulsaMasquedoOrlandil)
