#pragma once
// What the receivable title editor's files share: its lockable date edit and small row helpers.
#include "db/Query.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "vcl/DBCtrls.h"

#include <QEvent>

namespace detalhe_receber {

// A date edit whose lock outlasts the record refreshes (the data link would give the edit back
// whenever the row can be modified).
class TDataTitulo : public TcxDBDateEdit {
public:
    explicit TDataTitulo(QWidget *parent) : TcxDBDateEdit(parent) {}
    void Trava(bool on)
    {
        m_travada = on;
        setReadOnly(on);
    }

protected:
    void changeEvent(QEvent *e) override
    {
        TcxDBDateEdit::changeEvent(e);
        if (e->type() == QEvent::ReadOnlyChange && m_travada && !isReadOnly())
            setReadOnly(true);
    }

private:
    bool m_travada = false;
};

inline bool editando(TDataSet *ds) { return ds && ds->Active() && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

inline TField *campo(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); }

inline double numero(const QVariant &v) { return v.isNull() ? 0 : v.toDouble(); }

inline bool retornoMercadoria() { return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao; }

inline void reabre(TQuery *q, const QVariantMap &binds)
{
    q->Close();
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
}


}  // namespace detalhe_receber
