#pragma once
// "Impressão de Documentos", the general form: one document model chosen by its code, its
// parameters asked on controls built from the model's parameter rows (text, number, date and
// lists of values, with lookups), then merged and printed or previewed by the model engine.
// ImprimeDocumentoSemTela and VisualizaDocumentoSemTela do the same for a caller without
// showing the form.
#include "edoc/U_ModeloDocumento.h"
#include "framework/C_Print_Form.h"

class TParams;
class TQuery;

class TF_ImprimeDocumento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QWidget *owner = nullptr);
    ~TF_ImprimeDocumento() override;

    TLabel *lblCodigo;
    TEdit *edtDocumento;
    TSpeedButton *btnDocumento;
    TLabel *lblDocumento;
    TGroupBox *gbParametros;
    TQuery *qryParametros;
    TQuery *Q_Reports;
    QString NovoDocumento, AntigoDocumento;
    TModeloDocumento Modelo;  // the engine's state of this form

    void FormCreate() override;
    void FormClose(TCloseAction &action) override;
    void btnDocumentoClick(QObject *sender);
    void edtDocumentoEnter(QObject *sender);
    void edtDocumentoChange(QObject *sender);
    void edtDocumentoKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void edtDocumentoExit(QObject *sender);
    void gbParametrosEnter(QObject *sender);
    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override { B_VisualizaClick(sender); }

    void ImprimeDocumentoSemTela(double ID, const TParams &Params, QObject *Sender);
    void VisualizaDocumentoSemTela(double ID, const TParams &Params, QObject *Sender);

    void MontaParametros(double modelo);
    void LimpaParametros();
    void AtribuiParametros(double modelo);
    void PesquisaParametro(QObject *sender);
    void PesquisaParametroLista(QObject *sender);
    void DescricaoParametro(QObject *sender);
    QString ConsultaParametro(double modelo, const QString &parametro);

private:
    double codigo() const;
    void executa(bool imprimir, QObject *sender);
    void entregaListas();
    QWidget *controle(const QString &nome) const;
    QWidget *alvoPesquisa(QObject *sender, QString &sql);
    void recebeResposta(QWidget *alvo, const QVariant &resposta);
    void semTela(double ID, const TParams &Params, QObject *Sender, bool imprimir);
};

extern TF_ImprimeDocumento *F_ImprimeDocumento;
