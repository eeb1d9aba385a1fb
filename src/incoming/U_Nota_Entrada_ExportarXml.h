#pragma once
// "Exportar XML": the stored supplier XML of chosen incoming notes written into the company's
// folder tree under its base path (the fiscal books' parameters), one file per note, for the
// accountants' and tax software that read them there.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxGrid.h"

#include <QColor>
#include <QDate>
#include <QHash>

// Where a note's file goes: base / company CNPJ / entry "yyyy-mm" / "NF" + key + ".xml", joined
// with the platform's separator. Empty, with the reason in `erro`, when the key is not 44 digits
// or the CNPJ not digits only (a CNPJ or CPF in its usual punctuation counts as its digits):
// neither may add anything else to the path.
QString CaminhoArquivoXmlNota(const QString &base, const QString &cgc, const QDate &entrada, const QString &chave, QString *erro = nullptr);

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_ExportarXml(QWidget *owner = nullptr);

    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TDBLookupComboBox *Combo_Empresa;
    TLabel *lbCaminho;
    TEdit *DataInicialEd, *DataFinalEd;
    TQuery *Q_Nota_Entrada;
    TDataSource *DS_Nota_Entrada;
    TcxGrid *grd_NotasEntrada;
    TcxGridDBTableView *view_NotasEntrada;
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    std::vector<TLabel *> legenda;

    // Set by the opener: its company, and the font colours of the note letters of its legend.
    double empresaWorkspace = 0;
    QHash<QString, QColor> coresSituacao;
    void AplicaLegenda();

    void AtualizaDados();
    void Combo_EmpresaCloseUp();
    void Q_EmpresaAfterScroll();
    void DataInicialEdPropertiesEditValueChanged();
    void DataFinalEdPropertiesEditValueChanged();
    void MarcaTodasNotas(int valor);
    void InverteSelecaoNotas();
    int QuantidadeNotasSelecionadas() const;
    QColor view_NotasEntradaCustomDrawCell(TDataSet *ds, int registro) const;
    void FormShow() override;
    void B_GravaClick(QObject *sender) override;

private:
    void abreNotas(double empresa);
    double empresaCombo() const;
};
