#pragma once
// The statements of the incoming-invoice record: the workspace's list of notes with the columns
// its rules read, and the insert, modify and delete statements of its update object.
#include <QString>

namespace nota_entrada_sql {

// The list (tag "/* PRG# 1753 */"): the optional blocks DATA (the entry period, a plain range
// an index can walk) and CHAVE (one note), both on as designed, and the marker /*FILTRO*/ for
// the search.
QString lista();
// The same list with the grid's columns only, and one note's every column of the list by
// :SEQUENCIAL_NOTA_ENTRADA: the workspace reads the rest of a note's record when it is asked for.
QString listaGrade();
QString registro();
QString insercao();
QString alteracao();
QString exclusao();
// The notes whose supplier XML is stored, for the XML export: the grid's columns, the issuer's
// CNPJ, the payable's value, the stored text (DOWNLOAD) and the key (CHAVE); :CODIGO_EMPRESA (0
// any permitted company), :DATA_INICIAL, :DATA_FINAL of entry.
QString listaExportacaoXml();

}  // namespace nota_entrada_sql
