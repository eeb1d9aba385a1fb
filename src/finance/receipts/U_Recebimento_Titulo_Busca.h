#pragma once
// The searches of the receipt screen over the open titles, valued on a base date: titles gathered
// one by one by key, title number or bank number (barcode), or listed by client, agent or due
// period; the company filter (0 for all), the local company and the companies the user may see
// always apply. Every input is bound; gathered keys are joined as numbers.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace recebimento {

// The items of "&Critério", in their order.
enum class Criterio { Chave = 0, NumeroTitulo = 1, Cliente = 2, Periodo = 3, CodigoBarras = 4, Representante = 5 };

// The open-title query as designed (Q_Titulo_Aberto), before a criterion's line.
QString sqlTitulosAbertos();

class BuscaTitulos {
public:
    // A new criterion forgets the gathered titles.
    void mudaCriterio(Criterio c);
    Criterio criterio() const { return m_criterio; }

    // Gathers one title by the criterion's edit (key, number or bank number); empty text does
    // nothing. The error box's text when none is found, else empty (the key is kept once).
    QString insere(const QString &texto, const QVariant &empresa, const QVariant &local);
    const QList<qint64> &chaves() const { return m_chaves; }

    // The list's SQL and binds for the gathered titles, or for "Executa" of the client, agent and
    // period criteria (`codigo` and `mes` 0..12, 0 every month; `inicial` and `final`). Empty SQL
    // when the search runs nothing; `erro` the box that stopped it.
    struct Consulta {
        QString sql;
        QVariantMap binds;
        QString erro;
    };
    Consulta consulta(const QVariant &empresa, const QVariant &local, const QDate &base) const;
    // `texto`: the statement the criterion's line is added to; empty, the designed one.
    Consulta executa(const QVariant &empresa, const QVariant &local, const QDate &base, const QVariant &codigo, int mes,
                     const QDate &inicial, const QDate &final, const QString &texto = QString()) const;

private:
    Criterio m_criterio = Criterio::Chave;
    QList<qint64> m_chaves;
};

}  // namespace recebimento
