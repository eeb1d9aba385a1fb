#include "layouts/U_ImpressaoNotaSaidaVantreloKM.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"
#include "layouts/U_ImpressaoNotaSaidaVantrelo.h"

using namespace layout;

namespace {

// What differs from the Vantrelo form: the header five lines lower, 13 rows from line 25 in wider
// columns, the lower blocks three lines lower, the queue and the set-up dialog for every note.
Formulario vantreloKM()
{
    Formulario f = FormularioVantrelo();
    f.tag = QStringLiteral("6721");
    f.colunas = 159;  // the grid runs to the last aliquot column
    f.planta = nullptr;
    f.filaComPorta = true;
    f.itensPagina = 13;
    f.fechaAposUltima = true;
    f.linhaItens = 24;
    // Header.
    f.marca = {8, 102};
    f.natureza = {14, 2};
    f.operacao = {14, 49};
    f.nome = {17, 2}, f.documento = {17, 104}, f.emissao = {17, 148};
    f.endereco = {19, 4}, f.bairro = {19, 79}, f.cep = {19, 124}, f.saida = {19, 148};
    f.cidade = {21, 4}, f.fone = {21, 66}, f.uf = {21, 95}, f.inscricao = {21, 106};
    f.selo = {22, 10};
    // Item rows.
    f.cPeso = 72, f.cClas = 83, f.cCst = 88, f.cUn = 94, f.cQtd = 99, f.cUnit = 119, f.cTotal = 145, f.cAliq = 156;
    f.colTexto = 3;
    // Observations: the tax ones always, each piece at column 3.
    f.obsColuna[0] = 3, f.obsColuna[1] = 3, f.obsColuna[2] = 3;
    f.linhaObsFiscal = 37;
    f.obsFiscalSeDifere = false;
    f.linhaObsCorpo = 39;
    f.legal = {39, 88};
    f.legalContinua = {39, 12};
    // Totals, carrier, volumes.
    f.linhaTotais1 = 42;
    f.linhaTotais2 = 44;
    f.transp = {47, 2}, f.tipoFrete = {47, 99}, f.placa = {47, 102}, f.cgcTransp = {47, 128};
    f.endTransp = {49, 2}, f.cidTransp = {49, 82}, f.ufTransp = {49, 120}, f.ieTransp = {49, 128};
    f.volumes = {51, 12}, f.especie = {51, 20}, f.marcaVol = {51, 50}, f.bruto = {51, 116}, f.liquido = {51, 142};
    f.pedido = {52, 30};
    // Destination blocks.
    f.cabecalhoResumo = {53, 2};
    f.pautaInicio = 55, f.pautaFim = 60;
    f.grupoMudancaEndereco = QStringLiteral("vantrelokm");
    f.contrato = {52, 60};
    f.linhaExporta = 53;
    f.pecasExporta = 7;
    f.cotacao = {55, 2};
    // Page label, classification list from line 60, footer.
    f.folhaFixa = {52, 2};
    f.folhaContinua = {52, 2};
    f.linhaFinalInterno = 59, f.linhaFinalExporta = 59;
    f.linhaCanhoto = 63, f.cCliente = 63, f.corteCliente = 50, f.cValor = 115;
    f.rotuloTotalFinal = QStringLiteral("Total: ");
    f.numeroRodape = {63, 144};
    f.localEntrega = {64, 30};
    // A page that continues: the masks over the last page's totals, carrier and volumes.
    f.asteriscos.clear();
    MascarasTotaisVantrelo(f, 42);
    MascarasTransporteVantrelo(f, 47);
    return f;
}

}  // namespace

void ImpressaoNotaSaidaVantreloKM(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, vantreloKM()); }

NOVRA_EXPORT void ex_impressao_nota_saida_vantrelokm(void *F) { ImpressaoNotaSaidaVantreloKM(static_cast<TF_Nota_Faturada **>(F)); }
