#pragma once
// "Consulta Cliente Sefaz": the customers of a load list checked in the taxpayer registry before
// the load list is billed (TF_FaturamentoConsultaClienteSefaz) or goes to shipping
// (TF_ExpedicaoNovoConsultaClienteSefaz). One line per order in the pane; a customer the
// registry does not enable is blocked and recorded; the caller reads the verdict afterwards.
#include "framework/C_Global_Form5.h"
#include "vcl/ComCtrls.h"

#include <QPointer>
#include <QString>

class QProgressBar;
class TF_SEFAZ;

class TConsultaClienteSefaz : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TConsultaClienteSefaz(QWidget *owner);
    ~TConsultaClienteSefaz() override;

    double romaneioConsulta = 0;
    bool bloqueado = false;
    QString sMsg;  // the codes of the blocked customers, one per blocking order line
    double qtdeNaoConsultado = 0;

    TLabel *lblConsultandoRomaneio;
    QProgressBar *barraProgressoConsulta;
    TPanel *pnlCenter;
    TRichEdit *redtResultado;

    // Shows the dialog (the check runs when it becomes active) when the load list has orders
    // whose category asks for the check; otherwise leaves an empty verdict.
    void gerenciaConsultaClienteSefaz(double romaneio);
    void executaConsultaSefaz();
    // A supervisor who holds the release right logs in; True when he did, the release recorded.
    bool validarPedidosSemConsulta();

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;

protected:
    // The orders to check of romaneioConsulta (parameter ROMANEIO), and which of the load
    // list's orders each twin takes.
    QString sqlPedidos() const;
    virtual QString condicaoRomaneio() const = 0;
    virtual QString colunaSituacao() const = 0;
    virtual QString statusPessoaNaoJuridica() const = 0;
    virtual QString statusNaoConsultado() const = 0;
    virtual QString tipoLiberacao() const = 0;

private:
    void escreveLinha(const QString &texto, const QColor &cor);
    void gravaOcorrencia(double cliente, const QString &cgc, const QString &historico, const QString &resposta);
    void gravaSituacao(double pedido, const QString &situacao);
    QString tipoUltimoHistorico(double cliente);
    void acrescentaBloqueado(const QString &cliente);

    TF_SEFAZ *m_sefaz = nullptr;
    QPointer<TF_SEFAZ> m_sefazAnterior;  // another screen's, given back if it still exists
    bool m_consultaFeita = false;
};

class TF_FaturamentoConsultaClienteSefaz : public TConsultaClienteSefaz {
    Q_OBJECT
public:
    explicit TF_FaturamentoConsultaClienteSefaz(QWidget *owner = nullptr);

protected:
    QString condicaoRomaneio() const override;
    QString colunaSituacao() const override { return QStringLiteral("SITUACAO_SEFAZ_FATURAMENTO"); }
    QString statusPessoaNaoJuridica() const override;
    QString statusNaoConsultado() const override;
    QString tipoLiberacao() const override { return QStringLiteral("F"); }
};

class TF_ExpedicaoNovoConsultaClienteSefaz : public TConsultaClienteSefaz {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget *owner = nullptr);

protected:
    QString condicaoRomaneio() const override;
    QString colunaSituacao() const override { return QStringLiteral("SITUACAO_SEFAZ_EXPEDICAO"); }
    QString statusPessoaNaoJuridica() const override;
    QString statusNaoConsultado() const override;
    QString tipoLiberacao() const override { return QStringLiteral("E"); }
};
