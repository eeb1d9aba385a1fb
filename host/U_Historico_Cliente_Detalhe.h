#pragma once
// The host's client history screen, as far as the module reads it: the client's receivable titles,
// whose current row is the title the return details show, and the return order entry the host
// opens from it with the return details button shown. The module never creates nor assigns the
// screen; the host sets F_Historico_Cliente_Detalhe while it is open.
#include "db/DataSource.h"
#include "db/Query.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"

class TF_Historico_Cliente_Detalhe : public TForm {
public:
    explicit TF_Historico_Cliente_Detalhe(QWidget *owner = nullptr);

    TQuery *Q_Titulo;  // the client's titles (parameter CODIGO_CLIENTE), SEQUENCIAL_TITULO_RECEBER
    TDataSource *DS_Titulo;
    TDBGrid *DBGrid1;

    // Lists the client's titles, the newest first.
    void AbreCliente(const QVariant &cliente);
};

extern TF_Historico_Cliente_Detalhe *F_Historico_Cliente_Detalhe;
