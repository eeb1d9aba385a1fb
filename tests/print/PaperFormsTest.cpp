// Paper forms added to a printer: a report printed there comes out on the form (a form of the same
// name added again replaces it), other printers keep the report's own page, bad forms are refused.
#include "db/DatabaseError.h"
#include "edoc/U_LayoutNotaFiscal.h"
#include "print/PaperForms.h"
#include "print/Report.h"

#include <gtest/gtest.h>

namespace {

struct PaperForms : ::testing::Test {
    QMap<QString, prn::Page> impresso;
    void SetUp() override
    {
        prn::clearPaperForms();
        TCustomReport::PrinterDevice() = [this](TCustomReport *r, const QString &impressora) { impresso[impressora] = r->Document().pages.at(0); };
    }
    void TearDown() override
    {
        TCustomReport::PrinterDevice() = nullptr;
        prn::clearPaperForms();
    }
    void imprime(const QString &impressora)
    {
        TCustomReport r;
        r.Band(TBandType::rbTitle)->Height = 10;
        new TReportLabel(r.Band(TBandType::rbTitle), QStringLiteral("Nota"));
        r.PrintToPrinter(impressora);
    }
};

TEST_F(PaperForms, TheFormAddedToAPrinterIsThePaperItPrintsOn)
{
    TF_LayoutNotaFiscal layout;
    layout.PrinterName = QStringLiteral("Epson LX-300");
    layout.SetCustomForm(QStringLiteral("Custom"), 18, 18);
    imprime(QStringLiteral("Epson LX-300"));
    imprime(QStringLiteral("HP Laser"));
    EXPECT_EQ(impresso["Epson LX-300"].sizeName, "Custom");
    EXPECT_EQ(impresso["Epson LX-300"].size, QSizeF(180, 180));
    EXPECT_EQ(impresso["HP Laser"].sizeName, "");
    EXPECT_EQ(impresso["HP Laser"].size, QSizeF(210, 297));
    // Whole centimetres: 21 × 30 replaces the form of that name.
    layout.SetCustomForm(QStringLiteral("Custom"), 21, 30);
    imprime(QStringLiteral("Epson LX-300"));
    EXPECT_EQ(impresso["Epson LX-300"].size, QSizeF(210, 300));
    EXPECT_THROW(layout.SetCustomForm(QString(), 18, 18), Exception);
    EXPECT_THROW(layout.SetCustomForm(QStringLiteral("Custom"), 0, 18), Exception);
}

}  // namespace
