/*
 * Builds two return-invoice layouts on one base. comum sets the page of 86 lines by 160 columns
 * and the settings that both forms keep, and each form then adds its own lines and columns to the
 * value it gets back. The wrappers pass the finished layout to ImprimeNotasDevolucao, so a change
 * in comum reaches both customers at once.
 */
#include "layouts/U_ImpressaoNotaDevolucaoTolvemarsa.h"

namespace layout {
namespace {
// What the two forms share: the page, the header query, the formats and the blocks.
FormularioDevolucao comum(const QString &nome)
{
    FormularioDevolucao f;
    f.nome = nome;
    f.linhas = 86;
    f.colunas = 160;
    // Neither form gives a position for hora, in line with semHora.
    f.semHora = f.semTipoNota = f.semSubstituicao = true;
    f.cObs = 8;
    // A piece of 133 characters from column 22 ends at 154, within the 160 columns.
    f.cAdicional = 22, f.pedacoAdicional = 133;
    f.cReferencias = 12;
    return f;
}
}  // namespace

FormularioDevolucao FormularioDevolucaoTolvemarsa()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoTolvemarsa"));
    f.numero = {6, 113};
    f.natureza = {14, 12};
    f.operacao = {14, 56};
    f.nome_ = {18, 12};
    f.documento = {18, 101};
    f.emissao = {18, 140};
    f.endereco = {20, 12};
    f.bairro = {20, 83};
    f.cep = {20, 112};
    f.entrada = {20, 140};
    f.cidade = {23, 12};
    f.fone = {23, 65};
    f.uf = {23, 91};
    f.inscricao = {23, 98};
    f.linhaItens = 28;
    f.cCod = 12, f.cDesc = 22, f.cQtd = 73, f.cCst = 85, f.cUn = 91, f.cPeso = 96, f.cUnit = 109, f.cTotal = 133, f.cAliq = 147;
    f.cDescDesconto = 22, f.cValorDesconto = 133;
    f.linhaTotais1 = 57, f.linhaTotais2 = 59;
    ColunasTotais(f, {23, 52, 83, 111, 141}, {23, 52, 83, 111, 141});
    f.transp = {63, 12}, f.tipoFrete = {63, 93}, f.placa = {63, 100}, f.cgcTransp = {63, 126};
    f.endTransp = {65, 12}, f.cidTransp = {65, 85}, f.ufTransp = {65, 118}, f.ieTransp = {65, 124};
    f.volumes = {68, 15}, f.especie = {68, 38}, f.bruto = {68, 120}, f.liquido = {68, 141};
    f.linhaReferencias = 72, f.ultimaReferencia = 78;
    return f;
}

FormularioDevolucao FormularioDevolucaoPelvit()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoPelvit"));
    f.numero = {1, 127};
    f.natureza = {11, 12};
    f.operacao = {11, 59};
    f.nome_ = {15, 12};
    f.documento = {15, 114};
    f.emissao = {15, 149};
    f.endereco = {17, 12};
    f.bairro = {17, 89};
    f.cep = {17, 121};
    f.entrada = {17, 149};
    f.cidade = {20, 12};
    f.fone = {20, 66};
    f.uf = {20, 98};
    f.inscricao = {20, 106};
    f.linhaItens = 25;
    f.cCod = 11, f.cDesc = 21, f.cQtd = 79, f.cCst = 91, f.cUn = 99, f.cPeso = 109, f.cUnit = 124, f.cTotal = 145, f.cAliq = 157;
    f.cDescDesconto = 20, f.cValorDesconto = 133;
    f.linhaTotais1 = 58, f.linhaTotais2 = 61;
    ColunasTotais(f, {23, 52, 83, 111, 141}, {23, 52, 83, 111, 141});
    f.transp = {65, 12}, f.tipoFrete = {65, 102}, f.placa = {65, 107}, f.cgcTransp = {65, 133};
    f.endTransp = {67, 12}, f.cidTransp = {67, 87}, f.ufTransp = {67, 128}, f.ieTransp = {67, 133};
    f.volumes = {70, 15}, f.especie = {70, 28}, f.bruto = {70, 120}, f.liquido = {70, 141};
    // The last reference line is 85 of the 86 on the page, so the block can move down by one line
    // at most unless linhas grows.
    f.linhaReferencias = 74, f.ultimaReferencia = 85;
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoTolvemarsa(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoTolvemarsa());
}

void ImpressaoNotaDevolucaoPelvit(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoPelvit());
}

// The two exported names are spelled in different styles, and each must equal its declaration in
// the header for the host to find it.
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_tolvemarsa, ImpressaoNotaDevolucaoTolvemarsa)
NOVRA_LEIAUTE_EXPORTADO(ex_ImpressaoNotaDevolucaoPelvit, ImpressaoNotaDevolucaoPelvit)
