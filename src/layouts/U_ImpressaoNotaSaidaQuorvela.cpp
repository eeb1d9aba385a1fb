#include "layouts/U_ImpressaoNotaSaidaQuorvela.h"

#include "billing/U_nota_faturada.h"
#include "db/Field.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/U_NOVRA.h"

#include <algorithm>

using namespace layout;

namespace {

// Below the ICMS summary: company 6's summed ICMS base while it has ICMS, the retained-tax notice
// of a "SOAP" company, the stub request, the order line (company 60's order number once more at
// the stub) and the number in the stub.
void linhasFinais(NotaSaidaAberta &n)
{
    TRDprint *P = n.impressora;
    const int c = n.form.rCol[0];
    const int empresa = int(n.numero(QStringLiteral("CODIGO_EMPRESA")));
    auto base = NovaConsulta(QStringLiteral("SELECT /*PRG#%1*/ SUM(t.base_calculo) base_calculo, SUM(t.imposto_debitado) imposto_debitado\n"
                                            "  FROM novra_fis.tributacao_saida t\n"
                                            "  JOIN novra_mat.nota_saida n ON n.sequencial_nota_saida = t.sequencial_nota_saida\n"
                                            " WHERE t.tipo_imposto = 1\n"
                                            "   AND t.sequencial_nota_saida = :sequencial_nota_saida\n"
                                            "AND n.codigo_empresa        = 6\n"
                                            "HAVING SUM(t.imposto_debitado) > 0").arg(n.form.tag));
    base->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(n.numero(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    base->Open();
    if (!base->IsEmpty())
        P->Imp(++n.linha, c, QStringLiteral("BASE ICMS(R$ ") + FormatFloat(QStringLiteral("##,###,##0.00"), base->FieldByName(QStringLiteral("base_calculo"))->AsFloat()) +
                                 QLatin1Char(')'));
    if (RamoAtividadeEmpresa(empresa) == QLatin1String("SOAP")) {
        P->Imp(n.linha + 1, c, QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
        P->Imp(n.linha + 2, c, QStringLiteral("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"));
        P->Imp(n.linha + 3, c, QStringLiteral("DO RICMS."));
        n.linha += 3;
    }
    P->Imp(++n.linha, c, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    ++n.linha;
    TField *pedido = n.nota->FieldByName(QStringLiteral("DATA_PEDIDO"));
    P->Imp(n.linha, c, QStringLiteral("Pedido No. - ") + n.texto(QStringLiteral("NUMERO_PEDIDO")));
    P->Imp(n.linha, 33, QStringLiteral(" - ") + n.texto(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")));
    P->Imp(n.linha, 38, QStringLiteral(" - ") + (pedido->IsNull() ? QString() : pedido->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))));
    if (empresa == 60)
        P->Imp(69, 115, QStringLiteral("Pedido No. - ") + n.texto(QStringLiteral("NUMERO_PEDIDO")));
    P->ImpF(68, 107, FormatFloat(QStringLiteral("000000"), n.impresso), TFonte::expandido);
}

// The mark only under the company's IMPRIME_TIPO_NOTA 1 or 3.
bool marcaPorTipoNota(const NotaSaidaAberta &n)
{
    const int tipo = int(n.parametro(QStringLiteral("IMPRIME_TIPO_NOTA")));
    return tipo == 1 || tipo == 3;
}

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
    f.passos.marca = marcaPorTipoNota;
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
    f.passos.linhasFinais = linhasFinais;
    return f;
}

}  // namespace

void ImpressaoNotaSaidaQuorvela(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, quorvela()); }

NOVRA_EXPORT void ex_impressao_nota_saida_quorvela(void *F) { ImpressaoNotaSaidaQuorvela(static_cast<TF_Nota_Faturada **>(F)); }
