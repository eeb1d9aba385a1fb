/*
 * Builds the Quinvel form on top of the Vescadura group's form and hands it to
 * ImprimeNotasAvulsas. The function replaces the header, the combined products and services block,
 * the masks, the totals and the carrier positions; a setting not touched here follows the group's
 * form, so a change there shows up here too.
 */
#include "layouts/U_ImpressaoNotaAvulsaQuinvel.h"

#include "layouts/U_ImpressaoNotaAvulsaVescadura.h"

namespace layout {

FormularioAvulso FormularioAvulsoQuinvel()
{
    FormularioAvulso f = FormularioAvulsoGrupoVescadura(QStringLiteral("QUINVEL"));
    f.colunaValorIss = true;

    // First-page header (the form's lines one above the counters, dates at 87 less 2).
    f.marca = {1, 63};
    f.natureza = {6, 1};
    f.operacao = {6, 33};
    f.nome = {9, 2};
    f.documento = {9, 63};
    f.emissao = {9, 85};
    f.endereco = {11, 2}, f.bairro = {11, 48}, f.cep = {11, 73}, f.saida = {11, 85};
    f.cidade = {13, 2}, f.fone = {13, 45}, f.uf = {13, 59}, f.inscricao = {13, 63};
    f.horaSaida = {13, 85};

    f.itens = Itens::Conjugado;
    ConjugadoAvulso c;
    c.titulos = {{16, 2, 17, 31}, {17, 2, 17, 31}, {16, 50, 65, 78}, {17, 50, 65, 78}};
    c.obsCorpo = {29, 7};
    c.iss = {36, 82};
    c.totalServicos = {38, 82};
    c.totalProdutos = {41, 82};
    c.retencao = {53, 2};
    c.stub = {62, 5};
    c.numeroContinuacao = {1, 86};
    f.conjugado = c;
    f.colTransportar = 28;
    f.colDeTransporte = 1;

    // A page that continues: its totals and carrier boxes masked.
    f.mascarasLista = {{35, 82, 5}, {37, 82, 5}};
    for (int linha : {41, 43})
        for (int coluna : {8, 24, 50, 70, 82})
            f.mascarasLista.push_back({linha, coluna, 6});
    // These twelve start at the same lines and columns as the transporte positions below, in the
    // same order. A field that moves needs its mask moved too, or a continued page would leave its
    // box partly unmasked.
    for (const Mascara &m : {Mascara{46, 4, 16}, Mascara{46, 58, 3}, Mascara{46, 60, 8}, Mascara{46, 75, 3}, Mascara{48, 4, 16},
                             Mascara{48, 48, 16}, Mascara{48, 71, 3}, Mascara{48, 75, 9}, Mascara{50, 10, 3}, Mascara{50, 20, 5},
                             Mascara{50, 72, 7}, Mascara{50, 85, 7}})
        f.mascarasLista.push_back(m);

    // Totals of the last page: the products total of the items at 41/82; TOTAL_PRODUTOS at 43/82.
    f.totais[BaseIcms] = {41, 8};
    f.totais[ValorIcms] = {41, 24};
    f.totais[BaseSt] = {41, 50};
    f.totais[ValorSt] = {41, 70};
    f.totais[Frete] = {43, 8};
    f.totais[Seguro] = {43, 24};
    f.totais[Despesas] = {43, 50};
    f.totais[Ipi] = {43, 70};
    f.totais[Produtos] = {43, 82};
    f.freteSoFob = false;
    const Pos transporte[NTransporte] = {{46, 4}, {46, 58}, {46, 60}, {46, 75}, {48, 4}, {48, 48},
                                         {48, 71}, {48, 75}, {50, 10}, {50, 20}, {50, 72}, {50, 85}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaQuinvel(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoQuinvel()); }
