#include "module/CheckCPFCGC.h"

namespace {

// The digits of a number written with or without its mask; empty when anything else is in it.
QString digitosDoDocumento(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char(' '))
            return QString();
    }
    return digitos;
}

bool repeteUmDigito(const QString &digitos)
{
    return digitos.count(digitos.at(0)) == digitos.size();
}

// Check digit of the first n digits with the given weights (modulo 11, 0 for remainders 0 and 1).
int digitoVerificador(const QString &digitos, int n, const int *pesos)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += (digitos.at(i).unicode() - '0') * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool confere(const QString &texto, int tamanho, const int *pesos1, const int *pesos2)
{
    const QString d = digitosDoDocumento(texto);
    if (d.size() != tamanho || repeteUmDigito(d))
        return false;
    return digitoVerificador(d, tamanho - 2, pesos1) == d.at(tamanho - 2).unicode() - '0'
        && digitoVerificador(d, tamanho - 1, pesos2) == d.at(tamanho - 1).unicode() - '0';
}

}  // namespace

bool TCheckCPF::Check(const QString &cpf) const
{
    static const int pesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return confere(cpf, 11, pesos1, pesos2);
}

bool TCheckCGC::Check(const QString &cnpj) const
{
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return confere(cnpj, 14, pesos1, pesos2);
}
