// What the NF-e text tests read back: the file written, its records, and the list of invoices left
// out as its dialog shows it.
#pragma once

#include "ScriptedModal.h"

#include "edoc/nfe_txt/U_NFe_Msg.h"

#include <QFile>
#include <QStringList>
#include <QTableWidget>

#include <string>
#include <vector>

namespace nfe_texto_teste {

// A text's records one a string, so that a difference shows as the record it is in.
inline std::vector<std::string> registrosDe(const QString &texto)
{
    std::vector<std::string> r;
    for (const QString &l : texto.split(QLatin1Char('\r')))
        r.push_back(l.toStdString());
    return r;
}

// The first record that starts with `inicio`, or empty.
inline QString registro(const QString &texto, const QString &inicio)
{
    for (const QString &l : texto.split(QLatin1Char('\r')))
        if (l.startsWith(inicio))
            return l;
    return QString();
}

// The file as the emitter reads it (Latin-1), empty when there is none.
inline QString conteudoArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The grid rows of the list of invoices not written, when it shows; closed with its OK.
inline void esperaLista(ScopedModal &modal, std::vector<QStringList> &linhas)
{
    modal->expect([&linhas](TForm *form) {
        auto *m = qobject_cast<TF_NFe_Msg *>(form);
        if (!m)
            return mrCancel;
        for (int r = 0; r < m->StringGrid1->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < m->StringGrid1->columnCount(); ++c)
                l << (m->StringGrid1->item(r, c) ? m->StringGrid1->item(r, c)->text() : QString());
            linhas.push_back(l);
        }
        m->BitBtn_OkClick(nullptr);
        return mrOk;
    });
}

}  // namespace nfe_texto_teste
