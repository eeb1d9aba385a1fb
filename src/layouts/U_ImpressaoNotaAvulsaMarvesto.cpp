/*
 * Fills a FormularioAvulso for a page with a single list of items and observation pieces, and
 * hands it to ImprimeNotasAvulsas with the owner and the printer. From the top down come the
 * header, the list, the group observations, totals, carrier, summary, legend and foot, all on
 * absolute lines. The masks for pages that continue are kept apart from the fields they cover, so
 * both have to be changed together.
 */
#include "layouts/U_ImpressaoNotaAvulsaMarvesto.h"

namespace layout {

FormularioAvulso FormularioAvulsoMarvesto()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("7593");
    f.linhas = 66;
    f.colunas = 160;
    f.lpp = TLpp::Seis;
    f.pitch = TFonteTamanho::S20cpp;
    f.confirmacao = Confirmacao::Ambos;
    f.impressaoNumero = ImpressaoNumero::Comp12;
    f.marca = {3, 103};
    f.fonteMarca = TFonte::comp12;
    f.numero = {3, 144};
    f.natureza = {8, 1};
    f.operacao = {8, 56};
    f.nome = {11, 1}, f.documento = {11, 104}, f.emissao = {11, 146};
    f.endereco = {13, 1}, f.bairro = {13, 80}, f.cep = {13, 124}, f.saida = {13, 146};
    f.cidade = {15, 1}, f.fone = {15, 66}, f.uf = {15, 97}, f.inscricao = {15, 106};

    f.itens = Itens::Uniao;
    f.linhaItens = f.linhaContinuacaoLista = 18;
    f.capacidade = 17;
    f.colTransportar = 28;
    f.colDeTransporte = 10;
    f.uniao.cod = 2, f.uniao.desc = 14, f.uniao.qtdKg = 58, f.uniao.clas = 70, f.uniao.cst = 77, f.uniao.un = 85, f.uniao.pesoKg = 91;
    // qtdOutra begins three columns after pesoKg, 94 against 91, which leaves no room for both
    // figures on one line.
    f.uniao.qtdOutra = 94, f.uniao.unit = 106, f.uniao.total = 126, f.uniao.icms = 140, f.uniao.ipi = 146, f.uniao.ipiValor = 150;
    f.linhaObsGrupo = 37;
    f.obsGrupo = {152, 3, 1, 1};
    // A page that continues covers the totals, carrier and volume fields of the last page.
    for (int l : {42, 44})
        for (int c : {12, 44, 80, 110, 138})
            f.mascarasLista.push_back({l, c, 6});
    f.mascarasLista.insert(f.mascarasLista.end(), {{47, 2, 16}, {47, 94, 2}, {47, 102, 8}, {47, 128, 8}, {49, 2, 16}, {49, 82, 16},
                                                   {49, 120, 3}, {49, 128, 9}, {51, 5, 3}, {51, 20, 5}, {51, 116, 7}, {51, 142, 7}});

    // The same five columns are written out again in the mask loop above; a change to one list has
    // to be made in the other.
    const int t[5] = {12, 44, 80, 110, 138};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {42, t[i]};
        f.totais[5 + i] = {44, t[i]};
    }
    f.freteSoFob = false;
    const Pos transporte[NTransporte] = {{47, 1},  {47, 94},  {47, 102}, {47, 128}, {49, 1},  {49, 82},
                                         {49, 120}, {49, 128}, {51, 5},   {51, 20},  {51, 116}, {51, 142}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.placaComp12 = true;
    f.documentoTranspPorTipo = true;

    f.linhaResumo = 54;
    f.colTituloResumo = 2;
    // The spaces inside the heading are part of the layout: from column 2, "Base" falls on column
    // 11 and "Valor" on 49, the second and fourth columns of r below.
    f.tituloResumo = QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    const int r[5] = {2, 11, 24, 49, 66};
    std::copy(r, r + 5, f.colResumo);
    f.colAdicionaisCorrente = 1;
    f.pedacoAdicionais = 79;
    f.pecasAdicionais = 5;
    f.linhaUltimoAdicional = 59;
    f.linhaLegenda = 59;
    f.colLegenda = {1, 18, 34, 50};
    f.linhaPe = 63, f.colPeCliente = 40, f.colPeValor = 105, f.colPeNumero = 144;
    // With no prefix the client's text begins at column 40 by itself.
    f.prefixoPeCliente.clear();
    f.fontePeNumero = TFonte::expandido;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaMarvesto(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoMarvesto()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_marvesto, ImpressaoNotaAvulsaMarvesto)
