#pragma once
// The two dataset shorthands every incoming screen file uses on its records.
#include "db/DataSet.h"

#include <QString>
#include <QVariant>

namespace nota_entrada {

// The record is being edited or inserted: only then do exits and searches write into it.
inline bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

inline TField *campo(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); }

// The situation and write-off values of a note, kept to give back when the save that changes
// them fails.
struct SituacaoNota {
    static constexpr const char *campos[] = {"SITUACAO", "DESCRICAO_SITUACAO", "USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA",
                                             "JUSTIFICATIVA_BAIXA_DIVERGEN"};
    QVariant valores[5];
    void guarda(TDataSet *n)
    {
        for (int i = 0; i < 5; ++i)
            valores[i] = campo(n, campos[i])->Value();
    }
    void devolve(TDataSet *n) const
    {
        if (!editando(n))
            n->Edit();
        for (int i = 0; i < 5; ++i)
            campo(n, campos[i])->SetValue(valores[i]);
    }
};

}  // namespace nota_entrada
