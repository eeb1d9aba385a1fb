// The access key of electronic documents, and NOVRA_NFE.CHAVE_ACESSO (the same rule for SQL).
#include "routines/ChaveAcesso.h"

#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QRandomGenerator>
#include <cmath>

using namespace oracle;

namespace server {

namespace {

// The width is a minimum: a shorter value gets leading zeros, a longer one is not cut. digitos(7,
// 3) gives "007", so callers must check the upper limit first.
QString digitos(qint64 v, int largura) { return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0')); }

// Takes the date from a date-time, a date or ISO text. Any other value, including text that is not
// an ISO date, is read as a count of days.
QDate dataDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QString) {
        const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (t.isValid())
            return t.date();
    }
    // The floor drops the fraction of the day, so the time part of a numeric date does not matter.
    return sys::daysToDateTime(std::floor(v.toDouble())).date();
}

}  // namespace

QString cnpjCaracteres(const QString &texto)
{
    QString d;
    for (const QChar ch : texto) {
        const QChar c = ch.toUpper();
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            d += c;
    }
    return d;
}

// A character counts its code minus 48, so "A" gives 17. The eight weights repeat: the ninth
// character from the right has weight 2 again, and the first of the 43 has weight 4.
int digitoChaveAcesso(const QString &chave43)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(chave43.size()) - 1; i >= 0; --i) {
        soma += (chave43.at(i).unicode() - '0') * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 5 gives 6. Remainders 0 and 1 would give 11 and 10, which do not fit in one
    // digit.
    return resto < 2 ? 0 : 11 - resto;
}

QString chaveAcesso(int codigoUf, const QDate &emissao, const QString &cnpj, int modelo, int serie, qint64 numero, int tipoEmissao,
                    qint64 codigoNumerico)
{
    const QString emitente = cnpjCaracteres(cnpj);
    // These limits keep the key's layout fixed, since digitos does not shorten a value that is too
    // wide. The emission type is written without padding and so must be a single digit from 1 to
    // 9.
    if (codigoUf < 11 || codigoUf > 99 || !emissao.isValid() || emitente.size() != 14 || modelo < 1 || modelo > 99 || serie < 0
        || serie > 999 || numero < 1 || numero > 999999999 || tipoEmissao < 1 || tipoEmissao > 9 || codigoNumerico < 0
        || codigoNumerico > 99999999)
        return QString();
    // The widths add up to 2+2+2+14+2+3+9+1+8 = 43, the length that digitoChaveAcesso weighs.
    const QString chave43 = digitos(codigoUf, 2) + digitos(emissao.year() % 100, 2) + digitos(emissao.month(), 2) + emitente
                          + digitos(modelo, 2) + digitos(serie, 3) + digitos(numero, 9) + QString::number(tipoEmissao)
                          + digitos(codigoNumerico, 8);
    return chave43 + QString::number(digitoChaveAcesso(chave43));
}

qint64 codigoNumerico(qint64 numero, qint64 candidato)
{
    // The remainder keeps the candidate's sign, so a negative one is brought back into range: -5
    // becomes 99999995.
    qint64 c = candidato % 100000000;
    if (c < 0)
        c += 100000000;
    // Number 123 with candidate 900000123 leaves 123, which equals the number and becomes 124. The
    // second remainder turns 99999999 + 1 into 0.
    return c == numero ? (c + 1) % 100000000 : c;
}

qint64 novoCodigoNumerico(qint64 numero) { return codigoNumerico(numero, QRandomGenerator::system()->bounded(100000000)); }

// An unknown company gives codigoUf 0 and an empty CNPJ, which chaveAcesso answers with an empty
// key. The left join keeps a company whose state has no row in ESTADO.
EmitenteChave emitenteChave(Session &s, double codigoEmpresa)
{
    const db::ExecResult e = s.exec(QStringLiteral("SELECT NVL(E.CNPJ, E.CGC), ES.CODIGO_REGIAO_UF, E.CODIGO_MUNICIPIO_IBGE "
                                                   "  FROM NOVRA_FIS.EMPRESA E LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = E.UF "
                                                   " WHERE E.CODIGO_EMPRESA = :e"),
                                    {{QStringLiteral("e"), codigoEmpresa}});
    EmitenteChave r;
    if (e.result.rows.empty())
        return r;
    const auto &linha = e.result.rows.front();
    r.cnpj = cnpjCaracteres(linha[0].toString());
    // Without a state code, a municipality code beginning with 35 gives state 35.
    r.codigoUf = !linha[1].isNull() ? linha[1].toInt() : linha[2].toString().left(2).toInt();
    return r;
}

namespace {

// Initialising this constant is what registers the function; its value carries no information.
const bool registered = [] {
    // NOVRA_NFE.CHAVE_ACESSO(state code, emission date, CNPJ, model, series, number, emission type,
    // numeric code candidate): the key, Null when it cannot be written.
    registerFunction(QStringLiteral("NOVRA_NFE.CHAVE_ACESSO"), [](Session &, Args &a) -> QVariant {
        for (int i = 0; i < 8; ++i)
            if (a.value(i).isNull())
                return QVariant();
        const qint64 numero = qint64(std::llround(a.value(5).toDouble()));
        bool serieNumerica = false;
        // The series is read as text, so one with letters gives Null instead of being taken as 0.
        const int serie = a.value(4).toString().trimmed().toInt(&serieNumerica);
        if (!serieNumerica)
            return QVariant();
        const QString chave = chaveAcesso(a.value(0).toInt(), dataDe(a.value(1)), a.value(2).toString(), a.value(3).toInt(), serie, numero,
                                          a.value(6).toInt(),
                                          codigoNumerico(numero, qint64(std::llround(a.value(7).toDouble()))));
        return chave.isEmpty() ? QVariant() : QVariant(chave);
    });
    return true;
}();

}  // namespace

}  // namespace server
