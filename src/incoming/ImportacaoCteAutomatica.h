#pragma once
// The unattended import of a CT-e the transport workflow brought back: the company's multi-CT-e
// settings checked, then the CT-e saved as an incoming note through the import form of its
// layout, with no window and no box. The incoming workspace's "Multi CTe" tab and the multi-CT-e
// workspace's "Resolve" both import through here; each records the refusals where it keeps them.
#include "db/DatabaseError.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>

class QWidget;
class TDatabase;
class TDataSet;
class TQuery;

// A setting the import needs is missing: no CT-e of the company imports until it is set.
class EConfiguracaoMultiCte : public Exception {
public:
    using Exception::Exception;
};

struct ParametrosMultiCte {
    double categoria = 0;  // the entry category (the complementary one for a complementary CT-e)
    double conta = 0;      // the ledger account's number (CONTA) for the cost distribution
    double objetoCusto = 0;
    QString descricaoConta, descricaoObjetoCusto;
};

// A company's multi-CT-e settings (:CODIGO_EMPRESA), its own row before the one of the company it
// is a branch of; the ledger account read for the same company (one not found reads as not set).
QString SqlParametroMultiCte();
// The settings the load's CT-e import reads: the load list's company's own row alone, the ledger
// account by its code.
QString SqlParametroMultiCteCarga();

// In this order: automatic entry taxes configured, the CT-e not issued on a day before they
// start, a category, a ledger account whose number is one, and a cost object when the account has
// cost centres.
// Each missing one raises EConfiguracaoMultiCte with its text. `parametros` is a query of
// SqlParametroMultiCte or SqlParametroMultiCteCarga, left open on the row read.
ParametrosMultiCte ConfereParametrosMultiCte(TQuery *parametros, double empresa, const QDateTime &emissao, bool complementar);

struct CteMultiCte {
    double empresa = 0;
    QString uf;  // the company's state
    QString chave;
    QString xml;     // the CT-e as the TMS returned it
    QString versao;  // its layout, as its root declares it
    QDate emissao, entrada;
    ParametrosMultiCte parametros;
    // A layout other than 3.00 and 4.00 goes to the earlier import form; without this it is
    // refused with the current form's message.
    bool formularioAnterior = false;
};

// The CT-e of a workflow row (its CTE_XML and CTE_DATA_EMISSAO) for the company: its state read
// through `parametrosEDoc` (a query of the company's document-manager parameters on
// :CODIGO_EMPRESA), its layout through `retornaVersao` (a text that does not read is the import's
// "Erro ao importar XML" refusal). The dates, settings and form rule are the caller's to set.
CteMultiCte CteDaLinha(TDataSet *linha, TQuery *parametrosEDoc, const QVariant &empresa, const QString &chave,
                       const std::function<QString(const QStringList &, const QString &)> &retornaVersao);

// "Erro ao importar XML: " + the text + " - Chave de Acesso: " + the key.
QString TextoErroXmlMultiCte(const QString &texto, const QString &chave);

// Saves the CT-e as an incoming note of the company, the forms owned by `dono` and freed after.
// Every refusal raises its text: no stored XML, a key the company entered already, an unreadable
// or unsupported layout, and whatever the import form's save refuses. Call inside a
// TImportacaoAutomatica scope, with the incoming workspace the forms save through in place.
void ImportaCteMultiCte(QWidget *dono, const CteMultiCte &cte);

// The error text of the CT-e rows of `tabela` with the order's protocol (at most the column's 4000
// characters), in a unit of work of its own so that it outlives the failure it reports.
void GravaLogErroMultiCte(TDatabase *db, const QString &tabela, int protocolo, const QString &texto);

// The text of an error as the integration rows keep it.
QString TextoDoErroMultiCte(std::exception_ptr e);

// For one import the application's handler of unhandled errors is `tratador`; the previous one
// comes back however the import ends.
class TTratadorErroMultiCte {
public:
    explicit TTratadorErroMultiCte(std::function<void(std::exception_ptr)> tratador);
    ~TTratadorErroMultiCte();
    TTratadorErroMultiCte(const TTratadorErroMultiCte &) = delete;
    TTratadorErroMultiCte &operator=(const TTratadorErroMultiCte &) = delete;

private:
    std::function<void(std::exception_ptr)> m_anterior;
};
