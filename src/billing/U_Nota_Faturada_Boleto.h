#pragma once
// "Detalhe Nota Faturada": the slips of the open titles of one load list's invoiced notes, printed
// on pre-printed forms through the bank's dot-matrix layout or, where the company prints slips on
// a laser printer, one slip per title through the slip engine.
#include "framework/C_Filter.h"
#include "framework/U_NumEdit.h"
#include "print/TextPrinter.h"
#include "vcl/DBGrids.h"

#include <QVariant>
#include <memory>

class TQuery;
class TDataSource;
class TF_eDocImpressaoBoleto;

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(QWidget *owner = nullptr);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    double Empresa = 0;  // 0: the current company
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa, RamoAtividade;
    double banco = 0;
    QString sql_impressao_boleto, sql_boleto_laser;

    TQuery *Q_Nota;
    TQuery *Q_NotaMarchant;
    TQuery *Q_Indice;
    TQuery *Q_Impressao_Boleto;
    TQuery *Q_Impressao_Boleto_Avulsa;  // the same slips for the host's stand-alone invoices
    TQuery *Q_SequenciaBoleto;
    TDataSource *DS_Nota;
    TDBGrid *DBGrid1;
    TCheckBox *CheckBox1;
    TNumEdit *CurrencyEdit1;
    TSpeedButton *b_banco;
    TLabel *Label5;
    TDateTimePicker *AdrockDateTimeEdit1;
    TNumEdit *boleto_1;
    TNumEdit *boleto_2;
    TSpeedButton *b_Sair;
    TSpeedButton *b_imprime;
    TSpeedButton *B_ImpressaoLaser;
    TRDprint *RDprint;
    // The laser path prints through the slip service's engine (its title query, fill, slip
    // component and outside slip component).
    TF_eDocImpressaoBoleto *Servico;

    void FormCreate() override;
    void FormShow() override;
    void B_CancelaClick(QObject *sender) override;
    void CurrencyEdit1Exit(QObject *sender);
    void b_bancoClick(QObject *sender);
    void CheckBox1Click(QObject *sender);
    void b_imprimeClick(QObject *sender);
    void B_ImpressaoLaserClick(QObject *sender);

private:
    int imprimeLaser = 0;
    // The selected notes under NOVRA.CLAUSULA_IN key 0; false when none is selected.
    bool notasSelecionadas();
    void reabreNotas();
};

extern TF_Nota_Faturada_Detalhe_Impressao *F_Nota_Faturada_Detalhe_Impressao;
