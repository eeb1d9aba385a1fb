/*
 * Describes the Palmegrin form from an empty FormularioAvulso, with no other form as base, and
 * passes it to ImprimeNotasAvulsas. Positions, widths and formats are plain data that the shared
 * routine reads, so the work here is keeping them consistent with one another. The fields of the
 * last page and the masks that cover them on earlier pages are set separately and must be moved
 * together.
 */
#include "layouts/U_ImpressaoNotaAvulsaPalmegrin.h"

#include <algorithm>

namespace layout {

FormularioAvulso FormularioAvulsoPalmegrin()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("PALMEGRIN");
    f.linhas = 66;
    f.colunas = 140;
    f.lpp = TLpp::Seis;
    f.pitch = TFonteTamanho::S17cpp;
    f.confirmacao = Confirmacao::Nenhuma;
    f.notasClienteProprio = true;
    f.marcaSimples = true;

    f.impressaoNumero = ImpressaoNumero::Decimal;
    f.textoMarca = QStringLiteral("X");
    f.marca = {2, 90};
    f.numero = {3, 124};
    f.natureza = {7, 2};
    f.corteNatureza = 25;
    f.corteNaturezaContinuacao = 30;
    f.operacao = {7, 47};
    f.operacaoComPonto = false;
    f.nomeComCodigo = false;
    f.estrangeiroIsento = false;
    f.nome = {10, 2}, f.documento = {10, 90}, f.emissao = {10, 125};
    f.endereco = {12, 2}, f.bairro = {12, 65}, f.cep = {12, 104}, f.saida = {12, 125};
    f.cidade = {14, 2}, f.uf = {14, 84}, f.inscricao = {14, 90};
    f.horaEstacao = {14, 126};
    f.titulosPares = {17, 2};
    // Three columns for each of the two titles on a line: 2, 24 and 44 for the left one, 70, 89
    // and 108 for the right one.
    const int titulos[6] = {2, 24, 44, 70, 89, 108};
    std::copy(titulos, titulos + 6, f.colTitulosPares);

    // The items and the observations from line 21, 14 lines a page; a continuation page carries
    // the total on line 20 ("A TRANSPORTAR" two lines below the last item line).
    f.itens = Itens::Lista;
    f.linhaItens = 21;
    f.capacidade = 14;
    f.linhaContinuacaoLista = 19;
    f.saltoTransportar = 2;
    f.colTransportar = 28;
    f.colDeTransporte = 10;
    ListaItens l;
    l.cod = 1, l.larguraCod = 8;
    // A description is cut into up to four pieces of 50 characters, 200 in all. From column 10 a
    // piece ends at 59, clear of the next column at 62; widening it means moving that column.
    l.desc = 10, l.pedaco = 50, l.pecas = 4;
    l.clas = 62, l.corteClas = 0;
    l.cst = 67;
    l.un = 74, l.corteUn = 0;
    l.qtd = 84, l.larguraQtd = 6, l.formatoQtd = QStringLiteral(",0.00");
    // Shows two to six decimals: 1.5 prints with two, 1.234567 with all six. The 12 places from
    // column 95 end at 106, before the total at 115.
    l.unit = 95, l.larguraUnit = 12, l.formatoUnit = QStringLiteral("#,##0.00####");
    l.total = 115, l.larguraTotal = 14;
    l.icms = 132, l.larguraIcms = 5, l.icmsPorcento = true;
    l.alinhaAparado = true;
    l.colObservacao = 7;
    f.listaItens = l;
    f.observacoesFixas = {36, 7};
    f.pedacoObservacoesFixas = 90;

    // Positions and widths are matched by index, so an entry added or moved in one array needs the
    // same change in the other. The eighth entry is an empty position with width 0.
    const Pos totais[NTotais] = {{42, 10}, {42, 35}, {42, 72}, {42, 99}, {42, 114}, {44, 10}, {44, 72}, {}, {44, 91}, {44, 114}};
    const int larguras[NTotais] = {15, 15, 0, 0, 21, 15, 0, 0, 12, 21};
    std::copy(totais, totais + NTotais, f.totais);
    std::copy(larguras, larguras + NTotais, f.larguraTotais);
    f.freteSoFob = false;
    f.campoIpi = QStringLiteral("VALOR_IPI");
    const Pos transporte[NTransporte] = {{47, 2}, {47, 81}, {47, 85}, {47, 107}, {49, 2}, {49, 64}, {49, 101}, {49, 107}, {51, 4}, {51, 21}, {51, 103}, {51, 126}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.formatoPeso = QStringLiteral("#,##0.000");
    f.larguraPeso = 9;
    f.numeroRodape = {63, 124};

    // What a page that continues puts over the last page's fields.
    auto run = [&f](int linha, int coluna, int vezes) { f.mascarasLista.push_back({linha, coluna, vezes, false}); };
    for (int linha : {42, 44})
        for (int c : {14, 40, 63, 93, 123})
            run(linha, c, 6);
    run(47, 6, 16), run(47, 82, 3), run(47, 87, 8), run(47, 102, 3), run(47, 114, 8);
    run(49, 6, 16), run(49, 65, 16), run(49, 102, 3), run(49, 114, 9);
    run(51, 6, 3), run(51, 28, 5), run(51, 103, 7), run(51, 127, 7);
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaPalmegrin(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoPalmegrin()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_palmegrin, ImpressaoNotaAvulsaPalmegrin)
