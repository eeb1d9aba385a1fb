#pragma once
// An amount written out in Brazilian Portuguese words ("mil, duzentos e trinta e quatro reais e
// cinco centavos"), as the print layouts put it on invoices, trade bills and receipts. With blank
// currency words it writes plain numbers (a due day, a year).
#include "sys/Component.h"

#include <QString>

class TExtenso : public TComponent {
    Q_OBJECT
public:
    explicit TExtenso(QObject *owner = nullptr) : TComponent(owner) {}

    double Value() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    // The amount in words, rounded to the cent (ties to even).
    QString Text() const;

    QString CurrencySingular() const { return m_moedaSingular; }
    void SetCurrencySingular(const QString &word) { m_moedaSingular = word; }
    QString CurrencyPlural() const { return m_moedaPlural; }
    void SetCurrencyPlural(const QString &word) { m_moedaPlural = word; }
    QString CentsSingular() const { return m_centavoSingular; }
    void SetCentsSingular(const QString &word) { m_centavoSingular = word; }
    QString CentsPlural() const { return m_centavoPlural; }
    void SetCentsPlural(const QString &word) { m_centavoPlural = word; }

private:
    // The words of a whole number, without currency ("cento e um", "um milhão").
    static QString Numero(qint64 numero);

    double m_value = 0;
    QString m_moedaSingular = QStringLiteral("real");
    QString m_moedaPlural = QStringLiteral("reais");
    QString m_centavoSingular = QStringLiteral("centavo");
    QString m_centavoPlural = QStringLiteral("centavos");
};

// Makes NOVRA.EXTENSO(valor), the amount in words of the module's component, callable from SQL.
void registraExtensoBanco();
