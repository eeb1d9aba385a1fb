#include "module/CheckCPFCGC.h"

namespace {

bool separador(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(' '); }
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool letra(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// The characters of a number written with or without its mask; empty when anything else is in it.
// Letters are kept (upper-cased) only where `letras` allows them.
QString caracteresDoDocumento(const QString &texto, bool letras)
{
    QString out;
    for (QChar c : texto) {
        c = c.toUpper();
        if (digito(c) || (letras && letra(c)))
            out += c;
        else if (!separador(c))
            return QString();
    }
    return out;
}

bool repeteUmCaractere(const QString &s) { return s.count(s.at(0)) == s.size(); }

// Check digit of the first n characters with the given weights (modulo 11, 0 for remainders 0 and
// 1); each character counts its code minus that of '0', so digits count their value and letters
// of an alphanumeric CNPJ 17 (A) to 42 (Z).
int digitoVerificador(const QString &s, int n, const int *pesos)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += (s.at(i).unicode() - '0') * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool confere(const QString &s, int tamanho, const int *pesos1, const int *pesos2)
{
    if (s.size() != tamanho || repeteUmCaractere(s))
        return false;
    // The two check digits are digits in every form.
    if (!digito(s.at(tamanho - 2)) || !digito(s.at(tamanho - 1)))
        return false;
    return digitoVerificador(s, tamanho - 2, pesos1) == s.at(tamanho - 2).unicode() - '0'
        && digitoVerificador(s, tamanho - 1, pesos2) == s.at(tamanho - 1).unicode() - '0';
}

}  // namespace

bool TCheckCPF::Check(const QString &cpf) const
{
    static const int pesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return confere(caracteresDoDocumento(cpf, false), 11, pesos1, pesos2);
}

bool TCheckCGC::Check(const QString &cnpj) const
{
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return confere(caracteresDoDocumento(cnpj, true), 14, pesos1, pesos2);
}
