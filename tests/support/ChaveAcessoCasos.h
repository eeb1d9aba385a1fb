#pragma once
// Access keys worked out by hand, part by part, for documents of every kind, and the check digit
// computed here on its own (weights 2 to 9 from the right, remainder 0 or 1 gives 0), so that a
// test never takes the routine's own digit for the expected one.
#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace chaves {

struct Caso {
    int codigoUf;
    QDate emissao;
    const char *cnpj;
    int modelo;
    const char *serie;
    qint64 numero;
    int tipoEmissao;
    qint64 codigo;
    const char *chave43;  // cUF | AAMM | CNPJ | model | series | number | emission type | code
};

inline int digito(const QString &chave43)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(chave43.size()) - 1; i >= 0; --i) {
        soma += (chave43.at(i).unicode() - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma % 11 < 2 ? 0 : 11 - soma % 11;
}

// A received document's text with the Id's key ("Id=\"NFe...\"", CTe, MDFe) given a valid check
// digit: its first 43 digits kept (zeros to fill), the 44th computed here.
inline QString comDigitoNoId(QString xml)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Id=\"(NFe|CTe|MDFe)([0-9]+)\"")).match(xml);
    if (m.hasMatch()) {
        const QString c43 = (m.captured(2) + QString(43, QLatin1Char('0'))).left(43);
        xml.replace(m.capturedStart(2), m.capturedLength(2), c43 + QString::number(digito(c43)));
    }
    return xml;
}

inline QString esperada(const Caso &c) { return QString::fromLatin1(c.chave43) + QString::number(digito(QString::fromLatin1(c.chave43))); }

inline const std::vector<Caso> &casos()
{
    static const std::vector<Caso> lista = {
        // NF-e, normal emission, series 1, the first number.
        {17, QDate(2026, 12, 19), "11.222.333/0001-81", 55, "1", 1, 1, 12345678,
         "17" "2612" "11222333000181" "55" "001" "000000001" "1" "12345678"},
        // NFC-e in contingency, the highest series and number.
        {17, QDate(2026, 12, 1), "11222333000181", 65, "999", 999999999, 9, 1,
         "17" "2612" "11222333000181" "65" "999" "999999999" "9" "00000001"},
        // CT-e of another state and year.
        {35, QDate(2027, 1, 5), "60.701.190/0001-04", 57, "999", 1, 1, 87654321,
         "35" "2701" "60701190000104" "57" "999" "000000001" "1" "87654321"},
        // MDF-e in contingency, series 1, the highest number.
        {17, QDate(2026, 12, 31), "11.222.333/0001-81", 58, "1", 999999999, 9, 99999999,
         "17" "2612" "11222333000181" "58" "001" "999999999" "9" "99999999"},
        // An alphanumeric CNPJ: each letter counts its code minus 48.
        {17, QDate(2026, 12, 19), "12.ABC.345/01DE-35", 55, "1", 6041, 1, 177,
         "17" "2612" "12ABC34501DE35" "55" "001" "000006041" "1" "00000177"},
    };
    return lista;
}

}  // namespace chaves
