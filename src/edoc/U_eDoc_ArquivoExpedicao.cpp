#include "edoc/U_eDoc_ArquivoExpedicao.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "net/Json.h"
#include "oracle/Functions.h"
#include "sys/FormatSettings.h"
#include "db/DatabaseError.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstring>
#include <vector>

namespace expedicao {

namespace {

QString rpad(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.size() >= n ? s.left(n) : s + QString(n - s.size(), QLatin1Char(' '));
}

QString lpad(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.size() >= n ? s.left(n) : QString(n - s.size(), QLatin1Char(' ')) + s;
}

bool numerico(const TField *f) { return f->DataType() == TFieldType::Float || f->DataType() == TFieldType::Integer; }

bool textoFixo(const QString &nome) { return nome.left(10) == QLatin1String("Texto Fixo"); }
bool colunaData(const QString &nome) { return nome.left(4) == QLatin1String("Data"); }
bool colunaZeros(const QString &nome) { return nome.left(5) == QLatin1String("Zeros"); }
bool colunaHora(const QString &nome) { return nome.toUpper().contains(QLatin1String("HORA")); }

// A text in the short date format ("dd/mm/yyyy"), as StrToDate reads it.
bool leData(const QString &texto, QDate &data)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return false;
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        ano += ano < 50 ? 2000 : 1900;
    data = QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
    return data.isValid();
}

// A value that reads as a date is written with the format as a date pattern; otherwise, when the
// format holds a "9" and the value may be masked, the value is laid into the format as an edit mask.
QString passoDataMascara(const QString &valor, const QString &formato, bool mascara)
{
    QDate d;
    if (leData(valor, d))
        return sys::formatDateTime(formato, QDateTime(d, QTime(0, 0)));
    if (mascara && formato.contains(QLatin1Char('9')))
        return FormatMaskText(formato, valor);
    return valor;
}

double numeroDe(const TField *f) { return f->IsNull() ? 0 : f->AsFloat(); }

QString numeroOuBranco(const TField *f, const QString &formato)
{
    if (f->IsNull() && formato.startsWith(QLatin1Char('9')))
        return QStringLiteral(" ");
    return formatarNumeroBanco(formato, numeroDe(f));
}

// One JSON value as the JSON layer writes it.
QByteArray jsonTexto(const QJsonValue &v)
{
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

QString trocaVirgula(QString s) { return s.replace(QLatin1Char(','), QLatin1Char('.')); }

// Kind F, and the first column of kind P: nothing trimmed.
QString valorLargura(const TField *f, const Campo &c)
{
    const QString &F = c.formato;
    if (numerico(f))
        return numeroOuBranco(f, F);
    if (textoFixo(c.descricao))
        return passoDataMascara(F, F, false);
    if (colunaData(c.descricao))
        return passoDataMascara(f->AsString(), F, true);
    if (colunaHora(c.descricao))
        return passoDataMascara(formatarDataBanco(f->AsString(), F), F, true);
    if (F.startsWith(QLatin1Char('0')) || F.startsWith(QLatin1Char('9')))
        return passoDataMascara(formatarNumeroBanco(F, numeroDe(f)), F, true);
    return passoDataMascara(completarTextoBanco(F, f->AsString()), F, true);
}

QString valorPontoVirgula(const TField *f, const Campo &c)
{
    const QString &F = c.formato;
    if (numerico(f))
        return numeroOuBranco(f, F);
    if (textoFixo(c.descricao))
        return passoDataMascara(QString(F).replace(QLatin1Char(';'), QLatin1Char(' ')), F, false);
    if (colunaHora(c.descricao))
        return passoDataMascara(formatarDataBanco(f->AsString(), F), F, true);
    if (colunaZeros(c.descricao))
        return passoDataMascara(F, F, true);
    return passoDataMascara(trocaVirgula(f->AsString()), F, true);
}

QString valorVirgula(const TField *f, const Campo &c)
{
    const QString &F = c.formato;
    if (numerico(f))
        return numeroOuBranco(f, F);
    if (textoFixo(c.descricao) || colunaZeros(c.descricao))
        return passoDataMascara(F, F, false);
    if (colunaHora(c.descricao))
        return passoDataMascara(formatarDataBanco(f->AsString(), F), F, false);
    return passoDataMascara(trocaVirgula(f->AsString()), F, false);
}

QString valorCsv(const TField *f, const Campo &c)
{
    const QString &F = c.formato;
    if (numerico(f))
        return numeroOuBranco(f, F);  // untrimmed: a null "9" number stays one blank
    QString v;
    if (textoFixo(c.descricao))
        v = F;
    else if (colunaData(c.descricao))
        v = f->AsString();
    else if (colunaHora(c.descricao))
        v = formatarDataBanco(f->AsString(), F);
    else if (F.startsWith(QLatin1Char('0')) || F.startsWith(QLatin1Char('9')))
        v = formatarNumeroBanco(F, numeroDe(f));
    else
        v = completarTextoBanco(F, f->AsString());
    return passoDataMascara(v, F, !textoFixo(c.descricao)).trimmed();
}

void confereColunas(TDataSet *dados, const QList<Campo> &campos)
{
    if (dados->FieldCount() != campos.size())
        throw Exception(QStringLiteral("O arquivo tem %1 colunas e o layout %2 campos.").arg(dados->FieldCount()).arg(campos.size()));
}

void marcaCampo(QString *campoAtual, int p, const Campo &c)
{
    if (campoAtual)
        *campoAtual = QString::number(p + 1) + QStringLiteral(" - ") + c.descricao;
}

void grava(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    if (f.write(conteudo) != conteudo.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

// The written values of one column by their source. Every value function above reads its field
// only through IsNull and AsFloat (number columns), IsNull, AsString and AsFloat of that text (text
// columns) or of that date and time (date columns), so a source already seen in the column gives the
// value written before: a note of thousands of boxes repeats its number, dates, lots and weights,
// and each is formatted once. Columns of other kinds (memos, blobs) are formatted value by value.
template <typename V>
class Memoria {
public:
    explicit Memoria(const TField *f)
        : m_numero(numerico(f)), m_data(f->DataType() == TFieldType::DateTime),
          m_ativa(m_numero || m_data || f->DataType() == TFieldType::String)
    {
    }

    template <typename Calcula>
    V valor(const TField *f, Calcula calcula)
    {
        if (!m_ativa)
            return calcula();
        if (f->IsNull()) {
            if (!m_temNulo) {
                m_nulo = calcula();
                m_temNulo = true;
            }
            return m_nulo;
        }
        if (m_numero) {
            const double d = f->AsFloat();
            quint64 chave;
            std::memcpy(&chave, &d, sizeof chave);
            return procura(m_numeros, chave, calcula);
        }
        if (m_data) {
            // The day and the time of day, as read, with no time zone in between.
            const QDateTime d = f->AsDateTime();
            if (!d.isValid())
                return calcula();
            const quint64 chave = quint64(d.date().toJulianDay()) * 86400000ULL + quint64(d.time().msecsSinceStartOfDay());
            return procura(m_datas, chave, calcula);
        }
        return procura(m_textos, f->AsString(), calcula);
    }

private:
    static constexpr int kLimite = 8192;  // distinct sources kept per column

    template <typename Mapa, typename Chave, typename Calcula>
    static V procura(Mapa &mapa, const Chave &chave, Calcula calcula)
    {
        const auto it = mapa.constFind(chave);
        if (it != mapa.constEnd())
            return it.value();
        V v = calcula();
        if (mapa.size() < kLimite)
            mapa.insert(chave, v);
        return v;
    }

    bool m_numero;
    bool m_data;
    bool m_ativa;
    bool m_temNulo = false;
    V m_nulo;
    QHash<quint64, V> m_numeros;
    QHash<quint64, V> m_datas;
    QHash<QString, V> m_textos;
};

template <typename V>
std::vector<Memoria<V>> memorias(TDataSet *dados, int n)
{
    std::vector<Memoria<V>> m;
    m.reserve(n);
    for (int p = 0; p < n; ++p)
        m.emplace_back(dados->Fields(p));
    return m;
}

// A string as the JSON layer writes it: printable ASCII without quote or backslash goes as it is,
// anything else through the layer.
QByteArray jsonString(const QString &s)
{
    QByteArray a;
    a.reserve(s.size() + 2);
    a += '"';
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u >= 0x7f || u == u'"' || u == u'\\')
            return jsonTexto(QJsonValue(s));
        a += char(u);
    }
    a += '"';
    return a;
}

}  // namespace

QString formatarNumeroBanco(const QString &mascara, double valor)
{
    QString m = mascara;
    m.replace(QLatin1Char(','), QLatin1Char('.'));
    m.remove(QStringLiteral("FM"), Qt::CaseInsensitive);
    QString r = lpad(oracle::toCharNumber(valor, QStringLiteral("FM") + m), m.size()).trimmed();
    if (mascara.contains(QLatin1Char(',')))
        r.replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

QString formatarDataBanco(const QString &valor, const QString &mascara)
{
    if (valor.trimmed().isEmpty())
        return QString();
    const QDateTime d = oracle::toDate(valor.trimmed(), QStringLiteral("DD/MM/YYYY HH24:MI:SS"));
    return oracle::toCharDate(d, QString(mascara).replace(QLatin1Char(','), QLatin1Char('.')));
}

QString completarTextoBanco(const QString &formato, const QString &valor)
{
    return rpad(valor.isEmpty() ? QStringLiteral(" ") : valor, int(formato.size()));
}

QString extensaoFormato(const QString &formato)
{
    if (formato == QLatin1String("T") || formato == QLatin1String("P") || formato == QLatin1String("F"))
        return QStringLiteral(".txt");
    if (formato == QLatin1String("J"))
        return QStringLiteral(".json");
    if (formato == QLatin1String("E"))
        return QStringLiteral(".csv");
    return QString();
}

void gravarArquivoTextoLayout(TDataSet *dados, const QList<Campo> &campos, const QString &formato, const QString &arquivo, QString *campoAtual)
{
    confereColunas(dados, campos);
    const bool conhecido = formato == QLatin1String("F") || formato == QLatin1String("P") || formato == QLatin1String("T");
    const QChar tipo = formato.isEmpty() ? QChar() : formato.at(0);
    const int n = int(campos.size());
    auto memoria = memorias<QString>(dados, n);
    QString texto;
    int p = -1;
    try {
        for (dados->First(); conhecido && !dados->Eof(); dados->Next()) {
            for (p = 0; p < n; ++p) {
                const TField *f = dados->Fields(p);
                const Campo &c = campos[p];
                texto += memoria[p].valor(f, [&] {
                    if (tipo == QLatin1Char('F'))
                        return valorLargura(f, c);
                    if (tipo == QLatin1Char('P'))
                        return p == 0 ? valorLargura(f, c).trimmed() : (QLatin1Char(';') + valorPontoVirgula(f, c).trimmed()).trimmed();
                    return p == 0 ? valorVirgula(f, c).trimmed() : (QLatin1Char(',') + trocaVirgula(valorVirgula(f, c))).trimmed();
                });
            }
            texto += QStringLiteral("\r\n");
        }
    } catch (...) {
        if (p >= 0 && p < n)
            marcaCampo(campoAtual, p, campos[p]);
        // What was written before the failing field stays in the file, for the layout to be
        // checked against it.
        grava(arquivo, texto.toLatin1());
        throw;
    }
    if (p >= 0 && n > 0)
        marcaCampo(campoAtual, n - 1, campos[n - 1]);  // the last field written, as before the write
    grava(arquivo, texto.toLatin1());
}

void gravarArquivoJson(TDataSet *dados, const QList<Campo> &campos, const QString &arquivo, QString *campoAtual)
{
    confereColunas(dados, campos);
    const int n = int(campos.size());
    // The pairs keep the layout's order (an object of the JSON layer would sort them by name).
    QList<QByteArray> chaves;
    for (int p = 0; p < n; ++p)
        chaves << (p > 0 ? QByteArray(",") : QByteArray()) + jsonTexto(QJsonValue(campos[p].descricao)) + ':';
    auto memoria = memorias<QByteArray>(dados, n);
    QByteArray texto("[");
    bool primeira = true;
    int p = -1;
    try {
        for (dados->First(); !dados->Eof(); dados->Next()) {
            texto += primeira ? "{" : ",{";
            primeira = false;
            for (p = 0; p < n; ++p) {
                const TField *f = dados->Fields(p);
                const Campo &c = campos[p];
                texto += chaves[p];
                auto calcula = [&] {
                    if (numerico(f))
                        return jsonTexto(net::fieldToJson(f));
                    return jsonString(passoDataMascara(textoFixo(c.descricao) ? c.formato : f->AsString(), c.formato, false));
                };
                // A number column whose value could not be read as a number is written as its text.
                if (numerico(f) && !f->IsNull() && f->Value().typeId() == QMetaType::QString)
                    texto += calcula();
                else
                    texto += memoria[p].valor(f, calcula);
            }
            texto += '}';
        }
    } catch (...) {
        if (p >= 0 && p < n)
            marcaCampo(campoAtual, p, campos[p]);
        throw;
    }
    if (p >= 0 && n > 0)
        marcaCampo(campoAtual, n - 1, campos[n - 1]);  // the last field written, as before the write
    texto += ']';
    grava(arquivo, texto);
}

void gravarArquivoCsv(TDataSet *dados, const QList<Campo> &campos, const QString &arquivo, QString *campoAtual)
{
    confereColunas(dados, campos);
    const int n = int(campos.size());
    QStringList nomes;
    for (const Campo &c : campos)
        nomes << c.descricao;
    QString texto = nomes.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    auto memoria = memorias<QString>(dados, n);
    int p = -1;
    try {
        for (dados->First(); !dados->Eof(); dados->Next()) {
            for (p = 0; p < n; ++p) {
                const TField *f = dados->Fields(p);
                if (p > 0)
                    texto += QLatin1Char(';');
                texto += memoria[p].valor(f, [&] { return valorCsv(f, campos[p]); });
            }
            texto += QStringLiteral("\r\n");
        }
    } catch (...) {
        if (p >= 0 && p < n)
            marcaCampo(campoAtual, p, campos[p]);
        throw;
    }
    if (p >= 0 && n > 0)
        marcaCampo(campoAtual, n - 1, campos[n - 1]);  // the last field written, as before the write
    grava(arquivo, texto.toLatin1());
}

bool gravarArquivo(TDataSet *dados, const QList<Campo> &campos, const QString &formato, const QString &arquivo, QString *campoAtual)
{
    if (formato == QLatin1String("J"))
        gravarArquivoJson(dados, campos, arquivo, campoAtual);
    else if (formato == QLatin1String("E"))
        gravarArquivoCsv(dados, campos, arquivo, campoAtual);
    else if (!extensaoFormato(formato).isEmpty())
        gravarArquivoTextoLayout(dados, campos, formato, arquivo, campoAtual);
    else
        return false;
    return true;
}

}  // namespace expedicao
