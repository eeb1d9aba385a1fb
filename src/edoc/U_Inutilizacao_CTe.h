#pragma once
// "Inutilização CTe": voids a range of CT-e numbers of one emitter (a carrier entity that issues
// CT-e) on behalf of a company the user may choose; the list follows the emitter.
#include "edoc/U_Inutilizacao_eDoc.h"

class TF_Inutilizacao_CTe : public TF_InutilizacaoBase {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QWidget *owner = nullptr);
    TComboBox *DBLookupComboBox1;  // "Empresa": the permitted companies, item data the code
    TEdit *edtEmitente;            // the emitter's entity code
    TSpeedButton *sbEmitente;
    TLabel *lblEmitente;

    void FormShow() override;
    void setarEmitenteDefault();
    void edtEmitenteExit();
    void sbEmitenteClick(QObject *sender);
    void DBLookupComboBox1CloseUp();
    void validaRetornoInutilizacao(const QString &retorno);
    void gerenciaChamadaInutilizacao(double, double) {}
    double emitente() const { return m_emitente; }
    double emitentePadrao() const { return m_emitentePadrao; }
    double empresaEscolhida() const;

protected:
    void iniciaLinha() override;
    bool validaEspecifica() override;
    void EnviaInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa, const QString &serie,
                           const QString &justificativa) override;
    void atualizaGrid() override;

private:
    double m_emitente = 0;        // the row's emitter
    double m_emitentePadrao = 0;  // the chosen company's own emitter, 0 when none
};
