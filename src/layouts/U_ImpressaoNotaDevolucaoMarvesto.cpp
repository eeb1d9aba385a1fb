#include "layouts/U_ImpressaoNotaDevolucaoMarvesto.h"

#include "db/Query.h"
#include "module/U_NOVRA_Controles.h"

namespace layout {
namespace {
const QString kAutorizacao = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

// The carrier's number in the mask of its entity's kind of person ('J' CNPJ, 'F' CPF).
void transporteMarvesto(TransporteImpresso &t)
{
    const QString tipo = t.cabecalho->FieldByName(QStringLiteral("TIPO_PESSOA_TRANSP"))->AsString();
    if (t.documentoComDigitos && tipo == QLatin1String("J"))
        t.documento = FormataCNPJ(t.documento);
    else if (t.documentoComDigitos && tipo == QLatin1String("F"))
        t.documento = FormataCPF(t.documento);
}

// What the two forms share: the sheet behind the print dialog, the header without time or
// substitution figures, the totals' places, the carried lines and the continued sheet's fills
// (the freight kind's and the volumes' at each form's own column).
FormularioDevolucao comum(const QString &nome, int colTipoFrete, int colVolumes)
{
    FormularioDevolucao f;
    f.nome = nome;
    f.linhas = 66;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S20cpp;
    f.preparo = Preparo::S4;
    f.semHora = f.semTipoNota = f.semSubstituicao = true;
    f.guardaNotaEntrada = true;
    f.fonteNatureza = TFonte::comp17;
    f.linhaTotais1 = 42, f.linhaTotais2 = 44;
    ColunasTotais(f, {12, 44, 80, 110, 138}, {12, 44, 80, 110, 138});
    f.cReferencias = 23;
    f.numeroInferior = {63, 144};

    Continuacao &c = f.folhas;
    c.descontaTransporte = true;
    c.aTransportar = {28, QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("##,###,##0.00")};
    c.deTransporte = {10, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,##0.00")};
    c.mascaras.push_back({39, 12, kAutorizacao});
    Preenche(c, 42, QStringLiteral("******"), {12, 44, 80, 110, 138});
    Preenche(c, 44, QStringLiteral("******"), {12, 44, 80, 110, 138});
    PreencheTransporte(c, {47, 2, colTipoFrete, 102, 128}, {49, 2, 82, 120, 128, colVolumes, 20, 116, 142});
    c.folhaContinua = QStringLiteral("Folha %1 / %2 - Continua...");
    c.folhaFinal = QStringLiteral("Folha %1 / %2");
    return f;
}

}  // namespace

FormularioDevolucao FormularioDevolucaoMarvesto()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoMarvesto"), 94, 5);
    f.tag = QStringLiteral("PRG#7595");
    // The map reaches column 157 (the continued sheet's issue date at 148): the page is that wide.
    f.colunas = 157;
    f.observacaoDevolucao = true;
    f.marca = {3, 119};
    f.numero = {3, 144};
    f.natureza = {8, 1};
    f.operacao = {8, 56};
    f.nome_ = {11, 1};
    f.documento = {11, 104};
    f.emissao = {11, 146};
    f.emissaoContinuacao = {11, 148};
    f.endereco = {13, 1};
    f.bairro = {13, 80};
    f.cep = {13, 124};
    f.entrada = {13, 146};
    f.cidade = {15, 1};
    f.fone = {15, 66};
    f.uf = {15, 97};
    f.inscricao = {15, 106};
    f.linhaItens = 18;
    f.cCod = 2, f.cDesc = 14, f.cPeso = 55, f.cCst = 77, f.cUn = 85, f.cPesoKg = 91, f.cQtd = 94, f.cUnit = 106, f.cTotal = 126, f.cAliq = 140;
    f.largPeso = 12;
    f.descricaoQuantidadeKg = true;
    f.cDescDesconto = 14, f.cValorDesconto = 126;
    f.adicionalFixo = {37, 1, {152, 152, 152}};
    f.transp = {47, 1}, f.tipoFrete = {47, 94}, f.placa = {47, 102}, f.cgcTransp = {47, 128};
    f.endTransp = {49, 1}, f.cidTransp = {49, 82}, f.ufTransp = {49, 120}, f.ieTransp = {49, 128};
    f.volumes = {51, 5}, f.especie = {51, 20}, f.bruto = {51, 116}, f.liquido = {51, 142};
    f.formatoPeso = QStringLiteral("###.00");
    f.largPesoVolumes = 0;
    f.ajusteTransporte = transporteMarvesto;
    f.linhaReferencias = 54, f.ultimaReferencia = 58;
    f.clienteRodape = {63, 40};
    f.valorRodape = {63, 105};

    // 17 rows a sheet, 16 once a total was brought forward.
    Continuacao &c = f.folhas;
    c.porFolha = 17;
    c.primeiraFolha = 17;
    c.divisorFolhas = 16;
    c.linhaRetomada = 18;
    c.folha = {59, 2};
    return f;
}

FormularioDevolucao FormularioDevolucaoVantreloKM()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoVantreloKM"), 98, 12);
    f.colunas = 166;
    f.numeracao = Numeracao::Serie6;
    f.observacoesCorpo = true;
    f.numero = {4, 144};
    f.marca = {8, 102};
    f.natureza = {14, 2};
    f.operacao = {14, 49};
    f.nome_ = {17, 2};
    f.documento = {17, 104};
    f.emissao = {17, 148};
    f.endereco = {19, 4};
    f.bairro = {19, 79};
    f.cep = {19, 124};
    f.entrada = {19, 148};
    f.cidade = {21, 4};
    f.fone = {21, 66};
    f.uf = {21, 95};
    f.inscricao = {21, 106};
    f.linhaItens = 24;
    f.cCod = 2, f.cDesc = 12, f.cPeso = 72, f.cCst = 88, f.cUn = 94, f.cQtd = 99, f.cUnit = 119, f.cTotal = 145, f.cAliq = 156;
    f.largPeso = 12;
    f.cObs = 2;
    f.cDescDesconto = 12, f.cValorDesconto = 120;
    // No weights on the volume line: the firm's name as the brand of the volumes.
    f.transp = {47, 2}, f.tipoFrete = {47, 98}, f.placa = {47, 102}, f.cgcTransp = {47, 128};
    f.endTransp = {49, 2}, f.cidTransp = {49, 82}, f.ufTransp = {49, 120}, f.ieTransp = {49, 128};
    f.volumes = {51, 12}, f.especie = {51, 20}, f.marcaVolumes = {51, 50};
    f.chaveMarcaVolumes = QStringLiteral("vantrelokm/marca_volumes");
    f.linhaReferencias = 53, f.ultimaReferencia = 57;

    // 14 rows a sheet, 13 once a total was brought forward; a full sheet breaks also after the
    // return's last row.
    Continuacao &c = f.folhas;
    c.porFolha = 14;
    c.divisorFolhas = 13;
    c.quebraNoUltimo = true;
    c.linhaRetomada = 21;
    c.folha = {52, 2};
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoMarvesto(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMarvesto());
}

void ImpressaoNotaDevolucaoVantreloKM(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoVantreloKM());
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_marvesto, ImpressaoNotaDevolucaoMarvesto)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_vantrelokm, ImpressaoNotaDevolucaoVantreloKM)
