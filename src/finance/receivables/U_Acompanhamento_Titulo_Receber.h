#pragma once
// "Acompanhamento de Cobrança": the record editor of one collection follow-up comment of a
// receivable title (the text and, when ticked, the date of the next follow-up).
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Acompanhamento_Titulo_Receber(QWidget *owner, TDataSource *comentarios);

    TDBMemo *DBRichEdit1;  // COMENTARIO
    TCheckBox *cbProxAcompanhamento;
    TcxDBDateEdit *DBEDATA_PROX_OCORRENCIA;

    void FormShow() override;
    void cbProxAcompanhamentoClick();

private:
    void HabilitaData(bool habilita);
};
