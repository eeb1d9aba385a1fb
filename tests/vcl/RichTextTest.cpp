// The log pane as RTF: colour and weight per line kept through a save and a load, characters
// that RTF escapes, a text written by another program, and plain text read as black lines.
#include "vcl/ComCtrls.h"

#include <gtest/gtest.h>

// Writes five lines into one pane, loads the RTF it yields into a second pane, and compares text,
// colour and weight line by line.
TEST(RichText, LinesColoursAndWeightSurviveSaveAndLoad)
{
    TRichEdit pane;
    const struct {
        const char *texto;
        QColor cor;
        bool negrito;
    } linhas[] = {{"   Cancelando NFCe...", QColor(0, 0, 0), false},
                  {"   Rejeição: {chave} C:\\temp ação", QColor(255, 0, 0), true},
                  {"", QColor(0, 0, 0), false},
                  {"   Evento Registrado e Vinculado a NFCe! €", QColor(0, 128, 0), true},
                  {"\tfim", QColor(0, 0, 0), false}};
    for (const auto &l : linhas) {
        // Colour and weight are set on the insertion point before AddLine, so the line added next
        // takes them; after it, they would land on the following line.
        pane.SetSelColor(l.cor);
        pane.SetSelBold(l.negrito);
        pane.AddLine(QString::fromUtf8(l.texto));
    }
    const QString rtf = pane.RichText();
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\red255\\green0\\blue0;")));
    // The sample lines contain ç, ã and €, so this fails unless the writer escapes every character
    // above 127.
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 128) << "RTF is plain ASCII";

    TRichEdit lido;
    lido.LoadRichText(rtf);
    // Exactly five: the empty third line counts, and the end of the last line must not open a
    // sixth.
    ASSERT_EQ(lido.LineCount(), int(std::size(linhas)));
    for (int i = 0; i < lido.LineCount(); ++i) {
        EXPECT_EQ(lido.Lines().at(i), QString::fromUtf8(linhas[i].texto)) << i;
        EXPECT_EQ(lido.LineColor(i), linhas[i].cor) << i;
        EXPECT_EQ(lido.LineBold(i), linhas[i].negrito) << i;
    }
    // Appending keeps what was there and the insertion point's attributes.
    lido.SetSelColor(QColor(0, 0, 255));
    lido.AppendRichText(rtf);
    EXPECT_EQ(lido.LineCount(), 2 * int(std::size(linhas)));
    // Index 6 is the second line of the appended copy (5 + 1), the red one.
    EXPECT_EQ(lido.LineColor(6), QColor(255, 0, 0));
    EXPECT_EQ(lido.SelColor(), QColor(0, 0, 255));
}

TEST(RichText, ReadsAnotherProgramsRtfAndPlainText)
{
    TRichEdit pane;
    pane.LoadRichText(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\r\n"
                                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
                                     "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                                     "\\pard\\f0\\fs16    Consultando\\par\r\n"
                                     "\\cf1\\b    Rejei\\'e7\\'e3o 539\\par\r\n"
                                     "\\cf2    Autorizado \\u8364?\\par\r\n"
                                     "\\cf0\\b0\\par\r\n}\r\n"));
    ASSERT_EQ(pane.LineCount(), 4);
    EXPECT_EQ(pane.Lines(), QStringList({QStringLiteral("   Consultando"), QStringLiteral("   Rejeição 539"), QStringLiteral("   Autorizado €"), QString()}));
    EXPECT_EQ(pane.LineColor(1), QColor(255, 0, 0));
    EXPECT_TRUE(pane.LineBold(1));
    EXPECT_EQ(pane.LineColor(2), QColor(0, 128, 0));
    // This line has no \b of its own: bold carries over \par until \b0.
    EXPECT_TRUE(pane.LineBold(2));
    EXPECT_FALSE(pane.LineBold(3));

    pane.LoadRichText(QStringLiteral("linha 1\r\nlinha 2"));
    EXPECT_EQ(pane.Lines(), QStringList({QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
    // Without an RTF header there is no colour table, so lines come out black.
    EXPECT_EQ(pane.LineColor(1), QColor(0, 0, 0));
}
