#include "layouts/U_ImpressaoNotaSaidaVantrelo.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

#include <algorithm>

using namespace layout;

namespace {

// Texts of six asterisks and of `n` asterisks.
Texto mascara(int linha, int coluna, int n) { return {linha, coluna, QString(n, QLatin1Char('*'))}; }

Formulario vantrelo()
{
    Formulario f{};
    f.tag = QStringLiteral("6197");
    // 96 columns on the form's pitch; the grid runs to the last field placed (the dates at 148).
    f.linhas = 66;
    f.colunas = 157;
    f.lpp = TLpp::Seis;
    f.porNota = true;
    f.portaPorTipo = true;
    f.itensPagina = 14;
    f.linhaItens = 19;
    // Header.
    f.marca = {4, 106};
    f.numero = {4, 144};
    f.natureza = {9, 2};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {9, 49};
    f.nome = {12, 2}, f.documento = {12, 104}, f.emissao = {12, 148};
    f.endereco = {14, 4}, f.bairro = {14, 90}, f.cep = {14, 124}, f.saida = {14, 148};
    f.cidade = {16, 4}, f.fone = {16, 66}, f.uf = {16, 95}, f.inscricao = {16, 106};
    f.selo = {17, 10};
    // Item rows.
    f.cCod = 2, f.cDesc = 12, f.cPeso = 58, f.cClas = 70, f.cCst = 75, f.cUn = 81, f.cQtd = 87, f.cUnit = 100, f.cTotal = 120, f.cAliq = 136;
    f.corteClas = 4;
    f.formatoAliq = QStringLiteral("#0.0");
    f.cDescTexto = 12, f.corteDescTexto = 40, f.cTotalTexto = 120;
    f.colTexto = 2;
    // Observations.
    f.linhaObsFiscal = 34;
    f.obsFiscalSeDifere = true;
    f.linhaObsCorpo = 36;
    f.corteObsCorpo = 85;
    f.legal = {36, 88};
    f.legalContinua = {36, 12};
    f.observacoesNota = {38, 40};
    // Totals, carrier, volumes.
    f.linhaTotais1 = 39;
    f.linhaTotais2 = 41;
    const int t[5] = {12, 44, 80, 110, 138};
    std::copy(t, t + 5, f.tCol);
    f.substituicaoZero = true;
    f.placaComp12 = true;
    f.transp = {44, 2}, f.tipoFrete = {44, 99}, f.placa = {44, 102}, f.cgcTransp = {44, 128};
    f.endTransp = {46, 2}, f.cidTransp = {46, 82}, f.ufTransp = {46, 120}, f.ieTransp = {46, 128};
    f.volumes = {48, 12}, f.especie = {48, 20}, f.marcaVol = {48, 50}, f.bruto = {48, 116}, f.liquido = {48, 142};
    f.marcaPorEspecie = true;
    f.pedido = {49, 30};
    // Destination blocks.
    f.cabecalhoResumo = {50, 2};
    const int r[5] = {2, 11, 24, 49, 66};
    std::copy(r, r + 5, f.rCol);
    f.largObs = 22;
    f.pautaCol[0] = 16, f.pautaCol[1] = 28, f.pautaCol[2] = 35;
    f.contrato = {49, 60};
    f.linhaExporta = 50;
    f.pecasExporta = 3;
    f.cotacao = {53, 2};
    f.linhaFinalInterno = 56;
    f.linhaFinalExporta = 58;
    // Classification list and footer.
    f.clCol = {2, 18, 34, 50};
    f.maxClass = 8;
    f.linhaCanhoto = 61, f.cCliente = 30, f.corteCliente = 60, f.cValor = 95;
    f.localEntrega = {62, 30};
    f.numeroRodape = {62, 144};
    // A page that continues: the masks over the last page's totals, carrier and volumes.
    for (int l : {39, 41})
        for (int c : t)
            f.asteriscos.push_back(mascara(l, c, 6));
    f.asteriscos.insert(f.asteriscos.end(), {mascara(44, 2, 16), mascara(44, 98, 2), mascara(44, 102, 8), mascara(44, 128, 8), mascara(46, 2, 16),
                                             mascara(46, 82, 16), mascara(46, 120, 3), mascara(46, 128, 9), mascara(48, 12, 3), mascara(48, 20, 5),
                                             mascara(48, 116, 7), mascara(48, 142, 7)});
    f.folhaContinua = {56, 2};
    return f;
}

}  // namespace

void ImpressaoNotaSaidaVantrelo(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, vantrelo()); }

NOVRA_EXPORT void ex_impressao_nota_saida_vantrelo(void *F) { ImpressaoNotaSaidaVantrelo(static_cast<TF_Nota_Faturada **>(F)); }
