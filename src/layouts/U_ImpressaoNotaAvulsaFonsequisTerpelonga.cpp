/*
 * Builds the FormularioAvulso of this page and hands it to ImprimeNotasAvulsas with the owner and
 * the printer. Besides plain positions the form carries a function, passos.produtor, that takes
 * the producer text from an open note. Items, totals, masks and lower blocks stand on absolute
 * lines, so the item capacity and the lines below the body have to agree.
 */
#include "layouts/U_ImpressaoNotaAvulsaFonsequisTerpelonga.h"

namespace layout {

FormularioAvulso FormularioAvulsoFonsequisTerpelonga()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("TERPELONGA");
    f.linhas = 88;
    f.colunas = 165;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S20cpp;
    f.spooler = true;
    f.confirmacao = Confirmacao::Setup;
    f.itens = Itens::Corpo;
    f.dadosEmpresa = true;
    f.substituicao = true;
    f.substituicaoDasFuncoes = true;

    // Header and recipient, on every page; the number at the top in bold, at the foot in comp12.
    f.impressaoNumero = ImpressaoNumero::NegritoComp12;
    f.impressaoNumeroPe = ImpressaoNumero::Comp12;
    f.marca = {3, 107};
    f.numero = {3, 147};
    f.numeroPe = {83, 147};
    f.natureza = {9, 1};
    f.operacao = {9, 62};
    f.nome = {12, 1}, f.documento = {12, 112}, f.emissao = {12, 142};
    f.endereco = {14, 1}, f.bairro = {14, 83}, f.cep = {14, 120}, f.saida = {14, 142};
    f.cidade = {16, 1}, f.fone = {16, 72}, f.uf = {16, 101}, f.inscricao = {16, 107}, f.horaSaida = {16, 142};

    // The amount in words from line 19; six titles on lines 18 to 23, above the first item line.
    f.extenso = {19, 17};
    f.pecasExtenso = 0;
    for (int l = 18; l <= 23; ++l)
        f.slotsTitulos.push_back({l, 107, 130, 149});

    f.linhaItens = f.linhaCabecalho = 23;
    f.capacidade = 32;
    f.corpo.cod = 1, f.corpo.larguraCod = 8;
    f.corpo.desc = 10, f.corpo.pedaco = 45, f.corpo.pecas = 0;
    // Cut to 5 characters, the value takes columns 66 to 70 and cannot reach cst at 73.
    f.corpo.clas = 66, f.corpo.corteClas = 5;
    f.corpo.cst = 73, f.corpo.un = 79;
    f.corpo.qtd = 85, f.corpo.larguraQtd = 8, f.corpo.formatoQtd = QStringLiteral("000#.###");
    f.corpo.unit = 104, f.corpo.larguraUnit = 10;
    f.corpo.total = 136, f.corpo.icms = 150, f.corpo.ipi = 157;
    f.obsCorpo = {150, 0, 7, 7};
    f.obsGrupo = {145, 0, 11, 11};
    f.colClausulaCif = 11;

    const int t[5] = {17, 50, 82, 115, 150};
    // One array holds two rows of five: i = 2 sets totais[2] to {59, 82} and totais[7] to {61,
    // 82}.
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {59, t[i]};
        f.totais[5 + i] = {61, t[i]};
    }
    const Pos transporte[NTransporte] = {{64, 3}, {64, 101}, {64, 107}, {64, 135}, {66, 3},  {66, 76},
                                         {66, 129}, {66, 135}, {68, 5}, {68, 27}, {68, 123}, {68, 150}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.placaComp12 = true;
    f.formatoPeso = QStringLiteral("###.00");
    f.larguraPeso = 10;
    // A page that continues: "********" over the totals, the carrier's and the volumes' fields.
    for (int l : {59, 61})
        for (int c : t)
            f.mascarasLista.push_back({l, c, 8});
    // Added to the ten masks made from t just above, 22 in all. The run of one covers the freight
    // type, the run of two the state.
    f.mascarasLista.insert(f.mascarasLista.end(), {{64, 3, 8}, {64, 101, 1}, {64, 107, 8}, {64, 135, 8}, {66, 3, 8}, {66, 76, 8},
                                                   {66, 129, 2}, {66, 135, 8}, {68, 5, 8}, {68, 27, 8}, {68, 125, 8}, {68, 150, 8}});

    f.produtor = {71, 3};
    // The company's own name, with or without SIF.
    f.passos.produtor = [](const NotaAvulsaAberta &n) { return std::optional<QString>(n.texto(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))); };
    // The same line as the producer's, so the two have to move together. Two pieces of 70 hold at
    // most 140 characters.
    f.linhaAntesAdicionais = 71;
    f.colAdicionaisCorrente = 3;
    f.pedacoAdicionais = 70;
    f.pecasAdicionais = 2;
    f.linhaPe = 83, f.colPeCliente = 35, f.colPeValor = 100;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaFonsequisTerpelonga(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoFonsequisTerpelonga());
}

NOVRA_LEIAUTE_EXPORTADO(ex_ImpressaoNotaAvulsaFonsequisTerpelonga, ImpressaoNotaAvulsaFonsequisTerpelonga)
