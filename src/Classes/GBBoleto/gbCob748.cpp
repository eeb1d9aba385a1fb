// Sicredi: branch, outpost and beneficiary code (or the account when the code is zero).
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

namespace {
QString cedente5(const Campos &c)
{
    const QString ced = Z(c.Ced, 5);
    return ced == QLatin1String("00000") ? Z(c.Ct, 5) : ced;
}
}  // namespace

class TgbBanco748 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SICREDI"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(Z(c.Ag, 4) + Z(c.Posto, 2) + cedente5(c) + Z(c.NN, 8), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        NN(c, 8);  // eight digits and the check digit
        const QString k = (ATitulo.CobrancaRegistrada == 1 ? "1" : "3") + Z(c.Cart, 1) +
                          Z(c.NN + CalcularDigitoNossoNumero(ATitulo), 9) + Z(c.Ag, 4) + Z(c.Posto, 2) + cedente5(c) +
                          "10";
        return k + M11(k, 9);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "." + c.Posto + "." + Z(c.Ced, 5);
        ANossoNumero = Z(c.NN.left(2), 2) + "/" + Z(c.NN.mid(2, 6), 6) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        if (!c.Uso.trimmed().isEmpty())
            AUsoBanco = Z(c.Uso, 7);
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { return false; }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { return false; }
};

GBCOB_MODULO(748)
