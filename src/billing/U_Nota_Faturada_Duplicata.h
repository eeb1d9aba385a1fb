#pragma once
// The trade-bill statements of the invoiced-notes form, by query name, for the other screens that
// print trade bills with the same layouts.
#include <QString>

// The text of the statement of that query name (Q_Impressao_Duplicata, Q_Impressao_Duplicata_MetodoC,
// Q_Duplicata_Marchant, Q_DuplicataSemTitulo); empty for others.
QString TextoDuplicataNotaFaturada(const QString &consulta);
