#pragma once
// The late charges a collection species gives a receivable title, stored the way the settlement
// reads them: under "METODO_C" the daily interest is a percentage and the fine an amount; under
// any other method the daily interest is an amount and the fine a percentage. The title editor
// and the collection instructions store them through this one rule.

struct EncargosAtraso {
    double moraDiaria = 0;  // MORA_DIARIA
    double multa = 0;       // MULTA
};

// `percentualMora` and `multa` are the species' PERCENTUAL_MORA_DIARIA and MULTA; `valor` the
// title's value. The methods are CALCULO_MORA and CALCULO_MULTA of the configuration (an
// unreadable one counts as empty).
EncargosAtraso encargosAtraso(double valor, double percentualMora, double multa);
