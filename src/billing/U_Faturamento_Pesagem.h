#pragma once
// The truck weighing check before billing: "Verificação de Pesos" shows the weighing against the
// shipped weights and offers the release of a divergence; "Justificativa Diferença de Peso" takes
// the authorised user's justification, stores the release on the weighing's load lists and
// e-mails the user's superiors.
#include "framework/C_Global_Form5.h"

#include <QDateTime>

class TF_VerificaPeso : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_VerificaPeso(QWidget *owner = nullptr);

    TLabel *lbl_dif_peso_bruto;
    TGroupBox *gbDiferenca;
    TGroupBox *gbDiferencaLocalEmbarque;
    TButton *btnLiberarDivergencia;
    QList<QPair<QString, TLabel *>> valores;  // field name -> its value label

    double diferenca = 0;  // kept at show for the release

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void btnLiberarDivergenciaClick(QObject *sender);
};

struct TDadosJustificativa {
    double codigoEmpresa = 0;
    QChar tipo = QLatin1Char('P');
    double idPesagem = 0;
    double pesagem1 = 0;
    double pesagem2 = 0;
    double diferenca = 0;
    double limiteMenor = 0;
    double limiteMaior = 0;
    QString romaneio;
    QDateTime ultimaPesagem;
    QString placa;
    QString strMensagem;
    QString usuario;
    QString strJustificativa;
};

class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(QWidget *owner = nullptr);

    TDadosJustificativa dadosJustificativa;
    TPanel *pnlMensagemSuperior;
    TLabel *lblMensagemSuperior;
    TLabel *pnlCol[5];
    TLabel *pnlLin[5];
    TMemo *memoJustificativa;
    TButton *btnGravar;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void btnGravarClick(QObject *sender);
    // The release notice's body as the database writes it, on `data` (the server's time).
    static QString CorpoNotificacao(const TDadosJustificativa &d, const QDateTime &data);

private:
    void enviaEmail();
};

extern TF_VerificaPeso *F_VerificaPeso;
