// Banco Real ABN AMRO.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco356 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Real ABN AMRO"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // NN enters at width 15 here, at 13 in the free field and at 7 on the slip, so each M10
        // call has its own input string.
        return M10(Z(c.NN, 15) + Z(c.Ag, 4) + Z(c.Ct, 7));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // The digit sits between Ct and the number and is computed over the same 13-wide NN that
        // follows it; 4 + 7 + 1 + 13 makes 25.
        return Z(c.Ag, 4) + Z(c.Ct, 7) + M10(NN(c, 13) + Z(c.Ag, 4) + Z(c.Ct, 7)) + NN(c, 13);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        // The digit after the account includes NN, so it varies by title.
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Ct, 7) + "-" + M10(Z(c.NN, 7) + Z(c.Ag, 4) + Z(c.Ct, 7));
        ANossoNumero = NN(c, 7, DestinoNN::Boleto);
        ACarteira = Z(c.Cart, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(356)
