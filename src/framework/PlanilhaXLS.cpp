#include "framework/PlanilhaXLS.h"

#include "db/DatabaseError.h"

#include <QFile>
#include <xlsxwriter.h>

int TXLSFile::RowCount() const { return m_cells.isEmpty() ? 0 : m_cells.lastKey().first + 1; }

void TXLSFile::SaveAs(const QString &fileName) const
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb)
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1").arg(fileName));
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const QVariant &v = it.value();
        const auto row = lxw_row_t(it.key().first);
        const auto col = lxw_col_t(it.key().second);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
        else
            worksheet_write_string(ws, row, col, v.toString().toUtf8().constData(), nullptr);
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));
}
