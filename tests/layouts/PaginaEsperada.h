#pragma once
// A text-printer page built from a form's field map: each field's text at its line and column of
// a blank grid, read back as TRDprint::PageText reads a page (no trailing blanks, no empty lines
// at the end).
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

class PaginaEsperada {
public:
    PaginaEsperada(int linhas, int colunas) : m_grade(size_t(linhas), QString(colunas, QLatin1Char(' '))) {}

    PaginaEsperada &campo(int linha, int coluna, const QString &texto)
    {
        QString &l = m_grade.at(size_t(linha - 1));
        l.replace(coluna - 1, std::min<int>(int(texto.size()), int(l.size()) - coluna + 1), texto.left(int(l.size()) - coluna + 1));
        return *this;
    }

    QString texto() const
    {
        QStringList linhas;
        for (const QString &l : m_grade) {
            int n = int(l.size());
            while (n > 0 && l.at(n - 1) == QLatin1Char(' '))
                --n;
            linhas << l.left(n);
        }
        while (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas.join(QLatin1Char('\n'));
    }

private:
    std::vector<QString> m_grade;
};
