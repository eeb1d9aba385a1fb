#pragma once
// "Layout Nota Fiscal": the invoice layouts kept in NOVRA_FIS.LAYOUT_NOTA_FISCAL (each order
// category names the one its invoices print with), their editor with the report designer, and the
// paper-form routines the workspace uses before it prints invoices on the pre-printed form.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "framework/C_EntryGrid.h"
#include "print/ReportTemplate.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <functional>

class TCustomReport;
class TF_LayoutNotaFiscalDetalhe;
class QPlainTextEdit;

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscal(QWidget *owner = nullptr);
    ~TF_LayoutNotaFiscal() override;

    // The printer the paper-form routines work on; empty: the default printer.
    QString PrinterName;
    // Paper form of the printer: the printer, its forms and the one made its default.
    TComboBox *CB_Impressora;
    TComboBox *CB_Formulario;
    TBitBtn *B_DefineFormulario;

    // Adds the form FormName of ax × ay centimetres to the printer (replacing one of that name)
    // and selects it as the printer's paper.
    void SetCustomForm(const QString &FormName, int ax, int ay);
    // Makes the form the printer's default paper.
    void SetFormToPrinter(const QString &FormName);

    void FormCreate() override;
    void FormShow() override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void CB_ImpressoraChange(QObject *sender);
    void B_DefineFormularioClick(QObject *sender);

private:
    void MainTableAfterInsert(TDataSet *dataSet);
};

// The report designer: the layout's text, saved into the row when the user says so at closing.
class TF_GeradorRelatorios : public TForm {
    Q_OBJECT
public:
    explicit TF_GeradorRelatorios(QWidget *owner = nullptr);
    QPlainTextEdit *Texto;
    // The layout text as loaded; the report is modified when the text differs from it.
    QByteArray Original;
    bool Modified() const;
    // The close handler; false keeps the designer open.
    std::function<bool()> OnClose;
    void FormCloseQuery(bool &canClose) override;
};

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscalDetalhe(QWidget *owner = nullptr);
    ~TF_LayoutNotaFiscalDetalhe() override;

    TDBText *DBText1;
    TDBEdit *DBEditDescricao;
    TBitBtn *B_AbrirArquivo;
    TDataSource *DS_Principal;
    TQuery *ppQ_Reports;
    TQuery *Q_NotaFiscal;
    TQuery *Q_ItemNota;
    TDataSource *DS_NotaFiscal;
    TDataSource *DS_ItemNota;
    // The VAT-withholding receipt a layout may print (parameter ID_RELACIONAMENTO_RETENCAO_IVA).
    TQuery *Q_Imprime_Comprovante_Retencao;
    TDataSource *DS_Imprime_Comprovante_Retencao;
    TF_GeradorRelatorios *RB_Designer = nullptr;
    TCustomReport *CurrentReport = nullptr;

    void NewReport();
    void AtualizaQuerysReport();
    void DestroiFonteDados();
    void LoadReport();
    void DesignReport();
    // False when the user cancels: the designer stays open.
    bool DesignerClose();
    void ppQ_ReportsAfterPost();
    void B_AbrirArquivoClick(QObject *sender);
    void FormShow() override;
    void FormClose(TCloseAction &action) override;

private:
    // The report data pipelines the layouts read, by name.
    rpt::Pipelines FontesDados() const;
};

extern TF_LayoutNotaFiscal *F_LayoutNotaFiscal;
extern TF_LayoutNotaFiscalDetalhe *F_LayoutNotaFiscalDetalhe;
