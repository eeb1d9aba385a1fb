/*
 * Puts together a page with a products area, a services area and the blocks around them, then
 * passes it to ImprimeNotasAvulsas with the owner and the printer. General places go straight into
 * the FormularioAvulso, while item columns, titles, observations and the number at the foot go
 * into a BlocosAvulsos stored in f.blocos at the end. The two parts describe the same paper, so a
 * line moved in one has to be checked against the other.
 */
#include "layouts/U_ImpressaoNotaAvulsaGalvestra.h"

#include <algorithm>

namespace layout {

FormularioAvulso FormularioAvulsoGalvestra()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("GALVESTRA");
    f.linhas = 88;
    f.colunas = 166;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S12cpp;
    f.preview = true;
    f.confirmacao = Confirmacao::Dialogo;
    f.dialogoAntesDasNotas = true;
    f.impressaoNumero = ImpressaoNumero::Mascara;
    f.marca = {4, 63};
    f.numero = {3, 86};
    f.naturezaComCodigo = true;
    f.operacao = {11, 33};
    f.operacaoComPonto = false;
    f.nome = {14, 2};
    f.nomeComCodigo = false;
    f.documento = {14, 63};
    f.estrangeiroIsento = false;
    f.emissao = {14, 86};
    f.endereco = {16, 2};
    f.bairro = {16, 49};
    f.cep = {16, 73};
    f.saida = {16, 86};
    f.cidade = {18, 2};
    f.fone = {18, 45};
    f.uf = {18, 59};
    f.inscricao = {18, 63};
    f.inscricaoFormatada = true;
    f.itens = Itens::ProdutosServicos;
    f.linhaItens = 26;
    f.linhaItensContinuacao = 26;
    f.linhaServicos = 42;
    f.limiteProdutos = 12;
    f.limiteServicos = 13;
    // This assignment replaces the whole list, so it has to stand before the loops that append to
    // it. The list ends with 24 masks: these 2, 10 over the totals and 12 over the carrier's and
    // volumes' fields.
    f.mascaras = {{48, 86, 6, true}, {53, 86, 6, true}};
    for (int linha : {58, 60})
        for (int coluna : {8, 24, 50, 70, 82})
            f.mascaras.push_back({linha, coluna, 6});
    for (const Mascara &m : {Mascara{63, 4, 16}, Mascara{63, 56, 1}, Mascara{63, 60, 8}, Mascara{63, 75, 8}, Mascara{65, 4, 16}, Mascara{65, 48, 16},
                             Mascara{65, 70, 2}, Mascara{65, 75, 9}, Mascara{67, 10, 3}, Mascara{67, 20, 5}, Mascara{67, 72, 7}, Mascara{67, 85, 7}})
        f.mascaras.push_back(m);
    f.transportarProduto = {0, 28};
    f.deTransporteProduto = {26, 2};
    f.deTransporteServico = {42, 2};
    f.valorIss = {48, 84};
    f.totalServicos = {53, 84};
    const Pos totais[NTotais] = {{58, 8}, {58, 24}, {58, 50}, {58, 70}, {}, {60, 8}, {60, 24}, {60, 50}, {60, 70}, {60, 82}};
    std::copy(totais, totais + NTotais, f.totais);
    f.freteSoFob = false;
    f.enderecoTranspComNumero = true;
    const Pos transporte[NTransporte] = {{63, 4}, {63, 56}, {63, 60}, {63, 75}, {65, 4}, {65, 48}, {65, 70}, {65, 75}, {67, 10}, {67, 20}, {67, 72}, {67, 85}};
    std::copy(transporte, transporte + NTransporte, f.transporte);

    BlocosAvulsos b;
    b.produtos = BlocosAvulsos::Produtos::ComDescontos;
    b.pedacoOrcamento = 45;
    b.cod = 1, b.larguraCod = 6, b.mascaraCod = QStringLiteral("######");
    b.desc = 8, b.primeiroPedaco = 45, b.pedaco = 45, b.pecas = 4, b.larguraDesc = 38;
    b.descricaoSemAcentos = true;
    b.cst = 57, b.un = 62;
    b.qtd = {65, QStringLiteral("00#.###"), 7};
    b.unit = {74, QStringLiteral("###,##0.0000"), 10};
    b.total = {84, QStringLiteral("###,###,##0.00"), 10};
    b.icms = {95, QStringLiteral("#0"), 2};
    // A discount's percentage and amount use the columns and widths of unit and total, 74 and 84,
    // so that they line up under the item's own figures. The services' discounts follow their
    // columns in the same way, at 65 and 74.
    b.descontoPercentual = {74, QStringLiteral("##0.00%"), 10};
    b.descontoTotal = {84, QStringLiteral("###,###,##0.00"), 10};
    b.colServico = 5, b.pedacoServico = 45, b.larguraServico = 38;
    b.valoresServico = true, b.quintaLinha = false, b.servicoSemAcentos = true, b.irrf = false;
    b.qtdServico = {50, QStringLiteral("00#.###"), 7};
    b.unitServico = {65, QStringLiteral("###,##0.0000"), 10};
    b.totalServico = {74, QStringLiteral("###,###,##0.00"), 10};
    b.colDescontoServico = 8, b.corteDescontoServico = 36;
    b.percentualServico = {65, QStringLiteral("##0.00%"), 10};
    b.valorDescontoServico = {74, QStringLiteral("###,###,##0.00"), 10};
    // Two lines of three titles make the limit of six. Another column pair or line needs a new
    // limit as well.
    b.linhaTitulos = 21, b.linhasTitulos = 2, b.limiteTitulos = 6;
    b.colunasTitulos = {{28, 36}, {51, 59}, {74, 82}};
    b.larguraValorTitulo = 13, b.valorTituloSemAparar = true, b.vencimentoOriginal = false;
    b.condicaoPagamento = {21, 1};
    // f.natureza is not set in this form; the field is placed here instead, on the same line as
    // f.operacao at column 33.
    b.camposCabecalho = {{BlocosAvulsos::Campo::Natureza, {11, 1}, std::nullopt, 30, 25}};
    b.colObsItens = 7, b.pedacoObsItens = 90, b.pecasObsItens = 4;
    b.ultimaLinhaObs = 57;             // the tax totals stand at 58
    b.totalProdutosItens = {58, 82};
    b.larguraTotalProdutosItens = 0;
    b.textoAdicional = {70, 7};
    b.limiteTextoAdicional = 48;
    b.ultimaLinhaTextoAdicional = 83;  // the number stands at 84
    // The same place as numeroRodape below but in another number style, so the two have to be
    // moved together.
    b.peNumero = {84, 87};
    b.estiloPeNumero = ImpressaoNumero::Mascara;
    b.numeroRodape = {84, 87};
    b.estiloNumeroRodape = ImpressaoNumero::Decimal;
    b.gravaContador = false;
    f.blocos = b;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaGalvestra(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoGalvestra()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_galvestra, ImpressaoNotaAvulsaGalvestra)
