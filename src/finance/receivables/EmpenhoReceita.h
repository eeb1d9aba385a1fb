#pragma once
// What a receivable title's commitment (or, with a unified chart, its accounting account) must
// be: the title editor's save and the conversion's new titles refuse the same ones.
#include <QString>
#include <QVariant>

// The commitment belongs to a group of revenues ('R') or of non-operating items ('I'); an empty
// one does not.
bool EmpenhoDeReceita(const QVariant &empenho);

// The condition that the commitment column is the number of an accounting account without
// children of the company `empresa` (a bind) or of a company whose parent it is.
QString CondicaoContaContabil(const QString &colunaEmpenho, const QString &empresa);
