#pragma once
// The spreadsheet-file component of the report screens: cells written by row and column (both
// from 0), then saved as one spreadsheet file.
#include "sys/Component.h"

#include <QMap>
#include <QPair>
#include <QVariant>

class TXLSFile : public TComponent {
    Q_OBJECT
public:
    explicit TXLSFile(QObject *owner = nullptr) : TComponent(owner) {}
    // Numbers stay numbers in the file, anything else is written as its text.
    void SetCell(int row, int column, const QVariant &value) { m_cells[{row, column}] = value; }
    QVariant Cell(int row, int column) const { return m_cells.value({row, column}); }
    int RowCount() const;
    void Clear() { m_cells.clear(); }
    // Writes the cells to the file (the .xlsx format for both extensions); fails with a message.
    void SaveAs(const QString &fileName) const;

private:
    QMap<QPair<int, int>, QVariant> m_cells;
};
