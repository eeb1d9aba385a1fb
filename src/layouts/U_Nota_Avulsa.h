#pragma once
// What the service-invoice layout reads of the host's manual outgoing-invoice screen: the manual
// notes handed over under NOVRA.CLAUSULA_IN key 3, the service items of one note and its ISS
// taxation. The host owns the screen; this is the part of it the layout relies on.
#include "vcl/Forms.h"

#include <QVariantList>

class TBitBtn;
class TDataSource;
class TDBGrid;
class TQuery;
class TPrintDialog;
class TRDprint;

class TF_Nota_Avulsa : public TForm {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa(QWidget *owner = nullptr);
    ~TF_Nota_Avulsa() override;

    // The stand-alone invoice forms: the ticked notes handed over under key 0, then the form's
    // export called with this screen as owner and its text printer.
    using Exportacao = void (*)(void *dono, void *impressora);
    void ImprimeNotas(const QVariantList &notas, Exportacao exportacao);

    TQuery *Q_NotaSaida;
    TQuery *Q_Itens;       // parameter SEQUENCIAL_NOTA_SAIDA
    TQuery *Q_Tributacao;  // parameter SEQUENCIAL_NOTA_SAIDA
    TPrintDialog *PrintDialog1;
    TRDprint *RDprint;
    // The rural property chosen on the screen (0: none).
    double id_propriedade_rural = 0;

    // The screen's list of stand-alone notes, ticked in the grid, and its buttons; "Imprimir"
    // prints the ticked ones on the form the host gave (`exportacao`).
    TQuery *Q_Notas;
    TDataSource *DS_Notas;
    TDBGrid *DBGrid1;
    TBitBtn *B_Imprimir;
    TBitBtn *B_Sair;
    Exportacao exportacao = nullptr;
    void FormShow() override;
    void B_ImprimirClick();
    // Esc closes the screen, as "Sair".
    void FormKeyPress(QChar &key) override;
};

// The host's screen while it is open (from its creation to its destruction); empty otherwise. The slips of invoiced notes read their
// titles by note instead of by order while it is open.
extern TF_Nota_Avulsa *F_Nota_Avulsa;
