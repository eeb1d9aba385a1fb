#pragma once
// "Documentos em Contingência EPEC não Autorizados": the NF-e issued in EPEC and not yet
// authorised, ticked and handed to the workspace's resolve, with counters and its log.
#include "framework/C_DetailGrid.h"
#include "vcl/ComCtrls.h"
#include "vcl/cxGrid.h"

class TF_eDoc;
class TDataSource;

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_eDocContingenciaEPEC(QWidget *owner, TF_eDoc *workspace);

    TQuery *Q_Nota;
    TDataSource *DS_Nota;
    TcxGrid *cxGrid1;
    TcxGridDBTableView *DBTVNota;
    int DBTVNotaSEL = 0;
    int DBTVNotaID_NOTA_FISCAL = -1;
    TButton *btnGrava, *b_Resolver, *b_localiza;
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao, *btnExportaExcel;
    TLabel *lblTransmQTD, *lblAutorizadosQTD, *lblErrosQTD;
    TRichEdit *RichProgresso;

    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

    void FormCreate() override;
    void FormShow() override;
    void B_GravaClick(QObject *sender) override;
    void b_ResolverClick(QObject *sender);
    void b_localizaClick(QObject *sender);
    void EnviaNotas(bool regenera);
    void RegeraNFe(double id_nota_fiscal);
    void MarcaNotas(int modo);
    void HabilitaAcoes(bool habilita);
    void ExibeLog(const QString &texto, const QColor &cor);
    void CopiaLogWorkspace();

private:
    void atualizaContadores();
    TF_eDoc *m_workspace;
};
