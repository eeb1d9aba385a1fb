/*
 * Reads, saves and deletes the cheques of CHEQUE_PRE and links them to receipts copied from the
 * rows of WORK_RECEBIMENTO. A Cheque comes from novoCheque with defaults or from leCheque with
 * stored values, and gravaCheque inserts or updates it depending on whether it has a key.
 * lancaCheques then writes the receipts and links without comparing amounts itself; the totals,
 * totaisIguais and the message functions are there for the caller to do that first. Each write
 * runs in its own UnidadeTrabalho and ends with confirma().
 */
#include "finance/receipts/U_Recebimento_Titulo_Cheque.h"

#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"

#include "db/Database.h"
#include "db/Query.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"

#include <QDateTime>

namespace recebimento {

namespace {

// An invalid date becomes a null bind, so an empty date is stored as NULL; a valid one is sent as
// midnight of that day.
QVariant dia(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
// Oracle stores an empty string as NULL while PostgreSQL keeps it as text; sending null for blank
// text gives the same row on both.
QVariant texto(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

}  // namespace

// The comparison with :ultima_sequence is strict, so the cheque holding that very number is not
// listed.
QString sqlChequesPre()
{
    return QStringLiteral("SELECT * FROM NOVRA_FIN.V_CHEQUE_PRE\n"
                          " WHERE TRUNC(DATA) = TRUNC(:DATA) AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence\n"
                          " ORDER BY SEQUENCIAL_CHEQUE_PRE");
}

// Draws a number from the sequence that also supplies the cheque keys, to serve as
// :ultima_sequence. If it draws 500, cheques saved later get 501, 502 and so on and are listed,
// while 499 is not. It therefore has to be called before the first cheque is saved.
QVariant inicioChequesPre() { return ProximoSequencial(QStringLiteral("novra_fin.sq_cheque_pre")); }

// Leaves chave unset, which makes gravaCheque insert the cheque. When the title is not found,
// client, commitment and agent keep their initial values.
Cheque novoCheque(const QVariant &titulo, const QVariant &local)
{
    Cheque c;
    auto t = consulta(QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE FROM NOVRA_FIN.TITULO_RECEBER "
                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                      {{QStringLiteral("TITULO"), titulo}});
    t->Open();
    if (!t->IsEmpty()) {
        c.cliente = t->Fields(0)->Value();
        c.empenho = t->Fields(1)->Value();
        c.representante = t->Fields(2)->Value();
    }
    // The inner join gives no row when the company has no parameters or they name no species;
    // especie then stays empty.
    auto e = consulta(QStringLiteral("SELECT E.CODIGO_ESPECIE FROM NOVRA_FIN.PARAMETROS P "
                                     "JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE "
                                     "WHERE P.CODIGO_EMPRESA = :EMPRESA"),
                      {{QStringLiteral("EMPRESA"), local}});
    e->Open();
    if (!e->IsEmpty())
        c.especie = e->Fields(0)->AsString();
    return c;
}

// An unknown key returns a Cheque with nothing filled in. Check chave before saving such a result,
// because gravaCheque treats a null key as a new cheque.
Cheque leCheque(const QVariant &chave)
{
    auto q = consulta(QStringLiteral("SELECT * FROM NOVRA_FIN.V_CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHAVE"), {{QStringLiteral("CHAVE"), chave}});
    q->Open();
    Cheque c;
    if (q->IsEmpty())
        return c;
    auto f = [&](const char *n) { return q->FieldByName(QString::fromLatin1(n)); };
    c.chave = f("SEQUENCIAL_CHEQUE_PRE")->Value();
    c.banco = f("CODIGO_BANCO")->Value();
    c.agencia = f("CODIGO_AGENCIA")->AsString();
    c.conta = f("NUMERO_CONTA")->AsString();
    c.numero = f("NUMERO_CHEQUE")->AsString();
    c.codigoBarra = f("CODIGO_BARRA")->AsString();
    c.portador = f("PORTADOR")->AsString();
    c.especie = f("CODIGO_ESPECIE")->AsString();
    c.cliente = f("CODIGO_CLIENTE")->Value();
    c.empenho = f("CODIGO_EMPENHO")->Value();
    c.representante = f("CODIGO_REPRESENTANTE")->Value();
    // A null date leaves the QDate invalid, and dia() turns it back into null on saving, so
    // reading and saving keeps it empty.
    if (!f("VENCIMENTO_ORIGINAL")->IsNull())
        c.vencimentoOriginal = f("VENCIMENTO_ORIGINAL")->AsDateTime().date();
    if (!f("VENCIMENTO")->IsNull())
        c.vencimento = f("VENCIMENTO")->AsDateTime().date();
    c.valor = f("VALOR")->AsFloat();
    return c;
}

// The new key is written back into c, so saving the same object again updates the row. DATA is set
// to base on every save, also when an existing cheque is changed.
void gravaCheque(Cheque &c, const QDate &base, const QVariant &local, const QVariant &contaCorrente)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("CHEQUE_PRE"));
    const bool novo = c.chave.isNull();
    if (novo)
        c.chave = ProximoSequencial(QStringLiteral("novra_fin.sq_cheque_pre"));
    // Bank and cheque number are bound as numbers, so "000123" goes as 123; agency and account are
    // bound as text and keep their leading zeros.
    QVariantMap b{{QStringLiteral("CHAVE"), c.chave},
                  {QStringLiteral("BANCO"), c.banco.toString().trimmed().isEmpty() ? QVariant() : QVariant(c.banco.toString().trimmed().toDouble())},
                  {QStringLiteral("AGENCIA"), texto(c.agencia)},
                  {QStringLiteral("CONTA"), texto(c.conta)},
                  {QStringLiteral("NUMERO"), c.numero.trimmed().isEmpty() ? QVariant() : QVariant(c.numero.trimmed().toDouble())},
                  {QStringLiteral("BARRA"), texto(c.codigoBarra)},
                  {QStringLiteral("CLIENTE"), c.cliente},
                  {QStringLiteral("EMPENHO"), c.empenho},
                  {QStringLiteral("REPRESENTANTE"), c.representante},
                  {QStringLiteral("PORTADOR"), texto(c.portador)},
                  {QStringLiteral("ESPECIE"), c.especie.trimmed()},
                  {QStringLiteral("VALOR"), c.valor},
                  {QStringLiteral("VENC_ORIGINAL"), dia(c.vencimentoOriginal)},
                  {QStringLiteral("VENCIMENTO"), dia(c.vencimento)},
                  {QStringLiteral("DATA"), dia(base)}};
    // Agency and species by their codes; none when unknown.
    const QString agencia =
        QStringLiteral("(SELECT MIN(A.SEQUENCIAL_AGENCIA) FROM NOVRA_FIN.AGENCIA A WHERE A.CODIGO_AGENCIA = :AGENCIA AND A.CODIGO_BANCO = :BANCO)");
    // MIN makes each subquery return exactly one value: NULL for an unknown code, the lowest key
    // when several rows share a code. A plain column would fail on duplicates.
    const QString especie = QStringLiteral("(SELECT MIN(E.SEQUENCIAL_ESPECIE_TITULO) FROM NOVRA_FIN.ESPECIE_TITULO E WHERE E.CODIGO_ESPECIE = :ESPECIE)");
    if (novo) {
        // These two binds belong to the INSERT alone. The UPDATE has no placeholders for them, so
        // a changed cheque keeps the company and current account it was created with.
        b.insert(QStringLiteral("EMPRESA"), local);
        b.insert(QStringLiteral("CONTA_CORRENTE"), contaCorrente);
        consulta(QStringLiteral("INSERT INTO NOVRA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                                "CODIGO_BARRA, CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE, PORTADOR, VALOR, VENCIMENTO_ORIGINAL, VENCIMENTO, "
                                "DATA, TIPO_PESSOA, NUMERO_COBRANCA, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, "
                                "SEQUENCIAL_ESPECIE_TITULO) "
                                "SELECT :CHAVE, :BANCO, :AGENCIA, :CONTA, :NUMERO, :BARRA, :CLIENTE, :EMPENHO, :REPRESENTANTE, :PORTADOR, :VALOR, "
                                "TRUNC(:VENC_ORIGINAL), TRUNC(:VENCIMENTO), TRUNC(:DATA), 'F', 0, :EMPRESA, :EMPRESA, :CONTA_CORRENTE, %1, %2 FROM DUAL")
                     .arg(agencia, especie),
                 b)
            ->ExecSQL();
    } else {
        consulta(QStringLiteral("UPDATE NOVRA_FIN.CHEQUE_PRE SET SEQUENCIAL_AGENCIA = %1, SEQUENCIAL_ESPECIE_TITULO = %2, "
                                "CODIGO_BANCO = :BANCO, CODIGO_AGENCIA = :AGENCIA, NUMERO_CONTA = :CONTA, NUMERO_CHEQUE = :NUMERO, CODIGO_BARRA = :BARRA, "
                                "CODIGO_CLIENTE = :CLIENTE, CODIGO_EMPENHO = :EMPENHO, CODIGO_REPRESENTANTE = :REPRESENTANTE, PORTADOR = :PORTADOR, "
                                "VALOR = :VALOR, VENCIMENTO_ORIGINAL = TRUNC(:VENC_ORIGINAL), VENCIMENTO = TRUNC(:VENCIMENTO), DATA = TRUNC(:DATA), "
                                "TIPO_PESSOA = 'F', NUMERO_COBRANCA = 0 WHERE SEQUENCIAL_CHEQUE_PRE = :CHAVE")
                     .arg(agencia, especie),
                 b)
            ->ExecSQL();
    }
    // Must stay after the statement: an exception in ExecSQL skips this line and the unit ends
    // unconfirmed.
    unidade.confirma();
}

// An unknown or null key matches no row and passes without a message. Only CHEQUE_PRE is named
// here; rows of LINK_RECEBIMENTO_CHEQUE are not deleted by this statement.
void excluiCheque(const QVariant &chave)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("EXCLUI_CHEQUE_PRE"));
    consulta(QStringLiteral("DELETE FROM NOVRA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHAVE"), {{QStringLiteral("CHAVE"), chave}})->ExecSQL();
    unidade.confirma();
}

// SUM over no rows is NULL, which NVL turns into 0, so an empty work table gives a total of 0.
double totalLiquidoTrabalho()
{
    auto q = consulta(QStringLiteral("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM NOVRA_FIN.WORK_RECEBIMENTO"));
    q->Open();
    return q->Fields(0)->AsFloat();
}

// Runs one query per key. A key without a row adds 0, and a key listed twice is counted twice.
double totalCheques(const QList<QVariant> &cheques)
{
    double total = 0;
    for (const QVariant &c : cheques) {
        auto q = consulta(QStringLiteral("SELECT NVL(VALOR, 0) FROM NOVRA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHAVE"), {{QStringLiteral("CHAVE"), c}});
        q->Open();
        total += q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
    }
    return total;
}

// Compares the amounts as text with two decimals, because sums of doubles carry binary remainders:
// 0.1 + 0.2 is not equal to 0.3 as a double, but both give the same text here.
bool totaisIguais(double a, double b) { return FormatFloat(QStringLiteral(",##0.00"), a) == FormatFloat(QStringLiteral(",##0.00"), b); }

QString mensagemTotaisCheque()
{
    return QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.");
}

// Uses the server's date, not the workstation's. Today is not past, and an invalid date returns
// false before the server is asked, so a missing due date has to be caught elsewhere.
bool vencimentoPassado(const QDate &d) { return d.isValid() && d < DataHoraServidor().date(); }

QString mensagemVencimento() { return QStringLiteral("Data de vencimento não pode ser menor que a data atual!"); }

QString mensagemCodigoBarra() { return QStringLiteral("Quantidade de caracteres inválida para o código de barras !"); }

// Links every cheque to every receipt: 2 titles and 3 cheques give 2 receipts and 6 links, all in
// one unit. The links carry no amounts. With an empty list the receipts are still written, without
// links.
void lancaCheques(const QList<QVariant> &cheques)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("LANCA_CHEQUES"));
    auto linhas = consulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    linhas->Open();
    // The keys are collected first, so the inserts below do not run while the query is being
    // walked.
    QList<QVariant> titulos;
    for (linhas->First(); !linhas->Eof(); linhas->Next())
        titulos << linhas->Fields(0)->Value();
    for (const QVariant &titulo : titulos) {
        // The key is drawn before the INSERT because the link rows need it too. The INSERT copies
        // by title key, so it relies on one work row per title; two rows would both receive this
        // key.
        const QVariant recebimento = ProximoSequencial(QStringLiteral("novra_fin.sq_recebimento_titulo_cheque"));
        consulta(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
                                "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, "
                                "CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2) "
                                "SELECT :RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                                "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2 "
                                "FROM NOVRA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                 {{QStringLiteral("RECEBIMENTO"), recebimento}, {QStringLiteral("TITULO"), titulo}})
            ->ExecSQL();
        for (const QVariant &cheque : cheques)
            consulta(QStringLiteral("INSERT INTO NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, "
                                    "SEQUENCIAL_CHEQUE_PRE) SELECT NOVRA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :RECEBIMENTO, :CHEQUE FROM DUAL"),
                     {{QStringLiteral("RECEBIMENTO"), recebimento}, {QStringLiteral("CHEQUE"), cheque}})
                ->ExecSQL();
    }
    unidade.confirma();
}

}  // namespace recebimento
