#pragma once
// Small helpers shared by the slip tests.
#include "db/DatabaseError.h"

#include <QString>
#include <functional>

namespace boletoteste {

inline QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// The message an action raises, or "(nada levantado)" when it raises nothing.
inline QString mensagem(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(nada levantado)");
}

}  // namespace boletoteste
