// Banco Safra.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco422 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Safra"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // Bank 237 applies the same S11 call to eight digits when its correspondent is 422, so a
        // change to this rule concerns nossoNumeroSafra() too.
        return S11(Z(c.NN, 8), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // The fixed 7 and 2 frame the field: 1 + 5 + 8 + 1 + 8 + 1 + 1 makes 25, so no width can
        // change alone.
        return "7" + Z(c.Ag, 5) + Z(c.Ct, 8) + Z(c.DCed, 1) + NN(c, 8) + Z(CalcularDigitoNossoNumero(ATitulo), 1) +
               "2";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 5) + "/" + Z(c.Ced, 8) + "-" + Z(c.DCed, 1);
        ANossoNumero = Z(c.NN, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    // As no return follows, RemessaNaoDisponivel() has to leave the function itself.
    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(422)
