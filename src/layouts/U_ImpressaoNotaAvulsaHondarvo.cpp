/*
 * Starts from the form built by FormularioTuvalcoBase and replaces what differs on this paper,
 * then prints through ImprimeNotasAvulsas. Whatever is not assigned here keeps the base's value,
 * so a change to the base reaches this form too.
 */
#include "layouts/U_ImpressaoNotaAvulsaHondarvo.h"

#include "layouts/U_ImpressaoNotaAvulsaTuvalco.h"

namespace layout {

FormularioAvulso FormularioHondarvo()
{
    FormularioAvulso f = FormularioTuvalcoBase(166);
    f.tag = QStringLiteral("HONDARVO");
    f.impressaoNumero = ImpressaoNumero::Mascara;
    f.enderecoPropriedade = true;
    f.marca = {4, 60};
    f.numero = {4, 86};
    f.natureza = {9, 2};
    // From column 2 a text of 28 characters ends at 29, right before the operation at 30; a longer
    // cut would run into it.
    f.corteNatureza = 28;
    f.operacao = {9, 30};
    f.nome = {12, 2};
    f.documento = {12, 62};
    f.emissao = {12, 86};
    f.endereco = {14, 2};
    f.bairro = {14, 52};
    f.cep = {14, 73};
    f.saida = {14, 86};
    f.cidade = {16, 2};
    f.fone = {16, 37};
    f.uf = {16, 56};
    f.inscricao = {16, 62};
    f.linhaItens = 20;
    f.capacidade = 14;
    f.linhaContinuacaoLista = 19;
    f.colunasLista = {50, 54, 56, 64, QStringLiteral("#####.0")};
    f.observacoesFixas = {33, 7};
    f.adicionais = {54, 1};
    f.numeroRodape = {63, 86};
    // Ten places for the totals, then twelve for the carrier and volumes, both matched by order
    // alone.
    PosicoesTuvalco(f, {{42, 8}, {42, 24}, {42, 50}, {42, 70}, {42, 82}, {44, 8}, {44, 24}, {44, 50}, {44, 70}, {44, 82}},
                    {{47, 4}, {47, 55}, {47, 59}, {47, 75}, {49, 4}, {49, 48}, {49, 70}, {49, 75}, {51, 10}, {51, 20}, {51, 67}, {51, 84}});
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaHondarvo(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioHondarvo()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_hondarvo, ImpressaoNotaAvulsaHondarvo)
