#pragma once
// The interbank layout worked out independently of the engine: the general check digit, the
// typeable line and its field digits, so each bank table only has to give its free field.
#include <QString>

namespace esperado {

inline int algarismo(QChar c) { return c.unicode() - '0'; }

// Modulo 11, weights 2 to 9 from the right; remainders 0 and 1 (digits 11 and 10) give 1.
inline QChar digitoGeral(const QString &corpo43)
{
    int soma = 0, peso = 2;
    for (int i = int(corpo43.size()) - 1; i >= 0; --i) {
        soma += algarismo(corpo43.at(i)) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return QChar('0' + ((r == 0 || r == 1) ? 1 : 11 - r));
}

// Modulo 10, weights 2, 1 from the right, products counted by their digits.
inline QChar digito10(const QString &campo)
{
    int soma = 0, peso = 2;
    for (int i = int(campo.size()) - 1; i >= 0; --i) {
        const int p = algarismo(campo.at(i)) * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return QChar('0' + (10 - soma % 10) % 10);
}

inline QString codigoBarras(const QString &banco, const QString &fator, qint64 centavos, const QString &campoLivre)
{
    const QString corpo = banco + "9" + fator + QString::number(centavos).rightJustified(10, '0') + campoLivre;
    return corpo.left(4) + digitoGeral(corpo) + corpo.mid(4);
}

inline QString linhaDigitavel(const QString &c)
{
    const QString a = c.mid(0, 4) + c.mid(19, 5), b = c.mid(24, 10), d = c.mid(34, 10);
    const QString f1 = a + digito10(a), f2 = b + digito10(b), f3 = d + digito10(d);
    return f1.left(5) + "." + f1.mid(5) + " " + f2.left(5) + "." + f2.mid(5) + " " + f3.left(5) + "." + f3.mid(5) +
           " " + c.mid(4, 1) + " " + c.mid(5, 14);
}

}  // namespace esperado
