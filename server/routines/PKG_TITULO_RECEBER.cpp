// Receivable-title routines: of NOVRA_FIN.PKG_TITULO_RECEBER the amounts of a title on a base
// day (today without one), all from its rows: VALOR_LIQUIDADO (the gross amounts of its
// receipts, a reversed receipt being removed), VALOR_ABERTO (value less rebate less the settled part; nothing
// once settled or cancelled), VALOR_MULTA and VALOR_MORA (the fine once and the interest per day
// late, read by CALCULO_MULTA and CALCULO_MORA of the configuration), VALOR_ATUALIZADO (the open
// part with both), VALOR_CANCELADO (what was open when the title was cancelled);
// NOVRA_FIN.VALOR_TITULO_LUCRO_PERDA (the profit-and-loss amount in the national currency on the
// day), NOVRA_FIN.PARCELA (the title's place among the titles of its invoice by due date, three
// digits), NOVRA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE (the cedent code's digits) and
// NOVRA.RETIRA_ESPACOS.
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace oracle;

namespace {

// Dates come as date values, as the stored text or, when bound as a parameter, as a day count.
QDate dataDe(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The day of a day count needs no zone (a local date and time would read the zone per call).
    if (v.typeId() == QMetaType::Double)
        return sys::daysToClockTime(v.toDouble()).date();
    const QString t = v.toString().trimmed();
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Bound as a day, it is that day at midnight, as a date at midnight is.
QVariant dataBind(const QDate &d) { return d; }

QDate diaOuHoje(const QVariant &v)
{
    const QDate d = dataDe(v);
    return d.isValid() ? d : serverNow().date();
}

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

struct Titulo {
    bool existe = false;
    double valor = 0, abatimento = 0, mora = 0, multa = 0, lucroPerda = 0;
    QVariant indiceLucroPerda;
    QDate vencimento, baixa, cancelamento;
};

const QString kTitulo = QStringLiteral(
    "SELECT NVL(VALOR, 0), NVL(ABATIMENTO, 0), NVL(MORA_DIARIA, 0), NVL(MULTA, 0), DATA_VENCIMENTO, DATA_BAIXA, DATA_CANCELAMENTO, "
    "NVL(VALOR_LUCRO_PERDA, 0), CODIGO_INDICE_LUCRO_PERDA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :s");
// The gross amounts of the receipts up to the day; one without a date counts on every day.
const QString kLiquidado = QStringLiteral(
    "SELECT NVL(SUM(VALOR_BRUTO), 0) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :s "
    "AND (DATA IS NULL OR TRUNC(DATA) <= :d)");
const QString kValorIndice = QStringLiteral("SELECT NOVRA_FIN.VALOR_INDICE(:i, :d) FROM DUAL");

// Where the amounts read a title, its receipts, the configuration's methods and an index's
// value: the session's statements when a block calls them, or the session's prepared statements
// when SQL calls them once per row of a list. The amounts are computed alike from either.
struct Leitura {
    std::function<Titulo()> titulo;
    std::function<double(const QDate &)> liquidado;
    std::function<QString(const char *)> metodo;
    std::function<QVariant(const QVariant &, const QDate &)> valorIndice;
};

Leitura pelaSessao(Session &s, const QVariant &seq)
{
    Leitura l;
    l.titulo = [&s, seq] {
        Titulo t;
        const db::ExecResult r = s.exec(kTitulo, {{QStringLiteral("s"), seq}});
        if (r.result.rows.empty())
            return t;
        const auto &c = r.result.rows[0];
        t.existe = true;
        t.valor = c[0].toDouble();
        t.abatimento = std::max(0.0, c[1].toDouble());
        t.mora = c[2].toDouble();
        t.multa = c[3].toDouble();
        t.vencimento = dataDe(c[4]);
        t.baixa = dataDe(c[5]);
        t.cancelamento = dataDe(c[6]);
        t.lucroPerda = c[7].toDouble();
        t.indiceLucroPerda = c[8];
        return t;
    };
    l.liquidado = [&s, seq](const QDate &dia) {
        return s.scalar(kLiquidado, {{QStringLiteral("s"), seq}, {QStringLiteral("d"), dataBind(dia)}}).toDouble();
    };
    l.metodo = [&s](const char *coluna) {
        return s.scalar(QStringLiteral("SELECT MAX(UPPER(%1)) FROM NOVRA.CONFIG_NOVRA").arg(QLatin1String(coluna))).toString().trimmed();
    };
    l.valorIndice = [&s](const QVariant &indice, const QDate &dia) {
        return s.scalar(kValorIndice, {{QStringLiteral("i"), indice}, {QStringLiteral("d"), dataBind(dia)}});
    };
    return l;
}

QDate diaDaColuna(sqlite3_stmt *st, int coluna)
{
    switch (sqlite3_column_type(st, coluna)) {
    case SQLITE_NULL: return QDate();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return dataDe(sqlite3_column_double(st, coluna));
    default: return dataDe(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, coluna))));
    }
}

// The binds of the statements below by name: the title's key and a day.
void liga(sqlite3_stmt *st, const std::vector<QString> &nomes, sqlite3_value *chave, const QDate &dia, const QVariant &indice = QVariant())
{
    for (size_t i = 0; i < nomes.size(); ++i) {
        const int n = int(i + 1);
        if (nomes[i].compare(QLatin1String("s"), Qt::CaseInsensitive) == 0)
            sqlite3_bind_value(st, n, chave);
        else if (nomes[i].compare(QLatin1String("d"), Qt::CaseInsensitive) == 0)
            sqlite3_bind_double(st, n, sys::dateToDays(dia));
        else if (nomes[i].compare(QLatin1String("i"), Qt::CaseInsensitive) == 0)
            indice.isNull() ? sqlite3_bind_null(st, n) : sqlite3_bind_double(st, n, indice.toDouble());
    }
}

// The last title SQL read and its received amounts by day, kept as the session keeps the lookups
// of one statement (forgotten with the next statement, a rollback or a change of data): the
// amounts a list asks of one row read the title once.
struct Lembrado {
    sqlite3 *db = nullptr;
    unsigned long long geracao = 0;
    double chave = 0;
    Titulo titulo;
    std::vector<std::pair<QDate, double>> liquidados;
};
thread_local Lembrado t_lembrado;

Lembrado *lembrado(sqlite3_context *c, sqlite3_value *chave)
{
    sqlite3 *db = sqlite3_context_db_handle(c);
    const unsigned long long geracao = keptAnswersGeneration(c);
    if (geracao == 0)
        return nullptr;
    const double k = sqlite3_value_double(chave);
    Lembrado &m = t_lembrado;
    if (m.db != db || m.geracao != geracao || m.chave != k) {
        m = Lembrado();
        m.db = db;
        m.geracao = geracao;
        m.chave = k;
    }
    return &m;
}

Leitura peloSql(sqlite3_context *c, sqlite3_value *chave)
{
    Leitura l;
    l.titulo = [c, chave] {
        Lembrado *m = lembrado(c, chave);
        if (m && m->titulo.existe)
            return m->titulo;
        Titulo t;
        firstRowBound(
            c, kTitulo, [&](sqlite3_stmt *st, const std::vector<QString> &nomes) { liga(st, nomes, chave, QDate()); },
            [&](sqlite3_stmt *st) {
                if (!st)
                    return;
                t.existe = true;
                t.valor = sqlite3_column_double(st, 0);
                t.abatimento = std::max(0.0, sqlite3_column_double(st, 1));
                t.mora = sqlite3_column_double(st, 2);
                t.multa = sqlite3_column_double(st, 3);
                t.vencimento = diaDaColuna(st, 4);
                t.baixa = diaDaColuna(st, 5);
                t.cancelamento = diaDaColuna(st, 6);
                t.lucroPerda = sqlite3_column_double(st, 7);
                if (sqlite3_column_type(st, 8) != SQLITE_NULL)
                    t.indiceLucroPerda = sqlite3_column_double(st, 8);
            });
        if (m)
            m->titulo = t;
        return t;
    };
    l.liquidado = [c, chave](const QDate &dia) {
        Lembrado *m = lembrado(c, chave);
        if (m)
            for (const auto &[d, v] : m->liquidados)
                if (d == dia)
                    return v;
        double v = 0;
        firstRowBound(
            c, kLiquidado, [&](sqlite3_stmt *st, const std::vector<QString> &nomes) { liga(st, nomes, chave, dia); },
            [&](sqlite3_stmt *st) { v = st ? sqlite3_column_double(st, 0) : 0; });
        if (m)
            m->liquidados.emplace_back(dia, v);
        return v;
    };
    l.metodo = [c](const char *coluna) {
        QString m;
        firstValue(c, QStringLiteral("SELECT MAX(UPPER(%1)) FROM NOVRA.CONFIG_NOVRA").arg(QLatin1String(coluna)), {}, [&](sqlite3_value *v) {
            if (v && sqlite3_value_type(v) == SQLITE_TEXT)
                m = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v))).trimmed();
        });
        return m;
    };
    l.valorIndice = [c, chave](const QVariant &indice, const QDate &dia) {
        QVariant v;
        firstRowBound(
            c, kValorIndice, [&](sqlite3_stmt *st, const std::vector<QString> &nomes) { liga(st, nomes, chave, dia, indice); },
            [&](sqlite3_stmt *st) {
                if (st && sqlite3_column_type(st, 0) != SQLITE_NULL)
                    v = sqlite3_column_double(st, 0);
            });
        return v;
    };
    return l;
}

bool ate(const QDate &quando, const QDate &dia) { return quando.isValid() && quando <= dia; }

double semBaixa(Leitura &l, const Titulo &t, const QDate &dia) { return std::max(0.0, t.valor - t.abatimento - l.liquidado(dia)); }

double aberto(Leitura &l, const Titulo &t, const QDate &dia)
{
    if (ate(t.baixa, dia) || ate(t.cancelamento, dia))
        return 0;
    return semBaixa(l, t, dia);
}

// "METODO_C" keeps the fine as an amount and the daily interest as a percentage of the value;
// any other method the other way round, as the editor stores them.
double multa(Leitura &l, const Titulo &t, double emAberto, const QDate &dia)
{
    if (emAberto <= 0 || !t.vencimento.isValid() || dia <= t.vencimento || t.multa <= 0)
        return 0;
    return l.metodo("CALCULO_MULTA") == QLatin1String("METODO_C") ? centavos(t.multa) : centavos(emAberto * t.multa / 100.0);
}

double mora(Leitura &l, const Titulo &t, double emAberto, const QDate &dia)
{
    if (emAberto <= 0 || !t.vencimento.isValid() || dia <= t.vencimento || t.mora <= 0)
        return 0;
    const double porDia = l.metodo("CALCULO_MORA") == QLatin1String("METODO_C") ? emAberto * t.mora / 100.0 : t.mora;
    return centavos(porDia * double(t.vencimento.daysTo(dia)));
}

// The amounts of a title on a day.
using Calculo = double (*)(Leitura &, const Titulo &, const QDate &);

double valorLiquidado(Leitura &l, const Titulo &, const QDate &d) { return l.liquidado(d); }
double valorAberto(Leitura &l, const Titulo &t, const QDate &d) { return aberto(l, t, d); }
double valorMulta(Leitura &l, const Titulo &t, const QDate &d) { return multa(l, t, aberto(l, t, d), d); }
double valorMora(Leitura &l, const Titulo &t, const QDate &d) { return mora(l, t, aberto(l, t, d), d); }
double valorAtualizado(Leitura &l, const Titulo &t, const QDate &d)
{
    const double a = aberto(l, t, d);
    return centavos(a + multa(l, t, a, d) + mora(l, t, a, d));
}
double valorCancelado(Leitura &l, const Titulo &t, const QDate &d)
{
    if (!ate(t.cancelamento, d) || ate(t.baixa, t.cancelamento))
        return 0.0;
    return semBaixa(l, t, t.cancelamento);
}
// The profit-and-loss amount is kept in its own index: its value on the day turns it into the
// national currency (1 when the index has no value yet).
double valorLucroPerda(Leitura &l, const Titulo &t, const QDate &d)
{
    if (t.lucroPerda == 0)
        return 0.0;
    const QVariant cotacao = t.indiceLucroPerda.isNull() ? QVariant() : l.valorIndice(t.indiceLucroPerda, d);
    return centavos(t.lucroPerda * (cotacao.isNull() ? 1.0 : cotacao.toDouble()));
}

template <Calculo F>
QVariant doTitulo(Session &s, Args &a)
{
    const QVariant seq = a.value(0, "P_SEQUENCIAL_TITULO_RECEBER");
    Leitura l = pelaSessao(s, seq);
    const Titulo t = l.titulo();
    if (!t.existe)
        return QVariant();
    return F(l, t, diaOuHoje(a.value(1, "P_DATA")));
}

// From SQL, once per row of the lists: a title's key and a day count (or none, today) straight;
// other values go to the routine.
template <Calculo F>
bool doTituloSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 1)
        return false;
    const NumberArgument chave = numberArgument(c, v[0]);
    if (chave != NumberArgument::Number)
        return chave == NumberArgument::Null;  // no title: Null
    QDate dia;
    if (n >= 2 && sqlite3_value_type(v[1]) != SQLITE_NULL) {
        const int tipo = sqlite3_value_type(v[1]);
        if (tipo != SQLITE_FLOAT && tipo != SQLITE_INTEGER)
            return false;
        dia = dataDe(sqlite3_value_double(v[1]));
    }
    Leitura l = peloSql(c, v[0]);
    const Titulo t = l.titulo();
    if (!t.existe)
        sqlite3_result_null(c);
    else
        resultNumberOf(c, F(l, t, dia.isValid() ? dia : serverNow().date()));
    return true;
}

template <Calculo F>
void registraTitulo(const char *nome)
{
    registerFunction(QString::fromLatin1(nome), doTitulo<F>, doTituloSql<F>, false);
}

const bool registered = [] {
    // The index asked for (a third argument) is the title's own: its receipts are kept in it.
    registraTitulo<valorLiquidado>("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO");
    registraTitulo<valorAberto>("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO");
    registraTitulo<valorMulta>("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA");
    registraTitulo<valorMora>("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MORA");
    registraTitulo<valorAtualizado>("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO");
    registraTitulo<valorCancelado>("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO");
    registraTitulo<valorLucroPerda>("NOVRA_FIN.VALOR_TITULO_LUCRO_PERDA");
    // The accounting transaction the title's settlements of a settlement type were posted under
    // (the latest when there were several); empty when none was.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT MAX(T.CODIGO_TRANSACAO) FROM NOVRA_FIN.TRANSACAO_BAIXAS_EFETUADAS E "
                                       "JOIN NOVRA_FIN.TRANSACAO_TIPO_BAIXA T ON T.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA "
                                       "WHERE E.SEQUENCIAL_TITULO_RECEBER = :s AND T.TIPO = :t"),
                        {{QStringLiteral("s"), a.value(0, "P_SEQUENCIAL_TITULO_RECEBER")}, {QStringLiteral("t"), a.value(1, "P_TIPO")}});
    });
    // 1 when the title has the instruction that withdraws it from the bank (the sales parameters'
    // CODIGO_INSTRUCAO_CANCELAMENTO of the title's company), else 0.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER T "
                                       "JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                                       "JOIN NOVRA_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                       "AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO "
                                       "WHERE T.SEQUENCIAL_TITULO_RECEBER = :s"),
                        {{QStringLiteral("s"), a.value(0, "P_SEQUENCIAL_TITULO_RECEBER")}})
                       .toInt()
                   > 0
            ? 1
            : 0;
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PARCELA"), [](Session &s, Args &a) -> QVariant {
        const QVariant n = s.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER O ON O.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
            "JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
            "JOIN NOVRA_FIN.TITULO_RECEBER X ON X.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_RECEBER "
            "WHERE R.SEQUENCIAL_TITULO_RECEBER = :s AND (X.DATA_VENCIMENTO < T.DATA_VENCIMENTO OR "
            "(X.DATA_VENCIMENTO = T.DATA_VENCIMENTO AND X.SEQUENCIAL_TITULO_RECEBER <= T.SEQUENCIAL_TITULO_RECEBER))"),
            {{QStringLiteral("s"), a.value(0)}});
        return QString::number(std::max(1, n.toInt())).rightJustified(3, QLatin1Char('0'));
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE"), [](Session &, Args &a) -> QVariant {
        QString digitos;
        for (const QChar c : a.value(1).toString())
            if (c.isDigit())
                digitos += c;
        return digitos;
    });
    registerFunction(QStringLiteral("NOVRA.RETIRA_ESPACOS"), [](Session &, Args &a) -> QVariant {
        QString t = a.value(0).toString();
        t.remove(QLatin1Char(' '));
        return t;
    });
    return true;
}();

}  // namespace
