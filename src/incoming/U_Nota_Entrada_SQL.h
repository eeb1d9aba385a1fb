#pragma once
// The statements of the incoming-invoice record: the workspace's list of notes with the columns
// its rules read, and the insert, modify and delete statements of its update object.
#include <QString>

namespace nota_entrada_sql {

// The list (tag "/* PRG# 1753 */"): the optional blocks DATA (the entry period, a plain range
// an index can walk) and CHAVE (one note), both on as designed, and the marker /*FILTRO*/ for
// the search.
QString lista();
QString insercao();
QString alteracao();
QString exclusao();

}  // namespace nota_entrada_sql
