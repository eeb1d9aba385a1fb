// The payment-date dialog and the six receipt layouts. One engine builds a receipt copy from the
// parts every layout shares (company, amount in figures and in words, what was paid, the closing
// sentence, place and date, signature); each layout says only what it adds or takes away and
// fills its copies before each band from the receipt queries.
#include "finance/U_Titulo_Pagar_DataPagamento.h"

#include "db/Query.h"
#include "finance/U_Titulo_Pagar.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

// MontaRecibo sets this pointer and B_ReciboClick uses it without a null test, so the button must
// not be clicked before the dialog exists. The dialog's destructor sets it back to null.
TF_Titulo_Pagar_DataPagamento *F_Titulo_Pagar_DataPagamento = nullptr;

namespace {

// The part after the semicolon formats negative amounts and keeps their minus sign. The zeros keep
// the units digit and both decimals on small amounts, so nothing is left blank for zero.
const QString kMoeda = QStringLiteral("#,0.00;-#,0.00");
const QString kFecho = QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ");
// Leaves out the full quittance of kFecho. F's band picks it when BAIXA_LIQUIDADA is "0".
const QString kFechoParcial = QStringLiteral("Por ser verdade, firmo o presente recibo. ");
// The starting text of every shared copy. B, E and F keep it, while the C and D band replaces it
// with a partial, final or total wording.
const QString kReferente = QStringLiteral("referente ao pagamento do(s):");

// What a layout adds to the shared copy.
struct Modelo {
    // Also selects the company fields and the city field in preencheVia, so criaVia and
    // preencheVia must be given the same value for one report.
    bool empresaF = false;      // F's company block and "da empresa "
    bool vencimentos = false;   // E: "Vencimento(s):"
    // Must be true for a report passed to the historico lambda, which writes to Via::formas
    // without testing it for null.
    bool caixas = false;        // C and D: the payment box (C also the observations)
    // criaVia looks at this only inside the caixas branch, so setting it alone adds no box.
    bool observacoes = false;   // C: "Observações:"
    // Needs a dataset passed to criaVia, because the sub-report takes its rows from there.
    bool formas = false;        // F: the payment lines in a sub-report and the observation
};

// One copy of a receipt, its texts set before each band.
struct Via {
    // Plain pointers into the report: copying a Via shares the same labels and destroying it
    // deletes none. A pointer stays null when the layout lacks that part, so optional ones are
    // tested before they are written.
    TReportImage *logo = nullptr;
    TReportLabel *valor = nullptr, *importancia = nullptr, *extenso = nullptr, *referente = nullptr, *firma = nullptr;
    TReportLabel *titulos = nullptr, *emissoes = nullptr, *vencimentos = nullptr, *observacao = nullptr, *fecho = nullptr, *local = nullptr;
    TReportLabel *nome = nullptr, *endereco = nullptr, *cidade = nullptr, *cgc = nullptr;
    // The index is the line in the company block. criaVia places line i and preencheVia fills it
    // by the same i, so the two lists must keep the same length.
    TReportLabel *empresa[5] = {};
    TReportMemo *formas = nullptr, *observacoes = nullptr;
};

TReportLabel *rotulo(TReportBand *b, const QString &texto, double left, double top, double width, double height = 5)
{
    auto *l = new TReportLabel(b, texto);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = height;
    return l;
}

TReportMemo *memo(TReportBand *b, double left, double top, double width, double height)
{
    auto *m = new TReportMemo(b);
    m->Left = left;
    m->Top = top;
    m->Width = width;
    m->Height = height;
    // Wrapping is the default for these boxes. C switches it off afterwards so that one payment
    // stays on one line.
    m->WordWrap = true;
    return m;
}

// A copy of the receipt at the top of a band; 138 mm high.
Via criaVia(TReportBand *b, double y, const QString &via, const Modelo &m, TDataSet *formas)
{
    // Every Top below adds y, so the second copy is the same drawing started at 140. An item
    // placed without y would land on the first copy in both calls.
    Via v;
    v.logo = new TReportImage(b);
    v.logo->Top = y;
    v.logo->Width = 30;
    v.logo->Height = 15;
    v.logo->Stretch = v.logo->KeepAspect = true;
    const QStringList rotulos = m.empresaF ? QStringList{QStringLiteral("Empresa"), QStringLiteral("Endereço"), QStringLiteral("Inscrição Estadual"),
                                                         QStringLiteral("CNPJ"), QStringLiteral("Fone/Fax")}
                                           : QStringList{QStringLiteral("Empresa"), QStringLiteral("Filial"), QStringLiteral("Endereço"),
                                                         QStringLiteral("Fone/Fax"), QStringLiteral("CNPJ")};
    for (int i = 0; i < 5; ++i) {
        rotulo(b, rotulos[i], 35, y + i * 5, 30);
        v.empresa[i] = rotulo(b, QString(), 66, y + i * 5, 80);
    }
    if (!m.empresaF) {
        rotulo(b, QStringLiteral("Inscr. Est."), 35, y + 25, 30);
        v.empresa[4]->setObjectName(QStringLiteral("cnpj"));
    }
    auto *titulo = rotulo(b, QStringLiteral(" Recibo"), 152, y, 40, 7);
    titulo->Font.setBold(true);
    titulo->Font.setPointSize(14);
    rotulo(b, QStringLiteral("Valor Recebido"), 152, y + 9, 40);
    rotulo(b, QStringLiteral("R$"), 152, y + 15, 8);
    v.valor = rotulo(b, QString(), 160, y + 15, 30);
    v.valor->Alignment = TAlignment::taRightJustify;
    rotulo(b, via, 152, y + 25, 30);
    rotulo(b, m.empresaF ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
                         : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"),
           0, y + 35, 120);
    v.firma = rotulo(b, QString(), 121, y + 35, 70);
    rotulo(b, QStringLiteral("a importância líquida de R$"), 0, y + 41, 50);
    v.importancia = rotulo(b, QString(), 51, y + 41, 35);
    v.extenso = rotulo(b, QString(), 0, y + 47, 190, 10);
    v.extenso->WordWrap = true;
    v.extenso->RoomForLines = 2;
    v.referente = rotulo(b, kReferente, 0, y + 58, 120);
    rotulo(b, QStringLiteral("Título(s):"), 0, y + 64, 28);
    v.titulos = rotulo(b, QString(), 29, y + 64, 160);
    rotulo(b, m.formas ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"), 0, y + 70, 28);
    v.emissoes = rotulo(b, QString(), 29, y + 70, 160);
    // The running top of the next optional part. Each branch below moves it past what it drew, so
    // the order of the branches is the order on paper.
    double abaixo = y + 76;
    if (m.vencimentos) {
        rotulo(b, QStringLiteral("Vencimento(s):"), 0, abaixo, 28);
        v.vencimentos = rotulo(b, QString(), 29, abaixo, 160);
        abaixo += 6;
    }
    if (m.formas) {
        rotulo(b, QStringLiteral("Observação:"), 0, abaixo, 28);
        v.observacao = rotulo(b, QString(), 29, abaixo, 160);
        v.observacao->WordWrap = true;
        abaixo += 6;
        rotulo(b, QStringLiteral("Através das formas de Pagamento:"), 0, abaixo, 80);
        auto *sub = new TReportSubReport(b);
        sub->Top = abaixo + 5;
        sub->Width = 190;
        sub->Height = 5;
        TCustomReport *filho = sub->Report();
        // The child report walks this dataset itself, printing one detail line per row. The band
        // must therefore have opened it for the right payee before the sub-report prints.
        filho->DataSet = formas;
        TReportBand *linha = filho->Band(TBandType::rbDetail);
        linha->Height = 4.5;
        double x = 0;
        // The widths add up to 60 + 70 + 28 + 32 = 190, the width of the sub-report, and x places
        // the columns at 0, 60, 130 and 158. Widening one column means narrowing another.
        for (const auto &[campo, largura] : {std::pair{"TIPO", 60.0}, std::pair{"DOCUMENTO", 70.0}, std::pair{"DATA_TEXTO", 28.0}, std::pair{"VALOR_TEXTO", 32.0}}) {
            auto *t = new TReportDBText(linha, QString::fromLatin1(campo));
            t->DataSet = formas;
            t->Left = x;
            t->Width = largura;
            t->Height = 4.5;
            x += largura;
        }
        abaixo += 12;
    }
    if (m.caixas) {
        rotulo(b, QStringLiteral("Através das formas de pagamento:"), 0, abaixo, 80);
        v.formas = memo(b, 0, abaixo + 5, 190, m.observacoes ? 18 : 5);
        // D's box starts one line high and may grow with the number of payments; C's box has a
        // fixed height.
        v.formas->Stretch = !m.observacoes;
        // Label offset, box and 1 mm of space: 5 + 18 + 1 = 24 for C and 5 + 5 + 1 = 11 for D.
        // Changing a box height means changing this step too.
        abaixo += m.observacoes ? 24 : 11;
        if (m.observacoes) {
            // C's boxes hold four payments, one a line.
            v.formas->WordWrap = false;
            v.formas->RoomForLines = 4;
            rotulo(b, QStringLiteral("Observações:"), 0, abaixo, 28);
            v.observacoes = memo(b, 29, abaixo, 160, 18);
            v.observacoes->WordWrap = false;
            v.observacoes->RoomForLines = 4;
            abaixo += 19;
        }
    }
    // Gives short layouts a common closing position. With y = 0 the extras end at 76 for B, 82 for
    // E, 87 for D and 94 for F, so all four close at 96 and their last line ends at 96 + 27 + 5 =
    // 128.
    abaixo = std::max(abaixo, y + 96);
    // Starts with the full quittance. Only F's band sets this caption again, so the other shared
    // layouts keep this text.
    v.fecho = rotulo(b, kFecho, 0, abaixo, 190, 9);
    v.fecho->WordWrap = true;
    v.fecho->RoomForLines = 2;
    v.local = rotulo(b, QString(), 60, abaixo + 10, 130);
    rotulo(b, QStringLiteral("Assinatura"), 0, abaixo + 17, 30);
    auto *linha = new TReportLine(b, TLinePosition::lpTop);
    linha->Left = 31;
    linha->Top = abaixo + 21;
    linha->Width = 100;
    linha->Height = 1;
    rotulo(b, QStringLiteral("Nome"), 0, abaixo + 22, 18);
    v.nome = rotulo(b, QString(), 19, abaixo + 22, 90);
    rotulo(b, QStringLiteral("CPF/CNPJ:"), 112, abaixo + 22, 20);
    v.cgc = rotulo(b, QString(), 133, abaixo + 22, 57);
    rotulo(b, QStringLiteral("Endereço"), 0, abaixo + 27, 18);
    v.endereco = rotulo(b, QString(), 19, abaixo + 27, 90);
    rotulo(b, QStringLiteral("Cidade"), 112, abaixo + 27, 20);
    v.cidade = rotulo(b, QString(), 133, abaixo + 27, 57);
    return v;
}

QString texto(TDataSet *ds, const char *campo) { return ds->FieldByName(QString::fromLatin1(campo))->AsString(); }
QString dinheiro(double v) { return FormatFloat(kMoeda, v); }

// What every copy takes from the company, the row of Q_Recibo and the payee.
void preencheVia(Via &v, TDataSet *empresa, TDataSet *firma, TDataSet *recibo, bool empresaF)
{
    const QStringList campos = empresaF ? QStringList{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Filial"), QStringLiteral("INSCRICAO_ESTADUAL_FORMATADO"),
                                                      QStringLiteral("CGC_FORMATADO"), QStringLiteral("FAX")}
                                        : QStringList{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Filial"), QStringLiteral("Endereço"),
                                                      QStringLiteral("FAX"), QStringLiteral("CGC")};
    // The company query may be closed or empty, and the block then prints blank. The receipt query
    // gets no such test, because this runs from a band that needs its current row.
    for (int i = 0; i < 5; ++i)
        v.empresa[i]->Caption = empresa->Active() && !empresa->IsEmpty() ? empresa->FieldByName(campos[i])->AsString() : QString();
    v.firma->Caption = firma->Active() && !firma->IsEmpty() ? texto(firma, "RAZAO_SOCIAL") : QString();
    v.titulos->Caption = texto(recibo, "NUMERO_TITULO");
    v.emissoes->Caption = texto(recibo, "EMISSAO");
    // Only E creates this label; the others leave it null.
    if (v.vencimentos)
        v.vencimentos->Caption = texto(recibo, "VENCIMENTO");
    // Only F creates this label. C's observations are a separate memo, filled by its own band.
    if (v.observacao)
        v.observacao->Caption = texto(recibo, "OBSERVACAO");
    // F takes the city and state from one field, the other layouts only the city.
    const QString cidade = empresa->Active() && !empresa->IsEmpty() ? texto(empresa, empresaF ? "CIDADE_UF" : "CIDADE") : QString();
    v.local->Caption = cidade + QStringLiteral(",") + texto(recibo, "ATUAL_EMISSAO");
    v.nome->Caption = texto(recibo, "RAZAO_SOCIAL_FORNECEDOR");
    v.endereco->Caption = texto(recibo, "ENDERECO_FORNECEDOR");
    v.cidade->Caption = texto(recibo, "CIDADE_FORNECEDOR");
    v.cgc->Caption = texto(recibo, "CGC");
}

void valorVia(Via &v, double valor, const QString &extenso)
{
    // The figure appears twice, in the box and in the sentence, and both come from one value. The
    // words arrive ready made because the component that spells them belongs to the dialog;
    // callers must spell the same value they pass here.
    v.valor->Caption = dinheiro(valor);
    v.importancia->Caption = dinheiro(valor);
    v.extenso->Caption = extenso;
}

TppReport *novoRelatorio(QObject *dono, TDataSet *dados, const char *nome)
{
    // The owner is the dialog, so the reports live as long as it does and nobody deletes them by
    // hand.
    auto *r = new TppReport(dono);
    r->setObjectName(QString::fromLatin1(nome));
    r->DataSet = dados;
    r->ReportTitle = QStringLiteral("Recibo");
    r->Page.LeftMargin = r->Page.RightMargin = 10;
    r->Page.TopMargin = r->Page.BottomMargin = 8;
    r->AllowPrintToFile = true;
    return r;
}

// The copies of each report, kept with it.
QHash<TppReport *, QList<Via>> &viasDe()
{
    // Built on the first call and shared by all reports. The print handlers look their copies up
    // by the report pointer, and indexing with an unknown report adds an empty list instead of
    // failing.
    static QHash<TppReport *, QList<Via>> vias;
    return vias;
}

}  // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    SetCaption(QStringLiteral("Informe a data"));
    auto *g = new QGridLayout(Panel_Client);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Data Pagamento")), 0, 0);
    data_pagamento = new TcxDateEdit(Panel_Client);
    data_pagamento->setObjectName(QStringLiteral("data_pagamento"));
    // The first day the edit takes stands for an empty date.
    data_pagamento->setMinimumDate(QDate(1899, 12, 30));
    data_pagamento->setSpecialValueText(QStringLiteral(" "));
    data_pagamento->SetDate(data_pagamento->minimumDate());
    g->addWidget(data_pagamento, 0, 1);
    Extenso1 = new TExtenso(this);
    Extenso1->SetCurrencySingular(QStringLiteral("real"));
    Extenso1->SetCurrencyPlural(QStringLiteral("reais"));
    Extenso1->SetCentsSingular(QStringLiteral("centavo"));
    Extenso1->SetCentsPlural(QStringLiteral("centavos"));
    Q_Empresa_Report = NovaQuery(this, QStringLiteral("Q_Empresa_Report"), QString());
    Q_Firma = NovaQuery(this, QStringLiteral("Q_Firma"), QString());
    Q_Recibo = NovaQuery(this, QStringLiteral("Q_Recibo"), QString());
    Q_Pagamento = NovaQuery(this, QStringLiteral("Q_Pagamento"), QString());
    Q_FormaPagamento = NovaQuery(this, QStringLiteral("Q_FormaPagamento"), QString());
    Q_HistoricoPagamento = NovaQuery(this, QStringLiteral("Q_HistoricoPagamento"), QString());
    Q_Recibo_layoutA = NovaQuery(this, QStringLiteral("Q_Recibo_layoutA"), QString());
    // Must come last: the reports take the query pointers as their datasets while they are being
    // built, so the queries have to exist by now.
    montaRelatorios();
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento()
{
    // The map outlives the dialog and is keyed by address. An entry left behind would hold
    // pointers to destroyed labels, and a later report created at the same address would find
    // them.
    for (TppReport *r : {ppReport1, ppReport2, ppReport3, ppReport4, ppReport5, ppRLayout_F})
        viasDe().remove(r);
    // Another dialog may have taken over the global pointer since, so it is cleared only when it
    // still points here.
    if (F_Titulo_Pagar_DataPagamento == this)
        F_Titulo_Pagar_DataPagamento = nullptr;
}

QString TF_Titulo_Pagar_DataPagamento::LayoutConfigurado(const QVariant &valor)
{
    // Spaces and letter case do not matter: " layout_c " gives "C". A null value becomes an empty
    // text, matches no letter and ends as "A".
    const QString v = valor.toString().trimmed().toUpper();
    for (const char *l : {"B", "C", "D", "E", "F"})
        if (v == QStringLiteral("LAYOUT_") + QLatin1String(l))
            return QString::fromLatin1(l);
    return QStringLiteral("A");
}

TppReport *TF_Titulo_Pagar_DataPagamento::Relatorio(const QString &layout) const
{
    if (layout == QLatin1String("B"))
        return ppReport1;
    if (layout == QLatin1String("C"))
        return ppReport2;
    if (layout == QLatin1String("D"))
        return ppReport3;
    if (layout == QLatin1String("E"))
        return ppReport5;
    if (layout == QLatin1String("F"))
        return ppRLayout_F;
    // A is the fall-through, so an unknown letter yields a report and never null. A new layout
    // needs its letter both here and in LayoutConfigurado.
    return ppReport4;
}

bool TF_Titulo_Pagar_DataPagamento::DataVazia() const
{
    return !data_pagamento->Date().isValid() || data_pagamento->Date() == data_pagamento->minimumDate();
}

// An invalid date becomes the minimum date, which the dialog treats as empty.
void TF_Titulo_Pagar_DataPagamento::SetData(const QDate &d) { data_pagamento->SetDate(d.isValid() ? d : data_pagamento->minimumDate()); }

QVariant TF_Titulo_Pagar_DataPagamento::DataRecibo() const
{
    if (DataVazia())
        return QVariant();
    const QDate d = data_pagamento->Date();
    // Both limits are accepted: 01/01/1970 passes and 31/12/1969 gives Null, and the day exactly
    // 3650 days ahead still passes.
    if (d < QDate(1970, 1, 1) || d > QDate::currentDate().addDays(3650))
        return QVariant();
    return d;
}

QString TF_Titulo_Pagar_DataPagamento::PorExtenso(double valor) const
{
    // The value is left in the shared component and read back at once, so each call replaces the
    // previous amount. The method is const only for the dialog's own pointer; the component does
    // change.
    Extenso1->SetValue(valor);
    // The receipts write the thousands without the comma the component puts after them.
    return QStringLiteral("(") + Extenso1->Text().remove(QLatin1Char(',')) + QStringLiteral(")");
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(QObject *sender)
{
    // Returning before the modal result is set keeps the dialog open for another try.
    if (DataVazia()) {
        MessageBox(QStringLiteral("Informe uma data válida !"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        FocaControle(data_pagamento);
        return;
    }
    TFilter::B_OKClick(sender);
    // B_ReciboClick goes on only when ShowModal returns mrOk, so this line is what lets the
    // receipt be printed.
    SetModalResult(mrOk);
}

void TF_Titulo_Pagar_DataPagamento::montaRelatorios()
{
    auto logos = [this](TppReport *r) {
        r->BeforePrint = [](TCustomReport *rel) {
            for (Via &v : viasDe()[static_cast<TppReport *>(rel)]) {
                // Tag marks a logo already handled, so it is looked up once and not for each
                // print. It is set even when no image was found, so that copy is not tried again.
                if (!v.logo->Visible || v.logo->Tag != 0)
                    continue;
                if (auto imagem = LogotipoEmpresa())
                    v.logo->Picture = *imagem;
                v.logo->Tag = 1;
            }
        };
        Q_UNUSED(this);
    };
    // B, E and F: the figure is what was paid and the words spell that figure.
    auto pago = [this](TppReport *r, const Modelo &m, int copias) {
        TReportBand *d = r->Band(TBandType::rbDetail);
        // 139 per copy makes 278 for two, which is where a 138 mm copy starting at 140 ends.
        d->Height = 139.0 * copias;
        QList<Via> &vias = viasDe()[r];
        vias << criaVia(d, 0, QStringLiteral("1ª Via"), m, Q_FormaPagamento);
        if (copias > 1)
            vias << criaVia(d, 140, QStringLiteral("2ª Via"), m, Q_FormaPagamento);
        // m is captured by value on purpose: it refers to a local or temporary Modelo that is gone
        // by the time the report prints. The copies are looked up again at print time through r.
        d->BeforePrint = [this, r, m](TReportBand *, bool &) {
            const QVariant fornecedor = Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
            // Reopened for every band, since the amount read below belongs to the payee of the
            // current row.
            AbrePagamento(fornecedor);
            // Must happen before the band prints, because the sub-report reads these rows as they
            // stand then.
            if (m.formas)
                AbreFormaPagamento(fornecedor);
            const double valor = Q_Pagamento->FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat();
            for (Via &v : viasDe()[r]) {
                preencheVia(v, Q_Empresa_Report, Q_Firma, Q_Recibo, m.empresaF);
                valorVia(v, valor, PorExtenso(valor));
                // Any value other than "0" gives the full quittance. The caption is set on every
                // band, so one payee's wording does not carry over to the next.
                if (m.formas)
                    v.fecho->Caption = texto(Q_Recibo, "BAIXA_LIQUIDADA") != QLatin1String("0") ? kFecho : kFechoParcial;
            }
        };
    };
    ppReport1 = novoRelatorio(this, Q_Recibo, "ppReport1");
    pago(ppReport1, Modelo{}, 2);
    ppReport5 = novoRelatorio(this, Q_Recibo, "ppReport5");
    Modelo e;
    e.vencimentos = true;
    pago(ppReport5, e, 2);
    ppRLayout_F = novoRelatorio(this, Q_Recibo, "ppRLayout_F");
    Modelo f;
    f.empresaF = f.formas = true;
    // Each payee starts on a new page.
    ppRLayout_F->AddGroup(QStringLiteral("CODIGO_FORNECEDOR"))->NewPage = true;
    pago(ppRLayout_F, f, 2);

    // C and D: the payments of the date: their total, their kind of payment and their lines.
    auto historico = [this](TppReport *r, TReportBand *banda, const Modelo &m, int copias) {
        banda->Height = 139.0 * copias;
        QList<Via> &vias = viasDe()[r];
        vias << criaVia(banda, 0, QStringLiteral("1ª Via"), m, nullptr);
        if (copias > 1)
            vias << criaVia(banda, 140, QStringLiteral("2ª Via"), m, nullptr);
        banda->BeforePrint = [this, r, m](TReportBand *, bool &) {
            // Reset for each band, so a payee with no payments prints zero and not the amount of
            // the previous one.
            v_valor_titulo = 0;
            AbreHistoricoPagamento(Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
            TQuery *h = Q_HistoricoPagamento;
            QString referente;
            QStringList formas, observacoes;
            if (!h->IsEmpty()) {
                h->First();
                // Both dates are compared without their time, on the first row only. Different
                // days give "parcial"; the same day gives "final" when QTD_BAIXAS is 2 or more,
                // and "total" when it is 1.
                const bool mesmaData = h->FieldByName(QStringLiteral("DATA_BAIXA"))->AsDateTime().date() ==
                                       h->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDateTime().date();
                const bool varios = h->FieldByName(QStringLiteral("QTD_BAIXAS"))->AsInteger() > 1;
                referente = !mesmaData ? QStringLiteral("referente ao pagamento parcial do(s):")
                            : varios   ? QStringLiteral("referente ao pagamento final do(s):")
                                       : QStringLiteral("referente ao pagamento total do(s):");
                // Read from the first row and not summed, so the query must repeat the total of
                // the whole set on its rows.
                v_valor_titulo = h->FieldByName(QStringLiteral("TOTAL_VALOR_LIQUIDO"))->AsFloat();
                QVariant ultimoTitulo;
                int n = 0, obs = 0;
                for (h->First(); !h->Eof(); h->Next(), ++n) {
                    // C has room for four payments and takes the first four rows; D takes them
                    // all.
                    if (!m.observacoes || n < 4)
                        formas << h->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
                    const QString o = h->FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
                    if (m.observacoes && n < 4 && !o.isEmpty() && obs < 4) {
                        // Compared with the last title that printed an observation. For rows of
                        // titles 7, 7 and 8, all with observations, the number appears on the
                        // first and third lines. Rows without an observation are passed over and
                        // do not use up the number.
                        const QVariant titulo = h->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
                        // The title's number only beside its first observation.
                        const QString rotuloTitulo = titulo == ultimoTitulo ? QString() : h->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
                        observacoes << rotuloTitulo + o;
                        ultimoTitulo = titulo;
                        ++obs;
                    }
                }
                // D drops payments without a description. C keeps them as empty lines, so each of
                // its rows holds its place in the box.
                if (!m.observacoes)
                    formas.removeAll(QString());
            }
            for (Via &v : viasDe()[r]) {
                preencheVia(v, Q_Empresa_Report, Q_Firma, Q_Recibo, false);
                v.referente->Caption = referente;
                v.formas->Lines = formas;
                // Only C has this memo; in D the pointer is null.
                if (v.observacoes)
                    v.observacoes->Lines = observacoes;
                valorVia(v, v_valor_titulo, PorExtenso(v_valor_titulo));
            }
        };
    };
    ppReport2 = novoRelatorio(this, Q_Recibo, "ppReport2");
    Modelo c;
    c.caixas = c.observacoes = true;
    historico(ppReport2, ppReport2->Band(TBandType::rbDetail), c, 2);
    ppReport3 = novoRelatorio(this, Q_Recibo, "ppReport3");
    TReportGroup *pagador = ppReport3->AddGroup(QStringLiteral("CODIGO_FORNECEDOR"));
    Modelo dm;
    dm.caixas = true;
    // D draws its copy in the group header, so it prints once per payee however many rows the
    // payee has.
    historico(ppReport3, pagador->Header(), dm, 1);
    // The detail band still runs through the payee's rows but must take no space, as the header
    // already holds the whole receipt.
    ppReport3->Band(TBandType::rbDetail)->Height = 0;
    ppReport3->Band(TBandType::rbDetail)->Visible = false;

    // A: one receipt per title with its amounts.
    ppReport4 = novoRelatorio(this, Q_Recibo_layoutA, "ppReport4");
    TReportBand *a = ppReport4->Band(TBandType::rbDetail);
    a->Height = 120;
    // Registered only so that the logo handler finds it. Its other pointers stay null, so
    // preencheVia and valorVia must not be called on this copy.
    Via va;
    va.logo = new TReportImage(a);
    va.logo->Width = 30;
    va.logo->Height = 15;
    va.logo->Stretch = va.logo->KeepAspect = true;
    viasDe()[ppReport4] << va;
    auto *titulo = rotulo(a, QStringLiteral("R E C I B O"), 75, 0, 60, 8);
    titulo->Font.setBold(true);
    titulo->Font.setPointSize(14);
    // A's texts are bound to fields and follow the row by themselves, which is why this layout
    // needs no filling step like the shared copies.
    auto campo = [this, a](const char *c, double left, double top, double width, const QString &formato = QString()) {
        auto *t = new TReportDBText(a, QString::fromLatin1(c));
        t->DataSet = Q_Recibo_layoutA;
        t->Left = left;
        t->Top = top;
        t->Width = width;
        t->DisplayFormat = formato;
        return t;
    };
    const std::pair<const char *, const char *> valores[] = {{"VALOR .....................", "VALOR"}, {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                                                              {"DESCONTOS...........", "DESCONTOS"}, {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    double y = 14;
    for (const auto &[legenda, c] : valores) {
        rotulo(a, QString::fromUtf8(legenda), 110, y, 45);
        rotulo(a, QStringLiteral("R$"), 156, y, 8);
        // One row per amount, 6 mm apart from 14: the four lines sit at 14, 20, 26 and 32, which
        // leaves the text at 42 clear.
        campo(c, 164, y, 26, kMoeda)->Alignment = TAlignment::taRightJustify;
        y += 6;
    }
    campo("RECEBEMOS_DE", 0, 42, 190);
    rotulo(a, QStringLiteral("A Importância de :"), 0, 48, 35);
    auto *extensoA = rotulo(a, QString(), 36, 48, 154, 10);
    extensoA->WordWrap = true;
    rotulo(a, QStringLiteral("Referente a:"), 0, 60, 25);
    campo("NUMERO_TITULO", 26, 60, 164);
    rotulo(a, QStringLiteral("BANCO"), 0, 68, 20);
    campo("BANCO", 21, 68, 20);
    rotulo(a, QStringLiteral("AGENCIA"), 45, 68, 20);
    campo("AGENCIA", 66, 68, 25);
    rotulo(a, QStringLiteral("C/ CORRENTE"), 95, 68, 25);
    campo("CONTA", 121, 68, 40);
    campo("RAZAO_SOCIAL_FORNECEDOR", 0, 76, 120);
    campo("ENDERECO_FORNECEDOR", 0, 82, 120);
    campo("CIDADE_FORNECEDOR", 0, 88, 80);
    campo("ESTADO_FORNECEDOR", 82, 88, 10);
    rotulo(a, QStringLiteral("CNPJ/CPF:"), 0, 94, 20);
    campo("CGC", 21, 94, 60);
    rotulo(a, QStringLiteral("FONE:"), 85, 94, 12);
    campo("FONE_FORNECEDOR", 98, 94, 40);
    campo("DATA_VENCIMENTO_DESC", 60, 104, 130);
    // The words are not a field of the query, so they are spelled again for each title just before
    // its band prints.
    a->BeforePrint = [this, extensoA](TReportBand *, bool &) {
        extensoA->Caption = PorExtenso(Q_Recibo_layoutA->FieldByName(QStringLiteral("VALOR"))->AsFloat());
    };
    // Runs after all six reports exist, because the lambda receives each pointer by value and sets
    // its handler at once.
    for (TppReport *r : {ppReport1, ppReport2, ppReport3, ppReport4, ppReport5, ppRLayout_F})
        logos(r);
}

// ---- the list's "&Recibo"

void TF_Titulo_Pagar::MontaRecibo()
{
    B_Recibo = ToolBar1->AddButton(QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"), QStringLiteral("Imprime o recibo de pagamento"));
    B_Recibo->OnClick = [this](QObject *) { B_ReciboClick(); };
    // A missing or non-numeric setting converts to 0 and hides the button.
    B_Recibo->setVisible(ValorConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    // The list owns the dialog, which is created once and reused for every receipt, so its date
    // and open queries remain from one click to the next.
    F_Titulo_Pagar_DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
}

void TF_Titulo_Pagar::B_ReciboClick()
{
    TQuery *q = Q_TituloPagar;
    if (!q->Active() || q->IsEmpty())
        return;
    const TBookmark atual = q->GetBookmark();
    const std::vector<TBookmark> selecionados = DBGrid1->SelectedRows();
    // The current row must be one of the selected ones, because the company, the suggested date
    // and the title number in the message are all taken from it.
    if (selecionados.empty() || std::find(selecionados.begin(), selecionados.end(), atual) == selecionados.end()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        FocaControle(DBGrid1);
        return;
    }
    TF_Titulo_Pagar_DataPagamento *d = F_Titulo_Pagar_DataPagamento;
    // Cleared first, since titles left from an earlier receipt would otherwise join this one.
    LimpaClausulaIn(0);
    for (TBookmark b : selecionados) {
        q->GotoBookmark(b);
        InsereClausulaIn(0, q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
    }
    // The loop moved the cursor through the selection. The reads below need the row the user was
    // on, so it is restored before any of them.
    q->GotoBookmark(atual);
    d->AbreEmpresa(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    const QString layout = TF_Titulo_Pagar_DataPagamento::LayoutConfigurado(ValorConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")));
    // Only C and D print the payments of one date, so the other layouts never show the dialog.
    if (layout == QLatin1String("C") || layout == QLatin1String("D")) {
        auto ultima = NovaConsulta(QStringLiteral(
            "SELECT /*PRG #4043*/ MAX(X.DATA) ULTIMA FROM (\n"
            "SELECT P.DATA_PAGAMENTO DATA FROM NOVRA_FIN.PAGAMENTO_TITULO P JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
            " WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')\n"
            "UNION ALL\n"
            "SELECT F.DATA_PAGAMENTO FROM NOVRA_FIN.PAGAMENTO_FATURA F JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
            " WHERE F.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')) X"));
        ultima->ParamByName(QStringLiteral("CHAVE"))->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
        ultima->Open();
        // MAX without GROUP BY returns one row even when nothing matches, so a missing payment
        // shows as a null value and not as an empty query.
        if (ultima->FieldByName(QStringLiteral("ULTIMA"))->IsNull()) {
            MessageBox(QStringLiteral("Não existe Pagamento nesta data!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
            return;
        }
        // Suggests the latest payment date of the current title. The user may change it, and
        // closing the dialog without OK prints nothing.
        d->SetData(ultima->FieldByName(QStringLiteral("ULTIMA"))->AsDateTime().date());
        if (d->ShowModal() != mrOk)
            return;
    }
    // A has its own query and skips the paid-amount check that the other layouts go through.
    if (layout == QLatin1String("A")) {
        d->AbreRecibo_layoutA();
    } else {
        d->AbreRecibo(layout);
        // An empty receipt passes Null as the payee instead of reading a field from a missing row.
        // The bands of B, E and F open this query again for their own payee, so they do not depend
        // on this result.
        d->AbrePagamento(d->Q_Recibo->IsEmpty() ? QVariant() : d->Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        if (d->Q_Pagamento->FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat() <= 0) {
            MessageBox(QStringLiteral("Não existe pagamento para o título ") + q->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QStringLiteral("!"),
                       QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    auto *preview = new TF_Preview(this);
    try {
        preview->Execute(d->Relatorio(layout));
    } catch (...) {
        // The list is the preview's owner, so without this an error would leave the window alive
        // until the list itself closes. The error is then passed on unchanged.
        delete preview;
        throw;
    }
    delete preview;
}
