#pragma once
// Base of every named component (databases, queries, forms, controls): owned by its owner and
// freed with it, as the original component model does.
#include <QObject>
#include <QString>

class TComponent : public QObject {
    Q_OBJECT
public:
    explicit TComponent(QObject *owner = nullptr) : QObject(owner) {}
    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }
    QObject *Owner() const { return parent(); }
    int Tag = 0;
};
