// The money fields of the payable title editor: the local net value of the title today and the
// exit rules that keep fine, mora, interest and the two discounts consistent.
#include "finance/U_Titulo_Pagar_Detalhe.h"

#include "db/DataSet.h"
#include <algorithm>
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

namespace {

// Guards writes to the title, because a field can also be left while the title is only being read.
// A null, closed or browsing dataset gives false.
bool editando(TDataSet *ds)
{
    return ds && ds->Active() && (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit);
}

double num(TDataSet *ds, const char *campo) { return ds->FieldByName(QString::fromLatin1(campo))->AsFloat(); }

// A null field becomes a null QDate, which the callers test with isNull or isValid. The time of
// day is dropped, so comparisons with today work on whole days.
QDate dia(TDataSet *ds, const char *campo)
{
    TField *f = ds->FieldByName(QString::fromLatin1(campo));
    return f->IsNull() ? QDate() : f->AsDateTime().date();
}

// Fine and mora amounts follow their percentages of the value; daily mora and fixed interest
// exclude each other.
void multaDoPercentual(TDataSet *ds)
{
    // A percentage of zero or less leaves a typed amount alone. Otherwise 2 percent of a VALOR of
    // 1500 gives 2 * 1500 / 100 = 30.
    if (num(ds, "JUROS_MULTA") > 0)
        ds->FieldByName(QStringLiteral("MULTA"))->SetAsFloat(num(ds, "JUROS_MULTA") * num(ds, "VALOR") / 100);
}

void moraDoPercentual(TDataSet *ds)
{
    if (num(ds, "JUROS_MORA") > 0)
        ds->FieldByName(QStringLiteral("MORA_DIARIA"))->SetAsFloat(num(ds, "JUROS_MORA") * num(ds, "VALOR") / 100);
    // Runs after the daily amount is derived, so a fresh percentage counts too. Here the daily
    // mora wins and the fixed interest goes to zero; ValorJurosExit settles the same conflict the
    // other way, so the field left last wins.
    if (num(ds, "MORA_DIARIA") != 0 && num(ds, "VALOR_JUROS") != 0)
        ds->FieldByName(QStringLiteral("VALOR_JUROS"))->SetAsFloat(0);
}

}  // namespace

// Works from the fields of the current row, so values typed and not yet saved count. A settled
// title is worth 0, and an invalid QVariant means the amount cannot be told. Example without
// discounts: VALOR 1000, MULTA 20, MORA_DIARIA 1, five days late and TAXA_BOLETO 3 give 1000 + 20
// + 5 + 3 = 1028.
QVariant TF_Titulo_Pagar_Detalhe::CalculaValorAtualizado() const
{
    TDataSet *ds = MainTable;
    if (!dia(ds, "DATA_BAIXA").isNull())
        return 0.0;
    const QDate original = dia(ds, "DATA_VENCIMENTO_ORIGINAL");
    // Without an original due date nothing says whether the title is late; the save refuses it.
    if (!original.isValid())
        return QVariant();
    const QDate hoje = DataEstacao();
    const double valor = num(ds, "VALOR");
    const double abatimento = num(ds, "ABATIMENTO");
    // The abatement lowers the base but not the amount a percentage discount is taken from;
    // further down it also decides whether the two discounts add up.
    const double base = abatimento > 0 ? valor - abatimento : valor;

    // Qt numbers the days from Monday 1 to Sunday 7, so the test covers both weekend days. On a
    // Monday, a title due the Saturday before moves two days to that Monday and is not late: no
    // fine and no mora.
    QDate vencimento = original;
    if (hoje.dayOfWeek() == Qt::Monday && vencimento.dayOfWeek() >= Qt::Saturday)
        vencimento = vencimento.addDays(vencimento.dayOfWeek() == Qt::Saturday ? 2 : 1);
    const bool vencido = hoje > vencimento;

    const double multa = vencido ? std::max(0.0, num(ds, "MULTA")) : 0.0;
    const double moraDia = num(ds, "MORA_DIARIA");
    // Days count from the shifted due date: three days late at 1.50 a day is 4.50.
    const double mora = vencido && moraDia > 0 ? double(vencimento.daysTo(hoje)) * moraDia : 0.0;
    const double juros = std::max(0.0, num(ds, "VALOR_JUROS"));

    double desconto = 0;
    const QDate limite = dia(ds, "DATA_DESCONTO");
    const double descontoCampo = num(ds, "DESCONTO");
    // The limit day itself still earns the discount. With "%" the field is a rate on the full
    // VALOR, so 5 on 1000 is 50; with another type the field is the amount itself.
    if (limite.isValid() && limite >= hoje && descontoCampo > 0)
        desconto = ds->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO"))->AsString() == QLatin1String("%") ? descontoCampo / 100 * valor
                                                                                                            : descontoCampo;
    const double porDia = num(ds, "DESCONTO_DIARIO");
    // Counts the days left to the original due date, not the shifted one: 2 a day with five days
    // to go is 10. On the due date itself nothing is left.
    const double diario = original > hoje && porDia > 0 ? porDia * double(hoje.daysTo(original)) : 0.0;

    const double bruto = base + multa + mora + juros;
    double liquido;
    // Without an abatement both discounts are subtracted. With one, a single discount applies and
    // the fixed one wins: bruto 900, desconto 50 and diario 10 give 850, not 840.
    if (abatimento <= 0)
        liquido = bruto - desconto - diario;
    else
        liquido = desconto > 0 ? bruto - desconto : bruto - diario;
    // The fee is added last, so no discount touches it.
    return liquido + num(ds, "TAXA_BOLETO");
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // The database function gets the title's key, not the row being edited, so typed values that
    // are not posted show only in VALOR_LIQUIDO, which is computed from the row.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_PAGAR, "
                                         "TRUNC(SYSDATE)) AS VALOR FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    q->Open();
    // A title not stored yet matches no row and gets 0 here; for a new title ValorExit later
    // replaces it with value times rate.
    const double servidor = q->IsEmpty() ? 0.0 : q->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    ds->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->SetAsFloat(servidor);
    ds->FieldByName(QStringLiteral("VALOR_LIQUIDO"))->SetValue(CalculaValorAtualizado());
}

void TF_Titulo_Pagar_Detalhe::JurosMultaExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // The fine is rewritten before the net value, because CalculaValorAtualizado reads MULTA from
    // the row.
    multaDoPercentual(ds);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::JurosMoraExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    moraDoPercentual(ds);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::ValorJurosExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    if (num(ds, "VALOR_JUROS") != 0 && num(ds, "MORA_DIARIA") != 0) {
        // The percentage has to go with the amount. Left in place, moraDoPercentual would bring
        // the daily mora back at its next run and wipe the interest just typed.
        ds->FieldByName(QStringLiteral("MORA_DIARIA"))->SetAsFloat(0);
        ds->FieldByName(QStringLiteral("JUROS_MORA"))->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoDiarioExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // A daily discount drops the fixed one together with its limit date; LimiteDoDesconto does the
    // reverse when a fixed discount is present.
    if (num(ds, "DESCONTO_DIARIO") > 0 && num(ds, "DESCONTO") > 0) {
        ds->FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(0);
        ds->FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // The type combo is enabled before the call below because that call moves the focus to it, and
    // a disabled Qt widget does not take the focus.
    const bool comDesconto = num(ds, "DESCONTO") != 0;
    DBComboBox1->setEnabled(comDesconto);
    SetColor(DBComboBox1, comDesconto ? clr::clWhite : clr::clMenu);
    LimiteDoDesconto(DBComboBox1);
}

// A fixed discount opens its limit and drops the daily one; none clears the limit.
void TF_Titulo_Pagar_Detalhe::LimiteDoDesconto(QWidget *seguinte)
{
    TDataSet *ds = MainTable;
    const bool comDesconto = num(ds, "DESCONTO") != 0;
    // Enabled before the focus moves, since TipoDescontoExit passes this same date edit as the
    // next control.
    DBDateEdit4->setEnabled(comDesconto);
    if (comDesconto) {
        seguinte->setFocus();
        if (num(ds, "DESCONTO_DIARIO") != 0)
            ds->FieldByName(QStringLiteral("DESCONTO_DIARIO"))->SetAsFloat(0);
    } else {
        ds->FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
        DBEdit16->setFocus();
    }
    Calcula_Valor_Liquido();
}

// The value and the exchange-closing rate share one rule: the distribution follows the value, the
// percentages are applied to it and the net value is recomputed; a new title also takes today's
// quotation.
void TF_Titulo_Pagar_Detalhe::ValorExit()
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return;
    // The two exits below test the edit state themselves, so for a title in browse state only the
    // distribution call goes further.
    GeraCustoTituloPagar();
    JurosMultaExit();
    JurosMoraExit();
    if (ds->State() != TDataSetState::dsInsert)
        return;
    // Has to come first, because the last two fields are copied from Q_Cotacao.
    AbreCotacao();
    const double taxa = ValorIndiceHoje(ds->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value());
    const double valor = num(ds, "VALOR");
    const bool nacional = ds->FieldByName(QStringLiteral("CODIGO_INDICE"))->AsInteger() == 1;
    // With VALOR 100 and a rate of 5, an index other than 1 gives VALOR_TOTAL 100 and VALOR_TITULO
    // 500; index 1 swaps the two. VALOR_ATUALIZADO is 500 either way and replaces what the net
    // value calculation wrote just before.
    ds->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(nacional ? valor * taxa : valor);
    ds->FieldByName(QStringLiteral("VALOR_TITULO"))->SetAsFloat(nacional ? valor : valor * taxa);
    ds->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->SetAsFloat(valor * taxa);
    ds->FieldByName(QStringLiteral("VALOR_ABERTO"))->SetAsFloat(valor);
    ds->FieldByName(QStringLiteral("VALOR_CAMBIO"))->SetValue(Q_Cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
    ds->FieldByName(QStringLiteral("COTACAO_HOJE"))->SetValue(Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE"))->Value());
}

void TF_Titulo_Pagar_Detalhe::TipoDescontoExit()
{
    if (editando(MainTable))
        LimiteDoDesconto(DBDateEdit4);
}

void TF_Titulo_Pagar_Detalhe::MultaExit()
{
    if (!MainTable || !MainTable->Active())
        return;
    // The limit check needs no edit state; Calcula_Valor_Liquido tests it before writing.
    VerificaLimiteDesconto();
    Calcula_Valor_Liquido();
}

double TF_Titulo_Pagar_Detalhe::ValorIndiceHoje(const QVariant &indice)
{
    // NVL turns a missing quotation into 0, so amounts multiplied by the rate become 0 and not
    // null.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ NVL(NOVRA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 0) AS TAXA FROM DUAL"));
    q->ParamByName(QStringLiteral("INDICE"))->SetValue(indice);
    q->Open();
    return q->FieldByName(QStringLiteral("TAXA"))->AsFloat();
}

void TF_Titulo_Pagar_Detalhe::MostraCotacaoDia(bool calcula)
{
    TDataSet *ds = MainTable;
    TField *indice = ds->FieldByName(QStringLiteral("CODIGO_INDICE"));
    // The day's quotation matters only for a currency that is neither of the two configured ones.
    // A null index counts as not foreign and hides both controls.
    const bool estrangeira = !indice->IsNull() && indice->AsString() != ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString() &&
                             indice->AsString() != ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
    if (calcula && estrangeira && editando(ds)) {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' || "
                                             "TO_CHAR(NOVRA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)), 'FM9990D000') AS COTACAO FROM DUAL"));
        q->ParamByName(QStringLiteral("CODIGO_INDICE"))->SetValue(indice->Value());
        q->Open();
        ds->FieldByName(QStringLiteral("COTACAO_DIA"))->SetValue(q->Fields(0)->Value());
    }
    lblCotacaoDia->setVisible(estrangeira);
    txtCotacaoDia->setVisible(estrangeira);
}

void TF_Titulo_Pagar_Detalhe::IndiceExit()
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return;
    if (editando(ds)) {
        TField *indice = ds->FieldByName(QStringLiteral("CODIGO_INDICE"));
        if (!indice->IsNull()) {
            ds->FieldByName(QStringLiteral("DESCRICAO_INDICE"))
                ->SetAsString(BuscaValor(QStringLiteral("NOVRA_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), QString(),
                                         indice->Value())
                                  .toString());
        } else {
            // The save refuses a title without a currency; here it only warns.
            MessageBox(QStringLiteral("Moeda Inválida"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
            DBEdit4->setFocus();
        }
        const QString formato = ds->FieldByName(QStringLiteral("VALOR"))->DisplayFormat;
        for (const char *c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            ds->FieldByName(QString::fromLatin1(c))->DisplayFormat = formato;
    }
    MostraCotacaoDia(true);
    VerificaFechamentoCambio();
    AjustaPaineisMoeda();
}

void TF_Titulo_Pagar_Detalhe::VerificaFechamentoCambio()
{
    TDataSet *ds = MainTable;
    bool visivel = false;
    try {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ MOEDA_NACIONAL FROM NOVRA.CONFIG_NOVRA"));
        q->Open();
        if (!q->IsEmpty())
            visivel = ds->FieldByName(QStringLiteral("CODIGO_INDICE"))->AsString() != q->Fields(0)->AsString();
    } catch (const std::exception &) {
        visivel = false;
    }
    pnlFechamentoCambio->setVisible(visivel);
    if (visivel)
        return;
    // Only a closing still recorded needs the row in edit state to be cleared.
    TField *data = ds->FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    TField *taxa = ds->FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    if (data->IsNull() && taxa->AsFloat() == 0)
        return;
    if (!editando(ds))
        ds->Edit();
    data->Clear();
    taxa->SetAsFloat(0);
}

double TF_Titulo_Pagar_Detalhe::TotalPagoTitulo()
{
    TDataSet *ds = MainTable;
    // Closing the query loses its current row, so the position is kept and set again after the
    // sum; 0 means there was none to restore.
    const int posicao = Q_Baixa->Active() ? Q_Baixa->RecNo() : 0;
    Q_Baixa->Close();
    QString sql = sql_baixa;
    // Only payments without a modality are summed. The query stays open with this filter
    // afterwards.
    sql.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("AND pagamento_titulo.id_titulo_pagar_modalidade is null"));
    Q_Baixa->SQL.SetText(sql);
    Q_Baixa->ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Baixa->ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    Q_Baixa->Open();
    if (Q_Baixa->IsEmpty())
        return 0;
    double total = 0;
    for (Q_Baixa->First(); !Q_Baixa->Eof(); Q_Baixa->Next()) {
        const double bruto = Q_Baixa->FieldByName(QStringLiteral("VALOR_BRUTO"))->AsFloat();
        // A reversal counts as negative: payments of 500 and 200 with a reversal of 200 give 500.
        total += Q_Baixa->FieldByName(QStringLiteral("ESTORNO"))->AsInteger() != 0 ? -bruto : bruto;
    }
    if (posicao > 0)
        Q_Baixa->SetRecNo(posicao);
    return total;
}

QString TF_Titulo_Pagar_Detalhe::CifraMoeda(const QVariant &indice)
{
    return BuscaValor(QStringLiteral("NOVRA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(), indice).toString();
}
