#pragma once
// How a note's total splits into receivable titles by its payment condition, for every routine
// that writes a note's titles (the billing run, the meat-trader notes and the titles generated on
// the note editor): the condition's instalments in order, and each one's value.
#include "oracle/Session.h"

#include <QVariant>

#include <vector>

namespace routines {

struct ParcelaCondicao {
    int dias = 0;             // days after the issue day
    double percentual = 0;    // share of the total, percent (0: no share given)
};

// The instalments of the condition by their number, then by their days; a condition without
// instalments (or none at all) gives one title due on the issue day.
std::vector<ParcelaCondicao> parcelasCondicao(oracle::Session &s, const QVariant &condicao);

// The value of each instalment: its percent of the sum of the percents (equal shares when none
// gives one), to the cent; the last takes the cents the others leave, so the titles add up.
std::vector<double> valoresParcelas(const std::vector<ParcelaCondicao> &parcelas, double total);

}  // namespace routines
