#pragma once
// An amount as the electronic documents write it: rounded half away from zero to `casas` places
// (0 to 10), with a point, minus zero without its sign. A billionth of the last place is added
// away from zero first, so that an amount a hair below its half (a product of two rates) rounds
// as the half it stands for. The coupon schema's FORMAT_VALOR_NFCE and the writers that format
// the numbers they read share it.
#include <QString>

namespace sys {

constexpr int kTextoValorArredondado = 400;  // the largest double with ten places

// Into `out` (kTextoValorArredondado bytes); returns the size written.
int valorArredondado(double valor, int casas, char *out);
QString valorArredondado(double valor, int casas);

}  // namespace sys
