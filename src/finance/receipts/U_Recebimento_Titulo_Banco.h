#pragma once
// Settlement by bank deposit and the settlement line's amounts: the line's gross or net amount
// from the other one with its additions and discounts, the accounts its amounts need, the bank
// account and document a deposit may take, and the deposit itself: one bank movement for the
// work rows' net total and one receipt per title, all in one unit of work (a savepoint of the
// caller's transaction when one is open, never committed then).
#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace recebimento {

// "&Bruto" typed: the net from the gross; "&Líquido" typed: the gross from the net.
void atualizaValor(LinhaRecebimento &linha, bool brutoDigitado);
// The box for the first amount above 0 without an account ("Falta Conta Acréscimo 1 !" ...),
// empty when every amount has its account.
QString faltaConta(const LinhaRecebimento &linha);

// A work row as the line editor shows it: amounts, the accounts' numbers, day and remark.
struct LinhaTrabalho {
    LinhaRecebimento linha;
    QString observacao;
    QString especie, numero;
    QDate vencimento;
    double valor = 0, valorAberto = 0;
};
LinhaTrabalho linhaTrabalho(const QVariant &titulo);
// A settled title's receipt row the same way: a title's own receipt by its key (`chave`), a bank
// movement's by the movement and the title.
LinhaTrabalho linhaRecebimento(OrigemBaixa origem, const QVariant &chave, const QVariant &titulo);
// "&Modifica" of the settled list: only the four accounts of that receipt row (as codes of
// company c, none for a zero amount), in one unit of work.
void alteraContasRecebimento(OrigemBaixa origem, const QVariant &chave, const LinhaRecebimento &linha, const QVariant &empresaContas);
// The line editor's save: the row's amounts, accounts (as codes of company c), day and remark,
// in one unit of work (a savepoint of the caller's transaction when one is open).
void alteraLinhaTrabalho(const LinhaTrabalho &l, const QVariant &empresaContas);
// The description of an account number of company c or its linked companies; empty when unknown.
QString descricaoConta(const QString &numero, const QVariant &empresa);
// Which of the line's amounts and accounts the company's receipt parameters let the user change.
struct PermissoesLinha {
    bool contaAcrescimo1 = false, contaAcrescimo2 = false, valorAcrescimo1 = false, valorAcrescimo2 = false;
    bool contaDesconto1 = false, contaDesconto2 = false, valorDesconto1 = false, valorDesconto2 = false;
};
PermissoesLinha permissoesLinha(const QVariant &empresa);

// The key of the active bank account of that number the kind may deposit into (of the local
// company or its linked ones when `utiliza_empresa_local` is 1); Null when there is none.
QVariant contaDeposito(const QString &numero, const QVariant &tipoBaixa, const QVariant &local);
// The same company condition for the account searches over `C` (NOVRA_FIN.CONTA_CORRENTE), so
// they offer only accounts the check then accepts: empty unless `utiliza_empresa_local` is 1.
QString condicaoContaEmpresaLocal(const QVariant &local);
QString mensagemContaInvalida();
// With `gera_doc_sequencial_bancario` 1: whether a movement of the account already has that
// document and species.
bool documentoRepetido(const QVariant &conta, const QString &documento, const QString &especie);
QString mensagemDocumentoRepetido();
// Documents numbered by the movement: the key drawn when the dialog is shown, else Null.
QVariant movimentoSequencial();

struct Deposito {
    QVariant conta;       // SEQUENCIAL_CONTA_CORRENTE
    QDate data;
    QVariant historico;   // CODIGO_HISTORICO
    QString especie;      // CODIGO_ESPECIE_MOVIMENTO
    QString documento;
    QVariant movimento;   // the key drawn at show, or Null to draw one now
    QVariant ultimoTitulo;  // the last title of the list: its company is the movement's
};
// "Falta Dados !" when the account, species, date or history is missing, else empty.
QString faltaDados(const Deposito &d);
// Writes the movement and the titles' receipts; its key.
QVariant gravaDeposito(const Deposito &d);

}  // namespace recebimento
