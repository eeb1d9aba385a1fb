/*
 * Describes one printed page as data: the form function fills a FormularioAvulso with page size,
 * field places, masks and limits, adds a BlocosAvulsos for the item, title and foot blocks, and
 * returns it by value. The print function passes a newly built form to ImprimeNotasAvulsas with
 * the owner and the printer, so nothing is kept here between two calls. Places are pairs of line
 * and column and many depend on one another: moving an area means moving the limits and masks
 * around it too.
 */
#include "layouts/U_ImpressaoNotaAvulsaDunkarvo.h"

#include <algorithm>

namespace layout {

FormularioAvulso FormularioAvulsoDunkarvo()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("DUNKARVO");
    f.linhas = 96;
    f.colunas = 175;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S20cpp;
    f.spooler = true;
    f.preview = true;
    f.confirmacao = Confirmacao::Setup;
    f.impressaoNumero = ImpressaoNumero::Mascara;
    f.marca = {4, 110};
    f.numero = {4, 155};
    f.natureza = {11, 2};
    f.operacao = {11, 62};
    f.nome = {15, 2};
    f.documento = {15, 110};
    f.emissao = {15, 151};
    f.endereco = {17, 2};
    f.bairro = {17, 90};
    f.cep = {17, 130};
    f.saida = {17, 151};
    f.cidade = {20, 2};
    f.fone = {20, 75};
    f.uf = {20, 103};
    f.inscricao = {20, 115};
    f.horaContinuacao = {20, 152};
    f.itens = Itens::ProdutosServicos;
    f.linhaItens = 31;
    f.linhaItensContinuacao = 31;
    f.linhaServicos = 45;
    f.limiteProdutos = 10;
    f.limiteServicos = 5;
    // Two rows of five masks over the totals. The third figure is the length of the run, so {60,
    // 3, 10} covers columns 3 to 12.
    for (int linha : {60, 63})
        for (int coluna : {3, 40, 77, 115, 145})
            f.mascaras.push_back({linha, coluna, 10});
    for (const Mascara &m : {Mascara{67, 3, 20}, Mascara{67, 89, 2}, Mascara{67, 105, 10}, Mascara{67, 124, 2}, Mascara{67, 135, 10},
                             Mascara{69, 3, 20}, Mascara{69, 75, 20}, Mascara{69, 124, 2}, Mascara{69, 135, 10}, Mascara{72, 3, 2}})
        f.mascaras.push_back(m);
    for (int coluna : {30, 45, 75, 105, 150})
        f.mascaras.push_back({72, coluna, 10});
    f.numeroRodape = {69, 71};
    f.transportarProduto = {0, 28};
    f.deTransporteProduto = {31, 8};
    f.deTransporteServico = {45, 2};
    f.totais[BaseIcms] = {60, 3};
    f.totais[ValorIcms] = {60, 40};
    f.totais[Frete] = {63, 3};
    f.totais[Despesas] = {63, 60};
    f.totais[Ipi] = {63, 110};
    f.totais[TotalNota] = {63, 145};
    for (int t : {BaseIcms, ValorIcms, Frete, Despesas, Ipi, TotalNota})
        f.larguraTotais[t] = 10;
    f.freteSoFob = false;
    f.enderecoTranspComNumero = true;
    // The entries go by position, not by name. The fourth, the carrier's document, stays empty
    // here and has its place in b.cnpjTransportadora below.
    const Pos transporte[NTransporte] = {{67, 2}, {67, 89}, {67, 105}, {}, {69, 2}, {69, 75}, {69, 124}, {69, 135}, {72, 6}, {72, 30}, {72, 90}, {72, 150}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.formatoPeso = QStringLiteral("###.00");
    f.larguraPeso = 10;
    f.adicionais = {82, 26};
    f.pedacoAdicionais = 60;
    f.pecasAdicionais = 2;

    BlocosAvulsos b;
    b.produtos = BlocosAvulsos::Produtos::ComObservacoes;
    b.pedacoOrcamento = 27;
    b.fonteServico = TFonte::comp12;
    b.cod = 1, b.larguraCod = 5;
    // A first piece of 27 characters and up to five more of 32 hold at most 187 characters of
    // description.
    b.desc = 11, b.primeiroPedaco = 27, b.pedaco = 32, b.pecas = 6;
    b.clas = 87, b.cst = 93, b.un = 100;
    // Column, format and width: 12 places from column 69 end at 80, before clas at 87. Widening a
    // figure means checking where the next one starts.
    b.peso = {69, QStringLiteral("##,###.000"), 12};
    b.qtd = {103, QStringLiteral("00#.###"), 7};
    b.unit = {122, QStringLiteral("###,###,##0.00"), 9};
    b.total = {145, QStringLiteral("###,###,##0.00"), 10};
    b.icms = {160, QStringLiteral("#0"), 0};
    b.colServico = 8, b.pedacoServico = 27;
    b.linhaTitulos = 25;
    b.colunasTitulos = {{90, 52}, {149, 120}};
    b.ultimaLinhaTitulos = 30;  // the products begin at 31
    b.colObsCorrente = 1;
    b.pedacoObsCorrente = 150, b.pedacoObsGrupoCorrente = 145;
    b.ultimaLinhaObs = 59;      // the tax totals stand at 60
    b.totalProdutosItens = {60, 145};
    b.cnpjTransportadora = {67, 135};
    b.marcaVolumes = {72, 50};
    b.peFantasia = {90, 80};
    b.pePlaca = {90, 132};
    b.peNaContinuacao = true;
    b.peNumero = {90, 151};
    b.estiloPeNumero = ImpressaoNumero::Mascara;
    b.botao = BlocosAvulsos::Botao::Ativo;
    b.gravaSoSemPrevia = true;
    f.blocos = b;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaDunkarvo(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoDunkarvo()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_dunkarvo, ImpressaoNotaAvulsaDunkarvo)
