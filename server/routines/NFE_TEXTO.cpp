// What the NF-e text of an invoice takes from the database: the invoice's access key, a state's
// IBGE code, the CFOP descriptions of the invoice joined, a state registration completed for its
// state, and the ICMS totals of an outgoing and of an entry invoice. Each has its PostgreSQL twin in
// NFE_TEXTO.pg.sql.
#include "routines/ChaveAcesso.h"

#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <cmath>

using namespace oracle;

namespace server {
namespace {

QDate dataDe(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QString) {
        const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (t.isValid())
            return t.date();
    }
    return sys::daysToDateTime(std::floor(v.toDouble())).date();
}

QString soDigitos(const QString &t)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// The state registration's least number of digits by state; a shorter number is completed with
// zeros on the left (where a state has two lengths, the shorter).
int digitosIE(const QString &uf)
{
    static const QHash<QString, int> tamanhos = {
        {QStringLiteral("AC"), 13}, {QStringLiteral("AL"), 9},  {QStringLiteral("AP"), 9},  {QStringLiteral("AM"), 9},
        {QStringLiteral("BA"), 8},  {QStringLiteral("CE"), 9},  {QStringLiteral("DF"), 13}, {QStringLiteral("ES"), 9},
        {QStringLiteral("GO"), 9},  {QStringLiteral("MA"), 9},  {QStringLiteral("MT"), 11}, {QStringLiteral("MS"), 9},
        {QStringLiteral("MG"), 13}, {QStringLiteral("PA"), 9},  {QStringLiteral("PB"), 9},  {QStringLiteral("PR"), 10},
        {QStringLiteral("PE"), 9},  {QStringLiteral("PI"), 9},  {QStringLiteral("RJ"), 8},  {QStringLiteral("RN"), 9},
        {QStringLiteral("RS"), 10}, {QStringLiteral("RO"), 14}, {QStringLiteral("RR"), 9},  {QStringLiteral("SC"), 9},
        {QStringLiteral("SP"), 12}, {QStringLiteral("SE"), 9},  {QStringLiteral("TO"), 9},
    };
    return tamanhos.value(uf.trimmed().toUpper(), 0);
}

double soma(Session &s, const QString &sql, const QVariant &nota)
{
    if (nota.isNull())
        return 0;
    return s.scalar(sql, {{QStringLiteral("n"), nota.toDouble()}}).toDouble();
}

const bool registered = [] {
    // NOVRA_MAT.CHAVE_ACESSO_NFE(internal number, "S" outgoing / "E" or "EG" entry): the invoice's
    // 44-digit key. The key its NF-e already carries, else the key of its company, issue date,
    // series (1 without one), number, normal emission and the internal number as numeric code.
    registerFunction(QStringLiteral("NOVRA_MAT.CHAVE_ACESSO_NFE"), [](Session &s, Args &a) -> QVariant {
        if (a.value(0).isNull())
            return QVariant();
        const bool saida = a.value(1).toString().trimmed().toUpper() == QLatin1String("S");
        const db::ExecResult r =
            s.exec(saida ? QStringLiteral("SELECT N.CODIGO_EMPRESA, N.DATA_EMISSAO, N.SERIE, N.NOTA_SAIDA, NF.CHAVE_ACESSO\n"
                                          "  FROM NOVRA_MAT.NOTA_SAIDA N LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                                          " WHERE N.SEQUENCIAL_NOTA_SAIDA = :n")
                         : QStringLiteral("SELECT N.CODIGO_EMPRESA, N.DATA_EMISSAO, N.SERIE, N.NOTA_ENTRADA, NF.CHAVE_ACESSO\n"
                                          "  FROM NOVRA_MAT.NOTA_ENTRADA N LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                                          " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n"),
                   {{QStringLiteral("n"), a.value(0).toDouble()}});
        if (r.result.rows.empty())
            return QVariant();
        const auto &l = r.result.rows.front();
        const QString guardada = soDigitos(l[4].toString());
        if (guardada.size() == 44)
            return guardada;
        const EmitenteChave emitente = emitenteChave(s, l[0].toDouble());
        const QString digitosSerie = soDigitos(l[2].toString());
        const int serie = digitosSerie.isEmpty() ? 1 : digitosSerie.toInt();
        const qint64 numero = qint64(std::llround(soDigitos(l[3].toString()).toDouble()));
        const QString chave = chaveAcesso(emitente.codigoUf, dataDe(l[1]), emitente.cnpj, 55, serie, numero, 1,
                                          codigoNumerico(numero, qint64(std::llround(a.value(0).toDouble()))));
        return chave.isEmpty() ? QVariant() : QVariant(chave);
    });
    // NOVRA.CODIGO_UF_IBGE(state): the state's IBGE code.
    registerFunction(QStringLiteral("NOVRA.CODIGO_UF_IBGE"), [](Session &s, Args &a) -> QVariant {
        if (a.value(0).isNull())
            return QVariant();
        return s.scalar(QStringLiteral("SELECT CODIGO_REGIAO_UF FROM NOVRA_MAT.ESTADO WHERE UF = :u"),
                        {{QStringLiteral("u"), a.value(0).toString().trimmed().toUpper()}});
    });
    // NOVRA_VEN.CONCATENA_CFOP_SAIDA(outgoing invoice) and NOVRA_MAT.CONCATENA_CFOP_ENTRADA(entry
    // invoice): the descriptions of the operation natures of the invoice's items (the invoice's own
    // for an item without one; an entry invoice's tax lines too, as returns and deliveries keep
    // their items elsewhere), each once, in code order, joined by " / ".
    auto concatena = [](Session &s, const QString &sql, const QVariant &nota) -> QVariant {
        if (nota.isNull())
            return QVariant();
        const db::ExecResult r = s.exec(sql, {{QStringLiteral("n"), nota.toDouble()}});
        QStringList partes;
        for (const auto &l : r.result.rows)
            if (!l[0].toString().isEmpty())
                partes << l[0].toString();
        return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(" / ")));
    };
    registerFunction(QStringLiteral("NOVRA_VEN.CONCATENA_CFOP_SAIDA"), [concatena](Session &s, Args &a) -> QVariant {
        return concatena(s,
                         QStringLiteral("SELECT NO.DESCRICAO FROM NOVRA_MAT.NATUREZA_OPERACAO NO\n"
                                        " WHERE NO.TIPO_NATUREZA = 'S' AND NO.CODIGO_NATUREZA_OPERACAO IN (\n"
                                        "       SELECT NVL(I.CODIGO_NATUREZA_OPERACAO, N.CODIGO_NATUREZA_OPERACAO)\n"
                                        "         FROM NOVRA_MAT.NOTA_SAIDA N LEFT JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
                                        "        WHERE N.SEQUENCIAL_NOTA_SAIDA = :n)\n"
                                        " ORDER BY NO.CODIGO_NATUREZA_OPERACAO"),
                         a.value(0));
    });
    registerFunction(QStringLiteral("NOVRA_MAT.CONCATENA_CFOP_ENTRADA"), [concatena](Session &s, Args &a) -> QVariant {
        return concatena(s,
                         QStringLiteral("SELECT NO.DESCRICAO FROM NOVRA_MAT.NATUREZA_OPERACAO NO\n"
                                        " WHERE NO.TIPO_NATUREZA = 'E' AND NO.CODIGO_NATUREZA_OPERACAO IN (\n"
                                        "       SELECT I.CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n\n"
                                        "       UNION SELECT T.CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :n)\n"
                                        " ORDER BY NO.CODIGO_NATUREZA_OPERACAO"),
                         a.value(0));
    });
    // NOVRA.COMPLETAR_IE(registration, state, person type "J", "F" or "P" producer): the
    // registration's digits completed with zeros on the left to its state's length ("P" kept in
    // front of a producer's that has it); "ISENTO" for a legal person or producer without digits;
    // Null for anyone else without digits.
    registerFunction(QStringLiteral("NOVRA.COMPLETAR_IE"), [](Session &, Args &a) -> QVariant {
        const QString texto = a.value(0).toString().trimmed().toUpper();
        const QString tipo = a.value(2).toString().trimmed().toUpper();
        QString d = soDigitos(texto);
        if (d.isEmpty())
            return tipo == QLatin1String("J") || tipo == QLatin1String("P") ? QVariant(QStringLiteral("ISENTO")) : QVariant();
        const int largura = digitosIE(a.value(1).toString());
        if (d.size() < largura)
            d = QString(largura - d.size(), QLatin1Char('0')) + d;
        if (tipo == QLatin1String("P") && texto.startsWith(QLatin1Char('P')))
            d.prepend(QLatin1Char('P'));
        return d;
    });
    // The ICMS totals of an outgoing invoice: base and value of its taxed ICMS tax lines, and the
    // substitution base and value its header carries; 0 without any.
    registerFunction(QStringLiteral("NOVRA_FIS.BASE_ICMS"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(BASE_CALCULO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                      " WHERE SEQUENCIAL_NOTA_SAIDA = :n AND TIPO_IMPOSTO = 1 AND TIPO_TRIBUTACAO = 1"),
                    a.value(0));
    });
    registerFunction(QStringLiteral("NOVRA_FIS.VALOR_ICMS"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                      " WHERE SEQUENCIAL_NOTA_SAIDA = :n AND TIPO_IMPOSTO = 1 AND TIPO_TRIBUTACAO = 1"),
                    a.value(0));
    });
    registerFunction(QStringLiteral("NOVRA_FIS.BASE_ICMS_SUBSTITUICAO"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(BASE_ICMS_SUBSTITUICAO), 0) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
                    a.value(0));
    });
    registerFunction(QStringLiteral("NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(VALOR_ICMS_SUBSTITUICAO), 0) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
                    a.value(0));
    });
    // The ICMS totals of an entry invoice: base and credited value of its taxed ICMS tax lines,
    // and the substitution base and value its items carry; 0 without any.
    registerFunction(QStringLiteral("NOVRA_MAT.F_BASE_ICMS"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(BASE_CALCULO), 0) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA\n"
                                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1"),
                    a.value(0));
    });
    registerFunction(QStringLiteral("NOVRA_MAT.F_VALOR_ICMS"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA\n"
                                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1"),
                    a.value(0));
    });
    registerFunction(QStringLiteral("NOVRA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(BASE_CALCULO_ICMS_ST), 0) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), a.value(0));
    });
    registerFunction(QStringLiteral("NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR"), [](Session &s, Args &a) -> QVariant {
        return soma(s, QStringLiteral("SELECT NVL(SUM(VALOR_ICMS_ST), 0) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), a.value(0));
    });
    return true;
}();

}  // namespace
}  // namespace server
