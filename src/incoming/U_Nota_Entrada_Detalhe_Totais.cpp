// The header's totals and weights of the incoming-invoice detail, the exits of its amount edits,
// the item cost-distribution comparison, and the spread of the note's discount and expenses over
// the items. The spread runs in one unit of work with the regeneration of the generated tax lines:
// a failure at any item leaves every item, cost-object line and tax line as it was, and a
// transaction the caller has open stays the caller's.
#include "db/DatabaseError.h"
#include "incoming/CamposNota.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QLocale>

namespace {

using nota_entrada::editando;

// An amount as the checks compare it: "##,###,###,##0.00".
QString formata2(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The amount an edit left in its field (the edit hands its text to the field as it is left), 0
// when empty.
double valorDe(TDataSet *n, const char *campo)
{
    return n->FieldByName(QString::fromLatin1(campo))->AsFloat();
}

// What an item's cost-object lines must add up to: its value, freight and expenses, less its share
// of the note's discount when the note spreads one. Retained ST is not the item's cost here.
double valorDistribuivel(double valorTotal, double frete, double despesas, double descontoNota, bool notaComDesconto)
{
    // For an item of 100 with freight 10, expenses 5 and a discount share of 8 the lines must add
    // up to 107, or to 115 when the note spreads no discount. RateioItemDivergente and
    // AjustaDiferencaRateio both use this sum, so a change here moves the check and the correction
    // together.
    return valorTotal - (notaComDesconto ? descontoNota : 0) + frete + despesas;
}

// True only when the discount is above 0 and products plus services are above 0 as well. A
// discount of 10 on services of 200 counts even with no products, while with both at 0 there is no
// base to spread it on.
bool notaComDesconto(TDataSet *n)
{
    return !(valorDe(n, "DESCONTOS") <= 0 || valorDe(n, "TOTAL_PRODUTOS") + valorDe(n, "VALOR_SERVICO") <= 0);
}

}  // namespace

// Connects the amount edits to their handlers. Leaving products, discount or expenses can lead to
// a new spread over the items; the other edits only refresh the total.
void TF_Nota_Entrada_Detalhe_Novo::montaTotais()
{
    DBEdtTotalProdutos->OnEnter = [this](QObject *s) { DBEdit7Enter(s); };
    // Keeps the discount as it was before the user types. RecalculaImpostoItens compares the new
    // one with it and puts it back if the user declines the reprocessing.
    DBEdtDescontos->OnEnter = [this](QObject *) { old_descontos = MainTable->FieldByName(QStringLiteral("DESCONTOS"))->AsFloat(); };
    DBEdtTotalProdutos->OnExit = [this](QObject *s) { DBEdit7Exit(s); };
    DBEdtDescontos->OnExit = [this](QObject *s) { DBEdit8Exit(s); };
    DBEdtFrete->OnExit = [this](QObject *s) { DBEdit6Exit(s); };
    DBEdtDespesas->OnExit = [this](QObject *s) { DBEdit9Exit(s); };
    DBEdtSubstituicao->OnExit = [this](QObject *s) { DBEdit26Exit(s); };
    DBEdtValorServico->OnExit = [this](QObject *s) { DBEdit29Exit(s); };
    DBEdtIPI->OnExit = [this](QObject *) {
        if (editando(MainTable))
            Valor_Total();
    };
    // The total is worked out again when its edit is entered, so the user sees a figure that
    // matches the other amounts.
    DBEdtValorTotal->OnEnter = [this](QObject *) {
        if (editando(MainTable))
            Valor_Total();
    };
}

// Rebuilds VALOR_TOTAL from the header fields alone, without reading the items. Products 1000,
// discount 50, freight 30, expenses 20, IPI 100, ST 40 and services 60 give 1200. While
// v_nf_importacao_cat108 is set, the total is left as it stands.
void TF_Nota_Entrada_Detalhe_Novo::Valor_Total()
{
    if (v_nf_importacao_cat108)
        return;
    TDataSet *n = MainTable;
    // A failure keeps the total the note had and says why, rather than a silent 0.
    try {
        // Entering edit mode is inside the try block, so a refusal to edit is reported in the same
        // way as a failed calculation.
        if (!editando(n))
            n->Edit();
        auto v = [n](const char *c) { return n->FieldByName(QString::fromLatin1(c))->AsFloat(); };
        const double total = v("TOTAL_PRODUTOS") - v("DESCONTOS") + v("FRETE") + v("DESPESAS_ACESSORIAS") + v("VALOR_IPI") + v("SUBSTITUICAO_ICMS")
                             + v("VALOR_SERVICO");
        n->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(total);
    } catch (const EAbort &) {
        // The silent abort has to be caught before the general handler and passed on. Its purpose
        // is to stop the caller's event, which a message box here would not do.
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Não foi possível calcular o Valor Total da nota; o valor anterior foi mantido.\n") + QString::fromUtf8(e.what()),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    }
}

// Takes ST, freight and import tax from the stored items into the header and saves the note. A
// note without items gets 0 in all three, through NVL. Amounts typed by hand in these header
// fields are overwritten.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota()
{
    TDataSet *n = MainTable;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR_ICMS_ST), 0), NVL(SUM(VALOR_FRETE), 0), NVL(SUM(VALOR_IMPOSTO_IMPORTACAO), 0)\n"
                                         "  FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->Open();
    if (!editando(n))
        n->Edit();
    n->FieldByName(QStringLiteral("SUBSTITUICAO_ICMS"))->SetAsFloat(q->Fields(0)->AsFloat());
    n->FieldByName(QStringLiteral("FRETE"))->SetAsFloat(q->Fields(1)->AsFloat());
    n->FieldByName(QStringLiteral("VALOR_IMPOSTO_IMPORTACAO"))->SetAsFloat(q->Fields(2)->AsFloat());
    // The fields must be set before this call, which saves them. Edit mode is entered again
    // afterwards if the save ended it, so the caller can go on changing the note.
    Grava();
    if (!editando(n))
        n->Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::PesoNota()
{
    // Owner, please confirm: an item is counted once per product of its material (a material with
    // two products weighs twice), as the weights have always been summed.
    TDataSet *n = MainTable;
    // The net weight has three sources: the quantity itself for items in KG, boxes times the
    // product's net weight when APURACAO_QUANTIDADE_EXPEDIDA is 0 or Null, and otherwise the
    // quantity. Ten boxes of 2.5 give 25 net; with a tare of 4 * 0.5 + 1 + 0.2 = 3.2 the gross
    // weight is 28.2. The inner join leaves out items whose material has no product.
    auto q = NovaConsulta(
        QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(PESO_LIQUIDO), 0), NVL(SUM(PESO_LIQUIDO + TARA), 0) FROM (\n"
                       "SELECT CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE, 0)\n"
                       "            WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN NVL(I.QUANTIDADE_CAIXA, NVL(I.QUANTIDADE, 0)) * NVL(P.PESO_LIQUIDO, 0)\n"
                       "            ELSE NVL(I.QUANTIDADE, 0) END PESO_LIQUIDO,\n"
                       "       NVL(P.QUANTIDADE_EMBALAGEM, 1) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0) + NVL(P.EMBALAGEM_COLETIVA, 0) TARA\n"
                       "  FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                       "  JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                       "  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P.SEQUENCIAL_EMBALAGEM\n"
                       " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->Open();
    // The second column already holds net weight plus tare, so the tare must not be added again
    // here.
    n->FieldByName(QStringLiteral("PESO_BRUTO"))->SetAsFloat(q->Fields(1)->AsFloat());
    n->FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetAsFloat(q->Fields(0)->AsFloat());
}

// Freight changes the total but is not among the amounts RecalculaImpostoItens compares, so no new
// spread is started. Outside edit mode, passing through the field must not put the note into
// editing, which Valor_Total would do.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit6Exit(QObject *)
{
    if (editando(MainTable))
        Valor_Total();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit26Exit(QObject *)
{
    if (editando(MainTable))
        Valor_Total();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit29Exit(QObject *)
{
    if (editando(MainTable))
        Valor_Total();
}

// The total is refreshed first, then the new amount goes into new_total_produtos, and only then is
// the spread considered, because RecalculaImpostoItens compares the members and not the field.
// With products at 0 the total is left alone, but the comparison still runs.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    if (n->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat() > 0)
        Valor_Total();
    new_total_produtos = valorDe(n, "TOTAL_PRODUTOS");
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    // The member must be up to date before RecalculaImpostoItens runs; descontoItemLiberado reads
    // it as well.
    new_descontos = valorDe(n, "DESCONTOS");
    if (n->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat() > 0)
        Valor_Total();
    RecalculaImpostoItens();
}

// Follows the same path as the discount, with one more outcome: RecalculaImpostoItens aborts when
// expenses are entered on a note that has neither products nor services.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    new_despesas_acessorias = valorDe(n, "DESPESAS_ACESSORIAS");
    if (n->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat() > 0)
        Valor_Total();
    RecalculaImpostoItens();
}

// An item may have a discount of its own only while the note has none. This is the counterpart of
// RecalculaRateioItens, which spreads no note discount once the items carry their own.
bool TF_Nota_Entrada_Detalhe_Novo::descontoItemLiberado() const { return new_descontos <= 0; }

// Checks the item on which Q_Item_Entrada currently stands, so the caller chooses it by moving the
// cursor. The amounts are compared as text with two decimals: 10.001 against 10.00 is no
// divergence, 10.01 against 10.00 is one.
bool TF_Nota_Entrada_Detalhe_Novo::RateioItemDivergente()
{
    TDataSet *i = Q_Item_Entrada;
    TDataSet *n = MainTable;
    auto f = [i](const char *c) { return i->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    const double esperado = valorDistribuivel(f("VALOR_TOTAL"), f("VALOR_FRETE"), f("DESPESAS_ACESSORIAS"), f("DESCONTO_NOTA"), notaComDesconto(n));
    // An item with a total of 0 gets an empty text. That never equals a formatted sum, not even
    // "0,00", so the item counts as divergent.
    const QString textoEsperado = f("VALOR_TOTAL") != 0 ? formata2(esperado) : QString();
    // The lines belong to the item through note, material and warehouse. An item without lines
    // sums to 0 and is compared as such.
    auto soma = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR), 0) FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                                            " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO"));
    soma->ParamByName(QStringLiteral("NOTA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    soma->ParamByName(QStringLiteral("MATERIAL"))->SetValue(i->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    soma->ParamByName(QStringLiteral("ALMOXARIFADO"))->SetValue(i->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
    soma->Open();
    return textoEsperado != formata2(soma->Fields(0)->AsFloat());
}

// Returns true when the items agree and false, after naming the divergent materials, when the
// payable titles must wait. The name suggests the opposite, so take care when using the result in
// a condition.
bool TF_Nota_Entrada_Detalhe_Novo::verificaDivergenciaRateioItem()
{
    TQuery *q = Q_Item_Entrada;
    const QVariant categoria = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value();
    // MAX without grouping returns one row in any case, so an unknown category reads as 0 and the
    // field can be read without an empty check.
    auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(MAX(OBJETO_CUSTO_ITEM_NOTA_ENTRADA), 0) FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
    c->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
    c->Open();
    const bool porItem = c->Fields(0)->AsInteger() == 1;
    QStringList codigos;
    // Screen updates are held back while the loop walks the dataset the screen also uses. The call
    // must be paired with EnableControls on both ways out, hence the catch block that restores it
    // and throws again.
    q->DisableControls();
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            // With the category's flag at 1 all items are checked, otherwise only those with
            // APLICACAO_DIRETA at 1. The flags are tested first, which spares a query for items
            // that do not qualify.
            if ((porItem || q->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger() == 1) && RateioItemDivergente())
                codigos << q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString();
        }
        q->First();
    } catch (...) {
        q->EnableControls();
        throw;
    }
    q->EnableControls();
    if (codigos.isEmpty())
        return true;
    MessageBox(QStringLiteral("Existem os itens (") + codigos.join(QLatin1Char(','))
                   + QStringLiteral(") com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!"),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Decides whether the items need a new spread after products, discount or expenses were left. It
// works on the old_ and new_ members that the enter and exit handlers maintain. It ends in one of
// three ways: nothing to do, the spread, or the old amounts put back.
void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens()
{
    TDataSet *n = MainTable;
    // Expenses are spread in proportion to products and services, so they need one of the two.
    // Expenses of 50 with both at 0 are refused; with services of 200 they are accepted.
    if (new_despesas_acessorias > 0 && new_total_produtos == 0 && n->FieldByName(QStringLiteral("VALOR_SERVICO"))->AsFloat() == 0) {
        MessageBox(QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"), QStringLiteral("Erro"),
                   MB_OK | MB_ICONERROR);
        // The focus is moved before the Abort, since nothing after that call is executed.
        if (DBEdtTotalProdutos->isVisible() && DBEdtTotalProdutos->isEnabled())
            DBEdtTotalProdutos->setFocus();
        Abort();
    }
    // Merely passing through an edit must not start the spread, which rewrites the items and
    // discards manual tax changes.
    if (new_total_produtos == old_total_produtos && new_descontos == old_descontos && new_despesas_acessorias == old_despesas_acessorias)
        return;
    // Without discount or expenses, before or now, there are no shares to write: products going
    // from 100 to 200 stop here. A discount going from 10 to 0 continues, because the items still
    // hold shares of the old one.
    if (new_despesas_acessorias <= 0 && old_despesas_acessorias <= 0 && new_descontos <= 0 && old_descontos <= 0)
        return;
    // Every item counts, a Null flag as not changed by hand: a note whose flags are all Null is
    // respread too.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ MAX(NVL(TRIBUTACAO_ALTERADA_MANUAL, 0)), COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA\n"
                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->Open();
    if (q->Fields(1)->AsInteger() <= 0)
        return;
    // The maximum is 1 as soon as one item was changed by hand. Otherwise no manual work is lost
    // and the spread runs without asking.
    if (q->Fields(0)->AsInteger() != 1) {
        RecalculaRateioItens();
        return;
    }
    if (MessageBox(QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações serão reprocessadas e as "
                                  "alterações manuais serão perdidas, deseja continuar?"),
                   QStringLiteral("Atenção"), MB_YESNO | MB_ICONWARNING)
        == IDYES) {
        RecalculaRateioItens();
        return;
    }
    if (!editando(n))
        n->Edit();
    // The user keeps the manual taxes, so the three amounts return to the values the items were
    // last spread with.
    n->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsFloat(old_total_produtos);
    n->FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(old_descontos);
    n->FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->SetAsFloat(old_despesas_acessorias);
    // The members must go back together with the fields. If they still differed, the next edit
    // left would ask the same question again.
    new_total_produtos = old_total_produtos;
    new_descontos = old_descontos;
    new_despesas_acessorias = old_despesas_acessorias;
}

// Stores the result for one item and then adjusts its financial distribution. The expense share
// goes into both DESPESAS_ACESSORIAS and ACRESCIMO_NOTA through one parameter. The manual mark and
// the LIBERADO flags return to 0, since the taxes are no longer those the user entered.
void TF_Nota_Entrada_Detalhe_Novo::gravaRateioItem(const RateioItem &r)
{
    auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = :DESPESAS, ACRESCIMO_NOTA = :DESPESAS,\n"
                                         "       ICMS = :ICMS, REDUCAO_ICMS = :REDUCAO, BASE_CALCULO_ICMS = :BASE, VALOR_ICMS_NFE = :VALOR,\n"
                                         "       TRIBUTACAO_ALTERADA_MANUAL = 0, DESCONTO_NOTA = :DESCONTO, LIBERADO_VALOR_ICMS_NFE = 0, LIBERADO_VALOR_IPI_NFE = 0,\n"
                                         "       LIBERADO_VALOR_PIS_NFE = 0, LIBERADO_VALOR_COFINS_NFE = 0, LIBERADO_VALOR_ISS = 0\n"
                                         " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
    u->ParamByName(QStringLiteral("DESPESAS"))->SetAsFloat(r.despesas);
    u->ParamByName(QStringLiteral("ICMS"))->SetAsFloat(r.aliquota);
    u->ParamByName(QStringLiteral("REDUCAO"))->SetAsFloat(r.reducao);
    u->ParamByName(QStringLiteral("BASE"))->SetAsFloat(r.base);
    u->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(r.valor);
    u->ParamByName(QStringLiteral("DESCONTO"))->SetAsFloat(r.desconto);
    u->ParamByName(QStringLiteral("ITEM"))->SetValue(r.item);
    u->ExecSQL();
    // The procedure receives old and new shares side by side. The old ones can no longer be read
    // from the item after the UPDATE above, so they must come from the record filled before it.
    auto d = NovaConsulta(QStringLiteral("BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(:ITEM, :DESCONTO_ANTIGO, :DESPESAS_ANTIGAS, "
                                         ":DESCONTO_NOVO, :DESPESAS_NOVAS); END;"));
    d->ParamByName(QStringLiteral("ITEM"))->SetValue(r.item);
    d->ParamByName(QStringLiteral("DESCONTO_ANTIGO"))->SetAsFloat(r.descontoAntigo);
    d->ParamByName(QStringLiteral("DESPESAS_ANTIGAS"))->SetAsFloat(r.despesasAntigas);
    d->ParamByName(QStringLiteral("DESCONTO_NOVO"))->SetAsFloat(r.desconto);
    d->ParamByName(QStringLiteral("DESPESAS_NOVAS"))->SetAsFloat(r.despesas);
    d->ExecSQL();
}

// Only lines of origin 'A', or without an origin, are deleted and generated again; lines of
// another origin stay. The caller runs it within its unit of work, so a failed generation does not
// leave the note without its deleted lines.
void TF_Nota_Entrada_Detalhe_Novo::regeraTributacaoGerada(const QVariant &nota)
{
    auto apaga = NovaConsulta(QStringLiteral("DELETE /*PRG# 4488*/ FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(ORIGEM, 'A') = 'A'"));
    apaga->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    apaga->ExecSQL();
    auto gera = NovaConsulta(QStringLiteral("BEGIN NOVRA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:NOTA); END;"));
    gera->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    gera->ExecSQL();
}

// Spreads discount and expenses over the stored items one by one, gives the rounding remainder to
// one of them and regenerates the tax lines, all confirmed at once. The header amounts come from
// MainTable as they stand on screen, the items from the database.
void TF_Nota_Entrada_Detalhe_Novo::RecalculaRateioItens()
{
    const TWaitCursor espera;
    TDataSet *n = MainTable;
    TQuery *q = Q_Item_Entrada;
    auto nf = [n](const char *c) { return n->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    const QVariant nota = n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    const double totalNota = nf("TOTAL_PRODUTOS") + nf("VALOR_SERVICO");
    const double despesasNota = nf("DESPESAS_ACESSORIAS");

    // Opened before the first write and on the database of the item query, so that the item
    // updates, the remainder and the tax lines are confirmed or undone together.
    UnidadeTrabalho unidade(q->database(), QStringLiteral("NOVRA_RATEIO_NOTA"));
    auto descontoItens = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR_DESCONTO_ITEM), 0) FROM NOVRA_MAT.ITEM_ENTRADA\n"
                                                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    descontoItens->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    descontoItens->Open();
    // One kind of discount excludes the other. With DESCONTOS at 50 and no item discounts, 50 is
    // spread; if the items' own discounts add up to 20, the note spreads 0.
    const double descontoNota = descontoItens->Fields(0)->AsFloat() == 0 ? nf("DESCONTOS") : 0;

    // The items are read afresh, so the loop starts from what is stored now and not from rows
    // loaded earlier.
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota);
    q->Open();
    q->DisableControls();
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            auto f = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
            RateioItem r;
            r.item = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value();
            // The old shares are taken before the calculation and the update, as gravaRateioItem
            // passes them on next to the new ones.
            r.despesasAntigas = f("DESPESAS_ACESSORIAS");
            r.descontoAntigo = f("DESCONTO_NOTA");
            r.aliquota = f("ICMS");
            r.reducao = f("REDUCAO_ICMS");
            r.base = f("BASE_CALCULO_ICMS");
            r.valor = f("VALOR_ICMS_NFE");
            // IPI joins the ICMS base only for items that have the flag at 1; for the others 0 is
            // passed.
            const double ipiBase = f("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? f("VALOR_IPI") : 0;
            // Rate, reduction, base and ICMS value go in with the item's present figures. The new
            // shares come back in r.desconto and r.despesas, which are given no value before this
            // call and are stored right after it.
            CalculaICMSItemEntrada(r.aliquota, r.reducao, r.base, descontoNota, f("VALOR_MERCADORIA"), totalNota, despesasNota, f("VALOR_FRETE"), ipiBase,
                                   f("CODIGO_TIPO_TRIBUTACAO"), 0, r.desconto, r.despesas, r.valor, 1, 1, nota.toDouble(), r.item.toDouble(),
                                   f("NAO_CONSIDERA_DESCONTO"), 0, 0);
            // The update goes straight to the table, so the open dataset still shows the old
            // figures. That is why it is closed and opened again at the end.
            gravaRateioItem(r);
        }
        // The discount actually spread: a note whose items carry their own discount spreads none,
        // and no remainder of it may land on one item.
        AjustaDiferencaRateio(descontoNota, despesasNota, nota.toDouble());
        // Comes after the remainder has been placed, so the tax lines are generated from the final
        // shares.
        regeraTributacaoGerada(nota);
        unidade.confirma();
    } catch (...) {
        // Undone first, so that reopening the query reads the restored items. The old_ members are
        // not changed on this path, so the amounts still count as changed and the next exit tries
        // the spread again.
        unidade.desfaz();
        q->EnableControls();
        q->Close();
        q->Open();
        throw;
    }
    q->EnableControls();
    q->Close();
    q->Open();
    // Only a confirmed spread makes the new amounts the reference. Leaving an edit again with the
    // same values then stops at the comparison in RecalculaImpostoItens.
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

// Works in three steps: the remainder of the rounded shares goes to one item, that item's cost
// lines follow, and the unit values are calculated again when a discount was spread. It expects
// the shares to be stored already and opens no unit of work, so it belongs inside the caller's.
void TF_Nota_Entrada_Detalhe_Novo::AjustaDiferencaRateio(double desconto, double despesas, double sequencial_nota_entrada)
{
    TDataSet *n = MainTable;
    // The note's products and services as the header holds them (they may not be stored yet).
    const double totalNota = n->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat() + n->FieldByName(QStringLiteral("VALOR_SERVICO"))->AsFloat();
    // Stays Null unless an item takes a remainder, and so decides whether the cost lines need
    // correcting.
    QVariant ajustado;
    if (desconto > 0 || despesas > 0) {
        // Each row carries the sums over the whole note, so the first row is enough. The order
        // puts the item with the highest total first and settles ties by the lowest key, which
        // makes the choice repeatable.
        auto r = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ SEQUENCIAL_ITEM_ENTRADA, :DESCONTO - SOMA_DESCONTO, :DESPESAS - SOMA_ACRESCIMO, SOMA_TOTAL\n"
                                             "  FROM (SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.VALOR_TOTAL,\n"
                                             "               SUM(NVL(I.DESCONTO_NOTA, 0)) OVER () SOMA_DESCONTO,\n"
                                             "               SUM(NVL(I.ACRESCIMO_NOTA, 0)) OVER () SOMA_ACRESCIMO,\n"
                                             "               SUM(NVL(I.VALOR_TOTAL, 0)) OVER () SOMA_TOTAL\n"
                                             "          FROM NOVRA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA) X\n"
                                             " ORDER BY VALOR_TOTAL DESC, SEQUENCIAL_ITEM_ENTRADA"));
        r->ParamByName(QStringLiteral("DESCONTO"))->SetAsFloat(desconto);
        r->ParamByName(QStringLiteral("DESPESAS"))->SetAsFloat(despesas);
        r->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencial_nota_entrada);
        r->Open();
        // A difference is a rounding remainder only when the items cover the whole note. If the
        // header says 1000 and the items entered so far reach 600, a discount of 100 has shares of
        // about 60, and the missing 40 must not land on one item.
        if (!r->IsEmpty() && ArredondaCasas(r->Fields(3)->AsFloat(), 2) == ArredondaCasas(totalNota, 2)) {
            // A discount of 100 over three equal items gives 33.33 each, 99.99 in all, and a
            // remainder of 0.01. The remainder is negative when the shares were rounded up.
            // Rounding to two places keeps floating-point noise from counting as a difference.
            const double difDesconto = ArredondaCasas(r->Fields(1)->AsFloat(), 2), difDespesas = ArredondaCasas(r->Fields(2)->AsFloat(), 2);
            if (difDesconto != 0 || difDespesas != 0) {
                ajustado = r->Fields(0)->Value();
                // Both expense columns take the same amount, because gravaRateioItem stores them
                // as equal.
                auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = NVL(DESCONTO_NOTA, 0) + :DD,\n"
                                                     "       ACRESCIMO_NOTA = NVL(ACRESCIMO_NOTA, 0) + :DA, DESPESAS_ACESSORIAS = NVL(DESPESAS_ACESSORIAS, 0) + :DA\n"
                                                     " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
                u->ParamByName(QStringLiteral("DD"))->SetAsFloat(difDesconto);
                u->ParamByName(QStringLiteral("DA"))->SetAsFloat(difDespesas);
                u->ParamByName(QStringLiteral("ITEM"))->SetValue(ajustado);
                u->ExecSQL();
            }
        }
    }
    if (!ajustado.isNull()) {
        // The lines of the item that took the remainder follow its new share, by the same rule the
        // divergence check compares them with.
        auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ I.VALOR_TOTAL, NVL(I.VALOR_FRETE, 0), NVL(I.DESPESAS_ACESSORIAS, 0), NVL(I.DESCONTO_NOTA, 0),\n"
                                             "       SUM(O.VALOR), MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA)\n"
                                             "  FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                             "  JOIN NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O ON O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                                             "   AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
                                             " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM\n"
                                             " GROUP BY I.SEQUENCIAL_ITEM_ENTRADA, I.VALOR_TOTAL, I.VALOR_FRETE, I.DESPESAS_ACESSORIAS, I.DESCONTO_NOTA"));
        c->ParamByName(QStringLiteral("ITEM"))->SetValue(ajustado);
        c->Open();
        // An item without cost lines gives no row in the join and needs no correction. With a
        // total of 50 and a discount share of 3.34 the lines must reach 46.66; if they add up to
        // 46.67, the difference is -0.01.
        const double diferenca =
            c->IsEmpty() ? 0
                         : ArredondaCasas(valorDistribuivel(c->Fields(0)->AsFloat(), c->Fields(1)->AsFloat(), c->Fields(2)->AsFloat(), c->Fields(3)->AsFloat(),
                                                            notaComDesconto(n))
                                              - c->Fields(4)->AsFloat(),
                                          2);
        if (diferenca != 0) {
            // The whole difference goes to a single line, the one with the highest identifier.
            // Splitting it among several could leave a new remainder.
            auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = VALOR + :D WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID"));
            u->ParamByName(QStringLiteral("D"))->SetAsFloat(diferenca);
            u->ParamByName(QStringLiteral("ID"))->SetValue(c->Fields(5)->Value());
            u->ExecSQL();
        }
    }
    // Runs for all items of the note and not just the adjusted one, since the unit value depends
    // on the discount each of them bears. Without a spread discount the unit values are not
    // touched here.
    if (desconto > 0) {
        auto itens = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL, NVL(QUANTIDADE_UND, 0) FROM NOVRA_MAT.ITEM_ENTRADA\n"
                                                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY SEQUENCIAL_ITEM_ENTRADA"));
        itens->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencial_nota_entrada);
        itens->Open();
        for (; !itens->Eof(); itens->Next()) {
            auto v = NovaConsulta(QStringLiteral("BEGIN :R := NOVRA_MAT.CALCULA_VALOR_UNITARIO(:NOTA, :MATERIAL, :DESCONTOS, :PRODUTOS, :ITEM); END;"));
            v->ParamByName(QStringLiteral("ITEM"))->SetValue(itens->Fields(0)->Value());
            v->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencial_nota_entrada);
            v->ParamByName(QStringLiteral("MATERIAL"))->SetValue(itens->Fields(1)->Value());
            v->ParamByName(QStringLiteral("DESCONTOS"))->SetAsFloat(desconto);
            // Taken from the header on screen, as the products total may not have been stored yet.
            v->ParamByName(QStringLiteral("PRODUTOS"))->SetAsFloat(n->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat());
            // The parameter receives the function's result. It is given a number before the call
            // and read back after it.
            v->ParamByName(QStringLiteral("R"))->SetAsFloat(0);
            v->ExecSQL();
            const double quantidade = itens->Fields(2)->AsFloat();
            auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :V WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
            // The function's result is divided by the item's quantity: 120 for 12 units gives 10.
            // A quantity of 0 or Null counts as 1, so the division cannot fail and the whole
            // amount becomes the unit value.
            u->ParamByName(QStringLiteral("V"))->SetAsFloat(v->ParamByName(QStringLiteral("R"))->AsFloat() / (quantidade == 0 ? 1 : quantidade));
            u->ParamByName(QStringLiteral("ITEM"))->SetValue(itens->Fields(0)->Value());
            u->ExecSQL();
        }
    }
}
