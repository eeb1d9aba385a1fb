#pragma once
// "Detalhes Anexos": one file attached to the incoming invoice, on the detail's
// Q_NotaEntradaAnexos: the file chosen (its name shown, its bytes written by the row's save) and
// its description.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Anexos_Novo() override;

    TDBEdit *edtArquivo;
    TSpeedButton *B_Anexo;
    TDBMemo *edtDescricao;
    // The full path of the file chosen while the editor is open; empty when none.
    QString arquivoAnexado;

    void Liga(TDataSource *anexos);
    void FormShow() override;
    void B_AnexoClick(QObject *sender);
    void B_NovoClick(QObject *sender) override;
};

extern TF_Nota_Entrada_Detalhe_Anexos_Novo *F_Nota_Entrada_Detalhe_Anexos_Novo;
