#include "sys/ValorArredondado.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace sys {

int valorArredondado(double valor, int casas, char *out)
{
    static const double escalas[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    casas = std::clamp(casas, 0, 10);
    const double escala = escalas[casas];
    const double unidades = std::round(valor * escala + (valor >= 0 ? 1e-9 : -1e-9));
    // Below 2^52 units of the last place the rounded value lies closer to its decimal than any
    // half between two, so QString::number writes exactly these units: they are written here
    // from the integer. Larger values (and infinities) are written by QString::number itself.
    if (std::fabs(unidades) < 4e15) {
        unsigned long long k = static_cast<unsigned long long>(std::fabs(unidades));
        char digitos[24];
        int nd = 0;
        do {
            digitos[nd++] = char('0' + k % 10);
            k /= 10;
        } while (k);
        while (nd < casas + 1)
            digitos[nd++] = '0';
        int n = 0;
        if (unidades < 0)
            out[n++] = '-';
        for (int i = nd - 1; i >= casas; --i)
            out[n++] = digitos[i];
        if (casas > 0) {
            out[n++] = '.';
            for (int i = casas - 1; i >= 0; --i)
                out[n++] = digitos[i];
        }
        return n;
    }
    const QByteArray t = QString::number(unidades / escala, 'f', casas).toLatin1().left(kTextoValorArredondado);
    int n = int(t.size());
    std::memcpy(out, t.constData(), size_t(n));
    if (n > 1 && out[0] == '-') {
        bool zero = true;
        for (int i = 1; i < n && zero; ++i)
            zero = out[i] == '0' || out[i] == '.';
        if (zero) {
            std::memmove(out, out + 1, size_t(n - 1));
            --n;
        }
    }
    return n;
}

QString valorArredondado(double valor, int casas)
{
    char texto[kTextoValorArredondado];
    return QString::fromLatin1(texto, valorArredondado(valor, casas, texto));
}

}  // namespace sys
