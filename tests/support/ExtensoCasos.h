#pragma once
// Amounts and their words in Brazilian Portuguese, written out by hand: the module's component
// and the server's NOVRA.EXTENSO (both servers) are checked against the same table.
#include <vector>

namespace extenso {

struct Caso {
    const char *valor;  // as written in SQL
    const char *texto;
};

inline std::vector<Caso> casos()
{
    return {
        {"0.01", "um centavo"},
        {"0.5", "cinquenta centavos"},
        {"1", "um real"},
        {"1.00", "um real"},
        {"2", "dois reais"},
        {"1.01", "um real e um centavo"},
        {"15.99", "quinze reais e noventa e nove centavos"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"110", "cento e dez reais"},
        {"999", "novecentos e noventa e nove reais"},
        {"1000", "mil reais"},
        {"1001", "mil e um reais"},
        {"1100", "mil e cem reais"},
        {"1234", "mil, duzentos e trinta e quatro reais"},
        {"2000", "dois mil reais"},
        {"21014", "vinte e um mil e quatorze reais"},
        {"1000000", "um milhão de reais"},
        {"2000000", "dois milhões de reais"},
        {"1000001", "um milhão e um reais"},
        {"1200000", "um milhão e duzentos mil reais"},
        {"1234567.89", "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {"1000000000", "um bilhão de reais"},
        {"3000000000.5", "três bilhões de reais e cinquenta centavos"},
        {"0", "zero reais"},
        {"0.005", "zero reais"},  // half a cent ties to the even cent
        {"0.015", "dois centavos"},
        {"2.675", "dois reais e sessenta e oito centavos"},
        {"-3", "menos três reais"},
        {"-0.001", "zero reais"},
    };
}

}  // namespace extenso
