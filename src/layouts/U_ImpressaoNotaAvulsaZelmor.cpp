/*
 * Describes one invoice form as data and hands it to the shared print routine. FormularioZelmor
 * only fills a FormularioAvulso; it reads no note and prints nothing. The entry function builds a
 * new form at each call and passes it, with the owner and the printer, to ImprimeNotasAvulsas. A
 * place is a row and then a column, and what is not set here keeps the type's default.
 */
#include "layouts/U_ImpressaoNotaAvulsaZelmor.h"

namespace layout {

FormularioAvulso FormularioZelmor()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("ZELMOR");
    // At 8 lines and 20 characters an inch the map is 12.5 inches long (100 / 8) and 8.25 wide
    // (165 / 20); another pitch would shift the places on paper.
    f.linhas = 100;
    f.colunas = 165;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S20cpp;
    f.preview = true;
    f.confirmacao = Confirmacao::Dialogo;
    f.impressaoNumero = ImpressaoNumero::Expandido;
    f.marca = {7, 102};
    f.numero = {5, 100};
    f.natureza = {12, 12};
    f.operacao = {12, 58};
    f.nome = {15, 12};
    f.documento = {15, 110};
    f.emissao = {15, 144};
    f.endereco = {17, 12};
    f.bairro = {17, 86};
    f.cep = {17, 120};
    f.saida = {17, 144};
    f.cidade = {19, 12};
    f.fone = {19, 80};
    f.uf = {19, 97};
    f.inscricao = {19, 104};
    f.horaContinuacao = {19, 114};
    f.linhaTitulos = 26;
    f.colTitulos = {59, 85, 113, 139};
    f.itens = Itens::ProdutosServicos;
    f.linhaItens = 30;
    f.linhaItensContinuacao = 26;
    f.linhaServicos = 52;
    // This assignment replaces the whole list, so it has to stay ahead of the loops that append to
    // it.
    f.mascaras = {{42, 70, 6, true}, {44, 70, 6, true}};
    for (int linha : {47, 49})
        for (int coluna : {2, 20, 36, 50, 67})
            f.mascaras.push_back({linha, coluna, 10});
    for (const Mascara &m : {Mascara{52, 2, 20}, Mascara{52, 53, 10}, Mascara{52, 63, 2}, Mascara{52, 67, 10}, Mascara{54, 2, 20}, Mascara{54, 44, 20},
                             Mascara{54, 63, 2}, Mascara{54, 67, 10}, Mascara{56, 2, 2}})
        f.mascaras.push_back(m);
    for (int coluna : {15, 33, 44, 57, 71})
        f.mascaras.push_back({56, coluna, 10});
    f.numeroRodape = {69, 71};
    f.transportarProduto = {0, 28};
    f.deTransporteProduto = {26, 8};
    f.deTransporteServico = {52, 2};
    f.aliquotaIss = {56, 144};
    f.valorIss = {59, 144};
    f.totalServicos = {62, 144};
    const int colunas[5] = {23, 52, 83, 111, 141};
    // One pass fills both rows: i = 2 puts totais[2] at row 66 and totais[7] at row 68, both in
    // column 83.
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {66, colunas[i]};
        f.totais[i + 5] = {68, colunas[i]};
    }
    // Places are matched by index alone, so swapping two entries would swap two values on paper.
    const Pos transporte[NTransporte] = {{71, 12}, {71, 93}, {71, 98}, {71, 130}, {73, 12}, {73, 87},
                                         {73, 114}, {73, 133}, {75, 15}, {75, 30}, {75, 116}, {75, 141}};
    for (int i = 0; i < NTransporte; ++i)
        f.transporte[i] = transporte[i];
    f.freteSoFob = true;
    f.adicionais = {78, 12};
    f.linhaResumo = 78;
    const int resumo[5] = {93, 97, 111, 129, 146};
    for (int i = 0; i < 5; ++i)
        f.colResumo[i] = resumo[i];
    f.linhaLegenda = 85;
    f.colLegenda = {91, 107, 123, 139};
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaZelmor(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioZelmor()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_zelmor, ImpressaoNotaAvulsaZelmor)
