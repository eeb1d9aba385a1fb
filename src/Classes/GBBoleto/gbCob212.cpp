// Banco Original, and the agreement layout that banks 224, 246, 604, 643 and 707 share.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

// M10 runs over Ag, Cart and NN joined at widths 4, 3 and 10. The free field and the printed
// number of bank 212 both call this method, so they carry the same digit.
QString TgbBancoConvenio::CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const
{
    const Campos c(ATitulo);
    return M10(Z(c.Ag, 4) + Z(c.Cart, 3) + Z(c.NN, 10));
}

QString TgbBancoConvenio::GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const
{
    const Campos c(ATitulo);
    // The widths 4 + 3 + 7 + 10 make 24, and the digit fills the last of the barcode's 25 free
    // positions.
    return Z(c.Ag, 4) + Z(c.Cart, 3) + Z(c.Conv, 7) + NN(c, 10) + CalcularDigitoNossoNumero(ATitulo);
}

class TgbBanco212 : public TgbBancoConvenio {
public:
    QString GetNomeBanco() const override { return QStringLiteral(" Banco Original S/A"); }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        // The slip asks for Ag at width 5, while the digit and the free field use 4.
        AAgenciaCodigoCedente = Z(c.Ag, 5) + QLatin1Char('/') + Z(c.Ced, 8) + c.DCed;
        ANossoNumero = Z(c.Ag, 4) + Z(c.DAg, 1) + QLatin1Char('/') + Z(c.Cart, 3) + QLatin1Char('/') + Z(c.NN, 10) +
                       QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    // Nothing is returned after RemessaNaoDisponivel(), so that call must end the function itself.
    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(212)
