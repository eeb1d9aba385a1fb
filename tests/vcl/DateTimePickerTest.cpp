// The date picker takes a date typed whole, the way a clerk types it: over the selected date, after
// clearing it, from its start, with or without the separators; the date stored is the one typed.
#include "Teclado.h"
#include "vcl/Controls.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct Digitacao {
    const char *preparo;  // how the clerk reaches the field's text before typing
    const char *digitado;
    QDate esperada;
};

void prepara(TDateTimePicker &p, const QString &como)
{
    if (como == QLatin1String("tab")) {
        p.setFocus(Qt::TabFocusReason);
    } else {
        p.setFocus(Qt::MouseFocusReason);
        if (como.contains(QLatin1String("tudo")))
            tecla(&p, Qt::Key_A, QString(), Qt::ControlModifier);
        if (como.contains(QLatin1String("apaga")))
            tecla(&p, Qt::Key_Backspace);
        if (como == QLatin1String("inicio"))
            tecla(&p, Qt::Key_Home);
    }
    QApplication::processEvents();
}

TEST(DateTimePicker, ADateTypedWholeIsTheDateStored)
{
    const Digitacao casos[] = {
        {"tudo+apaga", "29/01/2027", QDate(2027, 1, 29)}, {"tudo+apaga", "05/02/2027", QDate(2027, 2, 5)},
        {"tudo+apaga", "29012027", QDate(2027, 1, 29)},   {"tudo", "29/01/2027", QDate(2027, 1, 29)},
        {"tudo", "01/03/2027", QDate(2027, 3, 1)},        {"inicio", "05022027", QDate(2027, 2, 5)},
        {"inicio", "15/11/2026", QDate(2026, 11, 15)},    {"tab", "29/01/2027", QDate(2027, 1, 29)},
        {"tab", "1/2/2027", QDate(2027, 2, 1)},           {"tab", "5/2/2027", QDate(2027, 2, 5)},
    };
    for (const Digitacao &c : casos) {
        QWidget janela;
        TDateTimePicker p(&janela);
        TDateTimePicker seguinte(&janela);
        seguinte.move(0, 40);
        p.SetDate(QDate(2026, 12, 30));
        janela.show();
        QApplication::setActiveWindow(&janela);
        prepara(p, QString::fromLatin1(c.preparo));
        digita(&p, QString::fromLatin1(c.digitado));
        tecla(&p, Qt::Key_Tab);
        EXPECT_EQ(p.Date(), c.esperada) << c.preparo << " " << c.digitado << " gave " << qPrintable(p.Date().toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// A part typed on its own still changes only that part: the month chosen and typed over.
TEST(DateTimePicker, APartSelectedAndTypedChangesThatPart)
{
    QWidget janela;
    TDateTimePicker p(&janela);
    p.SetDate(QDate(2026, 12, 30));
    janela.show();
    QApplication::setActiveWindow(&janela);
    p.setFocus(Qt::TabFocusReason);
    p.setSelectedSection(QDateTimeEdit::MonthSection);
    digita(&p, QStringLiteral("04"));
    EXPECT_EQ(p.Date(), QDate(2026, 4, 30));
}

}  // namespace
