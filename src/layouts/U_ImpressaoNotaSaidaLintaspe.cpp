#include "layouts/U_ImpressaoNotaSaidaLintaspe.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

namespace layout {

Formulario FormularioSaidaLintaspe()
{
    Formulario f{};
    f.tag = QStringLiteral("4492");
    f.linhas = 100;
    f.colunas = 165;
    f.lpp = TLpp::Oito;
    // Header.
    f.numero = {7, 106};
    f.natureza = {13, 12};
    f.operacao = {13, 58};
    f.nome = {17, 12}, f.documento = {17, 110}, f.emissao = {17, 149};
    f.endereco = {19, 12}, f.bairro = {19, 86}, f.cep = {19, 120}, f.saida = {19, 149};
    f.cidade = {22, 12}, f.fone = {22, 66}, f.uf = {22, 97}, f.inscricao = {22, 104};
    // Trade bills: four columns, number, due date and value one below the other.
    f.modoTitulos = Titulos::Empilhados;
    f.titulos = {{25, 59, 59, 59}, {25, 85, 85, 85}, {25, 113, 113, 113}, {25, 139, 139, 139}};
    f.linhaDataTitulo = 27, f.linhaValorTitulo = 28;
    // Body: the first row on line 34, texts and observation pieces of 133 at column 20.
    f.linhaCorpo = 33;
    f.colTexto = 20, f.pedaco = 133, f.pecasObs = 3;
    f.cCod = 10, f.cDesc = 20, f.cQtd = 79, f.cCst = 91, f.cUn = 98, f.cPeso = 109, f.cUnit = 115, f.cTotal = 143, f.cAliq = 156;
    f.corteDesc = 45;
    f.pesoOuQuantidade = false;
    f.cDescTexto = 20, f.corteDescTexto = 40, f.cTotalTexto = 145;
    f.semPonto = true;
    f.frete = Frete::Nenhuma;
    // Totals, transport and volumes.
    f.linhaTotais1 = 60;
    f.linhaTotais2 = 63;
    Colunas(f.tCol, {23, 52, 83, 111, 141});
    f.placaComp12 = true;
    f.tipoFrete = {67, 99}, f.placa = {67, 104};
    f.volumes = {72, 15}, f.especie = {72, 45}, f.bruto = {72, 125}, f.liquido = {72, 145};
    f.motorista = {67, 12};
    f.rotuloMotorista.clear();
    f.documentoMotorista = {67, 133};
    f.pedido = {76, 10};
    // The registration on a line of its own, below the order line it would cover.
    f.suframa = {77, 12};
    f.linhaPauta = 78;
    f.pautaEmLinha = true;
    f.pCol[0][0] = 12, f.pCol[0][1] = 21;
    return f;
}

}  // namespace layout

using namespace layout;

void ImpressaoNotaSaidaLintaspe(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, FormularioSaidaLintaspe()); }

NOVRA_EXPORT void ex_impressao_nota_saida_lintaspe(void *F) { ImpressaoNotaSaidaLintaspe(static_cast<TF_Nota_Faturada **>(F)); }
