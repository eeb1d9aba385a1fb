#pragma once
// What a receivable title's commitment (or, with a unified chart, its accounting account) must
// be: the title editor's save and the conversion's new titles refuse the same ones.
#include <QString>
#include <QVariant>

class TDataSet;

// The commitment belongs to a group of revenues ('R') or of non-operating items ('I'); an empty
// one does not.
bool EmpenhoDeReceita(const QVariant &empenho);

// The condition that the commitment column is the number of an accounting account without
// children of the company `empresa` (a bind) or of a company whose parent it is.
QString CondicaoContaContabil(const QString &colunaEmpenho, const QString &empresa);

// With a unified chart: the commitment is active, financial and the number of an accounting
// account without children of company `empresa` or of a company whose parent it is.
bool EmpenhoContaValida(const QVariant &empenho, const QVariant &empresa);
QString MensagemContaContabilInvalida();

// The accounting account a commitment names for a company (:EMPENHO, :EMPRESA): its key and
// number, whether it has a cost centre, how many cost objects it lists and, when just one,
// that one with its description.
QString SqlContaContabilEmpenho();
struct ContaContabilEmpenho {
    QVariant codigoConta;
    int centroCusto = 0;
    int objetosCusto = 0;
    QVariant objetoUnico, descricaoObjeto;
};
ContaContabilEmpenho LeContaContabilEmpenho(const QVariant &empenho, const QVariant &empresa);
// The same from an open query of that text (no row: no account).
ContaContabilEmpenho ContaContabilDe(TDataSet *q);
// What the account makes of a title's cost object being edited: its only cost object when it
// has a cost centre and just one, none without a cost centre. Answers whether the cost object
// is then fixed (the only one, or none).
bool AplicaObjetoCustoDaConta(TDataSet *titulo, const ContaContabilEmpenho &c);
// The cost object is active and listed for that account.
bool ObjetoCustoDaConta(const QVariant &objeto, const QVariant &codigoConta);
