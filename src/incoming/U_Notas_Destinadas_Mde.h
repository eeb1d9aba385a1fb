#pragma once
// "Manifestação do Destinatário": the keys ticked on the received documents, the event to send
// for them and its justification; and how a received document is drawn by its manifest state.
#include "framework/C_Filter.h"

#include <QColor>

class TF_Notas_Destinadas_Mde : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Notas_Destinadas_Mde(QWidget *owner = nullptr);

    TMemo *Memo1;  // "Chaves"
    TDateTimePicker *cxDataEvento;
    TEdit *edFuso;
    TComboBox *ComboBox1;  // "Evento"
    TMemo *Memo2;          // "Justificativa"

    // The event code sent for an item of the event list.
    static QString CodigoEvento(int item);
    // The list as the species asks: NF-e without "Desacordo", CT-e fixed on it.
    void PreparaEventos(const QString &especie);
};

extern TF_Notas_Destinadas_Mde *F_Notas_Destinadas_Mde;

namespace documentos_recebidos {

struct Aparencia {
    QColor cor;
    bool riscada = false;
};

// The font of a received document's row from its situation, manifest ("Não", "Sim",
// "Sim/Confirmado"), XML and registration ("Sim"/"Não"), latest event and ciência flag.
Aparencia aparencia(const QString &situacao, const QString &mde, const QString &xml, const QString &cadastrado, const QString &evento,
                    const QString &ciencia);

// The legend's captions and colours, in the order shown.
struct ItemLegenda {
    const char *texto;
    QColor cor;
};
const std::vector<ItemLegenda> &legenda();

}  // namespace documentos_recebidos
