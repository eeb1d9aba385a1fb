#pragma once
// Writes of replicated data: the statement runs with the session's replication mode on, and the
// mode is turned off again whether it succeeds or fails; then the change is committed.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

void ExecutaEmModoReplicacao(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros);
