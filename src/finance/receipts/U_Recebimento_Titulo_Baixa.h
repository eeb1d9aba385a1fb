#pragma once
// Posting and reversing settlements of receivable titles: the work row a title gets on the base
// date (open balance, fine and interest into the additions, early-payment discount and rebate
// into the discounts, with the accounts the company's receipt parameters propose), the checks
// before a posting, the receipt of the single-title kinds, and the reversal of a whole settlement
// or of one title of a bank movement. The titles settle and reopen by the database (the receipt
// tables' triggers); every write here is one unit of work, a savepoint of the caller's
// transaction when one is open.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class TQuery;

namespace recebimento {

// A statement of the module's connection with its binds set.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &params = {});

// The type letters of the kinds a receipt may take, and those that settle several titles at once.
bool tipoBaixaValido(const QString &tipo);
bool variosTitulos(const QString &tipo);

// The receipt parameters of a company (NOVRA_FIN.PARAMETROS): accounts (codes) proposed for the
// additions and discounts and which part of the title each receives; flags are 1 or not.
struct ParametrosRecebimento {
    QVariant acrescimo1, acrescimo2, desconto1, desconto2;
    bool acrescimo1Multa = false, acrescimo1Mora = false, acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto2DescontoAte = false;
};
// An amount typed in a field shown as "##,###,##0.00", read as the clerk sees it: "1.234,56" and
// "1.234" (points grouping thousands) are 1234.56 and 1234, "2,50" and "2.50" (a lone point with
// other than three digits after it) are 2.50; an empty text is 0. Nothing for any other text.
std::optional<double> valorDigitado(const QString &texto);

// Nothing when the company has no row.
std::optional<ParametrosRecebimento> parametrosRecebimento(const QVariant &empresa);

// What the open-title list gives for a title on the base date.
struct TituloNaData {
    QVariant chave;
    double valorAberto = 0, valorAtualizado = 0, valorMulta = 0, valorMora = 0, desconto = 0;
    int diasAtraso = 0;
    QDate dataDesconto;
};
TituloNaData tituloNaData(const QVariant &chave, const QDate &base);

// One work row: amounts, the account numbers proposed, kind and day.
struct LinhaRecebimento {
    QVariant titulo;
    int tipoBaixa = 0;
    double bruto = 0, liquido = 0, acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
    QVariant contaCa1, contaCa2, contaCd1, contaCd2;  // account numbers (CONTA), 0 without one
    QDate data;
};
// The row of a title (step by step as the posting prepares it); `zerada`: a full return's
// receipt, all amounts 0 and no accounts.
LinhaRecebimento preparaLinha(const TituloNaData &t, const ParametrosRecebimento &p, const QDate &base, int tipoBaixa, bool zerada = false);

// The code of an account number of company c or of a company whose parent is c; Null for a null
// or zero number and for an unknown one.
QVariant codigoConta(const QVariant &numero, const QVariant &empresa);
// A typed code as a number; Null when empty or not a number.
QVariant numeroOuNulo(const QString &texto);
// Title keys joined for an IN list: only numbers the program formats reach the SQL text.
QString chavesNumericas(const QList<qint64> &titulos);
// The code stored for an amount's account: none when the amount is 0.
QVariant codigoContaDoValor(const QVariant &numero, double valor, const QVariant &empresa);

// The numbers of the titles whose collection species the kind may not settle, joined by ", ";
// empty when none.
QString titulosProibidos(const QList<qint64> &titulos, int tipoBaixa);
// The box that refuses them.
QString mensagemTitulosProibidos(const QString &numeros);

// The work table of the session: emptied at each posting; a row written with its account numbers
// turned into codes (an account of a zero amount stored as Null) and its day truncated.
void limpaTrabalho();
void gravaLinha(const LinhaRecebimento &linha, const QVariant &empresaContas);
// The row's binds as the work table keeps them: title, amounts to the cent, account codes of
// company c (none for a zero amount), kind and day (TITULO, TIPO, BRUTO, LIQUIDO, A1, A2, D1, D2,
// CA1, CA2, CD1, CD2, DATA).
QVariantMap bindsLinha(const LinhaRecebimento &linha, const QVariant &empresaContas);
// The work rows' titles belong to more than one client (kind "V" refuses them).
bool variosClientes();

// The type letter of a kind the connected user may receive by (RECEBER 1, the user's
// permission, one of the six letters or not); empty for any other code.
QString tipoDaBaixa(const QVariant &codigo);
QString mensagemTipoInvalido();

// A posting ("&Baixar"): the kind, the titles in list order (the marked ones with the current
// one, or the current one alone), the base date and the local company whose parameters apply.
struct Baixa {
    QVariant tipoBaixa;
    QList<qint64> titulos;
    QDate base;
    QVariant empresaLocal;
    bool integral = false;  // a full return: kinds D, F and N receive nothing
};
// What the posting prepared: the work rows are written (all or none) and summed; otherwise the
// box that stopped it, and nothing written.
struct Preparacao {
    bool preparada = false;
    QString tipo;        // the kind's letter
    QString mensagem;    // the box that stopped the posting
    double total = 0;    // the net amounts of the rows
};
// The checks run on the final set of titles for every kind: a species the kind may not settle,
// the company's receipt parameters, one client for "Conversão".
Preparacao preparaBaixa(const Baixa &baixa);
// The document a deposit proposes: the title's number for one title, "DIVERSOS" for more.
QString documentoDeposito();

// Kinds "A Vista", "Desconto Folha", "Cancelamento": the receipt of the title's work row (an
// empty account as 0), with its remark.
void lancaRecebimentoFatura(const QVariant &titulo, const QString &observacao);

// Kinds "Cheque Pré-Datado" and "Conversão" hand their prepared rows to the dialogs of the
// cheques and of the conversion, which their own screens set here.
extern std::function<void()> AbreCheques;
extern std::function<void()> AbreConversao;

// The settled list ("Títulos Liquidados"): one row per settlement of the period, of the company
// filter (0 all) and the local company, by the kinds the user may use (`:TIPO_BAIXA` 0 for all),
// ordered by day, each with the list's total and count: receipts of their own ("T I T"), bank
// movements, and conversions ("CONV."). Binds: DATA_INICIAL, DATA_FINAL, EMPRESA, LOCAL, TIPO_BAIXA.
QString sqlTitulosLiquidados();

// The promissory notes of titles (the settled list's "Im&prime" of a conversion, the conversion's
// print), previewed by the note's report.
void imprimeNotasPromissorias(const QList<qint64> &titulos);
// The new titles of a conversion.
QList<qint64> titulosDestinoConversao(const QVariant &conversao);

// A settlement of the settled list, by the key columns its row fills.
enum class OrigemBaixa { Fatura, Movimento, Cheque, Conversao };
// The titles of one settlement of the list ("Detalhes do Movimento"), by its key (:CHAVE): species,
// number, key, client, payer (40 characters), gross, additions, discounts and net, by species
// and number; a movement's rows carry its key too, a cheque's the receipt's id.
QString sqlTitulosDaBaixa(OrigemBaixa origem);
// The whole settlement: its receipts (and movement, cheques or conversion with its new titles)
// removed. A conversion whose new titles were received is refused (ORA-20001 with the box below).
void cancelaBaixa(OrigemBaixa origem, const QVariant &chave);
QString mensagemConversaoRecebida();
// One title out of a bank movement; the movement keeps the others' net amounts, or goes with its
// last title. True when the movement went.
bool cancelaTituloMovimento(const QVariant &movimento, const QVariant &titulo);

}  // namespace recebimento
