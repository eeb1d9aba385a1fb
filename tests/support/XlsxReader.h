#pragma once
// Reads the cells of the first sheet of an .xlsx file back, for export tests.
#include <QString>
#include <QStringList>
#include <vector>

// Rows of cell texts (numbers as written in the file), empty on failure.
std::vector<QStringList> readXlsxCells(const QString &path);
