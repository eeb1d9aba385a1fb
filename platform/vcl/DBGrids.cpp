#include "vcl/DBGrids.h"

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent) { setFocusPolicy(Qt::StrongFocus); }

TDBGrid::~TDBGrid() = default;

TColumn &TDBGrid::AddColumn(const QString &fieldName, const QString &title, int width)
{
    TColumn c;
    c.FieldName = fieldName;
    c.Title = title;
    c.Width = width;
    Columns.push_back(c);
    return Columns.back();
}

void TDBGrid::SetSelectedIndex(int i)
{
    if (i < 0 || i >= ColumnCount())
        return;
    m_selectedIndex = i;
    if (model() && currentIndex().isValid())
        setCurrentIndex(model()->index(currentIndex().row(), i));
}

int TDBGrid::RowCount() const { return model() ? model()->rowCount() : 0; }

QString TDBGrid::CellText(int row, int column) const
{
    return model() ? model()->data(model()->index(row, column), Qt::DisplayRole).toString() : QString();
}

QVariant TDBGrid::CellValue(int row, int column) const
{
    return model() ? model()->data(model()->index(row, column), Qt::EditRole) : QVariant();
}
