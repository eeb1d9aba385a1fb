#pragma once
// A print queue that refuses every job, as a stopped or missing queue does, for as long as it lives.
#include "db/DatabaseError.h"
#include "print/TextPrinter.h"

struct FilaRecusada {
    TRDprint::SpoolFunction salvo = TRDprint::Spooler();
    FilaRecusada()
    {
        TRDprint::Spooler() = [](const QString &, const QString &, const QByteArray &) { throw Exception(QStringLiteral("A fila de impressão recusou o trabalho.")); };
    }
    ~FilaRecusada() { TRDprint::Spooler() = salvo; }
};
