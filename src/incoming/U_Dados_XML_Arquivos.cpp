// The intake dialog's files and texts: the backup of a CT-e found in a folder, the preferences
// kept between openings and the text clean-up offered to the import forms.
#include "incoming/U_Dados_XML_Novo.h"

#include "db/DatabaseError.h"
#include "sys/Settings.h"

#include <QDir>
#include <QFile>

namespace {

const QString kPreferencias = QStringLiteral("NotaEntradaImportacaoXML/");

struct Regra {
    const char *de, *para;
};

// In this order, each on the result of the one before.
const Regra kRegras[] = {
    // accented letters
    {"Á", "A"}, {"À", "A"}, {"Â", "A"}, {"Ä", "A"}, {"Ã", "A"},
    {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ä", "a"}, {"ã", "a"},
    {"É", "E"}, {"È", "E"}, {"Ê", "E"}, {"Ë", "E"},
    {"é", "e"}, {"è", "e"}, {"ê", "e"}, {"ë", "e"},
    {"Í", "I"}, {"Ì", "I"}, {"Î", "I"}, {"Ï", "I"},
    {"í", "i"}, {"ì", "i"}, {"î", "i"}, {"ï", "i"},
    {"Ó", "O"}, {"Ò", "O"}, {"Ô", "O"}, {"Ö", "O"}, {"Õ", "O"},
    {"ó", "o"}, {"ò", "o"}, {"ô", "o"}, {"ö", "o"}, {"õ", "o"},
    {"Ú", "U"}, {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"},
    {"ú", "u"}, {"ù", "u"}, {"û", "u"}, {"ü", "u"},
    {"Ç", "C"}, {"ç", "c"}, {"ý", "y"}, {"Ý", "Y"},
    // symbols
    {"%", "e"}, {"$", "s"}, {"&", "e"}, {"#", "e"}, {"@", "a"}, {"°", ""}, {"#", "e"},
    {"º", ""}, {"ª", ""}, {"^", ""}, {"~", ""}, {"´", ""}, {"`", ""},
    // further letters
    {"Å", "A"}, {"Æ", "A"}, {"Ð", "D"}, {"Ò", "O"}, {"Ø", "O"}, {"Ý", "Y"}, {"Þ", "P"},
    {"ß", "B"}, {"ð", "O"}, {"ø", "O"}, {"ý", "y"}, {"þ", "P"}, {"ÿ", "y"},
    // what is left of UTF-8 text read as Windows-1252
    {"Ã‡Ãƒ", "CA"}, {"*", ""}, {"A‡", "C"}, {"i»¿", ""}, {"¿", ""}, {"A§", "C"}, {"A£", "a"},
    {"‡", ""}, {"A£o", "ao"}, {"A©", "e"}, {"§", ""}, {"£", ""}, {"‡", ""}, {"£", ""}, {"©", ""},
};
static_assert(sizeof(kRegras) / sizeof(kRegras[0]) == 89, "the clean-up has 89 rules");

}  // namespace

QString TF_Dados_XML_Novo::retiraCaracteres(const QString &retorno)
{
    QString texto = retorno;
    for (const Regra &r : kRegras)
        texto.replace(QString::fromUtf8(r.de), QString::fromUtf8(r.para));
    return texto.trimmed();
}

void TF_Dados_XML_Novo::salvarRegistro(const QString &dir, const QString &campo)
{
    sys::setSetting(kPreferencias + campo, dir);
}

QString TF_Dados_XML_Novo::carregarRegistro(const QString &campo)
{
    try {
        return sys::setting(kPreferencias + campo, QString()).toString();
    } catch (...) {
        return QString();
    }
}

void TF_Dados_XML_Novo::moverXML()
{
    if (!ModoPasta())
        return;
    const QString origem = QDir(CaminhoChaveAcesso).filePath(R.fileName());
    if (!QFileInfo::exists(origem))
        return;
    // The supplier's file itself is kept, byte for byte; the source goes only once the copy
    // is whole.
    const QString destino = QDir(CaminhoChaveAcessoBackup).filePath(R.fileName());
    const QString parcial = destino + QStringLiteral(".parcial");
    QFile::remove(parcial);
    const auto falha = [&](const QString &motivo) {
        QFile::remove(parcial);
        throw Exception(QStringLiteral("Não foi possível mover o arquivo %1 para %2: %3").arg(origem, CaminhoChaveAcessoBackup, motivo));
    };
    if (!QDir().mkpath(CaminhoChaveAcessoBackup))
        falha(QStringLiteral("a pasta não pôde ser criada"));
    if (!QFile::copy(origem, parcial))
        falha(QStringLiteral("a cópia falhou"));
    if (QFileInfo(parcial).size() != QFileInfo(origem).size())
        falha(QStringLiteral("a cópia ficou incompleta"));
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        falha(QStringLiteral("o arquivo de mesmo nome no backup não pôde ser substituído"));
    if (!QFile::rename(parcial, destino))
        falha(QStringLiteral("a cópia não pôde ser renomeada"));
    if (!QFile::remove(origem))
        throw Exception(QStringLiteral("O arquivo %1 foi copiado para %2 mas não pôde ser excluído.").arg(origem, CaminhoChaveAcessoBackup));
}
