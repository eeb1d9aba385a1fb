// The log pane written as RTF and read back: one paragraph per line with its colour (\cfN of the
// colour table) and weight (\b), characters outside ASCII as \'hh (Windows-1252) or \uN.
#include "vcl/ComCtrls.h"

#include <QRegularExpression>

namespace {

// Windows-1252 at 0x80..0x9F (0 where the code page has no character).
const char16_t kCp1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                              0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

QChar deCp1252(int b)
{
    if (b >= 0x80 && b < 0xA0)
        return kCp1252[b - 0x80] ? QChar(kCp1252[b - 0x80]) : QChar(u'?');
    return QChar(char16_t(b));
}

QString escapa(const QString &texto)
{
    QString out;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            out += QLatin1Char('\\') + c;
        else if (u == u'\t')
            out += QStringLiteral("\\tab ");
        else if (u < 0x80)
            out += c;
        else if (u >= 0xA0 && u <= 0xFF)
            out += QStringLiteral("\\'%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
    }
    return out;
}

struct LinhaLida {
    QString texto;
    QColor cor;
    bool negrito;
};

// Reads the lines of an RTF text: paragraphs with their colour and weight; font tables, style
// sheets, document information and ignorable destinations are skipped.
std::vector<LinhaLida> leRtf(const QString &rtf)
{
    struct Estado {
        int cor = 0;
        bool negrito = false;
        bool ignorar = false;
        int uc = 1;
    };
    std::vector<LinhaLida> linhas;
    std::vector<QColor> cores{QColor(0, 0, 0)};
    bool tabelaCores = false;
    int r = 0, g = 0, b = 0;
    std::vector<Estado> pilha{Estado{}};
    QString atual;
    QColor corAtual(0, 0, 0);
    bool negritoAtual = false, comTexto = false;
    int pularFallback = 0;
    // Index 0 and numbers outside the table read as black.
    auto corDe = [&cores](int i) { return i > 0 && i < int(cores.size()) ? cores[size_t(i)] : QColor(0, 0, 0); };
    // A line has one colour and one weight, those in force at its first text; a change further
    // along the same line does not alter it.
    auto poe = [&](const QString &t) {
        if (pilha.back().ignorar)
            return;
        if (!comTexto) {
            corAtual = corDe(pilha.back().cor);
            negritoAtual = pilha.back().negrito;
            comTexto = true;
        }
        atual += t;
    };
    // An empty paragraph has no first text, so it takes the state in force where it ends.
    auto fechaLinha = [&] {
        if (!comTexto) {
            corAtual = corDe(pilha.back().cor);
            negritoAtual = pilha.back().negrito;
        }
        linhas.push_back(LinhaLida{atual, corAtual, negritoAtual});
        atual.clear();
        comTexto = false;
    };
    const int n = int(rtf.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == u'{') {
            pilha.push_back(pilha.back());
            continue;
        }
        if (c == u'}') {
            if (tabelaCores && pilha.size() >= 2)
                tabelaCores = false;
            // The base state is never popped, so pilha.back() stays valid even with more '}' than
            // '{'.
            if (pilha.size() > 1)
                pilha.pop_back();
            continue;
        }
        // Raw line breaks in RTF only lay out the source; lines end at \par or \line.
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\') {
            if (pularFallback > 0) {
                --pularFallback;
                continue;
            }
            if (tabelaCores) {
                // Each ';' closes an entry. In "{\colortbl ;\red255\green0\blue0;}" the first ';'
                // stores black as entry 0 and the second stores red as entry 1, which \cf1 then
                // finds.
                if (c == u';') {
                    cores.push_back(QColor(r, g, b));
                    r = g = b = 0;
                }
                continue;
            }
            poe(QString(c));
            continue;
        }
        // A control word, symbol or escaped character.
        if (i + 1 >= n)
            break;
        const QChar s = rtf[i + 1];
        if (s == u'\\' || s == u'{' || s == u'}') {
            ++i;
            if (pularFallback > 0)
                --pularFallback;
            else
                poe(QString(s));
            continue;
        }
        if (s == u'\'') {
            const int v = rtf.mid(i + 2, 2).toInt(nullptr, 16);
            // In \'e9 the index stands on the backslash: 3 here and 1 from the loop pass all four
            // characters.
            i += 3;
            if (pularFallback > 0)
                --pularFallback;
            else
                poe(QString(deCp1252(v)));
            continue;
        }
        // \* marks a destination that a reader may ignore: everything up to the group's '}' is
        // dropped.
        if (s == u'*') {
            pilha.back().ignorar = true;
            ++i;
            continue;
        }
        if (!s.isLetter()) {
            ++i;
            continue;
        }
        // A control word is letters, then an optional signed number, then at most one space that
        // belongs to the word. "\cf2 Ola" gives the word cf, the number 2 and the text "Ola"
        // without a leading space.
        int j = i + 1;
        while (j < n && rtf[j].isLetter())
            ++j;
        const QString palavra = rtf.mid(i + 1, j - i - 1);
        int k = j;
        if (k < n && (rtf[k] == u'-' || rtf[k].isDigit())) {
            ++k;
            while (k < n && rtf[k].isDigit())
                ++k;
        }
        const bool temNumero = k > j;
        const int numero = temNumero ? rtf.mid(j, k - j).toInt() : 0;
        if (k < n && rtf[k] == u' ')
            ++k;
        // The loop adds the last 1, so reading resumes at k.
        i = k - 1;
        pularFallback = 0;
        Estado &e = pilha.back();
        if (palavra == QLatin1String("fonttbl") || palavra == QLatin1String("stylesheet") || palavra == QLatin1String("info") ||
            palavra == QLatin1String("pict") || palavra == QLatin1String("header") || palavra == QLatin1String("footer"))
            e.ignorar = true;
        else if (palavra == QLatin1String("colortbl")) {
            // The table brings its own entry 0, so the default black must go first or each index
            // would be off by one.
            tabelaCores = true;
            cores.clear();
            r = g = b = 0;
        } else if (tabelaCores) {
            if (palavra == QLatin1String("red"))
                r = numero;
            else if (palavra == QLatin1String("green"))
                g = numero;
            else if (palavra == QLatin1String("blue"))
                b = numero;
        } else if (palavra == QLatin1String("cf"))
            e.cor = numero;
        else if (palavra == QLatin1String("b"))
            e.negrito = !temNumero || numero != 0;
        else if (palavra == QLatin1String("plain"))
            e.negrito = false;
        else if (palavra == QLatin1String("uc"))
            e.uc = numero;
        else if (palavra == QLatin1String("u")) {
            // Undoes the signed form: -3 + 65536 is 65533, which is 0xFFFD.
            poe(QString(QChar(char16_t(numero < 0 ? numero + 65536 : numero))));
            pularFallback = e.uc;
        } else if (palavra == QLatin1String("par") || palavra == QLatin1String("line")) {
            if (!e.ignorar)
                fechaLinha();
        } else if (palavra == QLatin1String("tab"))
            poe(QStringLiteral("\t"));
    }
    // A last line without \par is still kept, while a text that ends in \par gains no empty line.
    if (comTexto && !atual.isEmpty())
        fechaLinha();
    // The colour table's first entry is "auto": black.
    for (LinhaLida &l : linhas)
        if (!l.cor.isValid())
            l.cor = QColor(0, 0, 0);
    return linhas;
}

}  // namespace

QString TRichEdit::RichText() const
{
    std::vector<QColor> cores;
    // Gives a colour its number, adding it when new. Numbers start at 1 because the table opens
    // with the empty entry 0: lines in red, blue and red get 1, 2 and 1.
    auto indice = [&cores](const QColor &c) {
        for (size_t i = 0; i < cores.size(); ++i)
            if (cores[i] == c)
                return int(i) + 1;
        cores.push_back(c);
        return int(cores.size());
    };
    // The body is built before the table because only it tells which colours are used, though the
    // table must come first in the text.
    QString corpo;
    for (const Line &l : m_lines) {
        // Colour and weight are written for each line, \b0 included, since both would otherwise
        // carry over from the line before.
        corpo += QStringLiteral("\\cf%1%2 ").arg(indice(l.color)).arg(l.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0"));
        corpo += escapa(l.text) + QStringLiteral("\\par\r\n");
    }
    QString tabela = QStringLiteral("{\\colortbl ;");
    for (const QColor &c : cores)
        tabela += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    tabela += QLatin1Char('}');
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\r\n") + tabela +
           QStringLiteral("\r\n\\viewkind4\\uc1\\pard\\f0\\fs16 ") + corpo + QStringLiteral("}\r\n");
}

void TRichEdit::LoadRichText(const QString &rtf)
{
    Clear();
    AppendRichText(rtf);
}

void TRichEdit::AppendRichText(const QString &rtf)
{
    // The pane's current colour and weight are borrowed to add each line and put back at the end,
    // so that they are the same after the call as before it.
    const QColor cor = m_color;
    const bool negrito = m_bold;
    if (rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        for (const LinhaLida &l : leRtf(rtf)) {
            m_color = l.cor;
            m_bold = l.negrito;
            AddLine(l.texto);
        }
    } else if (!rtf.isEmpty()) {
        m_color = QColor(0, 0, 0);
        m_bold = false;
        // "\r\n" stands first in the pattern so that it splits once: "a\r\nb" gives two lines, not
        // three with an empty one between.
        for (const QString &l : rtf.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
            AddLine(l);
    }
    m_color = cor;
    m_bold = negrito;
}
