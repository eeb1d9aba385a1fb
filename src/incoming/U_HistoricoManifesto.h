#pragma once
// "Histórico de Manifestação do Destinatário": the manifest events of one key, newest first, with
// the authority's answer of the current one.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxGrid.h"

// The description of a manifest event code column, as SQL ("Confirmação da Operação", ...).
QString SqlDescricaoEventoManifesto(const QString &coluna);

class TF_HistoricoManifesto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_HistoricoManifesto(QWidget *owner = nullptr);

    TQuery *Q_Historico;
    TDataSource *DS_Historico;
    TcxGrid *grd_Historico;
    TcxGridDBTableView *view_Historico;
    TPanel *pnlRetorno;
    TDBMemo *mmRetorno;

    // Set by the opener.
    QString chave;
    QString sEspecie;
    double empresa = 0;

    // The history of `chave`, read again.
    void AbreHistorico();
    void B_GravaClick(QObject *sender) override;

};
