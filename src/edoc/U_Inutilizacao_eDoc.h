#pragma once
// "Inutilização": voids one range of NF-e or NFS-e numbers of the current company at the
// document-manager service and stores the range with the protocol it returns; lists the ranges
// already voided. "Inutilização CTe" (U_Inutilizacao_CTe.h) is the CT-e variant by emitter.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "net/HttpClient.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxGrid.h"

// What the two voiding dialogs share: the typed range, the confirmation and checks, the request,
// the success test of the reply and the list.
class TF_InutilizacaoBase : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_InutilizacaoBase(QWidget *owner = nullptr);

    TEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;  // series, first and last number, justification
    TSpeedButton *B_Grava;                          // "&Inutilizar"
    TcxGrid *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;
    TQuery *Q_Inutilizacoes;
    TDataSource *DS_Inutilizacoes;
    QString ServerURL;
    net::HttpClient IdHTTP1;

    void B_GravaClick(QObject *sender) { inutiliza(); }
    void inutiliza();
    // Raises with the service's text when the reply is not a voiding (code 102) of the range.
    static void validaException(const QString &retorno);
    void setarProtocolo(const QString &numero_protocolo) { m_protocolo = numero_protocolo; }
    void setarRetorno(const QString &retorno_edoc) { m_retorno = retorno_edoc; }
    QString protocolo() const { return m_protocolo; }
    QString retorno() const { return m_retorno; }
    double idLinha() const { return m_id; }

protected:
    // The row is started by the first key typed: its id (and the operation chosen then).
    virtual void iniciaLinha() = 0;
    virtual bool validaEspecifica() { return true; }
    virtual void EnviaInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa, const QString &serie,
                                   const QString &justificativa) = 0;
    // POSTs the form with the service's cookie line; the reply's text.
    QString posta(const QString &caminho, const QString &cookieCnpj, const QString &grupo, const QString &usuario, const QString &senha,
                  const QStringList &campos);
    void limpaEdicao();
    virtual void atualizaGrid() = 0;
    // The reply with every "|" and ";" as a blank: the protocol is the text before the first
    // blank, `resto` what follows it.
    static QString protocoloDaResposta(const QString &retorno, QString &resto);
    double m_id = 0;
    double m_codigoEmpresa = 0;
    QString m_protocolo, m_retorno;
};

class TF_Inutilizacao_eDoc : public TF_InutilizacaoBase {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QWidget *owner = nullptr);
    TComboBox *cmbOperacao;  // "0 - Entrada", "1 - Saída"

    void setarTipoInutilizacao(double pnota_servico_eletronica) { m_tipo = pnota_servico_eletronica; }
    double tipoInutilizacao() const { return m_tipo; }
    void FormShow() override;
    void validaRetornoInutilizacao(const QString &retorno);

protected:
    void iniciaLinha() override;
    void EnviaInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa, const QString &serie,
                           const QString &justificativa) override;
    void atualizaGrid() override;

private:
    double m_tipo = 0;
    int m_operacao = 1;
};
