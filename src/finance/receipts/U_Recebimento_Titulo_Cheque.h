#pragma once
// Settlement by post-dated cheques: the cheques of a posting (written to NOVRA_FIN.CHEQUE_PRE as
// the editor saves them) and, on "&OK", one receipt per work row linked to every cheque of the
// posting. The cheque dialog holds all of it in one unit of work, so a posting is written whole
// or not at all.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace recebimento {

// A cheque as the editor types it.
struct Cheque {
    QVariant chave;  // SEQUENCIAL_CHEQUE_PRE; Null until saved
    QVariant banco;
    QString agencia, conta, numero, codigoBarra, portador, especie;
    QVariant cliente, empenho, representante;
    QDate vencimentoOriginal, vencimento;
    double valor = 0;
};

// The cheques of a posting (`Q_Cheque_Pre`): those of the base day (:DATA) drawn after the key
// taken when the posting began (:ultima_sequence), with bank name, species and payer.
QString sqlChequesPre();
// The key the posting's cheques come after.
QVariant inicioChequesPre();

// A new cheque of the work row of a title: its client, commitment and agent, and the species of
// the local company's cheques.
Cheque novoCheque(const QVariant &titulo, const QVariant &local);
Cheque leCheque(const QVariant &chave);
// Writes the cheque: a new one takes its key, the base day, the company, the bank account
// (SEQUENCIAL_CONTA_CORRENTE), "F" and collection 0; both take the agency and species keys of
// their codes. The caller's unit of work holds it.
void gravaCheque(Cheque &c, const QDate &base, const QVariant &local, const QVariant &contaCorrente);
void excluiCheque(const QVariant &chave);

// The net total of the work rows and the total of the posting's cheques.
double totalLiquidoTrabalho();
double totalCheques(const QList<QVariant> &cheques);
// The two totals agree as texts with two decimals.
bool totaisIguais(double a, double b);
QString mensagemTotaisCheque();
// A due date before the server's day: warned of, never refused.
bool vencimentoPassado(const QDate &d);
QString mensagemVencimento();
// A typed barcode that is not a whole line on a new cheque.
QString mensagemCodigoBarra();

// "&OK": per work row, in title order, one receipt, and one link to each cheque; in a unit of
// work of its own inside the caller's (a failure leaves neither receipts nor links).
void lancaCheques(const QList<QVariant> &cheques);

}  // namespace recebimento
