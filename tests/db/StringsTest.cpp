// A text given whole reads back as its lines would be joined again: Windows line ends become plain
// ones, one final line end is dropped, and the change is heard with the new text already in place.
#include "db/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, TextGivenWholeReadsBackAsItsLinesJoined)
{
    struct Case {
        const char *given;
        QStringList lines;
        const char *text;  // each line followed by "\n"
    };
    const Case cases[] = {
        {"", {}, ""},
        {"\n", {}, ""},
        {"select 1", {"select 1"}, "select 1\n"},
        {"select 1\n", {"select 1"}, "select 1\n"},
        {"select 1\n\n", {"select 1", ""}, "select 1\n\n"},
        {"select a\r\n  from t\r\n where x = 1", {"select a", "  from t", " where x = 1"}, "select a\n  from t\n where x = 1\n"},
        {"a\rb\r\n", {"a\rb"}, "a\rb\n"},  // a lone carriage return is text
        {"\nselect 1", {"", "select 1"}, "\nselect 1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.given).toStdString());
        TStrings s;
        QString heard;
        int changes = 0;
        s.OnChange = [&] {
            heard = s.Text();
            ++changes;
        };
        s.SetText(QString::fromLatin1(c.given));
        EXPECT_EQ(s.Lines(), c.lines);
        EXPECT_EQ(s.Text(), QLatin1String(c.text));
        EXPECT_EQ(heard, QLatin1String(c.text));
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(s.Text().isNull());
        // A line added after it joins on as the lines say.
        s.Add(QStringLiteral("-- fim"));
        EXPECT_EQ(s.Text(), QLatin1String(c.text) + QStringLiteral("-- fim\n"));
        EXPECT_EQ(heard, s.Text());
    }
}

}  // namespace
