#pragma once
// Check-digit tests of CPF (11 digits) and CNPJ (14 digits) numbers, by the published modulo-11
// rule. The usual masks ("123.456.789-09", "12.345.678/0001-95") are accepted; numbers of one
// repeated digit are refused even though their digits add up.
#include "sys/Component.h"

#include <QString>

class TCheckCPF : public TComponent {
    Q_OBJECT
public:
    explicit TCheckCPF(QObject *owner = nullptr) : TComponent(owner) {}
    bool Check(const QString &cpf) const;
};

class TCheckCGC : public TComponent {
    Q_OBJECT
public:
    explicit TCheckCGC(QObject *owner = nullptr) : TComponent(owner) {}
    bool Check(const QString &cnpj) const;
};
