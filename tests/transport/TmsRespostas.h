#pragma once
// A transport-management reply reduced for a table of cases: its code and its Objeto as text, a
// page as its items then the total in brackets.
#include <QString>
#include <QStringList>

struct Resposta {
    int codigo = -1;
    QString objeto;
};

template <class P, class F>
QString pagina(const P *p, F item)
{
    if (!p)
        return QString();
    QStringList out;
    for (const auto *i : p->Itens())
        out << item(*i);
    return out.join(QLatin1Char(' ')) + QStringLiteral(" (%1)").arg(p->NumeroTotalDeRegistro());
}

// A page of integers (items "int") the same way.
template <class P>
QString paginaDeInteiros(const P *p)
{
    if (!p)
        return QString();
    QStringList out;
    for (int i : p->Itens())
        out << QString::number(i);
    return out.join(QLatin1Char(' ')) + QStringLiteral(" (%1)").arg(p->NumeroTotalDeRegistro());
}
