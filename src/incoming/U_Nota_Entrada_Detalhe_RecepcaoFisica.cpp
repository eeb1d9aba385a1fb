// "Detalhes da Recepção Física" of the conference: per material of the note, what the note says
// against what was received, re-invoiced, adjusted, complemented and returned (the server's
// PPL_DIVERGENCIA_NOTA), and under each material the products its lines came from; the memo
// says how to clear the focused material's difference. The close reads the same comparison.
#include "db/DataSource.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/cxGridBanded.h"
#include "vcl/cxGridDetail.h"

#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <algorithm>
#include <QVBoxLayout>

using namespace nota_entrada;

namespace {

// Four decimals, used for the master's weights. PESO_SAIDA and the detail's weights get three
// decimals in the AfterOpen handlers.
const QString kPeso = QStringLiteral("#,###,###,##0.0000");
const QString kQuantidade = QStringLiteral("#,###,###,##0.00");

// The detail's columns: the reception's sources, as the master names them.
const struct {
    // campo serves as the SQL alias, the grid column and the field name looked up when the detail
    // opens, so one row here feeds all three and the names must stay identical. origem is compared
    // with V.ORIGEM, and peso chooses between V.PESO and V.QUANTIDADE.
    const char *campo, *origem;
    bool peso;
} kFontes[] = {
        {"QTDE_RECEPCAO", "RECEPCAO", false},         {"PESO_RECEPCAO", "RECEPCAO", true},
        {"QTDE_REFATURAMENTO", "REFATURAMENTO", false}, {"PESO_REFATURAMENTO", "REFATURAMENTO", true},
        {"AJUSTE_ENTRADA_PC", "AJUSTE_E", false},     {"AJUSTE_ENTRADA", "AJUSTE_E", true},
        {"AJUSTE_SAIDA_PC", "AJUSTE_S", false},       {"AJUSTE_SAIDA", "AJUSTE_S", true},
        {"QUANTIDADE_SAIDA", "SAIDA", false},         {"PESO_SAIDA", "SAIDA", true},
        {"QTDE_NF_COMPLEMENTO", "COMPLEMENTO", false}, {"PESO_NF_COMPLEMENTO", "COMPLEMENTO", true},
        {"QTDE_NF_DEVOLUCAO", "DEVOLUCAO", false},    {"PESO_NF_DEVOLUCAO", "DEVOLUCAO", true},
};

// The "Kg" cell of "Diferença": the form's look for the row, then the grid's own drawing.
class DesenhoDiferenca : public QStyledItemDelegate {
public:
    // The view is the Qt parent and destroys this delegate, because setItemDelegateForColumn takes
    // no ownership. m_form is only borrowed and must stay valid as long as the view paints.
    DesenhoDiferenca(TF_Nota_Entrada_Detalhe_Novo *form, TcxGridDBTableView *view) : QStyledItemDelegate(view), m_form(form), m_view(view) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // With no data source, or with the dataset closed, there is no record to judge, so the
        // cell is drawn with the unchanged option.
        TDataSet *d = m_view->DataSource() ? m_view->DataSource()->DataSet() : nullptr;
        if (d && d->Active()) {
            // The painted row is a position in the view, so ViewRowRecord first turns it into the
            // record number that the form's method reads from.
            const auto a = m_form->RecepcaoFisicaDBDifPesoCustomDrawCell(d, m_view->ViewRowRecord(index.row()), option.state & QStyle::State_Selected);
            o.font.setBold(a.negrito);
            o.palette.setColor(QPalette::Text, a.texto);
            // Styles draw selected text with HighlightedText and other text with Text. Setting
            // both keeps the chosen colour in either state.
            o.palette.setColor(QPalette::HighlightedText, a.texto);
            if (a.fundo.isValid())
                o.palette.setColor(QPalette::Highlight, a.fundo);
        }
        // itemDelegate() without an index is the delegate of the whole view. Asking for the one of
        // this cell would return this object again and recurse without end.
        m_view->itemDelegate()->paint(p, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_view->itemDelegate()->sizeHint(option, index);
    }

private:
    TF_Nota_Entrada_Detalhe_Novo *m_form;
    TcxGridDBTableView *m_view;
};

}  // namespace

// Creates the queries, the detail level and the memo and connects them, but opens nothing;
// abreRecepcaoFisica does that later. The handlers therefore have to be in place when this
// returns.
void TF_Nota_Entrada_Detalhe_Novo::montaRecepcaoFisica()
{
    // TOLERANCIA_DESC is text made for display: 2.5 becomes "2.50", then "2,50%", padded on the
    // left to nine characters.
    Q_DivergenciaRecepcaoFisica = NovaQuery(
            this, QStringLiteral("Q_DivergenciaRecepcaoFisica"),
            QStringLiteral("SELECT /*PRG #1754*/ PPL.*, SUBSTR(PPL.CODIGO_MATERIAL || ' - ' || PPL.DESCRICAO_MATERIAL, 1, 255) PRODUTO,\n"
                           "       LPAD(REPLACE(TO_CHAR(PPL.TOLERANCIA, 'FM999990.00'), '.', ',') || '%', 9) TOLERANCIA_DESC\n"
                           "  FROM TABLE(NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:P_SEQUENCIAL_NOTA_ENTRADA)) PPL\n"
                           " ORDER BY PPL.CODIGO_MATERIAL"));
    // Turns the view's rows into columns, one SUM per entry of kFontes. The entry for PESO_SAIDA
    // gives SUM(CASE WHEN V.ORIGEM = 'SAIDA' THEN V.PESO ELSE 0 END) PESO_SAIDA, so a source with
    // no rows for a product shows 0 and not null.
    QString somas;
    for (const auto &f : kFontes)
        somas += QStringLiteral(",\n       SUM(CASE WHEN V.ORIGEM = '%1' THEN V.%2 ELSE 0 END) %3")
                         .arg(QString::fromLatin1(f.origem), f.peso ? QStringLiteral("PESO") : QStringLiteral("QUANTIDADE"), QString::fromLatin1(f.campo));
    // Grouping leaves one row per product under each material. The four blanks before the code
    // indent the product below its material's line.
    Q_DivergenciaRecepcaoFisicaDet = NovaQuery(this, QStringLiteral("Q_DivergenciaRecepcaoFisicaDet"),
                                               QStringLiteral("SELECT /*PRG #1754*/ V.CODIGO_MATERIAL_PAI, '    ' || V.CODIGO_PRODUTO || ' - ' || V.DESCRICAO_PRODUTO PRODUTO")
                                                       + somas
                                                       + QStringLiteral("\n  FROM NOVRA_MAT.V_RECEPCAO_FISICA_NOTA V\n"
                                                                        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA\n"
                                                                        " GROUP BY V.CODIGO_MATERIAL_PAI, V.CODIGO_PRODUTO, V.DESCRICAO_PRODUTO\n"
                                                                        " ORDER BY V.CODIGO_MATERIAL_PAI, V.CODIGO_PRODUTO"));
    Q_DivergenciaRecepcaoFisica->AfterOpen = [this](TDataSet *d) { Q_DivergenciaRecepcaoFisicaAfterOpen(d); };
    Q_DivergenciaRecepcaoFisicaDet->AfterOpen = [this](TDataSet *d) { Q_DivergenciaRecepcaoFisicaDetAfterOpen(d); };

    auto *mestre = new TDataSource(GrRecepcaoFisica);
    mestre->SetDataSet(Q_DivergenciaRecepcaoFisica);
    view_RecepcaoFisica->SetDataSource(mestre);
    auto *detalhe = new TDataSource(GrRecepcaoFisica);
    detalhe->SetDataSet(Q_DivergenciaRecepcaoFisicaDet);
    // CODIGO_MATERIAL here is the master's side of the link; CODIGO_MATERIAL_PAI, given with the
    // detail's data source below, is the other. Both queries must keep selecting these columns.
    view_RecepcaoFisicaDet = new TcxGridDetailLevel(view_RecepcaoFisica, QStringLiteral("CODIGO_MATERIAL"));
    view_RecepcaoFisicaDet->setObjectName(QStringLiteral("view_RecepcaoFisicaDet"));
    view_RecepcaoFisicaDet->AddColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 363);
    // The columns follow the order of kFontes, where pieces and weight of one source stand next to
    // each other.
    for (const auto &f : kFontes)
        view_RecepcaoFisicaDet->AddColumn(QString::fromLatin1(f.campo), f.peso ? QStringLiteral("Kg") : QStringLiteral("Pç"), f.peso ? 80 : 60);
    view_RecepcaoFisicaDet->SetDataSource(detalhe, QStringLiteral("CODIGO_MATERIAL_PAI"));

    // The column is found by its field name, so the view must already have its DIFERENCA_PESO
    // column at this point.
    view_RecepcaoFisica->setItemDelegateForColumn(view_RecepcaoFisica->ColumnIndex(QStringLiteral("DIFERENCA_PESO")),
                                                  new DesenhoDiferenca(this, view_RecepcaoFisica));

    auto *resolucao = new TGroupBox(GrRecepcaoFisica, QStringLiteral(" Resolução da Divergência "));
    resolucao->setObjectName(QStringLiteral("GrResolucaoDivergencia"));
    auto *l = new QVBoxLayout(resolucao);
    MemoComoResolver = new TMemo(resolucao);
    MemoComoResolver->setObjectName(QStringLiteral("MemoComoResolver"));
    MemoComoResolver->setReadOnly(true);
    MemoComoResolver->setMaximumHeight(60);
    l->addWidget(MemoComoResolver);
    GrRecepcaoFisica->layout()->addWidget(resolucao);
    // With no rows the memo is emptied, so the advice for a material of an earlier note does not
    // stay on screen.
    Q_DivergenciaRecepcaoFisica->AfterScroll = [this](TDataSet *d) {
        // The master's row is current again: its own selection look comes back.
        itemRecepcaoSelect = false;
        MemoComoResolver->SetText(d->IsEmpty() ? QString() : d->FieldByName(QStringLiteral("COMO_RESOLVER"))->AsString());
    };
}

// Reads both queries again for the current note. Without an open MainTable there is no note to ask
// for, and the lists stay as they are.
void TF_Nota_Entrada_Detalhe_Novo::abreRecepcaoFisica()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant nota = notaFechamento();
    // The detail first: the master's opening expands the rows it finds.
    for (TQuery *q : {Q_DivergenciaRecepcaoFisicaDet, Q_DivergenciaRecepcaoFisica}) {
        q->Close();
        q->ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota);
        q->Open();
    }
    // The detail's own AfterOpen ran before the master was opened for this note, and on a first
    // opening it stopped at the Active check. This second call finds the new master rows and
    // expands them.
    Q_DivergenciaRecepcaoFisicaDetAfterOpen(Q_DivergenciaRecepcaoFisicaDet);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaAfterOpen(TDataSet *d)
{
    view_RecepcaoFisica->setUpdatesEnabled(false);
    for (int i = 0; i < d->FieldCount(); ++i) {
        const QString c = d->Fields(i)->FieldName();
        // AJUSTE_ENTRADA and AJUSTE_SAIDA are compared whole because AJUSTE_ENTRADA_PC and
        // AJUSTE_SAIDA_PC share their beginning but hold pieces; those fall to the _PC test below.
        if (c.startsWith(QLatin1String("PESO_")) || c.startsWith(QLatin1String("DIFERENCA_PESO")) || c == QLatin1String("AJUSTE_ENTRADA")
            || c == QLatin1String("AJUSTE_SAIDA"))
            d->FieldByName(c)->DisplayFormat = kPeso;
        else if (c.startsWith(QLatin1String("QTDE_")) || c == QLatin1String("DIFERENCA_QTDE") || c == QLatin1String("QUANTIDADE_SAIDA")
                 || c.endsWith(QLatin1String("_PC")))
            d->FieldByName(c)->DisplayFormat = kQuantidade;
    }
    // Has to follow the loop, which has just given this field four decimals through its PESO_
    // prefix.
    d->FieldByName(QStringLiteral("PESO_SAIDA"))->DisplayFormat = QStringLiteral("#,###,###,##0.000");
    // Each shown column as wide as its caption or its widest text.
    const QFontMetrics fm(view_RecepcaoFisica->font());
    for (int c = 0; c < int(view_RecepcaoFisica->Columns.size()); ++c) {
        TcxGridDBColumn &col = view_RecepcaoFisica->Columns[size_t(c)];
        if (!col.Visible)
            continue;
        // The caption sets the least width, so columns stay readable when the note has no rows. A
        // caption of 40 pixels and a widest text of 72 give 88 with the margin.
        int largura = fm.horizontalAdvance(col.Caption);
        for (int r = 0; r < view_RecepcaoFisica->ViewRowCount(); ++r)
            largura = std::max(largura, fm.horizontalAdvance(view_RecepcaoFisica->ViewCellText(r, c)));
        col.Width = largura + 16;
    }
    view_RecepcaoFisica->BandsChanged();
    view_RecepcaoFisica->setUpdatesEnabled(true);
}

// Runs both as the detail's AfterOpen and as a direct call from abreRecepcaoFisica, so it must
// bear being repeated on the same data.
void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaDetAfterOpen(TDataSet *d)
{
    for (const auto &f : kFontes)
        d->FieldByName(QString::fromLatin1(f.campo))->DisplayFormat = f.peso ? QStringLiteral("#,###,###,##0.000") : kQuantidade;
    // Overrides the two decimals the loop above gave this field, and so must come after it.
    d->FieldByName(QStringLiteral("QTDE_REFATURAMENTO"))->DisplayFormat = QStringLiteral("#,###,###,##0");
    if (!Q_DivergenciaRecepcaoFisica->Active())
        return;
    // Every material with products under it is shown open; a row that fails stays closed.
    for (int r = 0; r < view_RecepcaoFisica->ViewRowCount() && Q_DivergenciaRecepcaoFisica->Active(); ++r) {
        // The try is inside the loop so that one failing row does not keep the later ones from
        // being expanded.
        try {
            if (view_RecepcaoFisicaDet->DetailRowCount(r) > 0)
                view_RecepcaoFisicaDet->SetExpanded(r, true);
        } catch (const std::exception &) {
        }
    }
    // Leaves the master on its first material, whatever row the expanding ended on.
    Q_DivergenciaRecepcaoFisica->First();
}

TF_Nota_Entrada_Detalhe_Novo::AparenciaCelula TF_Nota_Entrada_Detalhe_Novo::RecepcaoFisicaDBDifPesoCustomDrawCell(TDataSet *d, int record,
                                                                                                               bool selected) const
{
    AparenciaCelula a;
    // The value is read by record number, not from the current row, since painting covers many
    // rows and must not move the cursor. A null difference converts to 0 and counts as not
    // negative: -0.5 is red and bold, 0 is black.
    const bool negativa = d->rowValue(record, d->FieldByName(QStringLiteral("DIFERENCA_PESO"))->Index()).toDouble() < 0;
    a.texto = negativa ? QColor(Qt::red) : QColor(Qt::black);
    a.negrito = negativa;
    // The selection look replaces the red or black text but leaves negrito alone, so a negative
    // difference is still bold when selected. While itemRecepcaoSelect is true, a selected cell
    // keeps its ordinary colours and fundo stays invalid, which paint tests before touching the
    // highlight.
    if (selected && !itemRecepcaoSelect) {
        a.texto = Qt::white;
        a.fundo = QColor(0x0A, 0x24, 0x6A);  // $006A240A
    }
    return a;
}
