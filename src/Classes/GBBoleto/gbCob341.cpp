// Itaú. Its remittance and return files are kept with the file engine.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco341 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Itaú S.A."); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M10(Z(c.Ag, 4) + Z(c.Ct, 5) + Z(c.Cart, 3) + Z(c.NN, 8));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return Z(c.Cart, 3) + Z(c.NN, 8) + CalcularDigitoNossoNumero(ATitulo) + Z(c.Ag, 4) + Z(c.Ct, 5) +
               M10(Z(c.Ag, 4) + Z(c.Ct, 5)) + "000";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Ced, 5) + "-" + c.DCed;
        ANossoNumero = Z(c.Cart, 3) + "/" + Z(c.NN, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }
};

GBCOB_MODULO(341)
