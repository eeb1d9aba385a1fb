#pragma once
// "Emissão de Manifesto Carga", the owner of a company's cargo manifests (never shown: the
// freight-bill list opens its editor on a new manifest), and "Manifesto Carga Detalhe", which
// numbers and dates one manifest, keeps its observation and loads the freight bill's invoices.
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_DetailGrid.h"
#include "framework/C_EntryGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

class TF_Fretes_CTRC;

class TF_ManifestoCarga : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCarga(QWidget *owner = nullptr);

    TQuery *Q_ManifestoCarga;
    TUpdateSQL *UPD_ManifestoCarga;
    TDataSource *DS_ManifestoCarga;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TDBLookupComboBox *DBLookupComboBox1;
    TCheckBox *cbGeradas;
    TCheckBox *cbImpressos;
    TCheckBox *cbCancelados;
    TDBGrid *DBGrid1;

    // Opened by the freight-bill list: a new manifest starts on its current bill.
    bool frete = false;
    QString numero;

    void FormCreate() override;
    void B_NovoClick(QObject *sender) override;
    void Atualizar();
    // The company chosen in the lookup (0 with none).
    double Empresa() const;

private:
    void Q_ManifestoCargaAfterInsert(TDataSet *ds);
    void Q_ManifestoCargaBeforePost(TDataSet *ds);
};

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCargaDetalhe(QWidget *owner = nullptr);

    TDBEdit *edNumeroManifesto;
    TDBDateEdit *edDataEmissao;
    TDBEdit *edObservacao;
    TDBEdit *edFrete;
    TSpeedButton *b_PesquisaFrete;
    TSpeedButton *b_CarregaNotas;
    TSpeedButton *b_ExcluiItem;
    TQuery *Q_ManifestoCargaItem;
    TUpdateSQL *UPD_ManifestoCargaItem;
    TDataSource *DS_ManifestoCargaItem;
    TDBGrid *DBGrid1;

    // NOTAS_MANIFESTO of the freight bill last looked up.
    QString notas;

    void LigaManifesto(TDataSource *fonte);
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;

    void PesquisaFrete();
    // Reads the bill of the number typed, within the manifest's company, and links the manifest.
    void ConsultaFrete();
    // Saves the manifest and adds the bill's invoices that it does not hold yet, in one transaction.
    void CarregaNotas();
    void ExcluiItem();
    void ReabreItens();

private:
    double empresaManifesto() const;
};

extern TF_ManifestoCarga *F_ManifestoCarga;
extern TF_ManifestoCargaDetalhe *F_ManifestoCargaDetalhe;

// "&Manifesto" of the freight-bill list: the editor on a new manifest of the list's current bill.
void NovoManifestoFrete(TF_Fretes_CTRC *lista);
