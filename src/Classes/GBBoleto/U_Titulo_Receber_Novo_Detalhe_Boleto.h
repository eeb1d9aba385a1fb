#pragma once
// "Impressão Boleto": the slip of one open receivable title on demand. The user picks the value
// the slip carries, a base date and a justification, then views, prints or e-mails it. Titles whose
// own account registers with the slip-registration service ("PM", "PA") are registered there and
// get the service's PDF; the others go through the slip service form, which this dialog owns.
#include "framework/C_Print_Form.h"

#include <QDate>

class TF_eDocImpressaoBoleto;
class TMaskEdit;
class TMemo;
class TQuery;
class TRadioGroup;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget *owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    TMaskEdit *edtDataBase;
    TMemo *mmJustificativa;
    TRadioGroup *rdgValorDocumento;
    QWidget *ToolButton1;
    TQuery *qryParametrosFinanceiro;
    TQuery *Q_ParametrosPlugBoleto;
    TQuery *Q_Obs_Banco;
    TQuery *Q_SolicitaPlugBoleto;

    void setSequencialTitulo(double vSequencialTitulo);
    void habilitaOpcaoValorDocumento(bool habilitar);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }

    // The base date as typed; an invalid date when the edit is empty or holds no date.
    QDate DataBase() const;
    void SetDataBase(const QDate &data);

    void FormCreate() override;
    void FormShow() override;
    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override;
    void B_EnviaClick(QObject *sender);
    void rdgValorDocumentoClick(QObject *sender);

private:
    void VisualizaOuImprime(bool visualizar);
    void ValidaDataBase();
    QString TipoRemessaTitulo(double titulo);
    void AbreConsultasPlugBoleto();
    void RecarregaParametrosPlugBoleto();
    void GeraNossoNumeroTitulo(int titulo);
    QDate VencimentoOriginal();
    QDate Hoje() const;

    TF_eDocImpressaoBoleto *Servico = nullptr;  // the slip service form, owned by the dialog
    double SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    QString FSQLPlugBoleto;
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto *F_Titulo_Receber_Novo_Detalhe_Boleto;
