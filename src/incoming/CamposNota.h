#pragma once
// The two dataset shorthands every incoming screen file uses on its records.
#include "db/DataSet.h"

#include <QString>

namespace nota_entrada {

// The record is being edited or inserted: only then do exits and searches write into it.
inline bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

inline TField *campo(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); }

}  // namespace nota_entrada
