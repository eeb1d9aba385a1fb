#pragma once
// "Devoluções Notas Saída": the host's return-invoice screen, as far as the return-invoice forms
// read it. The clerk ticks the returns to print, may choose a rural property for their address,
// and prints: the ticked returns go under NOVRA.CLAUSULA_IN key 0 and the configured form's export
// is called with the screen and its printer. The module never creates nor assigns the screen; the
// screen sets F_Devolucao_Nota_Saida while it is open.
#include "db/Query.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"

#include <set>

class TF_Devolucao_Nota_Saida;
extern TF_Devolucao_Nota_Saida *F_Devolucao_Nota_Saida;

class TF_Devolucao_Nota_Saida : public TForm {
public:
    explicit TF_Devolucao_Nota_Saida(QWidget *owner = nullptr);
    // Inline, so the class has no out-of-line virtual member: the module, which reads the screen
    // but is linked without it, then carries the class's type information itself.
    ~TF_Devolucao_Nota_Saida() override
    {
        if (F_Devolucao_Nota_Saida == this)
            F_Devolucao_Nota_Saida = nullptr;
    }

    TQuery *Q_Devolucao;        // the returns; the current row is the screen's current return
    TDataSource *DS_Devolucao;
    TDBGrid *DBGrid1;
    TPrintDialog *PrintDialog1;
    TRDprint *RDprint1;
    TEdit *E_Propriedade;       // the rural property's id (empty: none)
    TLabel *L_Marcadas;
    TButton *B_Marcar;
    TButton *B_Imprimir;
    TButton *B_Sair;

    // The rural property chosen for the returns printed (ID_PROPRIEDADE_RURAL); 0: none.
    double propriedade_rural = 0;
    // The export of the customer's return-invoice form: called with the screen and its printer.
    void (*Exportacao)(void *tela, void *impressora) = nullptr;
    std::set<double> marcadas;

    void Abre();
    // Ticks or unticks the current return.
    void MarcaAtual();
    // The ticked returns under key 0, then the form's export.
    void Imprime();
};
