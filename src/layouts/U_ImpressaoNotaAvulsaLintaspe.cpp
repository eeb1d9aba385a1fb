/*
 * Builds this page's FormularioAvulso and prints through ImprimeNotasAvulsas, with one extra: the
 * form carries plantaLintaspe, which can replace it by another form according to the company
 * number. The replacement is complete, so no position set here survives it.
 */
#include "layouts/U_ImpressaoNotaAvulsaLintaspe.h"

#include "layouts/U_ImpressaoNotaAvulsaZelmor.h"

namespace layout {

namespace {
// The sister firm's notes print on its own form.
bool plantaLintaspe(int empresa, FormularioAvulso &destino)
{
    // False leaves destino as it was; true means that it now holds the other form.
    if (empresa != 3)
        return false;
    destino = FormularioZelmor();
    return true;
}
}  // namespace

FormularioAvulso FormularioAvulsoLintaspe()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("LINTASPE");
    f.linhas = 100;
    f.colunas = 165;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S20cpp;
    f.confirmacao = Confirmacao::Setup;
    f.planta = plantaLintaspe;
    f.itens = Itens::Corpo;

    f.impressaoNumero = ImpressaoNumero::Comp12;
    f.numero = {7, 106};
    f.natureza = {13, 12};
    f.operacao = {13, 58};
    f.nome = {17, 12}, f.documento = {17, 110}, f.emissao = {17, 149};
    f.saida = {19, 149};
    f.endereco = {20, 12}, f.bairro = {20, 86}, f.cep = {20, 120};
    f.cidade = {22, 12}, f.fone = {22, 66}, f.uf = {22, 97}, f.inscricao = {22, 104};
    f.linhaTitulos = 27;
    f.colTitulos = {59, 85, 113, 139};

    // The body: items from line 34, the observations below them; 20 lines.
    f.linhaItens = 33;
    f.limiteCorpo = 20;
    f.corpo.cod = 11, f.corpo.larguraCod = 7;
    // Four pieces of 45 characters hold at most 180, each ending at column 64, before the quantity
    // at 79.
    f.corpo.desc = 20, f.corpo.pedaco = 45, f.corpo.pecas = 4;
    f.corpo.qtd = 79, f.corpo.larguraQtd = 7;
    f.corpo.cst = 91, f.corpo.un = 99;
    f.corpo.peso = 109, f.corpo.larguraPeso = 6;
    f.corpo.unit = 124, f.corpo.larguraUnit = 10;
    f.corpo.total = 145, f.corpo.icms = 157;
    f.corpo.unidadeDoPeso = false;
    f.obsCorpo = {133, 2, 20, 20};
    f.obsGrupo = {133, 3, 20, 20};

    const int t[5] = {23, 52, 83, 111, 141};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {60, t[i]};
        f.totais[5 + i] = {63, t[i]};
    }
    f.baseSoComIcms = true;
    const Pos transporte[NTransporte] = {{67, 12}, {67, 99}, {67, 104}, {67, 133}, {70, 12}, {70, 87},
                                         {70, 127}, {70, 133}, {72, 15}, {72, 45}, {72, 120}, {72, 141}};
    // The twelve places are copied by index. A list one entry short would still compile and leave
    // its last place, the net weight, empty.
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.placaComp12 = true;
    f.semTransportadora = QStringLiteral(" ");
    f.enderecoTranspComNumero = true;
    f.adicionais = {79, 12};
    f.pedacoAdicionais = 70, f.pecasAdicionais = 6;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaLintaspe(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoLintaspe()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_lintaspe, ImpressaoNotaAvulsaLintaspe)
