#pragma once
// The two dataset shorthands every incoming screen file uses on its records.
#include "db/DataSet.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace nota_entrada {

// The record is being edited or inserted: only then do exits and searches write into it.
inline bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

// A field's name from the caller's text, made once per text: a dataset finds a name asked for
// before by the address of its characters, which a new string each time would never share. The
// text is checked on every use, so a buffer reused for another name gets its own (and texts of
// passing buffers do not pile up: past a few thousand the strings start again).
inline QString nomeDeCampo(const char *nome)
{
    thread_local QHash<const char *, QString> nomes;
    auto it = nomes.find(nome);
    if (it == nomes.end()) {
        if (nomes.size() >= 4096)
            nomes.clear();
        it = nomes.insert(nome, QString::fromLatin1(nome));
    } else if (*it != QLatin1String(nome)) {
        *it = QString::fromLatin1(nome);
    }
    return *it;
}

inline TField *campo(TDataSet *ds, const char *nome) { return ds->FieldByName(nomeDeCampo(nome)); }

// The first column of a statement's first row with its binds; Null without a row.
inline QVariant escalar(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// Puts a record that is only being browsed into edit state.
inline void editaSeNavegando(TDataSet *ds)
{
    if (!editando(ds))
        ds->Edit();
}

// An edit open for typing (white) or locked (clMenu).
inline void pintaEditavel(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clMenu);
}

// F3 in a lookup field presses its search button while the button is enabled.
inline void lupaNoF3(TEdit *campo, TSpeedButton *botao)
{
    campo->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && botao->isEnabled()) {
            key = 0;
            botao->Click();
        }
    };
}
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
