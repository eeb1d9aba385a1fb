#pragma once
// The fill of one slip from a row of the slip service's title query: parties, account, bank,
// dates, values, wallet and instruction lines with each bank's rules, the observation text with
// its variables, the eight stored instruction lines, and the configuration values the slip
// check reads. One object serves every title of a run; the slip is reset for every title.
#include "Classes/GBBoleto/gbCobranca.h"

#include <QVariant>
#include <memory>

class TDataSet;
class TQuery;

class TPreencheTituloBoleto {
public:
    TPreencheTituloBoleto();
    ~TPreencheTituloBoleto();

    // State of the run, set by the slip service before each title.
    int OpcaoValor = 0;
    QString NumeroBoletoTitulo;
    QString Codigo_Banco;
    QVariant Banco_Correspondente;  // null when the title has none
    QString Metodo_Faturamento;
    QString Calculo_Mora;

    // The run's parameter queries, opened once with the first title's company.
    TQuery *Q_Parametros;
    TQuery *Q_ParametrosFinanceiro;
    TQuery *Q_DadosCedente;
    TQuery *Q_AgenciaBoleto;  // opened per title before the fill, closed by it
    TQuery *Q_Observacao_Banco;
    void AbrirParametros(double empresa);
    void AbrirAgenciaBoleto(const QVariant &contaCorrente, const QVariant &contaCorrespondente);

    // The current slip.
    bool ObservacaoValorAbatimento = false;
    QString V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;
    QString LinhaDigitavel;
    QString LocalPagamento;  // the first 70 characters
    QStringList LinhasInstrucao;  // eight lines

    void PreencheTituloBoleto(TDataSet *titulo, TgbTitulo &gbBoleto);
    QString MontaObservacaoBoleto(const QString &texto, TDataSet *titulo, int opcaoValor, int gerarObsPadraoVariaveis);
    QStringList LinhasInstrucaoBoleto(const TgbTitulo &gbBoleto) const;
    static QString FormataCNPJAvalista(const QString &texto);

private:
    QString m_observacao;  // the observation text of the current slip, variables replaced
};
