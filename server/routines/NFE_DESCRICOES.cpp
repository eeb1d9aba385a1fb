// NOVRA_NFE.DESCRICAO_SITUACAO and DESCRICAO_FORMA_EMISSAO: the texts of an NF-e's situation
// (or, of kind "NE", an incoming invoice's) and emission form; DESCRICAO_SITUACAO_TELAS: the
// caption and colour of a situation in the screens' legends.
#include "oracle/Functions.h"
#include "oracle/Registry.h"

#include <cctype>
#include <span>
#include <sqlite3.h>
#include <string_view>

using namespace oracle;

namespace {

std::string_view aparado(std::string_view t)
{
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return t;
}

// The text of a situation code (trimmed, any case): of an incoming invoice's (kind "NE") or of an
// NF-e's; nullptr for a code without one.
const char *textoSituacao(std::string_view codigo, bool entrada)
{
    struct Texto {
        const char *codigo, *texto;
    };
    static const Texto notaEntrada[] = {
        {"A", "ABERTA"},      {"D", "DIVERGÊNCIAS"}, {"V", "ADVERTÊNCIAS"}, {"O", "AG. ANÁLISE"},
        {"L", "ANALISADO"},   {"F", "FECHADA"},      {"C", "CANCELADA"},    {"R", "DENEGADA"},
    };
    static const Texto nfe[] = {
        {"D", "Em Digitação"}, {"P", "Em Processamento"}, {"A", "Autorizada"}, {"G", "Denegada"},
        {"C", "Cancelada"},    {"I", "Inutilizada"},      {"R", "Rejeitada"},
    };
    codigo = aparado(codigo);
    if (codigo.size() != 1)
        return nullptr;
    const char letra = char(std::toupper(static_cast<unsigned char>(codigo.front())));
    for (const Texto &t : entrada ? std::span<const Texto>(notaEntrada) : std::span<const Texto>(nfe))
        if (t.codigo[0] == letra)
            return t.texto;
    return nullptr;
}

const char *textoFormaEmissao(int forma)
{
    switch (forma) {
    case 1: return "Normal";
    case 2: return "Contingência FS";
    case 3: return "Contingência SCAN";
    case 4: return "Contingência DPEC";
    case 5: return "Contingência FS-DA";
    case 6: return "Contingência SVC-AN";
    case 7: return "Contingência SVC-RS";
    case 9: return "Contingência off-line NFC-e";
    default: return nullptr;
    }
}

QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

void resultado(sqlite3_context *c, const char *t)
{
    if (t)
        sqlite3_result_text(c, t, -1, SQLITE_STATIC);
    else
        sqlite3_result_null(c);
}

// From SQL, once per row of the lists: ASCII texts straight; other values go to the routine.
bool situacaoSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 1 || n > 2)
        return false;
    const char *p = nullptr;
    int size = 0;
    bool entrada = false;
    if (n == 2 && sqlite3_value_type(v[1]) != SQLITE_NULL) {
        if (!asciiText(v[1], p, size))
            return false;
        const std::string_view tipo = aparado(std::string_view(p, size_t(size)));
        entrada = tipo.size() == 2 && std::toupper(static_cast<unsigned char>(tipo[0])) == 'N'
                  && std::toupper(static_cast<unsigned char>(tipo[1])) == 'E';
    }
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return true;
    }
    if (!asciiText(v[0], p, size))
        return false;
    resultado(c, textoSituacao(std::string_view(p, size_t(size)), entrada));
    return true;
}

bool formaEmissaoSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n != 1 || sqlite3_value_type(v[0]) != SQLITE_INTEGER)
        return false;
    resultado(c, textoFormaEmissao(int(sqlite3_value_int64(v[0]))));
    return true;
}

const bool registered = [] {
    registerFunction(
        QStringLiteral("NOVRA_NFE.DESCRICAO_SITUACAO"),
        [](Session &, Args &a) -> QVariant {
            const bool entrada = a.value(1, "P_TIPO").toString().trimmed().toUpper() == QLatin1String("NE");
            return texto(textoSituacao(a.value(0).toString().toStdString(), entrada));
        },
        situacaoSql, true);
    registerFunction(
        QStringLiteral("NOVRA_NFE.DESCRICAO_FORMA_EMISSAO"), [](Session &, Args &a) -> QVariant { return texto(textoFormaEmissao(a.value(0).toInt())); },
        formaEmissaoSql, true);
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
