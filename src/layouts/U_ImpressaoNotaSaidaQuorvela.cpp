#include "layouts/U_ImpressaoNotaSaidaQuorvela.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

#include <algorithm>

using namespace layout;

namespace {

Formulario quorvela()
{
    Formulario f{};
    f.tag = QStringLiteral("4492");
    f.linhas = 72;
    f.colunas = 170;
    f.lpp = TLpp::Seis;
    f.umTrabalho = true;
    f.operacaoComPonto = false;
    f.documentoPorJuridica = true;
    f.marcaPorTipoNota = true;
    f.marca = {8, 105};
    f.numero = {7, 148};
    f.natureza = {14, 5};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {14, 48};
    f.nome = {17, 5}, f.documento = {17, 115}, f.emissao = {17, 150};
    f.endereco = {19, 5}, f.bairro = {19, 85}, f.cep = {19, 128}, f.saida = {19, 150};
    f.cidade = {21, 5}, f.fone = {21, 70}, f.uf = {21, 98}, f.inscricao = {21, 120};
    f.selo = {24, 9};
    f.cabecalhoNcm = {26, 65};
    f.linhaItem = 28;
    f.colItem = {5, 15, 60, 77, 92, 97, 105, 121, 147, 159, 0, 0};
    f.colItemIpi = {5, 15, 60, 70, 86, 92, 95, 103, 127, 142, 148, 154};
    f.descontoPromocional = true;
    f.colDescontoTexto = 121, f.colDescontoValor = 147;
    f.colObsRodada = 9, f.pedacoCorpo = 150, f.pedacoObs = 139;
    f.observacoesNota = {43, 45};
    f.linhaTotais1 = 45;
    f.linhaTotais2 = 47;
    const int t[5] = {26, 60, 85, 120, 148};
    std::copy(t, t + 5, f.tCol);
    f.colIpiTotais = 116;
    f.placaComp12 = true;
    f.transp = {50, 9}, f.tipoFrete = {50, 94}, f.placa = {50, 103}, f.cgcTransp = {50, 138};
    f.endTransp = {52, 9}, f.cidTransp = {52, 79}, f.ufTransp = {52, 124}, f.ieTransp = {52, 138};
    f.volumes = {54, 20}, f.especie = {54, 34}, f.bruto = {54, 130}, f.liquido = {54, 152};
    f.resumoFrete = true;
    f.linhaResumo = 57;
    const int r[5] = {10, 19, 32, 57, 74};
    std::copy(r, r + 5, f.rCol);
    f.largObs = 22;
    f.responsavelIcms = QStringLiteral("RESPONSAVEL PELO ICMS - KESTROVA EXPORT. DE ALIM. E LOGISTICA LTDA");
    f.linhasFinais = true;
    f.pedidoEmpresa60 = {69, 115};
    f.numeroCanhotoExpandido = {68, 107};
    return f;
}

}  // namespace

void ImpressaoNotaSaidaQuorvela(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, quorvela()); }

NOVRA_EXPORT void ex_impressao_nota_saida_quorvela(void *F) { ImpressaoNotaSaidaQuorvela(static_cast<TF_Nota_Faturada **>(F)); }
