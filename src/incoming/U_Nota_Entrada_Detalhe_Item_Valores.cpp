// The item's money values while the clerk types: the goods value from price, quantity and
// discount, the unit price back from the goods value, the total, and the unit cost for average
// costing over the note's chain of complements.
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QSet>

#include <string_view>

#include <cmath>

namespace {

// Two places as the screens format money: the decimal value rounded, halves away from zero.
double R2(double v)
{
    // Works in long double to carry extra digits where the platform has them. 2.125 becomes 212.5,
    // then 213, and returns 2.13; -2.125 returns -2.13.
    const long double x = static_cast<long double>(v) * 100.0L;
    return static_cast<double>(std::round(x) / 100.0L);
}

// A missing field and a Null both count as 0, so callers can sum without testing.
double comoNumero(TField *f) { return !f || f->IsNull() ? 0.0 : f->AsFloat(); }

}  // namespace

// The database does the rounding, so each call costs a query and needs a live connection.
double TF_Nota_Entrada_Detalhe_Item_Novo::Redonda(double VR, int casasDecimais)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ round(:valor, :casas_decimais) valor FROM DUAL"));
    q->ParamByName(QStringLiteral("valor"))->SetAsFloat(VR);
    q->ParamByName(QStringLiteral("casas_decimais"))->SetAsInteger(casasDecimais);
    q->Open();
    return q->Fields(0)->AsFloat();
}

// Rounds locally and treats ties differently from R2: with two places 2.125 becomes 212.5, then
// 212, and returns 2.12. The two are not interchangeable on amounts that end in half a cent.
double TF_Nota_Entrada_Detalhe_Item_Novo::RedondaValores(double Vr, int Casas)
{
    const double escala = std::pow(10.0, Casas);
    return std::nearbyint(Vr * escala) / escala;  // the default mode: halves to even
}

// Derives VALOR_MERCADORIA from price, quantity and discount. It leaves VALOR_TOTAL and the unit
// cost alone, so callers run Valor_Total and Valor_Unitario after it.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item()
{
    const double bruto = Redonda(valor("VALOR_UNITARIO_ITEM") * valor("QUANTIDADE_CONVERSAO"), 2);
    // The amount is checked even when a percentage is in use. With a gross of 0 any positive
    // discount amount is refused and set back to 0.
    if (valor("VALOR_DESCONTO_ITEM") > bruto) {
        MessageBox(QStringLiteral("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        campo("VALOR_DESCONTO_ITEM")->SetValue(0);
        // Focus goes back to the discount box only if it can take it, as this also runs on leaving
        // the price or the percentage.
        if (DBEdit17->isEnabled() && DBEdit17->isVisibleTo(this))
            SetActiveControl(DBEdit17);
    }
    const double percentual = valor("PERCENTUAL_DESCONTO_ITEM");
    // A percentage other than 0 wins over the amount. Price 10, quantity 3 and 10 percent give a
    // gross of 30, a discount of 3 and a goods value of 27.
    const double desconto = percentual != 0 ? bruto * percentual / 100 : valor("VALOR_DESCONTO_ITEM");
    // Without a price or a quantity the gross is 0, and a goods value typed by hand is kept rather
    // than overwritten with 0.
    if (bruto != 0)
        campo("VALOR_MERCADORIA")->SetValue(bruto - desconto);
}

// The reverse of Valor_Total_Item. It fills the price only while that is not positive, so a typed
// price is not replaced.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item()
{
    const double mercadoria = valor("VALOR_MERCADORIA");
    const double quantidade = valor("QUANTIDADE_CONVERSAO");
    // No quantity: no price can come from the goods value, the typed one stays.
    if (mercadoria <= 0 || valor("VALOR_UNITARIO_ITEM") > 0 || quantidade == 0)
        return;
    const double percentual = valor("PERCENTUAL_DESCONTO_ITEM");
    // Undoes the discount to get back to the gross. A goods value of 90 with 10 percent gives 90 /
    // 0.9 = 100, and a quantity of 4 then gives a price of 25. Without a percentage the discount
    // amount is added back.
    const double bruto = percentual > 0 ? mercadoria / ((100 - percentual) / 100) : mercadoria + valor("VALOR_DESCONTO_ITEM");
    campo("VALOR_UNITARIO_ITEM")->SetValue(bruto / quantidade);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total()
{
    if (!editando())
        return;
    // The discount is already off the goods value, so it is not subtracted again. Freight is no
    // part of this sum; it counts in the unit cost.
    campo("VALOR_TOTAL")->SetValue(valor("VALOR_MERCADORIA") + valor("VALOR_IPI") + valor("VALOR_ICMS_ST"));
}

// Cost of one note's line: goods value plus charges, less the taxes that are credited. The row may
// be the item being edited or one from Q_NF_Item, so both need the same column names; a column
// that is absent counts as 0. quantidade is overwritten, not added to.
double TF_Nota_Entrada_Detalhe_Item_Novo::custoItemNota(TDataSet *linha, double &quantidade)
{
    auto v = [linha](const char *c) { return comoNumero(linha->FindField(QString::fromLatin1(c))); };
    quantidade = v("QUANTIDADE_UND");
    const double mercadoria = v("VALOR_MERCADORIA");
    const double totalNota = v("TOTAL_PRODUTOS_NOTA");
    // The line's share of the note, used to spread its discount and extra expenses. A line of 200
    // in a note of 1000 has 20 percent, so a note discount of 50 puts 10 on it.
    const double partPct = totalNota != 0 ? mercadoria * 100 / totalNota : 0;
    const double descRateio = R2(v("DESCONTOS_NOTA") * partPct / 100);
    const double despRateio = R2(v("DESPESAS_ACESSORIAS_NOTA") * partPct / 100);
    const double frete = R2(v("VALOR_FRETE"));
    // Taken on the full goods value, while the ICMS credit below starts from the value less the
    // spread discount.
    const double creditoIPI = v("CREDITA_IPI") == 1 ? R2(v("IPI") * mercadoria / 100) : 0;
    double creditoICMS = 0;
    if (v("CREDITA_ICMS") == 1) {
        const double liquido = R2(mercadoria) - descRateio;
        // With a net of 190 and a reduction of 10 percent the base is 171, and ICMS at 18 percent
        // credits 30.78.
        const double base = R2(liquido - liquido * R2(v("REDUCAO_ICMS")) / 100);
        // A reduction that leaves no base credits on the unreduced value.
        creditoICMS = base != 0 ? R2(R2(v("ICMS")) * base / 100) : R2(liquido * R2(v("ICMS")) / 100);
    }
    const double creditoPIS = v("CREDITA_PIS") == 1 ? R2(v("VALOR_PIS_NFE")) : 0;
    const double creditoCOFINS = v("CREDITA_COFINS") == 1 ? R2(v("VALOR_COFINS_NFE")) : 0;
    const double st = R2(v("VALOR_ICMS_ST"));
    // The withheld ST counts only when no ST is charged on the line, so the two are not added
    // together.
    const double stRetido = v("VALOR_ICMS_ST_RETIDO") > 0 && v("VALOR_ICMS_ST") == 0 ? R2(v("VALOR_ICMS_ST_RETIDO")) : 0;
    // Must come before the next read: when the row is the item being edited, its differential has
    // to be current.
    RecalculaDiferencialAliquota();
    const double difal = R2(v("VALOR_DIFERENCIAL_ALIQUOTA"));
    return R2(R2(mercadoria) + R2(v("VALOR_IPI")) - creditoIPI - creditoICMS - creditoPIS - creditoCOFINS - descRateio + despRateio + frete + st + stRetido
              + difal);
}

// Sets the average unit cost of the edited item from its whole chain of notes. It walks forward to
// the last complement, then back through the origins, adding each note's cost of the same
// material, and divides by the quantity of the last note costed. If the origin has 10 units at
// 1000 and a complement adds 200, the unit cost is 1200 / 10 = 120.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario()
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (!d || !d->MainTable || !editando())
        return;
    TDataSet *n = d->MainTable;
    TQuery *i = MainTableItem;
    const double notaEditada = n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat();
    double nota = notaEditada;
    QVariant empresa = n->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    int devolucao = 0;
    if (notaEditada != 0)  // a Null flag reads as 0
        devolucao = BuscaValor(QStringLiteral("Novra_Mat.Categoria_Nota_Entrada"), QStringLiteral("Devolucao"), QStringLiteral("Sequencial_Categoria_Entrada"),
                               QString(), n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value())
                        .toInt();
    // A return category has a customer as its other party, any other a supplier. Without a note
    // number the lookup is skipped and the supplier is used.
    QVariant cliFor = n->FieldByName(devolucao == 0 ? QStringLiteral("CODIGO_FORNECEDOR") : QStringLiteral("CODIGO_CLIENTE"))->Value();
    // The next note of the chain, forward or back; a note already met ends the walk, so a
    // chain that loops back on itself ends too.
    auto proxima = [&](TQuery *q, QSet<double> &vistas) {
        // Both walks use this lambda. It closes the query first so that the parameters of the
        // current note take effect on opening.
        q->Close();
        q->ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
        q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
        q->ParamByName(QStringLiteral("devolucao"))->SetAsInteger(devolucao);
        q->ParamByName(QStringLiteral("cli_for"))->SetValue(cliFor);
        q->Open();
        if (q->IsEmpty())
            return false;
        const double seguinte = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat();
        if (vistas.contains(seguinte))
            return false;
        vistas.insert(seguinte);
        // nota, empresa, cliFor and devolucao move together, since the next search needs all four
        // from the same note. They are left untouched when the walk ends.
        nota = seguinte;
        empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
        cliFor = q->FieldByName(QStringLiteral("COD_CLI_FOR"))->Value();
        devolucao = q->FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger();
        return true;
    };
    QSet<double> adiante{notaEditada};
    while (proxima(Q_NF_Complementar, adiante)) {
    }
    double total = 0;
    double quantidade = 0;
    // A fresh set for the way back, because it has to pass again through notes met on the way
    // forward. It starts with the note where that walk stopped.
    QSet<double> atras{nota};
    // The test comes last because the note reached by the forward walk has to be costed before
    // moving on; a note without a chain is costed once.
    do {
        // Other notes are read from the database. The edited one is costed from the open item,
        // whose values may not be stored yet.
        if (nota != notaEditada) {
            Q_NF_Item->Close();
            Q_NF_Item->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
            Q_NF_Item->ParamByName(QStringLiteral("codigo_material"))->SetValue(campo("CODIGO_MATERIAL")->Value());
            Q_NF_Item->Open();
            if (!Q_NF_Item->IsEmpty())
                total = R2(total + custoItemNota(Q_NF_Item, quantidade));
            Q_NF_Item->Close();
        } else {
            // custoItemNota reads the note totals from the item row, so they are copied from the
            // open header first. Pairs are item field, then header field; a field the item lacks
            // is skipped.
            const std::pair<const char *, const char *> copias[] = {{"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                                                                    {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                                                                    {"DESCONTOS_NOTA", "DESCONTOS"},
                                                                    {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                                                                    {"FRETE_NOTA", "FRETE"}};
            // A Null total of the header counts as 0.
            for (const auto &c : copias)
                if (TField *f = i->FindField(QString::fromLatin1(c.first))) {
                    TField *origem = n->FieldByName(QString::fromLatin1(c.second));
                    // The string_view makes this compare text instead of pointers. A Null company
                    // stays Null, as 0 would be a company code.
                    f->SetValue(origem->IsNull() && c.first != std::string_view("CODIGO_EMPRESA") ? QVariant(0.0) : origem->Value());
                }
            total = R2(total + custoItemNota(i, quantidade));
        }
    } while (proxima(Q_NF_Origem, atras));
    // No quantity found: the unit cost becomes the whole cost instead of a division by zero.
    if (quantidade == 0)
        quantidade = 1;
    // Kept before the write, with the new cost read back from the field afterwards, so the pair
    // shows what this recalculation changed.
    Custo_medio_unit_old = valor("VALOR_UNITARIO");
    campo("VALOR_UNITARIO")->SetValue(total / quantidade);
    Custo_medio_unit_new = valor("VALOR_UNITARIO");
    if (valor("VALOR_UNITARIO") > 0)
        Base_Depreciacao_Bem();
}

// Returns true when the items carry no discount, which leaves the note's own discount box open for
// typing. The box is updated in every case; the note's DESCONTOS is written only when salva is
// "S".
bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(const QString &salva, double desconto, double item)
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (!d || !d->MainTable || !d->MainTable->Active())
        return false;
    TQuery *nota = d->MainTable;
    // The current item is left out because its stored row may hold the old amount; desconto brings
    // the new one. Items stored with 10 and 5, the second now at 8, give 10 + 8 = 18. Item 0
    // leaves no row out.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(NVL(I.VALOR_DESCONTO_ITEM, 0)), 0) FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                         " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                         "   AND (I.SEQUENCIAL_ITEM_ENTRADA <> :ITEM OR :ITEM = 0)"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
    q->Open();
    const double total = q->Fields(0)->AsFloat() + desconto;
    // A note carries its own discount or the sum of its items' discounts, never both; amounts
    // of two places, so a total under half a cent is none.
    const bool livre = std::fabs(total) < 0.005;
    d->DBEdtDescontos->setEnabled(livre);
    SetColor(d->DBEdtDescontos, livre ? clr::clWindow : clr::clMenu);
    if (salva == QLatin1String("S")) {
        // A field can be assigned only in edit or insert state. The note is left in that state
        // here, not posted.
        if (nota->State() != TDataSetState::dsEdit && nota->State() != TDataSetState::dsInsert)
            nota->Edit();
        nota->FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(total);
    }
    return livre;
}

// ---- Remember on enter, recompute on a changed exit -------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::liberaCaixas(int quantas)
{
    // The order matters, as callers pass how many to take from the start: 3 stops at IPI, 6 at
    // ISS, and 7 includes the last one. A count above 7 would read past the array.
    TDBCheckBox *caixas[] = {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS, chkLiberadoISS, chkLiberadaValorDesoneracao};
    for (int k = 0; k < quantas; ++k) {
        TDBCheckBox *c = caixas[k];
        // Unticking by program runs no click of its own: the handler runs for it either way.
        if (c->Checked())
            c->SetChecked(false);
        chkLiberadoICMSClick(c);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verificaSituacaoItem(bool mudou, bool soIcmsIpi)
{
    if (!MainTableItem)
        return;
    // The release boxes go in negated: a ticked box passes false for its tax. With soIcmsIpi the
    // PIS, COFINS and ISS arguments are false whatever their boxes say.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      !chkLiberadaBaseICMS->Checked(), !chkLiberadoICMS->Checked(), mudou, !chkLiberadoIPI->Checked(), mudou && !soIcmsIpi,
                      mudou && !soIcmsIpi, !soIcmsIpi && !chkLiberadoPIS->Checked(), !soIcmsIpi && !chkLiberadoCOFINS->Checked(),
                      !soIcmsIpi && !chkLiberadoISS->Checked(), false);
}

// Common exit of the value boxes. antes must have been filled by the matching Enter handler, as it
// is what decides whether the value changed.
void TF_Nota_Entrada_Detalhe_Item_Novo::saidaValor(TDBEdit *edit, double &antes, double &depois, const std::function<void()> &recalcula, int caixas,
                                                   bool soIcmsIpi)
{
    if (!edit->isEnabled() || edit->isReadOnly())
        return;
    // Runs even when nothing changed; a handler that wants otherwise tests inside its own
    // function, as DBEdit17Exit does.
    recalcula();
    // Read after the recalculation, which may alter the field. A discount that was 0, typed as 500
    // and refused, is back at 0 and counts as unchanged.
    depois = comoNumero(edit->DataLink.Field());
    const bool mudou = antes != depois;
    // The boxes are unticked before verificaSituacaoItem reads them, so a changed value passes
    // them as not released.
    if (mudou)
        liberaCaixas(caixas);
    verificaSituacaoItem(mudou, soIcmsIpi);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Enter(QObject *)
{
    verificaBoletimNotaEntrada();
    valor_unitario_Old = valor("VALOR_UNITARIO_ITEM");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Exit(QObject *)
{
    // The new price is read before the values it drives.
    saidaValor(
        DBEdit3, valor_unitario_Old, valor_unitario_new,
        [this] {
            valor_unitario_new = valor("VALOR_UNITARIO_ITEM");
            // The order is needed: this writes the goods value, which both the total and the unit
            // cost then read.
            Valor_Total_Item();
            Valor_Total();
            Valor_Unitario();
        },
        7, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Enter(QObject *) { desconto_Old = valor("PERCENTUAL_DESCONTO_ITEM"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Exit(QObject *)
{
    saidaValor(
        DBEdit12, desconto_Old, desconto_New,
        [this] {
            // Leaving the percentage box recomputes the goods value first, for the same reason as
            // with the price.
            Valor_Total_Item();
            Valor_Total();
            Valor_Unitario();
        },
        6, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Enter(QObject *) { valorDescontoOld = valor("VALOR_DESCONTO_ITEM"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Exit(QObject *)
{
    // Only a changed amount moves the note's discount and the values.
    saidaValor(
        DBEdit17, valorDescontoOld, valorDescontoNew,
        [this] {
            const double novo = valor("VALOR_DESCONTO_ITEM");
            if (novo == valorDescontoOld)
                return;
            // The amount is passed along because the item's row in the database may still hold the
            // earlier one.
            configurarCampoDesconto(QStringLiteral("S"), novo, valor("SEQUENCIAL_ITEM_ENTRADA"));
            Valor_Total_Item();
            // An amount above the gross went back to 0: the note's discount follows it.
            if (valor("VALOR_DESCONTO_ITEM") != novo)
                configurarCampoDesconto(QStringLiteral("S"), valor("VALOR_DESCONTO_ITEM"), valor("SEQUENCIAL_ITEM_ENTRADA"));
            Valor_Total();
            Valor_Unitario();
        },
        6, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Enter(QObject *)
{
    verificaBoletimNotaEntrada();
    valor_total_Old = valor("VALOR_MERCADORIA");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Exit(QObject *)
{
    saidaValor(
        DBEdit14, valor_total_Old, valor_total_New,
        [this] {
            // Valor_Total_Item is not called here: it would replace the goods value just typed
            // with price times quantity.
            Valor_Total();
            if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->Estoque == 1) {
                Valor_Unitario();
                // Fills in the price from the typed goods value, and does nothing if a price is
                // already there.
                Valor_Unitario_Item();
            }
        },
        6, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Enter(QObject *) { valor_ipi_Old = valor("VALOR_IPI"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Exit(QObject *)
{
    // Takes the first three boxes only and passes true for soIcmsIpi, so a new IPI value leaves
    // PIS, COFINS and ISS alone.
    saidaValor(
        DBEdit15, valor_ipi_Old, valor_ipi_New,
        [this] {
            Valor_Total();
            Valor_Unitario();
        },
        3, true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Enter(QObject *) { valor_frete_Old = valor("VALOR_FRETE"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Exit(QObject *)
{
    saidaValor(
        DBEdit46, valor_frete_Old, valor_frete_New,
        [this] {
            Valor_Total();
            // This is where the freight counts: custoItemNota adds it to the item's cost.
            Valor_Unitario();
        },
        6, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(QObject *)
{
    // A change made while the form is hidden or the item is not being edited must not untick
    // anything.
    if (!isVisible() || !editando())
        return;
    liberaCaixas(6);
    // The flags are fixed at true because the six boxes were unticked just above; the seventh box
    // is not touched.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      true, true, true, true, true, true, true, true, true, false);
}
