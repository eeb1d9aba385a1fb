#pragma once
// The slip service form, never shown: its callers (the billing workspace after invoice
// generation, the electronic-document workspace, the receivables screens) put their invoices
// (NOVRA.CLAUSULA_IN key 9) or one title (key 10) in place, set its public fields, call one
// operation and release it. A run numbers each open collection title, fills and renders its slip
// to PDF, stores the PDF with its typeable line, queues the slip e-mail when asked, and at the end
// merges and prints or opens the slips (never for the billing workspace). Nothing here commits:
// inside a caller's transaction every number, slip and row commits or rolls back with it.
#include "Classes/GBBoleto/PreencheTituloBoleto.h"
#include "Classes/GBBoleto/U_CobreBemX.h"
#include "Classes/GBBoleto/gbCobranca.h"
#include "framework/C_Filter.h"
#include "print/Report.h"

#include <QDate>
#include <QStringList>

class TQuery;

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoBoleto(QWidget *owner = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    TSpeedButton *b_Sair;
    TQuery *Q_Impressao_Boleto_Laser;
    // The standard trade bill of the invoices under NOVRA.CLAUSULA_IN key 8: one page per title,
    // two copies of the bill on it.
    TQuery *Q_Duplicata;
    TCustomReport *ppRpDuplicata;
    void CriaRelatorioDuplicata();
    TQuery *qryDadosEmail;
    TQuery *qryEntidade;
    TgbTitulo *gbBoleto;
    TPreencheTituloBoleto Preenchimento;  // the fill and its parameter queries

    // Set by the callers between creation and the call.
    double Empresa = 0;
    int Faturamento = 0;   // 1: called by the billing workspace, nothing printed or opened
    int Imprimir = 1;      // 1: print at the end; 0: open
    double ID_SERASA_PEFIN_ITEM = 0;
    int EnviaBoletoApenasSeNaoExistir() const { return m_enviaApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int valor) { m_enviaApenasSeNaoExistir = valor == 1 ? 1 : 0; }

    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    bool GerarBoleto(const QString &Origem, const QString &Operacao, int OpcaoValor, const QDate &DataBase, const QString &Justificativa,
                     bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    QString carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList &Boletos);

    // The slip e-mail of one title, queued with the file Caminho or, without it, the title's
    // stored slip attached.
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString &Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    QString EmailsFinanceiroEntidade(double IdEntidade);

    bool ExisteBoletoGerado(double SequencialTitulo);
    QString GeraNossoNumeroBoleto();
    bool GravaBoleto(const QString &Caminho, const QString &Origem, double SequencialTitulo, double Valor, const QString &Justificativa,
                     const QString &LinhaDigitavel, const QStringList &Linhas, const QString &LocalPagamento,
                     const QStringList &MensagemInstrucao);
    QString NomeArquivoBoleto(double SequencialTitulo);

    // The current slip, as the slip-configuration check and the component printing read it.
    QString NumeroBoletoTitulo;
    double Seq_Titulo = 0;
    QString Codigo_Banco;
    QVariant Banco_Correspondente, conta_correspondente;
    QVariant banco_NN, sequencial_conta;
    bool VDivergenciaHomologacao = false;

    void FormCreate() override;

    // The outside slip component's account object of the last title printed through it, and
    // its image folder.
    std::unique_ptr<TCobreBemXContaCorrente> CobreBemX;
    QString CaminhoExe;
    QString HTMLBoletoBanco(const QVariant &codigoBanco);

protected:
    // Accounts flagged for the outside slip component print the current title through it.
    virtual void ImprimeBoletoCobreBemX();
    void ConfiguraContaCobreBemX();
    void IncluiDocumentoCobreBemX();

private:
    QString m_sqlLaser, m_sqlAvulsa;
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    int m_enviaApenasSeNaoExistir = 0;
};

extern TF_eDocImpressaoBoleto *F_eDocImpressaoBoleto;
