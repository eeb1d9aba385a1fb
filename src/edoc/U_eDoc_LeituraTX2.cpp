/*
 * Reads statements from the database and writes their rows as the NAME=value lines of a TX2 text.
 * A reading is filled once by recebe, whether one statement was executed or several were opened
 * together, and from then on its rows and column names stay fixed while the other methods look
 * values up by row and column position. Rows arrive packed or as variants; each accessor handles
 * both, and both paths must give the same line for the same value. A batch reading binds up to
 * kLote document keys to one statement and indexes the returned rows by the key in column 0. Line
 * objects, row views and batch views point into the reading, so it has to outlive them.
 */
#include "edoc/U_eDoc_LeituraTX2.h"

#include "sys/FormatSettings.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/ReadTogether.h"
#include "module/U_NOVRA_Controles.h"

#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace edoc_sql {

Leitura::Leitura(const QString &sql, const Parametros &parametros)
{
    TDatabase *base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!base)
        throw EDatabaseError(QStringLiteral("Banco de dados 'Data_Base' não encontrado"));
    executa(base, sql, parametros);
}

Leitura::Leitura(TDatabase *base, const QString &sql, const Parametros &parametros)
{
    if (!base)
        throw EDatabaseError(QStringLiteral("Banco de dados não informado"));
    executa(base, sql, parametros);
}

// Names go out in upper case while order and values are kept. It is static because juntas builds
// the binds of each statement before any reading exists.
db::ParamList Leitura::binds(const Parametros &parametros)
{
    db::ParamList binds;
    binds.reserve(size_t(parametros.size()));
    for (const auto &p : parametros)
        binds.push_back(db::Param{p.first.toUpper(), p.second});
    return binds;
}

void Leitura::executa(TDatabase *base, const QString &sql, const Parametros &parametros)
{
    // The rows packed: a TX2 text is written from them once, and most of its values are texts
    // that go to their lines straight from the UTF-8.
    recebe(db::executeRead(base->connection(), db::Read{sql, binds(parametros), std::make_shared<db::PackedRows>()}));
}

// Fills an empty reading: m_nomes is appended to, not cleared, and its positions must match those
// of m_rs.columns. Columns NOME, nome, NOME become NOME, nome_1, NOME_2, since names are compared
// in upper case but keep their own spelling.
void Leitura::recebe(db::ExecResult &&r)
{
    if (!r.hasResultSet)
        throw EDatabaseError(QStringLiteral("Error creating cursor handle"));
    m_rs = std::move(r.result);
    // A repeated column name gets "_1", "_2"... as a dataset's field does.
    QSet<QString> usados;
    usados.reserve(qsizetype(m_rs.columns.size()));
    m_nomes.reserve(qsizetype(m_rs.columns.size()));
    for (const db::ColumnInfo &c : m_rs.columns) {
        QString nome = c.name, chave = nome.toUpper();
        // The number grows until the name is free, so a real column can take a suffix first: X_1,
        // X, X gives X_1, X, X_2.
        for (int k = 1; usados.contains(chave); ++k) {
            nome = c.name + QLatin1Char('_') + QString::number(k);
            chave = nome.toUpper();
        }
        usados.insert(std::move(chave));
        m_nomes << nome;
    }
}

int Leitura::coluna(QAnyStringView nome) const
{
    // The writers ask in the reading's own upper case: an exact compare finds those at once (no
    // two names differ in case alone, so the first match is the same either way).
    for (int i = 0; i < m_nomes.size(); ++i)
        if (QAnyStringView(m_nomes[i]) == nome)
            return i;
    // Reached only by a name written in another case or by one that is absent.
    for (int i = 0; i < m_nomes.size(); ++i)
        if (QAnyStringView::compare(m_nomes[i], nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Neither index is checked: the -1 that coluna gives for an absent name would turn into a huge
// size_t, so resolve names with exige or test for -1 first.
QVariant Leitura::valor(int linha, int coluna) const
{
    if (m_rs.packed)
        return m_rs.packed->value(m_rs.packed->row(size_t(linha)), size_t(coluna));
    return m_rs.rows[size_t(linha)][size_t(coluna)];
}

bool Leitura::nulo(int linha, int coluna) const
{
    if (m_rs.packed) {
        // The value's kind, read without decoding it (a value of another kind is decoded).
        const db::PackedRows &linhas = *m_rs.packed;
        // A packed row is walked from its start: raw reads one value and returns where the next
        // begins, so reaching column n means stepping over the n values before it.
        const char *p = linhas.row(size_t(linha));
        db::PackedRows::Raw v;
        for (int i = 0; i < coluna; ++i)
            p = linhas.raw(p, v);
        linhas.raw(p, v);
        // The kind alone does not tell whether an Extra value is null, so that one falls through
        // to the decoding below.
        if (v.kind != db::PackedRows::Raw::Extra)
            return v.kind == db::PackedRows::Raw::Null;
    }
    const QVariant v = valor(linha, coluna);
    return !v.isValid() || v.isNull();
}

QString Leitura::texto(int linha, int coluna) const { return valueToText(valor(linha, coluna)); }

int Leitura::exige(QAnyStringView nome) const
{
    const int c = coluna(nome);
    if (c < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(nome.toString()));
    return c;
}

// The map's key is the pointer, not the characters, so pass only literals: a buffer refilled with
// another name would still get the first name's column. It writes m_lugares although const, so
// threads sharing a reading must take turns.
int Leitura::lugar(const char *nome) const
{
    const auto [c, novo] = m_lugares.try_emplace(nome, 0);
    if (novo) {
        try {
            c->second = exige(QLatin1StringView(nome));
        } catch (...) {
            // The entry was inserted with a provisional 0; left behind, it would make the next
            // call for this missing name return column 0 instead of throwing again.
            m_lugares.erase(c);
            throw;
        }
    }
    return c->second;
}

QString Leitura::texto(int linha, const QString &nome) const { return texto(linha, exige(nome)); }

int Leitura::inteiro(int linha, int coluna) const
{
    // Counts and ids: numbers (a number in a text converts as toDouble reads it).
    const QVariant v = valor(linha, coluna);
    // Rounds to the nearest whole number, halves to the even one in the default rounding mode: 2.5
    // gives 2 and 3.5 gives 4. A null gives 0, so use nulo where the two must be told apart.
    if (v.typeId() == QMetaType::Double)
        return int(std::nearbyint(*static_cast<const double *>(v.constData())));
    return !v.isValid() || v.isNull() ? 0 : int(std::nearbyint(v.toDouble()));
}

int Leitura::inteiro(int linha, const QString &nome) const { return inteiro(linha, exige(nome)); }

QDateTime Leitura::dataHora(int linha, int coluna) const
{
    const QVariant v = valor(linha, coluna);
    // Tested before the conversions: a null would convert to 0 and be taken as a day count instead
    // of giving an invalid date.
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // The embedded server's dates are days.
    return sys::daysToDateTime(v.toDouble());
}

// "NAME=value" of a one-line ASCII text, trimmed as QString::trimmed does; a null string when the
// text is not that (the general path writes it).
static QString linhaAscii(const QString &nome, const char *texto, qsizetype tamanho)
{
    auto espaco = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // Checked before anything is allocated. A byte from 0x80 up belongs to a multi-byte UTF-8
    // character and needs decoding, and a line break needs joining; both are left to linhaTX2.
    for (qsizetype i = 0; i < tamanho; ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        if (c >= 0x80 || c == '\n' || c == '\r')
            return QString();
    }
    qsizetype de = 0, ate = tamanho;
    while (de < ate && espaco(static_cast<unsigned char>(texto[de])))
        ++de;
    while (ate > de && espaco(static_cast<unsigned char>(texto[ate - 1])))
        --ate;
    // The size is exact and every position is written below, as the uninitialized buffer requires:
    // SERIE with " 12 " takes 5 + 1 + 2 = 8 characters. A blank value leaves de equal to ate and
    // gives "SERIE=".
    QString linha(nome.size() + 1 + (ate - de), Qt::Uninitialized);
    QChar *out = linha.data();
    out = std::copy(nome.constData(), nome.constData() + nome.size(), out);
    *out++ = QLatin1Char('=');
    for (qsizetype i = de; i < ate; ++i)
        *out++ = QLatin1Char(texto[i]);
    return linha;
}

// The line of one packed value (starting at `valor`, read into `v`).
static void linhaPacked(QStringList &lista, const QString &nome, const db::PackedRows &linhas, const char *valor, const db::PackedRows::Raw &v)
{
    if (v.kind == db::PackedRows::Raw::Null)
        return;
    if (v.kind == db::PackedRows::Raw::Text) {
        // A null result means "not handled here"; a line that was written is never null, as it
        // holds at least the equals sign.
        QString l = linhaAscii(nome, v.text, v.size);
        lista << (l.isNull() ? linhaTX2(nome, QString::fromUtf8(v.text, v.size)) : std::move(l));
        return;
    }
    const QVariant x = linhas.decodeAt(valor);
    if (x.typeId() == QMetaType::Double) {
        // A whole number (a code, a count) written straight: the digits valorTX2 gives it.
        const double d = *static_cast<const double *>(x.constData());
        // Must stay the same test as in valorTX2. Below 1e15 a whole double is exact and fits a
        // qint64; NaN and infinities fail the comparison and go on to valorTX2.
        if (std::abs(d) < 1e15 && d == std::trunc(d)) {
            char digitos[24];
            const char *fim = std::to_chars(digitos, digitos + sizeof digitos, qint64(d)).ptr;
            lista << linhaAscii(nome, digitos, fim - digitos);
            return;
        }
    }
    if (x.isValid() && !x.isNull())
        lista << linhaTX2(nome, valorTX2(x));
}

static void linhaValor(QStringList &lista, const QString &nome, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return;
    // A text goes to its line as it is held, not through a copy.
    if (v.typeId() == QMetaType::QString)
        lista << linhaTX2(nome, *static_cast<const QString *>(v.constData()));
    else
        lista << linhaTX2(nome, valorTX2(v));
}

void Leitura::tags(QStringList &lista, int linha, int de, int ate) const
{
    if (m_rs.packed) {
        const db::PackedRows &linhas = *m_rs.packed;
        const char *p = linhas.row(size_t(linha));
        db::PackedRows::Raw v;
        // The walk starts at column 0 even when de is greater, because values are only found one
        // after another; those before de are read and passed over. With de 1 and ate 4, columns 1,
        // 2 and 3 are written.
        for (int i = 0; i < ate; ++i) {
            const char *valor = p;
            p = linhas.raw(p, v);
            if (i >= de && v.kind != db::PackedRows::Raw::Null)
                linhaPacked(lista, m_nomes[i], linhas, valor, v);
        }
        return;
    }
    const std::vector<QVariant> &valores = m_rs.rows[size_t(linha)];
    for (int i = de; i < ate; ++i)
        linhaValor(lista, m_nomes[i], valores[size_t(i)]);
}

void Leitura::Linha::le(int linha)
{
    m_linha = linha;
    // For rows held as variants only the row number is kept; m_valores stays empty, and that
    // emptiness is what the other methods test to choose their path.
    if (!m_leitura.m_rs.packed)
        return;
    const db::PackedRows &linhas = *m_leitura.m_rs.packed;
    const char *p = linhas.row(size_t(linha));
    m_em.resize(size_t(m_leitura.colunas()));
    m_valores.resize(size_t(m_leitura.colunas()));
    for (size_t i = 0; i < m_valores.size(); ++i) {
        // m_em and m_valores run in parallel: the start of each value is kept because anything but
        // a text or a null is decoded from there later.
        m_em[i] = p;
        p = linhas.raw(p, m_valores[i]);
    }
}

bool Leitura::Linha::nulo(int coluna) const
{
    return m_valores.empty() ? m_leitura.nulo(m_linha, coluna) : m_valores[size_t(coluna)].kind == db::PackedRows::Raw::Null;
}

QString Leitura::Linha::texto(int coluna) const
{
    if (m_valores.empty())
        return m_leitura.texto(m_linha, coluna);
    const db::PackedRows::Raw &v = m_valores[size_t(coluna)];
    if (v.kind == db::PackedRows::Raw::Null)
        return QString();
    if (v.kind == db::PackedRows::Raw::Text)
        return QString::fromUtf8(v.text, v.size);
    return valueToText(m_leitura.m_rs.packed->decodeAt(m_em[size_t(coluna)]));
}

double Leitura::Linha::numero(int coluna) const
{
    if (nulo(coluna))
        return 0;
    return m_valores.empty() ? m_leitura.valor(m_linha, coluna).toDouble() : m_leitura.m_rs.packed->decodeAt(m_em[size_t(coluna)]).toDouble();
}

void Leitura::Linha::tag(QStringList &lista, const QString &nome, int coluna) const
{
    if (m_valores.empty())
        linhaValor(lista, nome, m_leitura.valor(m_linha, coluna));
    else
        linhaPacked(lista, nome, *m_leitura.m_rs.packed, m_em[size_t(coluna)], m_valores[size_t(coluna)]);
}

QString valorTX2(const QVariant &v)
{
    // The service reads a number with a decimal point whatever the workstation's locale.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Whole numbers lose their decimal part: 1234.0 is written as 1234.
        if (std::abs(d) < 1e15 && d == std::trunc(d))
            return QString::number(qint64(d));
        // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 is written as 0.3.
        QString s = QString::number(d, 'g', 15);
        if (s.contains(QLatin1Char('e'))) {
            // Exponent form is rewritten with ten decimals and its tail cut: 1.234e-05 becomes
            // 0.0000123400, then 0.00001234. The loop stops once the point is gone, so zeros of
            // the whole part survive, as in 1000000000000000.
            s = QString::number(d, 'f', 10);
            while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
                s.chop(1);
        }
        return s;
    }
    return valueToText(v);
}

QString linhaTX2(const QString &nome, QStringView valor)
{
    // Most values are one line: joining their lines would only trim them.
    const bool umaLinha = !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r'));
    const QString junto = umaLinha ? QString() : JuntaLinhas(valor.toString()).trimmed();
    // texto is only a view, into the caller's value or into junto, so junto must live until the
    // append below.
    const QStringView texto = umaLinha ? valor.trimmed() : QStringView(junto);
    QString linha;
    linha.reserve(nome.size() + 1 + texto.size());
    linha.append(nome).append(QLatin1Char('=')).append(texto);
    return linha;
}

void troca(QString &sql, QLatin1StringView de, QLatin1StringView para, int vezes)
{
    // Counted before replacing, so a mismatch leaves sql untouched. With vezes 1, no match and two
    // matches both throw.
    if (sql.count(de) != vezes)
        throw std::logic_error("a statement built from another: that one has changed its shape");
    sql.replace(de, para);
}

QString textoTX2(const QStringList &linhas)
{
    qsizetype tamanho = 0;
    for (const QString &l : linhas)
        tamanho += l.size() + 2;
    // Each line was counted with a CR LF and the last one has none: "A=1" and "B=22" give 5 + 6 -
    // 2 = 9. An empty list would give -2, hence the floor at 0.
    QString texto(std::max<qsizetype>(tamanho - 2, 0), Qt::Uninitialized);
    QChar *out = texto.data();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i > 0) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
        }
        const QString &l = linhas[i];
        out = std::copy(l.constData(), l.constData() + l.size(), out);
    }
    return texto;
}

// The keys bound one by one (a place left over is a Null, which no key equals), so the text is
// the same for every batch and its prepared statement is reused.
static QString textoLote(const QString &sql)
{
    // Built on first use and shared by every batch statement: (:LOTE_0, :LOTE_1, ... :LOTE_49).
    static const QString lugares = [] {
        QStringList l;
        for (int i = 0; i < LeituraLote::kLote; ++i)
            l << QStringLiteral(":LOTE_%1").arg(i);
        return QLatin1Char('(') + l.join(QStringLiteral(", ")) + QLatin1Char(')');
    }();
    QString t = sql;
    t.replace(QLatin1String("(:LOTE)"), lugares);
    return t;
}

Leitura::Parametros LeituraLote::parametros(const std::vector<int> &chaves, const Leitura::Parametros &outros)
{
    // Without this test the loop below would stop at kLote and silently drop the remaining keys.
    if (chaves.size() > size_t(kLote))
        throw EDatabaseError(QStringLiteral("Lote de documentos maior que %1").arg(kLote));
    static const QStringList nomes = [] {
        QStringList l;
        for (int i = 0; i < kLote; ++i)
            l << QStringLiteral("LOTE_%1").arg(i);
        return l;
    }();
    Leitura::Parametros p;
    p.reserve(kLote + outros.size());
    // With three keys, LOTE_0 to LOTE_2 carry them and LOTE_3 to LOTE_49 go as nulls still typed
    // as integers.
    for (int i = 0; i < kLote; ++i)
        p << qMakePair(nomes[i], size_t(i) < chaves.size() ? QVariant(chaves[size_t(i)]) : QVariant(QMetaType(QMetaType::Int)));
    p << outros;
    return p;
}

LeituraLote::LeituraLote(const QString &sql, const std::vector<int> &chaves, const Leitura::Parametros &outros)
    : m_leitura(textoLote(sql), parametros(chaves, outros))
{
    indexa();
}

LeituraLote::LeituraLote(Leitura &&leitura) : m_leitura(std::move(leitura)) { indexa(); }

void LeituraLote::indexa()
{
    // Row numbers are added in reading order: first-column keys 7, 9, 7 give 7 the rows {0, 2} and
    // 9 the row {1}.
    for (int i = 0; i < m_leitura.linhas(); ++i)
        m_linhas[m_leitura.inteiro(i, 0)].push_back(i);
}

std::vector<LeituraLote> LeituraLote::juntas(const std::vector<std::pair<QString, std::vector<int>>> &leituras)
{
    std::vector<Pedido> pedidos;
    pedidos.reserve(leituras.size());
    for (const auto &[sql, chaves] : leituras)
        pedidos.push_back(Pedido{sql, chaves, {}});
    return juntas(pedidos);
}

std::vector<LeituraLote> LeituraLote::juntas(const std::vector<Pedido> &pedidos)
{
    TDatabase *base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!base)
        throw EDatabaseError(QStringLiteral("Banco de dados 'Data_Base' não encontrado"));
    std::vector<db::Read> reads;
    reads.reserve(pedidos.size());
    // All the binds are built before the connection is used, so a request with too many keys
    // throws before any statement is sent.
    for (const Pedido &p : pedidos)
        reads.push_back(db::Read{textoLote(p.sql), Leitura::binds(parametros(p.chaves, p.outros)), std::make_shared<db::PackedRows>()});
    std::vector<db::ExecResult> lidas = db::openTogether(base->connection(), reads);
    std::vector<LeituraLote> out;
    out.reserve(lidas.size());
    for (db::ExecResult &r : lidas) {
        Leitura l;
        l.recebe(std::move(r));
        out.push_back(LeituraLote(std::move(l)));
    }
    return out;
}

const std::vector<int> &LeituraLote::linhas(int chave) const
{
    // One shared empty list, so a reference can be returned for an unknown key without adding an
    // entry to the map.
    static const std::vector<int> nenhuma;
    const auto i = m_linhas.find(chave);
    return i == m_linhas.end() ? nenhuma : i->second;
}

// Starting at column 1 hides the key, so position 0 here is the batch's column 1. Only the
// document's first row is taken, and a document without rows gets -1, which vazia reports.
LinhaLida::LinhaLida(const LeituraLote &lote, int chave)
    : m_leitura(&lote.leitura()), m_linha(lote.linhas(chave).empty() ? -1 : lote.linhas(chave).front()), m_de(1)
{
}

void tagsLoteCSRT(QStringList &lista, const Leitura &leitura, int linha, const QString &hash, int fim)
{
    if (fim < 0)
        fim = leitura.colunas() - 1;
    // With ten columns and no fim given, fim is 9 and idCSRT is 7: columns 1 to 6 are written as
    // they are, 7 is the id, 8 lends its name to the hash and 9 is the flag.
    const int idCSRT = fim - 2;
    leitura.tags(lista, linha, 1, idCSRT);
    if (leitura.inteiro(linha, fim) == 1 && !hash.isEmpty()) {
        leitura.tags(lista, linha, idCSRT, idCSRT + 1);
        lista << linhaTX2(leitura.nome(idCSRT + 1), hash);
    }
}

void gravaLote(const QString &sql, const std::vector<db::ParamList> &listas)
{
    TDatabase *base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!base || listas.empty())
        return;
    // A transaction the caller opened is left for the caller to commit or roll back.
    const bool propria = !base->InTransaction();
    try {
        if (propria)
            base->StartTransaction();
        base->connection().executeBatch(sql, listas);
        if (propria)
            base->Commit();
        return;
    } catch (const std::exception &) {
        // The rollback undoes the part of the batch that went in, so that the one-by-one run below
        // does not store it twice.
        if (propria && base->InTransaction()) {
            try {
                base->Rollback();
            } catch (const std::exception &) {
            }
        }
    }
    for (const db::ParamList &l : listas) {
        try {
            base->connection().execute(sql, l);
        } catch (const std::exception &) {
        }
    }
}

}  // namespace edoc_sql
