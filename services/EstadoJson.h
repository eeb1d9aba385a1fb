#pragma once
// A simulator's state file: the JSON object it holds (empty when no file is given or there is
// none yet), and that object written whole, the file replaced only once it is written.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>

inline QJsonObject leEstadoJson(const QString &arquivo)
{
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(f.readAll()).object();
}

inline void gravaEstadoJson(const QString &arquivo, const QJsonObject &estado)
{
    QSaveFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::WriteOnly))
        return;
    f.write(QJsonDocument(estado).toJson());
    f.commit();
}
