#pragma once
// "Nota de Entrada": the single-note report of the workspace's current note for a destination
// company: its number, origin and destination companies, dates and totals, then its materials
// with warehouse, quantity, unit, total and the material's average cost today.
#include "framework/C_Print_Form.h"
#include "framework/C_Relatorio.h"
#include "db/Query.h"

class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Relatorio_Nota_Entrada_Unica(QObject *owner = nullptr);

    TQuery *Q_Nota;  // the report's one row
    TQuery *Q_Item_Entrada;
    TDataSet *Nota = nullptr;  // the note printed (the detail's main query)
    TQRBand *QRBand_Corpo;
    TQRLabel *QRL_Numero, *QRL_EmpresaOrigem, *QRL_EmpresaDestino, *QRL_Entrada, *QRL_Emissao, *QRL_TotalItens, *QRL_TotalNota;

    QString EmpresaDestinoID() const { return m_empresaDestinoID; }
    void SetEmpresaDestinoID(const QString &valor);

    void QuickRep1BeforePrint();
    void TitleBandBeforePrint(TReportBand *sender, bool &printBand);

private:
    QString m_empresaDestinoID;
};

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Rel_Nota_Entrada_Unica(QWidget *owner = nullptr);
    ~TF_Rel_Nota_Entrada_Unica() override;

    TLabel *Label1;
    TEdit *NotaEntradaID;
    TGroupBox *GroupBox1;  // "Empresa"
    TLabel *Label2, *Label3;
    TEdit *EmpresaOrigemID, *EmpresaOrigemRazaoSocial;
    TEdit *EmpresaDestinoID, *EmpresaDestinoRazaoSocial;
    TSpeedButton *BtnPesquisaEmpresaDestino;
    TQuery *BuscaEmpresa;
    bool EmpresaDestinoOK = false;

    void FormShow() override;
    void FormKeyPress(QChar &key) override;
    void BtnPesquisaEmpresaDestinoClick(QObject *sender);
    void EmpresaDestinoIDExit();
    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override { B_VisualizaClick(sender); }
    void BtnCloseClick(QObject *sender);
};

extern TF_Rel_Nota_Entrada_Unica *F_Rel_Nota_Entrada_Unica;
