#pragma once
// The slip-registration client: registers receivable titles as slips with the outside
// registration service, has the service render registered slips as one PDF, downloads it, keeps it
// as the title's stored slip, and prints or opens it through the shell routine. Free routines
// holding no state between calls; the owner argument is not used.
//
// Settings ([plugboleto]): endereco (the service), endereco_impressao (the PDF downloads),
// cnpj_sh, token_sh, cnpj_cedente (sent as headers), and the optional ca_file (trusted
// certificates for https) and espera_pdf (seconds a print batch may take to be ready, default 30).
// None of them is ever written to a message or a log.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class TDataSet;
class TQuery;
class TRichEdit;

struct TDadosBoleto {
    double sequencialTitulo = 0;  // SEQUENCIAL_TITULO_RECEBER
    double valorBoleto = 0;       // the title's VALOR
    QString nomeArquivo;          // the stored file name
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;     // the downloaded PDF
};

// Registers every title of the dataset, one request per title; an accepted title gets its
// integration id and its account's remittance type. Each title's outcome goes to the log (red for
// failures, green for successes) or, without one, failures to a message box.
void IncluirBoletosPlugBoleto(QObject *owner, TDataSet *titulos, TQuery *observacaoBanco, TRichEdit *log);
// For every registered title of the dataset: its PDF, stored as a slip of the title for the screens
// "E-DOC" (only when it has none) and "TITULOS_RECEBER".
void GravarPDFBoletosPlugBoleto(QObject *owner, TDataSet *boletos, const QString &origem, const QString &tela, const QString &justificativa);
// One PDF of every registered title of the dataset, saved in the folder (the user's temporary
// folder without one) and printed ("Print") or opened ("Open"); any other action only saves it.
void ImprimirBoletosPlugBoleto(QObject *owner, TQuery *boletos, const QString &acao, TRichEdit *log, const QString &pasta);

// Gives the title its bank number (nosso número) before it is registered. A transaction opened
// here is committed, or rolled back when the number cannot be generated; the failure is raised
// again with the database's text.
void GerarNossoNumeroPlugBoleto(double titulo);

// TIPO_REMESSA of the bank account; empty when the account has none or does not exist.
QString TipoRemessaConta(const QVariant &conta);

// The registration body of every title of the dataset (a JSON array), as the routines send it.
QByteArray MontarJSONBoletos(TDataSet *titulos, TQuery *observacaoBanco);
// The print request of the given integration ids, from the dataset's current row.
QByteArray MontarJSONImpressao(TDataSet *boletos, const QStringList &ids);
// Letters and digits only: the integration ids that may name a file.
bool IdIntegracaoValido(const QString &id);
