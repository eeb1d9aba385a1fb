/*
 * Builds two return-invoice layouts and picks between them by company. comum sets what they share,
 * and each form adds its positions and its fills for continued sheets. Only the Vantrelo layout
 * carries plantaVantrelo, which diverts company 6 to the VantreloQuimica layout, while the
 * VantreloQuimica entry point starts on that layout directly. ImprimeNotasDevolucao receives the
 * layout from either wrapper.
 */
#include "layouts/U_ImpressaoNotaDevolucaoVantrelo.h"

namespace layout {
namespace {
// What the two forms share: the sheet, the print dialog, the item formats, the carried lines and
// the sheet rule (14 rows, 13 once a total was brought forward).
FormularioDevolucao comum(const QString &nome)
{
    FormularioDevolucao f;
    f.nome = nome;
    f.linhas = 66;
    // The maps reach column 157 (dates at 148) and the IPI value at 150: the page is that wide.
    f.colunas = 160;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S20cpp;
    f.preparo = Preparo::S4;
    f.numeracao = Numeracao::N1;
    f.semHora = f.semTipoNota = f.semSubstituicao = true;
    f.guardaNotaEntrada = true;
    f.observacoesCorpo = true;
    f.fonteNatureza = TFonte::comp17;
    f.linhaItens = 19;
    f.cObs = 2;
    f.cDescDesconto = 12, f.cValorDesconto = 120;
    f.linhaTotais1 = 39, f.linhaTotais2 = 41;
    ColunasTotais(f, {12, 44, 80, 110, 138}, {12, 44, 80, 110, 138});
    f.chaveMarcaVolumes = QStringLiteral("vantrelo/marca_volumes");
    f.linhaReferencias = 53, f.ultimaReferencia = 57, f.cReferencias = 23;

    Continuacao &c = f.folhas;
    c.porFolha = 14;
    c.divisorFolhas = 13;
    c.descontaTransporte = true;
    c.quebraNoUltimo = true;
    c.aTransportar = {28, QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("##,###,##0.00")};
    c.deTransporte = {10, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,##0.00")};
    // The fills repeat the columns given to ColunasTotais above, on the same two lines, so both
    // have to be edited together.
    Preenche(c, 39, QStringLiteral("******"), {12, 44, 80, 110, 138});
    Preenche(c, 41, QStringLiteral("******"), {12, 44, 80, 110, 138});
    // %1 is the sheet and %2 the number of sheets: the second of three reads Folha 2 / 3 -
    // Continua..., the last one Folha 3 / 3.
    c.folhaContinua = QStringLiteral("Folha %1 / %2 - Continua...");
    c.folhaFinal = QStringLiteral("Folha %1 / %2");
    return f;
}

const QString kAutorizacao = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

// Returns false and leaves destino untouched for every company but 6, so such a return can stay on
// the layout it started with.
bool plantaVantrelo(int empresa, FormularioDevolucao &destino)
{
    if (empresa != 6)
        return false;
    destino = FormularioDevolucaoVantreloQuimica();
    return true;
}
}  // namespace

FormularioDevolucao FormularioDevolucaoVantrelo()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoVantrelo"));
    f.tag = QStringLiteral("PRG#6214");
    // Copied from tag, so tag has to be assigned first.
    f.tagEmpresa = f.tag;
    f.planta = plantaVantrelo;
    f.marca = {4, 123};
    f.numero = {4, 144};
    f.natureza = {9, 2};
    f.operacao = {9, 49};
    f.nome_ = {12, 2};
    f.documento = {12, 104};
    f.emissao = {12, 148};
    f.endereco = {14, 4};
    f.bairro = {14, 90};
    f.cep = {14, 124};
    f.entrada = {14, 148};
    f.cidade = {16, 4};
    f.fone = {16, 66};
    f.uf = {16, 95};
    f.inscricao = {16, 106};
    f.cCod = 2, f.cDesc = 12, f.cPeso = 55, f.cCst = 75, f.cUn = 81, f.cQtd = 87, f.cUnit = 100, f.cTotal = 120, f.cAliq = 136;
    f.largPeso = 12;
    f.transp = {44, 2}, f.tipoFrete = {44, 98}, f.placa = {44, 102}, f.cgcTransp = {44, 128};
    f.endTransp = {46, 2}, f.cidTransp = {46, 82}, f.ufTransp = {46, 120}, f.ieTransp = {46, 128};
    f.volumes = {48, 12}, f.especie = {48, 20}, f.marcaVolumes = {48, 50}, f.bruto = {48, 96}, f.liquido = {48, 118};
    f.numeroInferior = {62, 144};

    Continuacao &c = f.folhas;
    // Kept out of comum because it differs: 20 here and 19 on the VantreloQuimica form, although
    // linhaItens is 19 on both.
    c.linhaRetomada = 20;
    c.mascaras.push_back({36, 12, kAutorizacao});
    PreencheTransporte(c, {44, 2, 98, 102, 128}, {46, 2, 82, 120, 128, 12, 20, 116, 142});
    c.folha = {56, 2};
    return f;
}

FormularioDevolucao FormularioDevolucaoVantreloQuimica()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoVantreloQuimica"));
    f.marca = {4, 108};
    f.numero = {4, 144};
    f.natureza = {9, 5};
    f.operacao = {9, 50};
    f.nome_ = {12, 5};
    f.documento = {12, 105};
    f.emissao = {12, 148};
    f.endereco = {14, 5};
    f.bairro = {14, 90};
    f.cep = {14, 124};
    f.entrada = {14, 148};
    f.cidade = {16, 5};
    f.fone = {16, 66};
    f.uf = {16, 96};
    f.inscricao = {16, 106};
    f.cCod = 6, f.cDesc = 22, f.cCst = 67, f.cUn = 75, f.cQtd = 82, f.cUnit = 97, f.cTotal = 112, f.cAliq = 135;
    f.formatoAliquota = QStringLiteral("#0");
    // Only this form places IPI columns; the rate at 142 leaves cAliq seven columns, 135 to 141.
    f.cAliqIpi = 142, f.cValorIpi = 150;
    // No weights on the volume line.
    f.transp = {44, 4}, f.tipoFrete = {44, 100}, f.placa = {44, 104}, f.cgcTransp = {44, 128};
    f.endTransp = {46, 4}, f.cidTransp = {46, 84}, f.ufTransp = {46, 122}, f.ieTransp = {46, 128};
    f.volumes = {48, 12}, f.especie = {48, 21}, f.marcaVolumes = {48, 52};
    f.numeroInferior = {62, 142};

    Continuacao &c = f.folhas;
    c.linhaRetomada = 19;
    c.mascaras.push_back({37, 12, kAutorizacao});
    PreencheTransporte(c, {44, 4, 100, 104, 128}, {46, 4, 84, 122, 128, 12, 22, 118, 144});
    c.folha = {56, 3};
    return f;
}

}  // namespace layout

// Each return of the selection on its own company's form: company 6 on the chemical plant's.
void ImpressaoNotaDevolucaoVantrelo(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoVantrelo());
}

// This layout sets no planta, so returns keep this form whatever their company.
void ImpressaoNotaDevolucaoVantreloQuimica(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoVantreloQuimica());
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_vantrelo, ImpressaoNotaDevolucaoVantrelo)
