#pragma once
// Check-digit tests of CPF (11 digits) and CNPJ (14 characters) numbers, by the published modulo-11
// rule. A CNPJ may be alphanumeric (letters A-Z or digits in its first twelve places, two numeric
// check digits), as the federal registry issues them to new firms; a numeric one is checked as it
// always was. The usual masks ("123.456.789-09", "12.345.678/0001-95", "12.ABC.345/01DE-35") are
// accepted; numbers of one repeated digit are refused even though their digits add up.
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
