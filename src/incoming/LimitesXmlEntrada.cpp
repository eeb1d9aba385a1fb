/*
 * Turns a received XML away before a tree is built of it, by throwing an Exception with a message
 * for the user. The size bound comes from a setting and is shared by the file read and the text
 * check. Reading a file bounds only its bytes and hands back its text; the content is judged by
 * the separate check, which callers run on the text whatever its origin. That check streams
 * through the XML, so it holds no document in memory.
 */
#include "incoming/LimitesXmlEntrada.h"
#include "xml/XmlErrorText.h"

#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_Manager.h"
#include "sys/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>

namespace {

const QString kTamanhoMaximo = QStringLiteral("nota_entrada/tamanho_maximo_xml_mb");
constexpr int kItensNFe = 990;  // nItem goes from 1 to 990

QString megas(qint64 bytes) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / (1024 * 1024), 'f', 1); }

void recusaTamanho(qint64 bytes)
{
    throw Exception(QStringLiteral("O XML tem %1 MB, mais que o limite de %2 MB. Verifique o arquivo recebido.")
                        .arg(megas(bytes), megas(TamanhoMaximoXmlEntrada())));
}

}  // namespace

// Falls back to 10 MB when the setting is no number, zero or negative. A value of 2.5 gives
// 2621440 bytes, while "2,5" does not parse and gives 10485760.
qint64 TamanhoMaximoXmlEntrada()
{
    bool ok = false;
    const double mb = sys::setting(kTamanhoMaximo, 10).toDouble(&ok);
    return qint64((ok && mb > 0 ? mb : 10) * 1024 * 1024);
}

QString LeArquivoXmlEntrada(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1").arg(caminho));
    if (f.size() > TamanhoMaximoXmlEntrada())
        recusaTamanho(f.size());
    // Read to the bound and a byte more: a file that grew after its size was taken is refused too.
    const QByteArray conteudo = f.read(TamanhoMaximoXmlEntrada() + 1);
    if (conteudo.size() > TamanhoMaximoXmlEntrada())
        recusaTamanho(conteudo.size());
    return TextoArquivoXml(conteudo);
}

void VerificaXmlEntrada(const QString &texto, bool nfe)
{
    if (texto.trimmed().isEmpty())
        throw Exception(QStringLiteral("O arquivo XML está vazio."));
    // A text is measured as the UTF-8 it travels in, bounded from its length first.
    const qint64 bytes = texto.size() > TamanhoMaximoXmlEntrada() ? qint64(texto.size()) : qint64(texto.toUtf8().size());
    // A UTF-16 unit takes at least one byte in UTF-8, so a length already over the bound settles
    // the matter without converting. Otherwise "ação" counts as 6 bytes, not 4.
    if (bytes > TamanhoMaximoXmlEntrada())
        recusaTamanho(bytes);
    QXmlStreamReader leitor(texto);
    bool elemento = false, totais = false;
    int itens = 0;
    while (!leitor.atEnd()) {
        const QXmlStreamReader::TokenType t = leitor.readNext();
        if (t == QXmlStreamReader::Invalid)
            break;
        if (t == QXmlStreamReader::StartElement) {
            elemento = true;
            if (!nfe)
                break;  // a CT-e has no item bound here: being XML is enough
            // The counter moves only on a det element: the 990th passes and the 991st throws at
            // once, leaving the rest unread.
            if (leitor.name() == QLatin1String("det") && ++itens > kItensNFe)
                throw Exception(QStringLiteral("A NF-e tem mais de %1 itens, o máximo que o leiaute permite.").arg(kItensNFe));
            // A vNF counts only while inside ICMSTot; the flag drops at that element's end, so a
            // vNF elsewhere is ignored.
            if (leitor.name() == QLatin1String("ICMSTot"))
                totais = true;
            else if (totais && leitor.name() == QLatin1String("vNF")) {
                const QString valor = leitor.readElementText();
                if (valor.trimmed().startsWith(QLatin1Char('-')))
                    throw Exception(QStringLiteral("O valor total da NF-e (vNF) não pode ser negativo: %1").arg(valor.trimmed()));
            }
        } else if (t == QXmlStreamReader::EndElement && leitor.name() == QLatin1String("ICMSTot")) {
            totais = false;
        }
    }
    if (!elemento)
        throw Exception(QStringLiteral("O conteúdo recebido não é um XML (%1).").arg(leitor.hasError() ? XmlReaderErrorText(leitor.errorString()) : QStringLiteral("nenhum elemento")));
}
