/*
 * Prepares, posts and reverses the settlement of receivable titles through SQL on the finance
 * tables. preparaBaixa checks the kind, the titles and the company's parameters, values the titles
 * on the base date and writes them to WORK_RECEBIMENTO. That table is the shared state:
 * variosClientes, documentoDeposito and lancaRecebimentoFatura read it, so its rows must be there
 * first. Accounts travel as account numbers and become account codes when a row is bound. The
 * settled list gives each line a key, by which sqlTitulosDaBaixa finds its titles and cancelaBaixa
 * or cancelaTituloMovimento undoes it. Writes that belong together share one UnidadeTrabalho,
 * which limpaTrabalho and gravaLinha leave to their caller.
 */
#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receipts/U_RRelatorioNotaPromissoria.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"

#include <QRegularExpression>
#include <cmath>

namespace recebimento {

// Both hooks start empty, and calling an empty std::function throws std::bad_function_call, so
// whoever calls them must test that they were assigned.
std::function<void()> AbreCheques;
std::function<void()> AbreConversao;

// The comparison is case-sensitive, and an empty type is refused, which is how preparaBaixa stops
// on a code that tipoDaBaixa did not find.
bool tipoBaixaValido(const QString &tipo)
{
    static const QStringList tipos{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("N"),
                                   QStringLiteral("F"), QStringLiteral("D"), QStringLiteral("V")};
    return tipo.size() == 1 && tipos.contains(tipo);
}

// These three kinds settle the whole list of titles in one go. With the others preparaBaixa takes
// the first title and leaves the rest alone.
bool variosTitulos(const QString &tipo) { return tipo == QLatin1String("B") || tipo == QLatin1String("C") || tipo == QLatin1String("V"); }

// Returns the query with its parameters set but not yet run, so the caller picks Open or ExecSQL.
// The names in the map must match the binds of the SQL text.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &params)
{
    auto q = NovaConsulta(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    return q;
}

// A null flag counts as off, and so does a value other than 1.
static bool um(TQuery *q, const char *campo) { return !q->FieldByName(QString::fromLatin1(campo))->IsNull() && q->FieldByName(QString::fromLatin1(campo))->AsFloat() == 1; }

// Gives nothing when the company has no parameter row, which preparaBaixa turns into a message.
// The outer joins keep the row when an account is not set, and its number then reads '0', which
// codigoConta later takes as no account.
std::optional<ParametrosRecebimento> parametrosRecebimento(const QVariant &empresa)
{
    // Each proposed account is read by its number, as the work row keeps it.
    auto q = consulta(QStringLiteral(
                          "SELECT P.*, NVL(A1.CONTA, '0') NUMERO_CA1, NVL(A2.CONTA, '0') NUMERO_CA2, NVL(D1.CONTA, '0') NUMERO_CD1, "
                          "NVL(D2.CONTA, '0') NUMERO_CD2 FROM NOVRA_FIN.PARAMETROS P "
                          "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1 "
                          "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2 "
                          "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1 "
                          "LEFT JOIN NOVRA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2 "
                          "WHERE P.CODIGO_EMPRESA = :EMPRESA"),
                      {{QStringLiteral("EMPRESA"), empresa}});
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    ParametrosRecebimento p;
    p.acrescimo1 = q->FieldByName(QStringLiteral("NUMERO_CA1"))->Value();
    p.acrescimo2 = q->FieldByName(QStringLiteral("NUMERO_CA2"))->Value();
    p.desconto1 = q->FieldByName(QStringLiteral("NUMERO_CD1"))->Value();
    p.desconto2 = q->FieldByName(QStringLiteral("NUMERO_CD2"))->Value();
    p.acrescimo1Multa = um(q.get(), "REC_ACRESCIMO1_MULTA");
    p.acrescimo1Mora = um(q.get(), "REC_ACRESCIMO1_MORA");
    p.acrescimo2Multa = um(q.get(), "REC_ACRESCIMO2_MULTA");
    p.acrescimo2Mora = um(q.get(), "REC_ACRESCIMO2_MORA");
    p.desconto1DescontoAte = um(q.get(), "REC_DESCONTO1_DESCONTO_ATE");
    p.desconto2DescontoAte = um(q.get(), "REC_DESCONTO2_DESCONTO_ATE");
    return p;
}

std::optional<double> valorDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    // The sign is taken off first because the patterns below accept digits and separators alone. A
    // space left between the sign and the digits makes them fail.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    // The grouped form must be tried first, since "1.234" also fits the last pattern: here it
    // means 1234, not 1.234. "1234.567" has four digits before the point, so it is not grouped and
    // stays 1234.567.
    static const QRegularExpression milhares(QStringLiteral("^\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    static const QRegularExpression virgula(QStringLiteral("^\\d*(,\\d*)?$"));
    static const QRegularExpression ponto(QStringLiteral("^\\d*\\.\\d*$"));
    if (milhares.match(t).hasMatch())
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    else if (virgula.match(t).hasMatch())
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    else if (!ponto.match(t).hasMatch())
        return std::nullopt;
    // The patterns also let through text without a digit, such as a lone comma or minus sign. The
    // conversion fails on these, and they are refused here.
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negativo ? -v : v;
}

// Rounds to two decimals, halves away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
static double centavos(double v) { return std::round(v * 100.0) / 100.0; }

static QDateTime dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Values one title on the base date. A title that is not in the open view comes back with its key
// alone and no amounts, without an error. Days late never go below zero: due on the 10th, a base
// date of the 15th gives 5 and one of the 8th gives 0.
TituloNaData tituloNaData(const QVariant &chave, const QDate &base)
{
    // The fine, the interest and the updated value come from the database package with the same
    // base date, so the three agree with each other.
    auto q = consulta(QStringLiteral("SELECT A.VALOR_ABERTO, A.DATA_VENCIMENTO, A.DATA_DESCONTO, A.DESCONTO, "
                                     "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(A.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA, "
                                     "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(A.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA, "
                                     "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(A.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO "
                                     "FROM NOVRA_FIN.V_TITULO_RECEBER_ABERTO A WHERE A.SEQUENCIAL_TITULO_RECEBER = :CHAVE"),
                      {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("DATA_BASE"), dia(base)}});
    q->Open();
    TituloNaData t;
    t.chave = chave;
    if (q->IsEmpty())
        return t;
    auto valor = [&](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    t.valorAberto = valor("VALOR_ABERTO");
    t.valorAtualizado = valor("VALOR_ATUALIZADO");
    t.valorMulta = valor("VALOR_MULTA");
    t.valorMora = valor("VALOR_MORA");
    t.desconto = valor("DESCONTO");
    // Late on the base date, as the fine and interest are valued (the view counts from today).
    if (!q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull())
        t.diasAtraso = int(qMax<qint64>(0, q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date().daysTo(base)));
    // Without a discount date the field stays an invalid date, which preparaLinha reads as no
    // early-payment discount.
    if (!q->FieldByName(QStringLiteral("DATA_DESCONTO"))->IsNull())
        t.dataDesconto = q->FieldByName(QStringLiteral("DATA_DESCONTO"))->AsDateTime().date();
    return t;
}

// Builds the work row from values already read, without touching the database. The net is the
// updated value as the database gave it; it is not worked out again from the gross, the additions
// and the discounts filled in below.
LinhaRecebimento preparaLinha(const TituloNaData &t, const ParametrosRecebimento &p, const QDate &base, int tipoBaixa, bool zerada)
{
    LinhaRecebimento l;
    l.titulo = t.chave;
    l.tipoBaixa = tipoBaixa;
    l.data = base;
    if (zerada)
        return l;  // a full return's receipt: nothing received, no accounts
    l.liquido = t.valorAtualizado;
    l.bruto = t.valorAberto;
    // These are account numbers, copied even when their amount stays zero. bindsLinha drops the
    // account of a zero amount when the row is written.
    l.contaCa1 = p.acrescimo1;
    l.contaCa2 = p.acrescimo2;
    l.contaCd1 = p.desconto1;
    l.contaCd2 = p.desconto2;
    // The company's flags decide which addition gets the fine and which the interest. With a fine
    // of 20.00 and interest of 3.30, both flagged for the first addition, acrescimo1 is 23.30 and
    // acrescimo2 stays 0; with one flag on each they are 20.00 and 3.30.
    if (t.diasAtraso > 0) {
        if (p.acrescimo1Multa)
            l.acrescimo1 += t.valorMulta;
        if (p.acrescimo1Mora)
            l.acrescimo1 += t.valorMora;
        if (p.acrescimo2Multa)
            l.acrescimo2 += t.valorMulta;
        if (p.acrescimo2Mora)
            l.acrescimo2 += t.valorMora;
    }
    // No discount date, no early-payment discount. The rebate is not a discount of the row: the
    // open balance (the gross) already has it taken off, and a second time would settle the
    // title for less than it owes and post the rebate's account again.
    if (t.dataDesconto.isValid() && base <= t.dataDesconto) {
        // DESCONTO is a percentage of the gross, and the discount date itself still counts: a
        // gross of 1000.00 at 5 gives 50.00 up to and including that day, and nothing on the day
        // after.
        const double antecipado = l.bruto * t.desconto / 100.0;
        if (p.desconto1DescontoAte)
            l.desconto1 += antecipado;
        if (p.desconto2DescontoAte)
            l.desconto2 += antecipado;
    }
    return l;
}

// Turns an account number into its code, looking in the company itself and in the companies that
// FILIAL records it as a branch of. A null, blank or "0" number means no account and gives null
// without a query.
QVariant codigoConta(const QVariant &numero, const QVariant &empresa)
{
    const QString conta = numero.isNull() ? QString() : numero.toString().trimmed();
    if (conta.isEmpty() || conta == QLatin1String("0"))
        return QVariant();
    // MIN picks one code when the number exists in more than one of these companies. As an
    // aggregate it also returns a row when nothing matches, so the field can be read without an
    // empty test and is then null.
    auto q = consulta(QStringLiteral("SELECT MIN(CODIGO_CONTA_CONTABIL) FROM NOVRA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA "
                                     "AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IN "
                                     "(SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
                      {{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), empresa}});
    q->Open();
    return q->Fields(0)->Value();
}

// An account goes with an amount: where the amount is zero the row keeps a null account, even if
// the company proposes one.
QVariant codigoContaDoValor(const QVariant &numero, double valor, const QVariant &empresa)
{
    return valor != 0 ? codigoConta(numero, empresa) : QVariant();
}

// Expects a point as the decimal sign: "12.5" gives 12.5, while "12,5", blank text and words give
// null. A typed "0" stays 0 and is not null.
QVariant numeroOuNulo(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// Makes the text of an IN list, as in "10,25" for titles 10 and 25. The keys are integers, so
// nothing but digits, signs and commas can reach the SQL text.
QString chavesNumericas(const QList<qint64> &titulos)
{
    QStringList chaves;
    for (qint64 t : titulos)
        chaves << QString::number(t);
    return chaves.join(QLatin1Char(','));
}

// Gives the numbers of the titles whose collection species is barred for this kind, or empty text
// when none is. A row in TIPO_BAIXA_ESPECIE_COBRANCA is a prohibition, not a permission, so a pair
// that is not there is allowed, and so is a title with no collection species.
QString titulosProibidos(const QList<qint64> &titulos, int tipoBaixa)
{
    // An empty list would make "IN ()", which is not valid SQL.
    if (titulos.isEmpty())
        return QString();
    auto q = consulta(QStringLiteral("SELECT T.NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER T "
                                     "JOIN NOVRA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA P ON P.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
                                     "AND P.CODIGO_TIPO_BAIXA = :TIPO WHERE T.SEQUENCIAL_TITULO_RECEBER IN (%1) ORDER BY T.NUMERO_TITULO")
                          .arg(chavesNumericas(titulos)),
                      {{QStringLiteral("TIPO"), tipoBaixa}});
    q->Open();
    QStringList numeros;
    for (q->First(); !q->Eof(); q->Next())
        numeros << q->Fields(0)->AsString();
    return numeros.join(QStringLiteral(", "));
}

QString mensagemTitulosProibidos(const QString &numeros)
{
    return QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ") + numeros + QStringLiteral("!");
}

// Empties the table without a filter. variosClientes and documentoDeposito read it whole, so rows
// left from an earlier preparation would be counted with the new ones.
void limpaTrabalho() { NovaConsulta(QStringLiteral("delete from novra_fin.work_recebimento"))->ExecSQL(); }

// Amounts are rounded to cents here, at the last step, so the sums in preparaLinha work on full
// values. Each account whose amount is not zero costs a query, up to four a row.
QVariantMap bindsLinha(const LinhaRecebimento &l, const QVariant &empresaContas)
{
    auto conta = [&](const QVariant &numero, double valor) { return codigoContaDoValor(numero, valor, empresaContas); };
    return {{QStringLiteral("TITULO"), l.titulo},
            {QStringLiteral("CA1"), conta(l.contaCa1, l.acrescimo1)},
            {QStringLiteral("TIPO"), l.tipoBaixa},
            {QStringLiteral("BRUTO"), centavos(l.bruto)},
            {QStringLiteral("LIQUIDO"), centavos(l.liquido)},
            {QStringLiteral("A1"), centavos(l.acrescimo1)},
            {QStringLiteral("A2"), centavos(l.acrescimo2)},
            {QStringLiteral("D1"), centavos(l.desconto1)},
            {QStringLiteral("D2"), centavos(l.desconto2)},
            {QStringLiteral("DATA"), dia(l.data)},
            {QStringLiteral("CA2"), conta(l.contaCa2, l.acrescimo2)},
            {QStringLiteral("CD1"), conta(l.contaCd1, l.desconto1)},
            {QStringLiteral("CD2"), conta(l.contaCd2, l.desconto2)}};
}

// Opens no unit of its own, so that a row written for preparaBaixa is confirmed or undone together
// with the others.
void gravaLinha(const LinhaRecebimento &l, const QVariant &empresaContas)
{
    consulta(QStringLiteral("INSERT INTO NOVRA_FIN.WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, "
                            "SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, "
                            "DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2) "
                            "VALUES (1, 1, :TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, TRUNC(:DATA), :CA2, :CD1, :CD2)"),
             bindsLinha(l, empresaContas))
        ->ExecSQL();
}

// Looks at the work rows, not at a list of titles, so it has a meaning only after they are
// written. COUNT DISTINCT skips nulls, so a title without a client does not count as another
// client.
bool variosClientes()
{
    auto q = consulta(QStringLiteral("SELECT COUNT(DISTINCT T.CODIGO_CLIENTE) FROM NOVRA_FIN.WORK_RECEBIMENTO W "
                                     "JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"));
    q->Open();
    return q->Fields(0)->AsInteger() > 1;
}

// Empty text covers several cases at once: no code, a code that does not exist, a kind that does
// not receive, and one the user has no permission for. MAX returns a row even then, so the field
// can be read directly.
QString tipoDaBaixa(const QVariant &codigo)
{
    if (codigo.isNull() || codigo.toDouble() == 0)
        return QString();
    auto q = consulta(QStringLiteral("SELECT MAX(TIPO) FROM NOVRA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :CODIGO AND RECEBER = 1 "
                                     "AND novra_fin.pkg_tipo_baixa.permissao_usuario(CODIGO_TIPO_BAIXA, USER) = 1"),
                      {{QStringLiteral("CODIGO"), codigo}});
    q->Open();
    return q->Fields(0)->AsString().trimmed();
}

// The six names stand for the six letters that tipoBaixaValido accepts, so a change there must be
// made in this text too.
QString mensagemTipoInvalido()
{
    return QStringLiteral("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', 'Cancelamento', "
                          "'Desconto Folha', 'Conversão' e 'A Vista'.");
}

// The checks run from the kind to the titles to the parameters, and the first that fails ends the
// work. The caller must look at preparada, not at the message: a kind that is not found and an
// empty list both stop with no message.
Preparacao preparaBaixa(const Baixa &b)
{
    Preparacao r;
    if (b.tipoBaixa.isNull() || b.tipoBaixa.toDouble() == 0) {
        r.mensagem = QStringLiteral("Tipo de baixa inválida !");
        return r;
    }
    // A code that is no kind the user may use stops silently; a kind of another type says so.
    r.tipo = tipoDaBaixa(b.tipoBaixa);
    if (!tipoBaixaValido(r.tipo)) {
        r.mensagem = r.tipo.isEmpty() ? QString() : mensagemTipoInvalido();
        return r;
    }
    // The type is already filled in at this point, so the caller can still tell which kind was
    // chosen.
    if (b.titulos.isEmpty())
        return r;
    // Every kind, on the titles it will settle: the current one too.
    const QString proibidos = titulosProibidos(b.titulos, b.tipoBaixa.toInt());
    if (!proibidos.isEmpty()) {
        r.mensagem = mensagemTitulosProibidos(proibidos);
        return r;
    }
    // Read before the work table is cleared, so a refusal up to here leaves the earlier rows as
    // they were. One reading serves all the titles.
    const std::optional<ParametrosRecebimento> p = parametrosRecebimento(b.empresaLocal);
    if (!p) {
        r.mensagem = QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!");
        return r;
    }
    // A full return zeroes the row for single-title kinds alone. With a deposit, cheques or
    // conversion the titles keep their amounts even if integral is set.
    const bool umTitulo = !variosTitulos(r.tipo);
    const bool zerada = b.integral && umTitulo;
    // Clearing the table and writing the new rows form one unit, so the table does not end up half
    // filled.
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("PREPARA_BAIXA"));
    limpaTrabalho();
    const QList<qint64> titulos = umTitulo ? b.titulos.mid(0, 1) : b.titulos;
    for (qint64 t : titulos) {
        const LinhaRecebimento l = preparaLinha(tituloNaData(t, b.base), *p, b.base, b.tipoBaixa.toInt(), zerada);
        gravaLinha(l, b.empresaLocal);
        // Adds the nets as they are stored, already in cents, so the total equals the sum of the
        // rows. Two nets of 10.004 give 20.00, where adding first and rounding after would give
        // 20.01.
        r.total += centavos(l.liquido);
    }
    // This check has to follow the loop, because it reads the rows just written. Undoing the unit
    // takes them out again, and the total goes back to zero so that no amount is shown for a
    // refused settlement.
    if (r.tipo == QLatin1String("V") && variosClientes()) {
        unidade.desfaz();
        r.total = 0;
        r.mensagem = QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !");
        return r;
    }
    // The result is marked as prepared after the confirmation, so an exception there cannot leave
    // it marked.
    unidade.confirma();
    r.preparada = true;
    return r;
}

// One title gives its own number, two or more give "DIVERSOS", and an empty work table gives empty
// text, since MAX over no rows is null.
QString documentoDeposito()
{
    auto q = consulta(QStringLiteral("SELECT COUNT(*), MAX(T.NUMERO_TITULO) FROM NOVRA_FIN.WORK_RECEBIMENTO W "
                                     "JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"));
    q->Open();
    return q->Fields(0)->AsInteger() < 2 ? q->Fields(1)->AsString() : QStringLiteral("DIVERSOS");
}

// Posts the row as it stands in the work table, so changes to it must be saved there first. If the
// title has no work row, the INSERT adds nothing and raises no error. Accounts that the work row
// keeps as null are posted as 0.
void lancaRecebimentoFatura(const QVariant &titulo, const QString &observacao)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("RECEBIMENTO_FATURA"));
    consulta(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
                            "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, "
                            "CONTA_DESCONTO2, OBSERVACAO) "
                            "SELECT SEQUENCIAL_TITULO_RECEBER, NVL(CONTA_ACRESCIMO1, 0), CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, "
                            "ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, NVL(CONTA_ACRESCIMO2, 0), NVL(CONTA_DESCONTO1, 0), NVL(CONTA_DESCONTO2, 0), :OBS "
                            "FROM NOVRA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
             {{QStringLiteral("TITULO"), titulo}, {QStringLiteral("OBS"), observacao}})
        ->ExecSQL();
    unidade.confirma();
}

// Joins four sources under the same columns, and the key columns tell which one a line came from.
// A bank movement and a cheque each have a column of their own. A conversion puts its key in
// SEQUENCIAL_RECEBIMENTO_FATURA, as a direct receipt does, but with TITULO 0. A new column must be
// added to all four SELECTs, in the same position. A company or kind of 0 means no filter.
QString sqlTitulosLiquidados()
{
    // What every source keeps: the titles of the companies asked, kinds that receive and that
    // the user may use.
    const QString comum = QStringLiteral(
        "   AND (T.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND T.CODIGO_EMPRESA_LOCAL = :LOCAL\n"
        "   AND TB.RECEBER = 1 AND novra_fin.pkg_tipo_baixa.permissao_usuario(TB.CODIGO_TIPO_BAIXA, USER) = 1\n");
    // The outer totals are worked out after the kind filter, so they cover the lines listed and
    // repeat on each. DISTINCT makes one line of a movement or cheque that settled several titles,
    // so its value counts once. Direct receipts leave out type 'V' because conversions have their
    // own source; the NVL keeps kinds with no type, which a plain <> would drop. A conversion's
    // value is a subquery on the new titles, so the join to the origins cannot multiply it.
    return QStringLiteral(
               "SELECT X.*, SUM(X.VALOR) OVER () VALOR_TOTAL, COUNT(*) OVER () QUANTIDADE_TOTAL FROM (\n"
               "SELECT DISTINCT R.DATA, TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO TIPO, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO,\n"
               "       TB.DESCRICAO DESCRICAO_HISTORICO, R.VALOR_LIQUIDO VALOR, R.SEQUENCIAL_RECEBIMENTO_FATURA, R.SEQUENCIAL_TITULO_RECEBER TITULO,\n"
               "       0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_FATURA R\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE NVL(TB.TIPO, ' ') <> 'V' AND TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n")
           + comum
           + QStringLiteral(
               "UNION ALL\n"
               "SELECT DISTINCT M.DATA, TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, H.DESCRICAO, M.VALOR,\n"
               "       0, 0, M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_TITULO R\n"
               "  JOIN NOVRA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "  LEFT JOIN NOVRA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE T.VALOR_RECEBIDO IS NOT NULL AND TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n")
           + comum
           + QStringLiteral(
               "UNION ALL\n"
               "SELECT DISTINCT CP.DATA, TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'P R E', TO_CHAR(CP.NUMERO_CHEQUE), TB.DESCRICAO, CP.VALOR,\n"
               "       0, 0, 0, CP.SEQUENCIAL_CHEQUE_PRE\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE R\n"
               "  JOIN NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE\n"
               "  JOIN NOVRA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE T.VALOR_RECEBIDO IS NOT NULL AND TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n")
           + comum
           + QStringLiteral(
               "UNION ALL\n"
               "SELECT DISTINCT C.DATA, TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'CONV.', TO_CHAR(C.SEQUENCIAL_CONVERSAO), 'CONVERSÃO DE TÍTULOS',\n"
               "       (SELECT SUM(D.VALOR) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER ID\n"
               "          JOIN NOVRA_FIN.TITULO_RECEBER D ON D.SEQUENCIAL_TITULO_RECEBER = ID.SEQUENCIAL_TITULO_DESTINO\n"
               "         WHERE ID.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO),\n"
               "       C.SEQUENCIAL_CONVERSAO, 0, 0, 0\n"
               "  FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER C\n"
               "  JOIN NOVRA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM\n"
               "  JOIN NOVRA_FIN.RECEBIMENTO_FATURA R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND TB.TIPO = 'V'\n"
               " WHERE TRUNC(C.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n")
           + comum
           + QStringLiteral(") X\n WHERE (X.CODIGO_TIPO_BAIXA = :TIPO_BAIXA OR :TIPO_BAIXA = 0)\n ORDER BY X.DATA");
}

// Builds the query for the titles under one line of the settled list. The sources differ in table,
// key condition and extra key columns, while the rest of the text is shared. The caller binds the
// key as :CHAVE.
QString sqlTitulosDaBaixa(OrigemBaixa origem)
{
    QString tabela, chave, extra = QStringLiteral(", R.SEQUENCIAL_TITULO_RECEBER");
    switch (origem) {
    case OrigemBaixa::Fatura:
        tabela = QStringLiteral("NOVRA_FIN.RECEBIMENTO_FATURA R");
        chave = QStringLiteral("R.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE");
        break;
    case OrigemBaixa::Movimento:
        tabela = QStringLiteral("NOVRA_FIN.RECEBIMENTO_TITULO R");
        chave = QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE");
        // Cancelling one title of a movement takes both keys, so the row carries the movement's
        // beside the title's.
        extra += QStringLiteral(", R.SEQUENCIAL_MOVIMENTO_BANCARIO");
        break;
    case OrigemBaixa::Conversao:
        // The receipts of the conversion's origin titles.
        tabela = QStringLiteral("NOVRA_FIN.RECEBIMENTO_FATURA R");
        // An origin title may also have receipts of other kinds, from before the conversion. The
        // filter on type 'V' keeps those out of the list.
        chave = QStringLiteral("R.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_ORIGEM FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER I "
                               "WHERE I.SEQUENCIAL_CONVERSAO = :CHAVE) "
                               "AND R.CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM NOVRA_FIN.TIPO_BAIXA WHERE TIPO = 'V')");
        break;
    case OrigemBaixa::Cheque:
        // The receipts linked to the cheque.
        tabela = QStringLiteral("NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE R");
        // The link table is searched in a subquery instead of joined, so a receipt appears once
        // however many link rows it has.
        chave = QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE FROM NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE L "
                               "WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHAVE)");
        extra += QStringLiteral(", R.ID_RECEBIMENTO_TITULO_CHEQUE");
        break;
    }
    // The species is joined loosely, so a title without one is still listed. The three pieces go
    // in with a single arg call, which fills the markers in one pass and does not search the
    // inserted text for more of them.
    return QStringLiteral("SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO%1, T.CODIGO_CLIENTE,\n"
                          "       SUBSTR(NOVRA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO,\n"
                          "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
                          "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO\n"
                          "  FROM %2\n"
                          "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                          "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          " WHERE %3\n"
                          " ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO")
        .arg(extra, tabela, chave);
}

// The report takes its keys as double, which holds whole numbers exactly up to 2 to the power 53.
void imprimeNotasPromissorias(const QList<qint64> &titulos)
{
    QList<double> chaves;
    for (qint64 t : titulos)
        chaves << double(t);
    ImprimeNotasPromissorias(chaves);
}

// Gives the titles a conversion created, in the order of its items. It reads the item rows, so
// after those are deleted it finds nothing.
QList<qint64> titulosDestinoConversao(const QVariant &conversao)
{
    auto q = consulta(QStringLiteral("SELECT sequencial_titulo_destino FROM novra_fin.item_conversao_receber WHERE sequencial_conversao = :CONVERSAO "
                                     "AND sequencial_titulo_destino IS NOT NULL ORDER BY sequencial_item_conversao"),
                      {{QStringLiteral("CONVERSAO"), conversao}});
    q->Open();
    QList<qint64> out;
    for (q->First(); !q->Eof(); q->Next())
        out << qint64(q->Fields(0)->AsFloat());
    return out;
}

// Undoes a whole settlement in one unit. The meaning of the key depends on the origin: a receipt,
// a bank movement, a cheque or a conversion. There is no result to test, since a failure or a
// refusal reaches the caller as an exception.
void cancelaBaixa(OrigemBaixa origem, const QVariant &chave)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("CANCELA_BAIXA"));
    const QVariantMap k{{QStringLiteral("CHAVE"), chave}};
    switch (origem) {
    case OrigemBaixa::Fatura:
        consulta(QStringLiteral("delete from novra_fin.recebimento_fatura where sequencial_recebimento_fatura = :CHAVE"), k)->ExecSQL();
        break;
    case OrigemBaixa::Movimento:
        // The receipts carry the movement's key, so they go before the movement they point to.
        consulta(QStringLiteral("delete from novra_fin.recebimento_titulo where sequencial_movimento_bancario = :CHAVE"), k)->ExecSQL();
        consulta(QStringLiteral("delete from novra_fin.movimento_bancario where sequencial_movimento_bancario = :CHAVE"), k)->ExecSQL();
        break;
    case OrigemBaixa::Cheque:
        // For a cheque the package procedure does the reversal; this code deletes no rows itself.
        consulta(QStringLiteral("BEGIN novra_fin.pkg_cheque_pre.excluir(:CHAVE); END;"), k)->ExecSQL();
        break;
    case OrigemBaixa::Conversao: {
        // The new titles go with the conversion that made them, or the client would owe both the
        // reopened origins and their replacements; one already received keeps the conversion.
        const QList<qint64> destinos = titulosDestinoConversao(chave);
        // Finds the new titles through the conversion's items, so it has to run before the deletes
        // below.
        auto recebidos = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER IN "
                                                 "(SELECT I.SEQUENCIAL_TITULO_DESTINO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER I "
                                                 "WHERE I.SEQUENCIAL_CONVERSAO = :CHAVE)"),
                                  k);
        recebidos->Open();
        // Thrown before the first delete. The text and code have the form of an Oracle application
        // error, so the refusal looks to the caller like one raised by the database.
        if (recebidos->Fields(0)->AsInteger() > 0)
            throw EDatabaseError(QStringLiteral("ORA-20001: ") + mensagemConversaoRecebida(), 20001);
        // The items go first, as they point to both the conversion and the new titles. After this
        // the list read at the top is the one record of which titles to delete.
        consulta(QStringLiteral("delete from novra_fin.item_conversao_receber where sequencial_conversao = :CHAVE"), k)->ExecSQL();
        consulta(QStringLiteral("delete from novra_fin.conversao_titulo_receber where sequencial_conversao = :CHAVE"), k)->ExecSQL();
        for (qint64 destino : destinos)
            consulta(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), {{QStringLiteral("TITULO"), destino}})
                ->ExecSQL();
        break;
    }
    }
    unidade.confirma();
}

QString mensagemConversaoRecebida()
{
    return QStringLiteral("Não é possível cancelar a conversão: há título(s) gerado(s) por ela já recebido(s)! Cancele antes esses recebimentos.");
}

// Takes one title out of a bank movement and returns true when the movement went with it. With
// titles of 100.00 and 50.00, cancelling the second leaves a movement of 100.00 and returns false;
// cancelling the first after that deletes the movement and returns true.
bool cancelaTituloMovimento(const QVariant &movimento, const QVariant &titulo)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("CANCELA_TITULO_MOVIMENTO"));
    const QVariantMap k{{QStringLiteral("MOVIMENTO"), movimento}, {QStringLiteral("TITULO"), titulo}};
    // The title reopens from its remaining receipts (the table's trigger), so an earlier part
    // received stays counted.
    consulta(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO "
                            "AND SEQUENCIAL_TITULO_RECEBER = :TITULO"),
             k)
        ->ExecSQL();
    // Read after the delete and in the same unit, so it sums what is left. The count is needed
    // beside the sum, because the sum of no rows is null and not zero.
    auto soma = consulta(QStringLiteral("SELECT COUNT(*) QUANTIDADE, SUM(VALOR_LIQUIDO) VALOR FROM NOVRA_FIN.RECEBIMENTO_TITULO "
                                        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                         {{QStringLiteral("MOVIMENTO"), movimento}});
    soma->Open();
    const bool ultimo = soma->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() == 0;
    if (ultimo)
        consulta(QStringLiteral("DELETE FROM NOVRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                 {{QStringLiteral("MOVIMENTO"), movimento}})
            ->ExecSQL();
    else
        consulta(QStringLiteral("UPDATE NOVRA_FIN.MOVIMENTO_BANCARIO SET VALOR = :VALOR WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                 {{QStringLiteral("MOVIMENTO"), movimento}, {QStringLiteral("VALOR"), soma->FieldByName(QStringLiteral("VALOR"))->Value()}})
            ->ExecSQL();
    // The receipt and the movement's value change together: confirmed apart, the movement could
    // show an amount that its titles no longer add up to.
    unidade.confirma();
    return ultimo;
}

}  // namespace recebimento
