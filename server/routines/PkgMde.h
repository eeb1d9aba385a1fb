#pragma once
// The recipient-manifest package of the fiscal schema: the event codes it knows and the hook a
// test uses to stand for the tax authority being out of reach.
#include <QString>
#include <functional>

namespace pkg_mde {

// The event's family ("1".."4", "X") of an internal ("1", "CO", ...) or public (210200, ...)
// code; empty for a code it does not know.
QString familiaEvento(const QString &codigo);

// When set and answering a text for a key, the authority is taken as unreachable for that call:
// the history row gets "EXCEPTION: " and the text. It may also throw, as a broken call does.
extern std::function<QString(const QString &chave)> falhaComunicacao;

}  // namespace pkg_mde
