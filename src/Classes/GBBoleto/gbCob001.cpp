// Banco do Brasil; agreements of seven digits number their titles with 17 digits.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

namespace {
// Builds Banco do Brasil slips, with the agreement's length deciding the layout. The width chosen
// here, 17 or 11 positions, serves both the check digit and the printed number. The free field
// repeats the same test on its own, so a new width has to be set in both places.
bool convenio7(const Campos &c) { return c.Conv.size() == 7; }
QString nossoNumero(const Campos &c) { return convenio7(c) ? Z(c.NN, 17) : Z(c.NN, 11); }
}  // namespace

class TgbBanco001 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco do Brasil SA"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(nossoNumero(c), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // Either branch fills the 25 positions of the free field: 6 + 17 + 2 for a seven-digit
        // agreement, otherwise 11 + 4 + 8 + 2.
        if (convenio7(c))
            return "000000" + NN(c, 17) + Z(c.Cart, 2);
        return NN(c, 11) + Z(c.Ag, 4) + Z(c.Ced, 8) + Z(c.Cart, 2);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "-" + c.DAg + "/" + Z(c.Ced, 8) + "-" + c.DCed;
        ANossoNumero = nossoNumero(c);
        // The digit is printed just for the value 1; with another setting the number stands alone.
        if (ATitulo.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1)
            ANossoNumero += "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(001)
