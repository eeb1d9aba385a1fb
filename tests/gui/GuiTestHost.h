#pragma once
// The frame the GUI test hosts share (ModuloEmProcesso.h: the host's session with the module bound
// in process, rodaModuloEmProcesso) and the print queue they read.
#include "ModuloEmProcesso.h"
#include "db/DatabaseError.h"
#include "print/TextPrinter.h"

#include <QFile>

// The print queue as a file the jobs are appended to, so that the cases read what was printed.
inline void FilaEmArquivo(const QString &arquivo)
{
    TRDprint::Spooler() = [arquivo](const QString &, const QString &, const QByteArray &dados) {
        QFile f(arquivo);
        if (!f.open(QIODevice::Append) || f.write(dados) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    };
}
