#pragma once
// Exits of the incoming screens' lookup edits: entering an edit remembers its text, and its exit
// rule acts only when the text changed since. A rule that stops (its box, then a silent abort)
// leaves the text it refused unremembered, so the next exit checks it again.
#include "vcl/DBCtrls.h"

namespace nota_entrada {

// What the edit holds for its exit: the field's text of a bound edit (as the data link wrote it),
// else the edit's own.
inline QString textoSaida(TEdit *edit)
{
    if (auto *db = qobject_cast<TDBEdit *>(edit); db && db->Field())
        return db->Field()->AsString();
    return edit->text();
}

// The text the next exit compares with: the one shown now (after a search ran the rule itself).
inline void lembraTexto(TEdit *edit) { edit->setProperty("nota_entrada_texto", textoSaida(edit)); }

// Enter remembers the text; exit runs the rule only when the text differs from it.
inline void ligaSaida(TEdit *edit, TNotifyEvent regra)
{
    edit->OnEnter = [edit](QObject *) { lembraTexto(edit); };
    edit->OnExit = [edit, regra](QObject *sender) {
        const QVariant lembrado = edit->property("nota_entrada_texto");
        if (lembrado.isValid() && lembrado.toString() == textoSaida(edit))
            return;
        regra(sender);
        lembraTexto(edit);
    };
}

}  // namespace nota_entrada
