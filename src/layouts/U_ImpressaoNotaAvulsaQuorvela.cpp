#include "layouts/U_ImpressaoNotaAvulsaQuorvela.h"

#include "db/Field.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

namespace layout {
namespace {

// A person without a rural property is exempt from the state registration.
QString inscricaoQuorvela(const NotaAvulsaAberta &n, const QString &inscricao)
{
    return n.texto(QStringLiteral("TIPO_PESSOA")) == QLatin1String("F") && n.nota->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->IsNull()
               ? QStringLiteral("ISENTO")
               : inscricao;
}

// Company 6's notes close with their summed ICMS base while they have ICMS.
void baseIcmsEmpresa6(NotaAvulsaAberta &n)
{
    auto icms = NovaConsulta(QStringLiteral("SELECT /*PRG#%1*/ SUM(T.BASE_CALCULO) BASE_ICMS, SUM(T.IMPOSTO_DEBITADO) IMPOSTO_ICMS\n"
                                            "  FROM NOVRA_FIS.TRIBUTACAO_SAIDA T\n"
                                            "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA\n"
                                            " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial AND T.TIPO_IMPOSTO = 1 AND N.CODIGO_EMPRESA = 6")
                                 .arg(n.form.tag));
    icms->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(n.numero(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    icms->Open();
    if (icms->FieldByName(QStringLiteral("IMPOSTO_ICMS"))->AsFloat() > 0)
        n.impressora->Imp(++n.linha, n.form.colFechamento,
                          QStringLiteral("BASE ICMS(R$ ") + FormatFloat(QStringLiteral("##,###,##0.00"), icms->FieldByName(QStringLiteral("BASE_ICMS"))->AsFloat()) +
                              QLatin1Char(')'));
}

// Company 60's notes carry their order's number.
void pedidoEmpresa60(NotaAvulsaAberta &n)
{
    if (n.numero(QStringLiteral("CODIGO_EMPRESA")) == 60)
        n.impressora->Imp(69, 115, QStringLiteral("Pedido No. - ") + n.texto(QStringLiteral("SEQUENCIAL_PEDIDO")));
}

// The form as the note prints it: the mark only under the company's IMPRIME_TIPO_NOTA 1 or 3; the
// ICMS base and value "0,00" when the note has a substitution base and its company's business
// line is not "SOAP".
void formaDaNota(const NotaAvulsaAberta &n, FormularioAvulso &f)
{
    if (n.parametros.tipoNota != 1 && n.parametros.tipoNota != 3)
        f.marca = Pos{};
    if (n.numero(QStringLiteral("BASE_ICMS_SUBSTITUICAO")) <= 0 || RamoAtividadeEmpresa(n.numero(QStringLiteral("CODIGO_EMPRESA"))) == QLatin1String("SOAP"))
        return;
    for (const Total t : {BaseIcms, ValorIcms}) {
        f.textosFixos.push_back({f.totais[t].linha, f.totais[t].coluna, QStringLiteral("0,00")});
        f.totais[t] = Pos{};
    }
}

// The road-transport service block at line 57 when the company prints its freight
// (IMPRIME_FRETE_NOTA 1, PERCENTUAL_BASE above 0); else the tax summary goes there.
bool servicoTransporte(NotaAvulsaAberta &n)
{
    if (n.parametros.percentualBase <= 0 || n.parametros.freteNota != 1)
        return false;
    auto valor = [](double v) { return AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), v), 12); };
    const double frete = n.numero(QStringLiteral("FRETE"));
    const double base = frete * n.parametros.percentualBase / 100;
    TRDprint *P = n.impressora;
    P->Imp(57, 10, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
    P->Imp(58, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + valor(frete));
    P->Imp(59, 10, QStringLiteral("BASE DE CALCULO    R$        ") + valor(base));
    P->Imp(60, 10, QStringLiteral("ICMS A SER RETIDO  R$        ") + valor(n.numero(QStringLiteral("ALIQUOTA_FRETE")) * base / 100));
    P->Imp(61, 10, QStringLiteral("RESPONSAVEL PELO ICMS - KESTROVA EXPORT. DE ALIM. E LOGISTICA LTDA."));
    return true;
}

}  // namespace

FormularioAvulso FormularioAvulsoQuorvela()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("4453");
    f.preview = true;
    f.confirmacao = Confirmacao::Dialogo;
    f.dialogoAntesDasNotas = true;
    f.numeroNota = NumeroNota::Alocado;
    f.numeroNaPrevia = true;
    f.entidadeOpcional = true;
    f.colunasFreteSubstituicao = true;

    // Header, on the first page and on every continuation page.
    f.impressaoNumero = ImpressaoNumero::Expandido;
    f.numero = {7, 148};
    f.marca = {8, 105};
    f.natureza = {14, 5};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {14, 48};
    f.operacaoComPonto = false;
    f.nome = {17, 5}, f.documento = {17, 115}, f.emissao = {17, 150};
    f.endereco = {19, 5}, f.bairro = {19, 85}, f.cep = {19, 128}, f.saida = {19, 150};
    f.cidade = {21, 5}, f.fone = {21, 70}, f.uf = {21, 98}, f.inscricao = {21, 120};
    f.estrangeiroIsento = false;
    f.passos.inscricao = inscricaoQuorvela;

    // Items from line 28, 14 a page; a continuation page carries its amount on line 27.
    f.itens = Itens::Lista;
    f.linhaItens = 28;
    f.capacidade = 14;
    f.linhaContinuacaoLista = 26;
    f.saltoTransportar = 1, f.colTransportar = 28, f.colDeTransporte = 10;
    const QString moeda = QStringLiteral("###,###,##0.00");
    ColunasItemAvulso item;
    item.cod = 5, item.larguraCod = 7, item.desc = 15, item.pedaco = 53, item.pecas = 4;
    item.peso = {77, QStringLiteral("#,###,###.000"), 12};
    item.cst.coluna = 92;
    item.un.coluna = 97;
    item.qtd = {105, QStringLiteral("00#.###"), 7};
    item.unit = {121, moeda, 10};
    item.total = {147, moeda, 10};
    item.icms = {159, QStringLiteral("##0.00")};
    f.colunasItem = item;
    // IMPRIME_IPI_NOTA 1: the columns moved left for the IPI rate and value.
    item.peso.coluna = 70, item.cst.coluna = 86, item.un.coluna = 92, item.qtd.coluna = 95;
    item.unit.coluna = 103, item.total.coluna = 127, item.icms.coluna = 142;
    item.ipi = {148, QStringLiteral("##0.00")};
    item.ipiValor = {154, QStringLiteral("##0.00"), 8};
    f.colunasItemIpi = item;
    f.observacaoCorpo = {41, 9};

    // A page that continues: its totals and transport fields masked, the number in the stub.
    for (int linha : {45, 47})
        for (int coluna : {26, 60, 90, 120, 148})
            f.mascarasLista.push_back({linha, coluna, 6});
    for (const Mascara &m : {Mascara{50, 9, 16}, Mascara{50, 94, 2}, Mascara{50, 103, 8}, Mascara{50, 138, 8}, Mascara{52, 9, 16},
                             Mascara{52, 79, 16}, Mascara{52, 122, 3}, Mascara{52, 138, 9}, Mascara{54, 20, 3}, Mascara{54, 34, 5},
                             Mascara{54, 130, 7}, Mascara{54, 152, 7}})
        f.mascarasLista.push_back(m);
    f.numeroRodape = {68, 107};

    // Tax calculation and transport.
    const int colunas[5] = {26, 60, 85, 120, 148};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {45, colunas[i]};
        f.totais[5 + i] = {47, colunas[i]};
    }
    f.colTotaisIpi = 116;
    f.substituicao = true;
    f.campoValorSt = QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO");
    f.passos.formaDaNota = formaDaNota;
    f.freteSoFob = false;
    const Pos transporte[NTransporte] = {{50, 9}, {50, 94}, {50, 103}, {50, 138}, {52, 9}, {52, 79},
                                         {52, 122}, {52, 138}, {54, 20}, {54, 34}, {54, 130}, {54, 152}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.placaComp12 = true;
    f.enderecoTranspComNumero = true;

    // The freight-service block or the tax summary, then the closing lines.
    f.passos.emLugarDoResumo = servicoTransporte;
    f.linhaResumo = 57;
    f.tituloResumo = QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    f.resumoOperacaoInteira = true;
    f.colTituloResumo = 10;
    const int resumo[5] = {10, 19, 32, 57, 74};
    std::copy(resumo, resumo + 5, f.colResumo);
    f.linhaFechamento = 61;
    f.colFechamento = 10;
    f.passos.antesDoCanhoto = baseIcmsEmpresa6;
    f.passos.aposCanhoto = pedidoEmpresa60;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaQuorvela(QObject *dono, TRDprint *impressora)
{
    // The host's page as its component has it.
    layout::FormularioAvulso f = layout::FormularioAvulsoQuorvela();
    f.linhas = impressora->TamanhoQteLinhas;
    f.colunas = impressora->TamanhoQteColunas;
    f.pitch = impressora->FonteTamanhoPadrao;
    layout::ImprimeNotasAvulsas(dono, impressora, f);
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_quorvela, ImpressaoNotaAvulsaQuorvela)
