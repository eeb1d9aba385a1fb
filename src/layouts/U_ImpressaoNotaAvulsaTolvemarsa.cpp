#include "layouts/U_ImpressaoNotaAvulsaTolvemarsa.h"

#include "layouts/U_ImpressaoNotaAvulsaZelmor.h"

#include <algorithm>

namespace layout {

namespace {
// The sister firm's notes print on its own form.
bool plantaZelmor(int empresa, FormularioAvulso &destino)
{
    if (empresa != 3)
        return false;
    destino = FormularioZelmor();
    return true;
}

// Where the blocks of one of the two forms stand.
struct Blocos {
    Pos marca, numero;
    ImpressaoNumero impressaoNumero;
    int cabecalho;      // nature of operation and CFOP
    int destinatario;   // name, tax number, issue date; then address +3, city +5
    int saida;
    int titulos, itens, totais, transportadora, enderecoTransp, volumes, colTipoFrete, colPlaca;
    int resumo;         // the summary's heading; the additional data from the line below
    int legenda;
};

FormularioAvulso formulario(const QString &tag, const Blocos &b)
{
    FormularioAvulso f;
    f.tag = tag;
    f.linhas = 100;
    f.colunas = 165;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S20cpp;
    f.confirmacao = Confirmacao::Setup;
    f.planta = plantaZelmor;
    f.itens = Itens::Corpo;

    f.marca = b.marca;
    f.impressaoNumero = b.impressaoNumero;
    f.numero = b.numero;
    f.natureza = {b.cabecalho, 12};
    f.operacao = {b.cabecalho, 58};
    const int d = b.destinatario;
    f.nome = {d, 12}, f.documento = {d, 110}, f.emissao = {d, 149};
    f.saida = {b.saida, 149};
    f.endereco = {d + 3, 12}, f.bairro = {d + 3, 86}, f.cep = {d + 3, 120};
    f.cidade = {d + 5, 12}, f.fone = {d + 5, 66}, f.uf = {d + 5, 97}, f.inscricao = {d + 5, 104};
    f.linhaTitulos = b.titulos;
    f.colTitulos = {59, 85, 113, 139};

    // The body: items from the line after `itens`, the observations one blank line below them.
    f.linhaItens = b.itens;
    f.limiteCorpo = 20;
    f.corpo.cod = 11, f.corpo.larguraCod = 7;
    f.corpo.desc = 20, f.corpo.pedaco = 45, f.corpo.pecas = 4;
    f.corpo.qtd = 79, f.corpo.larguraQtd = 7;
    f.corpo.cst = 91, f.corpo.un = 99;
    f.corpo.peso = 109, f.corpo.larguraPeso = 6;
    f.corpo.unit = 124, f.corpo.larguraUnit = 10;
    f.corpo.total = 145, f.corpo.icms = 157;
    f.corpo.unidadeDoPeso = false;
    f.obsCorpo = {133, 2, 20, 20};
    f.obsGrupo = {133, 3, 20, 20};
    f.saltoObservacoes = 1;

    const int t[5] = {23, 52, 83, 111, 141};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {b.totais, t[i]};
        f.totais[5 + i] = {b.totais + 3, t[i]};
    }
    const int tr = b.transportadora, et = b.enderecoTransp, v = b.volumes;
    const Pos transporte[NTransporte] = {{tr, 12}, {tr, b.colTipoFrete}, {tr, b.colPlaca}, {tr, 133}, {et, 12}, {et, 87},
                                         {et, 127}, {et, 133}, {v, 15}, {v, 28}, {v, 120}, {v, 141}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.placaComp12 = true;
    f.enderecoTranspComNumero = true;
    f.adicionais = {b.resumo + 1, 12};
    f.pedacoAdicionais = 70, f.pecasAdicionais = 6;
    f.linhaResumo = b.resumo;
    const int resumo[5] = {98, 104, 117, 135, 152};
    std::copy(resumo, resumo + 5, f.colResumo);
    f.linhaLegenda = b.legenda;
    f.colLegenda = {91, 107, 123, 139};
    return f;
}
}  // namespace

FormularioAvulso FormularioAvulsoTolvemarsa()
{
    return formulario(QStringLiteral("TOLVEMARSA"), {.marca = {6, 108},
                                                     .numero = {4, 106},
                                                     .impressaoNumero = ImpressaoNumero::Comp12,
                                                     .cabecalho = 14,
                                                     .destinatario = 18,
                                                     .saida = 20,
                                                     .titulos = 26,
                                                     .itens = 35,
                                                     .totais = 61,
                                                     .transportadora = 68,
                                                     .enderecoTransp = 71,
                                                     .volumes = 73,
                                                     .colTipoFrete = 99,
                                                     .colPlaca = 104,
                                                     .resumo = 78,
                                                     .legenda = 85});
}

FormularioAvulso FormularioAvulsoPelvit()
{
    return formulario(QStringLiteral("PELVIT"), {.marca = {},
                                                 .numero = {1, 127},
                                                 .impressaoNumero = ImpressaoNumero::Expandido,
                                                 .cabecalho = 11,
                                                 .destinatario = 15,
                                                 .saida = 18,
                                                 .titulos = 23,
                                                 .itens = 32,
                                                 .totais = 58,
                                                 .transportadora = 65,
                                                 .enderecoTransp = 67,
                                                 .volumes = 70,
                                                 .colTipoFrete = 102,
                                                 .colPlaca = 107,
                                                 .resumo = 75,
                                                 .legenda = 82});
}

}  // namespace layout

void ImpressaoNotaAvulsaTolvemarsa(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoTolvemarsa()); }
void ImpressaoNotaAvulsaPelvit(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoPelvit()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_tolvemarsa, ImpressaoNotaAvulsaTolvemarsa)
NOVRA_LEIAUTE_EXPORTADO(ex_ImpressaoNotaAvulsaPelvit, ImpressaoNotaAvulsaPelvit)
