#include "edoc/U_eDoc_ArquivoExpedicao.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "net/Json.h"
#include "oracle/Functions.h"
#include "sys/FormatSettings.h"
#include "db/DatabaseError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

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
    QString texto;
    const bool conhecido = formato == QLatin1String("F") || formato == QLatin1String("P") || formato == QLatin1String("T");
    for (dados->First(); conhecido && !dados->Eof(); dados->Next()) {
        for (int p = 0; p < campos.size(); ++p) {
            marcaCampo(campoAtual, p, campos[p]);
            const TField *f = dados->Fields(p);
            if (formato == QLatin1String("F"))
                texto += valorLargura(f, campos[p]);
            else if (formato == QLatin1String("P"))
                texto += p == 0 ? valorLargura(f, campos[p]).trimmed() : (QLatin1Char(';') + valorPontoVirgula(f, campos[p]).trimmed()).trimmed();
            else
                texto += p == 0 ? valorVirgula(f, campos[p]).trimmed()
                                : (QLatin1Char(',') + trocaVirgula(valorVirgula(f, campos[p]))).trimmed();
        }
        texto += QStringLiteral("\r\n");
    }
    grava(arquivo, texto.toLatin1());
}

void gravarArquivoJson(TDataSet *dados, const QList<Campo> &campos, const QString &arquivo, QString *campoAtual)
{
    confereColunas(dados, campos);
    // The pairs keep the layout's order (an object of the JSON layer would sort them by name).
    QByteArray texto("[");
    bool primeira = true;
    for (dados->First(); !dados->Eof(); dados->Next()) {
        texto += primeira ? "{" : ",{";
        primeira = false;
        for (int p = 0; p < campos.size(); ++p) {
            marcaCampo(campoAtual, p, campos[p]);
            const TField *f = dados->Fields(p);
            const Campo &c = campos[p];
            const QJsonValue valor = numerico(f) ? net::fieldToJson(f)
                                                 : QJsonValue(passoDataMascara(textoFixo(c.descricao) ? c.formato : f->AsString(), c.formato, false));
            if (p > 0)
                texto += ',';
            texto += jsonTexto(QJsonValue(c.descricao)) + ':' + jsonTexto(valor);
        }
        texto += '}';
    }
    texto += ']';
    grava(arquivo, texto);
}

void gravarArquivoCsv(TDataSet *dados, const QList<Campo> &campos, const QString &arquivo, QString *campoAtual)
{
    confereColunas(dados, campos);
    QStringList nomes;
    for (const Campo &c : campos)
        nomes << c.descricao;
    QString texto = nomes.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    QStringList valores;
    for (dados->First(); !dados->Eof(); dados->Next()) {
        valores.clear();
        for (int p = 0; p < campos.size(); ++p) {
            marcaCampo(campoAtual, p, campos[p]);
            valores << valorCsv(dados->Fields(p), campos[p]);
        }
        texto += valores.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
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
