#pragma once
// " Nota Fiscal Eletrônica": the NF-e generator for an emitter outside the module. Emitter type 2
// imports files: every invoice of a call goes, in the pipe-separated NF-e text layout, into one
// file of the company's exchange folder, and each invoice's text is kept in the database. Emitter
// type 1 reads the invoices itself: the generator lists their NF-e under key 2 of
// NOVRA.CLAUSULA_IN, shows the conference DANFE and offers the emitter's web page.
#include "db/Query.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <functional>
#include <vector>

class QProgressBar;
class TCustomReport;
class TReportImage;

// The internal numbers of the selected invoices (at most 200).
using TNronf = std::vector<int>;

class TF_NFe : public TForm {
    Q_OBJECT
public:
    explicit TF_NFe(QWidget *owner = nullptr);

    static constexpr int MaximoNotas = 200;

    // The whole export of `count` invoices of kind tpnf (one of the seven of
    // nfe_txt::consultasDoTipo); nfini is the first NF-e number in homologation (kind "F"), or
    // -1; funcaoEmissor 1 shows the progress window and allows the conference DANFE.
    void gerarNFe(const TNronf &nronf, int count, const QString &tpnf, double nfini, int funcaoEmissor);

    TLabel *lblBuscandoNFs;
    TLabel *lblMontandoNFe;
    TLabel *lblGravandoNFe;
    QProgressBar *GaugeProgressao;
    TQuery *Q_NF, *Q_NFItem, *Q_NF_Referenciadas, *Q_infCpl, *Q_TotalNFP, *Q_NPR, *Q_Titulo, *Q_Parametros, *Q_Busca;
    TQuery *Q_Relatorio, *Q_RelatorioItens, *Q_RelatorioFatura;
    TCustomReport *Relatorio = nullptr;
    TReportImage *ppImage2 = nullptr;

    // The file written by the last call (empty when none).
    QString arquivoGerado;
    // Called before each invoice's text is logged (tests fail a chosen one).
    std::function<void(int sequencialNota)> antesDoLog;

private:
    void criaRelatorio();
    void RelatorioBeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void ppDetailBand2BeforePrint();
    void etapa(TLabel *ativa, TLabel *anterior);
};

extern TF_NFe *F_NFe;

// The file's name: "NFe_" lowest "-" highest "_" user "_" DDMMYYYYHHMMSS, the load-list part and
// ".txt", with \ / : * ? " < > | taken out of the user and the load-list part.
QString NomeArquivoNFe(qint64 menor, qint64 maior, const QString &usuario, const QDateTime &quando, const QString &romaneio);

// The invoiced-notes form's generator: F_NFe created for the call, shown, run and released.
void GeraNFeNotasFaturadas(QWidget *dono, const std::vector<int> &chaves, int quantidade, const QString &tpnf, double nfini, int funcaoEmissor);
