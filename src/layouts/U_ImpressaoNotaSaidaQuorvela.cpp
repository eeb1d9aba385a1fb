/*
 * Fills a Formulario with the positions and rules of the Quorvela page and hands it to the shared
 * run ImprimeNotasSaida. Four functions are attached through f.passos: the mark's condition, the
 * discount block after the items, the summary or freight block, and the closing lines. The print
 * position travels in n.linha of the open note, so the closing lines go on from where the summary
 * left it. The stub texts stand on fixed lines instead and do not follow n.linha.
 */
#include "layouts/U_ImpressaoNotaSaidaQuorvela.h"

#include "billing/U_nota_faturada.h"
#include "db/Field.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

using namespace layout;

namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");

// Subtotal, discount and total of a note with a promotional discount, from line 7 below the first
// item line (one more past ten items, two more past twelve); ten items take the line after the
// last item.
void descontoPromocional(NotaSaidaAberta &n, int itens)
{
    // Zero or less means the note has no such discount; nothing is printed and n.linha stays where
    // the items left it.
    const double percentual = n.numero(QStringLiteral("DESCONTO_PROMOCIONAL"));
    if (percentual <= 0)
        return;
    TF_Nota_Faturada *F = n.tela;
    TRDprint *P = n.impressora;
    const int primeira = n.form.linhaItem, texto = 121, coluna = 147;
    const int l = itens < 10 ? primeira + 7 : itens == 10 ? n.linha : itens <= 12 ? primeira + 8 : primeira + 9;
    const double total = F->Q_Item_Nota->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat();
    auto valor = [F](double v) { return F->RetRec(FormatFloat(kMoeda, v), 10); };
    P->Imp(l, texto, QStringLiteral("SUBTOTAL.........: "));
    P->Imp(l, coluna, valor(total));
    P->Imp(l + 1, texto, QStringLiteral("DESCONTO (") + FormatFloat(QStringLiteral("##0.00"), percentual) + QStringLiteral("%) :"));
    // A subtotal of 1,000.00 at 5 percent shows 50.00 here. The closing total is read from the
    // note's VALOR_TOTAL and not worked out from these two figures.
    P->Imp(l + 1, coluna, valor(total * percentual / 100));
    P->Imp(l + 2, coluna, QStringLiteral("................. "));
    P->Imp(l + 3, texto, QStringLiteral("VALOR TOTAL......: "));
    P->Imp(l + 3, coluna, valor(n.numero(QStringLiteral("VALOR_TOTAL"))));
    n.linha = l + 3;
}

// By PERCENTUAL_BASE: 0, the ICMS summary (the freight taken out where it entered the base) and
// the freight line; above 0 with the freight printed, the road-transport service block.
void resumoFrete(NotaSaidaAberta &n, double frete)
{
    TF_Nota_Faturada *F = n.tela;
    TRDprint *P = n.impressora;
    const Formulario &L = n.form;
    // A reference into the open note: each step taken here also moves the line from which
    // linhasFinais continues.
    int &linha = n.linha;
    const double percentual = n.parametro(QStringLiteral("PERCENTUAL_BASE"));
    const bool imprimeFrete = n.parametro(QStringLiteral("IMPRIME_FRETE_NOTA")) == 1;
    const bool serosa = n.numero(QStringLiteral("CATEGORIA_SEROSA")) == 1;
    // Without a freight row the rate is 0, so the freight's ICMS amounts below come out as 0.00.
    const double aliquota = F->Q_Frete->IsEmpty() ? 0 : F->Q_Frete->FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->AsFloat();
    const int c = L.rCol[0];
    if (percentual == 0) {
        linha = L.linhaResumo;
        P->Imp(linha, c, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        TQuery *r = n.abreDaNota(F->Q_Resumo);
        // The summary rows print as stored when neither the freight parameter nor CATEGORIA_SEROSA
        // is 1, or when the category is 1 and CALCULA_ICMS_SOBRE_FRETE is 0. Otherwise
        // LinhaDoResumo is given the freight and its tax: a freight of 1,000.00 at 12 percent
        // passes 1000 and 120.
        const bool comoGravado = (!imprimeFrete && !serosa) || (serosa && n.numero(QStringLiteral("CALCULA_ICMS_SOBRE_FRETE")) == 0);
        for (r->First(); !r->Eof(); r->Next())
            LinhaDoResumo(P, L, r, ++linha, comoGravado ? 0 : frete, comoGravado ? 0 : aliquota * frete / 100);
        // Wider than the condition above: with CATEGORIA_SEROSA 1 the freight line appears even if
        // the rows were printed as stored.
        if (imprimeFrete || serosa) {
            ++linha;
            P->Imp(linha, c, QStringLiteral("Base Cálculo FRETE:"));
            P->Imp(linha, 30, AlinhaDireita(FormatFloat(QStringLiteral("##,##0.00"), frete), 9));
            P->Imp(linha, 42, QStringLiteral("Valor ICMS Frete:"));
            P->Imp(linha, 58, AlinhaDireita(FormatFloat(QStringLiteral("##,##0.00"), aliquota * frete / 100), 9));
            P->Imp(linha, 67, QStringLiteral(" Aliq:"));
            P->Imp(linha, 74, FormatFloat(QStringLiteral("##0.00"), aliquota));
        }
        return;
    }
    // A negative percentage, or a positive one without the freight parameter, prints neither block
    // and returns with linha unchanged.
    if (percentual < 0 || !imprimeFrete)
        return;
    auto valor12 = [](double v) { return AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), v), 12); };
    linha = L.linhaResumo;
    P->Imp(linha, c, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
    P->Imp(++linha, c, QStringLiteral("VALOR DA PRESTACAO R$        ") + valor12(frete));
    TQuery *e = F->Q_PesquisaEmpresa;
    // Base and retained ICMS appear only when the company's state differs from the note's. A
    // percentage of 80, a freight of 1,000.00 and a rate of 12 give a base of 800.00 and an ICMS
    // of 96.00.
    if (!e->IsEmpty() && e->FieldByName(QStringLiteral("UF_EMPRESA"))->AsString() != e->FieldByName(QStringLiteral("UF_NOTA"))->AsString()) {
        const double base = percentual * frete / 100;
        P->Imp(++linha, c, QStringLiteral("BASE DE CALCULO    R$        ") + valor12(base));
        P->Imp(++linha, c, QStringLiteral("ICMS A SER RETIDO  R$        ") + valor12(aliquota * base / 100));
    }
    // The freight type of the note on the page, wherever the list stands.
    ++linha;
    // The line is counted before this choice, so the closing lines start at the same height for
    // freight type "F", which prints a blank.
    P->Imp(linha, c, n.texto(QStringLiteral("TIPO_FRETE_NOTA")) != QLatin1String("F") ? QStringLiteral("RESPONSAVEL PELO ICMS - KESTROVA EXPORT. DE ALIM. E LOGISTICA LTDA")
                                                                                     : QStringLiteral(" "));
}

// Below the ICMS summary: company 6's summed ICMS base while it has ICMS, the retained-tax notice
// of a "SOAP" company, the stub request, the order line (company 60's order number once more at
// the stub) and the number in the stub.
void linhasFinais(NotaSaidaAberta &n)
{
    TRDprint *P = n.impressora;
    const int c = n.form.rCol[0];
    const int empresa = int(n.numero(QStringLiteral("CODIGO_EMPRESA")));
    // HAVING without GROUP BY treats the whole selection as one group, so the query gives one row
    // or none. Another company, a note without rows of tax type 1 or a tax sum not above zero
    // gives none, and the line is left out without taking up space.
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
    // The three lines are placed relative to n.linha, which moves only afterwards; the stub
    // request therefore follows directly below them, or below the previous line for other
    // companies.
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
    // A null order date leaves only the dash; it is tested first so that no date is formatted from
    // an empty field.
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

// Starts from a value-initialised Formulario, not from another form's, so nothing is inherited and
// every position the page needs has to be given here.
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
    // Also the anchor of descontoPromocional, which counts its lines from here; moving the items
    // moves that block too.
    f.linhaItem = 28;
    // descontoPromocional writes its texts at 121 and its amounts at 147, both columns of this
    // set, and holds them as its own constants. A shift of these columns has to be repeated there.
    f.colItem = {5, 15, 60, 77, 92, 97, 105, 121, 147, 159, 0, 0};
    f.colItemIpi = {5, 15, 60, 70, 86, 92, 95, 103, 127, 142, 148, 154};
    f.passos.aposItens = descontoPromocional;
    f.colObsRodada = 9, f.pedacoCorpo = 150, f.pedacoObs = 139;
    f.observacoesNota = {43, 45};
    f.linhaTotais1 = 45;
    f.linhaTotais2 = 47;
    Colunas(f.tCol, {26, 60, 85, 120, 148});
    f.colIpiTotais = 116;
    f.placaComp12 = true;
    f.transp = {50, 9}, f.tipoFrete = {50, 94}, f.placa = {50, 103}, f.cgcTransp = {50, 138};
    f.endTransp = {52, 9}, f.cidTransp = {52, 79}, f.ufTransp = {52, 124}, f.ieTransp = {52, 138};
    f.volumes = {54, 20}, f.especie = {54, 34}, f.bruto = {54, 130}, f.liquido = {54, 152};
    f.passos.resumo = resumoFrete;
    f.linhaResumo = 57;
    Colunas(f.rCol, {10, 19, 32, 57, 74});
    f.largObs = 22;
    f.passos.linhasFinais = linhasFinais;
    return f;
}

}  // namespace

void ImpressaoNotaSaidaQuorvela(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, quorvela()); }

NOVRA_EXPORT void ex_impressao_nota_saida_quorvela(void *F) { ImpressaoNotaSaidaQuorvela(static_cast<TF_Nota_Faturada **>(F)); }
