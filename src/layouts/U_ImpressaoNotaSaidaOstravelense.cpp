/*
 * Prints an invoice form whose observations, totals, closing block and receipt line are functions
 * of its own. The builder at the end puts them into the passos members of the Formulario, and
 * ImprimeNotasSaida gets that form together with the note screen. Each function takes the open
 * note, reads its fields and the screen's queries through it, and prints at positions kept in
 * n.form, apart from a few fixed ones. Lines and columns therefore have to agree between the
 * builder and these functions.
 */
#include "layouts/U_ImpressaoNotaSaidaOstravelense.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

using namespace layout;

namespace {

QString valor(double v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v); }
// The fixed width of 12 makes amounts end in the same column: printed at column 10, a value ends
// at 21 whatever its size, as long as it fits.
QString valor12(double v) { return AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), v), 12); }

// The observations word-wrapped to 61 columns, starting lower as the rows fill the item area; ten
// rows go on where they end.
void observacoes(NotaSaidaAberta &n, int itens, const std::vector<ObservacaoDaNota> &textos)
{
    const int primeira = n.form.linhaItem;
    n.linha = itens <= 9 ? primeira + 11 : itens == 10 ? primeira + 10 : itens <= 12 ? primeira + 12 : primeira + 13;
    // The line counter runs on through the texts, so a second observation starts right below the
    // last wrapped line of the first.
    for (const ObservacaoDaNota &o : textos)
        for (const QString &l : QuebraTexto(JuntaLinhas(o.texto), 61))
            n.impressora->Imp(n.linha++, n.form.colObsRodada, l);
}

// Plain totals (the ICMS substitution and the IPI as zero), the carrier, the volumes' species
// "DIVERSOS" when the last row's quantity is above 1, the items' net weight, the order.
void totais(NotaSaidaAberta &n, double frete)
{
    TF_Nota_Faturada *F = n.tela;
    TRDprint *P = n.impressora;
    const Formulario &L = n.form;
    const QString zero = QStringLiteral("0,00");
    // Both arrays follow the order of tCol, and the value at index i of each prints at the same
    // column. The third and fourth here are fixed zeros.
    const QString totais1[5] = {valor(n.numero(QStringLiteral("BASE_ICMS"))), valor(n.numero(QStringLiteral("IMPOSTO_ICMS"))), zero, zero,
                                valor(n.numero(QStringLiteral("TOTAL_PRODUTOS")))};
    // Freight is zero when the note carries none, otherwise the amount handed in. The second value
    // is a fixed zero; the fourth is the IPI read from the note.
    const QString totais2[5] = {n.semFrete() ? zero : valor(frete), zero, valor(n.numero(QStringLiteral("DESPESAS_ACESSORIAS"))),
                                valor(n.numero(QStringLiteral("VALOR_TOTAL_IPI"))), valor(n.numero(QStringLiteral("VALOR_TOTAL")))};
    for (int i = 0; i < 5; ++i) {
        P->Imp(L.linhaTotais1, L.tCol[i], totais1[i]);
        P->Imp(L.linhaTotais2, L.tCol[i], totais2[i]);
    }
    n.transportadora();
    TQuery *it = F->Q_Item_Nota;
    double ultimaQuantidade = 0;
    // Without items the quantity stays 0 and the note's own species prints. Last() leaves the item
    // query on its final row, so code that walks the items afterwards has to go back to the first.
    if (!it->IsEmpty()) {
        it->Last();
        ultimaQuantidade = it->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    }
    ImprimeCampo(P, L.volumes, n.texto(QStringLiteral("QUANTIDADE_VOLUMES")));
    // A last quantity of 1 still prints the note's species; 2 prints DIVERSOS.
    ImprimeCampo(P, L.especie, ultimaQuantidade <= 1 ? n.texto(QStringLiteral("ESPECIE_VOLUMES")) : QStringLiteral("DIVERSOS"));
    ImprimeCampo(P, L.bruto, FormatFloat(QStringLiteral("###.000"), n.numero(QStringLiteral("PESO_BRUTO"))));
    // The net weight comes from the weight query, and an empty result prints as zero instead of
    // reading a field of no row.
    ImprimeCampo(P, L.liquido, FormatFloat(QStringLiteral("###.000"),
                                           F->Q_PesoNota->IsEmpty() ? 0 : F->Q_PesoNota->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()));
    ImprimeCampo(P, L.pedido, QStringLiteral("Pedido No. - ") + n.texto(QStringLiteral("NUMERO_PEDIDO")));
}

// By PERCENTUAL_BASE and IMPRIME_FRETE_NOTA: above 0 with the freight printed, the transport
// service and its ICMS; 0, the ICMS summary by operation (less the freight share when the freight
// is printed, with the freight line after it); otherwise nothing.
void fechamento(NotaSaidaAberta &n, double frete)
{
    TF_Nota_Faturada *F = n.tela;
    TRDprint *P = n.impressora;
    const Formulario &L = n.form;
    const double percentual = n.parametro(QStringLiteral("PERCENTUAL_BASE"));
    const bool imprimeFrete = n.parametro(QStringLiteral("IMPRIME_FRETE_NOTA")) == 1;
    // With no freight row the rate is 0, so the freight's ICMS comes out as zero.
    const double aliquota = F->Q_Frete->IsEmpty() ? 0 : F->Q_Frete->FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->AsFloat();
    int l = L.linhaResumo;
    if (percentual > 0) {
        if (!imprimeFrete)
            return;
        // Both rates are percentages: with 20 percent of a freight of 1000 the base is 200, and a
        // rate of 12 gives an ICMS of 24.
        const double base = percentual * frete / 100;
        const int c = 5;
        P->Imp(l, L.rCol[0], QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        P->Imp(l + 1, c, QStringLiteral("VALOR DA PRESTACAO R$        ") + valor12(frete));
        P->Imp(l + 2, c, QStringLiteral("BASE DE CALCULO    R$        ") + valor12(base));
        P->Imp(l + 3, c, QStringLiteral("ICMS A SER RETIDO  R$        ") + valor12(aliquota * base / 100));
        return;
    }
    // A negative percentage prints nothing, not even the heading; from here on it is exactly 0.
    if (percentual < 0)
        return;
    P->Imp(l, L.rCol[0], QStringLiteral("Nat Op Base Calc ICMS  Valor do ICMS Aliq"));
    TQuery *r = n.abreDaNota(F->Q_Resumo);
    auto campo = [r](const char *c) { return r->FieldByName(QString::fromLatin1(c)); };
    for (r->First(); !r->Eof(); r->Next()) {
        ++l;
        if (imprimeFrete) {
            // The whole freight and its tax are passed, for example 1000 and 120 at a rate of 12,
            // because here the base is not reduced by a percentage.
            LinhaDoResumo(P, L, r, l, frete, aliquota * frete / 100);
            continue;
        }
        // Without the freight: operation, base, tax and rate at columns of their own.
        P->Imp(l, 2, AlinhaDireita(CodigoNaturezaResumo(campo("CODIGO_NATUREZA_OPERACAO")->AsFloat()), 7));
        // The operation ends at column 8, the base fills 10 to 21 and the tax 25 to 36, which
        // leaves the rate at 39 clear.
        P->Imp(l, 10, valor12(campo("BASE_CALCULO")->AsFloat()));
        P->Imp(l, 25, valor12(campo("IMPOSTO_DEBITADO")->AsFloat()));
        P->Imp(l, 39, FormatFloat(QStringLiteral("##0.00"), campo("ALIQUOTA")->AsFloat()));
    }
    if (imprimeFrete) {
        ++l;
        P->Imp(l, 2, QStringLiteral("Base de Cálculo do Frete: "));
        P->Imp(l, 31, valor12(frete));
        P->Imp(l, 57, QStringLiteral("ICMS Frete: "));
        P->Imp(l, 66, valor12(aliquota * frete / 100));
    }
}

// The receipt line: the form number, the customer and the note's total.
void recibo(NotaSaidaAberta &n)
{
    ImprimeCampo(n.impressora, n.form.numeroCanhotoNormal, FormatFloat(QStringLiteral("000000"), n.impresso));
    n.impressora->Imp(63, 20, n.texto(QStringLiteral("NOME_CLIENTE")));
    n.impressora->Imp(63, 75, QStringLiteral("R$ ") + valor(n.numero(QStringLiteral("VALOR_TOTAL"))));
}

Formulario ostravelense()
{
    Formulario f{};
    f.tag = QStringLiteral("4492");
    f.linhas = 66;
    f.colunas = 166;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S12cpp;
    f.umTrabalho = true;
    f.metodoItens = {QStringLiteral("METODO_J")};
    // These four steps replace the common ones; the header, items and carrier are left to the
    // shared printing and are steered by the positions below.
    f.passos.observacoes = observacoes;
    f.passos.totais = totais;
    f.passos.resumo = fechamento;
    f.passos.linhasFinais = recibo;
    f.atualizaSemSerie = true;
    // Header.
    f.marca = {2, 61};
    f.numero = {2, 88};
    f.numeroExpandido = false;
    f.natureza = {7, 2};
    // From column 2, 28 characters end at 29, which keeps the operation code at 31 free.
    f.corteNatureza = 28;
    f.operacao = {7, 31};
    f.operacaoComPonto = false;
    f.campoNome = QStringLiteral("NOME_ENTIDADE_CLIENTE");
    f.nome = {10, 2}, f.documento = {10, 62}, f.emissao = {10, 86};
    f.documentoPorJuridica = true;
    f.endereco = {12, 2}, f.bairro = {12, 53}, f.cep = {12, 73}, f.saida = {12, 86};
    f.cidade = {14, 2}, f.fone = {14, 37}, f.uf = {14, 57}, f.inscricao = {14, 62};
    f.inscricaoFormatada = true;
    f.selo = {15, 10};
    // Items: code, description, tax situation, unit, quantity, weight, unit price, total, rate.
    f.linhaItem = 23;
    // Columns and widths belong together: the code takes 1 to 5 and the description starts at 7,
    // the weight takes 65 to 70 and the unit price 72 to 79. A wider format needs the next column
    // moved.
    f.colItem.cod = 1, f.colItem.desc = 7, f.colItem.cst = 51, f.colItem.un = 55, f.colItem.qtd = 57;
    f.colItem.peso = 65, f.colItem.unit = 72, f.colItem.total = 83, f.colItem.aliq = 94;
    f.colItem.formatoCodigo = QStringLiteral("#####"), f.colItem.largCodigo = 5;
    f.colItem.formatoPeso = QStringLiteral("#####.00"), f.colItem.largPeso = 6;
    f.colItem.formatoUnit = QStringLiteral("###,##0.00"), f.colItem.largUnit = 8;
    f.colItem.formatoAliq = QStringLiteral("#0");
    // Fourteen rows would reach the first observation line.
    f.maxItens = 13;
    // Lines of 61 characters from here reach column 71, so this column and the wrap width in
    // observacoes depend on each other.
    f.colObsRodada = 11;
    // Totals, carrier, volumes, order.
    f.observacoesNota = {38, 40};
    f.linhaTotais1 = 40;
    f.linhaTotais2 = 42;
    Colunas(f.tCol, {14, 30, 55, 70, 82});
    f.transp = {45, 2}, f.tipoFrete = {45, 57}, f.placa = {45, 59}, f.cgcTransp = {45, 75};
    f.endTransp = {47, 2}, f.cidTransp = {47, 48}, f.ufTransp = {47, 70}, f.ieTransp = {47, 75};
    f.volumes = {49, 10}, f.especie = {49, 20}, f.bruto = {49, 67}, f.liquido = {49, 84};
    f.pedido = {51, 20};
    // Closing block from line 52.
    f.linhaResumo = 52;
    // The closing block uses the first column itself; the others matter through LinhaDoResumo,
    // which receives the whole form.
    Colunas(f.rCol, {2, 11, 24, 49, 66});
    f.largObs = 22;
    // Receipt line.
    f.numeroCanhotoNormal = {61, 86};
    return f;
}

}  // namespace

void ImpressaoNotaSaidaOstravelense(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, ostravelense()); }

NOVRA_EXPORT void ex_impressao_nota_saida_ostravelense(void *F) { ImpressaoNotaSaidaOstravelense(static_cast<TF_Nota_Faturada **>(F)); }
