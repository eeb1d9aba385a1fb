/*
 * Describes two return-invoice forms and hands each to ImprimeNotasDevolucao with the screen and
 * the printer. The function comum sets what both need; each form function then adds its own places
 * and the fills for a continued sheet, and may override a shared value because it runs later. Two
 * small functions are stored in the form as hooks that change the customer and carrier values in
 * place, both looking at the person type in the note's header. Nothing is printed while a form is
 * built.
 */
#include "layouts/U_ImpressaoNotaDevolucaoBrascorne.h"

#include "db/Query.h"
#include "module/U_NOVRA_Controles.h"

namespace layout {
namespace {
const QString k10 = QString(10, QLatin1Char('*'));
const QString k20 = QString(20, QLatin1Char('*'));

// The operation code as 1.202; a customer of type 'E' with a zero tax number and "ISENTO".
void clienteBrascorne(ClienteImpresso &c)
{
    // Blanks go first, or a leading one would be taken for the first digit. At most 15 characters
    // follow the stop, and an empty code leaves the stop alone.
    const QString operacao = c.operacao.trimmed();
    c.operacao = operacao.left(1) + QLatin1Char('.') + operacao.mid(1, 15);
    if (c.cabecalho->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() == QLatin1String("E")) {
        c.documento = QStringLiteral("00.000.000/0000-00");
        c.inscricao = QStringLiteral("ISENTO");
    }
}

// The carrier's number in its CNPJ mask; the gross weight only for a customer of type 'E'.
void transporteBrascorne(TransporteImpresso &t)
{
    // A number without digits stays as stored; the CNPJ mask is applied whatever the carrier's
    // kind of person.
    if (t.documentoComDigitos)
        t.documento = FormataCNPJ(t.documento);
    if (t.cabecalho->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("E"))
        t.pesoBruto.clear();
}

// What the two forms share: the items of the order, the header rules, the totals and weights,
// and the sheet rule (the same rows on every sheet, the carried lines of 43 full stops).
FormularioDevolucao comum(const QString &nome, int porFolha, int linhaItens)
{
    FormularioDevolucao f;
    f.nome = nome;
    f.numeracao = Numeracao::N1;
    f.semHora = f.semTipoNota = f.semSubstituicao = true;
    f.guardaNotaEntrada = true;
    f.itensPedido = true;
    f.ajusteCliente = clienteBrascorne;
    f.formatoCodigo = QStringLiteral("#####");
    f.largCodigo = 5;
    // The item row is one less than the figure passed in: 25 gives 24 and 32 gives 31. The row
    // where a further sheet resumes is derived the same way, so the two have to change together.
    f.linhaItens = linhaItens - 1;
    f.larguraTotais = 10;
    f.ajusteTransporte = transporteBrascorne;
    f.formatoPeso = QStringLiteral("###.00");
    f.largPesoVolumes = 10;
    f.cReferencias = 2;

    // This is a reference, so the settings land in the form that is returned; a copy would lose
    // them.
    Continuacao &c = f.folhas;
    // Both take the same number: changing only one would make the sheet count disagree with where
    // the sheets break.
    c.porFolha = c.divisorFolhas = porFolha;
    c.linhaRetomada = linhaItens - 1;
    const QString pontos(43, QLatin1Char('.'));
    // Label and stops make 56 characters (13 + 43), from column 8 to 63, clear of the amounts. The
    // amounts end together at column 74: nine wide from 66, ten wide from 65.
    c.aTransportar = {8, QStringLiteral("A TRANSPORTAR") + pontos, QStringLiteral("##,###,##0.00"), 66, 9};
    c.deTransporte = {8, QStringLiteral("DE TRANSPORTE") + pontos, QStringLiteral("###,###,##0.00"), 65, 10};
    return f;
}
}  // namespace

FormularioDevolucao FormularioDevolucaoBrascorne()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoBrascorne"), 11, 25);
    // 72 lines at 6 an inch make a 12-inch sheet, the same length as Dunkarvo's 96 lines at 8 an
    // inch.
    f.linhas = 72;
    f.colunas = 83;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S10cpp;
    f.preparo = Preparo::S4S1;
    f.marca = {6, 61};
    f.numero = {6, 70};
    f.natureza = {11, 2};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {11, 28};
    f.fonteOperacao = TFonte::comp20;
    f.nome_ = {14, 2};
    f.corteNome = 94;
    f.documento = {14, 53};
    f.emissao = {14, 73};
    f.endereco = {16, 2};
    // Cuts count characters of the condensed type, not columns of the map. From column 2 to the
    // district at 49 there are 47 columns, 4.7 inches at 10 an inch, or about 80 characters at 17
    // an inch, so 77 fit.
    f.corteEndereco = 77;
    f.bairro = {16, 49};
    f.corteBairro = 23;
    f.cep = {16, 62};
    f.entrada = {16, 73};
    f.cidade = {18, 2};
    f.fone = {18, 38};
    f.fonteCliente = TFonte::comp17;
    f.uf = {18, 49};
    f.inscricao = {18, 53};
    f.fonteItens = TFonte::comp12;
    f.cCod = 2, f.cDesc = 8, f.cNatureza = 31, f.cClas = 36, f.cCst = 40, f.cUn = 44, f.cPeso = 45, f.cUnit = 55, f.cTotal = 65, f.cAliq = 76;
    f.pesoOuQuantidade = true;
    f.cDescDesconto = 8, f.cValorDesconto = 65;
    f.linhaTotais1 = 47, f.linhaTotais2 = 49;
    // A column of 0 leaves its place without a figure: two in the first row, one in the second.
    ColunasTotais(f, {3, 20, 0, 0, 70}, {3, 0, 36, 50, 70});
    f.transp = {52, 2}, f.tipoFrete = {52, 50}, f.placa = {52, 53}, f.cgcTransp = {52, 65};
    f.endTransp = {54, 2}, f.cidTransp = {54, 44}, f.ufTransp = {54, 63}, f.ieTransp = {54, 66};
    f.volumes = {56, 6}, f.especie = {56, 19}, f.bruto = {56, 56}, f.liquido = {56, 70};
    f.linhaReferencias = 59, f.ultimaReferencia = 62;
    f.cObservacoesRegra = 2;
    f.canhotoNome = {69, 24}, f.canhotoValor = {69, 57};
    f.numeroInferior = {69, 71};

    Continuacao &c = f.folhas;
    c.mascaras.push_back({37, 8, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32")});
    // The fills use the rows of the totals, carrier and volumes set above, but their columns are
    // separate numbers: a field that moves needs its fill moved too.
    Preenche(c, 47, k10, {2, 20, 36, 50, 67});
    Preenche(c, 49, k10, {2, 20, 36, 50, 67});
    Preenche(c, 52, k20, {2});
    Preenche(c, 52, k10, {53, 67});
    Preenche(c, 52, QStringLiteral("**"), {63});
    Preenche(c, 54, k20, {2, 44});
    Preenche(c, 54, QStringLiteral("**"), {63});
    Preenche(c, 54, k10, {67});
    Preenche(c, 56, QStringLiteral("**"), {2});
    Preenche(c, 56, k10, {15, 33, 44, 57, 71});
    c.folha = {65, 13};
    // %1 takes the sheet and %2 the count: of two sheets, the first reads "Folha 1 / 2 -
    // Continua..." and the last "Folha 2 / 2".
    c.folhaContinua = QStringLiteral("Folha %1 / %2 - Continua...");
    c.folhaFinal = QStringLiteral("Folha %1 / %2");
    return f;
}

FormularioDevolucao FormularioDevolucaoDunkarvo()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoDunkarvo"), 15, 32);
    f.linhas = 96;
    f.colunas = 175;
    f.lpp = TLpp::Oito;
    f.fonte = TFonteTamanho::S20cpp;
    f.preparo = Preparo::S1;
    f.preview = true;
    f.numeroExpandido = false;
    f.fontePlaca = TFonte::normal;  // every value in the default pitch
    f.semOrdem = true;
    f.marca = {4, 125};
    f.numero = {4, 155};
    f.natureza = {11, 2};
    f.operacao = {11, 62};
    f.nome_ = {15, 2};
    f.documento = {15, 110};
    f.emissao = {15, 151};
    f.endereco = {17, 2};
    f.bairro = {17, 90};
    f.cep = {17, 130};
    f.entrada = {17, 151};
    f.cidade = {20, 2};
    f.fone = {20, 75};
    f.uf = {20, 103};
    f.inscricao = {20, 115};
    // Weight and quantity each have a column here, 69 and 103, so pesoOuQuantidade is not set as
    // it is on the other form.
    f.cCod = 1, f.cDesc = 11, f.cPeso = 69, f.cClas = 87, f.cCst = 93, f.cUn = 100, f.cQtd = 103, f.cUnit = 122, f.cTotal = 145, f.cAliq = 160;
    f.cDescDesconto = 11, f.cValorDesconto = 145;
    f.linhaReferencias = 50, f.ultimaReferencia = 56;
    f.linhaTotais1 = 60, f.linhaTotais2 = 63;
    ColunasTotais(f, {3, 40, 0, 0, 145}, {3, 0, 40, 110, 145});
    f.transp = {67, 2}, f.tipoFrete = {67, 89}, f.placa = {67, 105}, f.cgcTransp = {67, 135};
    f.endTransp = {69, 2}, f.cidTransp = {69, 75}, f.ufTransp = {69, 124}, f.ieTransp = {69, 135};
    f.volumes = {72, 6}, f.especie = {72, 30}, f.bruto = {72, 90}, f.liquido = {72, 150};
    f.numeroInferior = {90, 151};

    Continuacao &c = f.folhas;
    Preenche(c, 60, k10, {3, 40, 77, 115, 145});
    Preenche(c, 63, k10, {3, 40, 77, 115, 145});
    Preenche(c, 67, k20, {3});
    Preenche(c, 67, QStringLiteral("**"), {89, 124});
    Preenche(c, 67, k10, {105, 135});
    Preenche(c, 69, k20, {3, 75});
    Preenche(c, 69, QStringLiteral("**"), {124});
    Preenche(c, 69, k10, {135});
    Preenche(c, 72, QStringLiteral("**"), {3});
    Preenche(c, 72, k10, {30, 45, 75, 105, 150});
    c.folha = {89, 153};
    // Both texts are the same, so the sheet number alone does not say whether another sheet
    // follows.
    c.folhaContinua = c.folhaFinal = QStringLiteral("%1 / %2");
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoBrascorne(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoBrascorne());
}

void ImpressaoNotaDevolucaoDunkarvo(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoDunkarvo());
}

// The host passes the printer untyped; the macro ties each exported name to its typed function,
// and the names must match the header's declarations.
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_brascorne, ImpressaoNotaDevolucaoBrascorne)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_dunkarvo, ImpressaoNotaDevolucaoDunkarvo)
