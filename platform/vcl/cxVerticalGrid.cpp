/*
 * Shows the current record of a data source as a table of captions and values. Each of the
 * source's three signals, and each call of RowsChanged, leads to refresh(), which sizes the table
 * and makes its cells anew from Rows, asking RowText for the values. Cells hold copies of the
 * text, so a change made in Rows shows only after one of these.
 */
#include "vcl/cxVerticalGrid.h"

#include "db/DataSet.h"
#include "sys/FormatSettings.h"

#include <QHeaderView>

TcxDBVerticalGrid::TcxDBVerticalGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(2);
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
}

void TcxDBVerticalGrid::SetDataSource(TDataSource *source)
{
    // Without this the old source would go on refreshing the grid, and setting the same source
    // twice would connect it twice.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::dataChanged, this, [this] { refresh(); });
        connect(source, &TDataSource::stateChanged, this, [this] { refresh(); });
        connect(source, &TDataSource::recordChanged, this, [this](TField *) { refresh(); });
    }
    refresh();
}

TcxDBEditorRow &TcxDBVerticalGrid::AddRow(const QString &fieldName, const QString &caption)
{
    TcxDBEditorRow r;
    r.FieldName = fieldName;
    r.Caption = caption;
    // The reference returned points into the vector, so a later AddRow may invalidate it. The row
    // is shown before the caller has it, so what is set through it needs RowsChanged.
    Rows.push_back(r);
    RowsChanged();
    return Rows.back();
}

int TcxDBVerticalGrid::RowIndex(const QString &fieldName) const
{
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TcxDBVerticalGrid::RowsChanged() { refresh(); }

QString TcxDBVerticalGrid::RowText(int row) const
{
    // row counts hidden rows too, unlike the index VisibleText takes.
    if (row < 0 || row >= int(Rows.size()) || !m_source)
        return QString();
    TDataSet *ds = m_source->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField *f = ds->FindField(Rows[size_t(row)].FieldName);
    if (!f || f->IsNull())
        return QString();
    const QString &fmt = Rows[size_t(row)].DisplayFormat;
    // A field's OnGetText handler wins over the row's own format.
    if (fmt.isEmpty() || f->OnGetText)
        return f->DisplayText();
    if (f->DataType() == TFieldType::DateTime)
        return sys::formatDateTime(fmt, f->AsDateTime());
    // A numeric field whose value is held as a string skips FormatFloat and shows its own display
    // text.
    if (f->IsNumeric() && f->Value().typeId() != QMetaType::QString)
        return FormatFloat(fmt, f->AsFloat());
    return f->DisplayText();
}

int TcxDBVerticalGrid::VisibleRowCount() const { return rowCount(); }

QString TcxDBVerticalGrid::VisibleCaption(int visibleRow) const
{
    const QTableWidgetItem *i = item(visibleRow, 0);
    return i ? i->text() : QString();
}

QString TcxDBVerticalGrid::VisibleText(int visibleRow) const
{
    const QTableWidgetItem *i = item(visibleRow, 1);
    return i ? i->text() : QString();
}

void TcxDBVerticalGrid::refresh()
{
    int visiveis = 0;
    for (const TcxDBEditorRow &r : Rows)
        visiveis += r.Visible ? 1 : 0;
    setRowCount(visiveis);
    setColumnWidth(0, HeaderWidth);
    // linha counts shown rows and i all of them: with the second of three hidden, Rows[2] goes to
    // table row 1.
    int linha = 0;
    for (size_t i = 0; i < Rows.size(); ++i) {
        if (!Rows[i].Visible)
            continue;
        auto *titulo = new QTableWidgetItem(Rows[i].Caption);
        titulo->setFlags(Qt::ItemIsEnabled);
        titulo->setBackground(palette().button());
        // The table owns its items, and setItem deletes the one it replaces.
        setItem(linha, 0, titulo);
        auto *valor = new QTableWidgetItem(RowText(int(i)));
        valor->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        TField *f = m_source && m_source->DataSet() && m_source->DataSet()->Active() ? m_source->DataSet()->FindField(Rows[i].FieldName) : nullptr;
        if (f && f->IsNumeric())
            valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(linha, 1, valor);
        ++linha;
    }
}
