// Banco Real.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco275 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Real S.A."); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // Ag and Ct take part in the digit, so the same NN under another account can get another
        // digit. NN is taken at width 15 here and at 13 in the barcode.
        return M10(Z(c.NN, 15) + Z(c.Ag, 4) + Z(c.Ct, 7));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // 4 + 7 + 1 + 13 gives the 25 free positions; DCt stands here, and the digit of the number
        // appears only on the slip.
        return Z(c.Ag, 4) + Z(c.Ct, 7) + Z(c.DCt, 1) + NN(c, 13);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Ct, 7) + "-" + c.DCt;
        ANossoNumero = Z(c.NN, 15) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 1);
        // Clearing overwrites whatever the caller passed in, so the slip gets no document type.
        AEspecieDocumento.clear();
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(275)
