#include "layouts/U_ImpressaoNotaAvulsaVescadura.h"

#include "layouts/U_ImpressaoNotaAvulsaBrumaspe.h"
#include "layouts/U_ImpressaoNotaAvulsaQuinvel.h"

namespace layout {
namespace {

// The sister firms' forms: company 3 on Quinvel's, company 7 on Brumaspe's.
bool plantaVescadura(int empresa, FormularioAvulso &destino)
{
    if (empresa == 3)
        destino = FormularioAvulsoQuinvel();
    else if (empresa == 7)
        destino = FormularioAvulsoBrumaspe();
    else
        return false;
    return true;
}

}  // namespace

FormularioAvulso FormularioAvulsoGrupoVescadura(const QString &tag)
{
    FormularioAvulso f;
    f.tag = tag;
    f.linhas = 66;
    f.colunas = 166;
    f.pitch = TFonteTamanho::S12cpp;
    f.confirmacao = Confirmacao::Setup;
    f.numeroNoTrabalho = true;
    f.pulaMilhao = true;
    f.gravaUf = true;
    f.entidadeOpcional = true;
    f.propriedadeEnderecoInscricao = true;
    f.enderecoTranspComNumero = true;
    f.corteNatureza = 25;
    f.operacaoComPonto = false;
    f.nomeComCodigo = false;
    f.estrangeiroIsento = false;
    f.inscricaoFormatada = true;
    return f;
}

FormularioAvulso FormularioAvulsoVescadura()
{
    FormularioAvulso f = FormularioAvulsoGrupoVescadura(QStringLiteral("6418"));
    f.planta = plantaVescadura;
    f.numeroComControle = true;
    // The selection serves the sister firms' forms too: the property's name before its street, the
    // ISS of Quinvel's services.
    f.propriedadeNomeEndereco = true;
    f.colunaValorIss = true;

    // First-page header, as stored (no number on the first page).
    f.marca = {2, 63};
    f.natureza = {7, 1};
    f.operacao = {7, 33};
    f.nome = {10, 2};
    f.documento = {10, 63};
    f.emissao = {10, 86};
    f.endereco = {12, 2}, f.bairro = {12, 48}, f.cep = {12, 73}, f.saida = {12, 86};
    f.cidade = {14, 2}, f.fone = {14, 45}, f.uf = {14, 59}, f.inscricao = {14, 63};

    ContinuadoAvulso c;
    c.linhaItens = 22;
    c.capacidade = 13;
    c.colCod = 1, c.colDesc = 7, c.pedacoDesc = 36, c.colCst = 48, c.colUn = 52;
    c.qtd = {53, QStringLiteral("00#.###"), 7};
    c.unit = {65, QStringLiteral("###,##0.0000"), 8};
    c.total = {79, QStringLiteral("###,###,##0.00"), 10};
    c.icms = {94, QStringLiteral("#0"), 0};
    c.colObs = 7;
    c.titulos = {{17, 2, 17, 31}, {18, 2, 17, 31}, {17, 50, 65, 78}, {18, 50, 65, 78}};
    c.obsCorpo = {36, 7};
    c.stub = {63, 5};
    c.numeroContinuacao = {2, 86};
    c.declaracao = {54, 2};
    c.adicionais = {54, 1};
    c.limiteAdicionais = 42;
    f.continuado = c;
    f.colTransportar = 28;
    f.colDeTransporte = 1;

    // A page that continues: its totals and carrier boxes masked.
    for (int linha : {42, 44})
        for (int coluna : {8, 24, 50, 70, 82})
            f.mascarasLista.push_back({linha, coluna, 6});
    for (const Mascara &m : {Mascara{47, 4, 16}, Mascara{47, 58, 3}, Mascara{47, 60, 8}, Mascara{47, 75, 3}, Mascara{49, 4, 16},
                             Mascara{49, 48, 16}, Mascara{49, 71, 3}, Mascara{49, 75, 9}, Mascara{51, 10, 3}, Mascara{51, 20, 5},
                             Mascara{51, 72, 7}, Mascara{51, 85, 7}})
        f.mascarasLista.push_back(m);

    // Totals and carrier of the last page.
    const Pos totais[NTotais] = {{42, 8}, {42, 24}, {42, 50}, {42, 70}, {42, 82}, {44, 8}, {44, 24}, {44, 50}, {44, 70}, {44, 82}};
    std::copy(totais, totais + NTotais, f.totais);
    f.freteSoFob = false;
    const Pos transporte[NTransporte] = {{47, 4}, {47, 58}, {47, 60}, {47, 75}, {49, 4}, {49, 48},
                                         {49, 71}, {49, 75}, {51, 10}, {51, 20}, {51, 72}, {51, 85}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaVescadura(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoVescadura()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_vescadura, ImpressaoNotaAvulsaVescadura)
