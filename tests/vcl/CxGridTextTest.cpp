// The grid's cell text drawn from kept glyphs is the very picture QPainter::drawText draws.
#include "vcl/cxGridText.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <iterator>

namespace {

// Pixel for pixel, on whatever fonts this machine has: each case drawn by drawText on one image
// and twice (laid out, then from what was kept) on another.
TEST(CxGridText, DrawsWhatDrawTextDraws)
{
    const char *const textos[] = {"Fornecedor 12", "1.234,56", "35261211222333000000000000000000000000000001", "Sim/Confirmado",
                                  "Ação Ñ ç", "NFE   ", "  dois", "a&b", "x", "um texto longo demais para a sua célula"};
    const int alinhamentos[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
                                Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom};
    QFont negrito = QApplication::font();
    negrito.setBold(true);
    QFont maior = QApplication::font();
    maior.setPointSizeF(maior.pointSizeF() * 1.4);
    QFont riscado = QApplication::font();
    riscado.setStrikeOut(true);
    int casos = 0;
    for (const QFont &fonte : {QApplication::font(), negrito, maior, riscado}) {
        TcxTextLines linhas;
        for (const char *t : textos) {
            for (const int alinhamento : alinhamentos) {
                for (const QRect r : {QRect(3, 2, 300, 19), QRect(10, 4, 60, 17), QRect(0, 0, 300, 8)}) {
                    const QString texto = QString::fromUtf8(t);
                    const int flags = alinhamento | Qt::TextSingleLine;
                    QImage esperada(320, 30, QImage::Format_ARGB32_Premultiplied);
                    esperada.fill(Qt::white);
                    QImage obtida = esperada;
                    {
                        QPainter p(&esperada);
                        p.setFont(fonte);
                        p.setPen(Qt::black);
                        p.drawText(r, flags, texto);
                    }
                    for (int vez = 0; vez < 2; ++vez) {
                        obtida.fill(Qt::white);
                        QPainter p(&obtida);
                        p.setFont(fonte);
                        p.setPen(Qt::black);
                        linhas.Draw(&p, r, flags, texto);
                    }
                    ++casos;
                    EXPECT_TRUE(obtida == esperada) << t << " flags " << flags << " rect " << r.x() << "," << r.width() << "x" << r.height()
                                                    << " font " << fonte.toString().toStdString();
                }
            }
        }
        // A struck font is drawText's own to draw; the others keep one line per text.
        EXPECT_EQ(linhas.Kept(), fonte.strikeOut() ? 0 : int(std::size(textos)));
    }
    EXPECT_EQ(casos, 4 * 10 * 5 * 3);
}

// Texts drawText changes on the way (tab stops, line breaks read as spaces) are left to it.
TEST(CxGridText, LeavesTabsAndBreaksToDrawText)
{
    TcxTextLines linhas;
    for (const char *t : {"a\tb", "um\rdois", "l\u2028m"}) {
        const QString texto = QString::fromUtf8(t);
        QImage esperada(200, 20, QImage::Format_ARGB32_Premultiplied);
        esperada.fill(Qt::white);
        QImage obtida = esperada;
        {
            QPainter p(&esperada);
            p.drawText(QRect(0, 0, 200, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
        }
        {
            QPainter p(&obtida);
            linhas.Draw(&p, QRect(0, 0, 200, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
        }
        EXPECT_TRUE(obtida == esperada) << t;
    }
}

}  // namespace
