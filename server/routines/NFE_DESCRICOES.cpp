// NOVRA_NFE.DESCRICAO_SITUACAO and DESCRICAO_FORMA_EMISSAO: the texts of an NF-e's situation
// (or, of kind "NE", an incoming invoice's) and emission form; DESCRICAO_SITUACAO_TELAS: the
// caption and colour of a situation in the screens' legends.
#include "oracle/Registry.h"

#include <QHash>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_NFE.DESCRICAO_SITUACAO"), [](Session &, Args &a) -> QVariant {
        const QString s = a.value(0).toString().trimmed().toUpper();
        if (a.value(1, "P_TIPO").toString().trimmed().toUpper() == QLatin1String("NE")) {
            static const QHash<QString, QString> entrada{
                {QStringLiteral("A"), QStringLiteral("ABERTA")},       {QStringLiteral("D"), QStringLiteral("DIVERGÊNCIAS")},
                {QStringLiteral("V"), QStringLiteral("ADVERTÊNCIAS")}, {QStringLiteral("O"), QStringLiteral("AG. ANÁLISE")},
                {QStringLiteral("L"), QStringLiteral("ANALISADO")},    {QStringLiteral("F"), QStringLiteral("FECHADA")},
                {QStringLiteral("C"), QStringLiteral("CANCELADA")},    {QStringLiteral("R"), QStringLiteral("DENEGADA")}};
            return entrada.contains(s) ? QVariant(entrada.value(s)) : QVariant();
        }
        if (s == QLatin1String("D"))
            return QStringLiteral("Em Digitação");
        if (s == QLatin1String("P"))
            return QStringLiteral("Em Processamento");
        if (s == QLatin1String("A"))
            return QStringLiteral("Autorizada");
        if (s == QLatin1String("G"))
            return QStringLiteral("Denegada");
        if (s == QLatin1String("C"))
            return QStringLiteral("Cancelada");
        if (s == QLatin1String("I"))
            return QStringLiteral("Inutilizada");
        if (s == QLatin1String("R"))
            return QStringLiteral("Rejeitada");
        return QString();
    });
    registerFunction(QStringLiteral("NOVRA_NFE.DESCRICAO_FORMA_EMISSAO"), [](Session &, Args &a) -> QVariant {
        switch (a.value(0).toInt()) {
        case 1: return QStringLiteral("Normal");
        case 2: return QStringLiteral("Contingência FS");
        case 3: return QStringLiteral("Contingência SCAN");
        case 4: return QStringLiteral("Contingência DPEC");
        case 5: return QStringLiteral("Contingência FS-DA");
        case 6: return QStringLiteral("Contingência SVC-AN");
        case 7: return QStringLiteral("Contingência SVC-RS");
        case 9: return QStringLiteral("Contingência off-line NFC-e");
        default: return QString();
        }
    });
    // The legend box of a situation code: its caption in SITUACAO (in and out) and a colour
    // name in COR_LABEL. An unknown code keeps its text, in black.
    registerProcedure(QStringLiteral("NOVRA_NFE.DESCRICAO_SITUACAO_TELAS"), [](Session &, Args &a) -> QVariant {
        struct Legenda {
            const char *codigo, *texto, *cor;
        };
        static const Legenda legendas[] = {
            {"D", "* Abertas", "clBlack"},    {"V", "* Advertências", "clOlive"}, {"I", "* Divergentes", "clRed"},
            {"C", "* Canceladas", "clGray"},  {"R", "* Denegadas", "clMaroon"},   {"F", "* Fechadas", "clBlue"},
            {"O", "* Ag. Análise", "clPurple"}, {"L", "* Analisado", "clGreen"},
        };
        const QString codigo = a.value(0, "SITUACAO").toString().trimmed().toUpper();
        for (const Legenda &l : legendas)
            if (codigo == QLatin1String(l.codigo)) {
                a.setOut(0, QString::fromUtf8(l.texto), "SITUACAO");
                a.setOut(1, QString::fromLatin1(l.cor), "COR_LABEL");
                return QVariant();
            }
        a.setOut(1, QStringLiteral("clBlack"), "COR_LABEL");
        return QVariant();
    });
    return true;
}();

}  // namespace
